// Zarq Belvox Stereo as a host sees it: the built VST3 and LV2 bundles loaded through JUCE's
// plug-in hosting.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::layoutOf;

// The name passed to the loader to pick the bundle; getName() must return it unchanged.
const juce::String kProduct = "Zarq Belvox Stereo";
constexpr int kNumParameters = 36;
constexpr double pi = 3.14159265358979323846;

// The names in the host's order; the Index values below are positions in this same table, e.g.
// kNames[12] is "Nr of Filters" and kNames[13] is "Resonance".
const char* const kNames[kNumParameters] = {
    "Preset",           "SuperSlider",       "InterSpeed",        "Gain",              "Mix",
    "Low",              "High",              "Center",            "Width",             "Distribution Curve",
    "Random",           "S&H Rate",          "Nr of Filters",     "Resonance",         "Type",
    "Stereo",           "LoadSpeed",         "Agitation 1 Ampl",  "Agitation 1 Speed", "Agitation",
    "Low Agit",         "High Agit",         "Gain Agit",         "Mix Agit",          "Filters Agit",
    "Distribution Agit", "Random Agit",      "S&H Agit",          "Resonance Agit",    "Stereo Agit",
    "Agitation 2 Ampl", "Agitation 3 Ampl",  "Agitation 4 Ampl",  "Agitation 2 Speed", "Agitation 3 Speed",
    "Agitation 4 Speed",
};

// Only the indices the tests here set or read; the other positions in kNames are never touched
// directly.
enum Index
{
    preset = 0,
    interSpeed = 2,
    gain = 3,
    low = 5,
    high = 6,
    distribution = 9,
    filterCount = 12,
    resonance = 13,
    type = 14,
    stereo = 15,
};

// The rate and block are passed to the loader; each test still calls prepareToPlay itself before
// processing.
std::unique_ptr<juce::AudioPluginInstance> loadBelvox(double rate = 48000.0, int block = 512)
{
    return zarqtest::loadVst3(kProduct, rate, block);
}

/** Runs `total` frames in blocks of `block` with the same input on both channels; returns
    left + right frame by frame, and whether every output sample was finite. */
template <typename Input>
std::vector<float> runStereo(juce::AudioPluginInstance& plugin, int block, int total, Input&& input, bool& finite)
{
    std::vector<float> sum;
    sum.reserve((size_t) total);
    // finite starts true and is only ever cleared, so one non-finite sample anywhere in the run
    // leaves it false.
    finite = true;
    zarqtest::processInBlocks(
        plugin, 2, block, total,
        [&](juce::AudioBuffer<float>& buffer, int done, int n)
        {
            for (int i = 0; i < n; ++i)
            {
                // Both channels get the same sample, so a dry pass-through sums to twice the
                // input; the bypass test depends on that factor of 2.
                const float x = input(done + i);
                buffer.setSample(0, i, x);
                buffer.setSample(1, i, x);
            }
        },
        [&](const juce::AudioBuffer<float>& buffer, int, int n)
        {
            for (int i = 0; i < n; ++i)
            {
                const float s = buffer.getSample(0, i) + buffer.getSample(1, i);
                finite = finite && std::isfinite(s);
                sum.push_back(s);
            }
        });
    return sum;
}

// RMS of x from index from to the end. from must be below x.size(); callers pass half the length,
// e.g. 24000 of 48000, to skip the settling part.
double rmsFrom(const std::vector<float>& x, size_t from)
{
    double s = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        s += (double) x[i] * x[i];
    return std::sqrt(s / (double) (x.size() - from));
}

} // namespace

//==================================================================================================
// What the host is shown

