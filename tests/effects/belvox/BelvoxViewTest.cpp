// The filter display: the peak-to-level scale, where and how each bar is drawn, the bar count and
// its bound, and the background picture at its own size and rescaled.

#include "BelvoxView.h"

#include "editor/MyOpenGLSupport.h"

#include "../../editor/EditorTestSupport.h"
#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace zarqtest;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

/** One bar at `position` after the peaks `peaks`, given one per frame. */
void feed(BelvoxView& view, float position, std::initializer_list<float> peaks)
{
    for (float peak : peaks)
        view.setValues(&position, &peak, 1);
}

/** A view of `width` x `height` in software painting, no picture. */
struct SizedView
{
    SizedView(int width, int height) { view.setBounds(0, 0, width, height); }
    BelvoxView view { "view" };
};

/** The column `x` of `image` from `fromY` down, all painted (alpha above 0). */
bool columnPaintedFrom(const juce::Image& image, int x, int fromY)
{
    for (int y = fromY; y < image.getHeight(); ++y)
        if (image.getPixelAt(x, y).getAlpha() == 0)
            return false;
    return true;
}

/** Colours equal within the rounding of a resampled picture. */
bool closeTo(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getGreen() - b.getGreen()) <= 2
           && std::abs(a.getBlue() - b.getBlue()) <= 2 && a.getAlpha() == b.getAlpha();
}

bool columnEmpty(const juce::Image& image, int x, int toY)
{
    for (int y = 0; y < toY; ++y)
        if (image.getPixelAt(x, y).getAlpha() != 0)
            return false;
    return true;
}
} // namespace

TEST(BelvoxView, PeaksAreShownOnAFiftyDecibelScaleAndASilentFilterKeepsItsLastBar)
{
    struct Case
    {
        std::initializer_list<float> peaks;  // given in this order, the last one decides
        float level;                          // stored
        float topFraction;                    // of the height, from the top
        float alpha;
    };
    const Case cases[] = {
        { { 1.0f }, 1.0f, 0.0f, 1.0f },              // 0 dB: the whole height, opaque
        { { 0.1f }, 0.6f, 0.32f, 0.92f },            // -20 dB: 68 % of the height
        { { 0.001f }, 0.0f, 0.8f, 0.2f },            // -60 dB: the lowest 20 %
        { { 0.05623413f }, 0.5f, 0.4f, 0.8f },       // -25 dB: half the scale
        { { 8.0f }, 1.0f, 0.0f, 1.0f },              // above 0 dB: clamped
        { { 0.5f, 0.0f }, 0.8795880f, 0.0963296f, 1.0f },   // silence keeps the -6 dB bar
        { { 0.1f, -0.3f }, 0.6f, 0.32f, 0.92f },     // a negative peak too
        { { 0.1f, notANumber }, 0.6f, 0.32f, 0.92f },       // and a peak that is not a number
        { { 0.0f }, 0.0f, 0.8f, 0.2f },              // nothing ever shown: level 0
    };
    for (const auto& c : cases)
    {
        SizedView sized(200, 100);
        feed(sized.view, 0.25f, c.peaks);
        const auto last = *(c.peaks.end() - 1);
        EXPECT_NEAR(sized.view.getLevel(0), c.level, 1e-6f) << "last peak " << last;
        const auto bar = sized.view.getBar(0, 200.0f, 100.0f);
        EXPECT_NEAR(bar.top, c.topFraction * 100.0f, 1e-4f) << "last peak " << last;
        EXPECT_NEAR(bar.alpha, c.alpha, 1e-6f) << "last peak " << last;
        EXPECT_FLOAT_EQ(bar.x, 50.0f);
    }
}

TEST(BelvoxView, ABarIsAOnePixelLineInTheBarColourFromItsTopToTheBottomEdge)
{
    SizedView sized(200, 100);
    // x = 100.5: the line covers pixel column 100 exactly.
    feed(sized.view, 100.5f / 200.0f, { 0.1f });

    const auto image = snapshot(sized.view);
    EXPECT_TRUE(columnEmpty(image, 100, 31)) << "nothing above 68 % of the height";
    EXPECT_TRUE(columnPaintedFrom(image, 100, 33));
    EXPECT_TRUE(columnEmpty(image, 99, 100));
    EXPECT_TRUE(columnEmpty(image, 101, 100));

    const auto pixel = image.getPixelAt(100, 80);
    EXPECT_NEAR(pixel.getFloatAlpha(), 0.92f, 0.01f);
    const auto opaque = pixel.withAlpha(1.0f);
    EXPECT_NEAR(opaque.getRed(), 0xfa, 2);
    EXPECT_NEAR(opaque.getGreen(), 0xfa, 2);
    EXPECT_NEAR(opaque.getBlue(), 0xd2, 2);
}

