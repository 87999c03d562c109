// Zarq Stilmo and Zarq Stilmo Stereo restored in the orders hosts use: the state set before the
// plug-in is prepared (VST3 allows setState before activation; JUCE's VST3 adapter prepares only
// on activation) and after, at 44.1, 88.2, 96 and 192 kHz, through the built bundles (LV2
// instantiates at its rate, so its plug-in always restores after it is prepared). The held loops
// that come out are the saved instance's, also when its voices moved after the first block. A
// held sound the host's rate cannot keep and a truncated sound block are reported to the host as
// a change of the state; the first leaves the effect recording, the second loses nothing held.

#include "HostTestSupport.h"
#include "MessageLoop.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace stilmoRestoreOrderHosting
{
using namespace zarqtest;

constexpr int kBlock = 512;

float sine(int frame, int channel)
{
    return 0.5f * (float) std::sin(0.013 * frame + 0.7 * channel);
}

float silence(int, int)
{
    return 0.0f;
}

/** One bundle of one build. */
struct Build
{
    const char* product;
    bool lv2;

    std::string what() const { return std::string(product) + (lv2 ? " LV2" : " VST3"); }

    std::unique_ptr<juce::AudioPluginInstance> load(double rate) const
    {
        return lv2 ? loadLv2(lv2UriFor(product), rate, kBlock) : loadVst3(product, rate, kBlock);
    }
};

const Build kBuilds[] = {
    { "Zarq Stilmo", false },
    { "Zarq Stilmo Stereo", false },
    { "Zarq Stilmo", true },
    { "Zarq Stilmo Stereo", true },
};

/** The effect's parameter of that name (a format may list them in another order). */
juce::AudioProcessorParameter& parameter(juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName(64) == name)
            return *p;
    ADD_FAILURE() << "no parameter " << name;
    static juce::AudioParameterFloat none("none", "none", 0.0f, 1.0f, 0.0f);
    return none;
}

/** What a host hears of the plug-in's state as a whole: changes that are no parameter's. */
struct StateChanges final : juce::AudioProcessorListener
{
    explicit StateChanges(juce::AudioProcessor& p) : processor(p) { processor.addListener(this); }
    ~StateChanges() override { processor.removeListener(this); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++count;
    }

    juce::AudioProcessor& processor;
    std::atomic<int> count { 0 };
};

/** Loaded and prepared offline at `rate` (a host write counts from the next block), its loops
    with no random part over the newest 3 % of the capture; one second of sine recorded, then
    held. `afterAFirstBlock`: a block at the default values (the voices spread) comes first, as
    when the first writes reach the effect a block late. */
std::unique_ptr<juce::AudioPluginInstance> heldSource(const Build& build, double rate, bool afterAFirstBlock = false)
{
    auto plugin = preparedOffline(build.load(rate), rate, kBlock);
    if (plugin == nullptr)
        return nullptr;
    if (afterAFirstBlock)
        run(*plugin, 2, kBlock, kBlock, sine);
    parameter(*plugin, "Random Dur").setValueNotifyingHost(0.0f);
    parameter(*plugin, "Stereo").setValueNotifyingHost(0.0f);
    parameter(*plugin, "Duration").setValueNotifyingHost(0.025f);
    run(*plugin, 2, kBlock, kBlock, sine);
    parameter(*plugin, "Center").setValueNotifyingHost(0.9825f);
    run(*plugin, 2, kBlock, (int) rate, sine);
    parameter(*plugin, "Stilmo").setValueNotifyingHost(1.0f);
    run(*plugin, 2, kBlock, 4096, sine);
    return plugin;
}

/** Gives a loaded plug-in `state` before it is prepared (offline) at `rate`, or after. */
void restore(juce::AudioPluginInstance& plugin, double rate, const juce::MemoryBlock& state, bool restoreFirst)
{
    plugin.setNonRealtime(true);
    if (! restoreFirst)
        plugin.prepareToPlay(rate, kBlock);
    plugin.setStateInformation(state.getData(), (int) state.getSize());
    if (restoreFirst)
        plugin.prepareToPlay(rate, kBlock);
}