TEST(BelvoxHosting, Vst3ShowsTheThirtySixParametersWithTheirTextsAndSteps)
{
    auto plugin = loadBelvox();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), kProduct);
    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
    {
        EXPECT_EQ(params[(size_t) i]->getName(64), kNames[i]) << i;
        // Every parameter is expected to tell the host it is not automatable.
        EXPECT_FALSE(params[(size_t) i]->isAutomatable()) << kNames[i];
    }

    // Texts are compared with their padding as the plug-in formats them, e.g. "   0" for a gain of
    // 0.8 and " 32" for 0.5 on the filter count.
    EXPECT_EQ(params[gain]->getText(0.0f, 64), "-INF");
    EXPECT_EQ(params[gain]->getText(0.8f, 64), "   0");
    EXPECT_EQ(params[low]->getText(1.0f, 64), "15000 Hz");
    EXPECT_EQ(params[type]->getText(0.0f, 64), "low-pass");
    EXPECT_EQ(params[filterCount]->getText(0.5f, 64), " 32");
    // Sixteen steps on Preset, matching the 16 rows stepped through in the factory preset test.
    EXPECT_EQ(params[preset]->getNumSteps(), 16);
    EXPECT_NEAR(params[gain]->getDefaultValue(), 0.8f, 1e-6f);
    EXPECT_NEAR(params[type]->getDefaultValue(), 0.5f, 1e-6f);

    // The host's program list is separate from the Preset parameter and holds five entries.
    EXPECT_EQ(plugin->getNumPrograms(), 5);
    EXPECT_EQ(plugin->getProgramName(0), "Init Belvox");
}

TEST(BelvoxHosting, Vst3AcceptsAStereoInputWithAStereoOutputOnly)
{
    auto plugin = loadBelvox();
    ASSERT_NE(plugin, nullptr);
    // Of the layouts tried, only two in and two out is accepted; mono, mono into stereo and a
    // wider output are refused.
    EXPECT_TRUE(plugin->checkBusesLayoutSupported(layoutOf(2, 2)));
    EXPECT_FALSE(plugin->checkBusesLayoutSupported(layoutOf(1, 1)));
    EXPECT_FALSE(plugin->checkBusesLayoutSupported(layoutOf(1, 2)));
    EXPECT_FALSE(plugin->checkBusesLayoutSupported(layoutOf(2, 8)));
}

TEST(BelvoxHosting, Lv2ShowsTheParametersByNameAndProcesses)
{
    // The LV2 build is found by its URI and must show the same names in the same order as the
    // VST3.
    auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct));
    ASSERT_NE(plugin, nullptr);
    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_EQ(params[(size_t) i]->getName(64), kNames[i]) << i;

    plugin->prepareToPlay(48000.0, 512);
    bool finite = false;
    // One second of a sine at 0.07 radians per sample; only frames from 24000 on are measured, so
    // the start-up does not count.
    const auto out = runStereo(*plugin, 512, 48000, [](int frame) { return (float) std::sin(0.07 * frame); }, finite);
    EXPECT_TRUE(finite);
    EXPECT_GT(rmsFrom(out, 24000), 0.01);
    plugin->releaseResources();
}

TEST(BelvoxHosting, TheTailThroughVst3IsTheLongestTheWrapperCanCarry)
{
    auto plugin = loadBelvox(48000.0, 512);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 512);
    // (INT_MAX - 1) / 48000 is 44739.24..., so the expected tail is 44739 seconds, within one
    // sample.
    EXPECT_NEAR(plugin->getTailLengthSeconds(), std::floor((double) (INT_MAX - 1) / 48000.0), 1.0 / 48000.0);
}

//==================================================================================================
// Sound

