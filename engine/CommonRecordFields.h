#pragma once

#include "RecordLayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** Highest preset state word a writer stores (0 unused .. 3). */
constexpr int32_t kLastPresetState = 3;
/** What a pasted preset with another state word is taken for: one stored by the user. */
constexpr int32_t kPresetStoredByUser = 1;
/** Largest editor side a program record stores; a stored width of 1..9999 also marks a record
    already in host order. */
constexpr int32_t kLargestEditorSide = 9999;

/** Where a record's sync table lies: `used` records from `offset` are swapped and checked, the
    rest up to `total` are reserved (carried, never swapped). */
struct SyncTableFields
{
    size_t offset = 0;
    size_t used = 0;
    size_t total = 0;
};

/** The sync table of a record that names it `syncControls`: `used` of its `total` records. */
template <class Record>
SyncTableFields syncTableOf(size_t used, size_t total)
{
    return { offsetof(Record, syncControls), used, total };
}

/** Appends a sync table and its reserved remainder. */
void appendSyncTable(std::vector<RecordField>& fields, const SyncTableFields& table);

/** Appends a reserved field from the end of the last field up to `offset`, when there is a gap. */
void appendReservedUpTo(std::vector<RecordField>& fields, size_t offset);

/** Where the fields every preset record ends with lie: its agitation selectors, then its sync
    table. The bytes before each are reserved. */
struct PresetTailFields
{
    size_t selectors = 0;
    size_t numSelectors = 0;
    SyncTableFields sync;
};

/**
    A preset record's layout: the state word at byte 0 (a pasted preset with another state is taken
    for one stored by the user), the effect's own fields, then the common tail.
*/
RecordLayout presetRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                const PresetTailFields& tail);

/** Where the fields every program record ends with lie, from the agitation values to the editor
    size. The bytes before the selectors and before the super-slider cells are reserved. */
struct ProgramTailFields
{
    /** The nine agitation values: amplitude 1, speed 1, Agitation, amplitudes 2..4, speeds 2..4. */
    size_t agitation = 0;
    size_t selectors = 0;
    size_t numSelectors = 0;
    size_t superCells = 0;
    SyncTableFields sync;
    size_t presets = 0;
    size_t numPresets = 0;
    const RecordLayout* presetLayout = nullptr;
    size_t name = 0;
    size_t nameSize = 0;
    /** The editor width; the height follows it. */
    size_t editorWidth = 0;
};

/**
    A program record's layout: the state word at byte 0 (kept in host order, as it always was),
    the effect's own fields, then the common tail. A stored editor width of 1..9999 read as it is
    says the record is in host order already.
*/
RecordLayout programRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                 const ProgramTailFields& tail);

/**
    The layout of a preset record whose own fields are floats from `sound` through `agitation`
    (the sound values, Gain, Mix, InterSpeed, amplitude 1, speed 1, the Agitation switch), then
    `agitationAmpl` and `agitationSpeed` (groups 2..4), before the common tail; `numParameters`
    of its sync records are in use.
*/
template <class Preset>
RecordLayout soundValuesPresetLayout(const char* name, size_t numParameters)
{
    static_assert(offsetof(Preset, agitation) - offsetof(Preset, sound) == (Preset::numSoundValues + 5) * sizeof(float),
                  "the own values lie one after the other");
    using F = RecordField;
    return presetRecordLayout(name, sizeof(Preset),
                              { F::normalised(offsetof(Preset, sound), Preset::numSoundValues + 6),
                                F::normalised(offsetof(Preset, agitationAmpl), 3),
                                F::normalised(offsetof(Preset, agitationSpeed), 3) },
                              { offsetof(Preset, selectors), Preset::numSelectors,
                                syncTableOf<Preset>(numParameters, Preset::numSyncControls) });
}

/** A previous-generation preset record's layout: the state word at byte 0 (0..3, refused
    otherwise), the effect's own fields, then the sync table. */
RecordLayout oldPresetRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                   const SyncTableFields& sync);

/** Where the fields every previous-generation program record ends with lie. */
struct OldProgramTailFields
{
    size_t superCells = 0;
    SyncTableFields sync;
    size_t presets = 0;
    size_t numPresets = 0;
    const RecordLayout* presetLayout = nullptr;
    /** The unused bytes the record ends with. */
    size_t unused = 0;
    size_t unusedSize = 0;
};

/** A previous-generation program record's layout, always big-endian (no mark): the effect's own
    fields, then the super-slider cells, the sync table, the presets and the unused tail. */
RecordLayout oldProgramRecordLayout(const char* name, size_t size, std::vector<RecordField> ownFields,
                                    const OldProgramTailFields& tail);
