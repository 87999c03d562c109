// The three Rastrel deliverables as a host sees them: the built VST3 and LV2 bundles loaded
// through JUCE's plug-in hosting. Names, layouts, parameters, programs, tail, the echoes of the
// default program, and audio under every block length, rate, thread and bypass a host brings.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include "RastrelParameters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::layoutOf;
using zarqtest::run;

// Each hosted parameter is checked against the rastrelParameterTable() row of the same index.
constexpr int kNumParameters = RastrelParam::count;

// maxInputs is both the default main-bus width and the widest layout a build accepts: the
// one-input build takes only 1 in, 1 out, and the loops below skip stereo for it.
struct Build
{
    const char* product;
    int maxInputs;
};
const Build kBuilds[] = { { "Zarq Rastrel", 2 }, { "Zarq Vrek Stereo", 2 }, { "Zarq Vrek", 1 } };

/** The loop period of the default program's combs at `rate`, `frames` frames after preparing,
    from the laws: 1000 Hz typed (frequency value ln((1000 + 4.586) / 49.586) / 6), Master
    Frequency "0.5" (the factor 0.5), so a delay target of rate / (Hz * 0.5) samples; the delay
    glides there from 0 by 0.0005 of the distance per frame (in double, kept as a float) and is
    truncated. */
int defaultPeriod(double rate, int frames)
{
    // Typed 1000 Hz becomes the value v, and the next line's law, 49.586 e^(6v) - 4.586, maps it
    // back to 1000 Hz up to float rounding; at 48000 Hz the target is then 48000 / 500 = 96
    // samples, at 44100 Hz it is 88.2.
    const float v = (float) std::log((1000.0 + 4.586412112333704) / 49.586412112333704) / 6.0f;
    const float hz = (float) (49.586412112333704 * (double) std::exp(6.0f * v) - 4.586412112333704);
    const float target = (float) rate / (float) ((double) hz * 0.5);
    float delay = 0.0f;
    // Each step is rounded to float as the glide keeps it, so once a step falls under half a float
    // step the delay stops short of the target, and the truncation below then decides the whole
    // samples.
    for (int i = 0; i < frames; ++i)
        delay = (float) ((double) delay + ((double) target - (double) delay) * 0.0005);
    return (int) delay;
}
} // namespace

TEST(RastrelHosting, EachBuildShowsItsNameLayoutsAndFiftyThreeParameters)
{
    for (const auto& build : kBuilds)
    {
        SCOPED_TRACE(build.product);
        auto plugin = zarqtest::loadVst3(build.product);
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->getName(), build.product);
        EXPECT_EQ(plugin->getMainBusNumInputChannels(), build.maxInputs);
        EXPECT_EQ(plugin->getMainBusNumOutputChannels(), build.maxInputs);
        // Only matching layouts are accepted: 1 in 1 out by every build, 2 in 2 out only when
        // maxInputs is 2, and mixed widths by none.
        EXPECT_TRUE(plugin->setBusesLayout(layoutOf(1, 1)));
        EXPECT_EQ(plugin->setBusesLayout(layoutOf(2, 2)), build.maxInputs == 2);
        EXPECT_FALSE(plugin->setBusesLayout(layoutOf(1, 2)));
        EXPECT_FALSE(plugin->setBusesLayout(layoutOf(2, 1)));
        EXPECT_EQ(plugin->getTailLengthSeconds(), 10000.0);

        auto params = effectParameters(*plugin);
        ASSERT_EQ((int) params.size(), kNumParameters);
        for (int i = 0; i < kNumParameters; ++i)
        {
            const auto& row = rastrelParameterTable()[i];
            EXPECT_EQ(params[(size_t) i]->getName(64), row.name) << i;
            EXPECT_NEAR(params[(size_t) i]->getDefaultValue(), row.defaultValue, 1e-6f) << i;
            // VST3 carries a step count for discrete parameters only; the others are continuous.
            if (row.discrete)
            {
                EXPECT_EQ(params[(size_t) i]->getNumSteps(), row.numSteps) << i;
            }
            EXPECT_EQ(params[(size_t) i]->isDiscrete(), row.discrete) << i;
        }
        // Display texts at the range ends and the middle, and one text parsed back: "10000 Hz" on
        // parameter 18 must give 0.5.
        EXPECT_EQ(params[4]->getText(0.0f, 64), "-INF");
        EXPECT_EQ(params[4]->getText(1.0f, 64), "   0 dB");
        EXPECT_EQ(params[6]->getText(1.0f, 64), "20000 Hz");
        EXPECT_EQ(params[12]->getText(1.0f, 64), "100.0 %");
        EXPECT_EQ(params[5]->getText(0.5f, 64), "1.00");
        EXPECT_EQ(params[23]->getText(0.5f, 64), "on");
        EXPECT_NEAR(params[18]->getValueForText("10000 Hz"), 0.5f, 1e-6f);

        // All five programs carry the same name.
        EXPECT_EQ(plugin->getNumPrograms(), 5);
        for (int n = 0; n < plugin->getNumPrograms(); ++n)
            EXPECT_EQ(plugin->getProgramName(n), "Init Vrek") << n;
    }
}

