// Host automation in real time, as a host delivers it: written on the host's audio thread between
// two blocks, with no message loop turning. Every deliverable, through JUCE's hosting of its built
// VST3 and LV2 bundles.

#include "ParameterNamed.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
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

/** Block `k` of a 440 Hz sine at half scale on every input, through `plugin`: its first output. */
std::vector<float> processBlock(juce::AudioPluginInstance& plugin, int k)
{
    const int channels = std::max({ 1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels() });
    juce::AudioBuffer<float> buffer(channels, kBlock);
    buffer.clear();
    for (int c = 0; c < plugin.getTotalNumInputChannels(); ++c)
        for (int i = 0; i < kBlock; ++i)
            buffer.setSample(c, i, 0.5f * (float) std::sin(2.0 * 3.14159265358979 * 440.0 * (k * kBlock + i) / kRate));
    juce::MidiBuffer midi;
    plugin.processBlock(buffer, midi);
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
