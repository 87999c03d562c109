#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <thread>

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

/** Noise through `effect` in 512-frame stereo blocks at the pace of a 48 kHz device, on its own
    thread, while it lives; prepares the effect first and releases it at the end. */
class PacedAudio
{
public:
    explicit PacedAudio(juce::AudioProcessor& effect);
    ~PacedAudio();

private:
    void run();

    juce::AudioProcessor& effect;
    std::atomic<bool> running { true };
    std::thread thread;
};
} // namespace EditorBenchSupport
