// LumeriaChannel::runSettled: a block in which the gain, the rows and the mix no longer move.
//
// One sample's path through the filter is a chain of sixteen stages, each waiting for the one
// before: one channel alone keeps a core's two multiply/add units half idle. With the rows fixed
// for the block, the stages of different samples can share the two lanes of a vector: at step n
//     sections: lane 0 runs low-pass section s on sample n, lane 1 high-pass section s on sample n - a
//     chain:    lane 0 runs one-pole j on sample n - a, lane 1 one-pole j + 4 on sample n - a - 2
// (a = 2 passing, where the high-pass takes the low-pass's output; a = 0 rejecting, where both
// cascades take x). A value crossing from one lane to the other waits two steps, so that no step
// waits for the whole of the step before it. Every stage still sees the same samples in the same
// order through the same section() and onePole() arithmetic, so the results equal run()'s bit
// for bit. The first and last few samples' stages, where a lane would reach outside the block,
// run one at a time.

#include "LumeriaChannel.h"

#include "CoefsLumeria.h"
#include "LumeriaFilterSample.h"

#include <cstddef>

namespace
{
using lumeria::Pair;

/** Lag of the lane that waits for the other. */
constexpr int crossing = 2;
/** Rings of the values crossing between lanes, indexed by sample number. */
constexpr int ringSize = 4;
constexpr int ringMask = ringSize - 1;

/** The filter's stages for one block, one at a time (lane by lane) or two at once. */
struct SettledStages
{
    const double* lowPassRow;
    const double* highPassRow;
    double k, keep;
    lumeria::FilterMemories<double>& m;

    double lowPass(double x) noexcept
    {
        double u = x;
        for (int s = 0; s < 4; ++s)
            u = lumeria::lowPassSection(u, lowPassRow, s, m.lowPass[s][0], m.lowPass[s][1]);
        return lumeria::lowPassMakeUp * u;
    }

    double highPass(double u) noexcept
    {
        for (int s = 0; s < 4; ++s)
            u = lumeria::highPassSection(u, highPassRow, s, m.highPass[s][0], m.highPass[s][1]);
        return u;
    }

    /** One-poles first..first + 3 of the chain. */
    double chainHalf(double v, int first) noexcept
    {
        for (int j = first; j < first + 4; ++j)
            v = lumeria::onePole(v, k, keep, m.chain[j]);
        return v;
    }
};

/** The section pairs (low-pass s | high-pass s) and the chain pairs (one-pole j | j + 4). */
struct PairedStages
{
    Pair g[4], a1[4], a2[4], b1[4];
    Pair w1[4], w2[4];
    Pair pole[4];
    Pair k, keep;

    PairedStages(const SettledStages& one) noexcept
    {
        for (int s = 0; s < 4; ++s)
        {
            const double* c = one.lowPassRow + 4 * s;
            const double* h = one.highPassRow + 1 + 3 * s;
            // The high-pass sections have no input gain: 1 × u is u exactly.
            g[s] = Pair { c[0], 1.0 };
            a1[s] = Pair { c[2], h[1] };
            a2[s] = Pair { c[1], h[2] };
            b1[s] = Pair { c[3], h[0] };
            w1[s] = Pair { one.m.lowPass[s][0], one.m.highPass[s][0] };
            w2[s] = Pair { one.m.lowPass[s][1], one.m.highPass[s][1] };
        }
        for (int j = 0; j < 4; ++j)
            pole[j] = Pair { one.m.chain[j], one.m.chain[j + 4] };
        k = Pair { one.k, one.k };
        keep = Pair { one.keep, one.keep };
    }

    void storeInto(lumeria::FilterMemories<double>& m) const noexcept
    {
        for (int s = 0; s < 4; ++s)
        {
            m.lowPass[s][0] = w1[s][0];
            m.highPass[s][0] = w1[s][1];
            m.lowPass[s][1] = w2[s][0];
            m.highPass[s][1] = w2[s][1];
        }
        for (int j = 0; j < 4; ++j)
        {
            m.chain[j] = pole[j][0];
            m.chain[j + 4] = pole[j][1];
        }
    }

