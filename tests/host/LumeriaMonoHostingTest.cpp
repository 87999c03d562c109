// Zarq Lumeria and Zarq Lumeria Mono as a host sees them: both builds' VST3 and LV2 bundles
// loaded through JUCE's plug-in hosting: parameters, layouts, tail, audio at every rate and block
// length, the bypass (of whole long blocks too), the state of each build and of the other, and a
// refused state.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::layoutOf;
using zarqtest::stateOf;

// Every test below runs over both products; each name loads the VST3 directly and gives the LV2
// bundle through lv2UriFor.
const char* const kProducts[] = { "Zarq Lumeria", "Zarq Lumeria Mono" };
// The parameter count each mono bundle must show; the tests assert it before indexing, so a bundle
// with fewer parameters stops there instead of reading past the end.
constexpr int kNumParameters = 24;

// Names in host order: the index of a name here is the index used with params[i] below, e.g. 3
// Mix, 4 Gain, 5 High, 6 Low, 9 Pass/Reject.
const char* const kNames[kNumParameters] = {
    "Preset",           "SuperSlider",       "InterSpeed",        "Mix",              "Gain",
    "High",             "Low",               "Center",            "BandWidth",        "Pass/Reject",
    "LoadSpeed",        "Agitation 1 Ampl",  "Agitation 1 Speed", "Agitation",        "Center Agit",
    "Band Agit",        "Mix Agit",          "Gain Agit",         "Agitation 2 Ampl", "Agitation 3 Ampl",
    "Agitation 4 Ampl", "Agitation 2 Speed", "Agitation 3 Speed", "Agitation 4 Speed",
};

// A snapshot of every normalised value in host order; two snapshots compared with == show that a
// refused state moved nothing.
std::vector<float> valuesOf(juce::AudioPluginInstance& plugin)
{
    std::vector<float> v;
    for (auto* p : effectParameters(plugin))
        v.push_back(p->getValue());
    return v;
}

// The rate and block default to 48 kHz and 512, the settings the state tests prepare at.
std::unique_ptr<juce::AudioPluginInstance> load(const juce::String& product, bool lv2, double rate = 48000.0,
                                                int block = 512)
{
    return lv2 ? zarqtest::loadLv2(zarqtest::lv2UriFor(product), rate, block) : zarqtest::loadVst3(product, rate, block);
}

/** What `plugin` gives for `total` frames of a mono input in blocks of `block`. */
std::vector<float> render(juce::AudioPluginInstance& plugin, int block, int total, const std::function<float(int)>& input,
                          bool* finite, bool bypassed = false)
{
    // Adapts a one-argument input to run's (frame, channel) form with one channel; callers set the
    // flag to false first and assert it afterwards, so it carries run's verdict on the output
    // being finite.
    return zarqtest::run(plugin, 1, block, total, [&](int frame, int) { return input(frame); }, finite, bypassed);
}

// The RMS from index `from` to the end, so the settling part is skipped; `from` must be below
// x.size(). Example: 1 kHz at 44.1 kHz renders 44100 + 11025 frames and measures the last 11025.
double rmsOf(const std::vector<float>& x, size_t from)
{
    double s = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        s += (double) x[i] * x[i];
    return std::sqrt(s / (double) (x.size() - from));
}
} // namespace

//==================================================================================================
// Parameters, layouts, tail

