// Lumeria's parameters: the table's facts, the coupled band edges and channels (Link, Copy, Flip),
// its special texts, MIDI keys and the rate its frequency texts follow.

#include "TickedLumeria.h"

#include "LumeriaValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace zarqtest;
using namespace LumeriaParam;

namespace
{
struct Band
{
    float high, low, centre, width;
};

Band bandOf(Lumeria& l, int channel)
{
    // Channel 0 uses offset 0 and any other channel uses channelStride, the distance from each
    // left parameter to its right counterpart.
    const int d = channel == 0 ? 0 : channelStride;
    return { l.getIndexedParameter(lHigh + d), l.getIndexedParameter(lLow + d), l.getIndexedParameter(lCenter + d),
             l.getIndexedParameter(lBandWidth + d) };
}

void expectBand(Lumeria& l, int channel, Band expected, const char* what)
{
    const auto b = bandOf(l, channel);
    EXPECT_NEAR(b.high, expected.high, 1e-6f) << what;
    EXPECT_NEAR(b.low, expected.low, 1e-6f) << what;
    EXPECT_NEAR(b.centre, expected.centre, 1e-6f) << what;
    EXPECT_NEAR(b.width, expected.width, 1e-6f) << what;
}

/** Left edges `high` and `low`, written so that neither is clamped by the other. */
void setEdges(Lumeria& l, float high, float low, int channel = 0)
{
    // High goes to 1.0 first so Low can't be stopped by the old High. For example, writing Low 0.8
    // against the default High 0.751 would stop it at 0.751. High is written last and stops at Low
    // if it is below it.
    const int d = channel == 0 ? 0 : channelStride;
    l.setIndexedParameter(lHigh + d, 1.0f);
    l.setIndexedParameter(lLow + d, low);
    l.setIndexedParameter(lHigh + d, high);
}
} // namespace

TEST(LumeriaParameters, TheTableAnswersItsFlagsStepsAndSyncAsListed)
{
    TickedLumeria l;
    const auto& table = *l.getParameterTable();
    // 37 parameters. The three lists give, for each index, its meta flag, stat flag and whether it
    // can follow tempo.
    ASSERT_EQ(table.size(), 37);
    const std::vector<int> meta { 0, 1, 5, 6, 7, 8, 10, 11, 12, 13, 14, 21, 22, 23 };
    const std::vector<int> stat { 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14 };
    const std::vector<int> sync { 2, 22, 34, 35, 36 };
    const auto in = [](const std::vector<int>& list, int i) { return std::find(list.begin(), list.end(), i) != list.end(); };
    for (int i = 0; i < 37; ++i)
    {
        EXPECT_EQ(l.isMetaIndexedParameter(i), in(meta, i)) << i;
        EXPECT_EQ(l.getIndexedParameterStat(i), in(stat, i)) << i;
        EXPECT_EQ(table[i].canSync(), in(sync, i)) << i;
        // Discrete means index 30 or lower with fewer than 1024 steps, so the 1024-step parameters
        // 31 to 36 are continuous.
        EXPECT_EQ(l.getIndexedParameterDiscrete(i), i <= 30 && table[i].numSteps < 1024) << i;
    }
    for (int i : { 9, 15, 16, 17, 18, 19, 20, 23 })
        EXPECT_EQ(l.getIndexedParameterNumSteps(i), 2) << i;
    for (int i = 24; i <= 30; ++i)
        EXPECT_EQ(l.getIndexedParameterNumSteps(i), 8) << i;
    EXPECT_EQ(l.getIndexedParameterNumSteps(0), 16);
    for (int i = 31; i <= 36; ++i)
        EXPECT_EQ(l.getIndexedParameterNumSteps(i), 1024) << i;
    EXPECT_EQ(l.getIndexedParameterName(19), "Flip");
    EXPECT_EQ(l.getIndexedParameterName(30), "Right Gain Agit");
}

