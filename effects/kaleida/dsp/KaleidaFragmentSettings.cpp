/*
 * Turns the normalised fragment values into sample counts, steps and ranges through the value
 * conversions at the context's rate and line length. It then derives the minimum start distance
 * from the fastest read speed.
 */
#include "KaleidaFragmentSettings.h"

#include "KaleidaValues.h"

#include <algorithm>

KaleidaFragmentSettings KaleidaFragmentSettings::compute(const KaleidaFragmentValues& values,
                                                         const ValueContext& context) noexcept
{
    KaleidaFragmentSettings s;
    s.samplesPerFragment = std::max<int64_t>(1, FloatToKaleidDuree(values.fragment, context));
    s.startInterval = std::max<int64_t>(1, FloatToKaleidFrag(values.fragment, values.envelope, nullptr, context));
    FloatToKaleidEnv(values.fragment, values.envelope, &s.fadeStep, context);

    const float r0 = FloatToKaleidFreq(values.initialPitch, nullptr);
    const float r1 = FloatToKaleidFreq(values.finalPitch, nullptr);
    s.initialRatio = r0;
    FloatToKaleidFreqFin(values.initialPitch, values.finalPitch, values.fragment, &s.glideStep, context);
    FloatToKaleidFeed(values.randomPitch, &s.randomAmount);
    FloatToKaleidFeed(values.density, &s.density);
    FloatToKaleidDelay(values.delay, &s.delayRange, context.lineLength);

    // Example: ratios 1 and 2 with Random Pitch 0.5 cap m at 2, so a fragment of 4410 samples
    // keeps 4410 samples behind the write head.
    const float m = std::min(2.0f, std::max(r0, r1) + s.randomAmount);
    const float distance = m > 1.0f ? (m - 1.0f) * (float) s.samplesPerFragment : 1.0f;
    s.minimumDistance = std::min(distance, (float) (context.lineLength - 1));
    return s;
}
