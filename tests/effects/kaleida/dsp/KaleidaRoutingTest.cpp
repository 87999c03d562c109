/*
 * Uses Rig to check two things about the signal path: which of the eight output slots each channel
 * layout writes and with what, and that a seeded path's output does not depend on how the input is
 * cut into blocks. The first test renders the same noise twice per layout row, once at mix 0 and
 * once with the mix left unset, which the checks treat as fully wet, and compares each slot
 * against the row's Carries value. The second test renders one set of settings with four block
 * lengths and demands bit-identical slots. Both rely on Rig filling every slot with `untouched`
 * first, so a slot the path never writes still holds that value afterwards.
 */
#include "KaleidaRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kaleidatest;

namespace
{
// Every test here passes this sample rate to prepare.
constexpr double rate = 48000.0;
// Frames skipped before the wet checks: renders are settle + 20000 frames long, so the checks
// cover only the last 20000 frames, and the division by 20000.0 below depends on that length.
constexpr int settle = 60000;

/** What a slot carries: the dry first or second input channel at mix 0 and the wet signal at
    mix 1; the wet signal only; silence; or nothing written at all. */
enum Carries
{
    dry0,
    dry1,
    wet,
    zero,
    unwritten
};

// One expected layout: the output and input-channel counts passed to prepare, and what each of the
// eight slots must carry.
struct Row
{
    int outputs;
    bool twoInputs;
    Carries slots[8];
};

// Slots: 0 front left, 1 front right, 2 centre, 3 and 4 surround, 5 and 6 the extra pair of
// eight outputs, 7 the LFE of 5.1.
const Row rows[] = {
    { 1, false, { dry0, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten } },
    { 1, true, { dry0, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten } },
    { 2, false, { dry0, dry0, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten } },
    { 2, true, { dry0, dry1, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten } },
    { 4, false, { dry0, dry0, unwritten, wet, wet, unwritten, unwritten, unwritten } },
    { 4, true, { dry0, dry1, unwritten, wet, wet, unwritten, unwritten, unwritten } },
    { 5, false, { wet, wet, dry0, wet, wet, unwritten, unwritten, unwritten } },
    { 5, true, { dry0, dry1, wet, wet, wet, unwritten, unwritten, unwritten } },
    { 6, false, { wet, wet, dry0, wet, wet, unwritten, unwritten, zero } },
    { 6, true, { dry0, dry1, wet, wet, wet, unwritten, unwritten, zero } },
    { 8, false, { dry0, dry0, wet, wet, wet, wet, wet, wet } },
    { 8, true, { dry0, dry1, wet, wet, wet, wet, wet, wet } },
    // No row of their own: slot 0 only.
    { 3, false, { dry0, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten } },
    { 7, true, { dry0, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten } },
};

// Label for failure messages, e.g. "5 outputs, two input channels".
std::string name(const Row& r)
{
    return std::to_string(r.outputs) + " outputs, " + (r.twoInputs ? "two" : "one") + " input channels";
}

// Root mean square of x from index `from` to the end. It is exactly 0 only when every sample there
// is 0, which the wet and zero checks test with equality.
double rms(const std::vector<float>& x, int from)
{
    double s = 0.0;
    for (size_t i = (size_t) from; i < x.size(); ++i)
        s += (double) x[i] * x[i];
    return std::sqrt(s / (double) (x.size() - (size_t) from));
}
} // namespace

