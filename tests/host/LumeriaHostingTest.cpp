// Zarq Lumeria Stereo as a host sees it: the built VST3 and LV2 bundles loaded through JUCE's
// plug-in hosting, their parameters, layouts, sound and saved state.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::layoutOf;
using zarqtest::stateOf;

const juce::String kProduct = "Zarq Lumeria Stereo";
constexpr int kNumParameters = 37;

const char* const kNames[kNumParameters] = {
    "Preset",           "SuperSlider",       "InterSpeed",        "Mix",               "L Gain",
    "L High",           "L Low",             "L Center",          "L BandWidth",       "L Pass/Reject",
    "R Gain",           "R High",            "R Low",             "R Center",          "R BandWidth",
    "R Pass/Reject",    "Link",              "Copy L->R",         "Copy R->L",         "Flip",
    "LoadSpeed",        "Agitation 1 Ampl",  "Agitation 1 Speed", "Agitation",         "Left Center Agit",
    "Left Band Agit",   "Right Center Agit", "Right Band Agit",   "Mix Agit",          "Left Gain Agit",
    "Right Gain Agit",  "Agitation 2 Ampl",  "Agitation 3 Ampl",  "Agitation 4 Ampl",  "Agitation 2 Speed",
    "Agitation 3 Speed", "Agitation 4 Speed",
};

struct Stereo
{
    std::vector<float> left, right;
    bool finite = true;
};

/** `total` frames in host blocks of `block`; input from `input(frame, channel)`. */
template <typename Input>
Stereo render(juce::AudioPluginInstance& plugin, int block, int total, Input&& input, bool bypassed = false)
{
    Stereo r;
    zarqtest::processInBlocks(
        plugin, 2, block, total,
        [&](juce::AudioBuffer<float>& buffer, int done, int n)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample(c, i, input(done + i, c));
        },
        [&](const juce::AudioBuffer<float>& buffer, int, int n)
        {
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < 2; ++c)
                {
                    const float y = buffer.getSample(c, i);
                    (c == 0 ? r.left : r.right).push_back(y);
                    r.finite = r.finite && std::isfinite(y);
                }
        },
        bypassed);
    return r;
}

double rmsOf(const std::vector<float>& x, size_t from)
{
    double s = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        s += (double) x[i] * x[i];
    return std::sqrt(s / (double) (x.size() - from));
}

std::vector<float> valuesOf(juce::AudioPluginInstance& plugin)
{
    std::vector<float> v;
    for (auto* p : effectParameters(plugin))
        v.push_back(p->getValue());
    return v;
}
} // namespace

//==================================================================================================
// Parameters, layouts, tail

TEST(LumeriaHosting, BothFormatsShowTheThirtySevenParametersNoneAutomatable)
{
    for (bool lv2 : { false, true })
    {
        auto plugin = lv2 ? zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct)) : zarqtest::loadVst3(kProduct);
        ASSERT_NE(plugin, nullptr) << (lv2 ? "LV2" : "VST3");
        auto params = effectParameters(*plugin);
        ASSERT_EQ((int) params.size(), kNumParameters);
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ(params[(size_t) i]->getName(64), kNames[i]) << i;
        // JUCE's LV2 hosting answers neither automation flags nor texts of its own.
        if (! lv2)
        {
            for (int i = 0; i < kNumParameters; ++i)
                EXPECT_FALSE(params[(size_t) i]->isAutomatable()) << i;
            EXPECT_EQ(params[9]->getText(1.0f, 64), "reject");
            EXPECT_EQ(params[16]->getText(0.5f, 64), "linked");
            EXPECT_EQ(params[4]->getText(0.0f, 64).trim(), "-96 dB");
        }
        EXPECT_EQ(plugin->getTotalNumInputChannels(), 2);
        EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2);
    }
}

TEST(LumeriaHosting, OnlyStereoInAndOutIsAccepted)
{
    auto plugin = zarqtest::loadVst3(kProduct);
    ASSERT_NE(plugin, nullptr);
    EXPECT_FALSE(plugin->setBusesLayout(layoutOf(1, 1)));
    EXPECT_FALSE(plugin->setBusesLayout(layoutOf(1, 2)));
    EXPECT_FALSE(plugin->setBusesLayout(layoutOf(2, 1)));
    EXPECT_TRUE(plugin->setBusesLayout(layoutOf(2, 2)));
}

TEST(LumeriaHosting, TheVst3TailIsAThousandSeconds)
{
    auto plugin = zarqtest::loadVst3(kProduct, 48000.0, 512);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 512);
    EXPECT_NEAR(plugin->getTailLengthSeconds(), 1000.0, 1e-3);
    plugin->releaseResources();
}

//==================================================================================================
// Sound

