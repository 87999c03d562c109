#include "StilmoView.h"

#include "editor/MyOpenGLSupport.h"
#include "engine/BandEdges.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The elastic move's reach in pixels: nearer than this the window follows at full speed. */
constexpr float elasticReach = 16.0f;
/** Ctrl-press: the first drag step moves as if 2 ms had passed since the last. */
constexpr juce::uint32 elasticHeadStartMs = 2;
} // namespace

StilmoView::StilmoView()
{
    // Every paint covers the whole view: nothing behind it needs repainting at each tick.
    setOpaque(true);
    if (MyOpenGLSupport::canCreateContext())
        glContext.attachTo(*this);
}

StilmoView::~StilmoView()
{
    // The context renders on its own thread through paint(): stop it before anything goes.
    glContext.detach();
}

//==================================================================================================
// Window

int StilmoView::toPixels(float fraction) const
{
    return (int) (fraction * (float) getWidth() + 0.5f);
}

void StilmoView::clampWindow()
{
    const int w = getWidth();
    if (selWidth < 1)
        selWidth = 1;
    if (selWidth > w)
        selWidth = w;
    if (selX < 0)
        selX = 0;
    else if (selX + selWidth > w)
        selX = w - selWidth;
}

void StilmoView::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    selX = toPixels(selStart);
    selWidth = toPixels(selEnd - selStart);
    clampWindow();
    boundsChanged = true;
    startTimer(relayoutMs);
}

void StilmoView::setSelection(float start, float end)
{
    selStart = start;
    selEnd = end;
    selX = toPixels(start);
    selWidth = toPixels(end - start);
    clampWindow();
}

void StilmoView::setPhases(const float* values, int count)
{
    // The effect never plays more voices than the table holds; a larger count is cut.
    numPhases = std::clamp(count, 0, maxPhases);
    std::copy(values, values + numPhases, phases.begin());
}

float StilmoView::getCenter() const
{
    const auto w = (float) getWidth();
    if (w <= 0.0f)
        return 0.0f;
    return bandEdges::centreOf((float) selX / w, (float) (selX + selWidth) / w);
}

float StilmoView::getDuree() const
{
    const auto w = (float) getWidth();
    if (w <= 0.0f)
        return 0.0f;
    return bandEdges::widthOf((float) selX / w, (float) (selX + selWidth) / w);
}

void StilmoView::doRepaint()
{
    // Called at every editor tick. While the effect stands still (no sound coming in, hold
    // without voices) nothing on show changes: no need to draw the same picture again.
    if (boundsChanged || ! fedChanged())
        return;
    const int n = (int) std::clamp<int64_t>(numWavePoints, 0, numPoints);
    lastFed.wavePoints.assign(wavePoints.begin(), wavePoints.begin() + n);
    lastFed.phases = phases;
    lastFed.numPhases = numPhases;
    lastFed.held = held;
    lastFed.width = getWidth();
    lastFed.height = getHeight();
    lastFed.selX = selX;
    lastFed.selWidth = selWidth;
    lastFed.selectionImage = selectionImage;
    lastFed.waveColour = waveColour;
    ++fedRepaints;
    repaint();
}

bool StilmoView::fedChanged() const
{
    // Other changes (mouse, resize) repaint by themselves.
    const int n = (int) std::clamp<int64_t>(numWavePoints, 0, numPoints);
    return ! std::equal(wavePoints.begin(), wavePoints.begin() + n, lastFed.wavePoints.begin(), lastFed.wavePoints.end())
           || numPhases != lastFed.numPhases
           || ! std::equal(phases.begin(), phases.begin() + numPhases, lastFed.phases.begin())
           || held != lastFed.held || getWidth() != lastFed.width || getHeight() != lastFed.height
           || selX != lastFed.selX || selWidth != lastFed.selWidth || selectionImage != lastFed.selectionImage
           || waveColour != lastFed.waveColour;
}

void StilmoView::send(int code)
{
    messageCode = code;
    sendSynchronousChangeMessage();
}

void StilmoView::openGesture()
{
    if (gestureOpen)
        return;
    // Set first: a listener that reacts by another event must not open a second gesture.
    gestureOpen = true;
    send(gestureStarts);
}

void StilmoView::closeGesture()
{
    if (! gestureOpen)
        return;
    gestureOpen = false;
    send(gestureEnds);
}

//==================================================================================================
// Painting

