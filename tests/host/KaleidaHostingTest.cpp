// Zarq Kaleida and Zarq Kaleida Stereo as a host sees them: the built VST3 and LV2 bundles loaded
// through JUCE's plug-in hosting, parameters, layouts and ports, audio, bypass and state.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::layoutOf;
using zarqtest::stateOf;

// kaleidaInputsOf compares against this name, so only this exact name yields one input.
const juce::String kKaleidaMono = "Zarq Kaleida";
const juce::String kKaleidaStereo = "Zarq Kaleida Stereo";
constexpr int kKaleidaNumParameters = 36;

// The names are in the order effectParameters returns them, so index i names params[i]; the
// indices used below (3 Mix, 4 Gain, 5 Fragment, 7 Delay, 12 Density, 29 Kaleidle Pause) follow
// this list.
const char* const kKaleidaNames[kKaleidaNumParameters] = {
    "Preset",          "SuperSlider",      "InterSpeed",        "Mix",               "Gain",
    "Fragment",        "Envelope",         "Delay",             "Initial Pitch",     "Final Pitch",
    "Random Pitch",    "Feedback",         "Density",           "Stereo",            "LoadSpeed",
    "Agitation 1 Ampl", "Agitation 1 Speed", "Agitation",       "Gain Agit",         "Mix Agit",
    "Fragment Agit",   "Envelope Agit",    "Delay Agit",        "Initial Agit",      "Final Agit",
    "Random Agit",     "Feedback Agit",    "Density Agit",      "Stereo Agit",       "Kaleidle Pause",
    "Agitation 2 Ampl", "Agitation 3 Ampl", "Agitation 4 Ampl", "Agitation 2 Speed", "Agitation 3 Speed",
    "Agitation 4 Speed",
};

int kaleidaInputsOf(const juce::String& product)
{
    return product == kKaleidaMono ? 1 : 2;
}

float kaleidaSine(int frame, int channel)
{
    // Each channel is shifted by 0.7 rad in phase so the two inputs differ; the peak is 0.5.
    return 0.5f * (float) std::sin(0.013 * frame + 0.7 * channel);
}

/** The largest difference between the output and the input over the last `tail` frames of a run
    of `total`, on channel 0. */
float kaleidaDifferenceFromDry(juce::AudioPluginInstance& plugin, int inputs, int total, int tail, bool bypassed = false)
{
    // The buffer always has two channels; channels at or beyond inputs get silence, so the mono
    // build's second channel is zero.
    const auto out = zarqtest::run(plugin, 2, 512, total, [&](int f, int c) { return c < inputs ? kaleidaSine(f, c) : 0.0f; },
                                   nullptr, bypassed);
    float worst = 0.0f;
    // Looks at frames total - tail to total - 1, e.g. 43904 to 47999 for 48000 and 4096; tail must
    // not exceed total.
    for (int i = total - tail; i < total; ++i)
        worst = std::max(worst, std::abs(out[(size_t) i] - kaleidaSine(i, 0)));
    return worst;
}
} // namespace

//==================================================================================================
// Parameters, layouts, ports

TEST(KaleidaHosting, BothBundlesShowTheThirtySixParametersNoneAutomatableWithTheirTexts)
{
    for (const auto& product : { kKaleidaMono, kKaleidaStereo })
    {
        auto plugin = zarqtest::loadVst3(product);
        ASSERT_NE(plugin, nullptr) << product;
        EXPECT_EQ(plugin->getName(), product);
        // effectParameters drops the wrapper's own parameters, so index i lines up with
        // kKaleidaNames.
        auto params = effectParameters(*plugin);
        ASSERT_EQ((int) params.size(), kKaleidaNumParameters) << product;
        for (int i = 0; i < kKaleidaNumParameters; ++i)
        {
            EXPECT_EQ(params[(size_t) i]->getName(64), kKaleidaNames[i]) << product << " " << i;
            EXPECT_FALSE(params[(size_t) i]->isAutomatable()) << product << " " << i;
        }
        // Spot checks of texts and ranges through the host wrapper: Gain at its bottom reads -INF,
        // the Fragment text keeps a leading space, Kaleidle Pause at 1 reads paused, Fragment Agit
        // has 8 steps, and the text 12 for Initial Pitch maps to the top of its range.
        EXPECT_EQ(params[4]->getText(0.0f, 64), "-INF");
        EXPECT_EQ(params[5]->getCurrentValueAsText(), " 100 ms");
        EXPECT_EQ(params[29]->getText(1.0f, 64), "paused");
        EXPECT_EQ(params[20]->getNumSteps(), 8);
        EXPECT_NEAR(params[8]->getValueForText("12"), 1.0f, 1e-6f);
    }
}

