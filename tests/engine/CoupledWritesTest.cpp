// Writes that move other parameters (a coupling in the parameter table), and host writes taken by
// the audio thread in real time: on the engine's test effect with a small table installed.

#include "HostListener.h"
#include "TableEffect.h"
#include "ZarqParameter.h"

#include "engine/BandEdges.h"
#include "engine/ValueFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

using zarqtest::Slots;
using zarqtest::TableEffect;

namespace
{
enum Index
{
    left = 0,
    right,
    sum,
    level,
    rate,
    amount,
    agitation,
    rightAgit
};

/** Left and Right, and their sum (clipped to 1): writing a side moves the sum, writing the sum
    splits it evenly between the sides. */
uint32_t sumRule(int written, float value, float* v) noexcept
{
    enum Member { l, r, s };
    v[written] = value;
    if (written == s)
    {
        v[l] = v[r] = 0.5f * value;
        return (1u << l) | (1u << r);
    }
    v[s] = std::min(1.0f, v[l] + v[r]);
    return 1u << s;
}

const Coupling& sides()
{
    static const Coupling c({ left, right, sum }, sumRule, { sum });
    return c;
}

const ParameterTable& table()
{
    static const ParameterTable t {
        row("Left").def(0.2f).family(families::perCent).inRecord().dsp(0).coupled(sides()),
        row("Right").def(0.3f).family(families::perCent).inRecord().dsp(1), // filed by the coupling
        row("Sum").def(0.5f).family(families::perCent).inRecord().coupled(sides()),
        row("Level").def(0.5f).family(families::perCent).inRecord().dsp(2),
        row("Rate").def(0.5f).family(families::perCent).syncMs().inRecord().dsp(3),
        row("Amount").family(families::agitationAmplitude).agitationAmplitude(0),
        row("Agitation").discreteSteps(2).family(families::onWhenNotZero).agitationSwitch(),
        row("Right Agit").discreteSteps(8).family(families::agitationSelector).agitationSelector(right),
    };
    return t;
}

/** A fresh effect whose first block has taken its defaults, nothing stored or heard yet. */
struct Fixture
{
    Fixture()
    {
        effect.setNonRealtime(false);
        effect.prepareToPlay(48000.0, 256);
        effect.takeSlots();
        effect.stored.clear();
    }

    ZarqParameter& param(int index) { return *dynamic_cast<ZarqParameter*>(effect.getParameters()[index]); }

    void processBlock()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        effect.processBlock(buffer, midi);
    }

    TableEffect effect { table() };
};

/** Runs `work` on a thread of its own, as the host's audio thread. */
void onAudioThread(const std::function<void()>& work)
{
    std::thread audio(work);
    audio.join();
}

std::vector<int> heardIndices(const zarqtest::HostListener& host)
{
    std::vector<int> indices;
    for (const auto& change : host.changes())
        indices.push_back(change.index);
    return indices;
}
} // namespace

//==================================================================================================
// Couplings

TEST(CoupledWrites, AWriteMovesItsCouplingAndEachValueGoesWhereItsRowSays)
{
    struct Case
    {
        const char* what;
        int index;
        float value;
        float left, right, sum;
        Slots stored;
        std::vector<int> heard;
        Slots slots;
    };
    // From Left 0.2, Right 0.3, Sum 0.5.
    const Case cases[] = {
        { "a side moves the sum, a view the program does not take", left, 0.4f, 0.4f, 0.3f, 0.7f,
          { { left, 0.4f } }, { sum }, { { 0, 0.4f } } },
        { "the sum is clipped by the rule", right, 0.9f, 0.2f, 0.9f, 1.0f, { { right, 0.9f } }, { sum },
          { { 1, 0.9f } } },
        { "the sum moves both sides, stored with it", sum, 0.8f, 0.4f, 0.4f, 0.8f,
          { { left, 0.4f }, { right, 0.4f }, { sum, 0.8f } }, { left, right }, { { 0, 0.4f }, { 1, 0.4f } } },
        { "an uncoupled value moves nothing else", level, 0.6f, 0.2f, 0.3f, 0.5f, { { level, 0.6f } }, {},
          { { 2, 0.6f } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixture f;
        zarqtest::HostListener host(f.effect);
        f.effect.setIndexedParameter(c.index, c.value);

        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(left), c.left);
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(right), c.right);
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(sum), c.sum);
        EXPECT_EQ(f.effect.stored, c.stored);
        EXPECT_EQ(heardIndices(host), c.heard) << "the host hears of every moved value, not of the written one";
        EXPECT_EQ(f.effect.takeSlots(), c.slots);
        for (int i : { left, right, sum })
            EXPECT_TRUE(f.effect.isParameterChanged(i)) << "the panel refreshes the whole coupling, " << i;
    }
}

