/*
 * Runs the filter bank one block at a time. process reads the shared controls once, then
 * takeControls copies the coefficients, moves the placements toward their targets and builds the
 * gain of each filter in each wet sum. run is chosen by template on the tap and the number of
 * sums; it steps every filter four lanes at a time and hands each frame to writeFrame. Gain, mix,
 * level and damping glide once per frame, and the block's peaks are published afterwards. The
 * first block jumps straight to its targets, and from then on startAtTargets stays false.
 */
#include "BelvoxFilterBank.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr double gainGlide = 0.001;
constexpr double mixGlide = 0.0005;
constexpr double levelGlide = 0.0005;
constexpr double placementGlide = 0.01;

/** Wet sum s takes gain placementOfSum[s] of each placement. */
constexpr int placementOfSum[BelvoxFilterBank::numSlots] = { 0, 2, 1, 3, 4, 6, 7, 5 };

float glide(float value, float target, double k) noexcept
{
    // The step is computed in double and rounded back to float once.
    return (float) ((double) value + ((double) target - (double) value) * k);
}

/** The wet sums a layout writes: S0, S1 up to two outputs; S0..S4 for four to six; all for eight. */
int sumsFor(int outputs) noexcept
{
    // Outputs of 7 or of 3 and below fall through to two sums, so for example 7 gives 2 and 6
    // gives 5.
    if (outputs >= 8)
        return 8;
    if (outputs >= 4 && outputs <= 6)
        return 5;
    return 2;
}

void write(float* const* slots, int slot, int i, float value) noexcept
{
    // A layout without a channel at this slot leaves it null, and the write is then skipped.
    if (slots[slot] != nullptr)
        slots[slot][i] = value;
}

/** One frame of the output table: which slots carry the dry signal depends on the input form. */
void writeFrame(const BelvoxFilterBank::Block& b, int i, float m, const float* s) noexcept
{
    // With m at 1 the output is fully wet and no dry signal remains; with m at 0 it is fully dry.
    const float dryL = (1.0f - m) * b.left[i];
    const bool stereoInput = b.right != nullptr;
    // A mono input feeds the same dry signal to both the left and right slots.
    const float dryR = stereoInput ? (1.0f - m) * b.right[i] : dryL;
    float* const* out = b.slots;
    switch (b.outputs)
    {
        case 8:
            write(out, 0, i, dryL + m * s[0]);
            write(out, 1, i, dryR + m * s[1]);
            for (int k = 2; k < 8; ++k)
                write(out, k, i, m * s[k]);
            break;
        case 6:
        case 5:
            if (stereoInput)
            {
                write(out, 0, i, dryL + m * s[0]);
                write(out, 1, i, dryR + m * s[1]);
                write(out, 2, i, m * s[2]);
            }
            else
            {
                // A mono source keeps its dry signal in the centre.
                write(out, 0, i, m * s[0]);
                write(out, 1, i, m * s[1]);
                write(out, 2, i, dryL + m * s[2]);
            }
            write(out, 3, i, m * s[3]);
            write(out, 4, i, m * s[4]);
            // A six-output layout also writes silence to slot 7.
            if (b.outputs == 6)
                write(out, 7, i, 0.0f);
            break;
        case 4:
            write(out, 0, i, dryL + m * s[0]);
            write(out, 1, i, dryR + m * s[1]);
            // Four outputs skip slot 2, so sum 2 is computed but never written.
            write(out, 3, i, m * s[3]);
            write(out, 4, i, m * s[4]);
            break;
        case 2:
            write(out, 0, i, dryL + m * s[0]);
            write(out, 1, i, dryR + m * s[1]);
            break;
        default:
            // Any other count (1, 3 or 7) writes only slot 0, with the average of the first two
            // sums: for s0 = 0.4, s1 = 0.2 and m = 1 the result is 0.3.
            write(out, 0, i, dryL + 0.5f * m * (s[0] + s[1]));
            break;
    }
}
} // namespace

