// Zarq Tolvane Stereo as a host sees it: the built VST3 and LV2 bundles loaded through JUCE's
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
using zarqtest::run;

// The name given to both loaders and compared with getName().
const juce::String kProduct = "Zarq Tolvane Stereo";
// Sizes kNames; VST3 and LV2 must each list exactly this many parameters.
constexpr int kNumParameters = 51;

// Names in index order; the comparisons are exact, so the doubled spaces in "Gain  1", "Gain  2"
// and "Rnd  Freq Agit" must stay.
const char* const kNames[kNumParameters] = {
    "Preset",           "SuperSlider",       "InterSpeed",        "Transpose 1",       "Delay 1",
    "Gain  1",          "Transpose 2",       "Delay 2",           "Gain  2",           "Periodic: Frequency",
    "Periodic: Amplitude", "Periodic: Phase", "Random: Frequency", "Random: Amplitude", "Random: Smooth",
    "Feedback",         "Stereo",            "Direct",            "Xfade",             "Window",
    "Pitch Detector",   "Transpose",         "Transpose Difference", "LoadSpeed",      "Agitation 1 Ampl",
    "Agitation 1 Speed", "Agitation",        "Transpose1 Agit",   "Delay1 Agit",       "Gain1 Agit",
    "Transpose2 Agit",  "Delay2 Agit",       "Gain2 Agit",        "Period Freq Agit",  "Period Ampl Agit",
    "Period Phase Agit", "Rnd  Freq Agit",   "Rnd Ampl Agit",     "Rnd Smooth Agit",   "Feedback Agit",
    "Stereo Agit",      "Direct Agit",       "Xfade Agit",        "Window Agit",       "Agitation 2 Ampl",
    "Agitation 3 Ampl", "Agitation 4 Ampl",  "Agitation 2 Speed", "Agitation 3 Speed", "Agitation 4 Speed",
    "Modulation Waveform",
};

// Positions in kNames used by the tests; each must agree with it, e.g. feedback 15 is "Feedback"
// and window 19 is "Window".
enum Index
{
    gain1 = 5,
    periodicAmplitude = 10,
    randomAmplitude = 13,
    feedback = 15,
    window = 19,
    pitchDetector = 20,
    transposeDifference = 22,
    modulationWaveform = 50,
};

std::unique_ptr<juce::AudioPluginInstance> loadTolvane(double rate = 48000.0, int block = 512)
{
    return zarqtest::loadVst3(kProduct, rate, block);
}

/** The heaviest settings: both voices transposing apart, full feedback, modulation, detector. */
void setHeavy(std::vector<juce::AudioProcessorParameter*>& p)
{
    // setValue writes without telling the host; in the layout test these writes come before the
    // first prepareToPlay. Window goes to 0, the other five to their maximum.
    p[feedback]->setValue(1.0f);
    p[periodicAmplitude]->setValue(1.0f);
    p[randomAmplitude]->setValue(1.0f);
    p[pitchDetector]->setValue(1.0f);
    p[transposeDifference]->setValue(1.0f);
    p[window]->setValue(0.0f);
}

} // namespace

//==================================================================================================
// Parameters

TEST(TolvaneHosting, Vst3ShowsTheFiftyOneParametersByNameNoneAutomatable)
{
    auto plugin = loadTolvane();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), kProduct);

    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
    {
        EXPECT_EQ(params[(size_t) i]->getName(64), kNames[i]) << i;
        // A failure here names the parameter rather than its index.
        EXPECT_FALSE(params[(size_t) i]->isAutomatable()) << kNames[i];
    }
}

TEST(TolvaneHosting, Vst3ValueTextsAreTheEffectsOwn)
{
    auto plugin = loadTolvane();
    ASSERT_NE(plugin, nullptr);
    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);

    // Texts are compared exactly, leading spaces included: " -20 dB" and "  0.00" carry padding
    // the effect puts there.
    EXPECT_EQ(params[gain1]->getText(0.0f, 64), "-96 dB");
    EXPECT_EQ(params[gain1]->getText(0.5f, 64), " -20 dB");
    EXPECT_EQ(params[3]->getText(0.5f, 64), "  0.00");
    EXPECT_EQ(params[modulationWaveform]->getText(0.5f, 64), "triangle");
    EXPECT_EQ(params[pitchDetector]->getText(1.0f, 64), "on");
    EXPECT_EQ(params[0]->getText(1.0f, 64), "16");
    // The reverse direction: the text "24" on "Transpose 1" maps to normalized 1.0.
    EXPECT_NEAR(params[3]->getValueForText("24"), 1.0f, 1e-6f);

    // A normalized write reads back within 1e-6 and formats as " 25 %".
    params[feedback]->setValue(0.25f);
    EXPECT_NEAR(params[feedback]->getValue(), 0.25f, 1e-6f);
    EXPECT_EQ(params[feedback]->getCurrentValueAsText(), " 25 %");
}

