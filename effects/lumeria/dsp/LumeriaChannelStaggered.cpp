// LumeriaChannel::runStaggered: one channel with the stages of successive samples side by side.
//
// One sample's path through the filter is a chain of sixteen stages, each waiting for the one
// before: one channel alone keeps a core's two multiply/add units half idle. So the stages of
// different samples share the two lanes of a vector: at step n
//     sections: lane 0 runs low-pass section s on sample n, lane 1 high-pass section s on sample n - a
//     chain:    lane 0 runs one-pole j on sample n - a, lane 1 one-pole j + 4 on sample n - a - 2
// (a = 2 passing, where the high-pass takes the low-pass's output; a = 0 rejecting, where both
// cascades take x). A value crossing from one lane to the other waits two steps, so that no step
// waits for the whole of the step before it. Each sample's gain, rows and mix glide as in run(),
// and every stage sees the same samples in the same order through the same section() and
// onePole() arithmetic, so the results equal run()'s bit for bit. The first and last few samples'
// stages, where a lane would reach outside the block, run one at a time.

#include "LumeriaChannel.h"

#include "LumeriaFilterSample.h"

#include <cstddef>

namespace
{
using lumeria::Pair;

/** Lag of the lane that waits for the other. */
constexpr int crossing = 2;
/** Rings of per-sample values, indexed by sample number; they span the whole stagger. */
constexpr int ringSize = 8;
constexpr int ringMask = ringSize - 1;

/** The filter's stages one at a time, on one channel's memories. */
struct SingleStages
{
    double k, keep;
    lumeria::FilterMemories<double>& m;

    double lowPass(double x, const double* row) noexcept
    {
        double u = x;
        for (int s = 0; s < 4; ++s)
            u = lumeria::lowPassSection(u, row, s, m.lowPass[s][0], m.lowPass[s][1]);
        return lumeria::lowPassMakeUp * u;
    }

