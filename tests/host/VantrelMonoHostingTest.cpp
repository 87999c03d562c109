// Zarq Vantrel Mono as a host sees it: the built VST3 and LV2 bundles loaded through JUCE's plug-in
// hosting: parameters, layouts, audio at every rate and block length, the bypass of long blocks,
// the state round trip and a refused state, and the editor while audio runs.

#include "EditorHosting.h"
#include "HostTestSupport.h"
#include "PluginLoader.h"
#include "VantrelMonoParameters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::layoutOf;
using zarqtest::stateOf;

const juce::String kProduct = "Zarq Vantrel Mono";
constexpr int kNumParameters = 31;

std::vector<float> valuesOf(juce::AudioPluginInstance& plugin)
{
    std::vector<float> v;
    for (auto* p : effectParameters(plugin))
        v.push_back(p->getValue());
    return v;
}

/** Channel `c` of what `plugin` gives for `total` frames of a mono input in blocks of `block`. */
std::vector<std::vector<float>> render(juce::AudioPluginInstance& plugin, int block, int total,
                                       const std::function<float(int)>& input, bool* finite, bool bypassed = false)
{
    std::vector<std::vector<float>> out(2);
    const int channels = plugin.getTotalNumOutputChannels();
    *finite = true;
    zarqtest::processInBlocks(
        plugin, std::max(2, channels), block, total,
        [&](juce::AudioBuffer<float>& buffer, int done, int n) {
            buffer.clear();
            for (int i = 0; i < n; ++i)
                buffer.setSample(0, i, input(done + i));
        },
        [&](const juce::AudioBuffer<float>& buffer, int, int n) {
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                {
                    out[(size_t) c].push_back(buffer.getSample(c, i));
                    *finite = *finite && std::isfinite(buffer.getSample(c, i));
                }
        },
        bypassed);
    return out;
}

/** The engine timer reports what a program change moved once more, from the plug-in's own
    message thread; JUCE's VST3 hosting keeps such reports as edits for the plug-in's controller
    until its own timer hands them over, which this test's loop never turns. A host write made
    before they are handed over would be undone by them: wait for the report (three engine
    ticks) and hand them over, as saving a state does. */
void handOverReportedEdits(juce::AudioPluginInstance& plugin)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    stateOf(plugin);
}
} // namespace

TEST(VantrelMonoHosting, TheBundlesShowTheThirtyOneParametersByNameNoneAutomatable)
{
    auto plugin = zarqtest::loadVst3(kProduct);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), kProduct);
    auto params = effectParameters(*plugin);
    ASSERT_EQ((int) params.size(), kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
    {
        EXPECT_EQ(params[(size_t) i]->getName(64), vantrelMonoParameterTable()[i].name) << i;
        EXPECT_FALSE(params[(size_t) i]->isAutomatable()) << i;
    }
    EXPECT_NEAR(params[4]->getDefaultValue(), 8.0f / 9.0f, 1e-6f);
    EXPECT_EQ(params[4]->getText(0.0f, 64), "-INF");
    EXPECT_EQ(params[9]->getCurrentValueAsText(), "  1.00 Hz");

    auto lv2 = zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct));
    ASSERT_NE(lv2, nullptr);
    EXPECT_EQ(lv2->getTotalNumInputChannels(), 1);
    EXPECT_EQ(lv2->getTotalNumOutputChannels(), 2);
    EXPECT_EQ((int) zarqtest::parametersByName(*lv2, kNumParameters, [](int i) {
                  return juce::String(vantrelMonoParameterTable()[i].name);
              }).size(),
              kNumParameters);
}

TEST(VantrelMonoHosting, TakesMonoOrStereoInAndStereoOutOrMonoToMono)
{
    struct Case
    {
        int in, out;
        bool accepted;
    };
    const Case cases[] = { { 1, 2, true }, { 2, 2, true }, { 1, 1, true }, { 2, 1, false } };
    for (const auto& c : cases)
    {
        auto plugin = zarqtest::loadVst3(kProduct);
        ASSERT_NE(plugin, nullptr);
        EXPECT_EQ(plugin->setBusesLayout(layoutOf(c.in, c.out)), c.accepted) << c.in << " -> " << c.out;
    }
}

