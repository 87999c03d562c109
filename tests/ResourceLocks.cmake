# Tests that use one thing of the machine never run at the same time under `ctest -j`: CTest's
# RESOURCE_LOCK keeps apart the tests that name the same resource. The resources:
#   x_pointer       the display's one pointer: windows on the desktop (which the pointer enters and
#                   leaves), popup menus and modal boxes (which follow it), real pointer events
#   clipboard       the display's clipboard
#   osc_port_range  the OSC endpoint's port search from 1123: a test that expects the first free
#                   port of the range must be the only one binding there
#   jack_server     a private JACK server on the dummy driver: two at once, each with a client
#                   that must finish every period, starve each other into missed periods
#
# Per test binary, a list of "<resource>=<regular expression on Suite.TestName>"; a test matching
# several entries locks all their resources. Tests are discovered when CTest runs, so the locks
# are applied then, by a script that CTest includes after the discovered list.

set(ZARQ_TEST_LOCKS_engine_tests
    "osc_port_range=^OscEndpointStartTest\\.ATakenPortMakesItListenOnTheFirstFreePortFrom1123$"
    "osc_port_range=^OscLibloTest\\.WithPort1123HeldByOscdump")

set(ZARQ_TEST_LOCKS_editor_tests
    "x_pointer=^(SelectAgitButton|VuMeter|Popup|MidiPanelFixture|PanelFixture|MidiTableFixture|OscPanelFixture|AboutBox|ClipboardFixture)\\."
    "x_pointer=^StripFixture\\.ARightClick"
    "clipboard=^ClipboardFixture\\."
    # Its panels apply ports; one taken meanwhile sends the endpoint into the range.
    "osc_port_range=^OscPanelFixture\\.")

set(ZARQ_TEST_LOCKS_effect_tests
    "x_pointer=^TolvaneEditorOpening\\."
    "x_pointer=^OptionsDialogWindow\\."
    "x_pointer=^DevicePanel\\.AnUnopenableDevice"
    "x_pointer=^WaveformViewMenu\\."
    "jack_server=^StandaloneOnJack\\.")

# The main window is a desktop window; it also starts a JACK server of its own. So do the
# applications run as child processes (FramedApp's on a display of their own).
set(ZARQ_TEST_LOCKS_app_tests
    "x_pointer=^(App(Window|Child)|BelvoxApp)"
    "jack_server=^(App(Window|Child)|BelvoxApp|FramedApp)")

set(ZARQ_TEST_LOCKS_host_tests
    "x_pointer=^TolvaneEditorHosting\\.")

# Writes the script that gives the tests of `target` (discovered into ${target}_TESTS by
# gtest_discover_tests) their RESOURCE_LOCK, and has CTest include it.
function(zarq_lock_tests target)
    set(script "foreach(test IN LISTS ${target}_TESTS)\n  set(locks \"\")\n")
    foreach(entry IN LISTS ZARQ_TEST_LOCKS_${target})
        string(FIND "${entry}" "=" split)
        string(SUBSTRING "${entry}" 0 ${split} resource)
        math(EXPR start "${split} + 1")
        string(SUBSTRING "${entry}" ${start} -1 pattern)
        string(APPEND script "  if(test MATCHES [==[${pattern}]==])\n    list(APPEND locks ${resource})\n  endif()\n")
    endforeach()
    string(APPEND script "  if(locks)\n    list(REMOVE_DUPLICATES locks)\n"
                         "    set_tests_properties(\"\${test}\" PROPERTIES RESOURCE_LOCK \"\${locks}\")\n"
                         "  endif()\nendforeach()\n")
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_locks.cmake")
    file(WRITE "${file}" "${script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# The Belvox editor's hosting tests put windows on the desktop and move the pointer.
list(APPEND ZARQ_TEST_LOCKS_host_tests "x_pointer=^BelvoxEditorHosting\\.")
# BelvoxApp runs on its own private JACK server and maps a window.
list(APPEND ZARQ_TEST_LOCKS_app_tests "jack_server=^BelvoxApp\\." "x_pointer=^BelvoxApp\\.")
# The Vantrel editor's hosting tests put windows on the desktop and move the pointer; its
# allocation test shows the editor on the desktop.
list(APPEND ZARQ_TEST_LOCKS_host_tests "x_pointer=^VantrelEditorHosting\\.")
list(APPEND ZARQ_TEST_LOCKS_effect_tests "x_pointer=^VantrelEditorAllocation\\.")
# The Rastrel editor's hosting tests do the same.
list(APPEND ZARQ_TEST_LOCKS_host_tests "x_pointer=^RastrelEditorHosting\\.")
# The Kaleida editor's hosting tests put windows on the desktop, move the pointer and read the
# screen back.
list(APPEND ZARQ_TEST_LOCKS_host_tests "x_pointer=^KaleidaEditorHosting\\.")
# So do the Lumeria, Lumeria mono and Stilmo editors' hosting tests.
list(APPEND ZARQ_TEST_LOCKS_host_tests "x_pointer=^(Lumeria|LumeriaMono|Stilmo)EditorHosting\\.")
# Every panel's tag is read back from the screen, each editor on the desktop in turn.
list(APPEND ZARQ_TEST_LOCKS_host_tests "x_pointer=^PanelBadgeHosting\\.")
# The host-copy test of the program control shows each VST3's editor on the desktop.
list(APPEND ZARQ_TEST_LOCKS_host_tests "x_pointer=^HostCopies\\.AProgram")
