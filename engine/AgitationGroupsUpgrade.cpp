/*
 * Finds the parameter rows of agitation groups 1 to 4 from their homes, then, as a state upgrade
 * step, zeroes the amplitudes and speeds of groups 2 to 4 in a program record and in each preset
 * of the layout's first records field. It also resets those groups' sync controls and marks all
 * four speeds able to sync. Nothing is written unless all six indices of groups 2 to 4 were found.
 */
#include "AgitationGroupsUpgrade.h"

#include "StateHeader.h"


namespace
{
constexpr int kNumGroups234 = 3;

SyncControl* syncTableAt(unsigned char* record, size_t offset) noexcept
{
    // A `none` offset means the record has no sync table, so only values are written.
    return offset != ProgramValues::none ? reinterpret_cast<SyncControl*>(record + offset) : nullptr;
}

/** One program or preset record. */
void upgradeRecord(unsigned char* record, bool inPreset, SyncControl* sync, const ProgramValues& values,
                   const AgitationGroupIndices& indices) noexcept
{
    for (int g = 0; g < kNumGroups234; ++g)
    {
        // A parameter that `values` does not know keeps its stored value.
        for (int parameter : { indices.amplitudes234[g], indices.speeds234[g] })
            if (const auto* v = values.find(parameter))
                values.write(record, inPreset, *v, 0.0f);
        if (sync == nullptr)
            continue;
        initSyncControl(sync[indices.amplitudes234[g]]);
        initSyncControl(sync[indices.speeds234[g]]);
        // This is set after the reset, so the speed ends up able whatever the initial record
        // holds.
        sync[indices.speeds234[g]].able = true;
    }
    if (sync != nullptr && indices.speed1 >= 0)
        sync[indices.speed1].able = true;
}
} // namespace

AgitationGroupIndices agitationGroupIndicesOf(const ParameterTable& table) noexcept
{
    AgitationGroupIndices indices;
    for (int i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        const bool amplitude = row.home == ValueHome::agitationAmplitude;
        const bool speed = row.home == ValueHome::agitationSpeed;
        // Group g of 1..3 fills slot g-1. Rows outside 0..3 and group-0 amplitudes are skipped,
        // and a later duplicate row overwrites the earlier index.
        if (speed && row.group == 0)
            indices.speed1 = i;
        else if ((amplitude || speed) && row.group >= 1 && row.group <= kNumGroups234)
            (amplitude ? indices.amplitudes234 : indices.speeds234)[row.group - 1] = i;
    }
    return indices;
}

void upgradeAgitationGroups(void* program, const RecordLayout& layout, const ProgramValues& values,
                            const AgitationGroupIndices& indices) noexcept
{
    for (int i : indices.amplitudes234)
        if (i < 0)
            return;
    for (int i : indices.speeds234)
        if (i < 0)
            return;

    auto* record = static_cast<unsigned char*>(program);
    upgradeRecord(record, false, syncTableAt(record, values.programSyncOffset), values, indices);
    const auto* presets = layout.firstField(FieldKind::records);
    if (presets == nullptr)
        return;
    for (size_t k = 0; k < presets->count; ++k)
    {
        // Presets lie back to back from the field's offset: preset 2 starts at offset + 2 ×
        // element size.
        auto* preset = record + presets->offset + k * presets->element->size;
        upgradeRecord(preset, true, syncTableAt(preset, values.presetSyncOffset), values, indices);
    }
}

StateUpgrade agitationGroupsUpgrade(const RecordLayout& layout, const ProgramValues& values,
                                    const AgitationGroupIndices& indices)
{
    // `layout` and `values` are captured by reference and `indices` by copy.
    return { "version 102 to 103: agitation groups 2 to 4", kOldestStateVersion,
             [&layout, &values, indices](void* program) { upgradeAgitationGroups(program, layout, values, indices); } };
}
