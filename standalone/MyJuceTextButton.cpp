/*
 * An image button whose picture and text follow only its toggle state. The constructor turns
 * keyboard focus off, and setParams stores the toggle flag and on-text before handing the off-text
 * and click mode to MyButtonText. setPictures stores the off opacity that paintButton later uses.
 * paintButton fits the picture for the current state into the bounds, draws the matching text in
 * the on or off colour, then adds an optional one-pixel frame.
 */
#include "MyJuceTextButton.h"

#include "MyButtonText.h"

MyJuceTextButton::MyJuceTextButton(const juce::String& name) : juce::ImageButton(name)
{
    setWantsKeyboardFocus(false);
}

void MyJuceTextButton::setParams(const juce::String& offText, const juce::String& onTextIn, bool toggles,
                                 bool triggerOnMouseDown)
{
    isToggle = toggles;
    onText = onTextIn;
    MyButtonText::setUp(*this, offText, toggles, triggerOnMouseDown);
}

void MyJuceTextButton::setPictures(const juce::Image& normal, const juce::Image& down, float opacityWhenOffIn)
{
    const auto none = juce::Colours::transparentBlack;
    opacityWhenOff = opacityWhenOffIn;
    // The hover state reuses the normal picture at full opacity. paintButton ignores these states
    // and passes its own opacity, so opacityWhenOff has to be stored before this call.
    setImages(false, true, true, normal, opacityWhenOff, none, normal, 1.0f, none, down, 1.0f, none, 0.0f);
}

juce::Font MyJuceTextButton::getFont()
{
    return MyButtonText::font(*this);
}

void MyJuceTextButton::mouseUp(const juce::MouseEvent& e)
{
    juce::ImageButton::mouseUp(e);
}

void MyJuceTextButton::paintButton(juce::Graphics& g, bool, bool)
{
    // The picture follows the toggle state only: the down image means "on", not "held" or
    // "under the pointer" (juce::ImageButton would pick it by the pressed state too).
    const bool on = getToggleState();
    auto picture = on ? getDownImage() : getNormalImage();
    // A null picture or an empty button skips only the picture, so nothing is fitted into a
    // zero-sized area; the text is still drawn.
    if (picture.isValid() && getWidth() > 0 && getHeight() > 0)
    {
        // Example: a 40x20 picture in a 100x100 button scales by 2.5 to 100x50 and is centred, so
        // it lands at x 0, y 25.
        const auto area = juce::Rectangle<int>(picture.getWidth(), picture.getHeight())
                              .toFloat()
                              .transformedBy(juce::RectanglePlacement(juce::RectanglePlacement::centred)
                                                 .getTransformToFit(picture.getBounds().toFloat(),
                                                                    getLocalBounds().toFloat()))
                              .toNearestInt();
        getLookAndFeel().drawImageButton(g, &picture, area.getX(), area.getY(),
                                         area.getWidth(), area.getHeight(), juce::Colours::transparentBlack,
                                         on ? 1.0f : opacityWhenOff, *this);
    }

    g.setColour(on ? textOnColour : textOffColour);
    // While on, onText replaces the button text; while off, the ordinary button text shows.
    MyButtonText::draw(g, *this, getFont(), on ? onText : getButtonText(), 2);

    // Transparent black is the "no frame" value.
    if (highlightColour != juce::Colours::transparentBlack)
    {
        g.setColour(highlightColour);
        g.drawRect(getLocalBounds(), 1);
    }
}
