#pragma once

// What the hosting tests of every effect share: the effect's own parameters among the wrapper's,
// bus layouts, driving a loaded plug-in over a run of frames in host blocks, and automation from
// another thread.

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace zarqtest
{
/** Parameters the format wrapper adds of its own (bypass, program, the VST3 controller stand-ins). */
bool isWrapperParameter(const juce::AudioProcessorParameter* p);

/** The effect's own parameters, in index order. */
std::vector<juce::AudioProcessorParameter*> effectParameters(juce::AudioPluginInstance& plugin);

/** The parameters named `count` times by `nameOf(index)`, in index order, null where none is so
    named: a format may list them in another order (LV2 sorts its ports by identifier) and adds
    parameters of its own. */
std::vector<juce::AudioProcessorParameter*> parametersByName(juce::AudioPluginInstance& plugin, int count,
                                                             const std::function<juce::String(int)>& nameOf);

/** One input bus of `in` channels and one output bus of `out`. */
juce::AudioProcessor::BusesLayout layoutOf(int in, int out);

/** Switches a loaded plug-in to offline rendering, as in a bounce (a host write takes effect at
    the start of the next block), and prepares it; null stays null. */
std::unique_ptr<juce::AudioPluginInstance> preparedOffline(std::unique_ptr<juce::AudioPluginInstance> plugin,
                                                           double rate, int block);

/** The plug-in's whole state as the host stores it. */
juce::MemoryBlock stateOf(juce::AudioPluginInstance& plugin);

/** The plug-in's own chunk inside a VST3 host state, cut to half its length; empty when the host
    state holds no chunk. */
juce::MemoryBlock vst3StateWithTruncatedChunk(const juce::MemoryBlock& hostState);

/** What a RandomParameterWriter writes: parameters firstIndex to count - 1 of its list, drawn with
    the generator seeded `seed`, at most `maxWrites` of them (no limit when negative), with a yield
    to other threads between writes or flat out. */
struct RandomWrites
{
    int firstIndex;
    int count;
    unsigned seed;
    long maxWrites = -1;
    bool yieldBetweenWrites = true;
};

/** Sets random parameters of `params` to random values from a thread of its own, as a host's
    automation would, until stopped or done; the same RandomWrites give the same writes. */
class RandomParameterWriter
{
public:
    RandomParameterWriter(std::vector<juce::AudioProcessorParameter*> params, RandomWrites how);
    ~RandomParameterWriter();

    /** Finishes the current write and joins the thread. Idempotent. */
    void stop();

    std::atomic<int> writes { 0 };

private:
    std::atomic<bool> stopRequested { false };
    std::thread thread;
};

/** Drives `plugin` over `total` frames in host blocks of `block` (the last one may be shorter), in
    a buffer of `channels` channels: `fill(buffer, firstFrame, n)` writes a block's input, the
    plug-in processes it (bypassed when asked), `take(buffer, firstFrame, n)` reads its output. */
template <typename Fill, typename Take>
void processInBlocks(juce::AudioPluginInstance& plugin, int channels, int block, int total, Fill&& fill, Take&& take,
                     bool bypassed = false)
{
    juce::AudioBuffer<float> buffer(channels, block);
    juce::MidiBuffer midi;
    for (int done = 0; done < total; done += block)
    {
        const int n = std::min(block, total - done);
        buffer.setSize(channels, n, false, false, true);
        fill(buffer, done, n);
        if (bypassed)
            plugin.processBlockBypassed(buffer, midi);
        else
            plugin.processBlock(buffer, midi);
        take(buffer, done, n);
    }
}

/** Processes `total` frames in host blocks of `block`; input from `input(frame, channel)` on each
    of `channels` channels. Returns the output of channel 0 frame by frame; *allFinite tells whether
    every output sample of every channel was finite. */
template <typename Input>
std::vector<float> run(juce::AudioPluginInstance& plugin, int channels, int block, int total, Input&& input,
                       bool* allFinite = nullptr, bool bypassed = false)
{
    std::vector<float> out;
    out.reserve((size_t) total);
    if (allFinite != nullptr)
        *allFinite = true;
    processInBlocks(
        plugin, channels, block, total,
        [&](juce::AudioBuffer<float>& buffer, int done, int n)
        {
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample(c, i, input(done + i, c));
        },
        [&](const juce::AudioBuffer<float>& buffer, int, int n)
        {
            for (int i = 0; i < n; ++i)
                out.push_back(buffer.getSample(0, i));
            if (allFinite != nullptr)
                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < n; ++i)
                        if (! std::isfinite(buffer.getSample(c, i)))
                            *allFinite = false;
        },
        bypassed);
    return out;
}
} // namespace zarqtest
