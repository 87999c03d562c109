/*
 * Connects a popup to one parameter. The binding listens to the popup's change broadcasts and
 * writes the chosen value as one complete gesture. `refresh` sets the popup silently, and
 * highlights go to the popup's own highlight.
 */
#include "MyPopupBinding.h"

#include "MyJucePopup.h"

MyPopupBinding::MyPopupBinding(MyEditor& editor, MyJucePopup& boundPopup, MyBoundParameter parameter)
    : MyParameterBinding(editor, boundPopup, std::move(parameter)), popup(boundPopup)
{
    // Registered here and removed in the destructor, so the popup must outlive the binding.
    popup.addChangeListener(this);
}

MyPopupBinding::~MyPopupBinding()
{
    popup.removeChangeListener(this);
}

void MyPopupBinding::refresh()
{
    // `false` keeps this update from broadcasting back into `changeListenerCallback` and writing
    // the value again.
    popup.setValue(getValue(), false);
}

void MyPopupBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    popup.SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MyPopupBinding::changeListenerCallback(juce::ChangeBroadcaster*)
{
    writeInGesture(popup.getValue(false));
}
