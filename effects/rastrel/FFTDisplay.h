#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include <vector>

/**
    The power spectrum of the effect's output as a curve over a background picture: one curve
    point per pixel column, each the loudest bin the column covers, on a linear or a logarithmic
    frequency axis (10 octaves below the top bin) and a 96 dB level axis (full scale at the top
    edge). A click into the lower-left corner switches the axis; "Lin" or "Log" there tells which
    one is shown. For 200 ms after a resize the curve is computed but not repainted, which keeps
    repainting out of a live resize. Renders through OpenGL where a context can be made.

    The panel sizes it through `setBounds` of this class (the point buffers follow the width).
    Message thread only.
*/
class FFTDisplay : public juce::Component,
                   private juce::Timer
{
public:
    /** Curve colour of the one-channel form. */
    static inline const juce::Colour curveColour { juce::Colour::fromRGB(127, 175, 255) };
    /** Point buffers hold this many floats until a wider display needs more. */
    static constexpr int initialPoints = 16384;
    /** How long repainting waits after a resize, milliseconds. */
    static constexpr int resizePauseMs = 200;
    /** The corner that switches the axis: x below, and y above the height minus, this. */
    static constexpr int axisCorner = 20;

    FFTDisplay();
    ~FFTDisplay() override;

    /** Places the display and prepares the point buffers and the background for the new size;
        starts the resize pause. */
    virtual void setBounds(int x, int y, int width, int height);
    /** The one-channel curve from `power[0..bins-1]`. */
    virtual void setSpectrum(const float* power, long bins);
    /** Two curves, left and right, from two spectra of `bins` bins each. */
    virtual void setSpectrum(const float* left, const float* right, long bins);

    /** The background picture; drawn rescaled to the display. Black without one. */
    void setImage(const juce::Image& image);
    /** Whether "Lin"/"Log" is drawn and the corner click works (on at construction). */
    void setAxisLabelShown(bool shown);

    void mouseDown(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

    bool isLogAxis() const noexcept { return logAxis; }
    bool isResizePaused() const noexcept { return resizePause; }
    int getChannelMode() const noexcept { return channelMode; }
    int getPointCount() const noexcept { return pointCount; }
    int getBufferSize() const noexcept { return (int) xPoints.size(); }
    /** Point k of the curve (k < getPointCount()); y in pixels from the top. */
    float getX(int k) const { return xPoints[(size_t) k]; }
    float getLeftY(int k) const { return yLeft[(size_t) k]; }
    float getRightY(int k) const { return yRight[(size_t) k]; }
    /** Repaints the spectrum asked for since construction (none inside a resize pause). */
    int getSpectrumRepaints() const noexcept { return spectrumRepaints; }
    bool isOpenGLAttached() const noexcept { return openGLContext.getTargetComponent() != nullptr; }

private:
    void timerCallback() override;

    /** Bins lo..hi of a column for column i (the second pair is the next column's start). */
    void columnBins(int column, long bins, int& lo, int& hi) const;
    /** y of the loudest of bins lo..hi (hi limited to bins - 1), bottom edge for none. */
    float columnY(const float* power, long bins, float scale, int lo, int hi) const;
    void repaintUnlessPaused();

    int channelMode = 1;
    int columnCount = 0;
    int pointCount = 0;
    std::vector<float> yLeft;
    std::vector<float> yRight;
    std::vector<float> xPoints;

    const float octaveSpan = 10.0f;
    const float topRatio = 1024.0f;

    juce::Image background;
    juce::Image scaledBackground;
    bool logAxis = false;
    bool axisLabel = true;
    bool resizePause = false;
    int spectrumRepaints = 0;

    juce::OpenGLContext openGLContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FFTDisplay)
};
