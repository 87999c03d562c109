/*
 * Starts an app under test as a child process through posix_spawnp, with a built environment and
 * its standard error sent to a file in its home, then stops and reaps it with a signal.
 * startUntilUp waits for a condition; when the child turns out to be stuck in the JACK probe, it
 * kills the child and starts it once more, appending to the same errors file after a marker line.
 * The window helpers share withWindow, which opens its own display connection, finds a viewable
 * window by exact title with a depth-first walk and runs a lambda on it while ignoring X errors.
 * MapWatcher keeps one connection subscribed to root substructure events to count the windows one
 * client maps, and jackConnections lists ports through jack_lsp.
 */
#include "ChildApp.h"

#include "MessageLoop.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The parent's environment, copied into the child's except for the names replaced below.
extern char** environ;

namespace
{
/** Where the errors of a start made again begin (ChildApp::startUntilUp). */
const char* const startedAgain = "\n--- stuck in the JACK client library's probe at start-up: started again\n";
} // namespace

namespace zarqtest
{
ChildApp::ChildApp(const juce::File& executable, const juce::File& home, const juce::StringArray& environment,
                   bool setConfigHome, const juce::StringArray& launcher, const juce::String& errorsName)
    : ChildApp(executable, home, environment, setConfigHome, launcher, errorsName, false)
{
}

ChildApp::ChildApp(const juce::File& executable, const juce::File& home, const juce::StringArray& environment,
                   bool setConfigHome, const juce::StringArray& launcher, const juce::String& errorsName,
                   bool keepEarlierErrors)
    : errors(home.getChildFile(errorsName))
{
    // HOME and XDG_CONFIG_HOME are always dropped from the inherited entries, together with each
    // name set in `environment`; for example "LANG=C" removes the inherited LANG and appends
    // LANG=C.
    juce::StringArray replaced { "HOME", "XDG_CONFIG_HOME" };
    for (const auto& entry : environment)
        replaced.add(entry.upToFirstOccurrenceOf("=", false, false));
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry(*e);
        if (! replaced.contains(juce::String(entry).upToFirstOccurrenceOf("=", false, false)))
            env.push_back(entry);
    }
    env.push_back("HOME=" + home.getFullPathName().toStdString());
    if (setConfigHome)
        env.push_back("XDG_CONFIG_HOME=" + home.getChildFile(".config").getFullPathName().toStdString());
    for (const auto& entry : environment)
        env.push_back(entry.toStdString());
    // The pointers point into env's strings, so env must not change between here and the spawn.
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errorPath = errors.getFullPathName().toStdString();
    // The child's descriptor 2 is opened on the errors file, appending on a restart so the first
    // run's errors stay and truncating otherwise.
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(),
                                     O_WRONLY | O_CREAT | (keepEarlierErrors ? O_APPEND : O_TRUNC), 0644);
    std::vector<std::string> args;
    for (const auto& word : launcher)
        args.push_back(word.toStdString());
    // Launcher words come first, so argv[0] is the launcher's first word when one is given, looked
    // up on PATH by posix_spawnp; no arguments follow the executable.
    args.push_back(executable.getFullPathName().toStdString());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A pid of 0 marks a failed spawn, and stopWith and waitForExit then return -1.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
}

std::unique_ptr<ChildApp> ChildApp::startUntilUp(const juce::File& executable, const juce::File& home,
                                                  const std::function<bool()>& up,
                                                  const juce::StringArray& environment, bool setConfigHome,
                                                  const juce::StringArray& launcher, const juce::String& errorsName)
{
    auto child = std::unique_ptr<ChildApp>(
        new ChildApp(executable, home, environment, setConfigHome, launcher, errorsName, false));
    // Returned as it is when the spawn failed or `up` came true in time.
    if (! child->started() || waitUntil(up))
        return child;
    // A child that is not up but not stuck either is returned unchanged, so the caller's own
    // checks report it.
    if (! child->stuckInJackProbe())
        return child;
    // As it stands: appendText() would write "\r\n" for each "\n", and the marker then not be found.
    child->errors.appendText(startedAgain, false, false, nullptr);
    // Killed, not asked to quit: a start that goes on after a refused probe would write its
    // settings on the way out (a window never placed among them), and the next start reads them.
    child->stopWith(SIGKILL, 5000);
    // The one retry: keepEarlierErrors appends this run's output after the marker.
    child.reset(new ChildApp(executable, home, environment, setConfigHome, launcher, errorsName, true));
    if (child->started())
        waitUntil(up);
    return child;
}

