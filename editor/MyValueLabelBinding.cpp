/*
 * Binds a value label to a parameter through two channels. The label's change broadcasts carry
 * press, release, step and sync-mode events. Its text listener carries typed text, which goes to
 * the editor. refresh shows the effect's value text and, for syncable labels, the effect's sync
 * mode, without notifying.
 */
#include "MyValueLabelBinding.h"

#include "MyEditor.h"
#include "MyEffect.h"
#include "MyJuceLabel.h"

MyValueLabelBinding::MyValueLabelBinding(MyEditor& editor, MyJuceLabel& boundLabel, MyBoundParameter parameter)
    : MyParameterBinding(editor, boundLabel, std::move(parameter)), label(boundLabel)
{
    label.addChangeListener(this);
    label.addListener(this);
}

MyValueLabelBinding::~MyValueLabelBinding()
{
    label.removeListener(this);
    label.removeChangeListener(this);
}

void MyValueLabelBinding::refresh()
{
    // dontSendNotification keeps refresh from reaching labelTextChanged and writing the value
    // straight back.
    label.setText(getValueText(), juce::dontSendNotification);
    if (label.isSyncable())
        label.setSyncMode(getEffect().GetSyncMode(getParameterIndex()));
}

void MyValueLabelBinding::showHighlight(bool isHighlighted, short colourIndex)
{
    label.SetControlHighliteInfo(isHighlighted, colourIndex);
}

void MyValueLabelBinding::changeListenerCallback(juce::ChangeBroadcaster*)
{
    const int index = getParameterIndex();
    // Without a parameter index, every label event is ignored.
    if (index < 0)
        return;
    const float kind = label.getChangeKind();
    if (kind == MyJuceLabel::press)
    {
        // Press and release open and close a gesture only when opensGestures is set. Steps go
        // through the editor's increment and decrement rather than a direct write.
        if (opensGestures)
            beginGesture(index);
    }
    else if (kind == MyJuceLabel::stepUp)
        getEditor().IncrParametre(index);
    else if (kind == MyJuceLabel::stepDown)
        getEditor().DecrParametre(index);
    else if (kind == MyJuceLabel::release)
    {
        if (opensGestures)
            endGesture(index);
    }
    else if (label.isSyncable())
        getEffect().SetSyncMode(index, label.getSyncMode());
}

void MyValueLabelBinding::labelTextChanged(juce::Label*)
{
    const int index = getParameterIndex();
    // The raw text, not a number, is passed to the editor's setParameter.
    if (index >= 0)
        getEditor().setParameter(index, label.getText());
}
