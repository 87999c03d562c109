// Zarq Stilmo and Zarq Stilmo Stereo as a host sees them: the built VST3 and LV2 bundles loaded
// through JUCE's plug-in hosting, parameters, layouts and ports, recording, hold and release,
// audio at every block length and rate, and a state saved while held.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::layoutOf;
using zarqtest::stateOf;

// The tests pass these names to the loaders and compare them with getName(), so they must match
// the names the bundles report.
const juce::String kStilmoMono = "Zarq Stilmo";
const juce::String kStilmoStereo = "Zarq Stilmo Stereo";
// Sizes kStilmoNames and is the exact count effectParameters must return for both builds, in VST3
// and in LV2.
constexpr int kStilmoNumParameters = 40;
// These are indices into effectParameters' list and agree with kStilmoNames: 15 is "Stilmo", the
// hold switch, 7 "Center", 8 "Duration", 9 "Pitch" and 12 "Random Dur".
constexpr int kStilmoHold = 15;
constexpr int kStilmoCenter = 7;
constexpr int kStilmoDuration = 8;
constexpr int kStilmoPitch = 9;
constexpr int kStilmoRandomDuration = 12;
constexpr int kStilmoSpread = 14; // "Stereo"

// Expected names in index order; the first test compares each entry exactly with getName(64), so
// the order and spelling here must follow the bundles.
const char* const kStilmoNames[kStilmoNumParameters] = {
    "Preset",           "SuperSlider",       "InterSpeed",       "Mix",               "Gain",
    "Begin",            "End",               "Center",           "Duration",          "Pitch",
    "Pitch Offset",     "Random Pitch",      "Random Dur",       "Nr of loops",       "Stereo",
    "Stilmo",           "Reset phases",      "Random phases",    "Loadspeed",         "Agitation 1 Ampl",
    "Agitation 1 Speed", "Agitation",        "Begin Agit",       "End Agit",          "Gain Agit",
    "Mix Agit",         "Pitch Agit",        "Offset Agit",      "Random P Agit",     "Random D Agit",
    "Loops Agit",       "Stereo Agit",       "Agitation 2 Ampl", "Agitation 3 Ampl",  "Agitation 4 Ampl",
    "Agitation 2 Speed", "Agitation 3 Speed", "Agitation 4 Speed", "Center Agit",     "Width Agit",
};

// Only the exact mono name gets 1 input; any other string, a misspelled one included, is taken as
// the stereo build with 2.
int stilmoInputsOf(const juce::String& product)
{
    return product == kStilmoMono ? 1 : 2;
}

// A 0.5-amplitude sine advancing 0.013 rad per frame, with channel 1 shifted by 0.7 rad so the two
// channels differ; frame 0 gives 0 on channel 0 and about 0.322 on channel 1.
float stilmoSine(int frame, int channel)
{
    return 0.5f * (float) std::sin(0.013 * frame + 0.7 * channel);
}

/** Largest |output - input| of channel 0 over the last `tail` frames of a run of `total`. */
float stilmoDifferenceFromInput(juce::AudioPluginInstance& plugin, int total, int tail)
{
    // The input is recomputed with stilmoSine(i, 0) rather than kept, so a near-zero difference
    // also needs the output to be in step with the input, frame for frame.
    const auto out = zarqtest::run(plugin, 2, 512, total, stilmoSine);
    float worst = 0.0f;
    // With tail equal to total the whole run is compared; with 4096 of 8192 the first half is
    // skipped.
    for (int i = total - tail; i < total; ++i)
        worst = std::max(worst, std::abs(out[(size_t) i] - stilmoSine(i, 0)));
    return worst;
}

/** Peak of channel 0 over a run of `total` frames of silence. */
float stilmoPeakOverSilence(juce::AudioPluginInstance& plugin, int total)
{
    // With silence in, anything above zero in the output comes from what the instance holds, not
    // from input passing through.
    const auto out = zarqtest::run(plugin, 2, 512, total, [](int, int) { return 0.0f; });
    float peak = 0.0f;
    for (float v : out)
        peak = std::max(peak, std::abs(v));
    return peak;
}

/** An offline instance (host writes count from the next block) that recorded a second of the sine
    and then held it, its loops over the newest 0.3 s, without random durations or spread. */
