/*
 * Computes the running coefficients as the base coefficients times the held detune factors, capped
 * at 1.8. One template serves three entry points: a step drawing from a function pointer, a step
 * drawing from MyRandom, and a pass that only reapplies the factors. A factor is redrawn only when
 * a step asks for it, and only where a draw falls under the hold probability.
 */
#include "BelvoxDetuning.h"

#include "engine/MyRandom.h"

#include <algorithm>

namespace
{
constexpr float largestCoefficient = 1.8f;

float limited(float c) noexcept
{
    return (double) c >= 1.8 ? largestCoefficient : c;
}

/** `uniform()` draws in [0, 1); without `redraw` the factors are kept as they are. */
template <typename Uniform>
void run(BelvoxBankControls& c, int filtersPerChannel, bool stereoInput, bool redraw, Uniform&& uniform)
{
    // Clamped to 64 pairs so that 2n never runs past the 128 slots.
    const int n = std::clamp(filtersPerChannel, 0, BelvoxBankControls::numPairs);
    const float amount = c.detuneAmount.load(std::memory_order_relaxed);
    constexpr auto relaxed = std::memory_order_relaxed;
    // With no detune the held factors are left as they are, ready for when the amount rises again.
    if (amount == 0.0f)
    {
        for (int j = 0; j < 2 * n; ++j)
            c.coefficient[j].store(c.baseCoefficient[j].load(relaxed), relaxed);
        return;
    }

    const float probability = c.holdProbability.load(relaxed);
    const int factors = stereoInput ? n : 2 * n;
    for (int i = 0; i < factors; ++i)
    {
        // A null function pointer turns redraw off, and the && then keeps uniform from being
        // called. Example: with amount 0.2, a second draw of 0.75 gives a factor of (0.75 - 0.5) *
        // 0.2 + 1 = 1.05.
        if (redraw && probability > uniform())
            c.heldFactor[i].store((float) (((double) uniform() - 0.5) * (double) amount + 1.0), relaxed);
        const float factor = c.heldFactor[i].load(relaxed);
        if (stereoInput)
        {
            c.coefficient[2 * i].store(limited(c.baseCoefficient[2 * i].load(relaxed) * factor), relaxed);
            c.coefficient[2 * i + 1].store(limited(c.baseCoefficient[2 * i + 1].load(relaxed) * factor), relaxed);
        }
        else
        {
            c.coefficient[i].store(limited(c.baseCoefficient[i].load(relaxed) * factor), relaxed);
        }
    }
}
} // namespace

void BelvoxDetuning::step(BelvoxBankControls& controls, int filtersPerChannel, bool stereoInput, float (*uniform)())
{
    run(controls, filtersPerChannel, stereoInput, uniform != nullptr, [uniform] { return uniform(); });
}

void BelvoxDetuning::step(BelvoxBankControls& controls, int filtersPerChannel, bool stereoInput, MyRandom& random)
{
    run(controls, filtersPerChannel, stereoInput, true, [&random] { return random.next(); });
}

void BelvoxDetuning::applyHeldFactors(BelvoxBankControls& controls, int filtersPerChannel, bool stereoInput)
{
    run(controls, filtersPerChannel, stereoInput, false, [] { return 0.0f; });
}