void StilmoView::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int windowEnd = selX + selWidth;

    // Outside the window: black; inside: the window's picture over black at its opacity, or black.
    g.setColour(juce::Colours::black);
    g.fillRect(0, 0, selX, h);
    g.fillRect(windowEnd, 0, w - windowEnd, h);
    if (selectionImage.isValid())
        g.drawImageAt(windowPicture(selWidth, h), selX, 0);
    else
        g.fillRect(selX, 0, selWidth, h);

    // The outline, column by column. Outside the window it takes the shade's colour straight
    // away: the outline under black of the shade's alpha, over black.
    const auto lit = held ? waveColour : waveColour.darker(0.1f);
    auto shadedPixel = lit.getPixelARGB();
    shadedPixel.blend(juce::Colours::black.withAlpha(held ? 0.7f : 0.4f).getPixelARGB());
    const juce::Colour shaded(shadedPixel);
    outline.measure(wavePoints.data(), (int) std::clamp<int64_t>(numWavePoints, 0, numPoints), w, h);
    const auto& columns = outline.columns();
    for (int c = 0; c < (int) columns.size(); ++c)
        paintColumn(g, c, columns[(size_t) c], c < selX || c >= windowEnd ? shaded : lit);

    g.setColour(juce::Colours::white);
    for (int i = 0; i < numPhases; ++i)
    {
        const float x = (float) w * phases[(size_t) i];
        g.drawLine(x, (float) (h - 10), x, (float) (h - 5));
    }

    drawElastic(g, -getX(), -getY());
}

void StilmoView::paintColumn(juce::Graphics& g, int x, const StilmoOutline::Column& column, juce::Colour colour)
{
    // Where an edge runs up and down within the column, the part it crosses is lit as much as the
    // outline covers of it on average, the rest fully: each column takes as much light as the
    // outline's area there, and reaches as high and as low.
    const auto fill = [&](float top, float bottom, float coverage) {
        if (bottom - top <= 0.0f || coverage <= 0.0f)
            return;
        g.setColour(colour.withMultipliedAlpha(std::min(coverage, 1.0f)));
        g.fillRect(juce::Rectangle<float>((float) x, top, 1.0f, bottom - top));
    };
    if (column.lowestTop <= column.highestBottom)
    {
        fill(column.top, column.lowestTop, (column.lowestTop - column.meanTop) / (column.lowestTop - column.top));
        fill(column.lowestTop, column.highestBottom, 1.0f);
        fill(column.highestBottom, column.bottom,
             (column.meanBottom - column.highestBottom) / (column.bottom - column.highestBottom));
    }
    else
    {
        // The edges' runs overlap: one part, lit as much as the outline covers of it.
        fill(column.top, column.bottom, (column.meanBottom - column.meanTop) / (column.bottom - column.top));
    }
}

const juce::Image& StilmoView::windowPicture(int width, int height)
{
    // Stretched once per window size, and laid over black once per opacity, rather than at every
    // paint.
    width = juce::jmax(1, width);
    height = juce::jmax(1, height);
    if (! scaledSelection.isValid() || scaledSelection.getWidth() != width || scaledSelection.getHeight() != height
        || scaledFrom != selectionImage)
    {
        scaledFrom = selectionImage;
        scaledSelection = selectionImage.rescaled(width, height, juce::Graphics::mediumResamplingQuality);
        windowPictureShown = {};
    }
    if (! windowPictureShown.isValid() || windowPictureHeld != held)
    {
        windowPictureHeld = held;
        windowPictureShown = juce::Image(juce::Image::RGB, width, height, true);
        juce::Graphics g(windowPictureShown);
        g.setOpacity(held ? 1.0f : 0.4f);
        g.drawImageAt(scaledSelection, 0, 0);
    }
    return windowPictureShown;
}

void StilmoView::drawElastic(juce::Graphics& g, int dx, int dy) const
{
    if (! elastic.isActive())
        return;
    const int x = dx + getX();
    const int y = dy + getY();
    MyElasticDrag::drawLine(g, { (float) (x + selX + selWidth / 2), (float) (y + getHeight() / 2) },
                            { (float) (x + lastMouseX), (float) (y + lastMouseY) });
}

//==================================================================================================
// Mouse

void StilmoView::mouseMove(const juce::MouseEvent& e)
{
    if (std::abs(selX - e.x) <= edgeReach)
        dragMode = dragLeftEdge;
    else if (std::abs(selX + selWidth - e.x) <= edgeReach)
        dragMode = dragRightEdge;
    else
        dragMode = dragNone;
    setMouseCursor(dragMode == dragNone ? juce::MouseCursor::DraggingHandCursor
                                        : juce::MouseCursor::LeftRightResizeCursor);
}

