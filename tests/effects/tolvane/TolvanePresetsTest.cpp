// Programs, presets, interpolation and the super slider of the Tolvane processor, driven through
// a hand-moved tick clock.

#include "TickedTolvane.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneParameters.h"
#include "TolvaneValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using zarqtest::TickedTolvane;
namespace P = TolvaneParam;

namespace
{
// Shared tolerance for comparing normalised values, which all lie in 0..1, against record entries
// and expected numbers.
constexpr float kTolerance = 1e-5f;

/** The record entry of parameter 3..20 (parameter - 3) of a preset or program. */
template <typename Record>
float presetValue(const Record& record, int parameter)
{
    // Works on both TolvanePreset and TolvaneProgram, since it only reads a `parameters` member.
    // The entry index is the parameter index minus P::transpose1, so the parameter must be at
    // least P::transpose1.
    return record.parameters[parameter - P::transpose1];
}

/** Transpose value of s semitones, from the Transpose curve (not from the code under test). */
float transposeOf(double semitones)
{
    // The two branches mirror each other around 0.5, so transposeOf(-s) equals 1 - transposeOf(s).
    // Example: 0 semitones gives 0.5, and 24 semitones gives about 1.0 because (24 + k) / k is
    // close to e^2, whose log over 4 is 0.5.
    const double k = 3.7564234259919753;
    return (float) (semitones >= 0.0 ? 0.5 + std::log((semitones + k) / k) / 4.0
                                     : 0.5 - std::log((k - semitones) / k) / 4.0);
}

/** Length of a recall in seconds for an InterSpeed value: K (e^2x - 1), K = 60 / (e^2 - 1). */
double interSpeedSeconds(float x)
{
    // Example: x = 0 gives 0 s and x = 1 gives 60 s. The default 1/15 gives 9.39 × (e^(2/15) - 1),
    // about 1.34 s.
    return 60.0 / (std::exp(2.0) - 1.0) * (std::exp(2.0 * x) - 1.0);
}

// Each test builds its own instance, so no program, preset or clock state carries over from one
// test to the next.
std::unique_ptr<TickedTolvane> makeEffect()
{
    return std::make_unique<TickedTolvane>();
}
} // namespace

//==================================================================================================
// Records and factory rows

TEST(TolvaneRecords, HaveTheSavedSizes)
{
    // Records are copied and compared byte for byte (memcpy, memcmp, getPresetSize), so their
    // sizes are pinned here.
    EXPECT_EQ(sizeof(TolvanePreset), 1248u);
    EXPECT_EQ(sizeof(TolvaneProgram), 21288u);
    // The sixteen presets must sit back to back, directly before the name, with no padding between
    // them.
    EXPECT_EQ(offsetof(TolvaneProgram, presets) + 16 * sizeof(TolvanePreset), offsetof(TolvaneProgram, name));
}

TEST(TolvaneRecords, ADefaultProgramHoldsFactoryRowZeroAndTheDocumentedDefaults)
{
    const TolvaneProgram program;
    EXPECT_EQ(program.state, 1);
    EXPECT_STREQ(program.name, "Init Tolvane");
    EXPECT_FLOAT_EQ(program.interSpeed, 1.0f / 15.0f);
    EXPECT_EQ(program.loadSpeed, 0);
    EXPECT_EQ(program.editorWidth, 0);
    EXPECT_EQ(program.editorHeight, 0);
    // By default each of the eight super-slider slots points at the preset with its own index.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(program.superStates[k], k);

    // Every parameter with a row-0 default has it in the record: the table and the record agree.
    for (int i = P::transpose1; i <= P::pitchDetector; ++i)
        EXPECT_NEAR(presetValue(program, i),
                    getTolvaneParameterInfo(i).defaultValue, kTolerance)
            << getTolvaneParameterInfo(i).name;

    // Sync defaults are checked for every parameter index, not only for the record's entries.
    for (int i = 0; i < P::count; ++i)
    {
        // Only these nine time and speed parameters may be tempo-synced. Every other parameter
        // must report able as false.
        const bool syncable = i == P::interSpeed || i == P::delay1 || i == P::delay2 || i == P::periodicFrequency
                              || i == P::randomFrequency || i == P::agitation1Speed || i == P::agitation2Speed
                              || i == P::agitation3Speed || i == P::agitation4Speed;
        EXPECT_EQ(program.syncControls[i].able, syncable) << i;
        EXPECT_FALSE(program.syncControls[i].mode);
        EXPECT_EQ(program.syncControls[i].count, 1);
        EXPECT_EQ(program.syncControls[i].note, 4);
    }
}

