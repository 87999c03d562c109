#pragma once

#include "MyParameterBinding.h"

class MyTextButtonBase;

/** An on/off button on one parameter: a click writes 1.0 when the button is now on, 0.0 when off,
    inside one change gesture. The refresh shows the button on when the value is not 0, or with
    `onAboveHalf` when it is above 0.5.

    Bound `momentary()` to a push button firing on press, it writes 1.0 on the press and 0.0 on
    the release, each inside its own gesture: the parameter is a command the effect acts on when
    it goes on. */
class MyToggleButtonBinding : public MyParameterBinding,
                              private juce::Button::Listener
{
public:
    MyToggleButtonBinding(MyEditor& editor, MyTextButtonBase& button, MyBoundParameter parameter,
                          bool onAboveHalf = false);
    ~MyToggleButtonBinding() override;

    void refresh() override;

    MyToggleButtonBinding& momentary() noexcept
    {
        isMomentary = true;
        return *this;
    }

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void buttonClicked(juce::Button*) override;
    void buttonStateChanged(juce::Button*) override;

    MyTextButtonBase& button;
    const bool onAboveHalf;
    bool isMomentary = false;
    /** A momentary press wrote 1.0; its release writes 0.0. */
    bool pressWritten = false;
};
