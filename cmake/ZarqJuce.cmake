# The JUCE modules are compiled once, into `zarq_juce`, and every library, test and deliverable
# links that. A deliverable then only compiles its own sources and JUCE's format wrappers.
#
# The one exception is juce_audio_processors (with juce_audio_utils, which depends on it): its
# plug-in hosting brings VST3 hosting and a whole embedded lilv, serd and sord, which must never
# end up inside a plug-in, where a host linking its own lilv could bind the wrong copy. So those
# two modules are compiled twice, by zarq_add_juce_processors() below: `zarq_juce_processors`
# without hosting for the deliverables, `zarq_juce_processors_hosting` for the programs that load
# the built bundles. Libraries (engine, editor, effects) link `zarq_juce_processors_choice` and do
# not pick one: the final executable or bundle does, through its ZARQ_PLUGIN_HOSTING property.

pkg_check_modules(ZARQ_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)

# Optimisation, in place of JUCE's recommended flags: -O3 in Release and -O0 in Debug as those
# give, but -O1 for a test binary's own code (ZARQ_TEST_CODE; the code it tests keeps -O3) and for
# a sanitizer's Debug tree. Test code is large and runs little: at -O3 it took most of a cold
# build, and the sanitizer trees run many times faster at -O1 while keeping their assertions.
add_library(zarq_config_flags INTERFACE)
if(ZARQ_SANITIZER STREQUAL "")
    set(zarq_debug_optimisation -O0)
else()
    set(zarq_debug_optimisation -O1)
endif()
target_compile_options(zarq_config_flags INTERFACE
    $<$<CONFIG:Debug>:-g ${zarq_debug_optimisation}>
    $<$<CONFIG:Release>:$<IF:$<BOOL:$<TARGET_PROPERTY:ZARQ_TEST_CODE>>,-O1,-O3>>)

add_library(zarq_juce STATIC)

target_link_libraries(zarq_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_opengl
        juce::juce_osc
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
    PUBLIC
        zarq_config_flags
        PkgConfig::ZARQ_CODECS)

target_compile_definitions(zarq_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_ALSA=1
        JUCE_JACK=1
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        JUCE_INCLUDE_FLAC_CODE=0
        JUCE_INCLUDE_OGGVORBIS_CODE=0
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_INCLUDE_ZLIB_CODE=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        # Every compilation sees the same module set, whichever processors variant it links.
        JUCE_MODULE_AVAILABLE_juce_audio_processors=1
        JUCE_MODULE_AVAILABLE_juce_audio_utils=1
        # No VST 2 SDK exists here. VST3 hosts deliver controllers and pitch wheel only through
        # the plug-in's MIDI mapping: JUCE's stand-in parameters (after the effect's own) carry them.
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=1
        # Only the standalone applications and the tests run modal loops; plug-in code uses the
        # asynchronous forms.
        JUCE_MODAL_LOOPS_PERMITTED=1
    INTERFACE
        $<TARGET_PROPERTY:zarq_juce,COMPILE_DEFINITIONS>)

target_include_directories(zarq_juce
    INTERFACE
        $<TARGET_PROPERTY:zarq_juce,INCLUDE_DIRECTORIES>)

set_target_properties(zarq_juce PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# JUCE's own code is not clean under the undefined-behaviour sanitizer (it passes null with a
# zero length to memcpy); instrument it for addresses only, so the reports are about our code.
function(zarq_juce_sanitizer_options target)
    if(ZARQ_SANITIZER STREQUAL "address")
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    endif()
endfunction()
zarq_juce_sanitizer_options(zarq_juce)
# The standalone applications appear to JACK as the client "Zarq". Only the device module's
# source needs it, so nothing else is compiled again for it.
get_target_property(zarq_device_sources juce::juce_audio_devices INTERFACE_SOURCES)
list(FILTER zarq_device_sources INCLUDE REGEX "juce_audio_devices\\.cpp$")
set_source_files_properties(${zarq_device_sources} PROPERTIES COMPILE_DEFINITIONS JUCE_JACK_CLIENT_NAME="Zarq")

# juce_audio_processors and juce_audio_utils as a static library over `zarq_juce`. Their own module
# sources only: linking the JUCE module targets would compile every module they depend on again.
function(zarq_add_juce_processors target)
    add_library(${target} STATIC EXCLUDE_FROM_ALL)
    foreach(module IN ITEMS juce_audio_processors juce_audio_utils)
        get_target_property(sources juce::${module} INTERFACE_SOURCES)
        target_sources(${target} PRIVATE ${sources})
    endforeach()
    # The SDK headers the module compiles against, and the format wrappers of a deliverable too.
    target_link_libraries(${target} PUBLIC zarq_juce juce::juce_vst3_headers juce::juce_lilv_headers
                                            juce::juce_ara_headers)
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
    zarq_juce_sanitizer_options(${target})
endfunction()

zarq_add_juce_processors(zarq_juce_processors)

# The tests load the built bundles through JUCE's own plug-in hosting.
zarq_add_juce_processors(zarq_juce_processors_hosting)
target_compile_definitions(zarq_juce_processors_hosting PUBLIC JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1)

# What a library links in place of a variant: the executable or bundle at the end of the link
# chooses, by its ZARQ_PLUGIN_HOSTING property (zarq_use_plugin_hosting); unset means no hosting.
# zarq_engine links it as an interface only, so the engine compiles against neither variant.
add_library(zarq_juce_processors_choice INTERFACE)
target_link_libraries(zarq_juce_processors_choice INTERFACE
    $<IF:$<BOOL:$<TARGET_PROPERTY:ZARQ_PLUGIN_HOSTING>>,zarq_juce_processors_hosting,zarq_juce_processors>)

function(zarq_use_plugin_hosting target)
    set_target_properties(${target} PROPERTIES ZARQ_PLUGIN_HOSTING ON)
endfunction()

# Project-wide warning set for the project's own code (JUCE keeps its own).
add_library(zarq_warnings INTERFACE)
target_compile_options(zarq_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
