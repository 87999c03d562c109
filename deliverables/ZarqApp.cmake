# zarq_add_app(<target>
#     NAME <display name>            e.g. "Zarq Tolvane": application name, window title, settings
#     CODE <four characters>         written into the state header
#     EFFECT_CLASS <class>           the MyEffect subclass
#     EFFECT_HEADER <header>         where the class is declared
#     EFFECT_LIBS <libraries...>     the effect's library (and any sibling it borrows from)
#     MAX_OUTPUTS <n>                outputs the device panel offers (2, or 8 for surround)
#     [OUTPUT_NAME <executable>]     defaults to <target>
#     [INTERNAL])                    never installed: left out of zarq_all_apps
#
# Builds the standalone application of an effect: the effect wrapped in HostAdapter inside the
# shared main window (standalone/), into <build>/apps/. An installed application joins the custom
# target zarq_all_apps and gets <build>/apps/<executable>.desktop beside it, whose Exec line
# scripts/run.sh completes (@ZARQ_BINDIR@) when it installs the pair. The family's icon lies
# beside them as <build>/apps/${ZARQ_APP_ICON_NAME}.png; the entries name it (Icon=) and
# scripts/run.sh installs it into the user's hicolor icon theme.

set(ZARQ_APP_ENTRY_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/AppEntry.cpp.in")
set(ZARQ_APP_DESKTOP_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/AppDesktopEntry.desktop.in")
set(ZARQ_APP_ICON_NAME zarq-tools)
configure_file("${CMAKE_CURRENT_LIST_DIR}/../resources/images/zarqToolsIcon.png"
               "${CMAKE_BINARY_DIR}/apps/${ZARQ_APP_ICON_NAME}.png" COPYONLY)
add_custom_target(zarq_all_apps)

function(zarq_add_app target)
    cmake_parse_arguments(ARG "INTERNAL" "NAME;CODE;EFFECT_CLASS;EFFECT_HEADER;MAX_OUTPUTS;OUTPUT_NAME" "EFFECT_LIBS" ${ARGN})

    foreach(required NAME CODE EFFECT_CLASS EFFECT_HEADER EFFECT_LIBS MAX_OUTPUTS)
        if(NOT ARG_${required})
            message(FATAL_ERROR "zarq_add_app(${target}): ${required} is required")
        endif()
    endforeach()
    string(LENGTH "${ARG_CODE}" code_length)
    if(NOT code_length EQUAL 4)
        message(FATAL_ERROR "zarq_add_app(${target}): CODE must have four characters")
    endif()
    if(NOT ARG_MAX_OUTPUTS MATCHES "^[1-9][0-9]*$")
        message(FATAL_ERROR "zarq_add_app(${target}): MAX_OUTPUTS must be a positive number")
    endif()

    set(ZARQ_NAME "${ARG_NAME}")
    set(ZARQ_CODE "${ARG_CODE}")
    set(ZARQ_EFFECT_CLASS "${ARG_EFFECT_CLASS}")
    set(ZARQ_EFFECT_HEADER "${ARG_EFFECT_HEADER}")
    set(ZARQ_MAX_OUTPUTS "${ARG_MAX_OUTPUTS}")
    configure_file("${ZARQ_APP_ENTRY_TEMPLATE}" "${CMAKE_CURRENT_BINARY_DIR}/${target}_Main.cpp" @ONLY)

    add_executable(${target} "${CMAKE_CURRENT_BINARY_DIR}/${target}_Main.cpp")
    target_link_libraries(${target} PRIVATE ${ARG_EFFECT_LIBS} zarq_standalone zarq_engine zarq_juce)
    set(executable ${target})
    if(ARG_OUTPUT_NAME)
        set(executable ${ARG_OUTPUT_NAME})
        set_target_properties(${target} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}")
    endif()
    # Every application lands in one folder: apps/<executable>.
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/apps")
    if(NOT ARG_INTERNAL)
        set(ZARQ_EXECUTABLE ${executable})
        set(ZARQ_BINDIR "@ZARQ_BINDIR@") # left for the installer
        configure_file("${ZARQ_APP_DESKTOP_TEMPLATE}" "${CMAKE_BINARY_DIR}/apps/${executable}.desktop" @ONLY)
        add_dependencies(zarq_all_apps ${target})
        set_property(GLOBAL APPEND PROPERTY ZARQ_APP_TARGETS ${target})
    endif()
endfunction()