int occurrences(const juce::String& text, const juce::String& part)
{
    int n = 0;
    // Searching resumes after each match, so matches never overlap: "aaa" holds "aa" once.
    for (int i = text.indexOf(part); i >= 0; i = text.indexOf(i + part.length(), part))
        ++n;
    return n;
}

juce::String ChildApp::standardErrorOfLastStart() const
{
    // fromLastOccurrenceOf returns the whole text when the marker is absent, so without a restart
    // this is all of standard error.
    return standardError().fromLastOccurrenceOf(startedAgain, false, false);
}

bool ChildApp::stuckInJackProbe() const
{
    // The text check is tried first; only without it is gdb attached, limited to 30 s, to look for
    // jack_client_close in a backtrace.
    if (standardError().contains("Cannot open JuceJackDummy client"))
        return true; // refused: the application warns that no device opened and waits for the user
    juce::ChildProcess gdb;
    const juce::StringArray command { "timeout", "30", "gdb", "-batch", "-p", juce::String(pid), "-ex", "bt" };
    return gdb.start(command) && gdb.readAllProcessOutput().contains("jack_client_close");
}

ChildApp::~ChildApp()
{
    // A child still running when its owner goes is killed and reaped.
    if (pid > 0)
        stopWith(SIGKILL);
}

int ChildApp::stopWith(int signal, int timeoutMs)
{
    if (pid <= 0)
        return -1;
    kill(pid, signal);
    return waitForExit(timeoutMs);
}

