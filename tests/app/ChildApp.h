#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <sys/types.h>

struct _XDisplay; // Xlib's Display

namespace zarqtest
{
/** A built application run as a child process with HOME and XDG_CONFIG_HOME in `home` (or
    XDG_CONFIG_HOME unset, when `setConfigHome` is false), its standard error kept in a file;
    killed at the end of scope if still running. `environment` ("NAME=value" entries) replaces
    or adds variables. `launcher`, when given, is a command (looked up in PATH) that the
    application is started through, its path as the last argument; it must exec it, so that
    the child is the application. Standard error goes to `errorsName` in `home` (two children
    that share a home need two names). */
class ChildApp
{
public:
    ChildApp(const juce::File& executable, const juce::File& home, const juce::StringArray& environment = {},
             bool setConfigHome = true, const juce::StringArray& launcher = {},
             const juce::String& errorsName = "stderr.txt");
    ~ChildApp();

    /** Starts the application as the constructor does and waits until `up` holds (its ports
        connected, its window shown). At start-up the application's JACK device scan opens and
        closes a probe client; a server that answers late (a loaded test machine) can make the
        JACK client library refuse that client or deadlock closing it, before any code of ours
        runs again. A start stuck there is killed (it writes no settings) and made once more, what
        it printed kept at the head of the next start's errors; a start stuck anywhere else is
        left to fail the test. */
    static std::unique_ptr<ChildApp> startUntilUp(const juce::File& executable, const juce::File& home,
                                                  const std::function<bool()>& up,
                                                  const juce::StringArray& environment = {}, bool setConfigHome = true,
                                                  const juce::StringArray& launcher = {},
                                                  const juce::String& errorsName = "stderr.txt");

    bool started() const { return pid > 0; }
    /** Sends `signal` and waits for the exit; the exit status (-1 when it died of a signal or
        did not end within the timeout). */
    int stopWith(int signal, int timeoutMs = 20000);
    /** Waits for the exit (killing it after the timeout); the exit status as stopWith() says. */
    int waitForExit(int timeoutMs = 20000);
    /** What the application printed on standard error, a start made again included. */
    juce::String standardError() const { return errors.loadFileAsString(); }
    /** What the last start printed: the whole of standardError() but for a start made again
        (startUntilUp), which begins after the earlier start's lines. */
    juce::String standardErrorOfLastStart() const;

private:
    ChildApp(const juce::File& executable, const juce::File& home, const juce::StringArray& environment,
             bool setConfigHome, const juce::StringArray& launcher, const juce::String& errorsName,
             bool keepEarlierErrors);

    /** Appends the stacks of the child's threads to its standard error file (gdb, when present). */
    void keepStacksOfHungChild();
    /** Whether the child is stuck in the JACK client library's probe at start-up (see startUntilUp). */
    bool stuckInJackProbe() const;

    pid_t pid = 0;
    juce::File errors;
};

/** How often `part` occurs in `text` (what an application said, counted). */
int occurrences(const juce::String& text, const juce::String& part);

/** A launcher for ChildApp that takes root's override of file permissions from the application
    (a bounding-set drop before exec, which leaves it out of the permitted set): a root child is
    then refused what the files' modes refuse, as any user is. Empty for a non-root test, whose
    children are refused anyway; empty too when setpriv is not installed (`available` false). */
juce::StringArray withoutPermissionOverride(bool* available = nullptr);

/** The X display the window functions below look at, when they are not given one: $DISPLAY. */
constexpr const char* ownDisplay = nullptr;

/** Whether a top-level window titled `title` is mapped on the display (Xlib). */
bool windowIsMapped(const juce::String& title, const char* display = ownDisplay);

/** Puts the mapped window titled `title` above every other window of the display, as a click on
    its frame does; false when there is no such window. */
bool raiseWindow(const juce::String& title, const char* display = ownDisplay);

/** Mean luminance 0..1 of what the mapped window titled `title` shows, over its top `rows` rows
    (all with 0); -1 when there is no such window. */
double windowBrightness(const juce::String& title, int rows = 0);

/** Asks the mapped window titled `title` to close, as a window manager's close button does
    (WM_DELETE_WINDOW). The window handles it after every event the display sent it before. */
bool closeWindow(const juce::String& title, const char* display = ownDisplay);

/** Sends the key `keySymbol` ("Return", "Escape") to the mapped window titled `title`. */
bool sendKey(const juce::String& title, const char* keySymbol);

/** The icon the mapped window titled `title` gives the desktop (_NET_WM_ICON); invalid when none. */
juce::Image windowIcon(const juce::String& title, const char* display = ownDisplay);

/** Where the mapped window titled `title` is on the screen, and the frame a window manager put
    around it (its _NET_FRAME_EXTENTS; `framed` false when it has none). */
struct WindowPlace
{
    bool found = false, framed = false;
    juce::Rectangle<int> client;
    juce::BorderSize<int> frame;
    juce::Rectangle<int> frameBounds() const { return frame.addedTo(client); }
};
WindowPlace windowPlace(const juce::String& title, const char* display = ownDisplay);

/** Watches the display, from its construction on, for top-level windows being mapped. */
class MapWatcher
{
public:
    MapWatcher();
    ~MapWatcher();
    /** How many different windows of the program that shows the window titled `title` have been
        mapped since the construction (-1 when there is no such window). */
    int windowsMappedByOwnerOf(const juce::String& title);

private:
    ::_XDisplay* display;
};

/** `jack_lsp -c` of the current server: its ports, each followed by its connections. */
juce::String jackConnections();
} // namespace zarqtest
