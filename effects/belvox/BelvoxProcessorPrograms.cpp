// The Belvox processor's random preset slots and its interpolation step. The records, factory
// values, recall, interpolation, super-slider morph and program change are the engine's, from
// belvoxRecords().

#include "Belvox.h"

#include "engine/MyNumeric.h"

namespace
{
constexpr float randomVariation = 0.1f; // at most +-0.05 around the current value
} // namespace

void Belvox::RandomizePreset(int slot)
{
    auto& t = interpolationTarget; // holds the captured current values
    if (slot == kNumPresets - 1)
    {
        const float centre = Rand();
        const float spread = Rand();
        t.low = Clip(0.0f, 1.0f, centre - spread / 2.0f);
        t.high = Clip(0.0f, 1.0f, centre + spread / 2.0f);
        for (float* v : { &t.distribution, &t.random, &t.sampleHoldRate, &t.resonance, &t.filterCount, &t.stereo,
                          &t.type })
            *v = Rand();
    }
    else if (slot == kNumPresets - 2)
    {
        const float centre = Clip(0.0f, 1.0f, (t.low + t.high) / 2.0f + randomVariation * RandC());
        const float spread = Clip(0.0f, 1.0f, (t.high - t.low) + randomVariation * RandC());
        t.low = Clip(0.0f, 1.0f, centre - spread / 2.0f);
        t.high = Clip(0.0f, 1.0f, centre + spread / 2.0f);
        for (float* v : { &t.distribution, &t.random, &t.sampleHoldRate, &t.resonance, &t.filterCount, &t.stereo,
                          &t.type })
            *v = Clip(0.0f, 1.0f, *v + randomVariation * RandC());
    }
}

void Belvox::interpolTask()
{
    MyEffect::interpolTask();
    ComputeFreq();
}
