#pragma once

#include "MyTextButtonBase.h"

/** Flat rounded push or toggle button. The button text shows while off, `onText` while the
    toggle state is on. A push button (not toggling) fires on every release, also when the
    pointer left it; a toggle button behaves as juce::Button. Keys go to the parent. */
class MyJuceSimpleTextButton : public MyTextButtonBase
{
public:
    explicit MyJuceSimpleTextButton(const juce::String& name);

    void paintButton(juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

    juce::Colour upColour { juce::Colours::grey };
    juce::Colour downColour { juce::Colours::darkgrey };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceSimpleTextButton)
};
