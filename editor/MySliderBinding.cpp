#include "MySliderBinding.h"

#include "MyEffect.h"
#include "MyJuceSlider.h"

MySliderBinding::MySliderBinding(MyEditor& editor, MyJuceSlider& boundSlider, MyBoundParameter parameter)
    : MyParameterBinding(editor, boundSlider, std::move(parameter)), slider(boundSlider), kitSlider(&boundSlider)
{
    kitSlider->addListener(this);
}

MySliderBinding::MySliderBinding(MyEditor& editor, juce::Slider& boundSlider, MyBoundParameter parameter)
    : MyParameterBinding(editor, boundSlider, std::move(parameter)), slider(boundSlider)
{
    slider.addListener(this);
}

MySliderBinding::~MySliderBinding()
{
    if (kitSlider != nullptr)
        kitSlider->removeListener(this);
    else
        slider.removeListener(this);
}

void MySliderBinding::refresh()
{
    if (kitSlider != nullptr)
        kitSlider->setValue(getValue());
    else
        slider.setValue(getValue(), juce::dontSendNotification);
}

void MySliderBinding::takeDefault()
{
    if (kitSlider != nullptr)
        kitSlider->defaultValue = getEffect().getIndexedDefaultValue(getParameterIndex());
}

void MySliderBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    if (kitSlider != nullptr)
        kitSlider->SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MySliderBinding::sliderValueChanged(juce::Slider*)
{
    double value = slider.getValue();
    const bool belowFloor = floor != nullptr && value < floor->getValue();
    const bool aboveCeiling = ceiling != nullptr && value > ceiling->getValue();
    if (belowFloor || aboveCeiling)
    {
        // The band's edges never cross: the slider stops at the other edge, and that is sent.
        value = belowFloor ? floor->getValue() : ceiling->getValue();
        if (kitSlider != nullptr)
            kitSlider->setValue(value);
        else
            slider.setValue(value, juce::dontSendNotification);
    }
    write(getParameterIndex(), (float) value);
    // Shift is read at each change, so it can be pressed or let go during the drag.
    if (shiftPartner >= 0 && juce::ModifierKeys::currentModifiers.isShiftDown())
        write(shiftPartner, (float) value);
}

void MySliderBinding::sliderDragStarted(juce::Slider*)
{
    beginGesture(getParameterIndex());
}

void MySliderBinding::sliderDragEnded(juce::Slider*)
{
    endGesture(getParameterIndex());
}
