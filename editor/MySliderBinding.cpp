#include "MySliderBinding.h"

#include "MyEffect.h"
#include "MyJuceSlider.h"

namespace
{
/** What the coupling of parameter `index` keeps of a write of `value`, by its rule over the
    effect's current values (a dry run: nothing is stored); `value` for a parameter outside any. */
float valueKeptByCoupling(MyEffect& effect, int index, float value)
{
    const auto* table = effect.getParameterTable();
    const Coupling* coupling = table != nullptr ? (*table)[index].coupling : nullptr;
    const int position = coupling != nullptr ? coupling->positionOf(index) : -1;
    if (position < 0)
        return value;
    float values[Coupling::maxMembers] = {};
    for (int k = 0; k < coupling->size(); ++k)
        values[k] = effect.getIndexedParameter(coupling->member(k));
    coupling->apply(position, value, values);
    return values[position];
}
} // namespace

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
    const float kept = keptByCoupling ? valueKeptByCoupling(getEffect(), getParameterIndex(), (float) value)
                                      : (float) value;
    if (kept != (float) value)
    {
        // A band's edges never cross: the slider stops at the other edge, and that is sent.
        value = kept;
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