TEST(LumeriaParameters, DefaultsAreFactoryRowZeroAt44100)
{
    // " 4000" and " 300" Hz, "0" dB at 44.1 kHz (the texts' own law, LumeriaValuesTest).
    TickedLumeria l;
    EXPECT_NEAR(l.getIndexedDefaultValue(lHigh), 0.751424f, 2e-6f);
    EXPECT_NEAR(l.getIndexedDefaultValue(lLow), 0.374230f, 2e-6f);
    EXPECT_NEAR(l.getIndexedDefaultValue(lGain), 0.888889f, 2e-6f);
    // The right Center is the mean of the default edges, (0.751424 + 0.374230) / 2 = 0.562827, and
    // BandWidth their difference, 0.377194.
    EXPECT_NEAR(l.getIndexedDefaultValue(rCenter), (0.751424f + 0.374230f) / 2.0f, 4e-6f);
    EXPECT_NEAR(l.getIndexedDefaultValue(rBandWidth), 0.751424f - 0.374230f, 4e-6f);
    EXPECT_EQ(l.getIndexedDefaultValue(mix), 1.0f);
    EXPECT_NEAR(l.getIndexedDefaultValue(interSpeed), 1.0f / 15.0f, 1e-7f);
    EXPECT_EQ(l.getProgramName(3), "Init Lumeria Stereo");
}

TEST(LumeriaParameters, EdgesCentreAndWidthMoveTogether)
{
    struct Case
    {
        const char* what;
        int index;
        float value;
        Band expected;
    };
    // Each starts from High 0.6, Low 0.4 (Center 0.5, BandWidth 0.2).
    const Case cases[] = {
        { "High below Low stops at Low", lHigh, 0.3f, { 0.4f, 0.4f, 0.4f, 0.0f } },
        { "Low above High stops at High", lLow, 0.8f, { 0.6f, 0.6f, 0.6f, 0.0f } },
        { "High moves the views", lHigh, 0.9f, { 0.9f, 0.4f, 0.65f, 0.5f } },
        { "Center moves both edges", lCenter, 0.3f, { 0.4f, 0.2f, 0.3f, 0.2f } },
        { "BandWidth moves both edges", lBandWidth, 0.6f, { 0.8f, 0.2f, 0.5f, 0.6f } },
        // Clipped at the top, BandWidth keeps what was set.
        { "Center clips High", lCenter, 0.9f, { 1.0f, 0.8f, 0.9f, 0.2f } },
    };
    for (const auto& c : cases)
    {
        // Each case uses a new instance, so a clamp from one case can't carry into the next.
        TickedLumeria l;
        setEdges(l, 0.6f, 0.4f);
        l.setIndexedParameter(c.index, c.value);
        expectBand(l, 0, c.expected, c.what);
        // The program holds what the processor holds; the right channel is untouched.
        EXPECT_NEAR(l.getProgram(0).lHigh, c.expected.high, 1e-6f) << c.what;
        EXPECT_NEAR(l.getProgram(0).lCenter, c.expected.centre, 1e-6f) << c.what;
        EXPECT_EQ(l.getIndexedParameter(rHigh), l.getIndexedDefaultValue(rHigh)) << c.what;
    }

    TickedLumeria l;
    l.setIndexedParameter(lBandWidth, 0.4f);
    l.setIndexedParameter(lCenter, 0.9f);
    // 0.9 + 0.2 clips to High 1.0, and Low is 0.9 - 0.2 = 0.7. BandWidth still reads 0.4, though
    // the edges now span 0.3.
    expectBand(l, 0, { 1.0f, 0.7f, 0.9f, 0.4f }, "Center 0.9 with BandWidth 0.4");
}

TEST(LumeriaParameters, ALinkedWriteIsRepeatedOnceOnTheOtherChannel)
{
    TickedLumeria l;
    setEdges(l, 0.7f, 0.1f, 0);
    setEdges(l, 0.9f, 0.5f, 1);
    l.setIndexedParameter(LumeriaParam::link, 1.0f);
    EXPECT_EQ(l.getIndexedParameter(LumeriaParam::link), 1.0f);

    // The right High stops at the right Low; the left keeps the value it was given.
    l.setIndexedParameter(lHigh, 0.3f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh), 0.3f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rHigh), 0.5f);

    // Linking works both ways: a right write is repeated on the left.
    l.setIndexedParameter(rGain, 0.25f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lGain), 0.25f);
    // 0.8 is stored on the right as 1.0, and the program holds the integer 1.
    l.setIndexedParameter(lReject, 0.8f);
    EXPECT_EQ(l.getIndexedParameter(rReject), 1.0f);
    EXPECT_EQ(l.getProgram(0).rReject, 1);

    // 0.2 turns Link off (program link 0), so the later left gain no longer reaches the right,
    // which keeps 0.25.
    l.setIndexedParameter(LumeriaParam::link, 0.2f);
    l.setIndexedParameter(lGain, 0.5f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rGain), 0.25f);
    EXPECT_EQ(l.getProgram(0).link, 0);
}

