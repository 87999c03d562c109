#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An image button that can also carry two texts: the button text while off, `onText` while the
    toggle state is on. The down image shows exactly while the toggle state is on; hovering and
    pressing do not change the picture. Takes no keyboard focus and consumes no keys (its
    shortcuts still work). */
class MyJuceTextButton : public juce::ImageButton
{
public:
    explicit MyJuceTextButton(const juce::String& name);

    /** `toggles`: the click toggles the state; `triggerOnMouseDown`: it fires on press. The
        state is set off silently. */
    void setParams(const juce::String& offText, const juce::String& onText, bool toggles,
                   bool triggerOnMouseDown);
    /** The two pictures: `normal` while off (also under the pointer), `down` while on. Both are
        rescaled to the button, keeping their proportions; no overlay colours. */
    void setPictures(const juce::Image& normal, const juce::Image& down, float opacityWhenOff);
    /** The shared Arial, height min(0.8 x button height, 15), not bold. */
    virtual juce::Font getFont();

    void mouseUp(const juce::MouseEvent&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }

    juce::String onText;
    bool isToggle = false;
    juce::Colour textOnColour { juce::Colours::black };
    juce::Colour textOffColour { juce::Colours::black };
    juce::Colour highlightColour { juce::Colours::transparentBlack };

protected:
    void paintButton(juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

private:
    float opacityWhenOff = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceTextButton)
};
