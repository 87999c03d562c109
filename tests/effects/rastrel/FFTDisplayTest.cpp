// The spectrum display: bins turned into one curve point per column on either axis, the level
// axis (full scale on the top edge, 96 dB below on the bottom edge), the buffers following the
// width, the pause in repainting after a resize, the axis switch in the corner, and painting.

#include "FFTDisplay.h"

#include "../../editor/EditorTestSupport.h"
#include "MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zarqtest;

namespace
{
constexpr long bins = 8192;
constexpr int height = 133;
const float fullScale = 200.0f * (float) bins;

std::vector<float> flat(float value, long count = bins)
{
    return std::vector<float>((size_t) count, value);
}

/** A display laid out at `width` x `height`, on the log axis when asked, its pause over. */
struct Display
{
    explicit Display(int width, bool log = false)
    {
        display.setBounds(0, 0, width, height);
        if (log)
            display.mouseDown(mouseAt(display, 5.0f, (float) height - 5.0f, pressed()));
    }
    FFTDisplay display;
};

/** The y of the points strictly between the first and the last. */
std::vector<float> innerYs(const FFTDisplay& d)
{
    std::vector<float> ys;
    for (int k = 1; k + 1 < d.getPointCount(); ++k)
        ys.push_back(d.getLeftY(k));
    return ys;
}
} // namespace

TEST(FFTDisplay, FlatSpectraLieOnTheBottomEdgeTheTopEdgeOrHalfWayAsTheirLevelSays)
{
    struct Case
    {
        const char* what;
        float power;
        bool log;
        float innerY;
    };
    const Case cases[] = {
        { "silence, linear", 0.0f, false, (float) height },
        { "silence, log", 0.0f, true, (float) height },
        { "full scale, linear", fullScale, false, 0.0f },
        { "full scale, log", fullScale, true, 0.0f },
        { "48 dB down, linear", fullScale * std::pow(10.0f, -4.8f), false, height / 2.0f },
        { "48 dB down, log", fullScale * std::pow(10.0f, -4.8f), true, height / 2.0f },
        { "negative power counts by its size", -fullScale, false, 0.0f },
        { "96 dB down and below: bottom edge", fullScale * 1e-11f, false, (float) height },
        { "above full scale: clipped to the top", fullScale * 10.0f, false, 0.0f },
    };
    for (const auto& c : cases)
    {
        Display d(364, c.log);
        const auto spectrum = flat(c.power);
        d.display.setSpectrum(spectrum.data(), bins);

        const int count = d.display.getPointCount();
        if (c.log)
            EXPECT_LT(count, 364) << c.what << ": columns sharing bins at the low end are skipped";
        else
            EXPECT_EQ(count, 364) << c.what;
        for (float y : innerYs(d.display))
            ASSERT_NEAR(y, c.innerY, 0.01f) << c.what;
        // The curve closes on the bottom edge at the right; the linear one starts there too.
        EXPECT_EQ(d.display.getLeftY(count - 1), (float) height) << c.what;
        if (! c.log)
        {
            EXPECT_EQ(d.display.getLeftY(0), (float) height) << c.what;
        }
        EXPECT_EQ(d.display.getX(0), 0.0f) << c.what;
        EXPECT_EQ(d.display.getX(count - 1), 363.0f) << c.what;
    }
}

TEST(FFTDisplay, EachLinearColumnShowsTheLoudestOfItsOwnBinsOnly)
{
    // 8 columns over 64 bins: column i covers bins 8i..8i+8 (the next column's first bin too),
    // and the last column stops at bin 63.
    Display d(8);
    auto spectrum = flat(0.0f, 64);
    const float full = 200.0f * 64.0f;
    spectrum[20] = full;                          // column 2 only
    spectrum[40] = -full * std::pow(10.0f, -4.8f); // columns 4 and 5: their shared edge
    d.display.setSpectrum(spectrum.data(), 64);

    EXPECT_NEAR(d.display.getLeftY(2), 0.0f, 0.01f);
    EXPECT_NEAR(d.display.getLeftY(5), height / 2.0f, 0.01f);
    EXPECT_NEAR(d.display.getLeftY(4), height / 2.0f, 0.01f) << "column 4 covers bins 32..40";
    for (int i : { 1, 3, 6 })
        EXPECT_EQ(d.display.getLeftY(i), (float) height) << i;
}