// In dry slots, mix 0 must reproduce the input channel sample for sample, and the unset mix must
// move away from it. Wet slots are silent at mix 0 and carry signal at the unset mix. Zero slots
// stay silent in both renders, and unwritten slots keep the fill value in both.
TEST(KaleidaRouting, EveryLayoutWritesItsSlotsWithDryWetOrSilenceAndNoOthers)
{
    // Two seeds give independent noise for the two input channels, 80000 frames each.
    const auto left = noise(settle + 20000, 0.5f, 1);
    const auto right = noise(settle + 20000, 0.5f, 2);
    for (const Row& row : rows)
    {
        // Mix 0 from the start: the routed slots carry exactly the dry input or silence.
        Rig dry(6);
        dry.path.prepare(rate, row.twoInputs ? 2 : 1, row.outputs);
        dry.path.setFragment(0.1f);
        dry.path.setMix(0.0f);
        dry.render(left, row.twoInputs ? &right : nullptr);

        Rig full(6);
        full.path.prepare(rate, row.twoInputs ? 2 : 1, row.outputs);
        full.path.setFragment(0.1f);
        full.render(left, row.twoInputs ? &right : nullptr);

        for (int slot = 0; slot < 8; ++slot)
        {
            const auto& atDry = dry.slots[(size_t) slot];
            const auto& atWet = full.slots[(size_t) slot];
            const std::string where = name(row) + ", slot " + std::to_string(slot);
            switch (row.slots[slot])
            {
                case dry0:
                case dry1:
                {
                    // Exact equality: mix 0 must pass the input through unaltered, not merely
                    // close to it.
                    EXPECT_EQ(atDry, row.slots[slot] == dry0 ? left : right) << where;
                    // Fully wet, the slot no longer follows its dry input.
                    double difference = 0.0;
                    // The mean absolute difference over the 20000 settled frames must exceed 0.05,
                    // and the tail must still carry signal. A slot that stayed dry fails the first
                    // check, and a silent slot fails the second.
                    for (size_t i = settle; i < atWet.size(); ++i)
                        difference += std::fabs(atWet[i] - (row.slots[slot] == dry0 ? left : right)[i]);
                    EXPECT_GT(difference / 20000.0, 0.05) << where;
                    EXPECT_GT(rms(atWet, settle), 0.05) << where;
                    break;
                }
                case wet:
                    // At mix 0 a wet slot is written but exactly silent; at the unset mix it needs
                    // at least 0.02 RMS after settling.
                    EXPECT_EQ(rms(atDry, 0), 0.0) << where;
                    EXPECT_GT(rms(atWet, settle), 0.02) << where;
                    break;
                case zero:
                    EXPECT_EQ(rms(atDry, 0), 0.0) << where;
                    EXPECT_EQ(rms(atWet, 0), 0.0) << where;
                    break;
                // These slots must not be touched at all, so both renders leave the fill value
                // from Rig::render.
                case unwritten:
                    EXPECT_EQ(atDry, std::vector<float>(atDry.size(), untouched)) << where;
                    EXPECT_EQ(atWet, std::vector<float>(atWet.size(), untouched)) << where;
                    break;
            }
        }
    }
}

// Each layout is rendered with blocks of 1, 64, 333 and 4096 frames. The first run becomes the
// reference, and every later run must match it exactly in all eight slots, unwritten ones
// included.
TEST(KaleidaRouting, TheSameSeedGivesTheSameOutputWhateverTheBlockLengths)
{
    struct Layout
    {
        int inputs, outputs;
    };
    const Layout layouts[] = { { 1, 2 }, { 2, 2 }, { 1, 1 }, { 2, 8 }, { 1, 5 } };
    const auto left = noise(30000, 0.5f, 1);
    const auto right = noise(30000, 0.5f, 2);
    for (const Layout& l : layouts)
    {
        std::vector<std::vector<float>> reference;
        // A block of 333 leaves a last block of 30 frames (30000 = 90 x 333 + 30), and 4096 leaves
        // one of 1328, so short trailing blocks are covered.
        for (const int block : { 1, 64, 333, 4096 })
        {
            // A fresh rig with the same seed for each block length, so any difference can only
            // come from how the input is cut.
            Rig rig(77);
            rig.path.prepare(rate, l.inputs, l.outputs);
            // Every draw in use: deviations, delays, densities, places.
            rig.path.setFragment(0.05f);
            rig.path.setEnvelope(0.7f);
            rig.path.setDelay(0.2f);
            rig.path.setInitialPitch(0.3f);
            rig.path.setFinalPitch(0.8f);
            rig.path.setRandomPitch(0.6f);
            rig.path.setDensity(0.7f);
            rig.path.setStereo(0.6f);
            rig.path.setFeedback(0.6f);
            rig.render(left, l.inputs == 2 ? &right : nullptr, block);
            // Copies the eight slots into one vector of vectors, so a single EXPECT_EQ compares
            // whole outputs.
            std::vector<std::vector<float>> out(rig.slots.begin(), rig.slots.end());
            if (reference.empty())
                reference = out;
            else
                EXPECT_EQ(out, reference) << l.inputs << " in, " << l.outputs << " out, blocks of " << block;
        }
    }
}
