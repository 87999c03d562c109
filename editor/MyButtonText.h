#pragma once

#include "MyArialFont.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Text layout shared by the kit's flat buttons: indents as a text button has them, the text
    fitted on at most two lines. Sizes clamp at 0 when the indents exceed the button. */
namespace MyButtonText
{
inline void draw(juce::Graphics& g, juce::Button& button, const juce::Font& font,
                 const juce::String& text, int textIndent)
{
    const int width = button.getWidth();
    const int height = button.getHeight();
    const int yIndent = juce::jmin(4, button.proportionOfHeight(0.3f));
    const int half = juce::jmin(width, height) / 2;
    const int f = juce::roundToInt(font.getHeight() * 0.6f);
    const int left = juce::jmin(f, textIndent + (button.isConnectedOnLeft() ? half / 4 : half / 2));
    const int right = juce::jmin(f, textIndent + (button.isConnectedOnRight() ? half / 4 : half / 2));
    const int textWidth = juce::jmax(0, width - left - right);
    const int textHeight = juce::jmax(0, height - 2 * yIndent);

    g.setFont(font);
    g.drawFittedText(text, left, yIndent, textWidth, textHeight, juce::Justification::centred, 2, 0.0f);
}

/** A two-text button's behaviour: the click toggles the state when `toggles`, the button fires
    on the press when `triggerOnMouseDown`; the state is set off silently and `offText` shows. */
inline void setUp(juce::Button& button, const juce::String& offText, bool toggles, bool triggerOnMouseDown)
{
    if (toggles)
        button.setClickingTogglesState(true);
    if (triggerOnMouseDown)
        button.setTriggeredOnMouseDown(true);
    button.setToggleState(false, juce::dontSendNotification);
    button.setButtonText(offText);
}

/** The buttons' shared Arial: height min(0.8 x button height, 15), not bold. */
inline juce::Font font(const juce::Button& button)
{
    return MyArialFont::getArialFont(juce::jmin(0.8f * (float) button.getHeight(), 15.0f), false, false);
}
} // namespace MyButtonText
