/*
 * Checks how the effect maps host output channels to its eight speaker slots, per layout and per
 * build format, and how it answers channel-count queries. ChannelProbe sets the input and output
 * counts directly and exposes surroundOut. allocate fills every slot with the address of
 * leftAlone, runs allocateSurroundOut on a fresh buffer, and slotsAsChannels turns each pointer
 * back into a channel index by comparing it with the buffer's read pointers, so a row shows per
 * slot a channel, u for untouched, nul for null, or -3 for any other pointer.
 */
#include "SpeakerSlotMap.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

namespace
{
using Layout = SpeakerSlotMap::Layout;
using Format = DeliverableInfo::Format;
using Row = SpeakerSlotMap::Row;
constexpr int u = SpeakerSlotMap::unused;
/** A slot allocateSurroundOut nulled, as slotsAsChannels shows it. */
constexpr int nul = -2;

/** Test effect whose channel counts and speaker slots a test can set and read. */
struct ChannelProbe : zarqtest::TestEffect
{
    explicit ChannelProbe(Format format = Format::standalone) : zarqtest::TestEffect(infoFor(format)) {}

    static DeliverableInfo infoFor(Format format)
    {
        auto info = makeInfo();
        info.format = format;
        return info;
    }

    void setChannels(int ins, int outs)
    {
        // Writes the counts directly, without a prepare call, so one effect can be probed at many
        // counts.
        numInputChannels = ins;
        numOutputChannels = outs;
    }

    using MyEffect::surroundOut;
};

/** Marks every slot so that a slot left alone is told apart from one that was set. */
float leftAlone[1];

/** Slot k as a channel index of `buffer`, `u` when left alone, `nul` when null. */
Row slotsAsChannels(const ChannelProbe& effect, juce::AudioBuffer<float>& buffer)
{
    Row row {};
    for (size_t slot = 0; slot < 8; ++slot)
    {
        const float* p = effect.surroundOut[slot];
        // Starts as u, nul or -3 (a pointer into none of the buffer's channels); the loop below
        // replaces it with the channel it points at.
        row[slot] = p == leftAlone ? u : p == nullptr ? nul : -3;
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            if (p == buffer.getReadPointer(c))
                row[slot] = c;
    }
    return row;
}

Row allocate(ChannelProbe& effect, int bufferChannels)
{
    for (auto& slot : effect.surroundOut)
        slot = leftAlone;

    juce::AudioBuffer<float> buffer(bufferChannels, 16);
    effect.allocateSurroundOut(buffer);
    return slotsAsChannels(effect, buffer);
}

struct SlotCase
{
    Layout layout;
    Row standaloneAndAudioUnit;
    Row vst;
};

// Speaker slots 0..7 <- host channel. Only five outputs differ between the builds.
const SlotCase slotCases[] = {
    { Layout::out8, { 0, 1, 4, 6, 7, 2, 3, 5 }, { 0, 1, 4, 6, 7, 2, 3, 5 } },
    { Layout::out5p1, { 0, 1, 2, 4, 5, u, u, 3 }, { 0, 1, 2, 4, 5, u, u, 3 } },
    { Layout::out5, { 0, 1, 4, 2, 3, u, u, u }, { 0, 1, 2, 3, 4, u, u, u } },
    { Layout::quad, { 0, 1, u, 2, 3, u, u, u }, { 0, 1, u, 2, 3, u, u, u } },
    { Layout::stereo, { 0, 1, u, u, u, u, u, u }, { 0, 1, u, u, u, u, u, u } },
    { Layout::other, { 0, u, u, u, u, u, u, u }, { 0, u, u, u, u, u, u, u } },
};
} // namespace

TEST(SpeakerSlotMap, EachLayoutFeedsItsSlotsFromTheChannelsOfItsBuild)
{
    for (const auto& c : slotCases)
    {
        // The case's position in slotCases, printed on failure.
        const int row = (int) (&c - slotCases);
        EXPECT_EQ(SpeakerSlotMap::channelsForSlots(c.layout, Format::standalone), c.standaloneAndAudioUnit) << row;
        EXPECT_EQ(SpeakerSlotMap::channelsForSlots(c.layout, Format::audioUnit), c.standaloneAndAudioUnit) << row;
        EXPECT_EQ(SpeakerSlotMap::channelsForSlots(c.layout, Format::vst), c.vst) << row;
    }
}

// For each format and layout, every output channel 0..outputs-1 feeds exactly one slot and no slot
// names a channel outside that range.
TEST(SpeakerSlotMap, EveryLayoutUsesEachOfItsChannelsExactlyOnce)
{
    const struct
    {
        Layout layout;
        int outputs;
    } layouts[] = { { Layout::out8, 8 }, { Layout::out5p1, 6 }, { Layout::out5, 5 },
                    { Layout::quad, 4 }, { Layout::stereo, 2 }, { Layout::other, 1 } };

    for (auto format : { Format::vst, Format::audioUnit, Format::standalone })
        for (const auto& l : layouts)
        {
            int uses[8] = {};
            for (int channel : SpeakerSlotMap::channelsForSlots(l.layout, format))
                if (channel != u)
                {
                    ASSERT_GE(channel, 0);
                    ASSERT_LT(channel, l.outputs);
                    ++uses[channel];
                }

            for (int channel = 0; channel < l.outputs; ++channel)
                EXPECT_EQ(uses[channel], 1) << "outputs " << l.outputs << " channel " << channel;
        }
}

