#include "LumeriaChannel.h"

#include "CoefsLumeria.h"

#include "engine/MyNumeric.h"
#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float gainGlide = 0.005f;
constexpr float rowGlide = 0.001f;
constexpr float mixGlide = 0.0005f;
/** The low-pass cascade's first section works at 1/256 of the gain (see CoefsLumeria). */
constexpr double lowPassMakeUp = 256.0;
constexpr float chainScale = 1.0f / 512.0f;
/** 10^0.6: the +12 dB top of the gain family. */
constexpr float highestGain = 3.98107171f;
constexpr double ln1000 = 6.907755278982137;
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
    : tables(CoefsLumeria::get()),
      highEdge(edgeOfRow(startHighRow)),
      lowEdge(edgeOfRow(startLowRow)),
      highRow(startHighRow),
      lowRow(startLowRow),
      lowPassRow(clampedRow(start.lowPass)),
      highPassRow(clampedRow(start.highPass))
{
}

int LumeriaChannel::rowCeiling(double sampleRate) noexcept
{
    if (! std::isfinite(sampleRate) || ! (sampleRate > 44100.0))
        return highestRow;
    const double k = std::trunc(ln1000 / std::log(sampleRate / 44.1) * (double) highestRow);
    return (int) std::clamp(k, (double) lowestRow, (double) highestRow);
}

void LumeriaChannel::prepare(double sampleRate) noexcept
{
    rowCeilingK = rowCeiling(sampleRate);
    deriveRows();
    reset();
}

void LumeriaChannel::reset() noexcept
{
    for (auto& s : lowPassState)
        s[0] = s[1] = 0.0;
    for (auto& s : highPassState)
        s[0] = s[1] = 0.0;
    std::fill(std::begin(chain), std::end(chain), 0.0);
}

void LumeriaChannel::setEdges(float high, float low) noexcept
{
    highEdge = Clip(0.0f, 1.0f, high);
    lowEdge = Clip(0.0f, 1.0f, low);
    deriveRows();
}

void LumeriaChannel::deriveRows() noexcept
{
    const auto span = (float) (rowCeilingK - lowestRow);
    highRow = (float) lowestRow + highEdge * span;
    lowRow = (float) lowestRow + lowEdge * span;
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
    if (rejecting)
        run<true>(input, output, numFrames);
    else
        run<false>(input, output, numFrames);

    if (! memoriesAreFinite())
        reset();
}

bool LumeriaChannel::memoriesAreFinite() const noexcept
{
    double sum = 0.0;
    for (const auto& s : lowPassState)
        sum += s[0] + s[1];
    for (const auto& s : highPassState)
        sum += s[0] + s[1];
    for (double z : chain)
        sum += z;
    // A NaN or an infinity anywhere makes the sum non-finite; finite memories stay far below
    // the range of a double.
    return std::isfinite(sum);
}

template <bool reject>
void LumeriaChannel::run(const float* input, float* output, int numFrames) noexcept
{
    // Pass: the low-pass sits at the High edge, the high-pass at the Low edge; reject swaps them.
    const float lowPassTarget = reject ? lowRow : highRow;
    const float highPassTarget = reject ? highRow : lowRow;
    const auto k = (double) (lowPassTarget * chainScale);
    const double keep = 1.0 - k;

    float g = gain, m = mix, rowLP = lowPassRow, rowHP = highPassRow;
    double lp[4][2], hp[4][2], z[8];
    std::copy(&lowPassState[0][0], &lowPassState[0][0] + 8, &lp[0][0]);
    std::copy(&highPassState[0][0], &highPassState[0][0] + 8, &hp[0][0]);
    std::copy(std::begin(chain), std::end(chain), z);

    for (int n = 0; n < numFrames; ++n)
    {
        g += (gainTarget - g) * gainGlide;
        rowLP += (lowPassTarget - rowLP) * rowGlide;
        m += (mixTarget - m) * mixGlide;
        const float in = input[n];
        const float x = g * in;

        // Rows stay within 3..K: the targets do, and the glides start inside and never overshoot.
        const double* c = tables.lowPass[(size_t) (int) rowLP].data();
        double u = x;
        for (int s = 0; s < 4; ++s, c += 4)
        {
            // {g, a2, a1, b1}; w[n-1] in [0], w[n-2] in [1]. The state terms come first, so that
            // the path from the section's input to its output is one product and one sum.
            const double fed = c[2] * lp[s][0] + c[1] * lp[s][1]; // a1 w[n-1] + a2 w[n-2]
            const double zeros = lp[s][1] + c[3] * lp[s][0];      // w[n-2] + b1 w[n-1]
            const double in = c[0] * u;
            const double w = in - fed;
            u = in + (zeros - fed); // w + w[n-2] + b1 w[n-1]
            lp[s][1] = lp[s][0];
            lp[s][0] = w;
        }
        const double yLP = lowPassMakeUp * u;

        rowHP += (highPassTarget - rowHP) * rowGlide;
        const double* h = tables.highPass[(size_t) (int) rowHP].data();
        u = (reject ? (double) x : yLP) * h[0];
        ++h;
        for (int s = 0; s < 4; ++s, h += 3)
        {
            // {b1, a1, a2}
            const double fed = h[1] * hp[s][0] + h[2] * hp[s][1];
            const double zeros = hp[s][1] + h[0] * hp[s][0];
            const double w = u - fed;
            u += zeros - fed;
            hp[s][1] = hp[s][0];
            hp[s][0] = w;
        }
        const double yHP = u;

        // z += (v - z) k, as z (1 - k) + v k: the path from v is one product and one sum.
        double v = reject ? yLP : yHP;
        for (double& pole : z)
        {
            pole = v * k + pole * keep;
            v = pole;
        }
        const double filtered = reject ? yHP + v : v;

        output[n] = (float) ((double) (1.0f - m) * (double) in + (double) m * filtered);
    }

    gain = g;
    mix = m;
    lowPassRow = rowLP;
    highPassRow = rowHP;
    std::copy(&lp[0][0], &lp[0][0] + 8, &lowPassState[0][0]);
    std::copy(&hp[0][0], &hp[0][0] + 8, &highPassState[0][0]);
    std::copy(z, z + 8, std::begin(chain));
}
