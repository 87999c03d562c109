#pragma once

#include "editor/MyJuceSlider2D.h"

class VantrelDisplayFeed;

/**
    The source-position pad: the kit's two-axis pad, whose ball sets the sources' base position,
    with the pictures of the one or two sources drawn where they really are. The owner feeds the
    positions on every editor tick (`setPosition`, 0..1, y downward) and listens to the pad like
    any MyJuceSlider2D. While the editor is being resized the feed stores without repainting, so
    the resize alone decides when the pad redraws. Message thread only.
*/
class VantrelControl : public MyJuceSlider2D
{
public:
    VantrelControl();
    ~VantrelControl() override;

    /** Current positions of source 1 and 2, each 0..1 from the left and from the top; values
        outside are kept (the picture is clipped at the pad's edge). Source 2 only in stereo. */
    virtual void setPosition(float x1, float y1, float x2, float y2);
    /** The positions `feed` gives now (nothing when it is null): a panel's editor tick. */
    void follow(VantrelDisplayFeed* feed);
    /** Replaces both pictures; both are drawn in squares as wide as the first. */
    virtual void setImages(const juce::Image& source1, const juce::Image& source2);
    virtual void setStereo(bool stereo);

    /** The base's bounds, then a 200 ms pause of the position repaints. */
    void setBounds(int x, int y, int width, int height);
    void timerCallback() override;
    void paint(juce::Graphics&) override;

    bool isStereoMode() const noexcept { return isStereo; }
    bool isResizePause() const noexcept { return isResizing; }
    int getSourceSize() const noexcept { return sourceSize; }
    /** Top-left corner of the picture of source 1 or 2, pad pixels. */
    juce::Point<float> getSourceCorner(int source) const noexcept
    {
        return source == 1 ? juce::Point<float>(source1X, source1Y) : juce::Point<float>(source2X, source2Y);
    }

    /** Pause after the last bounds change before positions repaint again, and the base's own
        period for the wheel and elastic handling that the timer returns to. */
    static constexpr int resizePauseMs = 200;
    static constexpr int baseTimerMs = 50;

protected:
    /** The repaint of `area` that a position change asks for (outside the resize pause). */
    virtual void repaintSources(juce::Rectangle<int> area) { repaint(area); }

private:
    /** Pixel corner of a picture whose centre sits where the ball's would for `v` along an
        axis of `size` pixels. */
    float sourceCorner(float v, int size);
    /** The pixels a picture with its corner at (x, y) covers when drawn. */
    juce::Rectangle<int> sourceSquare(float x, float y) const;

    juce::Image sourceImage1;
    juce::Image sourceImage2;
    float source1X = 0.0f;
    float source1Y = 0.0f;
    float source2X = 0.0f;
    float source2Y = 0.0f;
    int sourceSize = 0;
    bool isStereo = true;
    bool isResizing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantrelControl)
};
