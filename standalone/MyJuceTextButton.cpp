#include "MyJuceTextButton.h"

#include "MyArialFont.h"
#include "MyButtonText.h"

MyJuceTextButton::MyJuceTextButton(const juce::String& name) : juce::ImageButton(name)
{
    setWantsKeyboardFocus(false);
}

void MyJuceTextButton::setParams(const juce::String& offText, const juce::String& onTextIn, bool toggles,
                                 bool triggerOnMouseDown)
{
    isToggle = toggles;
    if (toggles)
        setClickingTogglesState(true);
    if (triggerOnMouseDown)
        setTriggeredOnMouseDown(true);
    setToggleState(false, juce::dontSendNotification);
    onText = onTextIn;
    setButtonText(offText);
}

juce::Font MyJuceTextButton::getFont()
{
    return MyArialFont::getArialFont(juce::jmin(0.8f * (float) getHeight(), 15.0f), false, false);
}

void MyJuceTextButton::mouseUp(const juce::MouseEvent& e)
{
    juce::ImageButton::mouseUp(e);
}

void MyJuceTextButton::paintButton(juce::Graphics& g, bool, bool)
{
    // The picture follows the toggle state only: the down image means "on", not "held".
    const bool on = getToggleState();
    juce::ImageButton::paintButton(g, false, on);

    g.setColour(on ? textOnColour : textOffColour);
    MyButtonText::draw(g, *this, getFont(), on ? onText : getButtonText(), 2);

    if (highlightColour != juce::Colours::transparentBlack)
    {
        g.setColour(highlightColour);
        g.drawRect(getLocalBounds(), 1);
    }
}