// isStereo holds only at 2 in and 2 out, so before any prepare the counts are 2 and 2.
TEST(ChannelLayout, BeforeTheFirstPrepareTheEffectIsStereo)
{
    ChannelProbe effect;
    EXPECT_TRUE(effect.isStereo());
    EXPECT_TRUE(effect.isInStereo());
    EXPECT_TRUE(effect.isOutStereo());
    EXPECT_FALSE(effect.isMono());
    EXPECT_FALSE(effect.isMonoStereo());
}

// Each query compares exact counts: 1 in and 8 out is none of mono, stereo or mono-stereo, and 0
// in matches no input query.
TEST(ChannelLayout, QueriesCompareTheCountsExactly)
{
    ChannelProbe effect;
    const struct
    {
        int ins, outs;
        bool mono, stereo, monoStereo, inMono, inStereo;
    } cases[] = {
        { 1, 1, true, false, false, true, false },
        { 2, 2, false, true, false, false, true },
        { 1, 2, false, false, true, true, false },
        { 2, 1, false, false, false, false, true },
        { 1, 8, false, false, false, true, false },
        { 0, 2, false, false, false, false, false },
    };
    for (const auto& c : cases)
    {
        effect.setChannels(c.ins, c.outs);
        EXPECT_EQ(effect.isMono(), c.mono) << c.ins << "/" << c.outs;
        EXPECT_EQ(effect.isStereo(), c.stereo) << c.ins << "/" << c.outs;
        EXPECT_EQ(effect.isMonoStereo(), c.monoStereo) << c.ins << "/" << c.outs;
        EXPECT_EQ(effect.isInMono(), c.inMono) << c.ins << "/" << c.outs;
        EXPECT_EQ(effect.isInStereo(), c.inStereo) << c.ins << "/" << c.outs;
    }

    // For outputs 0 to 9 each output query is true at exactly its own count, so 0, 3 and 9 outputs
    // make all seven false.
    for (int outs = 0; outs <= 9; ++outs)
    {
        effect.setChannels(2, outs);
        const bool flags[] = { effect.isOutMono(), effect.isOutStereo(), effect.isOutQuad(), effect.isOut5(),
                               effect.isOut5p1(), effect.isOut7(), effect.isOut8() };
        const int counts[] = { 1, 2, 4, 5, 6, 7, 8 };
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(flags[i], outs == counts[i]) << "outs " << outs << " query for " << counts[i];
    }
}

// Output counts without a layout (3, 7, 9) feed only slot 0 and null the rest, although 7 has its
// own query; only 5 outputs differ between builds, slot 2 taking channel 4 or 2.
TEST(ChannelLayout, SurroundOutTakesEachOutputCountsChannelsInSlotOrder)
{
    const struct
    {
        int outputs;
        Row standaloneAndAudioUnit;
        Row vst;
    } cases[] = {
        { 1, { 0, nul, nul, nul, nul, nul, nul, nul }, { 0, nul, nul, nul, nul, nul, nul, nul } },
        { 2, { 0, 1, nul, nul, nul, nul, nul, nul }, { 0, 1, nul, nul, nul, nul, nul, nul } },
        { 3, { 0, nul, nul, nul, nul, nul, nul, nul }, { 0, nul, nul, nul, nul, nul, nul, nul } },
        { 4, { 0, 1, nul, 2, 3, nul, nul, nul }, { 0, 1, nul, 2, 3, nul, nul, nul } },
        { 5, { 0, 1, 4, 2, 3, nul, nul, nul }, { 0, 1, 2, 3, 4, nul, nul, nul } },
        { 6, { 0, 1, 2, 4, 5, nul, nul, 3 }, { 0, 1, 2, 4, 5, nul, nul, 3 } },
        { 7, { 0, nul, nul, nul, nul, nul, nul, nul }, { 0, nul, nul, nul, nul, nul, nul, nul } },
        { 8, { 0, 1, 4, 6, 7, 2, 3, 5 }, { 0, 1, 4, 6, 7, 2, 3, 5 } },
        { 9, { 0, nul, nul, nul, nul, nul, nul, nul }, { 0, nul, nul, nul, nul, nul, nul, nul } },
    };

    ChannelProbe standalone(Format::standalone), audioUnit(Format::audioUnit), vst(Format::vst);
    for (const auto& c : cases)
    {
        for (auto* effect : { &standalone, &audioUnit, &vst })
            effect->setChannels(2, c.outputs);

        EXPECT_EQ(allocate(standalone, c.outputs), c.standaloneAndAudioUnit) << c.outputs;
        EXPECT_EQ(allocate(audioUnit, c.outputs), c.standaloneAndAudioUnit) << c.outputs;
        EXPECT_EQ(allocate(vst, c.outputs), c.vst) << c.outputs;
    }
}

// Starting from a cleared buffer, allocation must drop its cleared flag.
TEST(ChannelLayout, SurroundOutMarksTheBufferAsHoldingSound)
{
    ChannelProbe effect;
    juce::AudioBuffer<float> buffer(2, 16);
    buffer.clear();
    ASSERT_TRUE(buffer.hasBeenCleared());

    effect.allocateSurroundOut(buffer);
    EXPECT_FALSE(buffer.hasBeenCleared());
}

// With 0 outputs slot 0 is nulled as well; with 8 outputs declared but a 2-channel buffer, slots
// whose channel lies past the buffer's end are nulled instead of pointing beyond it.
TEST(ChannelLayout, SlotsWhoseChannelTheBufferLacksAreNulledNotReadPastTheBuffer)
{
    ChannelProbe effect;

    effect.setChannels(0, 0);
    EXPECT_EQ(allocate(effect, 0), (Row { -2, nul, nul, nul, nul, nul, nul, nul }));

    effect.setChannels(2, 8);
    EXPECT_EQ(allocate(effect, 2), (Row { 0, 1, -2, -2, -2, -2, -2, -2 }));
}
