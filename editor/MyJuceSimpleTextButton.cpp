#include "MyJuceSimpleTextButton.h"

#include "MyArialFont.h"
#include "MyButtonText.h"
#include "MyHighlightColours.h"

MyJuceSimpleTextButton::MyJuceSimpleTextButton(const juce::String& name) : juce::Button(name)
{
    setWantsKeyboardFocus(false);
}

void MyJuceSimpleTextButton::setParams(const juce::String& offText, const juce::String& onTextIn,
                                       bool toggles, bool triggerOnMouseDown)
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

juce::Font MyJuceSimpleTextButton::getFont()
{
    return MyArialFont::getArialFont(juce::jmin(0.8f * (float) getHeight(), 15.0f), false, false);
}

void MyJuceSimpleTextButton::SetControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    MyHighlightColours::apply(highlightColour, isHighlighted, colourIndex);
    repaint();
}

void MyJuceSimpleTextButton::mouseUp(const juce::MouseEvent& e)
{
    // A push button fires on every release, even off the button. One that already fired on the
    // press does not fire again: OK, Save or Load would otherwise act twice.
    if (!isToggle && !getTriggeredOnMouseDown())
    {
        juce::Component::SafePointer<MyJuceSimpleTextButton> self(this);
        setState(juce::Button::buttonNormal);
        internalClickCallback(e.mods);
        if (self == nullptr)
            return;
    }
    juce::Button::mouseUp(e);
}

void MyJuceSimpleTextButton::paintButton(juce::Graphics& g, bool, bool)
{
    const bool on = getToggleState();
    juce::Colour background;
    if (!isEnabled())
        background = juce::Colours::grey;
    else if (isToggle)
        background = on ? downColour : upColour;
    else
        background = isDown() ? downColour : upColour;

    g.setColour(background);
    g.fillRoundedRectangle(0.0f, 0.0f, (float) getWidth(), (float) getHeight(), cornerSize);

    const juce::Colour text = !isEnabled() ? juce::Colours::lightgrey.darker(0.25f)
                                           : (on ? textOnColour : textOffColour);
    g.setColour(text);
    MyButtonText::draw(g, *this, getFont(), on ? onText : getButtonText(), textIndent);

    if (MyHighlightColours::isOn(highlightColour))
    {
        g.setColour(highlightColour);
        g.drawRect(getLocalBounds(), 1);
    }
}