TEST(LumeriaParameters, CopyWritesOneChannelOntoTheOther)
{
    for (bool leftToRight : { true, false })
    {
        TickedLumeria l;
        const int from = leftToRight ? 0 : channelStride;
        const int to = leftToRight ? channelStride : 0;
        setEdges(l, 0.2f, 0.1f, leftToRight ? 0 : 1);
        setEdges(l, 0.9f, 0.8f, leftToRight ? 1 : 0); // wholly above: Low is written after High twice
        l.setIndexedParameter(lGain + from, 0.3f);
        l.setIndexedParameter(lReject + from, 1.0f);

        l.setIndexedParameter(leftToRight ? copyLeftToRight : copyRightToLeft, 1.0f);
        // Every one of the channelStride parameters starting at lGain must match the source. The
        // target High becomes 0.2 even though its Low was 0.8.
        for (int k = 0; k < channelStride; ++k)
            EXPECT_FLOAT_EQ(l.getIndexedParameter(lGain + to + k), l.getIndexedParameter(lGain + from + k))
                << (leftToRight ? "L->R " : "R->L ") << k;
        EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh + to), 0.2f);
    }
}

TEST(LumeriaParameters, FlipSwapsTheChannelsOnlyWhenItTurnsOn)
{
    TickedLumeria l;
    setEdges(l, 0.3f, 0.2f, 0);
    setEdges(l, 0.9f, 0.8f, 1);
    l.setIndexedParameter(lGain, 0.1f);
    l.setIndexedParameter(rReject, 1.0f);

    // Turning Flip on swaps all of each channel: edges, views, reject and gain.
    l.setIndexedParameter(flip, 1.0f);
    expectBand(l, 0, { 0.9f, 0.8f, 0.85f, 0.1f }, "left after the flip");
    expectBand(l, 1, { 0.3f, 0.2f, 0.25f, 0.1f }, "right after the flip");
    EXPECT_EQ(l.getIndexedParameter(lReject), 1.0f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rGain), 0.1f);

    l.setIndexedParameter(flip, 1.0f);
    expectBand(l, 0, { 0.9f, 0.8f, 0.85f, 0.1f }, "a second 1 swaps nothing");

    // Only a change from off to on swaps. A repeated 1 does nothing, and 0 then 1 swaps back.
    l.setIndexedParameter(flip, 0.0f);
    l.setIndexedParameter(flip, 1.0f);
    expectBand(l, 0, { 0.3f, 0.2f, 0.25f, 0.1f }, "off and on again swaps back");
}

TEST(LumeriaParameters, HostileValuesAreStoredWithinTheRange)
{
    TickedLumeria l;
    // NaN, infinity, 2 and -3 are each written to every parameter. All 37 are checked after each
    // write, because linked, copied, flipped and clamped writes can spread a value. A stored NaN
    // fails both comparisons.
    for (float hostile : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2.0f,
                           -3.0f })
        for (int i = 0; i < 37; ++i)
        {
            l.setIndexedParameter(i, hostile);
            for (int j = 0; j < 37; ++j)
            {
                const float v = l.getIndexedParameter(j);
                ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << "writing " << hostile << " to " << i << " left " << j << " at " << v;
            }
        }
}

TEST(LumeriaParameters, OwnTexts)
{
    TickedLumeria l;
    // loadSpeed's current text is a single space. Agitation switches between 0.5 and 0.51, while
    // Link already reads "linked" at 0.5.
    EXPECT_EQ(l.getIndexedParameterText(loadSpeed), " ");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(loadSpeed, 0.7f, 16), "on");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(agitation, 0.5f, 16), "off");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(agitation, 0.51f, 16), "on");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(LumeriaParam::link, 0.5f, 16), "linked");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(lReject, 0.2f, 16), "pass");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(rReject, 1.0f, 16), "reject");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(flip, 1.0f, 16), "flipped");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(copyLeftToRight, 0.0f, 16), "no");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(lGain, 0.0f, 16).trim(), "-96 dB");
    // Typed words read back; a text without a word of the pair leaves the value.
    EXPECT_EQ(l.getIndexedParameterValueFromText(lReject, "reject"), 1.0f);
    EXPECT_EQ(l.getIndexedParameterValueFromText(LumeriaParam::link, "unlinked"), 0.0f);
}

