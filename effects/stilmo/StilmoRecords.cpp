#include "StilmoRecords.h"

#include "StilmoFactoryPresets.h"
#include "StilmoParameters.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/OldGenerationConversion.h"
#include "engine/StateHeader.h"

namespace
{
using namespace StilmoParam;
using Program = StilmoProgram;
using Preset = StilmoPreset;
using Old = StilmoOldProgram;
using F = RecordField;

constexpr uint32_t stereoCode = fourCharCode("ZSms"); // Zarq Stilmo Stereo; also the program id
constexpr uint32_t monoCode = fourCharCode("ZQSm");   // Zarq Stilmo
constexpr uint32_t olderCode = fourCharCode("Stlm");  // taken by both readers

//==================================================================================================
// Layouts; sync records 40..63 are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = soundValuesPresetLayout<Preset>("StilmoPreset", count);
    return layout;
}

/** A chunk is compared on Begin, End, Pitch, Pitch Offset, Random Pitch, Random Dur, Nr of loops,
    Stereo and Gain. */
const RecordLayout& programLayout()
{
    static const RecordLayout layout = programRecordLayout(
        "StilmoProgram", sizeof(Program),
        {
            F::normalised(offsetof(Program, begin), 2).comparedField(),
            F::normalised(offsetof(Program, center), 2), // Center, Duration
            // pitch, pitchOffset, randomPitch, randomDur, loops, stereo, gain
            F::normalised(offsetof(Program, pitch), 7).comparedField(),
            F::normalised(offsetof(Program, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Program, loadSpeed)),
            F::reserved(offsetof(Program, padding), sizeof(Program::padding)),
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
        "StilmoOldProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, begin), 11), // begin .. gain, mix, interSpeed
        },
        syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    return layout;
}

/** The old times and loop count ran up to 4: only swapped here, scaled after the copies. */
const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = oldProgramRecordLayout(
        "StilmoOldProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, begin), 13), // begin .. gain, superSlider, interSpeed
            F::flagByte(offsetof(Old, loadSpeed)),
            F::reserved(offsetof(Old, padding), sizeof(Old::padding)),
            F::normalised(offsetof(Old, mix)),
        },
        { offsetof(Old, superStates), syncTableOf<Old>(Old::numReadSyncControls, Old::numSyncControls),
          offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, unused), sizeof(Old::unused) });
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    auto list = rowProgramValuesOf<Program, Preset>(stilmoParameterTable(), offsetof(Program, superStates));
    list.tempoParameters = stilmoTempoParameters();
    list.storedBeforeSetters = { begin, end };

    list.firstRandomSlot = 14;
    list.bandsInRandomSlots = { { begin, end } };
    list.drawnInLastSlot = { pitch, pitchOffset, randomPitch, randomDur, loops, stereo };
    list.variedInFirstRandomSlot = list.drawnInLastSlot;
    return list;
}
//==================================================================================================
// The previous generation: the values (Center and Duration among them), SuperSlider, InterSpeed,
// Loadspeed, Mix and each preset's values, Mix and InterSpeed carry over; sync records 0..14 are
// taken, 15..39 take their defaults. The agitation values and selectors it lacked are 0; the
// reserved bytes become 0.

OldGenerationFields oldGeneration()
{
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    // begin .. interSpeed: thirteen floats in the same order in both generations.
    old.programFields = { oldFloats(offsetof(Old, begin), offsetof(Program, begin), 13),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)),
                          oldFloats(offsetof(Old, mix), offsetof(Program, mix)) };
    old.programFloatsScaled = { { offsetof(Program, begin), 0.25f },    { offsetof(Program, end), 0.25f },
                                { offsetof(Program, center), 0.25f },   { offsetof(Program, duration), 0.25f },
                                { offsetof(Program, loops), 0.25f } };
    // begin .. gain, mix, interSpeed: eleven floats in the same order in both generations.
    old.presetFields = { oldFloats(offsetof(Old::Preset, begin), offsetof(Preset, sound), 11) };
    return old;
}
} // namespace

const EffectRecords& stilmoRecords()
{
    // Both builds read each other's chunks, whole states included.
    static const EffectRecords records =
        EffectRecords(stilmoParameterTable(), programLayout(), makeValues())
            .stateCodes(stereoCode, { monoCode, stereoCode, olderCode }, WholeStateCodes::currentProgramCodes)
            .previousGeneration(oldGeneration())
            .newRecords("Init StilmoStereo", StilmoFactoryPresets::readRowValues)
            .presetTextTag("Stilmo");
    return records;
}
