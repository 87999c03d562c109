// Zarq Vantrel and Zarq Vantrel Stereo as a host sees them: the built VST3 and LV2 bundles loaded
// through JUCE's plug-in hosting.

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

// Each name is both what getName must return exactly and the key lv2UriFor turns into the LV2 URI,
// so both formats are reached from the same string.
const juce::String kUnit = "Zarq Vantrel";
const juce::String kStereo = "Zarq Vantrel Stereo";
constexpr int kNumParameters = 35;

// Expected host-visible names in parameter index order; the first test compares entry i with
// getName(64), so the plug-in's parameter order and this table must change together.
const char* const kNames[kNumParameters] = {
    "Preset",           "SuperSlider",      "InterSpeed",       "Mix",               "Gain",
    "Amplitude Variation", "Vantrel Variation", "Following Time", "Circle Amplitude", "Circle Frequency",
    "X pos",            "Y pos",            "Separation",       "Phase",             "LoadSpeed",
    "Agitation 1 Ampl", "Agitation 1 Speed", "Agitation",       "Gain Agit",         "Mix Agit",
    "Y pos Agit",       "X pos Agit",       "Amplitude Agit",   "Vantrel Agit",      "Time Agit",
    "Circle Amp Agit",  "Circle Freq Agit", "Separation Agit",  "Phase Agit",        "Agitation 2 Ampl",
    "Agitation 3 Ampl", "Agitation 4 Ampl", "Agitation 2 Speed", "Agitation 3 Speed", "Agitation 4 Speed",
};

// What run collects: both output channels across every block, plus one flag for the whole run.
struct Rendered
{
    // Indexed by frame counted from the start of the run, the same numbering the input function
    // receives, so an impulse sent at frame f is looked for from index f.
    std::vector<float> left, right;
    // Starts true and is ANDed with every sample of both channels, so a single NaN or infinity
    // anywhere makes the whole run non-finite.
    bool finite = true;
};

/** `total` frames in host blocks of `block`; input from `input(frame, channel)`. */
template <typename Input>
Rendered run(juce::AudioPluginInstance& plugin, int inputs, int block, int total, Input&& input, bool bypassed = false)
{
    // The buffer always has two channels; with inputs at 1, channel 1 stays at the zeros left by
    // clear(), which is how a mono feed reaches a stereo buffer.
    Rendered r;
    zarqtest::processInBlocks(
        plugin, 2, block, total,
        [&](juce::AudioBuffer<float>& buffer, int done, int n)
        {
            // Cleared every block so channels past `inputs`, and samples past n, carry silence
            // rather than the previous block's output.
            buffer.clear();
            for (int c = 0; c < inputs; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample(c, i, input(done + i, c));
        },
        [&](const juce::AudioBuffer<float>& buffer, int, int n)
        {
            // Only the first n samples of each block are appended, so the vectors hold exactly the
            // frames asked for.
            for (int i = 0; i < n; ++i)
            {
                r.left.push_back(buffer.getSample(0, i));
                r.right.push_back(buffer.getSample(1, i));
                r.finite = r.finite && std::isfinite(buffer.getSample(0, i)) && std::isfinite(buffer.getSample(1, i));
            }
        },
        bypassed);
    return r;
}

// Sum over [from, to) with `to` clamped to the vector's length; a range past the end sums only
// what exists, and an empty range gives 0.
double sumOf(const std::vector<float>& x, size_t from, size_t to)
{
    double s = 0.0;
    for (size_t i = from; i < std::min(to, x.size()); ++i)
        s += x[i];
    return s;
}

// Amplitude-weighted centre of x over [from, to), as an absolute index: 0.5 at 100 and 0.5 at 102
// give 101. A zero sum gives -1, far from any delay a test expects.
double centreOf(const std::vector<float>& x, size_t from, size_t to)
{
    double s = 0.0, m = 0.0;
    for (size_t i = from; i < std::min(to, x.size()); ++i)
    {
        s += x[i];
        m += (double) i * x[i];
    }
    return s != 0.0 ? m / s : -1.0;
}
} // namespace

//==================================================================================================
// Parameters, layouts, tail