TEST(VantrelMonoHosting, EveryLayoutRateAndBlockLengthGivesFiniteOutputAndTheImpulseFourSamplesLate)
{
    std::minstd_rand noise(7);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (auto [in, out] : { std::pair { 1, 2 }, std::pair { 2, 2 }, std::pair { 1, 1 } })
        for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            auto plugin = zarqtest::loadVst3(kProduct, rate, 4096);
            ASSERT_NE(plugin, nullptr);
            ASSERT_TRUE(plugin->setBusesLayout(layoutOf(in, out)));
            for (int block : { 1, 64, 1023, 4096 })
            {
                plugin->prepareToPlay(rate, block);
                bool finite = false;
                // The source rests at the listener: the line's shortest delay, 4 samples.
                const int impulseAt = 40000;
                const auto r = render(*plugin, block, impulseAt + 64, [&](int frame) {
                    return frame == impulseAt ? 1.0f : frame < impulseAt - 20000 ? sample(noise) : 0.0f;
                }, &finite);
                EXPECT_TRUE(finite) << in << "->" << out << " " << rate << " Hz, block " << block;
                int first = -1;
                for (int i = impulseAt - 16; i < (int) r[0].size() && first < 0; ++i)
                    if (std::fabs(r[0][(size_t) i]) > 1e-3f)
                        first = i;
                EXPECT_EQ(first, impulseAt + 4) << in << "->" << out << " " << rate << " Hz, block " << block;
            }
            plugin->releaseResources();
        }
}

TEST(VantrelMonoHosting, WithTheWrappersBypassLongBlocksRunAndGlideToDry)
{
    auto plugin = zarqtest::loadVst3(kProduct, 48000.0, 8192);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 8192);
    const auto input = [](int frame) { return 0.5f * (float) std::sin(0.01 * frame); };
    bool finite = false;
    render(*plugin, 8192, 8 * 8192, input, &finite);
    const auto r = render(*plugin, 8192, 12 * 8192, input, &finite, true);
    ASSERT_TRUE(finite);
    float worst = 0.0f;
    for (size_t i = r[0].size() - 8192; i < r[0].size(); ++i)
        for (int c = 0; c < 2; ++c)
            worst = std::max(worst, std::abs(r[(size_t) c][i] - input((int) i)));
    EXPECT_LT(worst, 1e-3f);
    plugin->releaseResources();
}

TEST(VantrelMonoHosting, BothFormatsRestoreTheFiveProgramsAndPlayThemAndARefusedStateChangesNothing)
{
    const std::function<std::unique_ptr<juce::AudioPluginInstance>()> loaders[] = {
        [] { return zarqtest::preparedOffline(zarqtest::loadVst3(kProduct, 48000.0, 512), 48000.0, 512); },
        [] {
            return zarqtest::preparedOffline(zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct), 48000.0, 512), 48000.0,
                                             512);
        },
    };
    const auto input = [](int frame) { return 0.5f * (float) std::sin(0.031 * frame); };
    for (const auto& load : loaders)
    {
        auto source = load();
        ASSERT_NE(source, nullptr);
        for (int program = 0; program < 5; ++program)
        {
            source->setCurrentProgram(program);
            handOverReportedEdits(*source);
            auto params = effectParameters(*source);
            params[10]->setValueNotifyingHost(0.1f * (float) program);
            params[8]->setValueNotifyingHost(0.2f + 0.1f * (float) program);
            bool finite = false;
            render(*source, 512, 512, input, &finite);
        }
        source->setCurrentProgram(2);
        bool finite = false;
        render(*source, 512, 512, input, &finite);
        const auto saved = stateOf(*source);

        // The state holds all five programs bit for bit; the current one shows and plays alike
        // from two fresh restores.
        auto restored = load();
        auto again = load();
        ASSERT_NE(restored, nullptr);
        ASSERT_NE(again, nullptr);
        restored->setStateInformation(saved.getData(), (int) saved.getSize());
        again->setStateInformation(saved.getData(), (int) saved.getSize());
        render(*restored, 512, 512, input, &finite);
        render(*again, 512, 512, input, &finite);
        EXPECT_EQ(stateOf(*restored), saved);
        // Program 2 is current, with what it was given.
        const auto shown = valuesOf(*restored);
        EXPECT_FLOAT_EQ(shown[10], 0.2f);
        EXPECT_FLOAT_EQ(shown[8], 0.4f);
        EXPECT_EQ(render(*restored, 512, 48000, input, &finite), render(*again, 512, 48000, input, &finite));

        const auto held = stateOf(*restored);
        const auto values = valuesOf(*restored);
        const juce::MemoryBlock garbage("not a state at all, just some bytes", 36);
        restored->setStateInformation(garbage.getData(), (int) garbage.getSize());
        juce::MemoryBlock truncated(held.getData(), held.getSize() / 2);
        restored->setStateInformation(truncated.getData(), (int) truncated.getSize());
        render(*restored, 512, 512, input, &finite);
        EXPECT_EQ(valuesOf(*restored), values);
        EXPECT_EQ(stateOf(*restored), held);
    }
}

TEST(VantrelMonoHosting, TheEditorOpensAndClosesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    zarqtest::checkEditorOpensAndClosesWhileAudioRunsAndParametersChange({ "Zarq Vantrel Mono" }, kNumParameters, 520, 7);
}