TEST(KaleidaHosting, EachBuildTakesItsLayoutsOnly)
{
    struct Case
    {
        int in, out;
        bool mono, stereo;
    };
    // The mono build takes one input into one or two outputs, the stereo build only two into two,
    // and neither takes two into one.
    const Case cases[] = { { 1, 1, true, false }, { 1, 2, true, false }, { 2, 2, false, true }, { 2, 1, false, false } };
    for (const auto& product : { kKaleidaMono, kKaleidaStereo })
    {
        auto plugin = zarqtest::loadVst3(product);
        ASSERT_NE(plugin, nullptr);
        // Default layouts before any request: one input for mono, two for stereo, and two outputs
        // for both.
        EXPECT_EQ(plugin->getTotalNumInputChannels(), kaleidaInputsOf(product)) << product << " default";
        EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2) << product << " default";
        for (const auto& c : cases)
            EXPECT_EQ(plugin->setBusesLayout(layoutOf(c.in, c.out)), product == kKaleidaMono ? c.mono : c.stereo)
                << product << " " << c.in << " -> " << c.out;
    }
}

TEST(KaleidaHosting, Lv2BundlesLoadByUriWithTheirBuildsPortsAndProcess)
{
    for (const auto& product : { kKaleidaMono, kKaleidaStereo })
    {
        auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor(product));
        ASSERT_NE(plugin, nullptr) << product;
        EXPECT_EQ((int) effectParameters(*plugin).size(), kKaleidaNumParameters);
        EXPECT_EQ(plugin->getTotalNumInputChannels(), kaleidaInputsOf(product)) << product;
        EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2) << product;
        plugin->prepareToPlay(48000.0, 512);
        // run resets the flag to true before processing and clears it on any non-finite sample of
        // any channel.
        bool finite = false;
        zarqtest::run(*plugin, 2, 512, 16384, kaleidaSine, &finite);
        EXPECT_TRUE(finite) << product;
        plugin->releaseResources();
    }
}

//==================================================================================================
// Audio

TEST(KaleidaHosting, EveryHostBlockLengthAndRateGivesFiniteOutput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& product : { kKaleidaMono, kKaleidaStereo })
        {
            // The plug-in is loaded with 4096, the largest block tested, then prepared again for
            // each block size below.
            auto plugin = zarqtest::loadVst3(product, rate, 4096);
            ASSERT_NE(plugin, nullptr);
            plugin->setNonRealtime(true); // the writes below take effect at the next block
            auto params = effectParameters(*plugin);
            // Parameters are pushed to extremes, so any instability from full feedback, the
            // shortest fragments or full random pitch shows up as a non-finite sample.
            params[11]->setValue(1.0f); // Feedback
            params[5]->setValue(0.0f);  // 1 ms fragments
            params[10]->setValue(1.0f); // Random Pitch
            // The fixed seed makes the noise repeatable; the generator is reseeded for each rate
            // and product and runs on across the block sizes.
            std::minstd_rand noise(7);
            std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
            // Block 1, and 1023 and 1025 around a power of two, test partial-block handling; 8192
            // is no multiple of 1023 or 1025, so their last block is shorter.
            for (int block : { 1, 64, 1023, 1025, 4096 })
            {
                plugin->prepareToPlay(rate, block);
                bool finite = false;
                zarqtest::run(*plugin, 2, block, 8192, [&](int, int) { return sample(noise); }, &finite);
                EXPECT_TRUE(finite) << product << " " << rate << " Hz, block " << block;
            }
            plugin->releaseResources();
        }
}

