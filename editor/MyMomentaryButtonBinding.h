#pragma once

#include "MyParameterBinding.h"

class MyTextButtonBase;

/** A push button on one parameter that holds it at 1.0 while pressed: the press opens the change
    gesture and writes 1.0, the release writes 0.0 and closes the gesture. The effect acts on the
    press (a trigger) and sees the value fall at the release. The refresh leaves the button alone:
    it shows the press, not the value. */
class MyMomentaryButtonBinding : public MyParameterBinding,
                                 private juce::Button::Listener
{
public:
    MyMomentaryButtonBinding(MyEditor& editor, MyTextButtonBase& button, int parameter);
    ~MyMomentaryButtonBinding() override;

    void refresh() override {}

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void buttonClicked(juce::Button*) override;
    void buttonStateChanged(juce::Button*) override;

    MyTextButtonBase& button;
    /** A press wrote 1.0 and its release has not come yet. */
    bool held = false;
};
