/*
 * Turns an effect's EffectRecords description into the state chunk format and the bytes of new
 * program and preset records. The builder methods only store their arguments and return *this for
 * chaining. stateFormatOf, initProgramRecord and initPresetRecord then read those fields, together
 * with the parameter table and program layout the description points to. New records are filled in
 * a fixed order: zero bytes, state word, values, then the super-slider cells, sync table and name
 * where the layout holds them.
 */
#include "EffectRecords.h"

#include "AgitationGroupsUpgrade.h"
#include "CommonRecordFields.h"
#include "MidiBinding.h"

#include <cstring>
#include <utility>

namespace
{
// These are the state words written at byte 0 of a new program and of a factory preset.
constexpr int32_t kNewProgramState = 1;
constexpr int32_t kFactoryPresetState = 2;
constexpr int kNumSuperCells = 8;

/** The record's sync table at the defaults, able where the table's row can follow the tempo. */
void initSyncTable(const EffectRecords& records, const RecordLayout& layout, unsigned char* record) noexcept
{
    // A layout without a sync table leaves the record as it is.
    const auto* sync = layout.firstField(FieldKind::syncTable);
    if (sync == nullptr)
        return;
    auto* table = reinterpret_cast<SyncControl*>(record + sync->offset);
    for (size_t i = 0; i < sync->count; ++i)
    {
        initSyncControl(table[i]);
        // Row i of the parameter table decides whether sync record i can follow the tempo, so the
        // table needs at least count rows.
        table[i].able = (*records.table)[(int) i].canSync();
    }
}

/** One value per parameter: the table's defaults. */
std::vector<float> tableDefaults(const ParameterTable& table)
{
    std::vector<float> values((size_t) table.size());
    for (int i = 0; i < table.size(); ++i)
        values[(size_t) i] = table[i].defaultValue;
    return values;
}

/** Each value the record holds from `values` (one per parameter). */
void writeValues(const ProgramValues& list, unsigned char* record, bool inPreset,
                 const std::vector<float>& values) noexcept
{
    // Entries with a negative parameter or one past the end of values are skipped.
    for (const auto& v : list.values)
        if (v.parameter >= 0 && (size_t) v.parameter < values.size())
            list.write(record, inPreset, v, values[(size_t) v.parameter]);
}
} // namespace

EffectRecords::EffectRecords(const ParameterTable& table, const RecordLayout& program, ProgramValues values)
    : table(&table), program(&program), values(std::move(values))
{
}

EffectRecords& EffectRecords::stateCodes(uint32_t id, std::vector<uint32_t> codes, WholeStateCodes wholeState)
{
    programID = id;
    currentProgramCodes = std::move(codes);
    wholeStateOwnCodeOnly = wholeState == WholeStateCodes::ownCode;
    return *this;
}

EffectRecords& EffectRecords::previousGeneration(OldGenerationFields old)
{
    oldGeneration = std::move(old);
    return *this;
}

EffectRecords& EffectRecords::newRecords(const char* name, void (*row)(int, float*),
                                         std::vector<std::pair<int, float>> programValues)
{
    programName = name;
    factoryRow = row;
    newProgramValues = std::move(programValues);
    return *this;
}

EffectRecords& EffectRecords::presetTextTag(const char* tag)
{
    presetTag = tag;
    return *this;
}

StateFormat stateFormatOf(const EffectRecords& records, int numPrograms)
{
    const auto& layout = *records.program;
    StateFormat f;
    f.program = &layout;
    f.numPrograms = numPrograms;
    // Binding bytes hold one MidiBinding per parameter.
    f.bindingBytes = (size_t) records.table->size() * sizeof(MidiBinding);
    f.currentProgramCodes = records.currentProgramCodes;
    f.wholeStateOwnCodeOnly = records.wholeStateOwnCodeOnly;
    // The upgrade from version 102 is the only one listed.
    f.upgrades = { agitationGroupsUpgrade(layout, records.values, agitationGroupIndicesOf(*records.table)) };

    if (records.oldGeneration.program != nullptr)
    {
        // The conversion captures a pointer to records, so records must outlive the returned
        // format.
        const auto* r = &records;
        f.oldGeneration.layout = records.oldGeneration.program;
        f.oldGeneration.convert = [r](void* program, const void* old, int32_t width, int32_t height) {
            convertOldProgram(r->oldGeneration, *r->program, r->values, program, old, width, height);
        };
    }

    // Each offset is set only when the layout has that field or a mark; otherwise the StateFormat
    // value stays.
    if (const auto* cells = layout.firstField(FieldKind::superCells))
        f.superCellsOffset = cells->offset;
    if (layout.markOffset != RecordLayout::noMark)
    {
        f.editorWidthOffset = layout.markOffset;
        f.editorHeightOffset = layout.markOffset + sizeof(int32_t);
    }
    f.largestEditorSide = kLargestEditorSide;
    return f;
}

const RecordLayout& presetLayoutOf(const RecordLayout& program)
{
    // A program without nested presets, or whose records field has no element layout, yields this
    // default-constructed layout, so callers always get a reference.
    static const RecordLayout none;
    const auto* presets = program.firstField(FieldKind::records);
    return presets != nullptr && presets->element != nullptr ? *presets->element : none;
}

void initProgramRecord(const EffectRecords& records, void* program)
{
    const auto& layout = *records.program;
    auto* record = static_cast<unsigned char*>(program);
    // Reserved fields and the presets start as zero bytes, so equal programs compare equal byte
    // for byte.
    std::memset(record, 0, layout.size);
    // The state word is written after the clear, so it is not overwritten.
    std::memcpy(record, &kNewProgramState, sizeof(kNewProgramState));

    // Table defaults come first and newProgramValues entries override them. Out-of-range indices
    // are ignored, and for a duplicate index the last entry wins.
    auto values = tableDefaults(*records.table);
    for (const auto& [parameter, value] : records.newProgramValues)
        if (parameter >= 0 && (size_t) parameter < values.size())
            values[(size_t) parameter] = value;
    // Passing false selects each value's place in the program record, not in a preset.
    writeValues(records.values, record, false, values);

    if (const auto* cells = layout.firstField(FieldKind::superCells))
        for (int32_t k = 0; k < kNumSuperCells; ++k)
            std::memcpy(record + cells->offset + (size_t) k * sizeof(int32_t), &k, sizeof(k));
    initSyncTable(records, layout, record);
    if (const auto* name = layout.firstField(FieldKind::name))
        std::strncpy(reinterpret_cast<char*>(record + name->offset), records.programName, name->count - 1);
}

void initPresetRecord(const EffectRecords& records, void* preset, int row)
{
    if (preset == nullptr)
        return;
    // The preset's size and sync table come from the layout nested in the program, not from a
    // layout of its own.
    const auto& layout = presetLayoutOf(*records.program);
    auto* record = static_cast<unsigned char*>(preset);
    // Agitation values, selectors and the reserved fields are 0.
    std::memset(record, 0, layout.size);
    std::memcpy(record, &kFactoryPresetState, sizeof(kFactoryPresetState));

    auto values = tableDefaults(*records.table);
    // Without a factory row, every factory preset holds the table defaults; row is passed on
    // unchecked.
    if (records.factoryRow != nullptr)
        records.factoryRow(row, values.data());
    // Passing true selects each value's place in a preset record.
    writeValues(records.values, record, true, values);
    initSyncTable(records, layout, record);
}