TEST(LumeriaMonoHosting, EveryBundleShowsTheTwentyFourParametersByNameNoneAutomatable)
{
    // Four bundles: each product as VST3 and as LV2.
    for (const char* product : kProducts)
        for (bool lv2 : { false, true })
        {
            auto plugin = load(product, lv2);
            ASSERT_NE(plugin, nullptr) << product << (lv2 ? " LV2" : " VST3");
            auto params = effectParameters(*plugin);
            // Asserted rather than expected, because the name loop below indexes all 24
            // parameters.
            ASSERT_EQ((int) params.size(), kNumParameters) << product;
            for (int i = 0; i < kNumParameters; ++i)
                EXPECT_EQ(params[(size_t) i]->getName(64), kNames[i]) << product << " " << i;
            EXPECT_EQ(plugin->getTotalNumInputChannels(), 1) << product;
            EXPECT_EQ(plugin->getTotalNumOutputChannels(), 1) << product;
            // JUCE's LV2 hosting answers neither automation flags, steps nor texts of its own.
            if (lv2)
                continue;
            for (int i = 0; i < kNumParameters; ++i)
                EXPECT_FALSE(params[(size_t) i]->isAutomatable()) << product << " " << i;
            // Preset, Pass/Reject, LoadSpeed and the agitation switches must report steps; the
            // next loop checks that continuous controls do not.
            for (int i : { 0, 9, 10, 13, 14, 15, 16, 17 })
                EXPECT_TRUE(params[(size_t) i]->isDiscrete()) << product << " " << i;
            for (int i : { 1, 3, 5, 8, 11, 18, 23 })
                EXPECT_FALSE(params[(size_t) i]->isDiscrete()) << product << " " << i;
            // Preset has 16 steps, Center Agit 8, and Pass/Reject two (pass and reject).
            EXPECT_EQ(params[0]->getNumSteps(), 16);
            EXPECT_EQ(params[14]->getNumSteps(), 8);
            EXPECT_EQ(params[9]->getNumSteps(), 2);
            EXPECT_EQ(params[9]->getText(1.0f, 64), "reject");
            // 0.2 already reads On while 0.0 reads Off.
            EXPECT_EQ(params[13]->getText(0.2f, 64), "On");
            EXPECT_EQ(params[13]->getText(0.0f, 64), "Off");
            // Gain's bottom value reads -96 dB; trim drops padding around the text.
            EXPECT_EQ(params[4]->getText(0.0f, 64).trim(), "-96 dB");
        }
}

TEST(LumeriaMonoHosting, OnlyMonoInAndOutIsAcceptedAndTheTailIsAThousandSeconds)
{
    for (const char* product : kProducts)
    {
        auto plugin = zarqtest::loadVst3(product, 48000.0, 512);
        ASSERT_NE(plugin, nullptr) << product;
        // Every layout with a stereo side is refused, so only mono in and mono out remains.
        EXPECT_FALSE(plugin->setBusesLayout(layoutOf(2, 2))) << product;
        EXPECT_FALSE(plugin->setBusesLayout(layoutOf(1, 2))) << product;
        EXPECT_FALSE(plugin->setBusesLayout(layoutOf(2, 1))) << product;
        EXPECT_TRUE(plugin->setBusesLayout(layoutOf(1, 1))) << product;
        // The tail is read after prepareToPlay, as a host would read it.
        plugin->prepareToPlay(48000.0, 512);
        EXPECT_NEAR(plugin->getTailLengthSeconds(), 1000.0, 1e-3) << product;
        plugin->releaseResources();
    }
}

//==================================================================================================
// Sound

TEST(LumeriaMonoHosting, TheDefaultProgramPassesItsBandAtEveryRate)
{
    // Default program: pass band 300..4000 Hz (the edges' texts follow the rate). The prototype's
    // stop band starts 1.63 times beyond each edge at 87 dB; the one-pole chain after it costs
    // under 0.1 dB at 1 kHz.
    struct Case
    {
        double hz;
        double lowestDb, highestDb;
    };
    const Case cases[] = { { 1000.0, -0.3, 0.3 }, { 60.0, -200.0, -60.0 }, { 15000.0, -200.0, -60.0 } };
    for (const char* product : kProducts)
        for (double rate : { 44100.0, 96000.0 })
        {
            auto plugin = zarqtest::loadVst3(product, rate, 512);
            ASSERT_NE(plugin, nullptr);
            for (const auto& c : cases)
            {
                plugin->prepareToPlay(rate, 512);
                // A second of frames lets the program settle; the quarter second after it is
                // measured. At 96 kHz that is 96000 + 24000 frames, measured over the last 24000.
                const int settle = (int) rate; // rows and gain glide in within a second
                bool finite = false;
                const auto out = render(*plugin, 512, settle + (int) (rate / 4),
                                        [&](int frame) { return 0.5f * (float) std::sin(2.0 * M_PI * c.hz * frame / rate); },
                                        &finite);
                ASSERT_TRUE(finite);
                // The reference is the RMS of the 0.5 sine, 0.5 / √2 ≈ 0.354, so 0 dB means
                // unchanged level; the 1e-12 keeps the logarithm finite on exact silence.
                const double db = 20.0 * std::log10(rmsOf(out, (size_t) settle) / (0.5 / std::sqrt(2.0)) + 1e-12);
                EXPECT_GE(db, c.lowestDb) << product << " " << c.hz << " Hz at " << rate;
                EXPECT_LE(db, c.highestDb) << product << " " << c.hz << " Hz at " << rate;
            }
            plugin->releaseResources();
        }
}