TEST(RastrelHosting, Lv2ShowsTheParametersByNameAndIdentifierAndProcesses)
{
    for (const auto& build : kBuilds)
    {
        SCOPED_TRACE(build.product);
        auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor(build.product));
        ASSERT_NE(plugin, nullptr);
        auto params = effectParameters(*plugin);
        ASSERT_EQ((int) params.size(), kNumParameters);
        juce::StringArray names, ids, expectedNames, expectedIds;
        // Names and identifiers are sorted before comparing, so only the sets must match, not the
        // order the host lists them in; a parameter that is not a HostedAudioProcessorParameter
        // adds no identifier and makes the lists differ.
        for (auto* p : params)
        {
            names.add(p->getName(64));
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(p))
                ids.add(hosted->getParameterID());
        }
        for (int i = 0; i < kNumParameters; ++i)
        {
            // For i = 7 the expected identifier is "des:", then the URI, then ":p07".
            expectedNames.add(rastrelParameterTable()[i].name);
            // JUCE's LV2 wrapper names port i "p" and two digits, under the plug-in's URI.
            expectedIds.add("des:" + zarqtest::lv2UriFor(build.product) + ":p" + juce::String(i).paddedLeft('0', 2));
        }
        names.sort(false);
        expectedNames.sort(false);
        ids.sort(false);
        expectedIds.sort(false);
        EXPECT_EQ(names.joinIntoString(","), expectedNames.joinIntoString(","));
        EXPECT_EQ(ids.joinIntoString(","), expectedIds.joinIntoString(","));

        plugin->prepareToPlay(48000.0, 512);
        bool finite = false;
        // A single 1.0 impulse at frame 40000 of 48000; something above 0.5 must come out from
        // that frame on.
        const auto out = run(*plugin, build.maxInputs, 512, 48000, [](int frame, int) { return frame == 40000 ? 1.0f : 0.0f; }, &finite);
        EXPECT_TRUE(finite);
        EXPECT_GT(*std::max_element(out.begin() + 40000, out.end()), 0.5f);
        plugin->releaseResources();
    }
}

TEST(RastrelHosting, AnImpulseThroughTheDefaultProgramEchoesAsTheLawsSay)
{
    // Row 0: five combs at 1000 Hz, Master Frequency 0.5, resonance 90 % (feedback 0.9), low-pass
    // 19000 Hz under the factor 1.0 (coefficient 0.95), Gain 0 dB (a fifth per comb), Mix 100 %.
    // Each echo is then the previous one times 0.9 x 0.95, the first one the impulse itself.
    for (double rate : { 44100.0, 48000.0 })
    {
        auto plugin = zarqtest::loadVst3("Zarq Vrek Stereo", rate, 512);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(rate, 512);
        const int settle = 65536; // the delays and the wet fade-in arrive
        const int period = defaultPeriod(rate, settle);
        // The run covers the impulse at `settle` and four periods after it, enough for the three
        // echoes checked at settle + k × period.
        const auto out = run(*plugin, 2, 512, settle + 4 * period + 8,
                             [settle](int frame, int) { return frame == settle ? 1.0f : 0.0f; });
        const double ratio = 0.9 * 0.95;
        // Expected peaks are 1, 0.855 and 0.731 for k = 1, 2, 3, each within 2e-3.
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(out[(size_t) (settle + k * period)], std::pow(ratio, k - 1), 2e-3) << rate << " echo " << k;
        // From three frames after the impulse up to the first echo the output must stay under
        // 1e-3.
        for (int i = settle + 3; i < settle + period; ++i)
            ASSERT_LT(std::abs(out[(size_t) i]), 1e-3f) << rate << " at " << i - settle;
        plugin->releaseResources();
    }
}

