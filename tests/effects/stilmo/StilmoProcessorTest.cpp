// The Stilmo processor: its layouts, the coupled loop zone, the random slots, value texts and keys,
// what it plays recording and held, factory recalls, phase requests and where it looks for the
// marker file.

#include "StilmoTestSupport.h"

#include "StilmoFactoryPresets.h"
#include "StilmoMarkerFile.h"
#include "StilmoValues.h"

#include "HostListener.h"
#include "MessageLoop.h"
#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

using namespace zarqtest;
namespace P = StilmoParam;

// Each case is a build (mono or not) with an input and output count, and whether preparedStilmo
// returns an instance for it; a refused layout gives nullptr.
TEST(StilmoProcessor, EachBuildAcceptsItsLayoutsOnly)
{
    struct Case
    {
        bool mono;
        int inputs, outputs;
        bool accepted;
    };
    // The mono build takes one input with one or two outputs, the stereo build only two in and two
    // out, and neither takes eight outputs.
    const Case cases[] = {
        { true, 1, 1, true },   { true, 1, 2, true },   { true, 2, 2, false }, { true, 1, 8, false },
        { false, 2, 2, true },  { false, 1, 2, false }, { false, 1, 1, false }, { false, 2, 8, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(preparedStilmo(c.mono, c.inputs, c.outputs) != nullptr, c.accepted)
            << "mono " << c.mono << ", " << c.inputs << " in, " << c.outputs << " out";

    // Each build's default layout passes its own check; none has eight channels.
    for (const bool mono : { true, false })
    {
        TestedStilmo s(mono);
        EXPECT_TRUE(s.checkBusesLayoutSupported(s.getBusesLayout())) << "mono " << mono;
        EXPECT_EQ(s.getMainBusNumOutputChannels(), 2);
        EXPECT_EQ(s.getMainBusNumInputChannels(), mono ? 1 : 2);
    }
}

TEST(StilmoProcessor, BeginStaysAtOrBelowEndAndCenterAndDurationMoveBoth)
{
    TestedStilmo s;
    s.setIndexedParameter(P::begin, 0.2f);
    s.setIndexedParameter(P::end, 0.6f);
    // Begin asked above End (0.9 against 0.6) is held at End, and the next line holds End at Begin
    // the same way.
    s.setIndexedParameter(P::begin, 0.9f);
    EXPECT_FLOAT_EQ(s.getIndexedParameter(P::begin), 0.6f);
    s.setIndexedParameter(P::end, 0.1f);
    EXPECT_FLOAT_EQ(s.getIndexedParameter(P::end), 0.6f);

    s.setIndexedParameter(P::duration, 0.4f);
    // The centre 0.9 with width 0.4 would span 0.7 to 1.1; End stops at 1.0 while Begin stays at
    // 0.7 and Duration still reads 0.4.
    s.setIndexedParameter(P::center, 0.9f);
    EXPECT_FLOAT_EQ(s.getIndexedParameter(P::begin), 0.7f);
    EXPECT_FLOAT_EQ(s.getIndexedParameter(P::end), 1.0f);
    EXPECT_FLOAT_EQ(s.getIndexedParameter(P::duration), 0.4f);
}

TEST(StilmoProcessor, TheLastRandomSlotDrawsTheZoneAndSoundAndTheFirstMovesThemALittle)
{
    // sound[0] and sound[1] are Begin and End, the zone, moved by its centre and width; the other
    // six are drawn or moved each alone. Nothing is stepped, so every recall starts alike.
    TestedStilmo s;
    s.setIndexedParameter(P::begin, 0.2f);
    s.setIndexedParameter(P::end, 0.6f);
    s.setIndexedParameter(P::pitch, 0.5f);
    // A fixed seed makes the draws, and so the bounds checked below, the same on every run.
    SetRandSeed(3);
    // The largest moves seen: centre, width, then sound[2..7].
    const auto movesOf = [](const StilmoPreset& from, const StilmoPreset& to) {
        // The centre move is the mean shift of Begin and End, and the width move is the change of
        // End minus Begin; from 0.2..0.6 to 0.22..0.63 these are 0.025 and 0.01.
        std::vector<float> moves { (to.sound[0] + to.sound[1] - from.sound[0] - from.sound[1]) / 2.0f,
                                   (to.sound[1] - to.sound[0]) - (from.sound[1] - from.sound[0]) };
        for (int i = 2; i < StilmoPreset::numSoundValues; ++i)
            moves.push_back(to.sound[i] - from.sound[i]);
        return moves;
    };
    const auto largestOver = [&](int slot, int recalls) {
        std::vector<float> largest(StilmoPreset::numSoundValues, 0.0f);
        for (int k = 0; k < recalls; ++k)
        {
            s.SetPreset(slot, 0);
            const auto& to = s.interpolationTarget;
            EXPECT_LE(to.sound[0], to.sound[1]);
            for (float v : to.sound)
                EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
            // Neither slot touches Gain or Mix: the recall's target keeps the values it starts
            // from.
            EXPECT_EQ(to.gain, s.interpolationStart.gain);
            EXPECT_EQ(to.mix, s.interpolationStart.mix);
            const auto moves = movesOf(s.interpolationStart, to);
            for (size_t i = 0; i < moves.size(); ++i)
                largest[i] = std::max(largest[i], std::abs(moves[i]));
            // Each recall's glide is stopped before the next one, so no recall starts from a
            // half-finished glide.
            s.StopInterpolation();
        }
        return largest;
    };

    // Slot 14 moves every value by at most 0.05, with 1e-6 allowed for float rounding, and over 50
    // recalls each value moves more than 0.01 at least once.
    for (float move : largestOver(14, 50))
    {
        EXPECT_LE(move, 0.05f + 1e-6f);
        EXPECT_GT(move, 0.01f);
    }
    // Slot 15 draws afresh: over 20 recalls each value differs from the start by more than 0.1 at
    // least once.
    for (float draw : largestOver(15, 20))
        EXPECT_GT(draw, 0.1f);
}

TEST(StilmoProcessor, GainTextsKeysAndDefaults)
{
    TestedStilmo s;
    auto* gain = s.getParameters()[P::gain];
    // The parameter's own text at zero is "-INF", while the instance's text for Gain at zero reads
    // "-96 dB".
    EXPECT_EQ(gain->getText(0.0f, 16), "-INF");
    s.setIndexedParameter(P::gain, 0.0f);
    EXPECT_EQ(s.getIndexedParameterText(P::gain).trim(), "-96 dB");

    char four[] = "4";
    // Key 64 against base 60 is four above, the same value that parsing the text "4" gives.
    EXPECT_FLOAT_EQ(s.convertKeyBoardValue(P::pitch, 64, 60), stilmo::PitchStrToFloat(four, nullptr));
    EXPECT_FLOAT_EQ(s.convertKeyBoardValue(P::mix, 127, 0), 1.0f);

    // Begin and End default to 5 s and 7 s of this instance's capture.
    const float seconds = (float) s.getBufferSize() / 44100.0f;
    EXPECT_NEAR(s.getIndexedDefaultValue(P::begin), 5.0f / seconds, 1.0e-4f);
    EXPECT_NEAR(s.getIndexedDefaultValue(P::end), 7.0f / seconds, 1.0e-4f);
    EXPECT_EQ(s.getIndexedParameterName(P::loops), "Nr of loops");
    EXPECT_EQ(s.getIndexedParameterName(P::loadSpeed), "Loadspeed");
}

TEST(StilmoProcessor, RecordingPassesTheInputAndAHeldCapturePlaysItsLoops)
{
    auto s = preparedStilmo(false, 2, 2);
    StilmoSine signal, copy;
    juce::AudioBuffer<float> expected(2, 512);
    for (int b = 0; b < 8; ++b)
    {
        // While recording, the output equals the input: a second sine advanced in step gives the
        // expected block to within 1e-6.
        const auto out = runStilmo(*s, signal, 1);
        copy.fill(expected);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_NEAR(out.getSample(c, i), expected.getSample(c, i), 1.0e-6f) << "block " << b;
    }
    EXPECT_FALSE(s->getStilmoState());

    // 32 blocks of 512 samples fill the newest part of the capture before the zone is placed
    // there.
    runStilmo(*s, signal, 32);
    // The loops over the newest 0.3 s (position 1 is the newest sample), which the input filled.
    s->setParameterNotifyingHost(P::end, 0.995f);
    s->setParameterNotifyingHost(P::begin, 0.97f);
    s->setParameterNotifyingHost(P::hold, 1.0f);
    runStilmo(*s, signal, 1);
    EXPECT_TRUE(s->getStilmoState()) << "heading for hold from the next block";
    runStilmo(*s, signal, 8);
    EXPECT_EQ(s->getNumLoop(), 6) << "factory row 0";
    float phases[128];
    s->getPhases(phases);
    for (int k = 0; k < 128; ++k)
        EXPECT_TRUE(k < 6 ? phases[k] > 0.0f && phases[k] < 1.0f : phases[k] == 0.0f) << "voice " << k;

    // Silence in, the held loops out.
    juce::AudioBuffer<float> silence(2, 512);
    juce::MidiBuffer midi;
    float peak = 0.0f;
    for (int b = 0; b < 8; ++b)
    {
        // processBlock writes into the same buffer, so it is zeroed again before each block.
        for (int c = 0; c < 2; ++c)
            std::fill(silence.getWritePointer(c), silence.getWritePointer(c) + 512, 0.0f);
        s->processBlock(silence, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                peak = std::max(peak, std::abs(silence.getSample(c, i)));
    }
    // The held loops alone make the output louder than 0.05.
    EXPECT_GT(peak, 0.05f);

    s->setParameterNotifyingHost(P::hold, 0.0f);
    runStilmo(*s, signal, 1);
    // Releasing Hold returns to recording after one block.
    EXPECT_FALSE(s->getStilmoState());
}

TEST(StilmoProcessor, FactoryRowsWithBeginAfterEndEndWithBeginEqualToEnd)
{
    for (const int row : { 12, 13 })
    {
        TestedStilmo s;
        s.SetPreset(row, 0);
        s.stepToEnd();
        // Once the glide is stepped to its end, rows 12 and 13 leave Begin equal to End.
        EXPECT_EQ(s.getIndexedParameter(P::begin), s.getIndexedParameter(P::end)) << "row " << row;
    }
}

TEST(StilmoProcessor, APhaseRequestWaitsForTheNextBlockAndOffWithdrawsIt)
{
    auto s = preparedStilmo(false, 2, 2);
    s->setIndexedParameter(P::resetPhases, 1.0f);
    // An unserved request reads back 1, and setting it to 0 clears the pending flag before any
    // block runs.
    EXPECT_EQ(s->getIndexedParameter(P::resetPhases), 1.0f);
    s->setIndexedParameter(P::resetPhases, 0.0f);
    EXPECT_FALSE(s->controls.resetPhases.load());

    s->setIndexedParameter(P::randomPhases, 1.0f);
    StilmoSine signal;
    runStilmo(*s, signal, 1);
    // One block serves the random-phase request, and the parameter then reads 0.
    EXPECT_EQ(s->getIndexedParameter(P::randomPhases), 0.0f) << "served";
}

TEST(StilmoProcessor, APhaseRequestTakenByABlockIsReportedOffToTheHostFromTheMessageThread)
{
    for (const int index : { (int) P::resetPhases, (int) P::randomPhases })
    {
        auto s = preparedStilmo(false, 2, 2);
        HostListener host(*s);
        s->setParameterNotifyingHost(index, 1.0f);
        // HostListener keeps each value the host was told for an index; so far only the request's
        // 1 has been told.
        ASSERT_EQ(host.changesOf(index), std::vector<float> { 1.0f });

        // The host's audio thread takes the request; the engine timer tells the host.
        std::thread audio([&] {
            StilmoSine signal;
            runStilmo(*s, signal, 1);
        });
        audio.join();
        // The 0 reaches the host only after the message loop runs; runMessageLoopUntil pumps it
        // until a second change arrives and returns false if none does.
        EXPECT_TRUE(runMessageLoopUntil([&] { return host.changesOf(index).size() == 2; })) << index;
        EXPECT_EQ(host.changesOf(index), (std::vector<float> { 1.0f, 0.0f })) << index;
    }
}

TEST(StilmoProcessor, TheMarkerFileIsLookedForBesideTheBundle)
{
    struct Case
    {
        const char* loaded;
        const char* folder;
    };
    // A VST3 or LV2 path gives the folder holding the bundle, and a plain library gives its own
    // folder.
    const Case cases[] = {
        { "/usr/lib/vst3/Zarq Stilmo.vst3/Contents/x86_64-linux/Zarq Stilmo.so", "/usr/lib/vst3" },
        { "/home/a/.lv2/Zarq Stilmo.lv2/Zarq Stilmo.so", "/home/a/.lv2" },
        { "/opt/zarq/libstilmo.so", "/opt/zarq" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(stilmoMarker::folderFor(juce::File(c.loaded)).getFullPathName(), c.folder) << c.loaded;
}