TEST(TolvaneHosting, Lv2ShowsTheFiftyOneParametersByNameAndProcesses)
{
    auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct));
    ASSERT_NE(plugin, nullptr);

    // LV2 hosts list the parameters sorted by identifier, which is the index order.
    auto params = effectParameters(*plugin);
    // The same count as VST3 must come through LV2.
    ASSERT_EQ((int) params.size(), kNumParameters);
    juce::StringArray got, expected;
    for (auto* p : params)
        got.add(p->getName(64));
    for (auto* name : kNames)
        expected.add(name);
    EXPECT_EQ(got, expected);
    // The first comparison checks order, the second only the set of names, so a failure of the
    // first alone points at order; sort(false) is case-sensitive.
    got.sort(false);
    expected.sort(false);
    EXPECT_EQ(got, expected);

    // LV2 carries value texts only as the scale points of discrete parameters, and JUCE's LV2
    // hosting reports every parameter as automatable; both are the format's limits.
    for (auto* p : params)
    {
        // Only the two discrete parameters have texts to check here.
        if (p->getName(64) == "Modulation Waveform")
        {
            EXPECT_EQ(p->getText(0.5f, 64), "triangle");
        }
        if (p->getName(64) == "Pitch Detector")
        {
            EXPECT_EQ(p->getText(1.0f, 64), "on");
        }
    }

    plugin->prepareToPlay(48000.0, 512);
    bool finite = false;
    // A single-sample impulse at frame 10 over 4096 frames.
    run(*plugin, 2, 512, 4096, [](int frame, int) { return frame == 10 ? 1.0f : 0.0f; }, &finite);
    EXPECT_TRUE(finite);
    plugin->releaseResources();
}

//==================================================================================================
// Audio

TEST(TolvaneHosting, EveryHostBlockLengthRateAndLayoutGivesFiniteOutput)
{
    // Lengths around 1024, one of 1, and the 8192 the instance is loaded for.
    const int blocks[] = { 1, 64, 1023, 1024, 1025, 2500, 8192 };
    const double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
    // Only layouts the stereo build accepts; 2→1 is left out.
    const std::pair<int, int> layouts[] = { { 1, 1 }, { 1, 2 }, { 2, 2 } };

    for (double rate : rates)
        for (auto [in, out] : layouts)
        {
            auto plugin = loadTolvane(rate, 8192);
            ASSERT_NE(plugin, nullptr);
            // ASSERT, so a refused layout ends the test instead of running on the wrong buses.
            ASSERT_TRUE(plugin->setBusesLayout(layoutOf(in, out))) << in << " -> " << out;
            auto params = effectParameters(*plugin);
            setHeavy(params);

            std::minstd_rand noise(7);
            std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
            for (int block : blocks)
            {
                plugin->prepareToPlay(rate, block);
                bool finite = false;
                const auto output =
                    run(*plugin, std::max(in, out), block, 16384, [&](int, int) { return sample(noise); }, &finite);
                EXPECT_TRUE(finite) << rate << " Hz, " << in << " -> " << out << ", block " << block;
                float peak = 0.0f;
                for (float v : output)
                    peak = std::max(peak, std::abs(v));
                // A peak above 0.01 shows the heavy settings still make sound, not only finite
                // samples.
                EXPECT_GT(peak, 0.01f) << rate << " Hz, " << in << " -> " << out << ", block " << block;
            }
            plugin->releaseResources();
        }
}

