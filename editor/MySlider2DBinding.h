#pragma once

#include "MyParameterBinding.h"

class MyJuceSlider2D;

/** The two-axis pad on two parameters, x and y. A gesture opens the change gesture on x then y,
    every change writes x then y, the end closes x then y (either order can be turned round). A
    changed flag on either refreshes both axes. Highlight and the host's query go by the x parameter. */
class MySlider2DBinding : public MyParameterBinding,
                          private juce::Slider::Listener
{
public:
    MySlider2DBinding(MyEditor& editor, MyJuceSlider2D& pad, int xIndex, int yIndex);
    ~MySlider2DBinding() override;

    std::vector<int> getRefreshIndices() const override { return { xIndex, yIndex }; }
    void refresh() override;
    void takeDefault() override;

    /** Every change writes y before x (an effect that derives other parameters from the pair
        may depend on the order). Gestures keep their own order. */
    MySlider2DBinding& writingYFirst() noexcept
    {
        yFirst = true;
        return *this;
    }

    /** Gestures open and close on y first (the order a host's automation lanes see); writes keep
        their own order. */
    MySlider2DBinding& openingYFirst() noexcept
    {
        gesturesYFirst = true;
        return *this;
    }

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;

    MyJuceSlider2D& pad;
    const int xIndex;
    const int yIndex;
    bool yFirst = false;
    bool gesturesYFirst = false;
};