TEST(BelvoxHosting, ASineOnAFilterComesOutFarAboveOneBetweenFiltersAtEveryRate)
{
    // Two filters per channel, one at Low (0.4: 538.6 Hz) and one at High (0.6: 1636.8 Hz), no
    // detuning, both filters of a pair in the centre.
    const double onFilter = 15000.0 * std::pow(2.0, 8.0 * ((double) 0.4f - 1.0));
    // (double) 0.4f above keeps the float rounding the host's value carries: 15000 * 2^(8 * (0.4 -
    // 1)) is about 538.6 Hz. Here 15000 * 2^-4 gives 937.5 Hz, which lies between Low and High.
    const double between = 15000.0 * std::pow(2.0, 8.0 * (0.5 - 1.0));
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        double level[2] = {};
        std::vector<float> first;
        // Three fresh instances per rate: k = 0 plays the sine on Low, k = 1 plays it between the
        // filters, and k = 2 repeats k = 0 to check the output is identical.
        for (int k = 0; k < 3; ++k)
        {
            auto plugin = loadBelvox(rate, 512);
            ASSERT_NE(plugin, nullptr);
            auto params = effectParameters(*plugin);
            // Offline, the host's writes reach the effect at the start of the next block.
            plugin->setNonRealtime(true);
            // All values are set before prepareToPlay, so the first processed block already uses
            // them.
            params[filterCount]->setValue(0.0f);
            params[high]->setValue(0.6f);
            params[low]->setValue(0.4f);
            params[resonance]->setValue(0.5f);
            params[stereo]->setValue(0.0f);
            params[type]->setValue(0.5f);
            plugin->prepareToPlay(rate, 512);

            const double f = k == 1 ? between : onFilter;
            bool finite = false;
            const auto out = runStereo(
                *plugin, 512, (int) rate * 2, [&](int frame) { return 0.25f * (float) std::sin(2.0 * pi * f * frame / rate); },
                finite);
            ASSERT_TRUE(finite) << rate;
            if (k == 0)
            {
                first = out;
            }
            else if (k == 2)
            {
                EXPECT_EQ(out, first) << rate << " Hz: the same input gives the same output";
            }
            if (k < 2)
                level[k] = rmsFrom(out, out.size() / 2);
            plugin->releaseResources();
        }
        // In RMS, the sine on a filter must come out more than ten times louder than the sine
        // between the filters.
        EXPECT_GT(level[0], 10.0 * level[1]) << rate << " Hz: on the filter " << level[0] << ", between " << level[1];
    }
}

TEST(BelvoxHosting, TheHostsBypassFadesToTheDryInputAndBack)
{
    auto plugin = loadBelvox(48000.0, 512);
    ASSERT_NE(plugin, nullptr);
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE(bypass, nullptr);
    plugin->prepareToPlay(48000.0, 512);

    const auto input = [](int frame) { return 0.3f * (float) std::sin(0.031 * frame); };
    int64_t played = 0;
    /** Largest difference of the output from the dry input over the last half of `seconds`. */
    const auto play = [&](int seconds) {
        bool finite = false;
        const int64_t start = played;
        const auto out = runStereo(*plugin, 512, 48000 * seconds,
                                   [&](int frame) { return input((int) (start + frame)); }, finite);
        played += (int64_t) out.size();
        float difference = 0.0f;
        for (size_t i = out.size() / 2; i < out.size(); ++i)
            difference = std::max(difference, std::abs(out[i] - 2.0f * input((int) (start + (int64_t) i))));
        EXPECT_TRUE(finite);
        return difference;
    };

    // Unbypassed, the output must differ from the dry sum by more than 0.05. Bypassed, the last
    // 1.5 of the 3 seconds must stay within 1e-4.
    EXPECT_GT(play(4), 0.05f);
    bypass->setValue(1.0f);
    // The mix glides by 0.0005 per sample: within a second the wet share is far below 1e-6.
    EXPECT_LT(play(3), 1e-4f);
    bypass->setValue(0.0f);
    EXPECT_GT(play(4), 0.05f);
    plugin->releaseResources();
}

TEST(BelvoxHosting, EveryFactoryPresetPlaysFiniteForTenSecondsFromTheFirstBlock)
{
    for (double rate : { 44100.0, 48000.0 })
    {
        auto plugin = loadBelvox(rate, 1024);
        ASSERT_NE(plugin, nullptr);
        auto params = effectParameters(*plugin);
        // Offline, the agitator's step (recall, then detuning) runs with every block.
        plugin->setNonRealtime(true);
        // InterSpeed at 0 is set once and kept for every preset row.
        params[interSpeed]->setValue(0.0f);
        std::minstd_rand noise(5);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (int row = 0; row < 16; ++row)
        {
            // row / 15 places the 16 rows on 0, 1/15, ... 1; the failure message numbers them from
            // 1.
            params[preset]->setValue((float) row / 15.0f);
            // Prepared again for each row, so each preset is checked from the first block after
            // preparation.
            plugin->prepareToPlay(rate, 1024);
            bool finite = false;
            runStereo(*plugin, 1024, (int) rate * 10, [&](int) { return sample(noise); }, finite);
            EXPECT_TRUE(finite) << rate << " Hz, preset " << row + 1;
        }
        plugin->releaseResources();
    }
}

