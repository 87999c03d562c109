#include "LumeriaChannel.h"

#include "LumeriaFilterSample.h"
#include "LumeriaRowsAtRate.h"

#include "engine/MyNumeric.h"
#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>

namespace
{
/** 10^0.6: the +12 dB top of the gain family. */
constexpr float highestGain = 3.98107171f;
constexpr float startHighRow = 400.0f;
constexpr float startLowRow = 100.0f;

float edgeOfRow(float row)
{
    return (row - (float) LumeriaChannel::lowestRow) / (float) (LumeriaChannel::highestRow - LumeriaChannel::lowestRow);
}

float clampedRow(float row)
{
    return Clip((float) LumeriaChannel::lowestRow, (float) LumeriaChannel::highestRow, row);
}
} // namespace

LumeriaChannel::LumeriaChannel() : LumeriaChannel(StartRows {})
{
}

LumeriaChannel::LumeriaChannel(StartRows start)
    : rows(lumeriaRowsAt(0.0)),
      highEdge(edgeOfRow(startHighRow)),
      lowEdge(edgeOfRow(startLowRow)),
      highRow(startHighRow),
      lowRow(startLowRow),
      lowPassRow(clampedRow(start.lowPass)),
      highPassRow(clampedRow(start.highPass))
{
}

void LumeriaChannel::prepare(double sampleRate, float lowestRowOfEdges)
{
    rows = lumeriaRowsAt(sampleRate);
    // Below row 3 too (a text scale finer than the tables' at 22..44.1 kHz): the row targets
    // themselves are held within 3..511.
    lowestEdgeRow = Clip(0.0f, (float) highestRow, lowestRowOfEdges);
    deriveRows();
    reset();
}

void LumeriaChannel::reset() noexcept
{
    memories = {};
}

void LumeriaChannel::setEdges(float high, float low) noexcept
{
    highEdge = Clip(0.0f, 1.0f, high);
    lowEdge = Clip(0.0f, 1.0f, low);
    deriveRows();
}

void LumeriaChannel::deriveRows() noexcept
{
    const float span = (float) highestRow - lowestEdgeRow;
    highRow = clampedRow(lowestEdgeRow + highEdge * span);
    lowRow = clampedRow(lowestEdgeRow + lowEdge * span);
}

void LumeriaChannel::setGain(float linearGain) noexcept
{
    gainTarget = Clip(0.0f, highestGain, linearGain);
}

void LumeriaChannel::setMix(float target) noexcept
{
    mixTarget = Clip(0.0f, 1.0f, target);
}

void LumeriaChannel::setMixNow(float value) noexcept
{
    mix = mixTarget = Clip(0.0f, 1.0f, value);
}

void LumeriaChannel::process(const float* input, float* output, int numFrames) noexcept
{
    if (numFrames <= 0)
        return;
    // Memories decaying after the input stops would otherwise run at denormal speed.
    const ScopedFlushDenormals noDenormals;
    if (numFrames < shortestStaggeredBlock)
        rejecting ? run<true>(input, output, numFrames) : run<false>(input, output, numFrames);
    else if (settledFor(numFrames))
        rejecting ? runStaggered<true, false>(input, output, numFrames) : runStaggered<false, false>(input, output, numFrames);
    else
        rejecting ? runStaggered<true, true>(input, output, numFrames) : runStaggered<false, true>(input, output, numFrames);
    clearMemoriesIfNotFinite();
}

void LumeriaChannel::clearMemoriesIfNotFinite() noexcept
{
    double sum = 0.0;
    for (const auto& s : memories.lowPass)
        sum += s[0] + s[1];
    for (const auto& s : memories.highPass)
        sum += s[0] + s[1];
    for (double z : memories.chain)
        sum += z;
    // A NaN or an infinity anywhere makes the sum non-finite; finite memories stay far below
    // the range of a double.
    if (! std::isfinite(sum))
        reset();
}

template <bool reject>
void LumeriaChannel::run(const float* input, float* output, int numFrames) noexcept
{
    const float toLowPass = lowPassTarget(), toHighPass = highPassTarget();
    const double k = chainCoefficient();
    const double keep = 1.0 - k;
    const LumeriaRows& tables = *rows;

    float g = gain, mixed = mix, rowLP = lowPassRow, rowHP = highPassRow;
    auto m = memories;

    for (int n = 0; n < numFrames; ++n)
    {
        g += (gainTarget - g) * gainGlide;
        rowLP += (toLowPass - rowLP) * rowGlide;
        rowHP += (toHighPass - rowHP) * rowGlide;
        mixed += (mixTarget - mixed) * mixGlide;
        const float in = input[n];
        const float x = g * in;

        // Rows stay within 3..511: the targets do, and the glides start inside and never overshoot.
        const double filtered = lumeria::filterSample((double) x, tables.lowPass[(size_t) (int) rowLP].data(),
                                                      tables.highPass[(size_t) (int) rowHP].data(), m, k,
                                                      keep, std::bool_constant<reject> {});
        output[n] = (float) ((double) (1.0f - mixed) * (double) in + (double) mixed * filtered);
    }

    gain = g;
    mix = mixed;
    lowPassRow = rowLP;
    highPassRow = rowHP;
    memories = m;
}

bool LumeriaChannel::settledFor(int numFrames) const noexcept
{
    // A glide step that leaves its value where it is leaves it there for good: the next step
    // computes the same thing again.
    return numFrames >= shortestStaggeredBlock && gain + (gainTarget - gain) * gainGlide == gain
           && lowPassRow + (lowPassTarget() - lowPassRow) * rowGlide == lowPassRow
           && highPassRow + (highPassTarget() - highPassRow) * rowGlide == highPassRow
           && mix + (mixTarget - mix) * mixGlide == mix;
}
