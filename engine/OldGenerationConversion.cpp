/*
 * Converts an old-generation program record, already in host order, into the current record in
 * place. convertOldProgram sets the state word, then runs convertRecord on the program and on each
 * preset pair: reserved bytes and value list are cleared, lacked defaults written, listed fields
 * copied and the sync table carried. It then copies the super-slider cells, scales and sets the
 * listed program floats, and writes the editor size at the layout's mark. Float scaling and
 * setting run after every copy, so they act on the copied values.
 */
#include "OldGenerationConversion.h"

#include <algorithm>
#include <cstring>

namespace
{
// Written as the program's state word unless fields.keepsStateWord holds.
constexpr int32_t kConvertedStateWord = 1;
constexpr size_t kNumSuperCells = 8;

void clearReservedFields(const RecordLayout& layout, unsigned char* record) noexcept
{
    for (const auto& f : layout.fields)
        if (f.kind == FieldKind::reserved)
            std::memset(record + f.offset, 0, f.count);
}

/** Every value of the value list that the record holds to 0, or to what `lacked` gives it. */
void clearValueList(const ProgramValues& values, const std::vector<std::pair<int, float>>& lacked,
                    unsigned char* record, bool inPreset) noexcept
{
    // Clearing first means a value the copies never reach ends at 0 or its lacked default, not at
    // what the replaced program held.
    for (const auto& v : values.values)
        if (v.inValueList())
            values.write(record, inPreset, v, 0.0f);
    // A lacked entry whose parameter `values` cannot find is skipped.
    for (const auto& [parameter, value] : lacked)
        if (const auto* v = values.find(parameter))
            values.write(record, inPreset, *v, value);
}

void copyFields(const std::vector<OldFieldCopy>& copies, unsigned char* to, const unsigned char* from) noexcept
{
    for (const auto& c : copies)
        std::memcpy(to + c.to, from + c.from, c.bytes);
}

void takeSyncTable(const RecordLayout& layout, unsigned char* record, const RecordLayout& oldLayout,
                   const unsigned char* old) noexcept
{
    // As many records are carried as both tables hold; records past the old count, up to the
    // current count, take their defaults.
    const auto* sync = layout.firstField(FieldKind::syncTable);
    const auto* oldSync = oldLayout.firstField(FieldKind::syncTable);
    // Without a sync table on either side, the sync bytes keep whatever the earlier steps left.
    if (sync == nullptr || oldSync == nullptr)
        return;
    // Both are aligned to 4 within records that are themselves aligned.
    takeOldSyncControls(reinterpret_cast<SyncControl*>(record + sync->offset),
                        reinterpret_cast<const SyncControl*>(old + oldSync->offset),
                        (int) std::min(oldSync->count, sync->count), (int) sync->count);
}

/** What a program record and each preset record get alike. */
void convertRecord(const OldGenerationFields& fields, const RecordLayout& layout, const RecordLayout& oldLayout,
                   const ProgramValues& values, bool inPreset, unsigned char* record, const unsigned char* old) noexcept
{
    if (! fields.keepsReservedBytes)
        clearReservedFields(layout, record);
    clearValueList(values, fields.lackedValues, record, inPreset);
    // Program and preset records take separate copy lists because their field offsets differ.
    copyFields(inPreset ? fields.presetFields : fields.programFields, record, old);
    takeSyncTable(layout, record, oldLayout, old);
}
} // namespace

void takeOldSyncControls(SyncControl* dest, const SyncControl* old, int numCarried, int numParameters) noexcept
{
    // With numCarried 14 and numParameters 20, records 0..13 are copied and 14..19 initialised.
    std::memcpy(dest, old, (size_t) numCarried * sizeof(SyncControl));
    for (int i = numCarried; i < numParameters; ++i)
        initSyncControl(dest[i]);
}

void convertOldProgram(const OldGenerationFields& fields, const RecordLayout& layout, const ProgramValues& values,
                       void* program, const void* old, int32_t editorWidth, int32_t editorHeight) noexcept
{
    if (fields.program == nullptr || program == nullptr || old == nullptr)
        return;
    auto* record = static_cast<unsigned char*>(program);
    const auto* oldRecord = static_cast<const unsigned char*>(old);
    const auto& oldLayout = *fields.program;

    if (! fields.keepsStateWord)
        std::memcpy(record, &kConvertedStateWord, sizeof(kConvertedStateWord));
    convertRecord(fields, layout, oldLayout, values, false, record, oldRecord);

    const auto* cells = layout.firstField(FieldKind::superCells);
    const auto* oldCells = oldLayout.firstField(FieldKind::superCells);
    if (cells != nullptr && oldCells != nullptr)
        std::memcpy(record + cells->offset, oldRecord + oldCells->offset, kNumSuperCells * sizeof(int32_t));

    const auto* presets = layout.firstField(FieldKind::records);
    const auto* oldPresets = oldLayout.firstField(FieldKind::records);
    if (presets != nullptr && oldPresets != nullptr)
    {
        // Only presets both records hold are converted; the old preset k starts at the field
        // offset plus k times its size, so preset 2 sits at 376 + 2 * 340 = 1056.
        for (size_t k = 0; k < std::min(presets->count, oldPresets->count); ++k)
        {
            auto* preset = record + presets->offset + k * presets->element->size;
            const auto* oldPreset = oldRecord + oldPresets->offset + k * oldPresets->element->size;
            // The preset's state word is copied after this call, so the old preset's word wins
            // over anything the clears or copies put in its first four bytes.
            convertRecord(fields, *presets->element, *oldPresets->element, values, true, preset, oldPreset);
            // The state word leads both preset records.
            std::memcpy(preset, oldPreset, sizeof(int32_t));
        }
    }

    // Going through memcpy lets offsets be unaligned; the factor applies to the copied old value,
    // so 0.5 with factor 2 becomes 1.0.
    for (const auto& [offset, factor] : fields.programFloatsScaled)
    {
        float v;
        std::memcpy(&v, record + offset, sizeof(v));
        v *= factor;
        std::memcpy(record + offset, &v, sizeof(v));
    }
    for (const auto& [offset, value] : fields.programFloatsSet)
        std::memcpy(record + offset, &value, sizeof(value));

    // Width and height are two adjacent int32 values at markOffset; a layout with no mark gets no
    // editor size.
    if (layout.markOffset != RecordLayout::noMark)
    {
        std::memcpy(record + layout.markOffset, &editorWidth, sizeof(editorWidth));
        std::memcpy(record + layout.markOffset + sizeof(int32_t), &editorHeight, sizeof(editorHeight));
    }
}
