#pragma once

#include "SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct RecordLayout;

/** What the bytes of a record field hold, which decides how they are swapped and checked. */
enum class FieldKind : uint8_t
{
    normalised, ///< floats, swapped; non-finite is refused, anything else clamped to 0..1
    word,       ///< int32, swapped; a value outside lo..hi is refused
    wholeFloat, ///< floats holding whole numbers lo..hi, swapped; non-finite or outside the range
                ///< is refused, a fraction is cut to the whole number towards zero
    hostWord,   ///< int32 kept in host order: neither swapped nor checked
    flagByte,   ///< bytes holding 0 or 1; anything else is refused
    syncTable,  ///< SyncControl records, count and note swapped (to host only when their content
                ///< shows the other order); a record the engine would have to repair is refused
    superCells, ///< the 8 int32 super-slider cells (to host only when their content shows the other
                ///< order); a cell outside -1..15 is refused
    name,       ///< bytes of a zero-terminated name; a name without its zero is refused
    reserved,   ///< carried as bytes: never swapped, checked or compared
    records     ///< `count` records of the layout `element`, one after the other
};

/** One field of a record: `count` items of `kind` from byte `offset`. */
struct RecordField
{
    FieldKind kind = FieldKind::reserved;
    size_t offset = 0;
    size_t count = 0;
    int32_t lo = 0; ///< range of a word
    int32_t hi = 0;
    const RecordLayout* element = nullptr; ///< layout of nested records
    /** Taken into account by recordValuesEqual (a chunk compared with what is held). */
    bool compared = false;
    /** What repairRecord puts in a word outside its range. */
    int32_t fallback = 0;

    /** Bytes the field covers. */
    size_t byteSize() const noexcept;

    static RecordField normalised(size_t offset, size_t count = 1) { return { FieldKind::normalised, offset, count }; }
    static RecordField word(size_t offset, int32_t lo, int32_t hi, int32_t fallback)
    {
        return { FieldKind::word, offset, 1, lo, hi, nullptr, false, fallback };
    }
    static RecordField word(size_t offset, int32_t lo, int32_t hi) { return word(offset, lo, hi, lo); }
    /** Floats holding whole numbers from lo to hi (a count of samples, -1 for none). */
    static RecordField wholeFloats(size_t offset, size_t count, int32_t lo, int32_t hi)
    {
        return { FieldKind::wholeFloat, offset, count, lo, hi, nullptr, false, lo };
    }
    static RecordField hostWord(size_t offset) { return { FieldKind::hostWord, offset, 1 }; }
    static RecordField flagByte(size_t offset) { return { FieldKind::flagByte, offset, 1 }; }
    static RecordField syncTable(size_t offset, size_t count) { return { FieldKind::syncTable, offset, count }; }
    static RecordField superCells(size_t offset) { return { FieldKind::superCells, offset, 8 }; }
    static RecordField name(size_t offset, size_t bytes) { return { FieldKind::name, offset, bytes }; }
    static RecordField reserved(size_t offset, size_t bytes) { return { FieldKind::reserved, offset, bytes }; }
    static RecordField records(size_t offset, size_t count, const RecordLayout& element)
    {
        return { FieldKind::records, offset, count, 0, 0, &element };
    }
    /** The same field, taken into account by recordValuesEqual. */
    RecordField comparedField() const
    {
        RecordField f = *this;
        f.compared = true;
        return f;
    }
};

/**
    A record of the saved state described once: its size and its fields in order. The engine's
    routines below swap, check, compare and clear any record from its layout, so an effect writes
    each field down here and nowhere else. A layout's fields tile its record (tilesRecord()), which
    the tests check for every effect's layouts.
*/
struct RecordLayout
{
    static constexpr size_t noMark = (size_t) -1;

    const char* name = "";
    size_t size = 0;
    std::vector<RecordField> fields;
    /** A word that, read as stored, tells a record already in host order when it lies in
        markLo..markHi (an editor width of 1..9999): such a record is not swapped to host order.
        noMark: the record is always swapped. */
    size_t markOffset = noMark;
    int32_t markLo = 0;
    int32_t markHi = 0;

    /** True when the fields lie in order, without gap or overlap, from byte 0 to `size`; nested
        layouts included. */
    bool tilesRecord() const noexcept;

    /** The first field of `kind` (nested layouts not searched), or null. */
    const RecordField* firstField(FieldKind kind) const noexcept;
};

/** Swaps every swapped field to big-endian, unconditionally. */
void swapRecordToBig(const RecordLayout& layout, void* record) noexcept;

/** Swaps a record back to host order: nothing when its mark says host order; otherwise every
    word and float, and the super-slider cells and sync tables when their content shows the other
    byte order. */
void swapRecordToHost(const RecordLayout& layout, void* record) noexcept;

/** Makes a host-order record safe to use: finite normalised values are clamped to 0..1. False,
    with the record half-checked, when it holds what no writer produces (see FieldKind). */
bool sanitiseRecord(const RecordLayout& layout, void* record) noexcept;

/** Repairs a host-order record that arrived from where a user can edit it (the clipboard)
    instead of refusing it: non-finite values become 0 and values are clamped to 0..1, a word
    outside its range takes its fallback, a flag byte above 1 becomes 1, sync records and
    super-slider cells are repaired as StateRepair.h does, a name gets its terminating zero. */
void repairRecord(const RecordLayout& layout, void* record) noexcept;

/** True when sanitiseRecord would accept the record unchanged. */
bool isRecordValid(const RecordLayout& layout, const void* record);

/** True when every compared field holds equal values (floats by float equality). */
bool recordValuesEqual(const RecordLayout& layout, const void* a, const void* b) noexcept;

/** Clears the whole record to zero bytes, so that equal records compare equal byte for byte. */
void zeroRecord(const RecordLayout& layout, void* record) noexcept;