BelvoxFilterBank::BelvoxFilterBank() noexcept
{
    // Until the first block overwrites them with the targets, every filter in both banks sits
    // wholly at placement gain 1.
    for (int j = 0; j < numFilters; ++j)
    {
        firstPlacement[j][1] = 1.0f;
        secondPlacement[j][1] = 1.0f;
    }
}

void BelvoxFilterBank::reset() noexcept
{
    // Only the filter states are cleared; the coefficients, peaks, placements and glides keep
    // their values.
    for (int q = 0; q < numQuads; ++q)
    {
        bandPass[q] = Quad {};
        lowPass[q] = Quad {};
        feedback[q] = Quad {};
    }
}

float BelvoxFilterBank::placementGain(int j, int g, bool stereoInput) const noexcept
{
    // Out-of-range indices are clamped rather than rejected.
    j = std::clamp(j, 0, numFilters - 1);
    g = std::clamp(g, 0, numSlots - 1);
    if (! stereoInput)
        return firstPlacement[j][g];
    // With a stereo input, filter j reads row j / 2 of the first bank when j is even and of the
    // second when it is odd, so filter 5 reads secondPlacement[2].
    const auto& bank = j % 2 == 0 ? firstPlacement : secondPlacement;
    return bank[j / 2][g];
}

void BelvoxFilterBank::takeControls(const BelvoxBankControls& c, int n, bool stereoInput, int sums) noexcept
{
    // Only the first n coefficients are refreshed; the quads above n / 4 keep stale values but are
    // not run.
    for (int j = 0; j < n; ++j)
        coefficient[j / 4][j % 4] = c.coefficient[j].load(relaxed);

    // On the first block every placement takes its target directly, with no glide.
    if (startAtTargets)
    {
        for (int k = 0; k < numFilters; ++k)
            for (int g = 0; g < numSlots; ++g)
            {
                firstPlacement[k][g] = c.firstPlacement[k][g].load(relaxed);
                secondPlacement[k][g] = c.secondPlacement[k][g].load(relaxed);
            }
    }
    else
    {
        glidePlacements(c, stereoInput);
    }

    // Only the sums this layout writes get gains, which keeps run's inner loop short.
    for (int s = 0; s < sums; ++s)
    {
        const int g = placementOfSum[s];
        for (int j = 0; j < n; ++j)
            sumGains[s][j / 4][j % 4] = placementGain(j, g, stereoInput);
    }
}

void BelvoxFilterBank::glidePlacements(const BelvoxBankControls& c, bool stereoInput) noexcept
{
    // A stereo input uses placements 0..63 of both banks, a mono input all 128 of the first.
    const int count = stereoInput ? BelvoxBankControls::numPairs : numFilters;
    for (int k = 0; k < count; ++k)
        for (int g = 0; g < numSlots; ++g)
        {
            firstPlacement[k][g] = glide(firstPlacement[k][g], c.firstPlacement[k][g].load(relaxed), placementGlide);
            if (stereoInput)
                secondPlacement[k][g] =
                    glide(secondPlacement[k][g], c.secondPlacement[k][g].load(relaxed), placementGlide);
        }
}

void BelvoxFilterBank::publishPeaks(BelvoxBankControls& c, int n) noexcept
{
    for (int j = 0; j < n; ++j)
    {
        const float p = peak[j / 4][j % 4];
        // The shared peak is only ever raised here, never lowered.
        if (p > c.peak[j].load(relaxed))
            c.peak[j].store(p, relaxed);
    }
}