    double highPass(double u, const double* row) noexcept
    {
        for (int s = 0; s < 4; ++s)
            u = lumeria::highPassSection(u, row, s, m.highPass[s][0], m.highPass[s][1]);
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
    Pair g[4] = {}, a1[4] = {}, a2[4] = {}, b1[4] = {};
    Pair w1[4], w2[4];
    Pair pole[4];
    Pair k, keep;
    const double* lowPassRow = nullptr;
    const double* highPassRow = nullptr;

    explicit PairedStages(const SingleStages& one) noexcept
    {
        for (int s = 0; s < 4; ++s)
        {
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

    /** Packs the coefficients of two rows, unless they are the rows packed last. */
    void useRows(const double* lowPass, const double* highPass) noexcept
    {
        if (lowPass == lowPassRow && highPass == highPassRow)
            return;
        lowPassRow = lowPass;
        highPassRow = highPass;
        for (int s = 0; s < 4; ++s)
        {
            const double* c = lowPass + 4 * s;
            const double* h = highPass + 1 + 3 * s;
            // The high-pass sections have no input gain: 1 × u is u exactly.
            g[s] = Pair { c[0], 1.0 };
            a1[s] = Pair { c[2], h[1] };
            a2[s] = Pair { c[1], h[2] };
            b1[s] = Pair { c[3], h[0] };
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

template <bool reject, bool gliding>
void LumeriaChannel::runStaggered(const float* input, float* output, int numFrames) noexcept
{
    const float toLowPass = lowPassTarget(), toHighPass = highPassTarget();
    const double k = chainCoefficient();
    SingleStages one { k, 1.0 - k, memories };
    const LumeriaRows& tables = *rows;

    // Sample n's high-pass lags its low-pass by `a` steps, its chain's second half by two more.
    constexpr int a = reject ? 0 : crossing;
    constexpr int lag = a + crossing;

    // The smoothed values, glided once per sample as its front stages start.
    float g = gain, mixed = mix, rowLP = lowPassRow, rowHP = highPassRow;
    const double* lowPassRowOf[ringSize] = {};
    const double* highPassRowOf[ringSize] = {};
    float mixOf[ringSize] = {};
    double xOf[ringSize] = {};
    const auto glide = [&](int n) {
        const int at = n & ringMask;
        // Settled (see settledFor()), a glide step would leave every value where it is.
        if constexpr (gliding)
        {
            g += (gainTarget - g) * gainGlide;
            rowLP += (toLowPass - rowLP) * rowGlide;
            rowHP += (toHighPass - rowHP) * rowGlide;
            mixed += (mixTarget - mixed) * mixGlide;
        }
        // Rows stay within 3..511: the targets do, and the glides start inside and never overshoot.
        lowPassRowOf[at] = tables.lowPass[(std::size_t) (int) rowLP].data();
        highPassRowOf[at] = tables.highPass[(std::size_t) (int) rowHP].data();
        mixOf[at] = mixed;
        xOf[at] = (double) (g * input[n]);
    };
    const auto out = [&](int n, double filtered) {
        const float m = mixOf[n & ringMask];
        output[n] = (float) ((double) (1.0f - m) * (double) input[n] + (double) m * filtered);
    };

    double highPassIn[ringSize] = {}; // passing: what the high-pass takes
    double highPassOut[ringSize] = {}; // rejecting: what is added to the chain
    double chainMiddle[ringSize] = {}; // the chain's first half's output

    const auto frontStages = [&](int n) {
        glide(n);
        const int at = n & ringMask;
        const double x = xOf[at];
        const double yLP = one.lowPass(x, lowPassRowOf[at]);
        if constexpr (reject)
        {
            highPassOut[at] = one.highPass(x * highPassRowOf[at][0], highPassRowOf[at]);
            chainMiddle[at] = one.chainHalf(yLP, 0);
        }
        else
        {
            highPassIn[at] = yLP * highPassRowOf[at][0];
        }
    };
    const auto middleStages = [&](int n) { // passing only
        const int at = n & ringMask;
        chainMiddle[at] = one.chainHalf(one.highPass(highPassIn[at], highPassRowOf[at]), 0);
    };
    const auto lastStages = [&](int n) {
        const int at = n & ringMask;
        const double v = one.chainHalf(chainMiddle[at], 4);
        out(n, reject ? highPassOut[at] + v : v);
    };

    for (int n = 0; n < lag; ++n)
        frontStages(n);
    if constexpr (! reject)
        for (int n = 0; n < crossing; ++n)
            middleStages(n);

    PairedStages two(one);
    for (int n = lag; n < numFrames; ++n)
    {
        glide(n);
        const int at = n & ringMask, front = (n - a) & ringMask, back = (n - lag) & ringMask;
        const double x = xOf[at];
        two.useRows(lowPassRowOf[at], highPassRowOf[front]);
        const Pair sections = two.sections(Pair { x, reject ? x * highPassRowOf[at][0] : highPassIn[front] });
        double chainIn;
        if constexpr (reject)
        {
            highPassOut[at] = sections[1];
            chainIn = lumeria::lowPassMakeUp * sections[0];
        }
        else
        {
            highPassIn[at] = lumeria::lowPassMakeUp * sections[0] * highPassRowOf[at][0];
            chainIn = sections[1];
        }
        const Pair chain = two.chain(Pair { chainIn, chainMiddle[back] });
        chainMiddle[front] = chain[0];
        out(n - lag, reject ? highPassOut[back] + chain[1] : chain[1]);
    }
    two.storeInto(memories);

    for (int n = numFrames - lag; n < numFrames; ++n)
    {
        if (! reject && n >= numFrames - a)
            middleStages(n);
        lastStages(n);
    }

    gain = g;
    mix = mixed;
    lowPassRow = rowLP;
    highPassRow = rowHP;
}

template void LumeriaChannel::runStaggered<false, false>(const float*, float*, int) noexcept;
template void LumeriaChannel::runStaggered<false, true>(const float*, float*, int) noexcept;
template void LumeriaChannel::runStaggered<true, false>(const float*, float*, int) noexcept;
template void LumeriaChannel::runStaggered<true, true>(const float*, float*, int) noexcept;
