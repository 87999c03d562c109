// Lumeria mono's parameters: the table's facts, the coupled band edges, its special texts and
// parsers, MIDI keys, the buses and the rate its rows and frequency texts follow.

#include "TickedLumeriaMono.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace zarqtest;
using namespace LumeriaMonoParam;

namespace
{
// Linear search over the whole list; an empty list answers false, so an index missing from every
// expectation list is expected to have the flag off.
bool contains(const std::vector<int>& list, int i) { return std::find(list.begin(), list.end(), i) != list.end(); }

// The values expected after a write to the band: the two edges and the Center and BandWidth views
// derived from them, all in 0..1 parameter units.
struct Band
{
    float high, low, centre, width;
};

/** High and Low, written so that neither is clamped by the other. */
void setEdges(LumeriaMono& l, float high, float low)
{
    // High goes to the top first so that Low cannot stop at an old, lower High, as the "Low above
    // High stops at High" case shows; High is written last and stops only if it is asked to go
    // below `low`. For example, going from High 0.3, Low 0.2 to 0.6, 0.4 by writing Low first
    // would leave Low at 0.3.
    l.setIndexedParameter(LumeriaMonoParam::high, 1.0f);
    l.setIndexedParameter(LumeriaMonoParam::low, low);
    l.setIndexedParameter(LumeriaMonoParam::high, high);
}
} // namespace

TEST(LumeriaMonoParameters, TheTableAnswersItsNamesFlagsStepsAndSyncAsListed)
{
    TickedLumeriaMono l;
    const auto& table = *l.getParameterTable();
    // Both the table and the processor's own count must agree on 24, since the loop below walks
    // indices 0..23 in all its arrays.
    ASSERT_EQ(table.size(), 24);
    ASSERT_EQ(l.getMyNumParameters(), 24);
    const char* names[] = { "Preset",           "SuperSlider",       "InterSpeed",        "Mix",
                            "Gain",             "High",              "Low",               "Center",
                            "BandWidth",        "Pass/Reject",       "LoadSpeed",         "Agitation 1 Ampl",
                            "Agitation 1 Speed", "Agitation",        "Center Agit",       "Band Agit",
                            "Mix Agit",         "Gain Agit",         "Agitation 2 Ampl",  "Agitation 3 Ampl",
                            "Agitation 4 Ampl", "Agitation 2 Speed", "Agitation 3 Speed", "Agitation 4 Speed" };
    // The indices expected to report meta: Preset, SuperSlider and the four coupled band
    // parameters High, Low, Center and BandWidth.
    const std::vector<int> meta { 0, 1, 5, 6, 7, 8 };
    // Only the speed controls can sync: InterSpeed and the four agitation speeds.
    const std::vector<int> sync { 2, 12, 21, 22, 23 };
    // Discrete: Preset, Pass/Reject, LoadSpeed, the Agitation switch and the four agitation
    // selectors.
    const std::vector<int> discrete { 0, 9, 10, 13, 14, 15, 16, 17 };
    // The step counts follow the same split: 16 for the preset slots, 2 for each switch, 8 for
    // each selector and 1024 for every continuous control.
    const int steps[] = { 16, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 2, 2, 1024,
                          1024, 2, 8, 8, 8, 8, 1024, 1024, 1024, 1024, 1024, 1024 };
    for (int i = 0; i < 24; ++i)
    {
        EXPECT_EQ(l.getIndexedParameterName(i), names[i]) << i;
        EXPECT_EQ(l.isMetaIndexedParameter(i), contains(meta, i)) << i;
        EXPECT_FALSE(l.getIndexedParameterStat(i)) << i;
        EXPECT_EQ(table[i].canSync(), contains(sync, i)) << i;
        EXPECT_EQ(l.getIndexedParameterDiscrete(i), contains(discrete, i)) << i;
        EXPECT_EQ(l.getIndexedParameterNumSteps(i), steps[i]) << i;
    }
    // Of the agitation controls, only agitator 1's amplitude and speed report as agitator
    // parameters; agitator 2's amplitude does not.
    EXPECT_TRUE(l.isSuperSlider(superSlider));
    EXPECT_TRUE(l.isAgitatorParam(agitation1Ampl));
    EXPECT_TRUE(l.isAgitatorParam(agitation1Speed));
    EXPECT_FALSE(l.isAgitatorParam(agitation2Ampl));
    // Outside the table: ignored, read as 0 and " ".
    l.setIndexedParameter(24, 0.5f);
    // Index 24 is one past the table's last row.
    EXPECT_EQ(l.getIndexedParameter(24), 0.0f);
    EXPECT_EQ(l.getIndexedParameterText(24), " ");
}