namespace
{
enum BandMember
{
    bandLow = 0,
    bandHigh,
    bandCentre,
    bandWidth
};

const ParameterTable& clampingBandTable()
{
    static const Coupling band({ bandLow, bandHigh, bandCentre, bandWidth }, bandEdges::couplingRule,
                              { bandCentre, bandWidth });
    static const ParameterTable t {
        row("Low").def(0.2f).family(families::perCent).inRecord().dsp(0).coupled(band),
        row("High").def(0.6f).family(families::perCent).inRecord().dsp(1).coupled(band),
        row("Centre").def(0.4f).family(families::perCent).inRecord().coupled(band),
        row("Width").def(0.4f).family(families::perCent).inRecord().coupled(band),
    };
    return t;
}
} // namespace

TEST(CoupledWrites, AWrittenValueTheRuleClampsIsHeardAsTheValueTheEffectKept)
{
    struct Case
    {
        const char* what;
        int index;
        float value;
        std::vector<int> heard;
        float kept;
    };
    // From Low 0.2 and High 0.6.
    const Case cases[] = {
        { "an edge written past the other stops there", bandLow, 0.9f, { bandLow, bandCentre, bandWidth }, 0.6f },
        { "the other edge alike", bandHigh, 0.1f, { bandHigh, bandCentre, bandWidth }, 0.2f },
        { "an edge the rule leaves as written is not heard", bandLow, 0.5f, { bandCentre, bandWidth }, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TableEffect effect(clampingBandTable());
        zarqtest::HostListener host(effect);
        effect.setIndexedParameter(c.index, c.value);
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(c.index), c.kept);
        EXPECT_EQ(heardIndices(host), c.heard);
        const auto written = host.changesOf(c.index);
        if (! written.empty())
        {
            EXPECT_EQ(written.back(), c.kept) << "the host hears the value the effect kept";
        }
    }
}

TEST(CoupledWrites, ValuesMovedWithOneSetByHandKeepItThroughARecall)
{
    Fixture f;
    f.effect.interpolationPosition = 0.5f; // a recall is gliding
    f.effect.setIndexedParameter(sum, 0.6f);
    EXPECT_TRUE(f.effect.keptDuringInterpolation(sum));
    EXPECT_TRUE(f.effect.keptDuringInterpolation(left));
    EXPECT_TRUE(f.effect.keptDuringInterpolation(right));
    EXPECT_FALSE(f.effect.keptDuringInterpolation(level));
}

TEST(CoupledWrites, OnlyWritesThatStoreForTheSignalPathMayBeTakenByTheAudioThread)
{
    const auto& t = table();
    EXPECT_EQ(t[right].coupling, &sides()) << "a member is filed under its coupling";
    // Rate may follow the tempo: the audio thread snaps what it takes of it as the setter does.
    const std::pair<int, bool> cases[] = { { left, true },    { right, true },      { sum, true },
                                           { level, true },   { rate, true },       { amount, false },
                                           { agitation, false }, { rightAgit, false }, { 8, false } };
    for (auto [index, expected] : cases)
        EXPECT_EQ(t.storesForSignalPathOnly(index), expected) << index;
}

//==================================================================================================
// Host writes in real time