TEST(FFTDisplay, TheLogAxisStartsTenOctavesBelowTheTopBinAndSkipsRepeatedColumns)
{
    Display d(800, true);
    auto spectrum = flat(0.0f);
    spectrum[8] = fullScale;  // the first column's only bin
    spectrum[7] = fullScale;  // below the axis
    d.display.setSpectrum(spectrum.data(), bins);

    const int count = d.display.getPointCount();
    EXPECT_LT(count, 800);
    EXPECT_GT(count, 400);
    EXPECT_EQ(d.display.getX(0), 0.0f);
    EXPECT_NEAR(d.display.getLeftY(0), 0.0f, 0.01f) << "column 0 holds bin 8";
    EXPECT_EQ(d.display.getLeftY(1), (float) height) << "the next point starts above bin 8";
    for (int k = 1; k < count; ++k)
        ASSERT_GT(d.display.getX(k), d.display.getX(k - 1)) << k;
    EXPECT_EQ(d.display.getX(count - 1), 799.0f);

    // In the top octave every column is a point: the one before the closing column covers
    // bins 8051..8121.
    spectrum = flat(0.0f);
    spectrum[8100] = fullScale;
    d.display.setSpectrum(spectrum.data(), bins);
    EXPECT_EQ(d.display.getX(count - 2), 798.0f);
    EXPECT_NEAR(d.display.getLeftY(count - 2), 0.0f, 0.01f);
    EXPECT_EQ(d.display.getLeftY(count - 3), (float) height);
}

TEST(FFTDisplay, AWideDisplayGrowsItsBuffersAndANarrowOneKeepsThem)
{
    Display d(364);
    EXPECT_EQ(d.display.getBufferSize(), FFTDisplay::initialPoints);

    d.display.setBounds(0, 0, 20000, height);
    EXPECT_EQ(d.display.getBufferSize(), 20000);
    const auto spectrum = flat(fullScale);
    d.display.setSpectrum(spectrum.data(), bins);
    EXPECT_EQ(d.display.getPointCount(), 20000);
    EXPECT_EQ(d.display.getX(19999), 19999.0f);
    EXPECT_NEAR(d.display.getLeftY(10000), 0.0f, 0.01f);

    d.display.setBounds(0, 0, 300, height);
    EXPECT_EQ(d.display.getBufferSize(), 20000);
    EXPECT_EQ(d.display.getPointCount(), 300);
}

TEST(FFTDisplay, WithoutAnyColumnNothingIsStoredAndNoCurveDrawn)
{
    for (bool log : { false, true })
    {
        Display d(0, log);
        const auto spectrum = flat(fullScale);
        d.display.setSpectrum(spectrum.data(), bins);
        EXPECT_EQ(d.display.getPointCount(), 0) << log;
        d.display.setSpectrum(spectrum.data(), spectrum.data(), bins);
        EXPECT_EQ(d.display.getPointCount(), 0) << log;

        // Grown again, the display draws a curve once more.
        d.display.setBounds(0, 0, 100, height);
        d.display.setSpectrum(spectrum.data(), bins);
        EXPECT_GT(d.display.getPointCount(), 10) << log;
    }

    // No spectrum at all: every column on the bottom edge.
    Display d(50);
    d.display.setSpectrum(nullptr, bins);
    for (int k = 0; k < d.display.getPointCount(); ++k)
        ASSERT_EQ(d.display.getLeftY(k), (float) height) << k;
}

TEST(FFTDisplay, TheTwoChannelFormTakesAColumnOnlyWhenBothItsEdgesMoveAlsoOnTheLinearAxis)
{
    // 100 columns over 64 bins: neighbouring columns share bins, so fewer than 100 points.
    Display d(100);
    auto left = flat(0.0f, 64);
    auto right = flat(200.0f * 64.0f, 64);
    d.display.setSpectrum(left.data(), right.data(), 64);

    const int count = d.display.getPointCount();
    EXPECT_EQ(d.display.getChannelMode(), 2);
    EXPECT_LT(count, 100);
    EXPECT_GT(count, 30);
    EXPECT_EQ(d.display.getLeftY(0), (float) height);
    EXPECT_NEAR(d.display.getRightY(0), 0.0f, 0.01f);
    EXPECT_EQ(d.display.getLeftY(count - 1), (float) height);
    EXPECT_EQ(d.display.getRightY(count - 1), (float) height);

    d.display.setSpectrum(left.data(), 64);
    EXPECT_EQ(d.display.getChannelMode(), 1);
    EXPECT_EQ(d.display.getPointCount(), 100);
}