void BelvoxFilterBank::process(const Block& block, BelvoxBankControls& controls) noexcept
{
    // On an empty block or a missing input or slot array, nothing is read or written and no state
    // moves.
    if (block.numFrames <= 0 || block.left == nullptr || block.slots == nullptr)
        return;
    const bool stereoInput = block.right != nullptr;
    const int perChannel = std::clamp(controls.filtersPerChannel.load(relaxed), 2, BelvoxBankControls::numPairs);
    const int n = 2 * perChannel; // 4..128, a multiple of 4
    const int sums = sumsFor(block.outputs);
    takeControls(controls, n, stereoInput, sums);

    const float levelTarget = controls.levelTarget.load(relaxed);
    const float dampingTarget = controls.dampingTarget.load(relaxed);
    const float gainTarget = controls.gainTarget.load(relaxed);
    // Level and damping snap to their targets before the first frame, so no frame runs with the
    // start values.
    if (startAtTargets)
    {
        filterLevel = levelTarget;
        filterDamping = dampingTarget;
        startAtTargets = false;
    }

    // Peaks are gathered per block, so only the quads in use are cleared before run.
    for (int q = 0; q < n / 4; ++q)
        peak[q] = Quad {};

    // Type is matched by exact float comparison; any value other than 0 or 0.5 selects the
    // high-pass output.
    const int tap = block.type == 0.0f ? 0 : (block.type == 0.5f ? 1 : 2);
    const int quads = n / 4;
// The macro picks one of nine instantiations of run, so the tap and the sum count are fixed at
// compile time inside the frame loop.
#define BELVOX_RUN(t)                                                                                                  \
    (sums == 2   ? run<t, 2>(block, quads, levelTarget, dampingTarget, gainTarget)                                    \
     : sums == 5 ? run<t, 5>(block, quads, levelTarget, dampingTarget, gainTarget)                                    \
                 : run<t, 8>(block, quads, levelTarget, dampingTarget, gainTarget))
    if (tap == 0)
        BELVOX_RUN(0);
    else if (tap == 1)
        BELVOX_RUN(1);
    else
        BELVOX_RUN(2);
#undef BELVOX_RUN

    publishPeaks(controls, n);
}

template <int tap, int numSums>
void BelvoxFilterBank::run(const Block& b, int quads, float levelTarget, float dampingTarget, float gainTarget) noexcept
{
    const bool stereoInput = b.right != nullptr;
    for (int i = 0; i < b.numFrames; ++i)
    {
        // The glides advance once per frame, so a block of 512 frames takes 512 steps toward the
        // targets.
        gain = glide(gain, gainTarget, gainGlide);
        smoothedMix = glide(smoothedMix, b.mixTarget, mixGlide);
        // Every filter's level and damping glide alike, so one glide serves all.
        filterLevel = glide(filterLevel, levelTarget, levelGlide);
        filterDamping = glide(filterDamping, dampingTarget, levelGlide);

        const float xL = gain * b.left[i];
        const float xR = stereoInput ? gain * b.right[i] : xL;
        const float inL = filterLevel * xL;
        const float inR = filterLevel * xR;
        // Even filters hear the left channel, odd ones the right (both the one channel when mono).
        const Quad x = { inL, inR, inL, inR };
        const Quad d = { filterDamping, filterDamping, filterDamping, filterDamping };

        // One accumulator of four lanes per wet sum, cleared for each frame.
        Quad acc[numSums] {};
        for (int q = 0; q < quads; ++q)
        {
            const Quad c = coefficient[q];
            // The feedback stored on the previous frame carries the damping and low-pass terms
            // into this frame's high-pass.
            const Quad hp = x - feedback[q];
            const Quad bp = bandPass[q] + c * hp;
            const Quad lp = lowPass[q] + c * bp;
            feedback[q] = d * bp + lp;
            bandPass[q] = bp;
            lowPass[q] = lp;

            // Since tap is a template argument, this choice is made at compile time.
            const Quad y = tap == 0 ? lp : (tap == 1 ? bp : hp);
            const Quad magnitude = y < 0.0f ? -y : y;
            peak[q] = peak[q] > magnitude ? peak[q] : magnitude;
            for (int s = 0; s < numSums; ++s)
                acc[s] += y * sumGains[s][q];
        }

        float sum[numSlots] = {};
        for (int s = 0; s < numSums; ++s)
            sum[s] = (acc[s][0] + acc[s][1]) + (acc[s][2] + acc[s][3]);
        writeFrame(b, i, smoothedMix, sum);
    }
}