std::unique_ptr<juce::AudioPluginInstance> heldStilmoPlugin(const juce::String& product)
{
    auto plugin = zarqtest::preparedOffline(zarqtest::loadVst3(product, 48000.0, 512), 48000.0, 512);
    // A failed load gives nullptr, which callers check with ASSERT_NE.
    if (plugin == nullptr)
        return nullptr;
    auto params = effectParameters(*plugin);
    // Loops with no random part: random durations can sum the loops of one sine near to silence.
    params[kStilmoRandomDuration]->setValueNotifyingHost(0.0f);
    params[kStilmoSpread]->setValueNotifyingHost(0.0f);
    // One second at 48 kHz, 48000 frames, is recorded before the loop edges and hold are written.
    zarqtest::run(*plugin, 2, 512, 48000, stilmoSine);
    // Center and Duration move both edges whatever order a host applies its writes in.
    params[kStilmoCenter]->setValueNotifyingHost(0.9825f);
    params[kStilmoDuration]->setValueNotifyingHost(0.025f);
    // Hold is written last, and 4096 more frames are run so the instance is already playing its
    // loops when returned.
    params[kStilmoHold]->setValueNotifyingHost(1.0f);
    zarqtest::run(*plugin, 2, 512, 4096, stilmoSine);
    return plugin;
}
} // namespace

//==================================================================================================
// Parameters, layouts, ports

TEST(StilmoHosting, BothBundlesShowTheFortyParametersNoneAutomatableWithTheirTexts)
{
    // One loop covers both builds; streaming the product into each assertion names the build that
    // failed.
    for (const auto& product : { kStilmoMono, kStilmoStereo })
    {
        auto plugin = zarqtest::loadVst3(product);
        ASSERT_NE(plugin, nullptr) << product;
        EXPECT_EQ(plugin->getName(), product);
        auto params = effectParameters(*plugin);
        ASSERT_EQ((int) params.size(), kStilmoNumParameters) << product;
        for (int i = 0; i < kStilmoNumParameters; ++i)
        {
            EXPECT_EQ(params[(size_t) i]->getName(64), kStilmoNames[i]) << product << " " << i;
            EXPECT_FALSE(params[(size_t) i]->isAutomatable()) << product << " " << i;
        }
        // Value texts as the effect gives them: Gain at 0 reads "-INF", "Nr of loops" starts at 6,
        // "Begin Agit" has 8 steps and the Stilmo switch 2.
        EXPECT_EQ(params[4]->getText(0.0f, 64), "-INF");
        EXPECT_EQ(params[13]->getCurrentValueAsText().trim(), "6");
        EXPECT_EQ(params[22]->getNumSteps(), 8);
        EXPECT_EQ(params[kStilmoHold]->getNumSteps(), 2);
    }
}

TEST(StilmoHosting, EachBuildTakesItsLayoutsOnly)
{
    // A layout request and whether each build must accept it: the mono build takes 1→1 and 1→2,
    // the stereo build only 2→2, and neither takes 2→1.
    struct Case
    {
        int in, out;
        bool mono, stereo;
    };
    const Case cases[] = { { 1, 1, true, false }, { 1, 2, true, false }, { 2, 2, false, true }, { 2, 1, false, false } };
    for (const auto& product : { kStilmoMono, kStilmoStereo })
    {
        auto plugin = zarqtest::loadVst3(product);
        ASSERT_NE(plugin, nullptr);
        // The default layout, read before any setBusesLayout call.
        EXPECT_EQ(plugin->getTotalNumInputChannels(), stilmoInputsOf(product)) << product << " default";
        EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2) << product << " default";
        for (const auto& c : cases)
            EXPECT_EQ(plugin->setBusesLayout(layoutOf(c.in, c.out)), product == kStilmoMono ? c.mono : c.stereo)
                << product << " " << c.in << " -> " << c.out;
    }
}

TEST(StilmoHosting, Lv2BundlesLoadByUriWithTheirBuildsPortsAndProcess)
{
    for (const auto& product : { kStilmoMono, kStilmoStereo })
    {
        // LV2 is loaded by URI, and prepareToPlay is called directly because this instance does
        // not go through preparedOffline.
        auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor(product));
        ASSERT_NE(plugin, nullptr) << product;
        EXPECT_EQ((int) effectParameters(*plugin).size(), kStilmoNumParameters);
        EXPECT_EQ(plugin->getTotalNumInputChannels(), stilmoInputsOf(product)) << product;
        EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2) << product;
        plugin->prepareToPlay(48000.0, 512);
        // Starts false, so the test fails unless run reports finite output.
        bool finite = false;
        zarqtest::run(*plugin, 2, 512, 16384, stilmoSine, &finite);
        EXPECT_TRUE(finite) << product;
        plugin->releaseResources();
    }
}

//==================================================================================================
// Audio

TEST(StilmoHosting, RecordingPassesTheInputHoldPlaysLoopsAndReleaseRecordsAgain)
{
    for (const auto& product : { kStilmoMono, kStilmoStereo })
    {
        auto plugin = zarqtest::preparedOffline(zarqtest::loadVst3(product, 48000.0, 512), 48000.0, 512);
        ASSERT_NE(plugin, nullptr);
        // A fresh instance passes its input through: every one of the 8192 frames must match
        // within 1e-5.
        EXPECT_LT(stilmoDifferenceFromInput(*plugin, 8192, 8192), 1e-5f) << product;
        plugin->releaseResources();

        auto held = heldStilmoPlugin(product);
        ASSERT_NE(held, nullptr);
        // The input is silence, so a peak above 0.05 can only be the held loops.
        EXPECT_GT(stilmoPeakOverSilence(*held, 8192), 0.05f) << product << ": the held loops";

        // Releasing hold, the 4096 frames run first are not checked; the comparison then looks
        // only at the last 4096 of 8192 frames.
        effectParameters(*held)[kStilmoHold]->setValueNotifyingHost(0.0f);
        zarqtest::run(*held, 2, 512, 4096, stilmoSine); // both 1000-sample fades
        EXPECT_LT(stilmoDifferenceFromInput(*held, 8192, 4096), 1e-5f) << product << ": recording again";
        held->releaseResources();
    }
}

