# zarq_add_plugin(<target>
#     NAME <display name>            e.g. "Zarq Tolvane Stereo"
#     CODE <four characters>         written into the state header, also the plug-in code
#     EFFECT_CLASS <class>           the MyEffect subclass
#     EFFECT_HEADER <header>         where the class is declared
#     EFFECT_LIBS <libraries...>     the effect's library (and any sibling it borrows from)
#     FORMAT VST|AU                  the format the deliverable was designed for
#     [MAX_INPUTS n] [MAX_OUTPUTS n] [TAIL_SECONDS s])
#
# Builds the deliverable with JUCE's VST3 and LV2 adapters. Its entry point wraps the effect in
# HostAdapter, which slices host blocks and applies the original format's bypass rule.

set(ZARQ_ENTRY_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/PluginEntry.cpp.in")
set(ZARQ_EXPORTS_DIR "${CMAKE_CURRENT_LIST_DIR}/exports")
# Reads nothing of the deliverable: compiled once, linked into every format's bundle.
add_library(zarq_bundle_threads OBJECT "${CMAKE_CURRENT_LIST_DIR}/BundleThreads.cpp")
target_link_libraries(zarq_bundle_threads PRIVATE zarq_juce)
# Compiled once too, linked into every VST3 bundle: snaps the adapter's program control.
add_library(zarq_bundle_vst3 OBJECT "${CMAKE_CURRENT_LIST_DIR}/ProgramControlSnap.cpp")
target_link_libraries(zarq_bundle_vst3 PRIVATE zarq_engine juce::juce_vst3_headers zarq_warnings)
set(ZARQ_LV2_EDITOR_ENTRY_SOURCE "${CMAKE_CURRENT_LIST_DIR}/Lv2EditorEntry.cpp")
include(${CMAKE_CURRENT_LIST_DIR}/ZarqPluginClient.cmake)

function(zarq_add_plugin target)
    cmake_parse_arguments(ARG "" "NAME;CODE;EFFECT_CLASS;EFFECT_HEADER;FORMAT;MAX_INPUTS;MAX_OUTPUTS;TAIL_SECONDS"
                          "EFFECT_LIBS" ${ARGN})

    foreach(required NAME CODE EFFECT_CLASS EFFECT_HEADER FORMAT EFFECT_LIBS)
        if(NOT ARG_${required})
            message(FATAL_ERROR "zarq_add_plugin(${target}): ${required} is required")
        endif()
    endforeach()
    string(LENGTH "${ARG_CODE}" code_length)
    if(NOT code_length EQUAL 4)
        message(FATAL_ERROR "zarq_add_plugin(${target}): CODE must have four characters")
    endif()
    if(NOT ARG_FORMAT MATCHES "^(VST|AU)$")
        message(FATAL_ERROR "zarq_add_plugin(${target}): FORMAT must be VST or AU")
    endif()
    if(NOT ARG_MAX_INPUTS)
        set(ARG_MAX_INPUTS 2)
    endif()
    if(NOT ARG_MAX_OUTPUTS)
        set(ARG_MAX_OUTPUTS 2)
    endif()
    if(NOT ARG_TAIL_SECONDS)
        set(ARG_TAIL_SECONDS 100000.0)
    endif()

    string(TOLOWER "${ARG_NAME}" slug)
    string(REGEX REPLACE "^zarq " "" slug "${slug}")
    string(REGEX REPLACE "[^a-z0-9]+" "-" slug "${slug}")

    set(lv2_uri "https://zarq-tools.invalid/lv2/${slug}")

    juce_add_plugin(${target}
        PRODUCT_NAME "${ARG_NAME}"
        PLUGIN_NAME "${ARG_NAME}"
        COMPANY_NAME "Zarq"
        COMPANY_WEBSITE "https://zarq-tools.invalid"
        # A URI: the LV2 manifest writes it as foaf:mbox <...>, and VST3 factories carry it so too.
        COMPANY_EMAIL "mailto:support@zarq-tools.invalid"
        BUNDLE_ID "tools.zarq.${slug}"
        PLUGIN_MANUFACTURER_CODE Zarq
        PLUGIN_CODE "${ARG_CODE}"
        FORMATS VST3 LV2
        LV2URI "${lv2_uri}"
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT TRUE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS TRUE
        VST3_CATEGORIES Fx
        COPY_PLUGIN_AFTER_BUILD FALSE)

    # Debian's JUCE otherwise names the LV2 plug-in after its product name, which is no URI, and
    # hosts cannot instantiate it. PUBLIC, so that the format wrappers see it too.
    target_compile_definitions(${target} PUBLIC JucePlugin_LV2URI="${lv2_uri}")

    # Bundles land in one folder per format: plugins/VST3/<name>.vst3, plugins/LV2/<name>.lv2.
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ZARQ_PLUGIN_OUTPUT_DIR}")

    if(ARG_FORMAT STREQUAL "AU")
        set(ZARQ_FORMAT "audioUnit")
    else()
        set(ZARQ_FORMAT "vst")
    endif()
    set(ZARQ_NAME "${ARG_NAME}")
    set(ZARQ_CODE "${ARG_CODE}")
    set(ZARQ_EFFECT_CLASS "${ARG_EFFECT_CLASS}")
    set(ZARQ_EFFECT_HEADER "${ARG_EFFECT_HEADER}")
    set(ZARQ_MAX_INPUTS "${ARG_MAX_INPUTS}")
    set(ZARQ_MAX_OUTPUTS "${ARG_MAX_OUTPUTS}")
    set(ZARQ_TAIL_SECONDS "${ARG_TAIL_SECONDS}")
    configure_file("${ZARQ_ENTRY_TEMPLATE}" "${CMAKE_CURRENT_BINARY_DIR}/${target}_Entry.cpp" @ONLY)

    target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${target}_Entry.cpp")
    # With ZARQ_PLUGIN_HOSTING unset, the bundles link juce_audio_processors without plug-in hosting.
    target_link_libraries(${target} PRIVATE ${ARG_EFFECT_LIBS} zarq_engine zarq_juce)
    zarq_use_plugin_clients(${target})
    # Hidden visibility keeps our code and JUCE's out of the dynamic symbol table, but not the
    # standard library's template instances (namespace std is declared with default visibility):
    # each format's version script exports its entry points and makes everything else local.
    # The threads the bundle detaches are joined before the module can be unmapped
    # (BundleThreads.cpp).
    foreach(format IN ITEMS VST3 LV2)
        set(exports "${ZARQ_EXPORTS_DIR}/${format}.map")
        target_link_options(${target}_${format} PRIVATE "LINKER:--version-script=${exports}"
                            "LINKER:--wrap=pthread_detach")
        set_property(TARGET ${target}_${format} APPEND PROPERTY LINK_DEPENDS "${exports}")
        target_sources(${target}_${format} PRIVATE $<TARGET_OBJECTS:zarq_bundle_threads>)
    endforeach()
    target_sources(${target}_VST3 PRIVATE $<TARGET_OBJECTS:zarq_bundle_vst3>)
    # The LV2 editor is made by the library that made its instance (Lv2EditorEntry.cpp), which
    # takes the entry point's name from JUCE's.
    target_sources(${target}_LV2 PRIVATE "${ZARQ_LV2_EDITOR_ENTRY_SOURCE}")
    target_compile_definitions(${target}_LV2 PRIVATE lv2ui_descriptor=juceLv2uiDescriptor)
    add_dependencies(zarq_all_plugins ${target}_VST3 ${target}_LV2)
    set_property(GLOBAL APPEND PROPERTY ZARQ_PLUGIN_TARGETS ${target})
endfunction()
