#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

/** What the editor benches share: a display to open editors on, the process's CPU time, and the
    two measurements every effect's editor takes. */
namespace EditorBenchSupport
{
/** True when a display is there (run the bench under xvfb-run). Installs an X error handler
    that tolerates the protocol errors a server without a window manager reports, as a host
    would; Xlib's default one would exit. */
bool haveDisplay();

/** Process CPU time over all threads, seconds. */
double processCpuSeconds();

/** Context switches of all the process's threads so far, voluntary and not: its wake-ups. */
long processContextSwitches();

/** Runs the message loop for `milliseconds` as a host's does: blocked until the next message or
    window event, never polling. */
void runMessageLoop(int milliseconds);

/** Runs the message loop (runMessageLoop) for `seconds` and returns the process's CPU use
    meanwhile, in % of one core. */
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

/** Skips `state` with a note when there is no display; true when the bench may run. */
bool requireDisplay(benchmark::State& state);

/** Times opening `effect`'s editor, from createEditor to the first complete paint; the effect is
    prepared at 48 kHz, 512 frames. Closes each editor untimed. */
void measureEditorOpen(benchmark::State& state, juce::AudioProcessor& effect);

/** How the effect runs while its editor's CPU share is measured. */
enum class Audio
{
    preparedOnly, ///< prepared, no blocks: only the editor's timer and repaints run
    paced         ///< PacedAudio feeds it at a device's pace
};

/** The share of one core that an open editor adds to a fresh effect from `makeEffect` (already set
    up as the bench wants it): process CPU time over wall time, state.range(0) seconds with the
    editor open against as long without it (half before the editor opens, half after it closed,
    so a drift of the machine's load cancels). What an editor's opening does once stays out of
    both: one editor opens and closes before (what the first editor of a process loads, binds and
    caches), and the measured one has painted and settled for a second before its window starts.
    Reports effect_cpu_pct, with_editor_cpu_pct, editor_cpu_pct and editor_switches_per_s (the
    context switches per second the open editor adds: its wake-ups, which cost most of its share
    on a virtual machine and, unlike CPU time, hardly depend on the machine's other load). */
void measureEditorCpu(benchmark::State& state,
                      const std::function<std::unique_ptr<juce::AudioProcessor>()>& makeEffect,
                      Audio audio);
} // namespace EditorBenchSupport
