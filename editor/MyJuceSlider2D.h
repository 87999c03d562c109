#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>

#include "MyElasticDrag.h"
#include "MySliderGesture.h"

#include <memory>

class MySlider2DLookAndFeel;

/** The two-axis pad: a ball at (x, y), both 0..1, x to the right and y upward, over a
    background image. Same listener protocol as MyJuceSlider (one drag start, value changes, one
    drag end per gesture; a drag that moves both axes notifies twice, x first); the owner reads
    `getXValue`/`getYValue` in `sliderValueChanged`. Shift locks the drag to the axis the pointer
    first moved clearly further along; Ctrl (Cmd on a Mac) drags elastically; Alt-click restores
    `defaultX`/`defaultY`; the wheel moves x with its horizontal and y with its vertical delta.
    An OpenGL context renders the pad where one can be created; otherwise it paints in software.
    Use this class's `setBounds` (it rescales the background). */
class MyJuceSlider2D : public juce::Slider,
                       public juce::Timer,
                       public juce::AsyncUpdater
{
public:
    explicit MyJuceSlider2D(const juce::String& name);
    ~MyJuceSlider2D() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void timerCallback() override;
    void handleAsyncUpdate() override;

    void addListener(juce::Slider::Listener* listener);
    void removeListener(juce::Slider::Listener* listener);
    /** Background, rescaled to the pad now and at every `setBounds`; no repaint. */
    void setBackground(const juce::Image& image);
    void setBounds(int x, int y, int width, int height);
    /** Silent refresh from the panel: stores the value and repaints when it differs. */
    void setXValue(float v);
    void setYValue(float v);
    double getXValue() const noexcept { return xValue; }
    double getYValue() const noexcept { return yValue; }
    /** Colour index 0..3 from the host highlight table (a ring around the ball); repaints. */
    void SetControlHighliteInfo(bool isHighlighted, short colourIndex);
    juce::Colour getHighlightColour() const noexcept { return highlightColour; }
    /** During an elastic drag: the line from the ball to the pointer, offset by (dx, dy). */
    void DrawElas(juce::Graphics& g, int dx, int dy);
    void sendDragStart();
    void sendDragEnd();

    bool isElasticDragging() const noexcept { return elastic.isActive(); }
    int getAxisLock() const noexcept { return axisLock; }
    /** An OpenGL context was attached (it renders once the pad is on screen). */
    bool isOpenGLAttached() const noexcept { return openGLContext.getTargetComponent() != nullptr; }
    MySlider2DLookAndFeel& getPadLook() noexcept { return *padLook; }

    /** The values Alt-click restores. */
    float defaultX = 0.5f;
    float defaultY = 0.5f;

private:
    /** Stores a changed axis value, repaints and tells the listeners; false if one of them
        deleted the pad. */
    bool changeAxis(double& axis, double value);
    /** Repaints when the silent refresh changes the axis. */
    void refreshAxis(double& axis, float v);
    /** The background rescaled to the pad's size. */
    void rescaleBackground(int width, int height);
    /** The ball centre in the pad's own coordinates. */
    juce::Point<float> ballPosition() const;

    MySliderGesture gesture { *this };
    MyElasticDrag elastic;
    float ballX = 0.0f;
    float ballY = 0.0f;
    int axisLock = 0;
    double yValue = 0.0;
    double xValue = 0.0;
    std::unique_ptr<MySlider2DLookAndFeel> padLook;
    float lastMouseX = 0.0f;
    float lastMouseY = 0.0f;
    juce::Colour highlightColour { juce::Colours::transparentBlack };
    juce::OpenGLContext openGLContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceSlider2D)
};