TEST(KaleidaHosting, BypassGlidesToTheDryInputAndBack)
{
    for (const auto& product : { kKaleidaMono, kKaleidaStereo })
    {
        // Offline, a host write takes effect at the next block.
        auto plugin = zarqtest::preparedOffline(zarqtest::loadVst3(product, 48000.0, 512), 48000.0, 512);
        ASSERT_NE(plugin, nullptr);
        effectParameters(*plugin)[7]->setValue(0.1f); // fragments from up to 300 ms back
        // Three one-second passes run on the same instance: wet, bypassed, then wet again. Only
        // the last 4096 frames of each are measured, which leaves 43904 frames for the change to
        // settle.
        const int inputs = kaleidaInputsOf(product);
        EXPECT_GT(kaleidaDifferenceFromDry(*plugin, inputs, 48000, 4096), 0.05f) << product;
        // Bypassed, channel 0 must match the dry sine within 1e-3; the third pass checks that
        // leaving bypass brings the effect back.
        EXPECT_LT(kaleidaDifferenceFromDry(*plugin, inputs, 48000, 4096, true), 1e-3f) << product;
        EXPECT_GT(kaleidaDifferenceFromDry(*plugin, inputs, 48000, 4096), 0.05f) << product;
        plugin->releaseResources();
    }
}

//==================================================================================================
// State

TEST(KaleidaHosting, EachBuildsStateLoadsInEitherAndTheRestoredProgramPlaysAtOnce)
{
    for (const auto& writer : { kKaleidaMono, kKaleidaStereo })
        for (const auto& reader : { kKaleidaMono, kKaleidaStereo })
        {
            auto source = zarqtest::loadVst3(writer, 48000.0, 512);
            ASSERT_NE(source, nullptr);
            // The source runs 2048 frames before saving, so the state comes from an instance that
            // has processed audio.
            source->prepareToPlay(48000.0, 512);
            auto params = effectParameters(*source);
            params[4]->setValueNotifyingHost(0.0f); // the wet sound at -96 dB: only the dry part...
            params[3]->setValueNotifyingHost(0.5f); // ...at half level is heard
            params[8]->setValueNotifyingHost(0.75f);
            zarqtest::run(*source, 2, 512, 2048, kaleidaSine);
            const auto saved = stateOf(*source);

            // Every writer and reader pair is tried, four in all, including the mono state in the
            // stereo build and the reverse.
            auto restored = zarqtest::loadVst3(reader, 48000.0, 512);
            ASSERT_NE(restored, nullptr);
            restored->prepareToPlay(48000.0, 512);
            // The reader also runs first, so the state lands on a playing instance rather than a
            // fresh one.
            zarqtest::run(*restored, 2, 512, 2048, kaleidaSine);
            restored->setStateInformation(saved.getData(), (int) saved.getSize());
            auto restoredParams = effectParameters(*restored);
            // The normalised values must match exactly, with no tolerance.
            for (int i = 0; i < kKaleidaNumParameters; ++i)
                EXPECT_EQ(restoredParams[(size_t) i]->getValue(), params[(size_t) i]->getValue())
                    << writer << " -> " << reader << " " << kKaleidaNames[i];

            // Mix and Gain glide over some 2000 samples; then only half the dry input is heard.
            const auto out = zarqtest::run(*restored, 2, 512, 48000, kaleidaSine);
            float worst = 0.0f;
            // Frames 40000 to 47999 of channel 0 must equal half the input within 1e-3.
            for (int i = 40000; i < 48000; ++i)
                worst = std::max(worst, std::abs(out[(size_t) i] - 0.5f * kaleidaSine(i, 0)));
            EXPECT_LT(worst, 1e-3f) << writer << " -> " << reader;
        }
}

TEST(KaleidaHosting, ARefusedStateLeavesTheInstanceAsItWas)
{
    auto plugin = zarqtest::loadVst3(kKaleidaStereo, 48000.0, 512);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 512);
    // Density is set to 0.3 so that any load that changed parameters would show as a different
    // value.
    effectParameters(*plugin)[12]->setValueNotifyingHost(0.3f);
    zarqtest::run(*plugin, 2, 512, 512, kaleidaSine);
    const auto held = stateOf(*plugin);

    // The 35-character text plus its terminating null makes 36 bytes, which do not form a host
    // state.
    const juce::MemoryBlock garbage("not a state at all, just some bytes", 36);
    plugin->setStateInformation(garbage.getData(), (int) garbage.getSize());
    // A well-formed VST3 host state whose plug-in chunk is cut to half; if held has no chunk, this
    // is an empty block.
    const auto truncated = zarqtest::vst3StateWithTruncatedChunk(held);
    plugin->setStateInformation(truncated.getData(), (int) truncated.getSize());
    // Neither refused load may move Density from the 0.3 held before.
    EXPECT_NEAR(effectParameters(*plugin)[12]->getValue(), 0.3f, 1e-6f);
    plugin->releaseResources();
}