TEST(LumeriaHosting, TheDefaultProgramPassesTheBandBetweenItsEdgesOnBothChannels)
{
    // Default program: pass band 300..4000 Hz at every rate (the edges' texts follow the rate).
    // The prototype's stop band starts 1.63 times beyond each edge at 87 dB; the one-pole chain
    // after it (coefficient about 0.75) costs under 0.1 dB at 1 kHz.
    struct Case
    {
        double hz;
        double lowestDb, highestDb;
    };
    const Case cases[] = { { 1000.0, -0.3, 0.3 }, { 60.0, -200.0, -60.0 }, { 15000.0, -200.0, -60.0 } };
    for (double rate : { 44100.0, 96000.0 })
    {
        auto plugin = zarqtest::loadVst3(kProduct, rate, 512);
        ASSERT_NE(plugin, nullptr);
        for (const auto& c : cases)
        {
            plugin->prepareToPlay(rate, 512);
            const int settle = (int) rate; // rows and gain glide in within a second
            const auto r = render(*plugin, 512, settle + (int) (rate / 4),
                                  [&](int frame, int) { return 0.5f * (float) std::sin(2.0 * M_PI * c.hz * frame / rate); });
            ASSERT_TRUE(r.finite);
            const double db = 20.0 * std::log10(rmsOf(r.left, (size_t) settle) / (0.5 / std::sqrt(2.0)));
            EXPECT_GE(db, c.lowestDb) << c.hz << " Hz at " << rate;
            EXPECT_LE(db, c.highestDb) << c.hz << " Hz at " << rate;
            EXPECT_EQ(r.left, r.right) << c.hz << " Hz at " << rate;
        }
        plugin->releaseResources();
    }
}

TEST(LumeriaHosting, BypassGlidesToTheDryInputAndBack)
{
    auto plugin = zarqtest::loadVst3(kProduct, 48000.0, 512);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 512);
    const auto input = [](int frame, int) { return 0.5f * (float) std::sin(2.0 * M_PI * 60.0 * frame / 48000.0); };
    render(*plugin, 512, 48000, input);
    // 60 Hz lies in the stop band: the filtered output is near silence, the dry one is the input.
    const auto bypassed = render(*plugin, 512, 48000, input, true);
    float worst = 0.0f;
    for (size_t i = bypassed.left.size() - 512; i < bypassed.left.size(); ++i)
        worst = std::max(worst, std::abs(bypassed.left[i] - input((int) i, 0)));
    EXPECT_LT(worst, 1e-3f);
    // Glided, not jumped: the first samples are still mostly filtered.
    EXPECT_LT(std::abs(bypassed.left[10]), 0.1f);

    const auto back = render(*plugin, 512, 48000, input);
    EXPECT_LT(rmsOf(back.left, 40000), 1e-3);
    plugin->releaseResources();
}

TEST(LumeriaHosting, EveryHostBlockLengthAndRateGivesFiniteOutput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        auto plugin = zarqtest::loadVst3(kProduct, rate, 4096);
        ASSERT_NE(plugin, nullptr);
        auto params = effectParameters(*plugin);
        params[10]->setValue(1.0f); // R Gain +12 dB
        params[15]->setValue(1.0f); // R reject
        std::minstd_rand noise(5);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (int block : { 1, 64, 1023, 4096 })
        {
            plugin->prepareToPlay(rate, block);
            const auto r = render(*plugin, block, 8192, [&](int, int) { return sample(noise); });
            EXPECT_TRUE(r.finite) << rate << " Hz, block " << block;
        }
        plugin->releaseResources();
    }
}

//==================================================================================================
// State

TEST(LumeriaHosting, AStateRoundTripsThroughBothFormatsAndIsHeardAtOnce)
{
    for (bool lv2 : { false, true })
    {
        // Offline, as a host renders: each block applies the host's writes before it runs.
        const auto load = [lv2] {
            return zarqtest::preparedOffline(lv2 ? zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct), 48000.0, 512)
                                                 : zarqtest::loadVst3(kProduct, 48000.0, 512),
                                             48000.0, 512);
        };
        auto source = load();
        ASSERT_NE(source, nullptr);
        auto params = effectParameters(*source);
        const auto input = [](int frame, int c) { return 0.4f * (float) std::sin(0.05 * frame + c); };
        // One write per block: each block applies the writes it finds, in its own order.
        const std::pair<int, float> writes[] = {
            { 16, 1.0f },  // Link
            { 5, 0.45f },  // L High, and R High with it
            { 9, 1.0f },   // L reject, and R with it
            { 3, 0.8f },   // Mix
        };
        for (auto [i, v] : writes)
        {
            params[(size_t) i]->setValueNotifyingHost(v);
            render(*source, 512, 512, input);
        }
        const auto saved = stateOf(*source);

        auto restored = load();
        ASSERT_NE(restored, nullptr);
        restored->setStateInformation(saved.getData(), (int) saved.getSize());
        render(*restored, 512, 512, input);
        // The source's host copy of the moved values follows only from the message thread, which
        // does not run here: the restored values are checked against what was written.
        const auto restoredParams = effectParameters(*restored);
        for (auto [i, v] : { std::pair { 16, 1.0f }, { 5, 0.45f }, { 11, 0.45f }, { 9, 1.0f }, { 15, 1.0f }, { 3, 0.8f } })
            EXPECT_FLOAT_EQ(restoredParams[(size_t) i]->getValue(), v) << (lv2 ? "LV2 " : "VST3 ") << i;

        // A fresh instance of the same state, after the same block, plays what the restored one plays.
        auto fresh = load();
        fresh->setStateInformation(saved.getData(), (int) saved.getSize());
        render(*fresh, 512, 512, input);
        const auto a = render(*restored, 512, 24000, input);
        const auto b = render(*fresh, 512, 24000, input);
        EXPECT_EQ(a.left, b.left);

        const juce::MemoryBlock garbage("not a state at all, just some bytes", 36);
        const auto held = valuesOf(*restored);
        restored->setStateInformation(garbage.getData(), (int) garbage.getSize());
        juce::MemoryBlock truncated(saved.getData(), saved.getSize() / 2);
        restored->setStateInformation(truncated.getData(), (int) truncated.getSize());
        EXPECT_EQ(valuesOf(*restored), held);
    }
}