float peakOf(const std::vector<float>& v, size_t from = 0)
{
    float peak = 0.0f;
    for (size_t i = from; i < v.size(); ++i)
        peak = std::max(peak, std::abs(v[i]));
    return peak;
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b, size_t from)
{
    float worst = a.size() == b.size() ? 0.0f : 1.0e9f;
    for (size_t i = from; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

/** The plug-in's own chunk inside a VST3 host state. */
juce::MemoryBlock vst3ChunkOf(const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock chunk;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName("IComponent"))
            chunk.fromBase64Encoding(component->getAllSubText());
    return chunk;
}

// Past the restored voices' fade-in and the gain's glide from silence, the loops are the saved
// instance's, sample for sample.
constexpr int kHeard = 65536;
constexpr size_t kSettled = kHeard - 8192;

TEST(StilmoRestoreOrderHosting, AHeldStateRestoredBeforeOrAfterPreparingPlaysTheSavedLoopsAtEveryRate)
{
    for (const double rate : { 44100.0, 88200.0, 96000.0, 192000.0 })
        for (const auto& build : kBuilds)
        {
            const auto label = build.what() + ", " + std::to_string((int) rate) + " Hz";
            auto source = heldSource(build, rate);
            ASSERT_NE(source, nullptr) << label;
            const auto state = stateOf(*source);
            const auto saved = run(*source, 2, kBlock, kHeard, silence);
            ASSERT_GT(peakOf(saved, kSettled), 0.05f) << label << ": the saved loops";

            std::vector<float> heard[2];
            for (const bool restoreFirst : { true, false })
            {
                const auto order = label + (restoreFirst ? ", restored before preparing" : ", restored after");
                auto plugin = build.load(rate);
                ASSERT_NE(plugin, nullptr) << order;
                StateChanges host(*plugin);
                restore(*plugin, rate, state, restoreFirst);
                auto& out = heard[restoreFirst ? 0 : 1];
                out = run(*plugin, 2, kBlock, kHeard, silence);
                EXPECT_EQ(parameter(*plugin, "Stilmo").getValue(), 1.0f) << order;
                EXPECT_LT(largestDifference(out, saved, kSettled), 1.0e-5f) << order;
                EXPECT_TRUE(drainMessageQueue()) << order;
                EXPECT_EQ(host.count.load(), 0) << order << ": a sound kept is no change of the state";
                plugin->releaseResources();
            }
            EXPECT_LT(largestDifference(heard[0], heard[1], 0), 1.0e-6f) << label << ": the two orders";
            source->releaseResources();
        }
}

TEST(StilmoRestoreOrderHosting, AHeldStateSavedAfterTheVoicesMovedToTheMiddlePlaysTheSavedLoops)
{
    // The first block places the voices at the default spread; Stereo 0 then moves them to the
    // middle. The restored instance starts there: the source must be heard there as well.
    for (const auto& build : kBuilds)
    {
        auto source = heldSource(build, 96000.0, true);
        ASSERT_NE(source, nullptr) << build.what();
        const auto state = stateOf(*source);
        const auto saved = run(*source, 2, kBlock, kHeard, silence);
        ASSERT_GT(peakOf(saved, kSettled), 0.05f) << build.what() << ": the saved loops";

        auto plugin = build.load(96000.0);
        ASSERT_NE(plugin, nullptr) << build.what();
        restore(*plugin, 96000.0, state, false);
        const auto out = run(*plugin, 2, kBlock, kHeard, silence);
        EXPECT_LT(largestDifference(out, saved, kSettled), 1.0e-5f) << build.what();
        plugin->releaseResources();
        source->releaseResources();
    }
}

TEST(StilmoRestoreOrderHosting, AHeldSoundTheHostsRateCannotKeepIsReportedAndTheEffectRecords)
{
    for (const auto& build : kBuilds)
    {
        auto source = heldSource(build, 96000.0);
        ASSERT_NE(source, nullptr) << build.what();
        const auto state = stateOf(*source);

        // VST3 in either order; LV2 always restores after it is prepared.
        for (const bool restoreFirst : { true, false })
        {
            if (build.lv2 && restoreFirst)
                continue;
            const auto label = build.what() + (restoreFirst ? ", restored before preparing" : ", restored after");
            auto plugin = build.load(44100.0);
            ASSERT_NE(plugin, nullptr) << label;
            StateChanges host(*plugin);
            restore(*plugin, 44100.0, state, restoreFirst);
            // The input is heard again once the release's fades are over (a block tells LV2).
            run(*plugin, 2, kBlock, 4096, sine);
            const auto out = run(*plugin, 2, kBlock, 8192, [](int frame, int c) { return sine(frame + 4096, c); });
            float worst = 0.0f;
            for (int i = 0; i < 8192; ++i)
                worst = std::max(worst, std::abs(out[(size_t) i] - sine(i + 4096, 0)));
            EXPECT_LT(worst, 1.0e-5f) << label << ": recording";
            EXPECT_TRUE(runMessageLoopUntil([&] { return host.count.load() > 0; })) << label << ": the host is told";
            EXPECT_TRUE(runMessageLoopUntil([&] { return parameter(*plugin, "Stilmo").getValue() == 0.0f; }))
                << label << ": the host's copy of the switch";
            plugin->releaseResources();
        }
        source->releaseResources();
    }
}

TEST(StilmoRestoreOrderHosting, ATruncatedSoundBlockIsRefusedReportedAndLosesNothingHeldBeforeOrAfterPreparing)
{
    for (const char* product : { "Zarq Stilmo", "Zarq Stilmo Stereo" })
    {
        const Build build { product, false };
        auto source = heldSource(build, 96000.0);
        ASSERT_NE(source, nullptr) << product;
        const auto good = stateOf(*source);
        // Another held state, of other values, cut inside its sound.
        auto other = heldSource(build, 96000.0);
        ASSERT_NE(other, nullptr) << product;
        parameter(*other, "Pitch").setValueNotifyingHost(0.75f);
        run(*other, 2, kBlock, kBlock, sine);
        const auto truncated = vst3StateWithTruncatedChunk(stateOf(*other));
        ASSERT_GT(truncated.getSize(), 0u);

        for (const bool prepared : { true, false })
        {
            const auto label = build.what() + (prepared ? ", prepared" : ", not prepared yet");
            // Holding the saved sound: restored after preparing, or before.
            auto plugin = build.load(96000.0);
            ASSERT_NE(plugin, nullptr) << label;
            plugin->setNonRealtime(true);
            if (prepared)
                plugin->prepareToPlay(96000.0, kBlock);
            plugin->setStateInformation(good.getData(), (int) good.getSize());
            const auto held = vst3ChunkOf(stateOf(*plugin));
            ASSERT_GT(held.getSize(), 0u) << label;

            StateChanges host(*plugin);
            plugin->setStateInformation(truncated.getData(), (int) truncated.getSize());
            EXPECT_TRUE(vst3ChunkOf(stateOf(*plugin)) == held) << label << ": nothing held is lost";
            EXPECT_TRUE(runMessageLoopUntil([&] { return host.count.load() > 0; })) << label << ": the host is told";
            if (! prepared)
                plugin->prepareToPlay(96000.0, kBlock);
            EXPECT_EQ(parameter(*plugin, "Stilmo").getValue(), 1.0f) << label;
            EXPECT_NE(parameter(*plugin, "Pitch").getValue(), 0.75f) << label;
            const auto out = run(*plugin, 2, kBlock, kHeard, silence);
            auto reference = build.load(96000.0);
            ASSERT_NE(reference, nullptr);
            restore(*reference, 96000.0, good, false);
            const auto saved = run(*reference, 2, kBlock, kHeard, silence);
            EXPECT_GT(peakOf(out, kSettled), 0.05f) << label;
            EXPECT_LT(largestDifference(out, saved, kSettled), 1.0e-5f) << label << ": the held loops";
            plugin->releaseResources();
        }
        source->releaseResources();
    }
}
} // namespace stilmoRestoreOrderHosting
