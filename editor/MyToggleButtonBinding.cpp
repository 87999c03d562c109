/*
 * Connects a text button to one parameter through the button's listener. refresh sets the toggle
 * silently from the value, and buttonClicked writes the new state. For momentary bindings,
 * buttonStateChanged writes 0 on the release of a press that wrote 1.
 */
#include "MyToggleButtonBinding.h"

#include "MyTextButtonBase.h"

MyToggleButtonBinding::MyToggleButtonBinding(MyEditor& editor, MyTextButtonBase& boundButton,
                                             MyBoundParameter parameter, bool aboveHalf)
    : MyParameterBinding(editor, boundButton, std::move(parameter)), button(boundButton), onAboveHalf(aboveHalf)
{
    button.addListener(this);
}

MyToggleButtonBinding::~MyToggleButtonBinding()
{
    button.removeListener(this);
}

void MyToggleButtonBinding::refresh()
{
    const float value = getValue();
    // With onAboveHalf, 0.5 itself shows off. Without it, any nonzero value, even 0.01, shows on.
    button.setToggleState(onAboveHalf ? value > 0.5f : value != 0.0f, juce::dontSendNotification);
}

void MyToggleButtonBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    button.SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MyToggleButtonBinding::buttonClicked(juce::Button*)
{
    if (! isMomentary)
    {
        writeInGesture(button.getToggleState() ? 1.0f : 0.0f);
        return;
    }
    // A press-triggered button clicks while held, so isDown is true and 1 is written; pressWritten
    // marks that a 0 must follow.
    pressWritten = button.isDown();
    writeInGesture(pressWritten ? 1.0f : 0.0f);
}

void MyToggleButtonBinding::buttonStateChanged(juce::Button*)
{
    // The release (or the end of a key's or host's flash of the button) of a press that wrote 1.
    if (isMomentary && pressWritten && ! button.isDown())
    {
        // The flag is cleared first, so repeated state changes while the button is up write 0 only
        // once.
        pressWritten = false;
        writeInGesture(0.0f);
    }
}
