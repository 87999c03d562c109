#pragma once

// What the host-level editor tests share: audio running through a loaded plug-in on its own
// thread, the plug-in's editor shown on the desktop as a host window, and whole tests that every
// effect's editor passes alike.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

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

/** The whole test of opening each build's editor: it opens at the panel's size `panel`, is resized
    to `resized` and, closed and opened again, opens at `resized`. */
void checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(const std::vector<PluginBuild>& builds,
                                                                juce::Point<int> panel, juce::Point<int> resized);

/** The whole test of opening and closing the editor of each of `products` (VST3) a dozen times
    while audio runs and a RandomParameterWriter seeded `seed` sets parameters 2 to
    `numParameters` - 1: each editor opens `panelWidth` wide, audio blocks and writes happen and
    the engine's ticks fire while it is open; afterwards the audio still flows and stayed finite. */
void checkEditorOpensAndClosesWhileAudioRunsAndParametersChange(std::initializer_list<const char*> products,
                                                                int numParameters, int panelWidth, unsigned seed);

/** The whole test of a host resize on the VST3 build of `product`, whose panel is `panel` in size:
    a resize to `large` settles there, one to less than the panel stops at the panel's size, and
    after a save and restore into a fresh instance its editor opens at `large`. */
void checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore(const juce::String& product,
                                                              juce::Point<int> panel, juce::Point<int> large);

/** The host's view of parameter `index` 0..1. */
float parameterValue(juce::AudioPluginInstance& plugin, int index);

} // namespace zarqtest
