// Host automation in real time, as a host delivers it: written on the host's audio thread between
// two blocks, with no message loop turning. Every deliverable, through JUCE's hosting of its built
// VST3 and LV2 bundles.

#include "HostTestSupport.h"
#include "ParameterNamed.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

constexpr double kRate = 48000.0;
constexpr int kBlock = 1024;

struct Row
{
    const char* product;
    /** A parameter whose setter only hands its value to the signal path, and a value far from its
        default. */
    const char* parameter;
    float value;
};

const Row rows[] = {
    { "Zarq Tolvane Stereo", "Direct", 0.0f },
    { "Zarq Rastrel", "Mix", 0.0f },
    { "Zarq Vrek Stereo", "Mix", 0.0f },
    { "Zarq Vrek", "Mix", 0.0f },
    { "Zarq Belvox Stereo", "Mix", 0.0f },
    { "Zarq Vantrel", "Gain", 0.0f },
    { "Zarq Vantrel Stereo", "Gain", 0.0f },
};

Plugin loadPrepared(const Row& row, bool lv2)
{
    auto plugin = lv2 ? zarqtest::loadLv2(zarqtest::lv2UriFor(row.product), kRate, kBlock)
                      : zarqtest::loadVst3(row.product, kRate, kBlock);
    if (plugin != nullptr)
    {
        plugin->setNonRealtime(false);
        plugin->prepareToPlay(kRate, kBlock);
    }
    return plugin;
}

/** Block `k` of a 440 Hz sine at half scale on every input, through `plugin`. */
juce::AudioBuffer<float> processedBlock(juce::AudioPluginInstance& plugin, int k)
{
    const int channels = std::max({ 1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels() });
    juce::AudioBuffer<float> buffer(channels, kBlock);
    buffer.clear();
    for (int c = 0; c < plugin.getTotalNumInputChannels(); ++c)
        for (int i = 0; i < kBlock; ++i)
            buffer.setSample(c, i, 0.5f * (float) std::sin(2.0 * 3.14159265358979 * 440.0 * (k * kBlock + i) / kRate));
    juce::MidiBuffer midi;
    plugin.processBlock(buffer, midi);
    return buffer;
}

/** Block `k` through `plugin`: its first output. */
std::vector<float> processBlock(juce::AudioPluginInstance& plugin, int k)
{
    const auto buffer = processedBlock(plugin, k);
    return { buffer.getReadPointer(0), buffer.getReadPointer(0) + kBlock };
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float d = 0.0f;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}
} // namespace

TEST(RealTimeHostWrites, APlainParameterWrittenBetweenTwoBlocksIsHeardInTheSecond)
{
    constexpr int blocksBefore = 8;
    for (const auto& row : rows)
    {
        for (bool lv2 : { false, true })
        {
            SCOPED_TRACE(testing::Message() << row.product << (lv2 ? " LV2" : " VST3") << ", " << row.parameter);
            // Two instances play the same blocks; only the first is written to.
            auto written = loadPrepared(row, lv2);
            auto untouched = loadPrepared(row, lv2);
            ASSERT_NE(written, nullptr);
            ASSERT_NE(untouched, nullptr);
            auto* parameter = zarqtest::parameterNamed(*written, row.parameter);
            ASSERT_NE(parameter, nullptr);
            ASSERT_GT(std::abs(parameter->getValue() - row.value), 0.5f);

            std::vector<float> lastBefore[2], after[2];
            float readBack = -1.0f;
            // The host's audio thread; the message thread (this one) turns no loop meanwhile.
            std::thread audio([&] {
                for (int k = 0; k < blocksBefore; ++k)
                {
                    lastBefore[0] = processBlock(*written, k);
                    lastBefore[1] = processBlock(*untouched, k);
                }
                parameter->setValue(row.value);
                readBack = parameter->getValue();
                after[0] = processBlock(*written, blocksBefore);
                after[1] = processBlock(*untouched, blocksBefore);
            });
            audio.join();

            EXPECT_FLOAT_EQ(readBack, row.value) << "the host reads back what it wrote";
            ASSERT_LE(largestDifference(lastBefore[0], lastBefore[1]), 1e-6f) << "the two instances play alike";
            EXPECT_GT(largestDifference(after[0], after[1]), 0.05f) << "the write is heard in the next block";
            written->releaseResources();
            untouched->releaseResources();
        }
    }
}