TEST(TolvaneRecords, FactoryRowsReadEachCellWithItsFamily)
{
    // One factory cell: the factory row, the parameter read from it, and the normalised value its
    // family should decode.
    struct Case
    {
        int row;
        int parameter;
        float expected;
    };
    // Delays are normalised as milliseconds over this longest delay. For example, row 8's 534 ms
    // becomes about 0.180.
    const double longestDelayMs = 131072.0 * 1000.0 / 44100.0; // 2972.2 ms
    // Each family decodes its text differently: transpose through the curve, gain with a floor,
    // delay by time, frequency clamped to its range, percentages as fractions.
    const Case cases[] = {
        { 1, P::transpose2, transposeOf(-0.23) },       // "-.23"
        { 3, P::transpose1, transposeOf(-6.0) },
        { 3, P::direct, 0.0f },                          // "-∞" is the Gain floor
        { 5, P::transpose2, 0.0f },                      // -24 semitones
        { 5, P::feedback, 1.0f },
        { 8, P::delay2, (float) (534.0 / longestDelayMs) },
        { 8, P::xfade, 0.09f },
        { 13, P::direct, 0.4f },                         // -24 dB on the -40..0 dB scale
        { 10, P::periodicFrequency, 1.0f },              // "100" Hz is above the 20 Hz range
        { 7, P::randomFrequency, 0.25f },                // per cent of the normalised range
        { 7, P::randomSmooth, 0.0f },                    // "000"
        { 12, P::window, (float) (std::log((683.0 + 5.782976540813601) / 6.782976540813601) / 5.0) },
    };
    for (const auto& c : cases)
    {
        // readRow fills numParameters entries, one per record parameter, in the same order as the
        // record.
        float row[TolvanePreset::numParameters];
        TolvaneFactoryPresets::readRow(c.row, row);
        EXPECT_NEAR(row[c.parameter - P::transpose1], c.expected, 1e-4f)
            << "row " << c.row << " " << getTolvaneParameterInfo(c.parameter).name;
        // These cells are checked for every listed row. Phase reads 0.5, stereo reads 1 and the
        // last entry reads 0.
        EXPECT_FLOAT_EQ(row[P::periodicPhase - P::transpose1], 0.5f);
        EXPECT_FLOAT_EQ(row[P::stereo - P::transpose1], 1.0f);
        EXPECT_FLOAT_EQ(row[TolvanePreset::numParameters - 1], 0.0f);
    }
}

//==================================================================================================
// Construction and programs

TEST(TolvanePrograms, AfterConstructionProgramZeroIsCurrentWithFactoryPresets)
{
    auto effect = makeEffect();
    EXPECT_EQ(effect->getNumPrograms(), 5);
    EXPECT_EQ(effect->getCurrentProgram(), 0);
    EXPECT_EQ(effect->getIndexedParameter(P::superSlider), 0.0f);
    EXPECT_EQ(effect->getIndexedParameterText(P::modulationWaveform), "sinus");
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::interSpeed), 1.0f / 15.0f);

    // There are sixteen preset slots. Each reads state 2 after construction, the same state a
    // reset gives (see the store and reset test).
    int states[16];
    effect->getPresetStates(states);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(states[k], 2);
    // The working copies and the program's copies must agree byte for byte from the start.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(std::memcmp(effect->getPresetPointer(k), effect->getPresetPointerAP(k), sizeof(TolvanePreset)), 0);
    // Slot indices outside 0..15 give a null pointer from both getters.
    EXPECT_EQ(effect->getPresetPointer(16), nullptr);
    EXPECT_EQ(effect->getPresetPointerAP(-1), nullptr);
}

