/*
 * Places a slider value between the filled preset cells and blends their numbers.
 * findSuperSliderSpan yields the two cells and the lower cell's weight, and
 * superSliderPresetNumber turns that span into a fractional preset number.
 */
#include "SuperSlider.h"

#include <algorithm>
#include <cmath>

namespace
{
bool isFilled(int64_t preset) noexcept
{
    return preset >= 0 && preset <= 15;
}
} // namespace

SuperSliderSpan findSuperSliderSpan(const int64_t presets[8], const float positions[8], float x) noexcept
{
    // The negated test also sends NaN to 0.
    if (! (x >= 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;

    // With x = 0.5, t = 3.5, so the upper search starts at cell 4 and the lower one at cell 3.
    // With presets 2 and 6 in cells 3 and 5 at positions 0.4 and 0.7, the weight is (0.7 - 0.5) /
    // 0.3 ≈ 0.667, giving 3 * 0.667 + 7 * 0.333 ≈ 4.33.
    const float t = 7.0f * x;
    const int upperStart = std::min(7, (int) (1.0f + t));
    const int lowerStart = std::min(7, (int) t);

    SuperSliderSpan span;
    for (int k = upperStart; k <= 7 && span.upper < 0; ++k)
        if (isFilled(presets[k]))
            span.upper = k;
    for (int k = lowerStart; k >= 0 && span.lower < 0; --k)
        if (isFilled(presets[k]))
            span.lower = k;

    if (span.upper < 0)
        span.upper = span.lower;
    if (span.lower < 0)
        span.lower = span.upper;
    if (span.lower < 0)
        return span;

    const double width = (double) positions[span.upper] - (double) positions[span.lower];
    // At x = 1, on a single cell, or when the width is not positive (including NaN), all the
    // weight goes to the upper cell.
    if (x == 1.0f || span.upper == span.lower || ! (width > 0.0))
        span.lowerWeight = 0.0;
    else
        span.lowerWeight = std::clamp(((double) positions[span.upper] - (double) x) / width, 0.0, 1.0);
    return span;
}

float superSliderPresetNumber(const int64_t presets[8], const SuperSliderSpan& span) noexcept
{
    if (span.isEmpty())
        return 0.0f;
    const double w = span.lowerWeight;
    return (float) ((double) (presets[span.lower] + 1) * w + (double) (presets[span.upper] + 1) * (1.0 - w));
}