TEST(StilmoHosting, EveryHostBlockLengthAndRateGivesFiniteOutputHeldOrNot)
{
    // Each rate and build is loaded once with a largest block of 4096 and prepared again for each
    // block length.
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& product : { kStilmoMono, kStilmoStereo })
        {
            auto plugin = zarqtest::loadVst3(product, rate, 4096);
            ASSERT_NE(plugin, nullptr);
            plugin->setNonRealtime(true); // the writes below take effect at the next block
            auto params = effectParameters(*plugin);
            params[13]->setValue(1.0f); // 128 loops
            params[11]->setValue(1.0f); // Random Pitch
            // The fixed seed 7 makes the noise the same in every run.
            std::minstd_rand noise(7);
            std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
            for (int block : { 1, 64, 1023, 1025, 4096 })
            {
                plugin->prepareToPlay(rate, block);
                // Even lengths (64, 4096) run held and odd ones (1, 1023, 1025) run recording, so
                // both paths meet both odd and even lengths.
                params[kStilmoHold]->setValue(block % 2 == 0 ? 1.0f : 0.0f);
                bool finite = false;
                zarqtest::run(*plugin, 2, block, 8192, [&](int, int) { return sample(noise); }, &finite);
                EXPECT_TRUE(finite) << product << " " << rate << " Hz, block " << block;
            }
            plugin->releaseResources();
        }
}

//==================================================================================================
// State

TEST(StilmoHosting, AStateSavedWhileHeldReloadsHeldInEitherBuild)
{
    // All four writer and reader pairs, including a mono state read by the stereo build and the
    // reverse.
    for (const auto& writer : { kStilmoMono, kStilmoStereo })
        for (const auto& reader : { kStilmoMono, kStilmoStereo })
        {
            auto source = heldStilmoPlugin(writer);
            ASSERT_NE(source, nullptr);
            // A non-default Pitch written after hold, with one block to apply it, gives the saved
            // state a value to check on restore.
            effectParameters(*source)[kStilmoPitch]->setValueNotifyingHost(0.75f);
            zarqtest::run(*source, 2, 512, 512, stilmoSine);
            const auto saved = stateOf(*source);

            auto restored = zarqtest::preparedOffline(zarqtest::loadVst3(reader, 48000.0, 512), 48000.0, 512);
            ASSERT_NE(restored, nullptr);
            restored->setStateInformation(saved.getData(), (int) saved.getSize());
            // Exact equality: the value must come back from the state unchanged.
            EXPECT_EQ(effectParameters(*restored)[kStilmoPitch]->getValue(), 0.75f) << writer << " -> " << reader;
            EXPECT_EQ(effectParameters(*restored)[kStilmoHold]->getValue(), 1.0f) << writer << " -> " << reader;
            // With silence in, a peak above 0.05 shows the reader plays loops taken from the
            // state.
            EXPECT_GT(stilmoPeakOverSilence(*restored, 8192), 0.05f) << writer << " -> " << reader;
            source->releaseResources();
            restored->releaseResources();
        }
}

TEST(StilmoHosting, ARefusedStateLeavesTheInstanceAsItWas)
{
    // Prepared directly, not offline.
    auto plugin = zarqtest::loadVst3(kStilmoStereo, 48000.0, 512);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 512);
    effectParameters(*plugin)[9]->setValueNotifyingHost(0.3f);
    zarqtest::run(*plugin, 2, 512, 512, stilmoSine);
    // The state taken after a block that applies the Pitch write; the truncated copy below is made
    // from it.
    const auto held = stateOf(*plugin);

    // The size 36 covers the 35 characters and the terminating null.
    const juce::MemoryBlock garbage("not a state at all, just some bytes", 36);
    plugin->setStateInformation(garbage.getData(), (int) garbage.getSize());
    // Two refused states in a row: bytes that are no state, then a real state with its chunk cut;
    // afterwards Pitch must still be 0.3 within 1e-6.
    const auto truncated = zarqtest::vst3StateWithTruncatedChunk(held);
    plugin->setStateInformation(truncated.getData(), (int) truncated.getSize());
    EXPECT_NEAR(effectParameters(*plugin)[9]->getValue(), 0.3f, 1e-6f);
    plugin->releaseResources();
}
