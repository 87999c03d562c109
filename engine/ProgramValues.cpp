/*
 * Reads, writes and blends single values of program and preset records from the ProgramValue
 * entries that say where each value lives. Access goes through memcpy at a byte offset, so a
 * record in a byte buffer need not be aligned. A null record or an offset of none reads as 0 and
 * writes nothing.
 */
#include "ProgramValues.h"

#include <cstring>

namespace
{
size_t offsetIn(const ProgramValue& v, bool inPreset) noexcept
{
    return inPreset ? v.presetOffset : v.programOffset;
}
} // namespace

const ProgramValue* ProgramValues::find(int parameter) const noexcept
{
    for (const auto& v : values)
        if (v.parameter == parameter)
            return &v;
    return nullptr;
}

int ProgramValues::valueListSize() const noexcept
{
    int n = 0;
    for (const auto& v : values)
        n += v.inValueList() ? 1 : 0;
    return n;
}

float ProgramValues::read(const void* record, bool inPreset, const ProgramValue& v) const noexcept
{
    const size_t offset = offsetIn(v, inPreset);
    if (record == nullptr || offset == ProgramValue::none)
        return 0.0f;
    const auto* p = static_cast<const unsigned char*>(record) + offset;
    // Any nonzero byte reads as 1.
    if (v.flagByte)
        return *p != 0 ? 1.0f : 0.0f;
    float value;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

void ProgramValues::write(void* record, bool inPreset, const ProgramValue& v, float value) const noexcept
{
    const size_t offset = offsetIn(v, inPreset);
    if (record == nullptr || offset == ProgramValue::none)
        return;
    auto* p = static_cast<unsigned char*>(record) + offset;
    // A flag byte stores 1 from 0.5 upward, so 0.5 stores 1 and 0.49 stores 0.
    if (v.flagByte)
        *p = value >= 0.5f ? 1 : 0;
    else
        std::memcpy(p, &value, sizeof(value));
}

// out must hold valueListSize() floats; an entry the record lacks still takes its slot and reads
// 0, so positions match the value list.
void ProgramValues::readValueList(const void* record, bool inPreset, float* out) const noexcept
{
    int k = 0;
    for (const auto& v : values)
        if (v.inValueList())
            out[k++] = read(record, inPreset, v);
}

float valueBetween(const ProgramValue& v, float start, float target, float t) noexcept
{
    switch (v.motion)
    {
        case ValueMotion::switched: return t < 0.5f ? start : target;
        case ValueMotion::switchedAtEnds:
        {
            const bool from = start >= 0.5f, to = target >= 0.5f;
            // Start 1 and target 0 stay on while t < 0.01, then turn off; start 0 and target 1
            // turn on at t >= 0.99.
            const bool on = (from && to) || (from && t < 0.01f) || (to && t >= 0.99f);
            return on ? 1.0f : 0.0f;
        }
        case ValueMotion::interpolated:
        case ValueMotion::glidedNearerInMorph:
        case ValueMotion::kept: break;
    }
    // Linear blend, e.g. start 0.2, target 0.6, t 0.25 gives 0.6*0.25 + 0.2*0.75 = 0.3.
    return target * t + start * (1.0f - t);
}