int ChildApp::waitForExit(int timeoutMs)
{
    if (pid <= 0)
        return -1;
    int status = 0;
    bool ended = false; // the wait reaps the child once; asking again would fail
    // `ended` latches, so waitpid is not called again once it has reaped the child; each poll uses
    // WNOHANG.
    waitUntil([&] { return ended = ended || waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
    if (! ended)
    {
        // On timeout the stacks are appended to the errors first, then the child is killed and a
        // blocking wait reaps it; the result is -1.
        keepStacksOfHungChild();
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = 0;
    // Only a normal exit yields a status, so a child that dies of the signal itself returns -1 and
    // stopWith(SIGTERM) gives 0 only when the child handles it and exits with 0.
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildApp::keepStacksOfHungChild()
{
    // A child that ignores its signal is stuck somewhere: where it is stuck goes after what it
    // printed, so the failing test shows it.
    juce::ChildProcess gdb;
    const juce::StringArray command { "timeout", "30", "gdb", "-batch", "-p", juce::String(pid), "-ex",
                                      "thread apply all bt" };
    if (! gdb.start(command))
        return;
    const auto stacks = gdb.readAllProcessOutput();
    gdb.waitForProcessToFinish(5000);
    errors.appendText("\n--- the child did not end; its threads:\n" + stacks, false, false, nullptr);
}

juce::StringArray withoutPermissionOverride(bool* available)
{
    // As root, the launcher drops the permission-override capabilities from the bounding set so
    // file permissions apply to the child. `available` is false only for root without setpriv, and
    // a non-root caller gets an empty launcher.
    const bool root = geteuid() == 0;
    const bool setpriv = juce::File("/usr/bin/setpriv").existsAsFile() || juce::File("/bin/setpriv").existsAsFile();
    if (available != nullptr)
        *available = ! root || setpriv;
    if (! root || ! setpriv)
        return {};
    return { "setpriv", "--bounding-set=-dac_override,-dac_read_search", "--" };
}

namespace
{
::Window findMapped(Display* display, ::Window window, const std::string& title)
{
    // JUCE writes the title as UTF-8 text; the bytes of an ASCII title are the title.
    XTextProperty name {};
    if (XGetWMName(display, window, &name) != 0 && name.value != nullptr)
    {
        // Compares exactly nitems bytes, so a title must match in full, not as a prefix.
        const bool match = title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
        XFree(name.value);
        XWindowAttributes attributes;
        // A matching window that is not viewable falls through to the search of its children.
        if (match && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            return window;
    }
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A window that has vanished makes the query fail, and that branch yields 0.
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return 0;
    ::Window found = 0;
    // Depth-first, stopping at the first match.
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = findMapped(display, children[i], title);
    if (children != nullptr)
        XFree(children);
    return found;
}

/** Runs `use` with the display and the mapped window titled `title` (0 when there is none). */
template <typename Result, typename Use>
Result withWindow(const juce::String& title, Result none, Use use, const char* displayName = ownDisplay)
{
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return none;
    // Windows of other tests come and go while the tree is walked: a vanished one is an error
    // that Xlib's default handler would answer with exit().
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto window = findMapped(display, DefaultRootWindow(display), title.toStdString());
    const Result result = window != 0 ? use(display, window) : none;
    // Syncing before the old handler returns makes any error from requests made by `use` reach the
    // ignoring handler.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return result;
}
} // namespace

bool raiseWindow(const juce::String& title, const char* display)
{
    return withWindow(title, false, [](Display* x, ::Window window) {
        // The top-level window: the frame a window manager put around it, if any.
        for (;;)
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(x, window, &root, &parent, &children, &count) == 0)
                return false;
            if (children != nullptr)
                XFree(children);
            // A parent equal to the root means `window` is already the top-level one, the window
            // manager's frame when there is one.
            if (parent == root || parent == 0)
                break;
            window = parent;
        }
        XRaiseWindow(x, window);
        return true;
    }, display);
}

bool windowIsMapped(const juce::String& title, const char* display)
{
    return withWindow(title, false, [](Display*, ::Window) { return true; }, display);
}

double windowBrightness(const juce::String& title, int rows)
{
    // Mean Rec. 709 luminance from 0 to 1 over the top `rows` rows, or all rows when `rows` ≤ 0,
    // with red read from bits 16–23; an all-white window sums 255 per pixel, and dividing by 255 ×
    // width × height gives 1.0.
    return withWindow(title, -1.0, [rows](Display* display, ::Window window) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) == 0)
            return -1.0;
        const int height = rows > 0 ? juce::jmin(rows, attributes.height) : attributes.height;
        XImage* image = XGetImage(display, window, 0, 0, (unsigned int) attributes.width, (unsigned int) height,
                                  AllPlanes, ZPixmap);
        if (image == nullptr)
            return -1.0;
        double sum = 0.0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < attributes.width; ++x)
            {
                const auto pixel = XGetPixel(image, x, y);
                sum += 0.2126 * (double) ((pixel >> 16) & 0xff) + 0.7152 * (double) ((pixel >> 8) & 0xff)
                       + 0.0722 * (double) (pixel & 0xff);
            }
        XDestroyImage(image);
        return sum / (255.0 * attributes.width * height);
    });
}

bool closeWindow(const juce::String& title, const char* displayName)
{
    // Sends the WM_DELETE_WINDOW protocol message a window manager sends when the user closes a
    // window.
    return withWindow(title, false, [](Display* display, ::Window window) {
        XClientMessageEvent message {};
        message.type = ClientMessage;
        message.display = display;
        message.window = window;
        message.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        message.format = 32;
        message.data.l[0] = (long) XInternAtom(display, "WM_DELETE_WINDOW", False);
        message.data.l[1] = CurrentTime;
        return XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message)) != 0;
    }, displayName);
}

bool sendKey(const juce::String& title, const char* keySymbol)
{
    // Looks up the key by keysym name and sends both press and release; the release is always
    // sent, and the result is true only when both sends succeed.
    return withWindow(title, false, [keySymbol](Display* display, ::Window window) {
        XKeyEvent key {};
        key.display = display;
        key.window = window;
        key.root = DefaultRootWindow(display);
        key.keycode = XKeysymToKeycode(display, XStringToKeysym(keySymbol));
        key.same_screen = True;
        key.type = KeyPress;
        bool sent = XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key)) != 0;
        key.type = KeyRelease;
        sent = XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key)) != 0 && sent;
        return sent;
    });
}

