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
using Old = VantrelOldProgram;
using F = RecordField;

constexpr uint32_t stereoCode = fourCharCode("ZQVS"); // Zarq Vantrel Stereo; also the program id
constexpr uint32_t unitCode = fourCharCode("VanS");   // Zarq Vantrel
constexpr uint32_t olderCode = fourCharCode("Vant");  // taken by both readers

//==================================================================================================
// Layouts; sync records 35..63 (14..23 in the old records) are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = presetRecordLayout(
        "VantrelPreset", sizeof(Preset),
        {
            // the nine sound values, Gain, Mix, InterSpeed, amplitude 1, speed 1, Agitation
            F::normalised(offsetof(Preset, sound), Preset::numSoundValues + 6),
            F::normalised(offsetof(Preset, agitationAmpl), 3),
            F::normalised(offsetof(Preset, agitationSpeed), 3),
        },
        { offsetof(Preset, selectors), Preset::numSelectors, syncTableOf<Preset>(count, Preset::numSyncControls) });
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

const RecordLayout& oldPresetLayout()
{
    static const RecordLayout layout = oldPresetRecordLayout(
        "VantrelOldProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, values), Old::numPresetValues),
            F::normalised(offsetof(Old::Preset, interSpeed)),
        },
        syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = oldProgramRecordLayout(
        "VantrelOldProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, values), Old::numProgramValues),
            F::flagByte(offsetof(Old, loadSpeed)),
            F::reserved(offsetof(Old, unused0), sizeof(Old::unused0)),
            F::normalised(offsetof(Old, mix)),
        },
        { offsetof(Old, superStates), syncTableOf<Old>(Old::numReadSyncControls, Old::numSyncControls),
          offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, unused1), sizeof(Old::unused1) });
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    std::vector<ProgramValue> own;
    for (int i = amplitudeVariation; i <= phase; ++i)
    {
        const size_t at = (size_t) (i - amplitudeVariation) * sizeof(float);
        own.push_back(programValue(i, offsetof(Program, sound) + at, offsetof(Preset, sound) + at));
    }
    own.push_back(programValue(gain, offsetof(Program, gain), offsetof(Preset, gain)));
    own.push_back(programValue(mix, offsetof(Program, mix), offsetof(Preset, mix)));

    auto list = commonProgramValues(
        vantrelParameterTable(), commonProgramFieldsOf<Program, Preset>(offsetof(Program, superStates)), std::move(own),
        selectorValues(gainAgit, phaseAgit, { offsetof(Program, selectors), offsetof(Preset, selectors) }));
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
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    old.programFields = { oldFloats(offsetof(Old, values), offsetof(Program, sound), Program::numSoundValues),
                          oldFloats(offsetof(Old, values[9]), offsetof(Program, gain)),
                          oldFloats(offsetof(Old, values[10]), offsetof(Program, superSlider)),
                          oldFloats(offsetof(Old, values[11]), offsetof(Program, interSpeed)),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)),
                          oldFloats(offsetof(Old, mix), offsetof(Program, mix)) };
    old.presetFields = { oldFloats(offsetof(Old::Preset, values), offsetof(Preset, sound), Preset::numSoundValues),
                         oldFloats(offsetof(Old::Preset, values[9]), offsetof(Preset, gain)),
                         oldFloats(offsetof(Old::Preset, values[10]), offsetof(Preset, mix)),
                         oldFloats(offsetof(Old::Preset, interSpeed), offsetof(Preset, interSpeed)) };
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