void StilmoView::moveEdge(int x)
{
    if (dragMode == dragLeftEdge)
    {
        const int width = selX + selWidth - x;
        if (width > 0)
        {
            selX = x;
            selWidth = width;
        }
        else
        {
            // Past the right edge: one pixel, the right edge kept.
            selX = selX + selWidth - 1;
            selWidth = 1;
        }
    }
    else if (dragMode == dragRightEdge)
    {
        selWidth = x - selX;
    }
}

void StilmoView::mouseDown(const juce::MouseEvent& e)
{
    lastY = e.y;
    // The tick replays the drag from here until the first drag event.
    lastMouseX = e.x;
    lastMouseY = e.y;
    elasticX = (float) (selX + selWidth / 2);
    elasticY = (float) e.y;

    if (e.mods.isCommandDown())
    {
        openGesture();
        elastic.begin(elasticHeadStartMs);
        startTimer(tickMs);
        dragMode = dragWindow;
        mouseDrag(e);
        return;
    }

    if (dragMode == dragLeftEdge || dragMode == dragRightEdge)
    {
        moveEdge(clampedX(e.x));
    }
    else
    {
        // The window centred on the click, its width kept.
        dragMode = dragWindow;
        selX = clampedX(e.x) - selWidth / 2;
    }
    clampWindow();
    openGesture();
    repaint();
}

void StilmoView::mouseDrag(const juce::MouseEvent& e)
{
    int x = clampedX(e.x);
    int y = e.y;
    messageCode = valueChanges;
    if (elastic.isActive())
        elastic.update((float) e.x - elasticX, (float) e.y - elasticY, elasticReach);

    if (dragMode == dragLeftEdge || dragMode == dragRightEdge)
    {
        moveEdge(x);
    }
    else if (dragMode == dragWindow)
    {
        const auto w = (float) getWidth();
        if (elastic.isActive())
        {
            // Both coordinates are kept within the width: y may go below the view, as far as the
            // window can narrow.
            elasticX = juce::jlimit(0.0f, w, elastic.pull(elasticX, (float) x));
            elasticY = juce::jlimit(0.0f, w, elastic.pull(elasticY, (float) y));
            x = (int) elasticX;
            y = (int) elasticY;
        }
        else
        {
            elasticX = (float) x;
            elasticY = (float) y;
        }
        // Up widens by 2 pixels per pixel, down narrows; a window of 2 pixels or less only widens.
        if (! e.mods.isShiftDown() && (selWidth > 2 || lastY - y > 0))
            selWidth += 2 * (lastY - y);
        selX = x - selWidth / 2;
    }

    clampWindow();
    lastY = y;
    send(valueChanges);
    repaint();
    lastMouseX = e.x;
    lastMouseY = e.y;
    elastic.repaintLine(*this);
}

void StilmoView::mouseUp(const juce::MouseEvent&)
{
    dragMode = dragNone;
    if (elastic.finish(*this))
        stopTimer();
    closeGesture();
}

void StilmoView::mouseDoubleClick(const juce::MouseEvent&)
{
    selX = 0;
    selWidth = getWidth();
    repaint();
    send(valueChanges);
}

void StilmoView::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto w = (float) getWidth();
    if (! wheelActive && w > 0.0f)
    {
        selStart = (float) selX / w;
        selEnd = (float) (selX + selWidth) / w;
        openGesture();
    }
    messageCode = valueChanges;
    const float step = juce::ModifierKeys::currentModifiers.isCommandDown() ? 0.01f : 0.1f;

    if (wheel.deltaY != 0.0f)
    {
        // Grows or shrinks around the centre.
        const float d = wheel.deltaY * step * (wheel.isReversed ? -1.0f : 1.0f);
        selStart -= d;
        selEnd += d;
    }
    if (wheel.deltaX != 0.0f)
    {
        selStart += wheel.deltaX * step;
        selEnd += wheel.deltaX * step;
    }
    selX = toPixels(selStart);
    selWidth = toPixels(selEnd - selStart);
    clampWindow();
    send(valueChanges);

    wheelActive = true;
    wheelTimeMs = clock();
    startTimer(tickMs);
}

void StilmoView::timerCallback()
{
    if (boundsChanged)
        boundsChanged = false;

    if (wheelActive && clock() - wheelTimeMs > wheelSilenceMs)
    {
        // With a button down the gesture stays open: the coming mouse-up closes it.
        if (! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
            closeGesture();
        wheelActive = false;
    }

    if (dragMode == dragWindow)
        MyElasticDrag::replayDrag(*this, (float) lastMouseX, (float) lastMouseY);

    // Nothing left to watch: no re-layout pause, wheel sequence or elastic move.
    if (! wheelActive && ! elastic.isActive())
        stopTimer();
}
