/*
 * Starts a private Xvfb server and an openbox window manager on it, so tests can see windows
 * framed as on a desktop. The constructor checks that both programs can be found, reads the
 * display number Xvfb picks, then starts openbox on that display and waits until openbox announces
 * itself on the root window. Any failure stops the start and leaves its reason in whyNot, with
 * started() false. The destructor stops openbox before the server it draws on.
 */
#include "ManagedDisplay.h"

#include "MessageLoop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zarqtest
{
namespace
{
bool commandExists(const char* command)
{
    // `command -v` is a shell builtin, so it runs through sh; an exit status of 0 within ten
    // seconds means the command is found in PATH.
    SpawnedProcess which({ "sh", "-c", std::string("command -v ") + command }, SpawnedProcess::Output::discarded);
    return which.started() && which.waitForExit(10000) == 0;
}

/** Whether a window manager announces itself on the root window (EWMH). */
bool isManaged(const std::string& displayName)
{
    // A fresh connection on each call, because waitUntil polls this until openbox has taken the
    // display; a display that cannot be opened counts as not managed.
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr)
        return false;
    // With only_if_exists True, an atom never interned on this server gives None, so the check
    // fails without creating the atom.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != None)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        // Reads at most one XA_WINDOW item from the root window; it is managed only when exactly
        // one window id came back.
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &remaining, &data) == Success && data != nullptr)
        {
            found = count == 1;
            XFree(data);
        }
    }
    XCloseDisplay(display);
    return found;
}
} // namespace

ManagedDisplay::ManagedDisplay(int width, int height)
{
    if (! commandExists("Xvfb") || ! commandExists("openbox"))
    {
        whyNot = "Xvfb or openbox is not installed (scripts/setup.sh installs both)";
        return;
    }
    // Xvfb picks a free display number and writes it to the descriptor given.
    const auto screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // `-displayfd 1` makes Xvfb write its display number to standard output, which is piped here;
    // `-noreset` keeps the server from resetting when its last client, such as an isManaged probe,
    // disconnects.
    server = std::make_unique<SpawnedProcess>(
        std::vector<std::string> { "Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset" },
        SpawnedProcess::Output::piped);
    std::string number;
    char c = 0;
    // Reads one byte at a time up to the newline; a server that never starts or closes the pipe
    // first leaves `number` empty.
    while (server->started() && server->read(&c, 1) == 1 && c != '\n')
        number += c;
    if (number.empty())
    {
        whyNot = "Xvfb did not start";
        return;
    }
    displayName = ":" + number;
    // openbox gets HOME and its XDG cache and config folders in this temp folder, so its own files
    // never reach the user's home.
    const auto home = windowManagerHome.get().getFullPathName().toStdString();
    windowManager = std::make_unique<SpawnedProcess>(
        std::vector<std::string> { "env", "DISPLAY=" + displayName, "HOME=" + home, "XDG_CACHE_HOME=" + home + "/.cache",
                                   "XDG_CONFIG_HOME=" + home + "/.config", "openbox", "--sm-disable" },
        SpawnedProcess::Output::discarded);
    // waitUntil bounds the wait; a window manager that started but never set the EWMH check still
    // counts as not started.
    managed = windowManager->started() && waitUntil([this] { return isManaged(displayName); });
    if (! managed)
        whyNot = "openbox did not take the display";
}

ManagedDisplay::~ManagedDisplay()
{
    windowManager.reset(); // killed and reaped before its display goes
    server.reset();
}
} // namespace zarqtest
