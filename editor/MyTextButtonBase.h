#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the panel's flat rounded text buttons share: the button text shows while off, `onText`
    while the toggle state is on; a push button (not toggling, not firing on press) fires on
    every release, also when the pointer left it; keys go to the parent. */
class MyTextButtonBase : public juce::Button
{
public:
    explicit MyTextButtonBase(const juce::String& name);

    /** `toggles`: the click toggles the state; `triggerOnMouseDown`: it fires on press. The
        state is set off silently. */
    void setParams(const juce::String& offText, const juce::String& onText, bool toggles,
                   bool triggerOnMouseDown);
    /** The shared Arial, height min(0.8 x button height, 15). */
    virtual juce::Font getFont();
    /** Colour index 0..3 from the host highlight table; repaints. */
    void SetControlHighliteInfo(bool isHighlighted, short colourIndex);

    void mouseUp(const juce::MouseEvent&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }

    juce::String onText;
    bool isToggle = false;
    juce::Colour textOnColour { juce::Colours::black };
    juce::Colour textOffColour { juce::Colours::black };
    float cornerSize = 2.0f;
    int textIndent = 2;
    juce::Colour highlightColour { juce::Colours::transparentBlack };

protected:
    /** `down` while toggled on (toggle) or held (push), else `up`. */
    juce::Colour stateColour(juce::Colour up, juce::Colour down) const;
    /** The rounded background, the text of the state and the highlight frame. */
    void paintFace(juce::Graphics& g, juce::Colour background, juce::Colour text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyTextButtonBase)
};
