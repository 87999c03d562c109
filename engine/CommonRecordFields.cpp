/*
 * Builds the field lists of new and previous-generation preset and program records. Each builder
 * appends fields in ascending byte order: a leading state word where the record has one, the
 * effect's own fields, then a fixed tail. appendReservedUpTo fills any gap between the end of the
 * last field and the next tail part with a reserved field. The sync table helpers split a table
 * into its swapped used records and a reserved remainder.
 */
#include "CommonRecordFields.h"

#include <utility>

namespace
{
using F = RecordField;
constexpr size_t kNumAgitationValues = 9;

/** The sync table and the presets in the order the record holds them (some records keep the
    presets first). */
void appendSyncTableAndPresets(std::vector<RecordField>& fields, const SyncTableFields& sync,
                               const RecordField& presets)
{
    // Ordering by offset keeps the list ascending, which appendReservedUpTo relies on when it
    // measures from the last field.
    const bool presetsFirst = presets.offset < sync.offset;
    if (presetsFirst)
        fields.push_back(presets);
    appendSyncTable(fields, sync);
    if (! presetsFirst)
        fields.push_back(presets);
}
} // namespace

void appendSyncTable(std::vector<RecordField>& fields, const SyncTableFields& table)
{
    // With records of s bytes, 10 used of 16 give a reserved field at offset + 10 × s that is 6 ×
    // s bytes long.
    constexpr size_t syncBytes = sizeof(SyncControl);
    fields.push_back(F::syncTable(table.offset, table.used));
    // When every record is in use, no reserved field is added; the test also keeps the unsigned
    // subtraction from running when total is below used.
    if (table.total > table.used)
        fields.push_back(F::reserved(table.offset + table.used * syncBytes, (table.total - table.used) * syncBytes));
}

void appendReservedUpTo(std::vector<RecordField>& fields, size_t offset)
{
    // An empty list measures from byte 0. For example, a last field at 40 of 12 bytes ends at 52,
    // and an offset of 64 adds reserved bytes 52..63. An offset at or before the end adds nothing.
    const size_t end = fields.empty() ? 0 : fields.back().offset + fields.back().byteSize();
    if (offset > end)
        fields.push_back(F::reserved(end, offset - end));
}

RecordLayout presetRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                const PresetTailFields& tail)
{
    // The state word takes 0..kLastPresetState; the last argument is what any other stored value
    // is taken for.
    std::vector<RecordField> fields { F::word(0, 0, kLastPresetState, kPresetStoredByUser) };
    fields.insert(fields.end(), ownFields.begin(), ownFields.end());
    appendReservedUpTo(fields, tail.selectors);
    fields.push_back(F::normalised(tail.selectors, tail.numSelectors));
    appendReservedUpTo(fields, tail.sync.offset);
    appendSyncTable(fields, tail.sync);
    return { name, size, std::move(fields) };
}

RecordLayout programRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                 const ProgramTailFields& tail)
{
    std::vector<RecordField> fields { F::hostWord(0) };
    fields.insert(fields.end(), ownFields.begin(), ownFields.end());
    // The agitation values follow the own fields directly, with no reserved gap computed before
    // them.
    fields.push_back(F::normalised(tail.agitation, kNumAgitationValues));
    appendReservedUpTo(fields, tail.selectors);
    fields.push_back(F::normalised(tail.selectors, tail.numSelectors));
    appendReservedUpTo(fields, tail.superCells);
    fields.push_back(F::superCells(tail.superCells));
    // presetLayout must be set; it lays out each nested preset record.
    appendSyncTableAndPresets(fields, tail.sync, F::records(tail.presets, tail.numPresets, *tail.presetLayout));
    fields.push_back(F::name(tail.name, tail.nameSize));
    // This is the editor width, followed by the height one int32 later, each
    // 0..kLargestEditorSide.
    fields.push_back(F::word(tail.editorWidth, 0, kLargestEditorSide));
    fields.push_back(F::word(tail.editorWidth + sizeof(int32_t), 0, kLargestEditorSide));
    // The trailing arguments place the mark at the editor width: a value in 1..kLargestEditorSide
    // read as stored marks host order.
    return { name, size, std::move(fields), tail.editorWidth, 1, kLargestEditorSide };
}

RecordLayout oldPresetRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                   const SyncTableFields& sync)
{
    std::vector<RecordField> fields { F::word(0, 0, kLastPresetState) };
    fields.insert(fields.end(), ownFields.begin(), ownFields.end());
    appendSyncTable(fields, sync);
    return { name, size, std::move(fields) };
}

RecordLayout oldProgramRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                    const OldProgramTailFields& tail)
{
    // Old program records have no leading state word, and no reserved gaps are computed.
    std::vector<RecordField> fields = std::move(ownFields);
    fields.push_back(F::superCells(tail.superCells));
    appendSyncTableAndPresets(fields, tail.sync, F::records(tail.presets, tail.numPresets, *tail.presetLayout));
    fields.push_back(F::reserved(tail.unused, tail.unusedSize));
    // No mark is given, so an old program record is always read as big-endian.
    return { name, size, std::move(fields) };
}
