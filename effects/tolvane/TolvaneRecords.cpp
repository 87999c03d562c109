/*
 * Assembles the EffectRecords description that the engine's program holder uses for Tolvane:
 * record layouts, the program value list, the accepted state codes, the previous-generation
 * conversion, the new-record name with its factory row reader, and the preset text tag. Each
 * layout is a function-local static built on first call; programLayout builds presetLayout through
 * its address, and oldProgramLayout does the same with oldPresetLayout. makeValues starts from the
 * engine's common list and adds Tolvane's tempo, resync and random-preset choices. tolvaneRecords
 * chains the builder calls on one temporary and keeps the result in a static, so every caller
 * shares one object.
 */
#include "TolvaneRecords.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneParameters.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/StateHeader.h"

namespace
{
using namespace TolvaneParam;
using Program = TolvaneProgram;
using Preset = TolvanePreset;
using Old = TolvaneOldProgram;
using F = RecordField;

constexpr uint32_t stereoCode = fourCharCode("ZTos"); // Zarq Tolvane Stereo; also the program id
constexpr uint32_t appCode = fourCharCode("Tolv");    // TolvaneApp
constexpr uint32_t olderCode = fourCharCode("ZQTV");  // taken by the current-program reader

// Fails the build if the factory table's width ever drifts from the preset's 19 parameter slots.
static_assert(TolvaneFactoryPresets::numParameters == Preset::numParameters, "a factory row fills the preset's values");

//==================================================================================================
// Layouts; sync records 51..79 (21..23 in the old records) are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    // The sync table is given count (51 records in use) and the 80-entry array length; records 51
    // to 79 are left as they are.
    static const RecordLayout layout = presetRecordLayout(
        "TolvanePreset", sizeof(Preset),
        {
            F::normalised(offsetof(Preset, parameters), Preset::numParameters),
            // amplitude 1, speed 1, Agitation, InterSpeed
            F::normalised(offsetof(Preset, agitationAmplitude1), 4),
            F::normalised(offsetof(Preset, agitationAmplitudes234), 3),
            F::normalised(offsetof(Preset, agitationSpeeds234), 3),
        },
        { offsetof(Preset, selectors), Preset::numSelectors, syncTableOf<Preset>(count, Preset::numSyncControls) });
    return layout;
}

/** A chunk is compared on the nineteen parameter values. */
const RecordLayout& programLayout()
{
    // Only the 19 parameter values are marked as compared. The superSlider run of 2 relies on
    // interSpeed following directly at offset 84.
    static const RecordLayout layout = programRecordLayout(
        "TolvaneProgram", sizeof(Program),
        {
            F::normalised(offsetof(Program, parameters), Program::numParameters).comparedField(),
            F::normalised(offsetof(Program, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Program, loadSpeed)),
            F::reserved(offsetof(Program, reserved0), sizeof(Program::reserved0)),
        },
        { offsetof(Program, agitationAmplitude1), offsetof(Program, selectors), Program::numSelectors,
          offsetof(Program, superStates), syncTableOf<Program>(count, Program::numSyncControls),
          offsetof(Program, presets), Program::numPresets, &presetLayout(), offsetof(Program, name),
          Program::nameSize, offsetof(Program, editorWidth) });
    return layout;
}

const RecordLayout& oldPresetLayout()
{
    // Of the old preset's 24 sync records, the first 21 are read and the last 3 are left as they
    // are.
    static const RecordLayout layout = oldPresetRecordLayout(
        "TolvaneOldProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, parameters), Old::numParameters),
            F::normalised(offsetof(Old::Preset, interSpeed)),
        },
        syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = oldProgramRecordLayout(
        "TolvaneOldProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, parameters), Old::numParameters),
            F::normalised(offsetof(Old, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Old, loadSpeed)),
            F::reserved(offsetof(Old, unused0), sizeof(Old::unused0)),
        },
        { offsetof(Old, superStates), syncTableOf<Old>(Old::numReadSyncControls, Old::numSyncControls),
          offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, unused1), sizeof(Old::unused1) });
    return layout;
}

//==================================================================================================
// Values