TEST(TolvanePrograms, EachProgramKeepsItsOwnValuesAndSuperSliderSlots)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::feedback, 0.3f);
    // -1 marks a super-slider slot as empty. This change is made only in program 0.
    effect->setSuperState(2, -1);

    // Program 1 still holds its defaults: feedback 0 and slot 2 pointing at preset 2.
    effect->setCurrentProgram(1);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 0.0f);
    EXPECT_EQ(effect->getSuperState(2), 2);
    effect->setIndexedParameter(P::feedback, 0.7f);

    // Switching back restores program 0's own feedback and super-slider slots, while program 1
    // keeps the 0.7 written to it.
    effect->setCurrentProgram(0);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 0.3f);
    EXPECT_EQ(effect->getSuperState(2), -1);
    EXPECT_FLOAT_EQ(effect->getProgram(1).parameters[P::feedback - P::transpose1], 0.7f);
}

TEST(TolvanePrograms, AProgramOutsideZeroToFourIsIgnored)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::feedback, 0.3f);
    // Both calls fall outside the five programs, so the current program and its values stay as
    // they are.
    effect->setCurrentProgram(5);
    effect->setCurrentProgram(-1);
    EXPECT_EQ(effect->getCurrentProgram(), 0);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 0.3f);
    // Asking for the name of a program that does not exist gives an empty string.
    EXPECT_EQ(effect->getProgramName(5), juce::String());
}

TEST(TolvanePrograms, ProgramNamesAreCutToTwentyThreeBytes)
{
    auto effect = makeEffect();
    EXPECT_EQ(effect->getProgramName(0), "Init Tolvane");

    // Only the first 23 bytes are kept.
    effect->changeProgramName(2, "abcdefghijklmnopqrstuvwxyz0123"); // 30 characters
    EXPECT_EQ(effect->getProgramName(2), "abcdefghijklmnopqrstuvw");

    // A character is never cut in two: "é" takes bytes 23 and 24 here and is left out whole.
    effect->changeProgramName(3, juce::String::fromUTF8("abcdefghijklmnopqrstuv\xc3\xa9xyz"));
    EXPECT_EQ(effect->getProgramName(3), "abcdefghijklmnopqrstuv");
    // The limit counts UTF-8 bytes, not characters.
    EXPECT_TRUE(effect->getProgramName(3).toStdString().size() <= 23u);

    // An index outside 0..4 is ignored and no name changes.
    effect->changeProgramName(7, "ignored");
    EXPECT_EQ(effect->getProgramName(0), "Init Tolvane");
}

//==================================================================================================
// Recall and interpolation

TEST(TolvanePresets, SlotsOrModesOutsideTheirRangesDoNothing)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::feedback, 0.3f);
    // A full copy of program 0, taken before the bad calls, to compare against afterwards.
    const auto before = std::make_unique<TolvaneProgram>(effect->getProgram(0));
    TolvanePreset working[16];
    std::memcpy(working, effect->workingPresets, sizeof(working));

    // Valid slots are 0..15 and valid modes are 0..3. Each pair has at least one of the two
    // outside its range.
    for (auto [slot, mode] : { std::pair<long, long> { 16, 0 }, { 3, 4 }, { -1, 1 }, { 0, 6 }, { 2, -1 } })
    {
        effect->SetPreset(slot, mode);
        // A position of 1.0 means no interpolation is running, so none of these calls started one.
        EXPECT_EQ(effect->interpolationPosition, 1.0f) << slot << " " << mode;
    }
    EXPECT_TRUE(effect->programEquals(0, *before));
    EXPECT_EQ(std::memcmp(working, effect->workingPresets, sizeof(working)), 0);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 0.3f);
}

