#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/** How a value of the value list moves during a preset recall or a super-slider morph. */
enum class ValueMotion : uint8_t
{
    interpolated, ///< moves linearly between the two ends
    switched,     ///< an agitation selector: the start until half way, then the target
    kept          ///< kept in the program record only; not part of the value list
};

/** Where one parameter's value lives in the records. */
struct ProgramValue
{
    static constexpr size_t none = (size_t) -1;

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

/**
    An effect's values as data: the value list (every entry not `kept`, in value-array order: the
    order setAllParameter applies them) and the record-kept values outside it. The engine's
    program and preset logic (recall, interpolation, random presets, super-slider morph, program
    change, storing values) works from this alone.
*/
struct ProgramValues
{
    std::vector<ProgramValue> values;

    /** The entry of `parameter`, or null. */
    const ProgramValue* find(int parameter) const noexcept;
    /** Entries of the value list. */
    int valueListSize() const noexcept;

    /** The value-list entries of a program (`inPreset` false) or preset record, in order. Entries
        a record does not hold read as 0. */
    void readValueList(const void* record, bool inPreset, float* values) const noexcept;
    /** Writes the value-list entries into a record; entries it does not hold are skipped. */
    void writeValueList(void* record, bool inPreset, const float* values) const noexcept;
    /** One value from or into a record; 0 (or nothing) when the record does not hold it. */
    float read(const void* record, bool inPreset, const ProgramValue& v) const noexcept;
    void write(void* record, bool inPreset, const ProgramValue& v, float value) const noexcept;
};
