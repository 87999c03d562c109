#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/** How a value of the value list moves during a preset recall or a super-slider morph. */
enum class ValueMotion : uint8_t
{
    interpolated, ///< moves linearly between the two ends
    switched,     ///< an agitation selector: the start until half way, then the target
    /** A switch that holds only where both ends hold it (a link between channels): on at both
        ends it stays on; from on to off it turns off 1 % of the way; from off to on it turns on
        at 99 %. */
    switchedAtEnds,
    /** An agitation selector that glides: moves linearly in a recall, while a super-slider morph
        takes the nearer preset's value, as for `switched`. */
    glidedNearerInMorph,
    kept          ///< kept in the program record only; not part of the value list
};

/** Where a parameter's value lives in the program record and in a preset record (byte offsets,
    RecordSlot::none where a record does not hold it) and how it moves between them. A parameter
    row carries it (ParameterRow::inRecord); the engine builds the value list from the rows. */
struct RecordSlot
{
    static constexpr size_t none = (size_t) -1;

    size_t program = none;
    size_t preset = none;
    ValueMotion motion = ValueMotion::interpolated;
    /** Stored as a byte 0 or 1 rather than a float. */
    bool flagByte = false;

    /** Entry `k` of a run of floats that starts here in both records. */
    RecordSlot operator[](int k) const noexcept
    {
        RecordSlot s = *this;
        s.program = program == none ? none : program + (size_t) k * sizeof(float);
        s.preset = preset == none ? none : preset + (size_t) k * sizeof(float);
        return s;
    }
    RecordSlot movingAs(ValueMotion m) const noexcept
    {
        RecordSlot s = *this;
        s.motion = m;
        return s;
    }
    RecordSlot asFlagByte() const noexcept
    {
        RecordSlot s = *this;
        s.flagByte = true;
        return s;
    }
    bool isSet() const noexcept { return program != none || preset != none; }
};

/** A value the program record keeps at `inProgram`, outside the value list and the presets. */
inline RecordSlot keptInProgram(size_t inProgram) noexcept
{
    return { inProgram, RecordSlot::none, ValueMotion::kept };
}

/** Where one parameter's value lives in the records. */
struct ProgramValue
{
    static constexpr size_t none = RecordSlot::none;

    int parameter = -1;
    /** Offset of the value in the program record, or none. */
    size_t programOffset = none;
    /** Offset of the value in a preset record, or none. */
    size_t presetOffset = none;
    ValueMotion motion = ValueMotion::interpolated;
    /** Stored as a byte 0 or 1 rather than a float (a switch such as LoadSpeed). */
    bool flagByte = false;

    bool inValueList() const noexcept { return motion != ValueMotion::kept; }
};

/** The value of `v` a fraction `t` (0..1) of the way from `start` to `target`. */
float valueBetween(const ProgramValue& v, float start, float target, float t) noexcept;

/** The value of `parameter` at byte `inProgram` of the program record and `inPreset` of a preset
    record (ProgramValue::none where a record does not hold it). */
inline ProgramValue programValue(int parameter, size_t inProgram, size_t inPreset,
                                 ValueMotion motion = ValueMotion::interpolated)
{
    ProgramValue v;
    v.parameter = parameter;
    v.programOffset = inProgram;
    v.presetOffset = inPreset;
    v.motion = motion;
    return v;
}

/** The value of `parameter` where `slot` says. */
inline ProgramValue programValue(int parameter, const RecordSlot& slot)
{
    auto v = programValue(parameter, slot.program, slot.preset, slot.motion);
    v.flagByte = slot.flagByte;
    return v;
}

/**
    An effect's values as data: the value list (every entry not `kept`, in value-array order: the
    order setAllParameter applies them) and the record-kept values outside it. The engine's
    program and preset logic (recall, interpolation, random presets, super-slider morph, program
    change, storing values) works from this alone.
*/
struct ProgramValues
{
    static constexpr size_t none = ProgramValue::none;
    /** The longest value list the engine's recall works with (its arrays live on the stack). */
    static constexpr int maxValueListSize = 128;

    std::vector<ProgramValue> values;

    //==============================================================================================
    // The records around the values
    int numPresets = 16;
    size_t presetStateOffset = none;    ///< int32 state of a preset record
    size_t presetSyncOffset = none;     ///< SyncControl table of a preset record
    size_t programSyncOffset = none;    ///< SyncControl table of the program record
    size_t programPresetsOffset = none; ///< the program's presets, one after the other
    size_t programSuperCellsOffset = none; ///< the program's eight super-slider cells (int32)

    //==============================================================================================
    // The parameters the logic itself moves
    int presetSelector = -1; ///< the Preset parameter: a store selects the slot it stored
    int superSlider = -1;
    int interSpeed = -1;     ///< the speed of a recall, loaded with a preset only while loadSpeed is on
    int loadSpeed = -1;
    /** Parameters that can follow the tempo: every program change makes them able and re-syncs
        them; a super-slider morph takes the tempo settings of those in the value list from the
        nearer preset. */
    std::vector<int> tempoParameters;
    /** Value-list parameters whose values are stored, without their setters, before any setter of
        a list runs: a pair that keeps an order between its two (low at most high) then sees the
        new pair, not one new value and one stale. */
    std::vector<int> storedBeforeSetters;
    /** Re-synced before a value list is applied. */
    std::vector<int> resyncedBeforeValues;
    /** Applied after the value list on a program change, in order; those in hostNotified go
        through setParameterNotifyingHost. */
    std::vector<int> programChangeTail;
    std::vector<int> hostNotified;

    //==============================================================================================
    // Random presets: the last `numRandomSlots` slots, while not stored by the user
    int firstRandomSlot = -1;
    /** A band's two edges (parameters), moved together so that the low edge stays at most the
        high one. */
    struct Band
    {
        int low = -1;
        int high = -1;
    };
    /** Bands whose centre and width the last slot draws afresh (0..1) and the first random slot
        moves by at most +-randomVariation / 2, centre then width, before the single values. */
    std::vector<Band> bandsInRandomSlots;
    /** The last slot draws these afresh (0..1)... */
    std::vector<int> drawnInLastSlot;
    /** ...and then moves these by at most +-randomVariation / 2 around the start. */
    std::vector<int> variedInLastSlot;
    /** The first random slot moves these by at most +-randomVariation / 2 around the start. */
    std::vector<int> variedInFirstRandomSlot;
    float randomVariation = 0.1f;

    bool hasRandomSlots() const noexcept { return firstRandomSlot >= 0; }

    /** The entry of `parameter`, or null. */
    const ProgramValue* find(int parameter) const noexcept;
    /** Entries of the value list. */
    int valueListSize() const noexcept;

    /** The value-list entries of a program (`inPreset` false) or preset record, in order. Entries
        a record does not hold read as 0. */
    void readValueList(const void* record, bool inPreset, float* values) const noexcept;
    /** One value from or into a record; 0 (or nothing) when the record does not hold it. */
    float read(const void* record, bool inPreset, const ProgramValue& v) const noexcept;
    void write(void* record, bool inPreset, const ProgramValue& v, float value) const noexcept;
};