TEST(TolvanePresets, RecallWithInterSpeedZeroAppliesAtTheNextStep)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::interSpeed, 0.0f);
    // With InterSpeed 0 the recall is only queued: the position is 0 and the target is slot 3.
    effect->SetPreset(3, 0);
    EXPECT_EQ(effect->interpolationPosition, 0.0f);
    EXPECT_EQ(effect->targetPreset, 3);

    effect->step(2.0); // two ticks: too early for a step
    EXPECT_EQ(effect->interpolationPosition, 0.0f);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::direct), 1.0f);

    // On the third tick the step applies row 3 in full: transpose1 at -6 semitones and direct at
    // the "-∞" floor.
    effect->step(1.0);
    EXPECT_EQ(effect->interpolationPosition, 1.0f);
    EXPECT_NEAR(effect->getIndexedParameter(P::transpose1), transposeOf(-6.0), kTolerance);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::direct), 0.0f);
}

TEST(TolvanePresets, InterpolationMovesLinearlyOverTheInterSpeedTime)
{
    auto effect = makeEffect(); // InterSpeed 1/15
    // 1.34 s × 60 ticks per second gives about 80.3 ticks for one recall.
    const double ticksPerRecall = interSpeedSeconds(1.0f / 15.0f) * 60.0; // about 80 ticks
    effect->SetPreset(5, 0); // Feedback 0 -> 1

    // After 20 of 80.3 ticks the position is about 0.25, and feedback moves linearly from 0 along
    // with it.
    effect->step(20.0);
    EXPECT_NEAR(effect->interpolationPosition, 20.0 / ticksPerRecall, 1e-4);
    EXPECT_NEAR(effect->getIndexedParameter(P::feedback), 20.0 / ticksPerRecall, 1e-4);

    effect->step(40.0);
    EXPECT_NEAR(effect->getIndexedParameter(P::feedback), 60.0 / ticksPerRecall, 1e-4);

    // The total is now 100 ticks, more than one recall, so the position stops at exactly 1 and is
    // not overshot.
    effect->step(40.0);
    EXPECT_EQ(effect->interpolationPosition, 1.0f);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 1.0f);
}

TEST(TolvanePresets, SelectorsSwitchAtHalfwayInsteadOfInterpolating)
{
    auto effect = makeEffect();
    const double ticksPerRecall = interSpeedSeconds(1.0f / 15.0f) * 60.0;
    // The selector is changed only in the working copy of slot 4, which the recall reads.
    effect->workingPresets[4].selectors[0] = 1.0f; // Transpose 1 agitated, group 1
    effect->SetPreset(4, 0);

    // floor(0.45 × 80.3) = 36 ticks, still before the halfway mark at about 40, so the selector
    // keeps its old value.
    effect->step(std::floor(0.45 * ticksPerRecall));
    EXPECT_EQ(effect->getIndexedParameter(P::transpose1Agit), 0.0f);
    // Another ceil(0.1 × 80.3) = 9 ticks makes 45, past halfway, so the selector jumps straight to
    // 1.
    effect->step(std::ceil(0.1 * ticksPerRecall));
    EXPECT_EQ(effect->getIndexedParameter(P::transpose1Agit), 1.0f);
}

TEST(TolvanePresets, ATouchedParameterHoldsItsValueForTheRestOfTheInterpolation)
{
    auto effect = makeEffect();
    effect->SetPreset(5, 0); // Feedback and the transpositions move
    // About three quarters of the way through the recall.
    effect->step(60.0);

    // A value set through the host path marks that parameter as touched. From then on the
    // interpolation no longer writes it.
    effect->setParameterNotifyingHost(P::feedback, 0.1f);
    effect->setParameterNotifyingHost(P::transposeDifference, 0.0f); // holds both transpositions
    const float t1 = effect->getIndexedParameter(P::transpose1);
    const float t2 = effect->getIndexedParameter(P::transpose2);

    // Untouched parameters such as window still reach slot 5's values, while the touched ones keep
    // what they were given.
    effect->stepToEnd();
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 0.1f);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::transpose1), t1);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::transpose2), t2);
    EXPECT_NEAR(effect->getIndexedParameter(P::window), presetValue(effect->workingPresets[5], P::window), kTolerance);
}

