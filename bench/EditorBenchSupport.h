#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the editor benches share: a display to open editors on, and the process's CPU time. */
namespace EditorBenchSupport
{
/** True when a display is there (run the bench under xvfb-run). Installs an X error handler
    that tolerates the protocol errors a server without a window manager reports, as a host
    would; Xlib's default one would exit. */
bool haveDisplay();

/** Process CPU time over all threads, seconds. */
double processCpuSeconds();

/** Runs the message loop for `seconds` and returns the process's CPU use meanwhile, in % of one
    core. */
double cpuPercentWhileRunning(double seconds);

/** Puts `editor` on the desktop and paints it completely once. */
void showAndPaint(juce::Component& editor);
} // namespace EditorBenchSupport
