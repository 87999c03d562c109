/*
 * Swaps, checks, repairs, compares and clears records of the saved state by walking a
 * RecordLayout's fields in order, recursing into nested records with the element's layout.
 * swapRecord reorders bytes by field kind. sanitiseField tests or clamps a field in place, and
 * sanitiseRecord stops at the first refusal. repairRecord fixes each field instead of refusing.
 * isRecordValid runs the sanitiser on a copy and demands it unchanged.
 */
#include "RecordLayout.h"

#include "ByteSwap.h"
#include "MyEffect.h"
#include "StateRepair.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
unsigned char* at(void* record, size_t offset) noexcept
{
    return static_cast<unsigned char*>(record) + offset;
}

const unsigned char* at(const void* record, size_t offset) noexcept
{
    return static_cast<const unsigned char*>(record) + offset;
}

int32_t readWord(const unsigned char* p) noexcept
{
    int32_t w;
    // memcpy lets the word sit at any byte offset.
    std::memcpy(&w, p, sizeof(w));
    return w;
}

/** Host order as the mark reads it: the record is left as it is. */
bool markSaysHostOrder(const RecordLayout& layout, const void* record) noexcept
{
    // Without a mark nothing counts as host order, so swapRecordToHost always swaps.
    if (layout.markOffset == RecordLayout::noMark)
        return false;
    // The mark is read as stored, before any swapping of the record.
    const int32_t mark = readWord(at(record, layout.markOffset));
    return mark >= layout.markLo && mark <= layout.markHi;
}

/** The sync records as a copy: a record inside a byte buffer need not be aligned. */
bool syncTableValid(const unsigned char* table, size_t n) noexcept
{
    for (size_t i = 0; i < n; ++i)
    {
        SyncControl copy;
        std::memcpy(&copy, table + i * sizeof(SyncControl), sizeof(copy));
        // A true result from repairSyncControl refuses the whole table.
        if (repairSyncControl(copy))
            return false;
    }
    return true;
}

bool superCellsValid(const unsigned char* p) noexcept
{
    int32_t cells[8];
    std::memcpy(cells, p, sizeof(cells));
    return ! repairSuperCells(cells);
}

bool sanitiseNormalisedValues(unsigned char* p, size_t n) noexcept
{
    for (size_t i = 0; i < n; ++i, p += sizeof(float))
    {
        float v;
        std::memcpy(&v, p, sizeof(v));
        // NaN or infinity refuses the record; a finite value is clamped and written back, e.g. 1.5
        // becomes 1 and -0.2 becomes 0.
        if (! std::isfinite(v))
            return false;
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        std::memcpy(p, &v, sizeof(v));
    }
    return true;
}

/** Whole numbers lo..hi kept as floats; `repair` puts a non-finite value at lo and clamps rather
    than refuse. */
bool sanitiseWholeFloats(unsigned char* p, size_t n, int32_t lo, int32_t hi, bool repair) noexcept
{
    for (size_t i = 0; i < n; ++i, p += sizeof(float))
    {
        float v;
        std::memcpy(&v, p, sizeof(v));
        if (! std::isfinite(v))
        {
            if (! repair)
                return false;
            // Repair only: a non-finite value starts at lo, which is in range, so it survives the
            // range test below.
            v = (float) lo;
        }
        if (v < (float) lo || v > (float) hi)
        {
            if (! repair)
                return false;
            v = v < (float) lo ? (float) lo : (float) hi;
        }
        // Cuts towards zero, e.g. 3.7 becomes 3; such a change is written back, so isRecordValid
        // refuses a fractional value even though this returns true.
        v = std::trunc(v);
        std::memcpy(p, &v, sizeof(v));
    }
    return true;
}

/** Sync tables and super-slider cells: their own tests tell the byte order. */
void swapSyncTable(unsigned char* p, size_t n, bool toHost) noexcept
{
    // SyncControl holds an int32 and bools, so a table inside a record is aligned as the record is.
    auto* table = reinterpret_cast<SyncControl*>(p);
    if (toHost)
        MyEffect::SwapSyncControlToHost(table, (int) n);
    else
        MyEffect::SwapSyncControlToBig(table, (int) n);
}

