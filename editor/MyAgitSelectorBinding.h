#pragma once

#include "MyParameterBinding.h"

class MySelectAgitButton;

/** A parameter's agitation selector on its selector parameter. A click writes the selector's
    encoded value (on/off state and group) inside one change gesture; a group chosen from its menu
    arrives as the action message "ChangeAgitation <index> <value>" and is written without a
    gesture. The refresh decodes the value into the selector. */
class MyAgitSelectorBinding : public MyParameterBinding,
                              public juce::ActionListener,
                              private juce::Button::Listener
{
public:
    MyAgitSelectorBinding(MyEditor& editor, MySelectAgitButton& selector, int selectorIndex);
    ~MyAgitSelectorBinding() override;

    void refresh() override;
    /** Writes a well-formed "ChangeAgitation" message whose index is a parameter; ignores any
        other message. */
    void actionListenerCallback(const juce::String& message) override;

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void buttonClicked(juce::Button*) override;

    MySelectAgitButton& selector;
};