TEST(VantrelHosting, BothBundlesShowTheThirtyFiveParametersWithTheirDefaultsAndTexts)
{
    for (const auto& product : { kUnit, kStereo })
    {
        auto plugin = zarqtest::loadVst3(product);
        ASSERT_NE(plugin, nullptr) << product;
        EXPECT_EQ(plugin->getName(), product);
        auto params = effectParameters(*plugin);
        ASSERT_EQ((int) params.size(), kNumParameters) << product;
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ(params[(size_t) i]->getName(64), kNames[i]) << product << " " << i;

        // Indices follow kNames: 4 is Gain, 9 Circle Frequency, 13 Phase, 7 Following Time; these
        // pin normalised defaults and displayed texts, including their leading spaces.
        EXPECT_NEAR(params[4]->getDefaultValue(), 8.0f / 9.0f, 1e-6f);
        EXPECT_NEAR(params[9]->getDefaultValue(), 0.5536462f, 1e-6f);
        EXPECT_EQ(params[4]->getText(0.0f, 64), "-INF");
        EXPECT_EQ(params[9]->getText(0.75f, 64), " 11.92 Hz");
        EXPECT_EQ(params[13]->getText(0.0f, 64), "-180 d");
        EXPECT_EQ(params[7]->getCurrentValueAsText(), " 1.0 s");
        // Preset, LoadSpeed and Y pos Agit are stepped, with 16, 2 and 8 steps as the host sees
        // them.
        EXPECT_EQ(params[0]->getNumSteps(), 16);
        EXPECT_EQ(params[14]->getNumSteps(), 2);
        EXPECT_EQ(params[20]->getNumSteps(), 8);
        EXPECT_NEAR(params[10]->getValueForText("-1"), 0.0f, 1e-6f);
        // This write changes only this instance; the next product gets a fresh load.
        params[12]->setValue(0.25f);
        EXPECT_EQ(params[12]->getCurrentValueAsText(), "-0.50");
    }
}

TEST(VantrelHosting, Lv2BundlesLoadByUriAndProcess)
{
    for (const auto& product : { kUnit, kStereo })
    {
        auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor(product));
        ASSERT_NE(plugin, nullptr) << product;
        EXPECT_EQ((int) effectParameters(*plugin).size(), kNumParameters);
        plugin->prepareToPlay(48000.0, 512);
        // One impulse at frame 10 through 16 blocks of 512; only finiteness is checked.
        const auto r = run(*plugin, 2, 512, 8192, [](int frame, int) { return frame == 10 ? 1.0f : 0.0f; });
        EXPECT_TRUE(r.finite);
        plugin->releaseResources();
    }
}

TEST(VantrelHosting, TheUnitBuildTakesMonoOrStereoInTheStereoBuildOnlyStereoBothGiveStereo)
{
    struct Case
    {
        int in, out;
        bool unit, stereo;
    };
    // Per case: input and output channel counts, then whether the unit build and the stereo build
    // accept them; neither accepts a mono output.
    const Case cases[] = { { 2, 2, true, true }, { 1, 2, true, false }, { 1, 1, false, false }, { 2, 1, false, false } };
    for (const auto& c : cases)
        for (const auto& product : { kUnit, kStereo })
        {
            // A fresh load per case, so a layout accepted in one case cannot carry into the next.
            auto plugin = zarqtest::loadVst3(product);
            ASSERT_NE(plugin, nullptr);
            const bool expected = product == kUnit ? c.unit : c.stereo;
            EXPECT_EQ(plugin->setBusesLayout(layoutOf(c.in, c.out)), expected) << product << " " << c.in << " -> " << c.out;
        }
}

TEST(VantrelHosting, TheTailThroughVst3IsTheLongestTheWrapperCanCarry)
{
    for (const auto& product : { kUnit, kStereo })
    {
        auto plugin = zarqtest::loadVst3(product, 48000.0, 512);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(48000.0, 512);
        // At 48 kHz, (INT_MAX - 1) / 48000 is 44739.24, so the tail must be 44739 s, give or take
        // one sample.
        EXPECT_NEAR(plugin->getTailLengthSeconds(), std::floor((double) (INT_MAX - 1) / 48000.0), 1.0 / 48000.0);
        plugin->releaseResources();
    }
}

//==================================================================================================
// Audio

struct DefaultProgramCase
{
    // lineLength is the line length in samples at that rate; the expected delay scales with it.
    double rate;
    int lineLength;
};