TEST(LumeriaParameters, MidiKeysGiveTheirNotesFrequency)
{
    TickedLumeria l;
    // MIDI note 69 gives each frequency parameter the value its text "440" gives. Mix maps key 127
    // to 1, and gain is linear in the key: 64 gives 64/127.
    for (int i : { lHigh, lLow, lCenter, rHigh, rLow, rCenter })
        EXPECT_FLOAT_EQ(l.convertKeyBoardValue(i, 69, 0), l.frequency("440")) << i;
    EXPECT_EQ(l.convertKeyBoardValue(mix, 127, 0), 1.0f);
    EXPECT_FLOAT_EQ(l.convertKeyBoardValue(lGain, 64, 0), 64.0f / 127.0f);
}

TEST(LumeriaParameters, FrequencyTextsFollowTheInstancesOwnRate)
{
    TickedLumeria a;
    ASSERT_TRUE(a.prepare(2, 44100.0));
    a.setIndexedParameter(lHigh, 1.0f);
    EXPECT_EQ(a.text(lHigh), "22050 Hz");
    const float at44 = a.frequency("1000");

    TickedLumeria b;
    ASSERT_TRUE(b.prepare(2, 96000.0));
    b.setIndexedParameter(lHigh, 1.0f);
    // The top value reads 22050 Hz at both 44.1 and 96 kHz, yet "1000" maps to a different value
    // at 96 kHz.
    EXPECT_EQ(b.text(lHigh), "22050 Hz"); // the top row reads 22050 Hz at every rate
    EXPECT_NE(b.frequency("1000"), at44);

    // A 32 kHz host keeps the 44.1 kHz scale; the other instance is left alone.
    TickedLumeria c;
    // 32 kHz gives the same value as 44.1 kHz. Preparing c leaves a's texts and values as they
    // were, so the rate belongs to each instance.
    ASSERT_TRUE(c.prepare(2, 32000.0));
    EXPECT_EQ(c.frequency("1000"), at44);
    EXPECT_EQ(a.text(lHigh), "22050 Hz");
    EXPECT_EQ(a.frequency("1000"), at44);
}

TEST(LumeriaParameters, AFrequencyTextSetsTheRowOfItsTextAtEveryRate)
{
    // The filter's rows sound alike at every rate: a text sets the row that reads it at 44.1 kHz,
    // 22.05 × 1000^(row / 511) Hz, on both channels.
    const double rowOf1000 = 511.0 * std::log(1000.0 / 22.05) / std::log(1000.0);
    for (double rate : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        TickedLumeria l;
        ASSERT_TRUE(l.prepare(2, rate));
        for (int channel : { 0, 1 })
            setEdges(l, l.frequency("1000"), 0.0f, channel);
        juce::AudioBuffer<float> buffer(2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        // A 64-sample silent block is enough for each channel to take the new edge values as its
        // row targets.
        l.processBlock(buffer, midi); // the block takes the values
        for (const auto& channel : l.channels)
            EXPECT_NEAR(channel.getHighRowTarget(), rowOf1000, 0.01) << rate;
    }
}

TEST(LumeriaParameters, MonoIsAcceptedOnlyWhenAsked)
{
    TickedLumeria stereoOnly;
    EXPECT_TRUE(stereoOnly.prepare(2, 48000.0));
    // A default instance refuses one channel, and one built with true accepts one or two. A mono
    // input with a stereo output is refused even then.
    EXPECT_FALSE(stereoOnly.prepare(1, 48000.0));
    TickedLumeria monoToo(true);
    EXPECT_TRUE(monoToo.prepare(1, 48000.0));
    EXPECT_TRUE(monoToo.prepare(2, 48000.0));

    juce::AudioProcessor::BusesLayout mixed;
    mixed.inputBuses.add(juce::AudioChannelSet::mono());
    mixed.outputBuses.add(juce::AudioChannelSet::stereo());
    EXPECT_FALSE(monoToo.checkBusesLayoutSupported(mixed));
}