void swapSuperCells(unsigned char* p, bool toHost) noexcept
{
    auto* cells = reinterpret_cast<int32_t*>(p);
    if (toHost)
        MyEffect::SwapSuperConfigToHost(cells);
    else
        MyEffect::SwapSuperConfigToBig(cells);
}

void swapRecord(const RecordLayout& layout, void* record, bool toHost) noexcept
{
    // Only the to-host direction consults the mark; swapping to big-endian always proceeds.
    if (toHost && markSaysHostOrder(layout, record))
        return;

    for (const auto& f : layout.fields)
    {
        unsigned char* p = at(record, f.offset);
        switch (f.kind)
        {
            case FieldKind::normalised:
            case FieldKind::word:
            case FieldKind::wholeFloat:
                // These kinds are all 4-byte items, byte-reversed in place whatever they hold.
                swapWordsInPlace(p, f.count);
                break;
            case FieldKind::syncTable:
                // The direction picks which MyEffect routine runs for sync tables and super-slider
                // cells.
                swapSyncTable(p, f.count, toHost);
                break;
            case FieldKind::superCells:
                swapSuperCells(p, toHost);
                break;
            case FieldKind::records:
                for (size_t k = 0; k < f.count; ++k)
                    swapRecord(*f.element, p + k * f.element->size, toHost);
                break;
            // These kinds hold single bytes or host-order words and are left as they are.
            case FieldKind::hostWord:
            case FieldKind::flagByte:
            case FieldKind::name:
            case FieldKind::reserved:
                break;
        }
    }
}

bool sanitiseField(const RecordField& f, unsigned char* p) noexcept
{
    switch (f.kind)
    {
        case FieldKind::normalised:
            return sanitiseNormalisedValues(p, f.count);
        case FieldKind::word:
        {
            // A word is only tested against lo..hi, never clamped here.
            const int32_t w = readWord(p);
            return w >= f.lo && w <= f.hi;
        }
        case FieldKind::wholeFloat:
            return sanitiseWholeFloats(p, f.count, f.lo, f.hi, false);
        case FieldKind::flagByte:
            for (size_t i = 0; i < f.count; ++i)
                if (p[i] > 1)
                    return false;
            return true;
        case FieldKind::syncTable:
            return syncTableValid(p, f.count);
        case FieldKind::superCells:
            return superCellsValid(p);
        case FieldKind::name:
            // A name is accepted when a zero byte lies anywhere within its count bytes.
            return std::memchr(p, 0, f.count) != nullptr;
        case FieldKind::records:
            for (size_t k = 0; k < f.count; ++k)
                if (! sanitiseRecord(*f.element, p + k * f.element->size))
                    return false;
            return true;
        case FieldKind::hostWord:
        case FieldKind::reserved:
            return true;
    }
    return true;
}
} // namespace

size_t RecordField::byteSize() const noexcept
{
    switch (kind)
    {
        case FieldKind::normalised:
        case FieldKind::word:
        case FieldKind::wholeFloat:
        case FieldKind::hostWord:
        case FieldKind::superCells:
            // 4-byte items; superCells gets count 8 from its factory, so it covers 32 bytes.
            return count * 4;
        case FieldKind::syncTable:
            return count * sizeof(SyncControl);
        case FieldKind::records:
            // A records field without an element covers 0 bytes, which tilesRecord refuses.
            return element != nullptr ? count * element->size : 0;
        case FieldKind::flagByte:
        case FieldKind::name:
        case FieldKind::reserved:
            return count;
    }
    return 0;
}

bool RecordLayout::tilesRecord() const noexcept
{
    size_t next = 0;
    for (const auto& f : fields)
    {
        // Each field must start where the previous one ended, e.g. after a word at 0 the next
        // field starts at 4; a field of 0 bytes is refused.
        if (f.offset != next || f.byteSize() == 0)
            return false;
        if (f.kind == FieldKind::records && (f.element == nullptr || ! f.element->tilesRecord()))
            return false;
        next += f.byteSize();
    }
    // The last field must end exactly at size.
    return next == size;
}