TEST(LumeriaMonoParameters, DefaultsAreFactoryRowZerosLeftChannelAt44100)
{
    // " 4000" and " 300" Hz, "0" dB at 44.1 kHz (the texts' own law, LumeriaValuesTest).
    TickedLumeriaMono l;
    // The edges get a tolerance of 2e-6, and the views built from two of them get twice that:
    // Center is (0.751424 + 0.374230) / 2 = 0.562827 and BandWidth is 0.751424 − 0.374230 =
    // 0.377194.
    EXPECT_NEAR(l.getIndexedDefaultValue(high), 0.751424f, 2e-6f);
    EXPECT_NEAR(l.getIndexedDefaultValue(low), 0.374230f, 2e-6f);
    EXPECT_NEAR(l.getIndexedDefaultValue(gain), 0.888889f, 2e-6f);
    EXPECT_NEAR(l.getIndexedDefaultValue(center), (0.751424f + 0.374230f) / 2.0f, 4e-6f);
    EXPECT_NEAR(l.getIndexedDefaultValue(bandWidth), 0.751424f - 0.374230f, 4e-6f);
    EXPECT_EQ(l.getIndexedDefaultValue(mix), 1.0f);
    EXPECT_EQ(l.getIndexedDefaultValue(reject), 0.0f);
    // InterSpeed's default is 1/15, about 0.0667.
    EXPECT_NEAR(l.getIndexedDefaultValue(interSpeed), 1.0f / 15.0f, 1e-7f);
    // Program 4 is the last of the five.
    EXPECT_EQ(l.getProgramName(4), "Init Lumeria Mono");
    EXPECT_EQ(l.getNumPrograms(), 5);
    // The live High equals its default right after construction.
    EXPECT_NEAR(l.getIndexedParameter(high), 0.751424f, 2e-6f);
}

TEST(LumeriaMonoParameters, EdgesCentreAndWidthMoveTogether)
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
        { "High below Low stops at Low", high, 0.3f, { 0.4f, 0.4f, 0.4f, 0.0f } },
        { "Low above High stops at High", low, 0.8f, { 0.6f, 0.6f, 0.6f, 0.0f } },
        { "High moves the views", high, 0.9f, { 0.9f, 0.4f, 0.65f, 0.5f } },
        { "Center moves both edges", center, 0.3f, { 0.4f, 0.2f, 0.3f, 0.2f } },
        { "BandWidth moves both edges", bandWidth, 0.6f, { 0.8f, 0.2f, 0.5f, 0.6f } },
        { "Center clips High", center, 0.9f, { 1.0f, 0.8f, 0.9f, 0.2f } },
    };
    // A fresh instance for each case, so that no case starts from the band another case left.
    for (const auto& c : cases)
    {
        TickedLumeriaMono l;
        // Center moves both edges at a kept width; for example, Center 0.3 with width 0.2 gives
        // High 0.4 and Low 0.2. BandWidth grows about the kept centre, so 0.6 around 0.5 gives 0.8
        // and 0.2.
        setEdges(l, 0.6f, 0.4f);
        // Read before the write, so the check further down shows that a band write leaves Gain
        // untouched.
        const float gainBefore = l.getIndexedParameter(gain);
        l.setIndexedParameter(c.index, c.value);
        EXPECT_NEAR(l.getIndexedParameter(high), c.expected.high, 1e-6f) << c.what;
        EXPECT_NEAR(l.getIndexedParameter(low), c.expected.low, 1e-6f) << c.what;
        EXPECT_NEAR(l.getIndexedParameter(center), c.expected.centre, 1e-6f) << c.what;
        EXPECT_NEAR(l.getIndexedParameter(bandWidth), c.expected.width, 1e-6f) << c.what;
        // The program holds what the processor holds; nothing outside the band moves.
        EXPECT_NEAR(l.getProgram(0).high, c.expected.high, 1e-6f) << c.what;
        EXPECT_NEAR(l.getProgram(0).low, c.expected.low, 1e-6f) << c.what;
        EXPECT_EQ(l.getIndexedParameter(gain), gainBefore) << c.what;
        EXPECT_EQ(l.getIndexedParameter(reject), 0.0f) << c.what;
    }
}

TEST(LumeriaMonoParameters, HostileValuesAreStoredWithinTheRange)
{
    TickedLumeriaMono l;
    // NaN, infinity, a value above 1 and one below 0.
    for (float hostile : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2.0f, -3.0f })
        for (int i = 0; i < 24; ++i)
        {
            l.setIndexedParameter(i, hostile);
            // Every parameter is read after each write, because a write to one band parameter also
            // changes the others.
            for (int j = 0; j < 24; ++j)
            {
                const float v = l.getIndexedParameter(j);
                // NaN fails both comparisons, so a NaN stored anywhere fails this assertion too.
                ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << "writing " << hostile << " to " << i << " left " << j << " at " << v;
            }
        }
}