//==================================================================================================
// Every parameter of every deliverable

namespace
{
/** A deliverable, what every instance of it is set to before its first block so that each
    parameter's write can be heard (voices that transpose, so that their delays are heard; a
    modulation of some depth, so that its rate is heard), and its parameters whose writes make the
    effect draw at random from its signal path's generator, which a host cannot seed. */
struct Deliverable
{
    const char* product;
    std::vector<std::pair<const char*, float>> base;
    std::vector<const char*> drawAtRandom;
};

const Deliverable everyDeliverable[] = {
    { "Zarq Tolvane Stereo",
      { { "Transpose 1", 0.7f }, { "Transpose 2", 0.35f }, { "Periodic: Amplitude", 0.4f } },
      {} },
    { "Zarq Rastrel", {}, {} },
    { "Zarq Vrek Stereo", {}, {} },
    { "Zarq Vrek", {}, {} },
    { "Zarq Belvox Stereo", {}, {} },
    { "Zarq Vantrel", { { "Circle Amplitude", 0.6f } }, {} },
    { "Zarq Vantrel Stereo", { { "Circle Amplitude", 0.6f } }, {} },
    { "Zarq Kaleida", {}, { "Delay", "Random Pitch", "Density" } },
    { "Zarq Kaleida Stereo", {}, { "Delay", "Random Pitch", "Density" } },
    { "Zarq Lumeria Stereo", {}, {} },
    { "Zarq Vantrel Mono", { { "Circle Amplitude", 0.6f } }, {} },
    { "Zarq Lumeria", {}, {} },
    { "Zarq Lumeria Mono", {}, {} },
    { "Zarq Stilmo", {}, {} },
    { "Zarq Stilmo Stereo", {}, {} },
};

/** Blocks after a write: a value that glides (a delay crossfading to its new place) is heard over
    more than one. */
constexpr int kBlocksAfter = 4;

/** Every output of a run before a write and after it. */
struct Render
{
    std::vector<float> before; ///< the first block
    std::vector<float> after;  ///< the blocks after the write, in a row
};

/** A write of parameter `index` (an index into the effect's own parameters). */
struct Write
{
    int index;
    float value;
};

/** A fresh instance of `bundle`, prepared, offline or not (offline, a host write is applied at the
    start of the next block by the parameter's own setter), then: `base` written, the first block,
    `write` (if any), the blocks after it; on a thread of their own as the host's audio thread,
    while the message thread (this one) turns no loop. */
Render renderAroundWrite(zarqtest::BundleInstances& bundle, bool offline, const std::vector<Write>& base,
                         std::optional<Write> write)
{
    Render out;
    auto plugin = bundle.create(kRate, kBlock);
    if (plugin == nullptr)
        return out;
    plugin->setNonRealtime(offline);
    plugin->prepareToPlay(kRate, kBlock);
    const auto params = zarqtest::effectParameters(*plugin);

    const auto append = [](std::vector<float>& to, const juce::AudioBuffer<float>& block, int channels) {
        for (int c = 0; c < channels; ++c)
            to.insert(to.end(), block.getReadPointer(c), block.getReadPointer(c) + kBlock);
    };
    const int outputs = plugin->getTotalNumOutputChannels();
    std::thread audio([&] {
        for (const auto& w : base)
            params[(size_t) w.index]->setValue(w.value);
        append(out.before, processedBlock(*plugin, 0), outputs);
        if (write)
            params[(size_t) write->index]->setValue(write->value);
        for (int k = 1; k <= kBlocksAfter; ++k)
            append(out.after, processedBlock(*plugin, k), outputs);
    });
    audio.join();
    plugin->releaseResources();
    return out;
}

bool alike(const Render& a, const Render& b)
{
    return a.before.size() == b.before.size() && a.after.size() == b.after.size()
           && largestDifference(a.before, b.before) == 0.0f && largestDifference(a.after, b.after) == 0.0f;
}

/** A value far from `value`. */
float farFrom(float value)
{
    return value < 0.5f ? 0.9f : 0.1f;
}

/** The end of the range far from `value`. */
float farEndFrom(float value)
{
    return value < 0.5f ? 1.0f : 0.0f;
}
} // namespace