TEST(RastrelHosting, EveryBlockLengthRateAndLayoutGivesFiniteOutput)
{
    // Block lengths from one frame up to 4096, the largest announced at load, with 1023 and 1025
    // on both sides of 1024; each is prepared again on the same instance.
    const int blocks[] = { 1, 64, 1023, 1025, 4096 };
    const double rates[] = { 22050.0, 44100.0, 96000.0, 192000.0 };
    for (const auto& build : kBuilds)
        for (double rate : rates)
            for (int channels : { 1, 2 })
            {
                if (channels > build.maxInputs)
                    continue;
                auto plugin = zarqtest::loadVst3(build.product, rate, 4096);
                ASSERT_NE(plugin, nullptr);
                ASSERT_TRUE(plugin->setBusesLayout(layoutOf(channels, channels)));
                auto params = effectParameters(*plugin);
                params[5]->setValue(1.0f);  // the shortest delays
                params[11]->setValue(1.0f); // the most resonance
                // Seed 7 gives the same noise each time an instance is made here, so a failure
                // repeats.
                std::minstd_rand noise(7);
                std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
                for (int block : blocks)
                {
                    plugin->prepareToPlay(rate, block);
                    bool finite = false;
                    run(*plugin, channels, block, 8192, [&](int, int) { return sample(noise); }, &finite);
                    EXPECT_TRUE(finite) << build.product << " " << rate << " Hz, " << channels << " ch, block " << block;
                }
                plugin->releaseResources();
            }
}

TEST(RastrelHosting, ParameterWritesFromAnotherThreadAndInstancesComingAndGoingLeaveAudioFinite)
{
    auto running = zarqtest::loadVst3("Zarq Vrek Stereo", 48000.0, 256);
    ASSERT_NE(running, nullptr);
    running->prepareToPlay(48000.0, 256);
    auto params = effectParameters(*running);
    ASSERT_EQ((int) params.size(), kNumParameters);

    zarqtest::RandomParameterWriter writer(params, { 0, kNumParameters, 11, 20000, false });
    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    // The audio thread runs 300 rounds of 1024 frames in 256-frame blocks while the writer runs
    // and the main thread makes and drops other instances.
    std::thread audio([&] {
        for (int round = 0; round < 300 && ! stop; ++round)
        {
            bool blockFinite = false;
            run(*running, 2, 256, 1024, [](int frame, int) { return (float) std::sin(0.05 * frame); }, &blockFinite);
            if (! blockFinite)
                finite = false;
        }
    });

    for (int k = 0; k < 6; ++k)
    {
        // k from 0 to 5 cycles through the three builds and alternates VST3 (even k) and LV2 (odd
        // k), so each build is loaded once in each format.
        const auto& build = kBuilds[k % 3];
        auto other = k % 2 == 0 ? zarqtest::loadVst3(build.product, 96000.0, 256)
                                : zarqtest::loadLv2(zarqtest::lv2UriFor(build.product), 96000.0, 256);
        ASSERT_NE(other, nullptr);
        other->prepareToPlay(96000.0, 256);
        // One block of silence at the build's own width, at 96000 Hz, unlike the running
        // instance's 48000 Hz.
        juce::AudioBuffer<float> buffer(build.maxInputs, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        other->processBlock(buffer, midi);
        other->releaseResources();
    }
    // The audio thread ends on its own after its 300 rounds; the writer is stopped only after it,
    // so parameter writes span the whole audio run.
    audio.join();
    stop = true;
    writer.stop();
    running->releaseResources();
    EXPECT_TRUE(finite.load());
}

TEST(RastrelHosting, AHostBypassFadesToDryAlsoInOneOversizedBlock)
{
    for (const char* product : { "Zarq Vrek Stereo", "Zarq Rastrel" })
    {
        SCOPED_TRACE(product);
        // One block longer than the 48000 frames run before it, prepared with that block as its
        // maximum.
        const int block = 70000;
        auto plugin = zarqtest::loadVst3(product, 48000.0, block);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(48000.0, block);
        const auto tone = [](int frame, int) { return 0.3f * (float) std::sin(0.02 * frame); };
        // A second of tone through the effect in 1024-frame blocks before the bypassed block.
        run(*plugin, 2, 1024, 48000, tone);
        bool finite = false;
        // A bypassed run of one 70000-frame block; its last 64 frames must equal the dry tone at
        // the same frame index within 1e-3, so the fade to dry ends inside the block.
        const auto out = run(*plugin, 2, block, block, tone, &finite, true);
        EXPECT_TRUE(finite);
        for (int i = block - 64; i < block; ++i)
            EXPECT_NEAR(out[(size_t) i], tone(i, 0), 1e-3f) << i;
        plugin->releaseResources();
    }
}
