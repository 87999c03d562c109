/*
 * Tests the super slider, which maps a position in 0..1 onto eight cells placed at k/7 and shows a
 * preset number interpolated between the nearest filled cells. SliderEffect sets up those cell
 * positions and wraps getSuperText. Other tests call findSuperSliderSpan and
 * superSliderPresetNumber directly with the same positions. Cells hold zero-based presets that are
 * shown plus one, and -1 or a value outside 0..15 marks an empty cell. Every search is expected to
 * stay inside the eight cells for any input, NaN and infinity included.
 */
#include "SuperSlider.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
/** The test effect with the super-slider positions every effect sets up: cell k at k/7. */
class SliderEffect : public zarqtest::TestEffect
{
public:
    // Background activity is stopped in the derived destructor, while the derived part is still
    // alive.
    ~SliderEffect() override { stopBackgroundActivity(); }

    SliderEffect()
    {
        for (int k = 0; k < 8; ++k)
            superSliderPositions[k] = (float) k / 7.0f;
        // The tests expect fractional preset numbers such as 4.50 with morphing on.
        superSliderMorph = true;
    }

    // Writes cells from 0 upward in list order, and any cell beyond the list keeps its state.
    void setCells(std::initializer_list<long> presets)
    {
        long k = 0;
        for (auto p : presets)
            setSuperState(k++, p);
    }

    std::string text(float x)
    {
        char buffer[16];
        // The buffer is filled with a non-zero byte, so the strlen check below passes only if
        // getSuperText writes its own terminator and returns that length.
        std::memset(buffer, 'x', sizeof(buffer));
        const int n = getSuperText(x, buffer);
        EXPECT_EQ(n, (int) std::strlen(buffer));
        return buffer;
    }
};

const float kPositions[8] = { 0.0f, 1.0f / 7.0f, 2.0f / 7.0f, 3.0f / 7.0f, 4.0f / 7.0f, 5.0f / 7.0f, 6.0f / 7.0f, 1.0f };
} // namespace

TEST(SuperSlider, DefaultCellsGiveThePresetNumberUnderTheSlider)
{
    SliderEffect effect;
    EXPECT_EQ(effect.text(0.0f), " 1.00");
    // By default cell k holds preset k. x = 0.5 lies halfway between cell 3 (3/7) and cell 4
    // (4/7), so 3.5 plus one gives 4.50.
    EXPECT_EQ(effect.text(0.5f), " 4.50");
    EXPECT_EQ(effect.text(1.0f), " 8.00");
    EXPECT_EQ(effect.text(2.0f / 7.0f), " 3.00");
    // 1/14 is halfway between cell 0 and cell 1: 0.5 plus one gives 1.50.
    EXPECT_EQ(effect.text(1.0f / 14.0f), " 1.50");
}

TEST(SuperSlider, EmptyCellsAreSkippedTowardsTheNextFilledOnes)
{
    SliderEffect effect;
    effect.setCells({ 2, -1, -1, -1, -1, -1, -1, 9 });
    EXPECT_EQ(effect.text(0.5f), " 6.50"); // halfway between presets 3 and 10
    EXPECT_EQ(effect.text(0.0f), " 3.00");
    EXPECT_EQ(effect.text(1.0f), "10.00");

    effect.setCells({ 0, 15, -1, -1, -1, -1, -1, 15 });
    // 0.75 lies between cell 1 and cell 7, which both hold 15, so the result is 16.00 whatever the
    // weight.
    EXPECT_EQ(effect.text(0.75f), "16.00");
}

TEST(SuperSlider, MissingEndCellsFallBackToTheOtherSide)
{
    SliderEffect effect;
    effect.setCells({ -1, 1, 2, 3, 4, 5, 6, -1 });
    // Cell 0 is empty, so the span takes cell 1 (preset 1, shown 2).
    EXPECT_EQ(effect.text(0.0f), " 2.00");
    EXPECT_EQ(effect.text(1.0f), " 7.00");
    // 0.95 lies between cell 6 (about 0.857) and the empty cell 7, so only cell 6 counts.
    EXPECT_EQ(effect.text(0.95f), " 7.00");

    effect.setCells({ -1, -1, -1, -1, -1, -1, -1, -1 });
    EXPECT_EQ(effect.text(0.5f), "  off");
}

TEST(SuperSlider, SearchesStayInsideTheEightCells)
{
    const int64_t presets[8] = { 0, -1, -1, -1, -1, -1, -1, -1 };
    for (float x : { -1.0f, 0.0f, 0.5f, 0.99f, 1.0f, 1.5f, std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity() })
    {
        // Only cell 0 is filled, so every x, however far out or undefined, must give a span of
        // cell 0 alone.
        const auto span = findSuperSliderSpan(presets, kPositions, x);
        EXPECT_EQ(span.lower, 0) << x;
        EXPECT_EQ(span.upper, 0) << x;
        EXPECT_EQ(superSliderPresetNumber(presets, span), 1.0f) << x;
    }

    // cells holding values outside 0..15 are not presets
    const int64_t garbage[8] = { 1000000, 3, -5, 16, 4, 5, 6, 7 };
    // Cell 0 (1000000) is not a preset, so the search at 0.0 moves to cell 1, the first valid
    // cell.
    const auto span = findSuperSliderSpan(garbage, kPositions, 0.0f);
    EXPECT_EQ(span.lower, 1);
    EXPECT_EQ(span.upper, 1);
}

TEST(SuperSlider, WeightFollowsTheCellPositions)
{
    const int64_t presets[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    const auto span = findSuperSliderSpan(presets, kPositions, 0.5f);
    EXPECT_EQ(span.lower, 3);
    EXPECT_EQ(span.upper, 4);
    EXPECT_NEAR(span.lowerWeight, 0.5, 1e-6);

    const auto atCell = findSuperSliderSpan(presets, kPositions, 3.0f / 7.0f);
    // At exactly cell 3 the number is preset 3 plus one. Float rounding of 3/7 calls for a
    // tolerance.
    EXPECT_NEAR(superSliderPresetNumber(presets, atCell), 4.0f, 1e-5f);
}

TEST(SuperSlider, CellsOutsideTheEightAreIgnored)
{
    SliderEffect effect;
    // Indices outside 0..7 are ignored on write and read back as -1.
    effect.setSuperState(8, 3);
    effect.setSuperState(-1, 3);
    EXPECT_EQ(effect.getSuperState(8), -1);
    EXPECT_EQ(effect.getSuperState(-1), -1);
    effect.setSuperState(2, 11);
    EXPECT_EQ(effect.getSuperState(2), 11);
    // Cell 3 still holds its default preset 3.
    EXPECT_EQ(effect.getSuperState(3), 3);
}