TEST(TolvaneHosting, AnImpulseThroughTheDefaultProgramSoundsTheSameWhateverTheHostBlockLength)
{
    // 24576 frames, three times the largest block.
    const int total = 3 * 8192;
    const auto impulse = [](int frame, int) { return frame == 100 ? 1.0f : 0.0f; };

    std::vector<float> reference;
    // 1024 comes first and becomes the reference; every later length must match it.
    for (int block : { 1024, 1, 64, 1023, 1025, 2500, 8192 })
    {
        // A fresh instance for each length, so nothing left from a previous run can hide a
        // difference.
        auto plugin = loadTolvane(48000.0, block);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(48000.0, block);
        const auto out = run(*plugin, 2, block, total, impulse);
        plugin->releaseResources();

        if (reference.empty())
        {
            reference = out;
            float peak = 0.0f;
            for (float v : out)
                peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 0.01f); // the impulse comes through
            continue;
        }
        ASSERT_EQ(out.size(), reference.size());
        int firstDifference = -1;
        // Stops at the first frame that differs by more than 1e-6; -1 means none did.
        for (size_t i = 0; i < out.size() && firstDifference < 0; ++i)
            if (std::abs(out[i] - reference[i]) > 1e-6f)
                firstDifference = (int) i;
        EXPECT_EQ(firstDifference, -1) << "block " << block;
    }
}

TEST(TolvaneHosting, ParameterChangesFromAnotherThreadWhileAudioRunsDoNotCrash)
{
    auto plugin = loadTolvane(48000.0, 256);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 256);
    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);

    // Writes parameters from its own thread while the loop below runs blocks, until stop().
    zarqtest::RandomParameterWriter writer(params, { 0, kNumParameters, 11, 20000, false });

    bool finite = true;
    // 200 rounds of four 256-frame blocks.
    for (int round = 0; round < 200; ++round)
    {
        bool blockFinite = false;
        run(*plugin, 2, 256, 256 * 4, [](int frame, int) { return (float) std::sin(0.05 * frame); }, &blockFinite);
        // One non-finite round is enough to fail the test.
        finite = finite && blockFinite;
    }
    writer.stop();
    plugin->releaseResources();
    EXPECT_TRUE(finite);
}

TEST(TolvaneHosting, InstancesCreatedAndDestroyedWhileAnotherProcessesDoNotDisturbIt)
{
    auto running = loadTolvane(48000.0, 512);
    ASSERT_NE(running, nullptr);
    running->prepareToPlay(48000.0, 512);

    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    // A thread of its own drives the running instance with a sine and checks every output sample;
    // frame is 64-bit so its count does not wrap.
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        int64_t frame = 0;
        while (! stop)
        {
            for (int i = 0; i < 512; ++i, ++frame)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample(c, i, 0.5f * (float) std::sin(0.03 * (double) frame));
            running->processBlock(buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    if (! std::isfinite(buffer.getSample(c, i)))
                        finite = false;
        }
    });

    // LV2 instances run their own message thread, whose timer fires while they are being built.
    for (int k = 0; k < 8; ++k)
    {
        // Even k loads VST3 and odd k LV2, at 96 kHz and 256 frames, unlike the running instance's
        // 48 kHz and 512.
        auto other = k % 2 == 0 ? loadTolvane(96000.0, 256)
                                : zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct), 96000.0, 256);
        ASSERT_NE(other, nullptr);
        other->prepareToPlay(96000.0, 256);
        juce::AudioBuffer<float> buffer(2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        // One block of silence, so each new instance also processes while the other runs.
        other->processBlock(buffer, midi);
        other->releaseResources();
    }

    // The thread is joined before releaseResources, so processBlock has returned by the time the
    // running instance is released.
    stop = true;
    audio.join();
    running->releaseResources();
    EXPECT_TRUE(finite.load());
}

TEST(TolvaneHosting, TheTailThroughVst3IsTheLongestTheWrapperCanCarry)
{
    for (double rate : { 44100.0, 48000.0, 192000.0 })
    {
        auto plugin = loadTolvane(rate, 512);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(rate, 512);
        // 100000 s does not fit the adapter's 32-bit sample count: the longest whole second that does.
        const double expected = std::floor((double) (INT_MAX - 1) / rate);
        // The tolerance is one sample period at the rate under test.
        EXPECT_NEAR(plugin->getTailLengthSeconds(), expected, 1.0 / rate) << rate;
        // The tail must stay positive.
        EXPECT_GT(plugin->getTailLengthSeconds(), 0.0);
        plugin->releaseResources();
    }
}