/** Tolvane's records name their agitation fields their own way. */
AgitationFields agitationFields()
{
    // Each pair gives the field's offset in the program, then in the preset. The fields sit at
    // different places in the two records (agitationAmplitude1 at 92 and 80), so both offsets are
    // needed.
    return { { offsetof(Program, agitationAmplitude1), offsetof(Preset, agitationAmplitude1) },
             { offsetof(Program, agitationAmplitudes234), offsetof(Preset, agitationAmplitudes234) },
             { offsetof(Program, agitationSpeed1), offsetof(Preset, agitationSpeed1) },
             { offsetof(Program, agitationSpeeds234), offsetof(Preset, agitationSpeeds234) },
             { offsetof(Program, agitation), offsetof(Preset, agitation) } };
}

ProgramValues makeValues()
{
    // The engine's common list is built from the parameter table, the two records' field offsets
    // and their row value list; the lines below then add Tolvane's own choices to it.
    auto list = commonProgramValues(
        tolvaneParameterTable(),
        commonProgramFieldsOf<Program, Preset>(agitationFields(), offsetof(Program, superStates)),
        rowValueListOf<Program, Preset>());
    // Nine tempo-capable parameters: the two delays, the two modulation frequencies, the four
    // agitation speeds and InterSpeed.
    list.tempoParameters = { delay1,          delay2,          periodicFrequency, randomFrequency, agitation1Speed,
                             agitation2Speed, agitation3Speed, agitation4Speed,   interSpeed };
    list.resyncedBeforeValues = { delay1, delay2, periodicFrequency, randomFrequency };

    // With 16 presets, starting the random slots at 14 leaves slots 14 and 15 random.
    list.firstRandomSlot = 14;
    // The last slot draws 13 parameters. The first random slot varies 15: the same 13 plus gain1
    // and gain2.
    list.drawnInLastSlot = { transpose1, transpose2, delay1, delay2, feedback, window, direct, periodicFrequency,
                             periodicAmplitude, randomAmplitude, randomFrequency, randomSmooth, xfade };
    list.variedInFirstRandomSlot = { transpose1, transpose2, delay1, delay2, feedback, window, gain1, gain2, direct,
                                     periodicFrequency, periodicAmplitude, randomAmplitude, randomFrequency,
                                     randomSmooth, xfade };
    list.randomVariation = 0.1f; // at most +-0.05 around the current value
    return list;
}

//==================================================================================================
// The previous generation: parameters 3..20, SuperSlider, InterSpeed, LoadSpeed and each preset's
// parameters and InterSpeed carry over; Modulation Waveform and every agitation value become 0,
// sync records 0..20 are taken and 21..50 take their defaults. The state word, the name and the
// reserved bytes keep what they held.

OldGenerationFields oldGeneration()
{
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    // The 18 old parameters at offset 0 go to new offset 4. This fills entries 0 to 17 and leaves
    // the 19th entry, Modulation Waveform at 76, outside the copy.
    old.programFields = { oldFloats(offsetof(Old, parameters), offsetof(Program, parameters), Old::numParameters),
                          oldFloats(offsetof(Old, superSlider), offsetof(Program, superSlider)),
                          oldFloats(offsetof(Old, interSpeed), offsetof(Program, interSpeed)),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)) };
    // In each preset, the old parameters at 4 go to the new parameters at 4, and the old
    // interSpeed at 76 goes to the new interSpeed at 92.
    old.presetFields = { oldFloats(offsetof(Old::Preset, parameters), offsetof(Preset, parameters), Old::numParameters),
                         oldFloats(offsetof(Old::Preset, interSpeed), offsetof(Preset, interSpeed)) };
    old.keepsStateWord = true;
    old.keepsReservedBytes = true;
    return old;
}
} // namespace

const EffectRecords& tolvaneRecords()
{
    // stereoCode is the program's own code. The three-code list is what the reader accepts, and
    // WholeStateCodes::ownCode limits whole-state reading to the own code, as TolvaneState's
    // format does with wholeStateOwnCodeOnly.
    static const EffectRecords records =
        EffectRecords(tolvaneParameterTable(), programLayout(), makeValues())
            .stateCodes(stereoCode, { stereoCode, appCode, olderCode }, WholeStateCodes::ownCode)
            .previousGeneration(oldGeneration())
            .newRecords("Init Tolvane", TolvaneFactoryPresets::readRowValues)
            .presetTextTag("Tolvane");
    return records;
}