TEST(TolvanePresets, TouchingTheSuperSliderStopsTheInterpolation)
{
    auto effect = makeEffect();
    effect->SetPreset(5, 0);
    effect->step(60.0);
    // Touching the super slider ends the interpolation at once. Feedback is left near 0.75 rather
    // than carried on to 1.
    effect->setParameterNotifyingHost(P::superSlider, 0.0f);
    effect->step(3.0);
    EXPECT_EQ(effect->interpolationPosition, 1.0f);
    EXPECT_LT(effect->getIndexedParameter(P::feedback), 1.0f);
}

TEST(TolvanePresets, WithLoadSpeedOffARecallKeepsInterSpeedAndItsSync)
{
    for (const bool load : { false, true })
    {
        auto effect = makeEffect();
        // LoadSpeed decides whether a recalled preset brings its own InterSpeed and sync count, or
        // whether the program keeps its own (1/15 and a count of 1).
        effect->setIndexedParameter(P::loadSpeed, load ? 1.0f : 0.0f);
        effect->workingPresets[3].interSpeed = 0.5f;
        effect->workingPresets[3].syncControls[P::interSpeed].count = 3;

        effect->SetPreset(3, 0);
        EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::interSpeed), load ? 0.5f : 1.0f / 15.0f) << load;
        EXPECT_EQ(effect->GetSyncNombre(P::interSpeed), load ? 3 : 1) << load;
    }
}

TEST(TolvanePresets, SlotFifteenWithModeThreeWandersThroughRandomTargets)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::interSpeed, 0.0f);
    // Mode 3 on slot 15 gives the slot state 3, a run of random targets one after another.
    effect->SetPreset(15, 3);
    EXPECT_EQ(effect->workingPresets[15].state, 3);

    const float firstTarget = presetValue(effect->interpolationTarget, P::window);
    // With InterSpeed 0 a single step reaches the target.
    effect->step();
    // Arrived, and at once on the way to the next random target.
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::window), firstTarget);
    EXPECT_EQ(effect->interpolationPosition, 0.0f);
    // A new random target is drawn straight away, so the window value differs from the first
    // target.
    EXPECT_NE(presetValue(effect->interpolationTarget, P::window), firstTarget);

    effect->step();
    EXPECT_EQ(effect->interpolationPosition, 0.0f);

    // Stopping clears slot 15's wandering state back to 0 and leaves no interpolation running.
    effect->StopInterpolation();
    EXPECT_EQ(effect->workingPresets[15].state, 0);
    EXPECT_EQ(effect->interpolationPosition, 1.0f);
}

TEST(TolvanePresets, SlotFifteenWithModeZeroStopsAtOneRandomTarget)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::interSpeed, 0.0f);
    // Mode 0 on slot 15 draws one random target only. Once it is reached, further steps change
    // nothing.
    effect->SetPreset(15, 0);
    effect->step();
    EXPECT_EQ(effect->interpolationPosition, 1.0f);
    const float window = effect->getIndexedParameter(P::window);
    effect->step();
    EXPECT_EQ(effect->getIndexedParameter(P::window), window);
}

TEST(TolvanePresets, SlotFourteenStoredByTheUserRecallsTheStoredValues)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::interSpeed, 0.0f);
    effect->setIndexedParameter(P::window, 0.42f);
    effect->setIndexedParameter(P::gain1, 0.33f);
    // Mode 1 stores the current values into slot 14, in the working copy and in the program, with
    // state 1, and then recalls them.
    effect->SetPreset(14, 1); // store (and recall)
    effect->stepToEnd();
    EXPECT_EQ(effect->workingPresets[14].state, 1);
    EXPECT_EQ(effect->getProgram(0).presets[14].state, 1);

    effect->setIndexedParameter(P::window, 0.9f);
    effect->setIndexedParameter(P::gain1, 0.8f);
    // Recalling the user-stored slot 14 brings back 0.42 and 0.33, not the factory row.
    effect->SetPreset(14, 0);
    effect->stepToEnd();
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::window), 0.42f);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::gain1), 0.33f);
}

