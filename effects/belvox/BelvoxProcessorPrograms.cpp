// The Belvox processor's programs and presets: its records, names, factory values and random
// slots. Recall, interpolation, super-slider morph and program change are the engine's, driven
// by belvoxProgramValues().

#include "Belvox.h"

#include "BelvoxFactoryPresets.h"
#include "BelvoxProgramValues.h"
#include "BelvoxRecordLayouts.h"

#include "engine/MyNumeric.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float defaultInterSpeed = 1.0f / 15.0f;
constexpr float randomVariation = 0.1f; // at most +-0.05 around the current value
} // namespace

//==================================================================================================
// Records

void Belvox::InitPreset(BelvoxPreset* preset, int row)
{
    if (preset == nullptr)
        return;
    // Agitation values, selectors and the reserved fields are 0.
    std::memset(static_cast<void*>(preset), 0, sizeof(*preset));
    const auto r = BelvoxFactoryPresets::readRow(row);
    preset->low = r.low;
    preset->high = r.high;
    preset->distribution = r.distribution;
    preset->type = r.type;
    preset->random = r.random;
    preset->sampleHoldRate = r.sampleHoldRate;
    preset->resonance = r.resonance;
    preset->filterCount = r.filterCount;
    preset->stereo = r.stereo;
    preset->gain = r.gain;
    preset->state = 2;
    preset->mix = 1.0f;
    preset->interSpeed = defaultInterSpeed;
    initBelvoxSyncControls(preset->syncControls);
}

const RecordLayout& Belvox::presetLayout() const
{
    return belvoxPresetLayout();
}

const ProgramValues* Belvox::getProgramValues()
{
    return &belvoxProgramValues();
}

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