TEST(HostWritesInRealTime, TheNextBlockTakesWhatOnlyFeedsTheSignalPathAndTheRestWaitsForTheTimer)
{
    struct Case
    {
        int index;
        float value;
        Slots takenByTheBlock;
    };
    const Case cases[] = {
        { left, 0.7f, { { 0, 0.7f } } },
        { sum, 0.4f, { { 0, 0.2f }, { 1, 0.2f } } },
        { level, 0.9f, { { 2, 0.9f } } },
        { rate, 0.1f, { { 3, 0.1f } } }, // can follow the tempo, and does not now
        { amount, 0.6f, {} },  // an engine field
        { rightAgit, 1.0f, {} } // files the parameter into an agitation list
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(table()[c.index].name);
        Fixture f;
        const float before = f.effect.getIndexedParameter(c.index);
        onAudioThread([&] {
            f.param(c.index).setValue(c.value);
            f.processBlock();
        });
        EXPECT_FLOAT_EQ(f.param(c.index).getValue(), c.value) << "the host reads back what it wrote";
        EXPECT_EQ(f.effect.takeSlots(), c.takenByTheBlock);
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(c.index), c.takenByTheBlock.empty() ? before : c.value);
        EXPECT_TRUE(f.effect.stored.empty()) << "the program record waits for the setter";

        // The engine timer runs the setter: the record takes the value, and a value the block took
        // does not reach the DSP a second time.
        f.effect.applyPendingHostWrites();
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(c.index), c.value);
        EXPECT_FALSE(f.effect.stored.empty());
        const Slots again = f.effect.takeSlots();
        if (c.takenByTheBlock.empty())
            EXPECT_EQ(again.size(), (size_t) (table()[c.index].dspTarget >= 0 ? 1 : 0));
        else
            EXPECT_TRUE(again.empty()) << again.size() << " slots marked again";
    }
}

TEST(HostWritesInRealTime, ARowFollowingTheTempoIsTakenByTheNextBlockSnappedAsItsSetterSnapsIt)
{
    for (float value : { 0.83f, 0.31f, 0.0f, 1.0f })
    {
        SCOPED_TRACE(value);
        Fixture bySetter, byBlock;
        for (auto* f : { &bySetter, &byBlock })
        {
            f->effect.followTheTempo();
            f->effect.takeSlots();
            f->effect.stored.clear();
        }
        bySetter.effect.setIndexedParameter(rate, value);
        const float snapped = bySetter.effect.getIndexedParameter(rate);

        onAudioThread([&] {
            byBlock.param(rate).setValue(value);
            byBlock.processBlock();
        });
        EXPECT_EQ(byBlock.effect.takeSlots(), (Slots { { 3, snapped } }));
        EXPECT_FLOAT_EQ(byBlock.effect.getIndexedParameter(rate), snapped);
        EXPECT_TRUE(byBlock.effect.stored.empty()) << "the program record waits for the setter";

        // The setter runs later: the sync record takes the note value, and the DSP hears no change.
        byBlock.effect.applyPendingHostWrites();
        EXPECT_TRUE(byBlock.effect.takeSlots().empty());
        EXPECT_FLOAT_EQ(byBlock.effect.getIndexedParameter(rate), snapped);
        EXPECT_EQ(byBlock.effect.GetSyncNote(rate), bySetter.effect.GetSyncNote(rate));
        EXPECT_EQ(byBlock.effect.GetSyncNombre(rate), bySetter.effect.GetSyncNombre(rate));
        EXPECT_EQ(byBlock.effect.getIndexedParameterText(rate), bySetter.effect.getIndexedParameterText(rate));
    }
    // At 60 bpm (no tempo given) 83 ms snaps to a 64th note, 62.5 ms.
    Fixture f;
    f.effect.followTheTempo();
    onAudioThread([&] {
        f.param(rate).setValue(0.83f);
        f.processBlock();
    });
    EXPECT_NEAR(f.effect.getIndexedParameter(rate), 0.625f, 1e-4f);
}