TEST(TolvanePresets, RandomPresetsStayWithinTheirRanges)
{
    auto effect = makeEffect();
    // 200 draws are taken, so out-of-range values would show up across many random targets.
    for (int round = 0; round < 200; ++round)
    {
        effect->SetPreset(15, 0);
        for (float v : effect->interpolationTarget.parameters)
        {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
        // Gains, phase, stereo, detector and waveform are not drawn.
        for (int i : { P::gain1, P::gain2, P::periodicPhase, P::stereo, P::pitchDetector })
            EXPECT_EQ(presetValue(effect->interpolationTarget, i), presetValue(effect->interpolationStart, i));

        // Slot 14 left in its factory state gives a target within 0.05 of the start in every
        // entry, still clamped to 0..1.
        effect->SetPreset(14, 0);
        for (int k = 0; k < TolvanePreset::numParameters; ++k)
        {
            const float v = effect->interpolationTarget.parameters[k];
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            EXPECT_LE(std::fabs(v - effect->interpolationStart.parameters[k]), 0.05f + 1e-6f);
        }
        // Stopping lets the next round draw from the values reached so far, with no unfinished
        // recall in the way.
        effect->StopInterpolation();
    }
}

TEST(TolvanePresets, StoreWritesBothCopiesAndResetRestoresTheFactoryRow)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::feedback, 0.6f);
    // Mode 1 stores the current feedback of 0.6 into slot 4.
    effect->SetPreset(4, 1);
    EXPECT_FLOAT_EQ(presetValue(effect->workingPresets[4], P::feedback), 0.6f);
    EXPECT_EQ(std::memcmp(effect->getPresetPointer(4), effect->getPresetPointerAP(4), sizeof(TolvanePreset)), 0);

    // Mode 2 resets slot 4 to factory row 4, whose feedback is 0.74, with state 2. Both copies are
    // rewritten to match.
    effect->SetPreset(4, 2);
    EXPECT_EQ(effect->workingPresets[4].state, 2);
    EXPECT_NEAR(presetValue(effect->workingPresets[4], P::feedback), 0.74f, 1e-5f);
    EXPECT_EQ(std::memcmp(effect->getPresetPointer(4), effect->getPresetPointerAP(4), sizeof(TolvanePreset)), 0);
}

TEST(TolvanePresets, ThePresetParameterRecallsTheSlotItPointsAt)
{
    auto effect = makeEffect();
    // The preset parameter maps value v to slot v × 15, so 6/15 points at slot 6, and 1.0 points
    // at slot 15 (see the processor tests).
    effect->setParameterNotifyingHost(P::preset, 6.0f / 15.0f);
    EXPECT_EQ(effect->targetPreset, 6);
    // The recall is flagged as pending, for whatever polls for preset updates.
    EXPECT_TRUE(effect->getUpdatePresetStatus());
    // The text numbers slots from 1, so slot 6 reads " 7".
    EXPECT_EQ(effect->getIndexedParameterText(P::preset), " 7");
}

//==================================================================================================
// Super slider

TEST(TolvaneSuperSlider, AtOneItAppliesThePresetOfSlotSevenAlone)
{
    auto effect = makeEffect();
    // The slider spans eight slots over 0..1. A value of 1 lands on slot 7, which points at preset
    // 7, so that preset is applied unmixed.
    effect->setIndexedParameter(P::superSlider, 1.0f);
    for (int i = P::transpose1; i <= P::pitchDetector; ++i)
        EXPECT_NEAR(effect->getIndexedParameter(i), presetValue(effect->workingPresets[7], i), kTolerance) << i;
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::randomAmplitude), 1.0f);
}

