# The JUCE modules are compiled once, into `zarq_juce`, and every library, test and deliverable
# links that. A deliverable then only compiles its own sources and JUCE's format wrappers.

pkg_check_modules(ZARQ_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg libpng libjpeg zlib)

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
        juce::juce_audio_processors
        juce::juce_audio_utils
    PUBLIC
        juce::juce_recommended_config_flags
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
        # The test host loads the built bundles through JUCE's own plug-in hosting.
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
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
if(ZARQ_SANITIZER STREQUAL "address")
    target_compile_options(zarq_juce PRIVATE -fno-sanitize=undefined)
endif()

# Project-wide warning set for the project's own code (JUCE keeps its own).
add_library(zarq_warnings INTERFACE)
target_compile_options(zarq_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