TEST(HostWritesInRealTime, ARowStoredInAFormOfItsOwnIsTakenByTheNextBlockInThatForm)
{
    // A choice of three, kept as its step.
    static const ParameterTable steps {
        row("Choice").def(0.0f).family(families::perCent).inRecord().dsp(0).storedAs([](float v) noexcept {
            return std::floor(v * 2.0f + 0.5f) / 2.0f;
        }),
    };
    for (const auto& [written, kept] : { std::pair { 0.7f, 0.5f }, { 0.8f, 1.0f }, { 0.2f, 0.0f } })
    {
        SCOPED_TRACE(written);
        TableEffect effect { steps };
        effect.setNonRealtime(false);
        effect.prepareToPlay(48000.0, 256);
        effect.takeSlots();
        effect.stored.clear();
        auto& param = *dynamic_cast<ZarqParameter*>(effect.getParameters()[0]);
        onAudioThread([&] {
            param.setValue(written);
            juce::AudioBuffer<float> buffer(2, 256);
            buffer.clear();
            juce::MidiBuffer midi;
            effect.processBlock(buffer, midi);
        });
        EXPECT_EQ(effect.takeSlots(), (Slots { { 0, kept } }));
        effect.applyPendingHostWrites();
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(0), kept);
        EXPECT_EQ(effect.stored, (Slots { { 0, kept } })) << "the program keeps the form too";
        EXPECT_TRUE(effect.takeSlots().empty());
    }
}

TEST(HostWritesInRealTime, AWriteOnTheMessageThreadWinsOverAnEarlierOneWaitingForTheBlock)
{
    Fixture f;
    onAudioThread([&] { f.param(level).setValue(0.9f); });
    f.param(level).setValue(0.1f); // the message thread: applied at once
    onAudioThread([&] { f.processBlock(); });
    EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(level), 0.1f);
    EXPECT_FLOAT_EQ(f.param(level).getValue(), 0.1f);
    for (const auto& [slot, value] : f.effect.takeSlots())
        EXPECT_FLOAT_EQ(value, 0.1f) << "slot " << slot;
    f.effect.applyPendingHostWrites();
    EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(level), 0.1f);
}

//==================================================================================================
// A value the engine timer told the host, played back by the host

TEST(HostPlayback, AToldValueAHostWriteHasSinceMovedIsNotTakenBackAndTheHostHearsTheEffectsOwn)
{
    // VST3 hosts write back what the effect tells them from the message thread. A host write
    // landing between the telling and the playback (an offline render's block, the host's GUI)
    // must not be undone by it.
    for (const bool fromAudioThread : { false, true })
    {
        SCOPED_TRACE(fromAudioThread ? "played back to an offline render's block" : "played back on the message thread");
        Fixture f;
        f.effect.setNonRealtime(fromAudioThread);
        zarqtest::HostListener host(f.effect);
        const auto hostWrites = [&](int index, float value) {
            if (! fromAudioThread)
            {
                f.param(index).setValue(value);
                return;
            }
            onAudioThread([&] {
                f.param(index).setValue(value);
                f.processBlock();
            });
        };

        hostWrites(left, 0.4f);
        f.effect.sendDeferredNotifications();
        ASSERT_FALSE(host.changesOf(sum).empty());
        const float told = host.changesOf(sum).back(); // Sum 0.7
        hostWrites(right, 0.1f);                        // Sum 0.5, not told yet
        hostWrites(sum, told);                          // the stale playback
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(left), 0.4f);
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(right), 0.1f);
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(sum), 0.5f);

        host.clear();
        f.effect.sendDeferredNotifications();
        ASSERT_FALSE(host.changesOf(sum).empty());
        EXPECT_FLOAT_EQ(host.changesOf(sum).back(), 0.5f) << "the host's copy is the effect's again";

        hostWrites(sum, told); // the same value again is the host's own write now
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(sum), 0.7f);
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(left), 0.35f);
        EXPECT_FLOAT_EQ(f.effect.getIndexedParameter(right), 0.35f);
    }
}
