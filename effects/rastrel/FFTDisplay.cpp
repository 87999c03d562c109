/*
 * Draws one or two spectrum curves over a background image, with at most one point per pixel
 * column. setSpectrum maps each column to a range of bins with columnBins (linear, or logarithmic
 * in octaves), takes that range's peak in columnY and turns it into a y coordinate in dB. It
 * stores the points in yLeft, yRight and xPoints up to pointCount, and paint joins them with
 * lines. setBounds resizes the buffers and starts a timer; until timerCallback runs, new spectra
 * are stored but not repainted.
 */
#include "FFTDisplay.h"

#include "MyArialFont.h"
#include "MyOpenGLSupport.h"

#include <cmath>

namespace
{
/** dB range of the level axis: full scale at the top edge, this far below at the bottom. */
constexpr double levelRangeDb = 96.0;
/** The analyser's power of a full-scale sine is about bins x 200: that level is the top edge. */
constexpr double fullScalePerBin = 200.0;
} // namespace

FFTDisplay::FFTDisplay() : juce::Component("noName")
{
    yLeft.assign((size_t) initialPoints, 0.0f);
    yRight.assign((size_t) initialPoints, 0.0f);
    xPoints.assign((size_t) initialPoints, 0.0f);
    if (MyOpenGLSupport::canCreateContext())
        openGLContext.attachTo(*this);
}

FFTDisplay::~FFTDisplay()
{
    openGLContext.detach();
}

void FFTDisplay::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);

    // The buffers only grow: a narrower width keeps their size, and only the first columnCount
    // entries are used and cleared.
    columnCount = pointCount = juce::jmax(0, width);
    if (columnCount > (int) xPoints.size())
    {
        yLeft.resize((size_t) columnCount);
        yRight.resize((size_t) columnCount);
        xPoints.resize((size_t) columnCount);
    }
    std::fill_n(yLeft.begin(), columnCount, 0.0f);
    std::fill_n(yRight.begin(), columnCount, 0.0f);

    if (background.isValid() && width > 0 && height > 0)
        scaledBackground = background.rescaled(width, height, juce::Graphics::lowResamplingQuality);

    // Ends when the timer first fires, resizePauseMs after the latest resize.
    resizePause = true;
    startTimer(resizePauseMs);
}

void FFTDisplay::timerCallback()
{
    resizePause = false;
    stopTimer();
}

void FFTDisplay::setImage(const juce::Image& image)
{
    background = image;
    scaledBackground = background;
    // Gives scaledBackground pixels of its own, so rescaling it later never touches background.
    scaledBackground.duplicateIfShared();
}

void FFTDisplay::setAxisLabelShown(bool shown)
{
    axisLabel = shown;
    repaint();
}

void FFTDisplay::columnBins(int column, long bins, int& lo, int& hi) const
{
    const float w = (float) columnCount;
    const float n = (float) bins;
    if (logAxis)
    {
        // Column c of w starts at 2^(octaveSpan·c/w)/topRatio of the bins, so column 0 starts at
        // bins/topRatio and the last column ends at 2^octaveSpan/topRatio of them.
        lo = (int) (std::pow(2.0f, octaveSpan * (float) column / w) / topRatio * n);
        hi = (int) (std::pow(2.0f, octaveSpan * (float) (column + 1) / w) / topRatio * n);
    }
    else
    {
        // For example, with 100 columns and 512 bins, column 0 covers bins 0..5 and column 99
        // covers 506..512, which columnY cuts to 511.
        lo = (int) ((float) column / w * n);
        hi = (int) ((float) (column + 1) / w * n);
    }
}

float FFTDisplay::columnY(const float* power, long bins, float scale, int lo, int hi) const
{
    const float h = (float) getHeight();
    // The last column would otherwise reach bin `bins`.
    if (hi > bins - 1)
        hi = (int) (bins - 1);
    float m = 0.0f;
    for (int j = lo; j <= hi; ++j)
        m = juce::jmax(m, std::abs(power[j] * scale));
    // An empty range or a silent one draws on the bottom edge.
    if (lo > hi || m == 0.0f)
        return h;

    // The top edge is full scale and each dB below it moves the point h/96 down. For example, m =
    // 0.01 is 20 dB down, so y = 20 when h = 96; anything quieter than 96 dB is clamped to h.
    const float y = (float) (10.0 * std::log10(1.0 / (double) m) * (double) h / levelRangeDb);
    if (std::isnan(y))
        return h;
    return juce::jlimit(0.0f, h, y);
}