juce::Image windowIcon(const juce::String& title, const char* displayName)
{
    return withWindow(title, juce::Image(), [](Display* display, ::Window window) {
        // With only_if_exists True the atom is None when no client has interned it, and then there
        // is no icon.
        const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", True);
        if (iconAtom == None)
            return juce::Image();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, iconAtom, 0, 1 << 22, False, XA_CARDINAL, &type, &format, &count,
                               &remaining, &data) != Success || data == nullptr)
            return juce::Image();
        // 32-bit items arrive as longs: width, height, then ARGB pixels row by row.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        juce::Image icon;
        // The property must hold width × height pixels after the two sizes: a 16 × 16 icon needs
        // at least 258 values.
        if (format == 32 && count >= 2 && values[0] > 0 && values[1] > 0 && count >= 2 + values[0] * values[1])
        {
            icon = juce::Image(juce::Image::ARGB, (int) values[0], (int) values[1], true);
            for (int y = 0; y < icon.getHeight(); ++y)
                for (int x = 0; x < icon.getWidth(); ++x)
                    icon.setPixelAt(x, y, juce::Colour((juce::uint32) values[2 + (size_t) y * values[0] + (size_t) x]));
        }
        XFree(data);
        return icon;
    }, displayName);
}

WindowPlace windowPlace(const juce::String& title, const char* displayName)
{
    return withWindow(title, WindowPlace(), [](Display* display, ::Window window) {
        WindowPlace place;
        XWindowAttributes attributes;
        ::Window child = 0;
        int x = 0, y = 0;
        if (XGetWindowAttributes(display, window, &attributes) == 0
            || XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0)
            return place;
        place.found = true;
        // The client area translated to root coordinates, which excludes any frame.
        place.client = { x, y, attributes.width, attributes.height };
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (extents != None
            && XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                                  &remaining, &data) == Success
            && data != nullptr)
        {
            // left, right, top, bottom, as longs
            const auto* sizes = reinterpret_cast<const unsigned long*>(data);
            if (format == 32 && count == 4)
            {
                place.framed = true;
                // Reordered to top, left, bottom, right; framed stays false when no window manager
                // set the property.
                place.frame = { (int) sizes[2], (int) sizes[0], (int) sizes[3], (int) sizes[1] };
            }
            XFree(data);
        }
        return place;
    }, displayName);
}

MapWatcher::MapWatcher() : display(XOpenDisplay(nullptr))
{
    if (display == nullptr)
        return;
    // Only root's children, the top-level windows, are reported; the sync makes the selection take
    // effect before the constructor returns, so later maps are queued.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
}

MapWatcher::~MapWatcher()
{
    if (display != nullptr)
        XCloseDisplay(display);
}

int MapWatcher::windowsMappedByOwnerOf(const juce::String& title)
{
    if (display == nullptr)
        return -1;
    // Found through a separate connection, and only the owner's client bits are used from it.
    const auto owner = withWindow(title, 0ul, [](Display*, ::Window window) { return (unsigned long) window; });
    if (owner == 0)
        return -1;
    // Every resource of a client carries its client's bits above the server's id mask.
    const auto clientBits = ~display->resource_mask;
    std::vector<unsigned long> windows;
    XSync(display, False);
    // Drains every event queued since construction or the last call, counting each mapped window
    // once; the result is -1 when there is no display or no window with that title.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && (event.xmap.window & clientBits) == (owner & clientBits)
            && std::find(windows.begin(), windows.end(), event.xmap.window) == windows.end())
            windows.push_back(event.xmap.window);
    }
    return (int) windows.size();
}

juce::String jackConnections()
{
    // A server that stalls must not stall the test: the listing gets 5 s.
    juce::ChildProcess lsp;
    // `jack_lsp -c` lists each port followed by its connections indented on the next lines, which
    // is the text the tests search for "port\n   other port".
    if (! lsp.start(juce::StringArray { "timeout", "5", "jack_lsp", "-c" }))
        return {};
    return lsp.readAllProcessOutput();
}
} // namespace zarqtest
