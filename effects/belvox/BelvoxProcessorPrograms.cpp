// The Belvox processor's random preset slots and its interpolation step. The records, factory
// values, recall, interpolation, super-slider morph and program change are the engine's, from
// belvoxRecords().

#include "Belvox.h"

#include "engine/BandEdges.h"
#include "engine/MyNumeric.h"
#include "engine/MyRandom.h"

namespace
{
constexpr float randomVariation = 0.1f; // at most +-0.05 around the current value
} // namespace

void Belvox::RandomizePreset(int slot)
{
    auto& t = interpolationTarget; // holds the captured current values
    if (slot == kNumPresets - 1)
    {
        const auto band = bandEdges::drawn(Rand);
        t.low = band.low;
        t.high = band.high;
        for (float* v : { &t.distribution, &t.random, &t.sampleHoldRate, &t.resonance, &t.filterCount, &t.stereo,
                          &t.type })
            *v = Rand();
    }
    else if (slot == kNumPresets - 2)
    {
        const auto band = bandEdges::varied(t.low, t.high, randomVariation, RandC);
        t.low = band.low;
        t.high = band.high;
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
