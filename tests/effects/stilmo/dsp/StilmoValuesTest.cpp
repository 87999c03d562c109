// The Stilmo value conversions: texts, readings and steps of each family, the laws the voices
// run on, and readers that give a finite value in 0..1 (or none) for any text.

#include "StilmoValues.h"

#include "tests/effects/ValueTextCalls.h"

#include "engine/MyNumeric.h"
#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace stilmo;
using namespace valueTextCalls;

namespace
{
// The capture the other cases treat as standard: 44.1 kHz and 2^19 = 524288 samples.
const ValueContext standard { 44100.0f, int64_t { 1 } << 19 };

std::string timeText(float x, const ValueContext& c)
{
    // Zero-filled, so the string stays terminated whatever FloatToPointeurStr writes.
    char text[kMaxValueText] = {};
    FloatToPointeurStr(x, text, c);
    return text;
}
} // namespace

TEST(StilmoValues, DisplayTextsFollowTheirLaws)
{
    struct Case
    {
        const char* what;
        void (*text)(float, char*);
        float value;
        const char* expected;
    };
    // The expected texts follow gain dB = 102x - 96, so 96/102 gives 0 dB and 1e-4 gives -95.99,
    // shown as -96; pitch is -48 + 72x; loops are 2 + 126x taken down to an even count, so x = 0.5
    // gives 65, shown as 64.
    const Case cases[] = {
        { "gain floor", FloatToGainStr, 0.0f, "-96 dB" },
        { "gain unity", FloatToGainStr, 96.0f / 102.0f, "   0 dB" },
        { "gain top", FloatToGainStr, 1.0f, "   6 dB" },
        { "gain a hair above the floor", FloatToGainStr, 1e-4f, "-96 dB" },
        { "pitch bottom", FloatToPitchStr, 0.0f, "-48.00" },
        { "pitch top", FloatToPitchStr, 1.0f, "24.00" },
        { "pitch unison", FloatToPitchStr, 48.00000001f / 72.00000001f, " 0.00" },
        { "offset", FloatToPitchOffsetStr, 0.25f, " 25 %" },
        { "random pitch", FloatToRandomPitchStr, 1.0f, "100 %" },
        { "random dur top", FloatToRandomDurStr, 1.0f, "400.0 ms" },
        { "random dur 0", FloatToRandomDurStr, 0.0f, "  0.0 ms" },
        { "two loops", FloatToLoopStr, 0.0f, "  2" },
        { "x = 0.5 shows 64, never 65", FloatToLoopStr, 0.5f, " 64" },
        { "3.7 loops show the 2 that run", FloatToLoopStr, 1.7f / 126.0f, "  2" },
        { "all loops", FloatToLoopStr, 1.0f, "128" },
        { "stereo", FloatToStereoStr, 0.5f, " 50 %" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.text, c.value), c.expected) << c.what;
}

