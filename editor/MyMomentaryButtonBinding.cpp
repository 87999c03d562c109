#include "MyMomentaryButtonBinding.h"

#include "MyTextButtonBase.h"

MyMomentaryButtonBinding::MyMomentaryButtonBinding(MyEditor& editor, MyTextButtonBase& boundButton, int parameter)
    : MyParameterBinding(editor, boundButton, parameter), button(boundButton)
{
    button.addListener(this);
}

MyMomentaryButtonBinding::~MyMomentaryButtonBinding()
{
    button.removeListener(this);
    // Closed while pressed: the value falls and the host's gesture closes all the same.
    if (held)
    {
        write(getParameterIndex(), 0.0f);
        endGesture(getParameterIndex());
    }
}

void MyMomentaryButtonBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    button.SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MyMomentaryButtonBinding::buttonClicked(juce::Button*)
{
    // The button fires on the press only; a second press before a release changes nothing.
    if (held || ! button.isDown())
        return;
    held = true;
    const int index = getParameterIndex();
    beginGesture(index);
    write(index, 1.0f);
}

void MyMomentaryButtonBinding::buttonStateChanged(juce::Button*)
{
    if (! held || button.isDown())
        return;
    held = false;
    const int index = getParameterIndex();
    write(index, 0.0f);
    endGesture(index);
}
