#pragma once

#include "MyTextButtonBase.h"

/** A parameter's agitation selector: a click toggles the agitation on or off (the panel makes it
    toggling), a right-click or Ctrl-click opens the menu "Agitation 1".."Agitation 4". The
    background shows the group (1 red, 2 yellow, 3 green, 4 cornflower blue; darker while off).
    Choosing a group sends the action message "ChangeAgitation <parameterIndex> <value>" (value
    with six decimals, the selector value of the current state and the chosen group) when
    `parameterIndex` is 0 or more; the state and the painting follow at the panel's refresh. */
class MySelectAgitButton : public MyTextButtonBase,
                           public juce::ActionBroadcaster
{
public:
    explicit MySelectAgitButton(const juce::String& name);
    ~MySelectAgitButton() override;

    /** From the selector value: toggle state (silently) and group; repaints. */
    void setValue(float value);
    /** The selector value of the toggle state and the group shown. */
    float getAgitationID() const;

    void mouseDown(const juce::MouseEvent&) override;
    void paintButton(juce::Graphics&, bool isMouseOver, bool isButtonDown) override;

    /** The group menu a right-click opens (ids 1..groupCount). */
    juce::PopupMenu buildMenu() const;
    /** What a menu result does: 0 nothing; 1..4 the group shown, and the action message. */
    void menuItemChosen(int result);

    /** Background colour of group 1..4 while on (white for anything else). */
    static juce::Colour groupColour(int group);

    int groupCount = 4;
    juce::Colour offColour;
    juce::Colour onColour;
    int agitationNumber = 1;
    int parameterIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MySelectAgitButton)
};