TEST(BelvoxHosting, EveryHostBlockLengthAndRateGivesFiniteSound)
{
    for (double rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
        for (int block : { 1, 64, 1023, 4096 })
        {
            auto plugin = loadBelvox(rate, block);
            ASSERT_NE(plugin, nullptr);
            plugin->prepareToPlay(rate, block);
            bool finite = false;
            // 16384 frames whatever the block length, so a block of 1 makes 16384 calls and a
            // block of 4096 makes four; the level is measured on the last 8192.
            const auto out =
                runStereo(*plugin, block, 16384, [](int frame) { return (float) std::sin(0.05 * frame); }, finite);
            EXPECT_TRUE(finite) << rate << " Hz, block " << block;
            EXPECT_GT(rmsFrom(out, 8192), 0.001) << rate << " Hz, block " << block;
            plugin->releaseResources();
        }
}

TEST(BelvoxHosting, ParameterChangesFromAnotherThreadAndInstanceChurnLeaveTheSoundFinite)
{
    auto plugin = loadBelvox(48000.0, 256);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 256);
    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);

    // The writer keeps changing parameters from its own thread while the loop below processes.
    zarqtest::RandomParameterWriter writer(params, { 1, kNumParameters, 11, 20000, false });

    bool finite = true;
    // 100 rounds of 1024 frames in 256-frame blocks, four blocks per round.
    for (int round = 0; round < 100; ++round)
    {
        bool blockFinite = false;
        runStereo(*plugin, 256, 1024, [](int frame) { return (float) std::sin(0.05 * frame); }, blockFinite);
        finite = finite && blockFinite;
        // At rounds 0, 25, 50 and 75 a second instance is loaded from the LV2 build at 96000 Hz,
        // then prepared and released while the first stays prepared.
        if (round % 25 == 0)
        {
            auto other = zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct), 96000.0, 256);
            ASSERT_NE(other, nullptr);
            other->prepareToPlay(96000.0, 256);
            other->releaseResources();
        }
    }
    writer.stop();
    plugin->releaseResources();
    EXPECT_TRUE(finite);
}

//==================================================================================================
// State

TEST(BelvoxHosting, AStateRoundTripsAndABrokenOneIsRefused)
{
    auto source = loadBelvox();
    ASSERT_NE(source, nullptr);
    auto sp = effectParameters(*source);
    sp[resonance]->setValue(0.71f);
    sp[distribution]->setValue(0.2f);
    juce::MemoryBlock state;
    // The saved state carries 0.71 on Resonance and 0.2 on Distribution Curve.
    source->getStateInformation(state);

    auto restored = loadBelvox();
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(state.getData(), (int) state.getSize());
    auto rp = effectParameters(*restored);
    EXPECT_NEAR(rp[resonance]->getValue(), 0.71f, 1e-6f);
    EXPECT_NEAR(rp[distribution]->getValue(), 0.2f, 1e-6f);
    juce::MemoryBlock again;
    restored->getStateInformation(again);
    // Saving the restored instance must give the same bytes, so a round trip loses nothing the
    // state holds.
    EXPECT_EQ(again, state);

    juce::MemoryBlock broken(state);
    // Only the first half of a good state's bytes. Loading it must leave the values and the saved
    // state as they were, with nothing partly applied.
    broken.setSize(state.getSize() / 2);
    restored->setStateInformation(broken.getData(), (int) broken.getSize());
    EXPECT_NEAR(rp[resonance]->getValue(), 0.71f, 1e-6f);
    juce::MemoryBlock after;
    restored->getStateInformation(after);
    EXPECT_EQ(after, state);
}
