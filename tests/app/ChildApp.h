#pragma once

#include <juce_graphics/juce_graphics.h>

#include <sys/types.h>

struct _XDisplay; // Xlib's Display

namespace zarqtest
{
/** A built application run as a child process with HOME and XDG_CONFIG_HOME in `home` (or
    XDG_CONFIG_HOME unset, when `setConfigHome` is false), its standard error kept in a file;
    killed at the end of scope if still running. `environment` ("NAME=value" entries) replaces
    or adds variables. */
class ChildApp
{
public:
    ChildApp(const juce::File& executable, const juce::File& home, const juce::StringArray& environment = {},
             bool setConfigHome = true);
    ~ChildApp();

    bool started() const { return pid > 0; }
    /** Sends `signal` and waits for the exit; the exit status (-1 when it died of a signal or
        did not end within the timeout). */
    int stopWith(int signal, int timeoutMs = 20000);
    juce::String standardError() const { return errors.loadFileAsString(); }

private:
    pid_t pid = 0;
    juce::File errors;
};

/** Whether a top-level window titled `title` is mapped on the display (Xlib). */
bool windowIsMapped(const juce::String& title);

/** Mean luminance 0..1 of what the mapped window titled `title` shows, over its top `rows` rows
    (all with 0); -1 when there is no such window. */
double windowBrightness(const juce::String& title, int rows = 0);

/** Sends the key `keySymbol` ("Return", "Escape") to the mapped window titled `title`. */
bool sendKey(const juce::String& title, const char* keySymbol);

/** The icon the mapped window titled `title` gives the desktop (_NET_WM_ICON); invalid when none. */
juce::Image windowIcon(const juce::String& title);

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
