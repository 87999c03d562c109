#pragma once

// What the host-level editor tests share: audio running through a loaded plug-in on its own
// thread, automation from another, and the plug-in's editor shown on the desktop as a host window.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <thread>

namespace zarqtest
{
/** Plays a sine through the plug-in on its own thread, holding the callback lock as a host does,
    on as many channels as the plug-in has inputs or outputs. */
class AudioRunner
{
public:
    explicit AudioRunner(juce::AudioPluginInstance& plugin);
    ~AudioRunner();

    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };

private:
    void run();

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** Sets random parameters among [firstIndex, count) to random values from a thread of its own, as
    a host's automation would, until stopped; the same `seed` gives the same writes. */
class RandomParameterWriter
{
public:
    RandomParameterWriter(juce::AudioPluginInstance& plugin, int firstIndex, int count, unsigned seed);
    ~RandomParameterWriter();

    /** Finishes the current write and joins the thread. Idempotent. */
    void stop();

    std::atomic<int> writes { 0 };

private:
    std::atomic<bool> stopRequested { false };
    std::thread thread;
};

/** Closes a host window only once the embedded view has had time to settle. JUCE's embedding of
    the plug-in's X window answers each configure event of that window with a message that holds
    the embedding object by plain pointer: a view still resizing when its host window is deleted
    would have those messages delivered to a deleted object. */
struct ClosesWhenSettled
{
    void operator()(juce::AudioProcessorEditor* editor) const;
};
using HostedEditor = std::unique_ptr<juce::AudioProcessorEditor, ClosesWhenSettled>;

/** The host's window: the plug-in editor on the desktop at `topLeft`, once the embedded view is
    attached and at least `minimumWidth` wide; null if it never gets there. */
HostedEditor showEditor(juce::AudioPluginInstance& plugin,
                                                       juce::Point<int> topLeft = { 40, 40 }, int minimumWidth = 580);

/** Waits until the embedded view has taken the size `w` x `h` (it answers a resize from the
    message loop) and the queue is quiet. */
bool settledAt(juce::Component& editor, int w, int h);

/** The host's view of parameter `index` 0..1. */
float parameterValue(juce::AudioPluginInstance& plugin, int index);

} // namespace zarqtest
