#include "VantrelRecords.h"

#include "VantrelFactoryPresets.h"
#include "VantrelParameters.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/StateHeader.h"

namespace
{
using namespace VantrelParam;
using Program = VantrelProgram;
using Preset = VantrelPreset;
using F = RecordField;

constexpr uint32_t stereoCode = fourCharCode("ZQVS"); // Zarq Vantrel Stereo; also the program id
constexpr uint32_t unitCode = fourCharCode("VanS");   // Zarq Vantrel
constexpr uint32_t olderCode = fourCharCode("Vant");  // taken by both readers

//==================================================================================================
// Layouts; sync records 35..63 are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = soundValuesPresetLayout<Preset>("VantrelPreset", count);
    return layout;
}

/** The nine sound values and Gain are what a chunk is compared on. */
const RecordLayout& programLayout()
{
    static const RecordLayout layout = programRecordLayout(
        "VantrelProgram", sizeof(Program),
        {
            // Mix is not part of the comparison.
            F::normalised(offsetof(Program, sound), Program::numSoundValues + 1).comparedField(), // + Gain
            F::normalised(offsetof(Program, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Program, loadSpeed)),
            F::reserved(offsetof(Program, reserved0), sizeof(Program::reserved0)),
            F::normalised(offsetof(Program, mix)),
        },
        { offsetof(Program, agitation1Ampl), offsetof(Program, selectors), Program::numSelectors,
          offsetof(Program, superStates), syncTableOf<Program>(count, Program::numSyncControls),
          offsetof(Program, presets), Program::numPresets, &presetLayout(), offsetof(Program, name),
          Program::nameSize, offsetof(Program, editorWidth) });
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    auto list = rowProgramValuesOf<Program, Preset>(vantrelParameterTable(), offsetof(Program, superStates));
    list.tempoParameters = vantrelTempoParameters();
    // Copies the sync settings of the two into the current program before the values arrive.
    list.resyncedBeforeValues = { followingTime, circleFrequency };

    list.firstRandomSlot = 14;
    list.drawnInLastSlot = { xPos, yPos, amplitudeVariation, vantrelVariation, followingTime,
                             circleAmplitude, circleFrequency, separation, phase };
    list.variedInFirstRandomSlot = list.drawnInLastSlot;
    list.randomVariation = 0.1f;
    return list;
}

//==================================================================================================
// The previous generation: the nine sound values, Gain, SuperSlider, InterSpeed, LoadSpeed, Mix and
// each preset's sound values, Gain, Mix and InterSpeed carry over; sync records 0..13 are taken,
// 14..34 take their defaults (not able). The name and the reserved bytes keep what they held.

OldGenerationFields oldGeneration()
{
    auto old = oldGenerationProgramFields(offsetof(Program, sound), offsetof(Program, loadSpeed), offsetof(Program, mix),
                                          offsetof(Preset, sound));
    old.keepsReservedBytes = true;
    return old;
}
} // namespace

const EffectRecords& vantrelRecords()
{
    // Both builds read each other's chunks, whole states included.
    static const EffectRecords records =
        EffectRecords(vantrelParameterTable(), programLayout(), makeValues())
            .stateCodes(stereoCode, { unitCode, stereoCode, olderCode }, WholeStateCodes::currentProgramCodes)
            .previousGeneration(oldGeneration())
            .newRecords("Init VantrelStereo", VantrelFactoryPresets::readRowValues)
            .presetTextTag("Vantrel");
    return records;
}