TEST(BelvoxView, PositionsZeroAndOneLieOnTheLeftAndRightEdges)
{
    SizedView sized(200, 100);
    const float positions[] = { 0.0f, 1.0f };
    const float peaks[] = { 1.0f, 1.0f };
    sized.view.setValues(positions, peaks, 2);
    EXPECT_FLOAT_EQ(sized.view.getBar(0, 200.0f, 100.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(sized.view.getBar(1, 200.0f, 100.0f).x, 200.0f);

    // Half of each line falls outside; the half inside shows.
    const auto image = snapshot(sized.view);
    EXPECT_TRUE(columnPaintedFrom(image, 0, 1));
    EXPECT_TRUE(columnPaintedFrom(image, 199, 1));
    EXPECT_TRUE(columnEmpty(image, 100, 100));
}

TEST(BelvoxView, OnlyTheGivenCountOfBarsIsDrawnAndTheCountNeverExceedsTheArrays)
{
    SizedView sized(256, 64);
    EXPECT_EQ(sized.view.getCount(), BelvoxView::maxBars) << "before the first feed";
    {
        // 128 bars of level 0 at the left edge; nothing elsewhere.
        const auto image = snapshot(sized.view);
        EXPECT_TRUE(columnPaintedFrom(image, 0, 52));
        EXPECT_TRUE(columnEmpty(image, 1, 64));
    }

    // Bar i at column 2i + 1 (x = 2i + 1.5), all at full height.
    std::vector<float> positions(500), peaks(500, 1.0f);
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = (2.0f * (float) i + 1.5f) / 256.0f;

    sized.view.setValues(positions.data(), peaks.data(), 64);
    auto image = snapshot(sized.view);
    EXPECT_TRUE(columnPaintedFrom(image, 2 * 63 + 1, 0));
    EXPECT_TRUE(columnEmpty(image, 2 * 64 + 1, 64));

    sized.view.setValues(positions.data(), peaks.data(), 20);
    image = snapshot(sized.view);
    EXPECT_TRUE(columnPaintedFrom(image, 2 * 19 + 1, 0));
    EXPECT_TRUE(columnEmpty(image, 2 * 20 + 1, 64)) << "bar 20 keeps its values but is not drawn";
    EXPECT_FLOAT_EQ(sized.view.getLevel(20), 1.0f);

    sized.view.setValues(positions.data(), peaks.data(), 500);
    EXPECT_EQ(sized.view.getCount(), BelvoxView::maxBars);
    EXPECT_FLOAT_EQ(sized.view.getPosition(BelvoxView::maxBars - 1), positions[BelvoxView::maxBars - 1]);

    sized.view.setValues(positions.data(), peaks.data(), -3);
    EXPECT_EQ(sized.view.getCount(), 0);
    image = snapshot(sized.view);
    EXPECT_TRUE(columnEmpty(image, 1, 64));
}

TEST(BelvoxView, TakingValuesAllocatesNothing)
{
    SizedView sized(200, 100);
    float positions[64] = {}, peaks[64] = {};
    for (int i = 0; i < 64; ++i)
    {
        positions[i] = (float) i / 64.0f;
        peaks[i] = 0.01f * (float) i;
    }
    AllocationCounter counter;
    sized.view.setValues(positions, peaks, 64);
    EXPECT_EQ(counter.count(), 0);
}

TEST(BelvoxView, ThePictureIsDrawnAtItsOwnSizeUntilTheNextBoundsAndThenFillsThem)
{
    juce::Image picture(juce::Image::RGB, 209, 99, false);
    picture.clear(picture.getBounds(), juce::Colour(0xff204060));

    BelvoxView view("view");
    view.setBounds(0, 0, 300, 40);
    view.setImage(picture);
    EXPECT_EQ(view.getDisplayImage().getBounds(), picture.getBounds());
    {
        // Drawn from the top-left corner, unscaled: the view is wider than the picture.
        const auto image = snapshot(view);
        EXPECT_EQ(image.getPixelAt(208, 10), juce::Colour(0xff204060));
        EXPECT_EQ(image.getPixelAt(209, 10).getAlpha(), 0);
    }

    view.setBounds(6, 223, 275, 36);
    EXPECT_EQ(view.getDisplayImage().getBounds(), juce::Rectangle<int>(0, 0, 275, 36));
    EXPECT_TRUE(closeTo(snapshot(view).getPixelAt(274, 35), juce::Colour(0xff204060)));

    // The view holds its own copies: a change to the caller's picture does not reach it.
    picture.clear(picture.getBounds(), juce::Colours::red);
    view.setBounds(6, 223, 400, 36);
    EXPECT_TRUE(closeTo(view.getDisplayImage().getPixelAt(399, 35), juce::Colour(0xff204060)));
    EXPECT_TRUE(closeTo(snapshot(view).getPixelAt(10, 10), juce::Colour(0xff204060)));
}

TEST(BelvoxView, RendersThroughOpenGLWhereTheDisplayOffersIt)
{
    BelvoxView view("view");
    EXPECT_EQ(view.isOpenGLAttached(), MyOpenGLSupport::canCreateContext());
}
