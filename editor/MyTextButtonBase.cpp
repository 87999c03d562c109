/*
 * Holds what the panel's text buttons share. setParams stores the toggle mode and the on text,
 * then hands layout and triggering to MyButtonText. mouseUp adds the release click for push
 * buttons. paintFace draws the background, the state's text and the highlight frame for
 * subclasses, and stateColour picks their colour by toggle or pressed state.
 */
#include "MyTextButtonBase.h"

#include "MyButtonText.h"
#include "MyHighlightColours.h"

MyTextButtonBase::MyTextButtonBase(const juce::String& name) : juce::Button(name)
{
    // The button never takes keyboard focus, so clicking it leaves focus where it was.
    setWantsKeyboardFocus(false);
}

void MyTextButtonBase::setParams(const juce::String& offText, const juce::String& onTextIn, bool toggles,
                                 bool triggerOnMouseDown)
{
    isToggle = toggles;
    onText = onTextIn;
    MyButtonText::setUp(*this, offText, toggles, triggerOnMouseDown);
}

juce::Font MyTextButtonBase::getFont()
{
    return MyButtonText::font(*this);
}

void MyTextButtonBase::SetControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    MyHighlightColours::apply(highlightColour, isHighlighted, colourIndex);
    repaint();
}

void MyTextButtonBase::mouseUp(const juce::MouseEvent& e)
{
    // A push button fires on every release, even off the button. One that already fired on the
    // press does not fire again: OK, Save or Load would otherwise act twice.
    if (!isToggle && !getTriggeredOnMouseDown())
    {
        juce::Component::SafePointer<MyTextButtonBase> self(this);
        // Setting the state to normal first means the base mouseUp below does not see the button
        // as down, so it does not click a second time.
        setState(juce::Button::buttonNormal);
        internalClickCallback(e.mods);
        // The click callback may delete the button, and then nothing more may run.
        if (self == nullptr)
            return;
    }
    juce::Button::mouseUp(e);
}

juce::Colour MyTextButtonBase::stateColour(juce::Colour up, juce::Colour down) const
{
    if (isToggle)
        return getToggleState() ? down : up;
    // Push buttons follow the pressed state rather than the toggle state.
    return isDown() ? down : up;
}

void MyTextButtonBase::paintFace(juce::Graphics& g, juce::Colour background, juce::Colour text)
{
    const bool on = getToggleState();
    g.setColour(background);
    g.fillRoundedRectangle(0.0f, 0.0f, (float) getWidth(), (float) getHeight(), cornerSize);

    g.setColour(text);
    MyButtonText::draw(g, *this, getFont(), on ? onText : getButtonText(), textIndent);

    if (MyHighlightColours::isOn(highlightColour))
    {
        g.setColour(highlightColour);
        // A one-pixel frame around the whole button shows the host highlight.
        g.drawRect(getLocalBounds(), 1);
    }
}