const RecordField* RecordLayout::firstField(FieldKind kind) const noexcept
{
    for (const auto& f : fields)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

void swapRecordToBig(const RecordLayout& layout, void* record) noexcept
{
    swapRecord(layout, record, false);
}

void swapRecordToHost(const RecordLayout& layout, void* record) noexcept
{
    swapRecord(layout, record, true);
}

bool sanitiseRecord(const RecordLayout& layout, void* record) noexcept
{
    for (const auto& f : layout.fields)
        if (! sanitiseField(f, at(record, f.offset)))
            return false;
    return true;
}

bool isRecordValid(const RecordLayout& layout, const void* record)
{
    // The caller's record stays untouched; it is valid only when the sanitiser accepts the copy
    // and leaves every byte unchanged, so a normalised value outside 0..1 counts as invalid.
    auto copy = std::make_unique<unsigned char[]>(layout.size);
    std::memcpy(copy.get(), record, layout.size);
    return sanitiseRecord(layout, copy.get()) && std::memcmp(copy.get(), record, layout.size) == 0;
}

bool recordValuesEqual(const RecordLayout& layout, const void* a, const void* b) noexcept
{
    for (const auto& f : layout.fields)
    {
        // Only fields made with comparedField() take part.
        if (! f.compared)
            continue;
        if (f.kind == FieldKind::normalised)
        {
            for (size_t i = 0; i < f.count; ++i)
            {
                float x, y;
                std::memcpy(&x, at(a, f.offset + i * 4), 4);
                std::memcpy(&y, at(b, f.offset + i * 4), 4);
                // Normalised floats compare by value, so 0.0 equals -0.0 and a NaN never equals
                // itself; other kinds compare byte for byte.
                if (! (x == y))
                    return false;
            }
        }
        else if (std::memcmp(at(a, f.offset), at(b, f.offset), f.byteSize()) != 0)
        {
            return false;
        }
    }
    return true;
}

void repairRecord(const RecordLayout& layout, void* record) noexcept
{
    for (const auto& f : layout.fields)
    {
        unsigned char* p = at(record, f.offset);
        switch (f.kind)
        {
            case FieldKind::normalised:
                repairFloats(p, (int) f.count);
                sanitiseNormalisedValues(p, f.count); // every value is finite now: only clamps
                break;
            case FieldKind::word:
            {
                int32_t w = readWord(p);
                // The three-argument word() sets the fallback to lo.
                repairRange(w, f.lo, f.hi, f.fallback);
                std::memcpy(p, &w, sizeof(w));
                break;
            }
            case FieldKind::wholeFloat:
                sanitiseWholeFloats(p, f.count, f.lo, f.hi, true);
                break;
            case FieldKind::flagByte:
                for (size_t i = 0; i < f.count; ++i)
                    p[i] = p[i] > 1 ? 1 : p[i];
                break;
            case FieldKind::syncTable:
                for (size_t i = 0; i < f.count; ++i)
                {
                    SyncControl s;
                    // Each sync record is copied out, repaired and copied back, so it may sit
                    // unaligned in the buffer.
                    std::memcpy(&s, p + i * sizeof(s), sizeof(s));
                    repairSyncControl(s);
                    std::memcpy(p + i * sizeof(s), &s, sizeof(s));
                }
                break;
            case FieldKind::superCells:
            {
                int32_t cells[8];
                std::memcpy(cells, p, sizeof(cells));
                repairSuperCells(cells);
                std::memcpy(p, cells, sizeof(cells));
                break;
            }
            case FieldKind::name:
                repairName(reinterpret_cast<char*>(p), f.count);
                break;
            case FieldKind::records:
                for (size_t k = 0; k < f.count; ++k)
                    repairRecord(*f.element, p + k * f.element->size);
                break;
            case FieldKind::hostWord:
            case FieldKind::reserved:
                break;
        }
    }
}

void zeroRecord(const RecordLayout& layout, void* record) noexcept
{
    // Padding and reserved bytes are cleared as well.
    std::memset(record, 0, layout.size);
}