TEST(FFTDisplay, OnlyAClickIntoTheLowerLeftCornerSwitchesTheAxis)
{
    struct Case
    {
        float x, y;
        bool labelShown;
        bool switches;
    };
    const Case cases[] = {
        { 5, height - 5, true, true },   { 19, height - 19, true, true }, { 25, height - 5, true, false },
        { 5, height - 25, true, false }, { 20, height - 5, true, false }, { 5, height - 20, true, false },
        { 5, height - 5, false, false },
    };
    for (const auto& c : cases)
    {
        Display d(364);
        d.display.setAxisLabelShown(c.labelShown);
        d.display.mouseDown(mouseAt(d.display, c.x, c.y, pressed()));
        EXPECT_EQ(d.display.isLogAxis(), c.switches) << c.x << ", " << c.y << (c.labelShown ? "" : " without label");
    }

    Display d(364);
    d.display.mouseDown(mouseAt(d.display, 5, height - 5, pressed()));
    d.display.mouseDown(mouseAt(d.display, 5, height - 5, pressed()));
    EXPECT_FALSE(d.display.isLogAxis()) << "a second click switches back";
}

TEST(FFTDisplay, ASpectrumInsideTheResizePauseIsComputedButNotRepainted)
{
    FFTDisplay display;
    display.setBounds(0, 0, 364, height);
    ASSERT_TRUE(display.isResizePaused());
    const auto spectrum = flat(fullScale);
    display.setSpectrum(spectrum.data(), bins);
    EXPECT_EQ(display.getSpectrumRepaints(), 0);
    EXPECT_NEAR(display.getLeftY(100), 0.0f, 0.01f) << "the points are there all the same";

    ASSERT_TRUE(runMessageLoopUntil([&] { return ! display.isResizePaused(); }));
    display.setSpectrum(spectrum.data(), bins);
    EXPECT_EQ(display.getSpectrumRepaints(), 1);

    // Every resize pauses again.
    display.setBounds(0, 0, 400, height);
    display.setSpectrum(spectrum.data(), bins);
    EXPECT_EQ(display.getSpectrumRepaints(), 1);
}

TEST(FFTDisplay, PaintsBlackWithoutAPictureThePictureOtherwiseThenTheCurveAndTheAxisLabel)
{
    FFTDisplay display;
    display.setBounds(0, 0, 364, height);
    const auto quiet = flat(fullScale * std::pow(10.0f, -4.8f));
    display.setSpectrum(quiet.data(), bins);

    auto image = snapshot(display);
    EXPECT_EQ(image.getPixelAt(200, 20), juce::Colours::black);
    // The curve runs at mid-height in its colour.
    const auto near = [](juce::Colour a, juce::Colour b) {
        return std::abs(a.getRed() - b.getRed()) < 10 && std::abs(a.getGreen() - b.getGreen()) < 10
               && std::abs(a.getBlue() - b.getBlue()) < 10;
    };
    bool curveSeen = false;
    for (int y = height / 2 - 1; y <= height / 2 + 1; ++y)
        curveSeen = curveSeen || near(image.getPixelAt(200, y), FFTDisplay::curveColour);
    EXPECT_TRUE(curveSeen);
    EXPECT_EQ(image.getPixelAt(200, height / 2 - 10), juce::Colours::black);

    // "Lin" in light blue at the lower left, nowhere near the top.
    const auto labelPixels = [](const juce::Image& im, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 24; ++x)
            {
                const auto p = im.getPixelAt(x, y);
                n += p.getRed() > 150 && p.getGreen() > 190 && p.getBlue() > 200 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GE(labelPixels(image, height - 14, height), 3);
    EXPECT_EQ(labelPixels(image, 0, 40), 0);

    juce::Image picture(juce::Image::RGB, 343, 150, true);
    juce::Graphics(picture).fillAll(juce::Colour(0xFF113366));
    display.setImage(picture);
    image = snapshot(display);
    EXPECT_EQ(image.getPixelAt(200, 20), juce::Colour(0xFF113366)) << "the picture rescaled to the display";
    EXPECT_EQ(image.getPixelAt(5, 5), juce::Colour(0xFF113366));
}