// Each write is compared with the same write made to an instance that renders offline, which
// applies it at the start of the next block through the parameter's own setter. A write that makes
// the effect draw at random must at least be heard.
TEST(RealTimeHostWrites, EveryParameterWrittenBetweenTwoBlocksSoundsFromTheSecondOnAsAnOfflineWriteDoes)
{
    for (const auto& deliverable : everyDeliverable)
        for (bool lv2 : { false, true })
        {
            const juce::String build = juce::String(deliverable.product) + (lv2 ? " LV2" : " VST3");
            zarqtest::BundleInstances bundle(deliverable.product, lv2);
            // Kept while the others come and go, so that the bundle stays loaded.
            auto keeper = bundle.create(kRate, kBlock);
            ASSERT_NE(keeper, nullptr) << build;
            std::vector<juce::String> names;
            std::vector<float> values;
            for (auto* p : zarqtest::effectParameters(*keeper))
            {
                names.push_back(p->getName(64));
                values.push_back(p->getValue());
            }
            std::vector<Write> base;
            for (const auto& [name, value] : deliverable.base)
            {
                const auto at = std::find(names.begin(), names.end(), juce::String(name));
                ASSERT_NE(at, names.end()) << build << ": " << name;
                base.push_back({ (int) (at - names.begin()), value });
                values[(size_t) (at - names.begin())] = value;
            }

            const auto untouched = renderAroundWrite(bundle, false, base, std::nullopt);
            ASSERT_FALSE(untouched.after.empty()) << build;
            ASSERT_TRUE(alike(renderAroundWrite(bundle, false, base, std::nullopt), untouched))
                << build << ": two instances play alike";

            for (size_t i = 0; i < names.size(); ++i)
            {
                // Preset recalls a preset and SuperSlider morphs between presets: recalls, which
                // glide on the engine's own clock.
                if (names[i] == "Preset" || names[i] == "SuperSlider")
                    continue;
                SCOPED_TRACE(testing::Message() << build << ", " << names[i]);
                const auto& random = deliverable.drawAtRandom;
                const bool drawn = std::any_of(random.begin(), random.end(), [&](const char* name) { return names[i] == name; });
                // A drawn value is written at its far end: a write that changes only the odds of a
                // draw (Density) is then heard at every draw, not at most of them.
                const Write write { (int) i, drawn ? farEndFrom(values[i]) : farFrom(values[i]) };
                const auto written = renderAroundWrite(bundle, false, base, write);
                ASSERT_EQ(written.after.size(), untouched.after.size());
                ASSERT_EQ(largestDifference(written.before, untouched.before), 0.0f) << "the first block is untouched";

                if (drawn)
                {
                    EXPECT_GT(largestDifference(written.after, untouched.after), 0.0f) << "the write is not heard";
                    continue;
                }
                const auto reference = renderAroundWrite(bundle, true, base, write);
                ASSERT_EQ(largestDifference(reference.before, untouched.before), 0.0f)
                    << "offline, the base sounds alike";
                EXPECT_EQ(largestDifference(written.after, reference.after), 0.0f)
                    << "from the second block on the output differs from the offline write's";
            }
        }
}