TEST(StilmoValues, TimesShowTheInstancesOwnCaptureAndRate)
{
    struct Case
    {
        float value;
        ValueContext context;
        const char* expected;
    };
    // Time is x × length / rate: 1.0 × 524288 / 44100 = 11.89 s, 0.5 × 1048576 / 96000 = 5.46 s,
    // and 8388608 / 44100 = 190.22 s.
    const Case cases[] = {
        // The whole capture: 2^19 samples at 44.1 kHz.
        { 1.0f, standard, "11.89 s" },
        { 0.5f, standard, " 5.94 s" },
        { 0.5f, { 96000.0f, int64_t { 1 } << 20 }, " 5.46 s" },
        { 1.0f, { 44100.0f, int64_t { 1 } << 23 }, "190.22 s" },
        // A context without a rate or length converts at 44.1 kHz and 2^19.
        { 1.0f, { 0.0f, 0 }, "11.89 s" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeText(c.value, c.context), c.expected) << c.context.sampleRate << " " << c.context.lineLength;

    char longer[] = "20";
    // 20 s is longer than the 11.89 s capture, so the reading is held at 1.0.
    EXPECT_EQ(PointeurStrToFloat(longer, nullptr, standard), 1.0f);
    char five[] = "5.0";
    EXPECT_NEAR(PointeurStrToFloat(five, nullptr, standard), 5.0 * 44100.0 / 524288.0, 1e-7);
    // 400 ms is expressed as a fraction of the capture, 400 × 44100 / (524288 × 1000).
    EXPECT_NEAR(FloatToRandomDurDSP(1.0f, standard), 400.0 * 44100.0 / (524288.0 * 1000.0), 1e-9);
}

TEST(StilmoValues, GainTextsBelowMinusNineAreTheirOwnNumbers)
{
    struct Case
    {
        const char* text;
        float expected;
    };
    // Readings are (dB + 96) / 102, held in 0..1: -9 gives 87/102, -200 gives 0 and 1e30 gives 1.
    const Case cases[] = {
        { "-9", 87.0f / 102.0f }, { "-90 dB", 6.0f / 102.0f }, { "-96", 0.0f },     { "-96 dB", 0.0f },
        { "-INF", 0.0f },         { "-inf", 0.0f },            { "1e30", 1.0f },    { "0 dB", 96.0f / 102.0f },
        { "6", 1.0f },            { "-200", 0.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(readOf(GainStrToFloat, c.text), c.expected, 1e-6f) << c.text;
        const auto family = families::gain.parse(c.text, standard);
        ASSERT_TRUE(family.has_value()) << c.text;
        EXPECT_NEAR(*family, c.expected, 1e-6f) << c.text;
    }
    EXPECT_FALSE(families::gain.parse("abc", standard).has_value());
    // Text with no number gives no value from parse, yet readOf gives the unity value 96/102.
    EXPECT_EQ(readOf(GainStrToFloat, "abc"), 96.0f / 102.0f);
}

TEST(StilmoValues, EveryReaderGivesAFiniteValueInRangeOrNone)
{
    const ValueFamily* all[] = { &families::gain,        &families::pointeur,  &families::pitch,
                                 &families::pitchOffset, &families::randomPitch, &families::randomDur,
                                 &families::loop,        &families::stereo };
    struct Text
    {
        const char* text;
        bool number; // whether it starts with a finite number
    };
    const Text texts[] = { { "-9", true },    { "-90 dB", true }, { "-96", true },   { "1e30", true },
                           { "-1e30", true }, { "3.4e38", true }, { "-3", true },    { "99999999999", true },
                           { "0", true },     { "-INF", false },  { "abc", false },  { "nan", false },
                           { "inf", false },  { "", false } };
    // The last context has no rate and no length, so it uses the standard conversion shown above.
    const ValueContext contexts[] = { standard, { 192000.0f, int64_t { 1 } << 25 }, { 0.0f, 0 } };
    for (const auto* f : all)
        for (const auto& c : contexts)
            for (const auto& t : texts)
            {
                const auto v = f->parse(t.text, c);
                // Without a number there is no value (the parameter keeps its own), but the
                // gain reads the host's "-INF" as its floor.
                EXPECT_EQ(v.has_value(), t.number || (f == &families::gain && t.text[0] == '-')) << t.text;
                if (v)
                {
                    EXPECT_TRUE(std::isfinite(*v)) << t.text;
                    EXPECT_GE(*v, 0.0f) << t.text;
                    EXPECT_LE(*v, 1.0f) << t.text;
                }
            }
}

TEST(StilmoValues, StepsStopAtTheirLimits)
{
    struct Case
    {
        const char* what;
        void (*step)(char*, bool);
        const char* text;
        bool big;
        const char* expected;
    };
    // The loop steps shown are 2 fine and 6 coarse, held in 2..128: 64 up goes to 70, 128 down
    // goes to 122, and 4 down coarse stops at 2; gain steps one dB at a time.
    const Case cases[] = {
        { "gain down from -90 dB is one dB", DecGain, "-90 dB", false, " -91 dB" },
        { "gain coarse down to the floor", DecGain, "-93 dB", true, "-96 dB" },
        { "gain up from the host's floor text", IncGain, "-INF", false, " -95 dB" },
        { "gain up at the top", IncGain, "6 dB", true, "   6 dB" },
        { "time up stops at 12 s", IncPointeur, "11.5 s", true, "12.000000" },
        { "time down to 0", DecPointeur, "0.005 s", false, "0.000000" },
        { "pitch down at the bottom", DecPitch, "-48", false, "-48.000000" },
        { "pitch up", IncPitch, "0.00", false, "0.100000" },
        { "offset up is a signed per cent, at most 100", IncPitchOffset, "95 %", true, "100.000000" },
        { "offset down to 0", DecPitchOffset, "5 %", true, "0.000000" },
        { "random pitch up", IncRandomPitch, "99 %", true, "100.000000" },
        { "random dur up to 400", IncRandomDur, "395.0 ms", true, "400.000000" },
        { "random dur down", DecRandomDur, "10.0 ms", false, "9.000000" },
        { "loops up at the top", IncLoop, "128", false, "128" },
        { "loops coarse up", IncLoop, " 64", true, "70" },
        { "loops down from the top", DecLoop, "128", false, "126" },
        { "loops coarse down from the top", DecLoop, "128", true, "122" },
        { "loops coarse down to the floor", DecLoop, "4", true, "2" },
        { "stereo down", DecStereo, "50 %", false, "49.000000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepOf(c.step, c.text, c.big), c.expected) << c.what;
}

TEST(StilmoValues, EveryLoopCountTheTextShowsIsTheCountTheVoicesRun)
{
    for (int n = 2; n <= 128; n += 2)
    {
        // Every even count from 2 to 128 goes through text, reading and FloatToLoop unchanged.
        const std::string typed = std::to_string(n);
        const float v = readOf(LoopStrToFloat, typed.c_str());
        EXPECT_EQ(FloatToLoop(v), n) << typed;
        EXPECT_EQ(std::stoi(textOf(FloatToLoopStr, v)), n) << typed;
    }
    for (int i = 0; i <= 1000; ++i)
        EXPECT_EQ(FloatToLoop((float) i / 1000.0f) % 2, 0) << i;
    EXPECT_EQ(FloatToLoop(-1.0f), 2);
    EXPECT_EQ(FloatToLoop(2.0f), 128);
    // Values below the range and NaN give 2; values above it give 128.
    EXPECT_EQ(FloatToLoop(std::nanf("")), 2);
}

TEST(StilmoValues, LawsOfTheSignalPath)
{
    // The gain law turns dB into amplitude: 0 dB is 1, -96 dB is 10^-4.8, +6 dB is 10^0.3.
    EXPECT_NEAR(FloatToGain(96.0f / 102.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(FloatToGain(0.0f), std::pow(10.0, -4.8), 1e-9);
    EXPECT_NEAR(FloatToGain(1.0f), std::pow(10.0, 0.3), 1e-5);
    EXPECT_EQ(FloatToAmp(2), 1.0f);
    // The amplitude per voice is (2 / n)^0.65, so 2 voices give 1.
    EXPECT_NEAR(FloatToAmp(128), std::pow(2.0 / 128.0, 0.65), 1e-7);

    SharedRandom random(3);
    double speeds[128];
    FloatToPitch(48.00000001f / 72.00000001f, 0.0f, 0.0f, speeds, 0, 128, random);
    for (double s : speeds)
        EXPECT_NEAR(s, 1.0, 1e-6);
    FloatToPitch(1.0f, 0.0f, 0.0f, speeds, 0, 1, random);
    // The top pitch is +24 semitones, a speed of 2^(24/12) = 4.
    EXPECT_NEAR(speeds[0], 4.0, 1e-6);
    // Far below, the spread would make a speed negative: it stops at 0.
    FloatToPitch(0.0f, 0.0f, 1.0f, speeds, 0, 128, random);
    for (double s : speeds)
        EXPECT_GE(s, 0.0);
}

TEST(StilmoValues, LoopEdgesWanderOutwardWithinTheCapture)
{
    constexpr int64_t L = int64_t { 1 } << 19;
    SharedRandom random(8);
    double begins[128], ends[128];
    FloatToPhaseDebut(0.5f, 0.0f, begins, 0, 128, L, random);
    FloatToPhaseFin(0.6f, 0.0f, ends, 0, 128, L, random);
    for (int k = 0; k < 128; ++k)
    {
        // With no spread, each edge is exactly the value times L, computed as 0.5f × L in double.
        EXPECT_EQ(begins[k], (double) 0.5f * L);
        EXPECT_EQ(ends[k], (double) 0.6f * L);
    }

    // A spread of 0.1 near the capture's ends pushes draws past 0 and L - 1, where they are
    // clamped.
    FloatToPhaseDebut(0.05f, 0.1f, begins, 0, 128, L, random);
    FloatToPhaseFin(0.98f, 0.1f, ends, 0, 128, L, random);
    int atStart = 0, atEnd = 0;
    for (int k = 0; k < 128; ++k)
    {
        EXPECT_GE(begins[k], 0.0);
        EXPECT_LE(begins[k], (double) 0.05f * L);
        EXPECT_GE(ends[k], (double) 0.98f * L);
        // The end of the capture is its last sample.
        EXPECT_LE(ends[k], (double) (L - 1));
        atStart += begins[k] == 0.0 ? 1 : 0;
        atEnd += ends[k] == (double) (L - 1) ? 1 : 0;
    }
    // About half the draws pass the edge and are held there.
    EXPECT_GT(atStart, 30);
    EXPECT_GT(atEnd, 50);

    // Only the entries from `start` up to the count are drawn.
    for (double& b : begins)
        b = -1.0;
    // Arguments 10 and 20 fill indices 10 to 19 only; the -1 markers at 9 and 20 show that nothing
    // else is written.
    FloatToPhaseDebut(0.5f, 0.0f, begins, 10, 20, L, random);
    EXPECT_EQ(begins[9], -1.0);
    EXPECT_EQ(begins[10], (double) 0.5f * L);
    EXPECT_EQ(begins[19], (double) 0.5f * L);
    EXPECT_EQ(begins[20], -1.0);
}
