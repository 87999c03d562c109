#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Flat rounded push or toggle button. The button text shows while off, `onText` while the
    toggle state is on. A push button (not toggling) fires on every release, also when the
    pointer left it; a toggle button behaves as juce::Button. Keys go to the parent. */
class MyJuceSimpleTextButton : public juce::Button
{
public:
    explicit MyJuceSimpleTextButton(const juce::String& name);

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
    void paintButton(juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

    juce::String onText;
    bool isToggle = false;
    juce::Colour textOnColour { juce::Colours::black };
    juce::Colour textOffColour { juce::Colours::black };
    float cornerSize = 2.0f;
    juce::Colour upColour { juce::Colours::grey };
    juce::Colour downColour { juce::Colours::darkgrey };
    int textIndent = 2;
    juce::Colour highlightColour { juce::Colours::transparentBlack };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceSimpleTextButton)
};