TEST(VantrelHosting, TheDefaultProgramHearsEachInputOnceOnItsOwnSide)
{
    // Default program: source 1 rests at (-0.5, 0), source 2 at (0.5, 0): distance 0.354 (root of
    // entry 512), delay 0.5 * 0.354 * L + 1, level (1 + 144/200)^-2, weight 1 - 0.207 on its own
    // side and 0 on the other, times the doubled 0 dB gain.
    const double level = 1.0 / ((1.0 + 144.0 / 200.0) * (1.0 + 144.0 / 200.0));
    // level = 1 / 1.72² ≈ 0.338, so expectedGain ≈ 0.793 × 0.338 × 2 ≈ 0.536, the summed impulse
    // response on the input's own side.
    const double expectedGain = (1.0 - (0.707 - 0.5)) * level * 2.0;
    const DefaultProgramCase cases[] = { { 44100.0, 16384 }, { 48000.0, 16384 }, { 96000.0, 32768 } };
    for (const auto& c : cases)
    {
        auto plugin = zarqtest::loadVst3(kStereo, c.rate, 512);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(c.rate, 512);
        // The glides of the fade-in (variation and distance at 0.0001 per sample) settle first.
        const int settle = 400 * 1024;
        // Each impulse's response is measured within the gap frames that follow it.
        const int gap = 70000;
        // The left impulse comes at frame settle on channel 0, the right one a gap later on
        // channel 1, so each window holds one response.
        const auto r = run(*plugin, 2, 512, settle + 2 * gap, [&](int frame, int channel) {
            return (channel == 0 && frame == settle) || (channel == 1 && frame == settle + gap) ? 1.0f : 0.0f;
        });
        ASSERT_TRUE(r.finite);
        // sqrt(512 / 4096) ≈ 0.354: at L = 16384 the delay is about 2897 samples, at 32768 about
        // 5794, with a tolerance of 2e-3 × L (33 and 66 samples).
        const double delay = 0.5 * std::sqrt(512.0 / 4096.0) * c.lineLength + 1.0;
        const auto s = (size_t) settle;
        const auto g = (size_t) gap;
        // Left input: heard on the left only.
        EXPECT_NEAR(sumOf(r.left, s + 1, s + g), expectedGain, 0.01) << c.rate;
        EXPECT_NEAR(centreOf(r.left, s + 1, s + g) - (double) s, delay, 2e-3 * c.lineLength) << c.rate;
        // This window includes the impulse frame itself; the other side must stay silent within
        // 1e-6 over the whole gap.
        EXPECT_NEAR(sumOf(r.right, s, s + g), 0.0, 1e-6) << c.rate;
        // Right input: heard on the right only.
        EXPECT_NEAR(sumOf(r.right, s + g + 1, s + 2 * g), expectedGain, 0.01) << c.rate;
        EXPECT_NEAR(centreOf(r.right, s + g + 1, s + 2 * g) - (double) (s + g), delay, 2e-3 * c.lineLength) << c.rate;
        EXPECT_NEAR(sumOf(r.left, s + g + 1, s + 2 * g), 0.0, 1e-6) << c.rate;
        plugin->releaseResources();
    }
}

TEST(VantrelHosting, AMonoInputOnTheUnitBuildLeavesTheSecondOutputSilent)
{
    auto plugin = zarqtest::loadVst3(kUnit, 48000.0, 512);
    ASSERT_NE(plugin, nullptr);
    // The 1-in, 2-out layout is set before prepareToPlay, so the instance is prepared for it.
    ASSERT_TRUE(plugin->setBusesLayout(layoutOf(1, 2)));
    plugin->prepareToPlay(48000.0, 512);
    // Two seconds of sine on channel 0 only; the checks look at the second second.
    const auto r = run(*plugin, 1, 512, 96000, [](int frame, int) { return 0.5f * (float) std::sin(0.02 * frame); });
    ASSERT_TRUE(r.finite);
    // Adding 1.0 to both sides makes this pass whenever the left sum over the second second is
    // non-zero.
    EXPECT_GT(std::abs(sumOf(r.left, 48000, 96000)) + 1.0, 1.0);
    double right = 0.0;
    for (size_t i = 48000; i < r.right.size(); ++i)
        right += std::abs(r.right[i]);
    double left = 0.0;
    for (size_t i = 48000; i < r.left.size(); ++i)
        left += std::abs(r.left[i]);
    // The left output must carry real signal while the second output is exactly zero, not merely
    // small.
    EXPECT_GT(left, 100.0);
    EXPECT_EQ(right, 0.0);
    plugin->releaseResources();
}