    Pair sections(Pair u) noexcept
    {
        for (int s = 0; s < 4; ++s)
            u = lumeria::section(u, g[s], a1[s], a2[s], b1[s], w1[s], w2[s]);
        return u;
    }

    Pair chain(Pair v) noexcept
    {
        for (auto& p : pole)
            v = lumeria::onePole(v, k, keep, p);
        return v;
    }
};
} // namespace

bool LumeriaChannel::settledFor(int numFrames) const noexcept
{
    // A glide step that leaves its value where it is leaves it there for good: the next step
    // computes the same thing again.
    return numFrames >= shortestSettledBlock && gain + (gainTarget - gain) * gainGlide == gain
           && lowPassRow + (lowPassTarget() - lowPassRow) * rowGlide == lowPassRow
           && highPassRow + (highPassTarget() - highPassRow) * rowGlide == highPassRow
           && mix + (mixTarget - mix) * mixGlide == mix;
}

template <bool reject>
void LumeriaChannel::runSettled(const float* input, float* output, int numFrames) noexcept
{
    const auto k = (double) (lowPassTarget() * chainScale);
    SettledStages one { tables.lowPass[(std::size_t) (int) lowPassRow].data(),
                        tables.highPass[(std::size_t) (int) highPassRow].data(), k, 1.0 - k, memories };
    const double h0 = one.highPassRow[0];
    const float g = gain;
    const auto dry = (double) (1.0f - mix);
    const auto wet = (double) mix;
    const auto x = [&](int n) { return (double) (g * input[n]); };
    const auto out = [&](int n, double filtered) { output[n] = (float) (dry * (double) input[n] + wet * filtered); };

    // Sample n's high-pass lags its low-pass by `a` steps, its chain's second half by two more.
    constexpr int a = reject ? 0 : crossing;
    constexpr int lag = a + crossing;
    double highPassIn[ringSize] = {}; // passing: what the high-pass takes
    double highPassOut[ringSize] = {}; // rejecting: what is added to the chain
    double chainMiddle[ringSize] = {}; // the chain's first half's output

    const auto frontStages = [&](int n) {
        const double yLP = one.lowPass(x(n));
        if (reject)
        {
            highPassOut[n & ringMask] = one.highPass(x(n) * h0);
            chainMiddle[n & ringMask] = one.chainHalf(yLP, 0);
        }
        else
        {
            highPassIn[n & ringMask] = yLP * h0;
        }
    };
    const auto middleStages = [&](int n) { // passing only
        chainMiddle[n & ringMask] = one.chainHalf(one.highPass(highPassIn[n & ringMask]), 0);
    };
    const auto lastStages = [&](int n) {
        const double v = one.chainHalf(chainMiddle[n & ringMask], 4);
        out(n, reject ? highPassOut[n & ringMask] + v : v);
    };

    for (int n = 0; n < lag; ++n)
        frontStages(n);
    if constexpr (! reject)
        for (int n = 0; n < crossing; ++n)
            middleStages(n);

    PairedStages two(one);
    for (int n = lag; n < numFrames; ++n)
    {
        const double xn = x(n);
        const int front = n - a, back = n - lag;
        const Pair sections = two.sections(Pair { xn, reject ? xn * h0 : highPassIn[front & ringMask] });
        double chainIn;
        if (reject)
        {
            highPassOut[n & ringMask] = sections[1];
            chainIn = lumeria::lowPassMakeUp * sections[0];
        }
        else
        {
            highPassIn[n & ringMask] = lumeria::lowPassMakeUp * sections[0] * h0;
            chainIn = sections[1];
        }
        const Pair chain = two.chain(Pair { chainIn, chainMiddle[back & ringMask] });
        chainMiddle[front & ringMask] = chain[0];
        out(back, reject ? highPassOut[back & ringMask] + chain[1] : chain[1]);
    }
    two.storeInto(memories);

    for (int n = numFrames - lag; n < numFrames; ++n)
    {
        if (! reject && n >= numFrames - a)
            middleStages(n);
        lastStages(n);
    }
}

template void LumeriaChannel::runSettled<false>(const float*, float*, int) noexcept;
template void LumeriaChannel::runSettled<true>(const float*, float*, int) noexcept;
