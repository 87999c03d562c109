#pragma once

#include "MyParameterBinding.h"

class MyJuceLabel;

/** A value label on one parameter. The label's change messages (delivered one per step, in
    order) become: press, the change gesture opening; a step up or down, the editor's
    IncrParametre / DecrParametre; release, the gesture closing; a sync toggle, the effect's
    SetSyncMode on a syncable label. Typed text goes through the editor's setParameter (no
    gesture). The refresh shows the value text and, on a syncable label, the sync state. */
class MyValueLabelBinding : public MyParameterBinding,
                            private juce::ChangeListener,
                            private juce::Label::Listener
{
public:
    MyValueLabelBinding(MyEditor& editor, MyJuceLabel& label, MyBoundParameter parameter);
    ~MyValueLabelBinding() override;

    void refresh() override;

    /** Press and release open and close no change gesture; the steps still go through the
        editor (a label whose steps are not undo entries of their own). */
    MyValueLabelBinding& withoutGestures() noexcept
    {
        opensGestures = false;
        return *this;
    }

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void labelTextChanged(juce::Label*) override;

    MyJuceLabel& label;
    bool opensGestures = true;
};