void FFTDisplay::setSpectrum(const float* power, long bins)
{
    if (power == nullptr)
        bins = 0;
    channelMode = 1;
    // With bins = 0, scale is infinite, but every column's range becomes 0..-1, so no bin is read
    // and every point lies on the bottom edge. This is also what makes a null power safe.
    const float scale = (float) (1.0 / ((double) bins * fullScalePerBin));
    const float h = (float) getHeight();

    if (! logAxis)
    {
        // In linear mode every column is a point, so xPoints equals the column index.
        pointCount = columnCount;
        for (int i = 0; i < columnCount; ++i)
        {
            int lo = 0, hi = 0;
            columnBins(i, bins, lo, hi);
            yLeft[(size_t) i] = columnY(power, bins, scale, lo, hi);
            xPoints[(size_t) i] = (float) i;
        }
        // The curve starts and ends on the bottom edge; with no column there is nothing to close.
        if (columnCount > 0)
        {
            xPoints[0] = 0.0f;
            yLeft[0] = h;
            yLeft[(size_t) columnCount - 1] = h;
        }
    }
    else
    {
        // In log mode a column whose range repeats the previous one's low or high bin adds no
        // point, so pointCount can be smaller than columnCount.
        pointCount = 0;
        int previousLo = -1, previousHi = -1;
        for (int i = 0; i < columnCount; ++i)
        {
            int lo = 0, hi = 0;
            columnBins(i, bins, lo, hi);
            // At the low end several columns share a bin: only the first of them is a point.
            if (lo == previousLo || hi == previousHi)
                continue;
            yLeft[(size_t) pointCount] = columnY(power, bins, scale, lo, hi);
            xPoints[(size_t) pointCount] = (float) i;
            ++pointCount;
            previousLo = lo;
            previousHi = hi;
        }
        // Only the last point is pinned to the bottom edge here; the first keeps its level.
        if (pointCount > 0)
            yLeft[(size_t) pointCount - 1] = h;
    }
    repaintUnlessPaused();
}

void FFTDisplay::setSpectrum(const float* left, const float* right, long bins)
{
    if (left == nullptr || right == nullptr)
        bins = 0;
    channelMode = 2;
    pointCount = 0;
    const float scale = (float) (1.0 / ((double) bins * fullScalePerBin));
    int previousLo = -1, previousHi = -1;
    for (int i = 0; i < columnCount; ++i)
    {
        int lo = 0, hi = 0;
        columnBins(i, bins, lo, hi);
        if (lo == previousLo || hi == previousHi)
            continue;
        yLeft[(size_t) pointCount] = columnY(left, bins, scale, lo, hi);
        yRight[(size_t) pointCount] = columnY(right, bins, scale, lo, hi);
        xPoints[(size_t) pointCount] = (float) i;
        ++pointCount;
        previousLo = lo;
        previousHi = hi;
    }
    if (pointCount > 0)
        yLeft[(size_t) pointCount - 1] = yRight[(size_t) pointCount - 1] = (float) getHeight();
    repaintUnlessPaused();
}

void FFTDisplay::repaintUnlessPaused()
{
    if (resizePause)
        return;
    ++spectrumRepaints;
    repaint();
}

void FFTDisplay::mouseDown(const juce::MouseEvent& e)
{
    // Only a click within axisCorner pixels of the bottom-left corner toggles the axis, and only
    // while the label is shown. The stored points keep the old axis until the next setSpectrum.
    if (! axisLabel || e.x >= axisCorner || e.y <= getHeight() - axisCorner)
        return;
    logAxis = ! logAxis;
    repaint();
}

void FFTDisplay::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(curveColour);

    if (! scaledBackground.isValid())
    {
        g.fillAll(juce::Colours::black);
    }
    else
    {
        // setImage leaves an unscaled copy, so the background is rescaled here when its width no
        // longer matches.
        if (scaledBackground.getWidth() != w && w > 0 && h > 0)
            scaledBackground = background.rescaled(w, h, juce::Graphics::mediumResamplingQuality);
        g.drawImageAt(scaledBackground, 0, 0);
    }

    const auto drawCurve = [&](const std::vector<float>& ys, juce::Colour colour) {
        g.setColour(colour);
        // With fewer than two points nothing is drawn.
        for (int k = 1; k < pointCount; ++k)
            g.drawLine(xPoints[(size_t) k - 1], ys[(size_t) k - 1], xPoints[(size_t) k], ys[(size_t) k], 1.0f);
    };
    if (channelMode == 1)
    {
        drawCurve(yLeft, curveColour);
    }
    else
    {
        drawCurve(yLeft, juce::Colours::lightgreen);
        drawCurve(yRight, juce::Colours::lightcoral);
    }

    if (axisLabel)
    {
        g.setFont(MyArialFont::getArialFont(12.0f, false));
        g.setColour(juce::Colours::lightblue);
        g.drawSingleLineText(logAxis ? "Log" : "Lin", 2, (int) ((float) h - 2.0f), juce::Justification::left);
    }
}
