#pragma once

#include "MyParameterBinding.h"

class MyJucePopup;

/** A list popup on one parameter whose items share 0..1 evenly: choosing an item writes its
    value inside one change gesture; the refresh shows the item nearest the value. */
class MyPopupBinding : public MyParameterBinding,
                       private juce::ChangeListener
{
public:
    MyPopupBinding(MyEditor& editor, MyJucePopup& popup, MyBoundParameter parameter);
    ~MyPopupBinding() override;

    void refresh() override;

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    MyJucePopup& popup;
};