TEST(LumeriaMonoParameters, OwnTextsAndParsers)
{
    TickedLumeriaMono l;
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    // Agitation reads On for any value above 0, and LoadSpeed reads on at 0.7 and off at 0.2.
    // Pass/Reject reads pass at 0.2, and the top Preset value reads 16.
    const Case fromValue[] = {
        { agitation, 0.0f, "Off" }, { agitation, 0.2f, "On" }, { agitation, 1.0f, "On" },
        { loadSpeed, 0.7f, "on" },  { loadSpeed, 0.2f, "off" }, { reject, 0.2f, "pass" },
        { reject, 1.0f, "reject" }, { preset, 1.0f, "16" },
    };
    for (const auto& c : fromValue)
        EXPECT_EQ(l.getIndexedParameterTextFromValue(c.index, c.value, 16).trim(), c.text) << c.index << " " << c.value;
    // Live texts: Agitation off reads in lower case, LoadSpeed is blank.
    EXPECT_EQ(l.getIndexedParameterText(agitation), "off");
    EXPECT_EQ(l.getIndexedParameterText(loadSpeed), " ");
    l.setIndexedParameter(agitation, 1.0f);
    EXPECT_EQ(l.getIndexedParameterText(agitation), "on");
    // Gain at 0 reads its floor of −96 dB.
    EXPECT_EQ(l.getIndexedParameterTextFromValue(gain, 0.0f, 16).trim(), "-96 dB");

    // The band width typed as 3.00 gives the value whose text is 3.00.
    const float width = l.getIndexedParameterValueFromText(bandWidth, "3.00");
    EXPECT_EQ(l.getIndexedParameterTextFromValue(bandWidth, width, 16).trim(), "3.00");
    EXPECT_EQ(l.getIndexedParameterValueFromText(reject, "reject"), 1.0f);
    EXPECT_EQ(l.getIndexedParameterValueFromText(agitation, "On"), 1.0f);
}

TEST(LumeriaMonoParameters, MidiKeysGiveTheirNotesFrequencyOnTheFrequenciesOnly)
{
    TickedLumeriaMono l;
    // Key 69 is A at 440 Hz in MIDI numbering; on the three frequency parameters, the key gives
    // the value whose text is 440 Hz.
    for (int i : { high, low, center })
        EXPECT_FLOAT_EQ(l.convertKeyBoardValue(i, 69, 0), l.frequency("440")) << i;
    // The indices of Lumeria's right-channel frequencies are agitation controls here.
    for (int i : { agitation1Ampl, agitation1Speed, agitation, bandWidth })
        EXPECT_FLOAT_EQ(l.convertKeyBoardValue(i, 69, 0), 69.0f / 127.0f) << i;
}

TEST(LumeriaMonoParameters, FrequencyTextsFollowTheRateAndSetTheRowOfTheirText)
{
    // The texts follow every rate above 22 kHz, so a 32 kHz instance reads 1000 Hz at another
    // value than a 44.1 kHz one. At every rate the text sets the filter's row that reads it at
    // 44.1 kHz, 22.05 × 1000^(row / 511) Hz: the rows sound alike at every rate.
    const double rowOf1000 = 511.0 * std::log(1000.0 / 22.05) / std::log(1000.0);
    TickedLumeriaMono reference;
    reference.prepare(44100.0);
    const float at44 = reference.frequency("1000");
    // The rate 0 and 16 kHz are included to show that both fall back to the 44.1 kHz scale.
    for (double rate : { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0, 0.0, 16000.0 })
    {
        TickedLumeriaMono l;
        l.prepare(rate);
        l.setIndexedParameter(high, 1.0f);
        EXPECT_EQ(l.text(high), "22050 Hz") << rate; // the top value reads 22050 Hz at every rate
        // At or below 22 kHz (and for a rate of 0) the 44.1 kHz scale.
        if (rate == 44100.0 || rate == 0.0 || rate == 16000.0)
            EXPECT_EQ(l.frequency("1000"), at44) << rate;
        else
            EXPECT_NE(l.frequency("1000"), at44) << rate;

        // Low goes to 0 so that High at 1000 Hz is never stopped by Low.
        setEdges(l, l.frequency("1000"), 0.0f);
        // One silent channel of 64 samples, only so that the processor takes up the written
        // values.
        juce::AudioBuffer<float> buffer(1, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        l.processBlock(buffer, midi); // the block takes the values
        // The tolerance is a hundredth of a row on the 0..511 scale.
        EXPECT_NEAR(l.getChannel().getHighRowTarget(), rowOf1000, 0.01) << rate;
    }
}

TEST(LumeriaMonoParameters, OnlyMonoInAndMonoOutIsAccepted)
{
    TickedLumeriaMono l;
    // Builds a layout with exactly one input bus and one output bus.
    const auto layout = [](juce::AudioChannelSet in, juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout b;
        b.inputBuses.add(in);
        b.outputBuses.add(out);
        return b;
    };
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    EXPECT_TRUE(l.checkBusesLayoutSupported(layout(mono, mono)));
    EXPECT_FALSE(l.checkBusesLayoutSupported(layout(stereo, stereo)));
    EXPECT_FALSE(l.checkBusesLayoutSupported(layout(mono, stereo)));
    EXPECT_FALSE(l.checkBusesLayoutSupported(layout(stereo, mono)));
    // A disabled input with a mono output is also refused.
    EXPECT_FALSE(l.checkBusesLayoutSupported(layout(juce::AudioChannelSet::disabled(), mono)));
}
