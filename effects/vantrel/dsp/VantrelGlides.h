#pragma once

#include "VantrelSettings.h"
#include "VantrelTables.h"

/**
    What a moving-source path smooths once for all its sources, a sample at a time: the Vantrel
    Variation (0.0001 a sample), the mix (0.0005 a sample, to 0 while bypassed) and the circle
    phase (table units, wrapped into 0..4096). A plain value the path copies into a local for a
    block. Starts at 0: a new path fades in.
*/
struct VantrelGlides
{
    static constexpr float variationGlide = 0.0001f;
    static constexpr float mixGlide = 0.0005f;

    float variation = 0.0f;
    float mix = 0.0f;
    float phase = 0.0f;

    void step(const VantrelSettings::Block& b) noexcept
    {
        variation += (b.vantrelVariation - variation) * variationGlide;
        mix += (b.mixTarget - mix) * mixGlide;
        phase = VantrelTables::wrap(phase + b.phaseIncrement);
    }
};