TEST(LumeriaMonoHosting, EveryHostBlockLengthAndRateGivesFiniteOutput)
{
    for (const char* product : kProducts)
        for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            auto plugin = zarqtest::loadVst3(product, rate, 4096);
            ASSERT_NE(plugin, nullptr);
            auto params = effectParameters(*plugin);
            params[4]->setValue(1.0f); // Gain +12 dB
            params[9]->setValue(1.0f); // reject
            // Seed 5 and a generator made per rate give each rate the same noise sequence, which
            // then runs on across the four block lengths.
            std::minstd_rand noise(5);
            std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
            for (int block : { 1, 64, 1023, 4096 })
            {
                // Prepared again for each block length, so the host's maximum block matches the
                // blocks it sends.
                plugin->prepareToPlay(rate, block);
                bool finite = false;
                render(*plugin, block, 8192, [&](int) { return sample(noise); }, &finite);
                EXPECT_TRUE(finite) << product << " " << rate << " Hz, block " << block;
            }
            plugin->releaseResources();
        }
}

TEST(LumeriaMonoHosting, BypassGlidesToTheDryInputAndWholeLongBlocksRun)
{
    // 60 Hz lies in the default program's stop band: the filtered output is near silence, the dry
    // one is the input. With the wrapper's bypass the Audio Unit build takes 8192 frames at once.
    for (const char* product : kProducts)
    {
        // Blocks of 8192 frames, so each call hands the plug-in whole long blocks.
        auto plugin = zarqtest::loadVst3(product, 48000.0, 8192);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(48000.0, 8192);
        const auto input = [](int frame) { return 0.5f * (float) std::sin(2.0 * M_PI * 60.0 * frame / 48000.0); };
        bool finite = false;
        // Six blocks, about 1.02 s at 48 kHz, settle the filtered state before bypass starts.
        render(*plugin, 8192, 6 * 8192, input, &finite);
        // Frames count from zero in each call, so bypassed[i] lines up with input(i).
        const auto bypassed = render(*plugin, 8192, 12 * 8192, input, &finite, true);
        ASSERT_TRUE(finite) << product;
        float worst = 0.0f;
        // Only the last block is compared, after the glide has had eleven blocks to finish.
        for (size_t i = bypassed.size() - 8192; i < bypassed.size(); ++i)
            worst = std::max(worst, std::abs(bypassed[i] - input((int) i)));
        EXPECT_LT(worst, 1e-3f) << product;
        // Glided, not jumped: the first samples are still mostly filtered.
        EXPECT_LT(std::abs(bypassed[10]), 0.1f) << product;

        const auto back = render(*plugin, 8192, 6 * 8192, input, &finite);
        // After bypass ends, the RMS of the last two of six blocks (from frame 32768) must be back
        // near silence.
        EXPECT_LT(rmsOf(back, 4 * 8192), 1e-3) << product;
        plugin->releaseResources();
    }
}

//==================================================================================================
// State