TEST(VantrelHosting, ABypassedUnitBuildTakesLongBlocksAndFadesToDry)
{
    for (int block : { 4096, 8192 })
    {
        auto plugin = zarqtest::loadVst3(kUnit, 48000.0, block);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(48000.0, block);
        const auto input = [](int frame, int c) { return 0.5f * (float) std::sin(0.01 * frame + c); };
        // An unbypassed run of eight blocks gets the effect sounding first; its output is
        // discarded.
        run(*plugin, 2, block, 8 * block, input);
        // run numbers frames from 0 again, so input((int) i, 0) below is the dry sample that frame
        // i of this bypassed run received.
        const auto r = run(*plugin, 2, block, 96000 + 8 * block, input, true);
        ASSERT_TRUE(r.finite) << block;
        float worst = 0.0f;
        // Only the last block is checked: the fade to dry must be complete within 96000 + 8 ×
        // block frames, to within 1e-3.
        for (size_t i = r.left.size() - (size_t) block; i < r.left.size(); ++i)
            worst = std::max(worst, std::abs(r.left[i] - input((int) i, 0)));
        EXPECT_LT(worst, 1e-3f) << block;
        plugin->releaseResources();
    }
}

TEST(VantrelHosting, EveryHostBlockLengthAndRateGivesFiniteOutput)
{
    for (double rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
        for (const auto& product : { kUnit, kStereo })
        {
            auto plugin = zarqtest::loadVst3(product, rate, 8192);
            ASSERT_NE(plugin, nullptr);
            auto params = effectParameters(*plugin);
            // Indices per kNames. The values set here stay across every prepareToPlay in the loop
            // below.
            params[8]->setValue(1.0f); // Circle Amplitude
            params[9]->setValue(1.0f); // +100 Hz
            params[6]->setValue(1.0f); // Vantrel Variation
            // A fixed seed makes failures repeat; the generator runs on across block lengths, so
            // each length hears different noise.
            std::minstd_rand noise(7);
            std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
            // Includes a single-sample block and lengths either side of 1024; each pass prepares
            // again with that block as the maximum.
            for (int block : { 1, 64, 1023, 1025, 4096, 8192 })
            {
                plugin->prepareToPlay(rate, block);
                const auto r = run(*plugin, 2, block, 16384, [&](int, int) { return sample(noise); });
                EXPECT_TRUE(r.finite) << product << " " << rate << " Hz, block " << block;
            }
            plugin->releaseResources();
        }
}

TEST(VantrelHosting, ParameterChangesFromAnotherThreadWhileAudioRunsStayFinite)
{
    auto plugin = zarqtest::loadVst3(kStereo, 48000.0, 256);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 256);
    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);

    zarqtest::RandomParameterWriter writer(params, { 1, kNumParameters, 11, 20000, false });
    bool finite = true;
    for (int round = 0; round < 200; ++round)
        finite = run(*plugin, 2, 256, 1024, [](int frame, int) { return (float) std::sin(0.05 * frame); }).finite && finite;
    // The writer is stopped before resources are released, so no parameter write overlaps
    // releaseResources.
    writer.stop();
    plugin->releaseResources();
    EXPECT_TRUE(finite);
}

TEST(VantrelHosting, InstancesCreatedAndDestroyedWhileAnotherProcessesDoNotDisturbIt)
{
    auto running = zarqtest::loadVst3(kStereo, 48000.0, 512);
    ASSERT_NE(running, nullptr);
    running->prepareToPlay(48000.0, 512);
    std::atomic<bool> stop { false };
    // Atomic because the audio thread writes it and the main thread reads it after join.
    std::atomic<bool> finite { true };
    std::thread audio([&] {
        while (! stop)
            if (! run(*running, 2, 512, 512, [](int frame, int) { return 0.5f * (float) std::sin(0.03 * frame); }).finite)
                finite = false;
    });
    // Six instances alternate products (the unit build on even k), use LV2 when k is 0 or 3 and
    // VST3 otherwise, and run at 96 kHz against the running instance's 48 kHz.
    for (int k = 0; k < 6; ++k)
    {
        const auto& product = k % 2 == 0 ? kUnit : kStereo;
        auto other = k % 3 == 0 ? zarqtest::loadLv2(zarqtest::lv2UriFor(product), 96000.0, 256)
                                : zarqtest::loadVst3(product, 96000.0, 256);
        ASSERT_NE(other, nullptr);
        other->prepareToPlay(96000.0, 256);
        run(*other, 2, 256, 256, [](int, int) { return 0.0f; });
        other->releaseResources();
    }
    // The audio thread is stopped and joined before the running instance is released, so no block
    // is in flight when its resources go.
    stop = true;
    audio.join();
    running->releaseResources();
    EXPECT_TRUE(finite.load());
}
