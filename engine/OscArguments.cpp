/*
 * Pure checks on remote-control arguments: each converter returns empty for a non-finite or
 * out-of-range input, except toValue, which clamps any finite value to 0..1.
 */
#include "OscArguments.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OscArguments
{
namespace
{
constexpr int64_t saturatedNumber = int64_t(1) << 40; // far above any parameter count
} // namespace

bool hasTypes(const juce::OSCMessage& message, const char* types) noexcept
{
    const int count = (int) std::strlen(types);
    if (message.size() != count)
        return false;
    for (int i = 0; i < count; ++i)
        if (message[i].getType() != types[i])
            return false;
    return true;
}

std::optional<int> toIndex(float index, int count) noexcept
{
    if (! std::isfinite(index))
        return std::nullopt;
    // Truncation comes before the range test, so -0.5 becomes 0 and is accepted, and 3.9 with
    // count 4 becomes 3.
    const float truncated = std::trunc(index);
    if (truncated < 0.0f || truncated >= (float) count)
        return std::nullopt;
    return (int) truncated;
}

std::optional<int> toIndex(int64_t index, int count) noexcept
{
    if (index < 0 || index >= count)
        return std::nullopt;
    return (int) index;
}

std::optional<int> toPort(float port) noexcept
{
    if (! std::isfinite(port))
        return std::nullopt;
    const float truncated = std::trunc(port);
    if (truncated < 1.0f || truncated > 65535.0f)
        return std::nullopt;
    return (int) truncated;
}

std::optional<float> toValue(float value) noexcept
{
    if (! std::isfinite(value))
        return std::nullopt;
    return std::clamp(value, 0.0f, 1.0f);
}

int64_t trailingNumber(const juce::String& text) noexcept
{
    const auto* start = text.toRawUTF8();
    const auto* end = start + std::strlen(start);
    const auto* digits = end;
    // Scans back from the end over digits only, so "gain12" gives 12 and "12x" gives 0.
    while (digits > start && digits[-1] >= '0' && digits[-1] <= '9')
        --digits;

    if (digits == end)
        return 0;

    int64_t n = 0;
    for (const auto* p = digits; p < end; ++p)
        n = std::min(n * 10 + (*p - '0'), saturatedNumber);

    // Only a '-' right before the digits negates, so "a-7" gives -7.
    return (digits > start && digits[-1] == '-') ? -n : n;
}
} // namespace OscArguments