TEST(LumeriaMonoHosting, EachBuildRestoresItsOwnStateAndTheVst3TheOthersAndPlaysItAtOnce)
{
    // A sine of period 2π / 0.05 ≈ 126 frames, about 382 Hz at 48 kHz.
    const auto input = [](int frame) { return 0.4f * (float) std::sin(0.05 * frame); };
    // Eight combinations of from, into and format; the LV2 cross loads are skipped below, leaving
    // six runs.
    for (const char* from : kProducts)
        for (const char* into : kProducts)
            for (bool lv2 : { false, true })
            {
                // JUCE's LV2 hosting keeps a state with the URI of the plug-in that wrote it: an LV2
                // state goes back into its own bundle only.
                if (lv2 && juce::String(from) != into)
                    continue;
                const auto what = juce::String(from) + " into " + into + (lv2 ? " LV2" : " VST3");
                auto source = zarqtest::preparedOffline(load(from, lv2), 48000.0, 512);
                ASSERT_NE(source, nullptr) << what;
                auto params = effectParameters(*source);
                bool finite = false;
                // One write per block: each block applies the writes it finds.
                const std::pair<int, float> writes[] = { { 6, 0.2f }, { 5, 0.45f }, { 9, 1.0f }, { 3, 0.8f } };
                for (auto [i, v] : writes)
                {
                    params[(size_t) i]->setValueNotifyingHost(v);
                    render(*source, 512, 512, input, &finite);
                }
                // Saved after the fourth block has applied the last write.
                const auto saved = stateOf(*source);

                auto restored = zarqtest::preparedOffline(load(into, lv2), 48000.0, 512);
                // Two instances of the same state: fed the same input they must render sample for
                // sample alike.
                auto fresh = zarqtest::preparedOffline(load(into, lv2), 48000.0, 512);
                ASSERT_NE(restored, nullptr) << what;
                ASSERT_NE(fresh, nullptr) << what;
                restored->setStateInformation(saved.getData(), (int) saved.getSize());
                fresh->setStateInformation(saved.getData(), (int) saved.getSize());
                // One block after each restore lets the restored values take effect before they
                // are read.
                render(*restored, 512, 512, input, &finite);
                render(*fresh, 512, 512, input, &finite);
                const auto shown = effectParameters(*restored);
                for (auto [i, v] : writes)
                    EXPECT_FLOAT_EQ(shown[(size_t) i]->getValue(), v) << what << " " << i;
                EXPECT_EQ(render(*restored, 512, 24000, input, &finite), render(*fresh, 512, 24000, input, &finite))
                    << what;

                // A refused state changes nothing.
                const auto held = valuesOf(*restored);
                // 36 bytes of plain text, not a state of either build.
                const juce::MemoryBlock garbage("not a state at all, just some bytes", 36);
                restored->setStateInformation(garbage.getData(), (int) garbage.getSize());
                // The first half of a valid state, cut off mid-stream.
                juce::MemoryBlock truncated(saved.getData(), saved.getSize() / 2);
                restored->setStateInformation(truncated.getData(), (int) truncated.getSize());
                // A block after the refused states, so any change they made would be applied
                // before the values are compared.
                render(*restored, 512, 512, input, &finite);
                EXPECT_EQ(valuesOf(*restored), held) << what;
            }
}

TEST(LumeriaMonoHosting, AStateOfTheTwoChannelEffectIsRefusedWithNothingChanged)
{
    for (const char* into : kProducts)
    {
        // The two-channel effect's own state, written by its VST3.
        auto stereo = zarqtest::preparedOffline(zarqtest::loadVst3("Zarq Lumeria Stereo", 48000.0, 512), 48000.0, 512);
        ASSERT_NE(stereo, nullptr);
        // Mix, index 3 in the stereo list too, moved so the saved state differs from the defaults.
        effectParameters(*stereo)[3]->setValueNotifyingHost(0.3f);
        bool finite = false;
        // One silent stereo block applies the write before the state is taken.
        zarqtest::run(*stereo, 2, 512, 512, [](int, int) { return 0.0f; }, &finite);
        const auto saved = stateOf(*stereo);

        auto plugin = zarqtest::preparedOffline(zarqtest::loadVst3(into, 48000.0, 512), 48000.0, 512);
        ASSERT_NE(plugin, nullptr);
        const auto held = valuesOf(*plugin);
        // The saved bytes are held as well, so a refusal must leave the whole state unchanged, not
        // just the visible values.
        const auto heldState = stateOf(*plugin);
        plugin->setStateInformation(saved.getData(), (int) saved.getSize());
        render(*plugin, 512, 512, [](int) { return 0.0f; }, &finite);
        EXPECT_EQ(valuesOf(*plugin), held) << into;
        EXPECT_EQ(stateOf(*plugin), heldState) << into;
    }
}