TEST(TolvaneSuperSlider, BetweenTwoSlotsItMixesTheirPresetsByDistance)
{
    auto effect = makeEffect();
    // 0.5 × 7 = 3.5 lies halfway between slots 3 and 4. Slot 4's feedback is 0.74, so the expected
    // 0.37 requires slot 3 to contribute 0.
    effect->setIndexedParameter(P::superSlider, 0.5f); // halfway between slots 3 and 4
    EXPECT_NEAR(effect->getIndexedParameter(P::feedback), 0.37f, 1e-5f);

    // Slots 4 to 6 empty: the slider between slots 3 and 7 takes them by distance.
    for (long k : { 4L, 5L, 6L })
        effect->setSuperState(k, -1);
    // 5/7 × 7 = 5. The nearest non-empty slots are 3 and 7, each 2 away, which gives equal weights
    // of 0.5.
    effect->setIndexedParameter(P::superSlider, 5.0f / 7.0f); // w = 0.5
    const float expected = 0.5f * presetValue(effect->workingPresets[3], P::randomAmplitude)
                           + 0.5f * presetValue(effect->workingPresets[7], P::randomAmplitude);
    EXPECT_NEAR(effect->getIndexedParameter(P::randomAmplitude), expected, 1e-5f);
}

TEST(TolvaneSuperSlider, WithEverySlotEmptyItChangesNothing)
{
    auto effect = makeEffect();
    for (long k = 0; k < 8; ++k)
        effect->setSuperState(k, -1);
    effect->setIndexedParameter(P::feedback, 0.25f);
    // With no non-empty slot to mix from, moving the slider leaves feedback where it was, and its
    // text reads "  off".
    effect->setIndexedParameter(P::superSlider, 0.6f);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 0.25f);
    EXPECT_EQ(effect->getIndexedParameterText(P::superSlider), "  off");
}

TEST(TolvaneSuperSlider, ArrivingAtAPresetMovesTheSliderToItsSlot)
{
    auto effect = makeEffect();
    effect->setIndexedParameter(P::interSpeed, 0.0f);
    effect->SetPreset(5, 0);
    // Arriving at preset 5 sets the slider to 5/7, the position of super slot 5, which points at
    // preset 5 by default.
    effect->step();
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::superSlider), 5.0f / 7.0f);
    EXPECT_FLOAT_EQ(effect->getIndexedParameter(P::feedback), 1.0f);
}

//==================================================================================================
// Preset text

TEST(TolvanePresetText, ACopiedPresetPastesIntoAnotherSlot)
{
    auto effect = makeEffect();
    // The text header numbers slots from 1, so slot 3 is written as "Tolvane 4 ".
    const auto text = effect->getPresetString(3);
    ASSERT_TRUE(text.startsWith("Tolvane 4 "));
    ASSERT_TRUE(effect->isPresetStringValid(text));

    // Pasting marks slot 5 as user-stored (state 1) and copies the parameters into both the
    // working copy and the program.
    ASSERT_TRUE(effect->setPresetString(5, text));
    EXPECT_EQ(effect->workingPresets[5].state, 1);
    EXPECT_EQ(std::memcmp(effect->workingPresets[5].parameters, effect->workingPresets[3].parameters,
                          sizeof(TolvanePreset::parameters)),
              0);
    EXPECT_EQ(std::memcmp(effect->getProgram(0).presets[5].parameters, effect->workingPresets[3].parameters,
                          sizeof(TolvanePreset::parameters)),
              0);
}

TEST(TolvanePresetText, APastedRecordIsRepairedBeforeItIsUsed)
{
    auto effect = makeEffect();
    TolvanePreset bad;
    // Starts from a valid record, so only the fields changed below are out of range.
    std::memcpy(&bad, effect->getPresetPointer(2), sizeof(bad));
    bad.parameters[0] = std::numeric_limits<float>::quiet_NaN();
    bad.parameters[1] = 7.0f;
    bad.interSpeed = -3.0f;
    bad.syncControls[P::delay1].note = 99;
    bad.state = 42;

    // Each bad field is brought back into its range: NaN becomes 0, values are clamped to 0..1,
    // the note becomes at most 5, and the state lies in 0..3.
    effect->repairPresetRecord(&bad);
    EXPECT_EQ(bad.parameters[0], 0.0f);
    EXPECT_EQ(bad.parameters[1], 1.0f);
    EXPECT_EQ(bad.interSpeed, 0.0f);
    EXPECT_EQ(bad.syncControls[P::delay1].note, 5);
    EXPECT_GE(bad.state, 0);
    EXPECT_LE(bad.state, 3);
}
