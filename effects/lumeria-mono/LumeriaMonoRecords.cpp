#include "LumeriaMonoRecords.h"

#include "LumeriaMonoParameters.h"

#include "LumeriaFactoryPresets.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/StateHeader.h"

namespace
{
using namespace LumeriaMonoParam;
using Program = LumeriaMonoProgram;
using Preset = LumeriaMonoPreset;
using Old = LumeriaOldProgram;
using F = RecordField;

constexpr uint32_t programCode = fourCharCode("ZQLU"); // Zarq Lumeria; also the program id
constexpr uint32_t unitCode = fourCharCode("LuMo");    // Zarq Lumeria Mono
constexpr uint32_t oldestCode = fourCharCode("LuAl");

//==================================================================================================
// Layouts; sync records 24..39 (10..23 in the old records) are reserved: carried, never swapped.

const RecordLayout& presetLayout()
{
    static const RecordLayout layout = presetRecordLayout(
        "LumeriaMonoPreset", sizeof(Preset),
        {
            F::normalised(offsetof(Preset, high), 2),
            F::flagByte(offsetof(Preset, reject)),
            F::reserved(offsetof(Preset, padding0), 3),
            // Gain, Mix, InterSpeed, amplitude 1, speed 1, Agitation
            F::normalised(offsetof(Preset, gain), 6),
            F::reserved(offsetof(Preset, unused0), sizeof(Preset::unused0)),
            F::normalised(offsetof(Preset, agitationAmpl), 6), // amplitudes and speeds 2..4
        },
        { offsetof(Preset, selectors), Preset::numSelectors, syncTableOf<Preset>(count, Preset::numSyncControls) });
    return layout;
}

/** A chunk is compared on High, Low, the reject flag, Gain and Mix. */
const RecordLayout& programLayout()
{
    static const RecordLayout layout = programRecordLayout(
        "LumeriaMonoProgram", sizeof(Program),
        {
            F::normalised(offsetof(Program, high), 2).comparedField(),
            F::normalised(offsetof(Program, center), 2), // Center, BandWidth
            F::flagByte(offsetof(Program, reject)).comparedField(),
            F::reserved(offsetof(Program, padding0), 3),
            F::normalised(offsetof(Program, gain)).comparedField(),
            F::normalised(offsetof(Program, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(Program, loadSpeed)),
            F::reserved(offsetof(Program, padding1), 3),
            F::normalised(offsetof(Program, mix)).comparedField(),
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
        "LumeriaOldProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, high), 2),
            F::flagByte(offsetof(Old::Preset, reject)),
            F::reserved(offsetof(Old::Preset, padding0), 3),
            F::normalised(offsetof(Old::Preset, gain), 3), // Gain, Mix, InterSpeed
        },
        syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = oldProgramRecordLayout(
        "LumeriaOldProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, high), 4), // High, Low, Center, BandWidth
            F::flagByte(offsetof(Old, reject)),
            F::reserved(offsetof(Old, padding0), 3),
            F::normalised(offsetof(Old, gain), 3), // Gain, SuperSlider, InterSpeed
            F::flagByte(offsetof(Old, loadSpeed)),
            F::reserved(offsetof(Old, padding1), 3),
            F::normalised(offsetof(Old, mix)),
        },
        { offsetof(Old, superStates), syncTableOf<Old>(Old::numReadSyncControls, Old::numSyncControls),
          offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, name), sizeof(Old::name) });
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    auto rows = rowValueListOf<Program, Preset>();
    rows.selectorMotion = ValueMotion::glidedNearerInMorph;
    auto list = commonProgramValues(lumeriaMonoParameterTable(),
                                    commonProgramFieldsOf<Program, Preset>(offsetof(Program, superStates)), rows);
    list.tempoParameters = lumeriaMonoTempoParameters();
    list.storedBeforeSetters = { high, low };

    list.firstRandomSlot = 14;
    list.bandsInRandomSlots = { { low, high } };
    return list;
}

/** Lumeria's factory rows, their left channel: High, Low, Gain, mode and InterSpeed. */
void factoryRowValues(int row, float* values)
{
    const auto r = LumeriaFactoryPresets::readRow(row, ValueContext {});
    values[high] = r.left.high;
    values[low] = r.left.low;
    values[gain] = r.left.gain;
    values[reject] = r.left.reject ? 1.0f : 0.0f;
    values[interSpeed] = r.interSpeed;
}

//==================================================================================================
// The previous generation: High, Low, Center, BandWidth, the reject flag, Gain, SuperSlider,
// InterSpeed, LoadSpeed, Mix and each preset's High, Low, reject flag, Gain, Mix and InterSpeed
// carry over; sync records 0..9 are taken, 10..23 take their defaults (not able). The name and the
// reserved bytes keep what they held.

OldGenerationFields oldGeneration()
{
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    old.programFields = { oldFloats(offsetof(Old, high), offsetof(Program, high), 4),
                          oldByte(offsetof(Old, reject), offsetof(Program, reject)),
                          oldFloats(offsetof(Old, gain), offsetof(Program, gain), 3),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)),
                          oldFloats(offsetof(Old, mix), offsetof(Program, mix)) };
    old.presetFields = { oldFloats(offsetof(Old::Preset, high), offsetof(Preset, high), 2),
                         oldByte(offsetof(Old::Preset, reject), offsetof(Preset, reject)),
                         oldFloats(offsetof(Old::Preset, gain), offsetof(Preset, gain), 3) };
    old.keepsReservedBytes = true;
    return old;
}
} // namespace

const EffectRecords& lumeriaMonoRecords()
{
    // Both builds' readers, of the whole state too, take every code either build writes.
    static const EffectRecords records =
        EffectRecords(lumeriaMonoParameterTable(), programLayout(), makeValues())
            .stateCodes(programCode, { unitCode, oldestCode, programCode }, WholeStateCodes::currentProgramCodes)
            .previousGeneration(oldGeneration())
            .newRecords("Init Lumeria Mono", factoryRowValues)
            .presetTextTag("LumeriaMono");
    return records;
}
