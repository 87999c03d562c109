/*
 * Describes Lumeria's saved records to the engine: the field layouts of the current program and
 * preset records and of the previous generation's, the value list that sets recall order, and how
 * old fields carry into new records. Each layout is built once in a function-local static and
 * handed to the engine's layout builders. The program layouts point at their preset layouts'
 * statics, so every preset inside a program shares one description. lumeriaRecords() ties the
 * layouts, value list, state codes, old-generation mapping, new-record name and factory rows into
 * one EffectRecords.
 */
#include "LumeriaRecords.h"

#include "LumeriaFactoryPresets.h"
#include "LumeriaParameters.h"

#include "engine/CommonProgramValues.h"
#include "engine/CommonRecordFields.h"
#include "engine/StateHeader.h"

namespace
{
using namespace LumeriaParam;
using Program = LumeriaProgram;
using Preset = LumeriaPreset;
using Old = LumeriaStereoOldProgram;
using F = RecordField;

// The code written for the current state; it also sits last in the list of accepted codes, after
// the two older ones.
constexpr uint32_t stereoCode = fourCharCode("ZLus"); // Zarq Lumeria Stereo; also the program id
constexpr uint32_t olderCode = fourCharCode("LuSr");
constexpr uint32_t oldestCode = fourCharCode("LuAl");

//==================================================================================================
// Layouts; sync records 37..63 (17..23 in the old records) are reserved: carried, never swapped.

/** One channel's High, Low, reject flag and Gain in a preset record (old or new). */
void appendPresetChannel(std::vector<RecordField>& fields, size_t high, size_t reject, size_t padding, size_t gain)
{
    // Count 2 covers High and Low together, since Low directly follows High in both preset
    // records.
    fields.push_back(F::normalised(high, 2));
    fields.push_back(F::flagByte(reject));
    // Three reserved bytes fill the gap after the one-byte flag so Gain stays float-aligned
    // (reject at 12, gain at 16 in LumeriaPreset).
    fields.push_back(F::reserved(padding, 3));
    fields.push_back(F::normalised(gain));
}

// Built on the first call and then shared; C++ guarantees the static is initialised only once,
// even across threads.
const RecordLayout& presetLayout()
{
    static const RecordLayout layout = []
    {
        std::vector<RecordField> fields;
        appendPresetChannel(fields, offsetof(Preset, lHigh), offsetof(Preset, lReject), offsetof(Preset, padding0),
                            offsetof(Preset, lGain));
        appendPresetChannel(fields, offsetof(Preset, rHigh), offsetof(Preset, rReject), offsetof(Preset, padding1),
                            offsetof(Preset, rGain));
        // Link is also a single byte padded to four by the following reserved field.
        fields.push_back(F::flagByte(offsetof(Preset, link)));
        fields.push_back(F::reserved(offsetof(Preset, padding2), 3));
        // mix, interSpeed, amplitude 1, speed 1, Agitation, amplitudes 2..4, speeds 2..4
        fields.push_back(F::normalised(offsetof(Preset, mix), 11));
        // The sync table has 64 entries in the record; only the first count are live values and
        // the rest are carried untouched. The 11 floats above run from mix at 40 through
        // interSpeed, agitation1Ampl, agitation1Speed, agitation and the two arrays of three,
        // ending at 84 where reserved1 begins.
        return presetRecordLayout("LumeriaPreset", sizeof(Preset), std::move(fields),
                                  { offsetof(Preset, selectors), Preset::numSelectors,
                                    syncTableOf<Preset>(count, Preset::numSyncControls) });
    }();
    return layout;
}

/** One channel of the program record, compared on High, Low, the reject flag and Gain. */
void appendProgramChannel(std::vector<RecordField>& fields, size_t high, size_t views, size_t reject, size_t padding,
                          size_t gain)
{
    // Only the edges, the reject flag and Gain are marked compared; Center and BandWidth are left
    // out because they follow from High and Low.
    fields.push_back(F::normalised(high, 2).comparedField());
    fields.push_back(F::normalised(views, 2)); // Center, BandWidth
    fields.push_back(F::flagByte(reject).comparedField());
    fields.push_back(F::reserved(padding, 3));
    fields.push_back(F::normalised(gain).comparedField());
}

// Same pattern as the preset layout, but each channel also carries Center and BandWidth, and the
// record adds SuperSlider, InterSpeed and LoadSpeed.
const RecordLayout& programLayout()
{
    static const RecordLayout layout = []
    {
        std::vector<RecordField> fields;
        appendProgramChannel(fields, offsetof(Program, lHigh), offsetof(Program, lCenter), offsetof(Program, lReject),
                             offsetof(Program, padding0), offsetof(Program, lGain));
        appendProgramChannel(fields, offsetof(Program, rHigh), offsetof(Program, rCenter), offsetof(Program, rReject),
                             offsetof(Program, padding1), offsetof(Program, rGain));
        fields.push_back(F::flagByte(offsetof(Program, link)).comparedField());
        fields.push_back(F::reserved(offsetof(Program, padding2), 3));
        // SuperSlider and InterSpeed are stored but not compared, unlike Link and Mix around them.
        fields.push_back(F::normalised(offsetof(Program, superSlider), 2)); // SuperSlider, InterSpeed
        fields.push_back(F::flagByte(offsetof(Program, loadSpeed)));
        fields.push_back(F::reserved(offsetof(Program, padding3), 3));
        fields.push_back(F::normalised(offsetof(Program, mix)).comparedField());
        // The explicit field list stops at Mix; fields from agitation1Ampl on, the selectors,
        // super-slider cells, sync table, the 16 nested presets, the name and the editor size are
        // passed to the engine by offset instead.
        return programRecordLayout(
            "LumeriaProgram", sizeof(Program), std::move(fields),
            { offsetof(Program, agitation1Ampl), offsetof(Program, selectors), Program::numSelectors,
              offsetof(Program, superStates), syncTableOf<Program>(count, Program::numSyncControls),
              offsetof(Program, presets), Program::numPresets, &presetLayout(), offsetof(Program, name),
              Program::nameSize, offsetof(Program, editorWidth) });
    }();
    return layout;
}

// Old presets hold only the channels, Link, Mix and InterSpeed before their 24 sync records; they
// have no agitation values or selectors.
const RecordLayout& oldPresetLayout()
{
    static const RecordLayout layout = []
    {
        std::vector<RecordField> fields;
        appendPresetChannel(fields, offsetof(Old::Preset, lHigh), offsetof(Old::Preset, lReject),
                            offsetof(Old::Preset, padding0), offsetof(Old::Preset, lGain));
        appendPresetChannel(fields, offsetof(Old::Preset, rHigh), offsetof(Old::Preset, rReject),
                            offsetof(Old::Preset, padding1), offsetof(Old::Preset, rGain));
        fields.push_back(F::flagByte(offsetof(Old::Preset, link)));
        fields.push_back(F::reserved(offsetof(Old::Preset, padding2), 3));
        // Count 2 covers Mix and InterSpeed, which are adjacent in the old preset.
        fields.push_back(F::normalised(offsetof(Old::Preset, mix), 2)); // mix, interSpeed
        return oldPresetRecordLayout("LumeriaStereoOldProgram::Preset", sizeof(Old::Preset), std::move(fields),
                                     syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    }();
    return layout;
}

const RecordLayout& oldProgramLayout()
{
    static const RecordLayout layout = []
    {
        std::vector<RecordField> fields;
        appendProgramChannel(fields, offsetof(Old, lHigh), offsetof(Old, lCenter), offsetof(Old, lReject),
                             offsetof(Old, padding0), offsetof(Old, lGain));
        appendProgramChannel(fields, offsetof(Old, rHigh), offsetof(Old, rCenter), offsetof(Old, rReject),
                             offsetof(Old, padding1), offsetof(Old, rGain));
        fields.push_back(F::flagByte(offsetof(Old, link)));
        fields.push_back(F::reserved(offsetof(Old, padding2), 3));
        fields.push_back(F::normalised(offsetof(Old, superSlider), 2));
        fields.push_back(F::flagByte(offsetof(Old, loadSpeed)));
        fields.push_back(F::reserved(offsetof(Old, padding3), 3));
        fields.push_back(F::normalised(offsetof(Old, mix)));
        // The old record has no selectors and no editor size; its name length is taken from the
        // array itself, which is declared with LumeriaProgram::nameSize.
        return oldProgramRecordLayout(
            "LumeriaStereoOldProgram", sizeof(Old), std::move(fields),
            { offsetof(Old, superStates), syncTableOf<Old>(Old::numReadSyncControls, Old::numSyncControls),
              offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, name), sizeof(Old::name) });
    }();
    return layout;
}

//==================================================================================================
// Values

ProgramValues makeValues()
{
    // A recall sets the left channel's values, the link, the right channel's, then the Mix: not
    // their order in the program record.
    auto rows = rowValueListOf<Program, Preset>();
    // Link is applied between the two channels, and Mix last of all the listed values.
    rows.ownOrder = { lHigh, lLow, lReject, lGain, LumeriaParam::link, rHigh, rLow, rReject, rGain, mix };
    auto list = commonProgramValues(lumeriaParameterTable(),
                                    commonProgramFieldsOf<Program, Preset>(offsetof(Program, superStates)), rows);
    // The values that can follow the host tempo: InterSpeed and the four agitation speeds.
    list.tempoParameters = { interSpeed, agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed };
    list.storedBeforeSetters = { lHigh, lLow, rHigh, rLow };

    // With 16 presets, slot 14 and the last slot 15 are the random ones.
    list.firstRandomSlot = 14;
    // Each pair names one channel's Low and High, so a random draw moves both edges of a band
    // together.
    list.bandsInRandomSlots = { { lLow, lHigh }, { rLow, rHigh } };
    return list;
}

//==================================================================================================
// The previous generation: both channels (Center and BandWidth among them), Link, SuperSlider,
// InterSpeed, LoadSpeed, Mix and each preset's channels, Link, Mix and InterSpeed carry over; sync
// records 0..16 are taken, 17..36 take their defaults (not able). The name and the reserved bytes
// keep what they held.

OldGenerationFields oldGeneration()
{
    OldGenerationFields old;
    old.program = &oldProgramLayout();
    // Four floats per channel copy High, Low, Center and BandWidth in one run: in the new program
    // lHigh is at 4 and lReject at 20, which is 16 bytes. The reject and link bytes are copied on
    // their own, so the padding between them is not part of any copy.
    old.programFields = { oldFloats(offsetof(Old, lHigh), offsetof(Program, lHigh), 4),
                          oldByte(offsetof(Old, lReject), offsetof(Program, lReject)),
                          oldFloats(offsetof(Old, lGain), offsetof(Program, lGain)),
                          oldFloats(offsetof(Old, rHigh), offsetof(Program, rHigh), 4),
                          oldByte(offsetof(Old, rReject), offsetof(Program, rReject)),
                          oldFloats(offsetof(Old, rGain), offsetof(Program, rGain)),
                          oldByte(offsetof(Old, link), offsetof(Program, link)),
                          oldFloats(offsetof(Old, superSlider), offsetof(Program, superSlider), 2),
                          oldByte(offsetof(Old, loadSpeed), offsetof(Program, loadSpeed)),
                          oldFloats(offsetof(Old, mix), offsetof(Program, mix)) };
    // In presets, count 2 moves High and Low per channel, and the last entry moves Mix together
    // with InterSpeed.
    old.presetFields = { oldFloats(offsetof(Old::Preset, lHigh), offsetof(Preset, lHigh), 2),
                         oldByte(offsetof(Old::Preset, lReject), offsetof(Preset, lReject)),
                         oldFloats(offsetof(Old::Preset, lGain), offsetof(Preset, lGain)),
                         oldFloats(offsetof(Old::Preset, rHigh), offsetof(Preset, rHigh), 2),
                         oldByte(offsetof(Old::Preset, rReject), offsetof(Preset, rReject)),
                         oldFloats(offsetof(Old::Preset, rGain), offsetof(Preset, rGain)),
                         oldByte(offsetof(Old::Preset, link), offsetof(Preset, link)),
                         oldFloats(offsetof(Old::Preset, mix), offsetof(Preset, mix), 2) };
    old.keepsReservedBytes = true;
    return old;
}
} // namespace

// LumeriaProgram's constructor calls this, so the first program built triggers the one-time
// construction of every layout, the value list and the parameter table.
const EffectRecords& lumeriaRecords()
{
    // Each builder step returns the records, so the whole description is assembled in one chained
    // expression before the static is stored.
    static const EffectRecords records =
        EffectRecords(lumeriaParameterTable(), programLayout(), makeValues())
            .stateCodes(stereoCode, { olderCode, oldestCode, stereoCode }, WholeStateCodes::currentProgramCodes)
            .previousGeneration(oldGeneration())
            .newRecords("Init Lumeria Stereo", LumeriaFactoryPresets::readRowValues)
            .presetTextTag("Lumeria");
    return records;
}
