# JUCE's format wrappers, compiled once for all deliverables where they allow it.
#
# juce_add_plugin has every format target of every deliverable compile every wrapper source of
# juce_audio_plugin_client (the other formats' as empty objects), and the shared code target
# compile juce_audio_plugin_client_utils.cpp. Of these, only the LV2 wrapper depends on the
# deliverable: it splices the plug-in's name and URI into string literals. The VST3 wrapper reads
# only the plug-in's name and code, as values, and the utilities read nothing of the deliverable.
# So the VST3 wrapper and the utilities are compiled once, with the JucePlugin_* settings every
# deliverable shares (zarq_add_plugin gives all the same, apart from those two and what derives
# from the name), the name and code read from zarqPluginName and zarqPluginCode, which each
# deliverable's VST3 module defines from its own JucePlugin_Name and JucePlugin_PluginCode
# (PluginIdentity.cpp). The LV2 target keeps its own wrapper and loses the empty ones.

get_target_property(zarq_client_modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(zarq_client_dir "${zarq_client_modules}/juce_audio_plugin_client")
set_property(TARGET juce_audio_plugin_client_LV2 PROPERTY INTERFACE_SOURCES
             "${zarq_client_dir}/juce_audio_plugin_client_LV2.cpp")
set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "")
set_property(TARGET juce_audio_plugin_client_utils PROPERTY INTERFACE_SOURCES "")

# The JucePlugin_* settings that differ between deliverables: the name and code, and what
# juce_add_plugin derives from the name, the bundle identifier and the LV2 URI.
set(ZARQ_PLUGIN_IDENTITY_DEFINITIONS
    "^JucePlugin_(Name|Desc|PluginCode|LV2URI|CFBundleIdentifier|AAXIdentifier|ARAFactoryID|ARADocumentArchiveID|AUExportPrefix|AUExportPrefixQuoted)=")
set(ZARQ_PLUGIN_IDENTITY_HEADER "${CMAKE_CURRENT_LIST_DIR}/PluginIdentity.h")
set(ZARQ_PLUGIN_IDENTITY_SOURCE "${CMAKE_CURRENT_LIST_DIR}/PluginIdentity.cpp")

# One object library of JUCE's wrapper source <source>, compiled with the definitions of <model>
# (a deliverable's shared code target) in <property>, less its identity, as JUCE would compile it
# for that deliverable; <libraries> give the include paths and the formats' own definitions.
function(zarq_add_plugin_client target source model property)
    add_library(${target} OBJECT "${zarq_client_dir}/${source}")
    target_link_libraries(${target} PRIVATE zarq_juce_processors ${ARGN})
    target_compile_definitions(${target} PRIVATE
        "$<FILTER:$<TARGET_PROPERTY:${model},${property}>,EXCLUDE,${ZARQ_PLUGIN_IDENTITY_DEFINITIONS}>"
        JucePlugin_Name=zarqPluginName
        JucePlugin_PluginCode=zarqPluginCode
        # Read by neither: defined only so that JUCE does not default it to the name (with a
        # warning); any use would fail to compile.
        JucePlugin_LV2URI=zarqPluginLv2UriUnused)
    target_compile_options(${target} PRIVATE -include "${ZARQ_PLUGIN_IDENTITY_HEADER}")
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

# Gives the deliverable <target> (made by juce_add_plugin) the shared wrapper objects; the first
# deliverable's settings make them.
function(zarq_use_plugin_clients target)
    if(NOT TARGET zarq_plugin_client_vst3)
        # The VST3 module sees the shared code target's interface and the VST3 wrapper's.
        zarq_add_plugin_client(zarq_plugin_client_vst3 juce_audio_plugin_client_VST3.cpp
                               ${target} INTERFACE_COMPILE_DEFINITIONS juce::juce_audio_plugin_client_VST3)
        # The shared code target compiles the utilities with its own definitions (all formats on).
        zarq_add_plugin_client(zarq_plugin_client_utils juce_audio_plugin_client_utils.cpp
                               ${target} COMPILE_DEFINITIONS)
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:zarq_plugin_client_utils>)
    target_sources(${target}_VST3 PRIVATE "${ZARQ_PLUGIN_IDENTITY_SOURCE}"
                                          $<TARGET_OBJECTS:zarq_plugin_client_vst3>)
endfunction()
