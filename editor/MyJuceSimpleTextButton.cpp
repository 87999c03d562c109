/*
 * Paints the flat button: a disabled button gets a fixed grey face and dimmed text, while an
 * enabled one takes its face from the up/down colours and its text colour from the toggle state.
 */
#include "MyJuceSimpleTextButton.h"

MyJuceSimpleTextButton::MyJuceSimpleTextButton(const juce::String& name) : MyTextButtonBase(name)
{
}

void MyJuceSimpleTextButton::paintButton(juce::Graphics& g, bool, bool)
{
    if (!isEnabled())
        paintFace(g, juce::Colours::grey, juce::Colours::lightgrey.darker(0.25f));
    else
        paintFace(g, stateColour(upColour, downColour), getToggleState() ? textOnColour : textOffColour);
}
