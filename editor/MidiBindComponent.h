#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "MyJuceSimpleTextButton.h"

class MyEditor;
class MidiView;

/**
    The MIDI learn panel (274 x 50): the parameter last touched and the message bound to it, with
    buttons to unbind that parameter, reset every binding, close the panel or open the full
    binding table. Both ways of leaving it (Close, View) switch MIDI learn off. The effect panel
    creates it hidden and refreshes it from its own refresh.
*/
class MidiBindComponent : public juce::Component,
                          public juce::ChangeListener,
                          public juce::Label::Listener,
                          public juce::Button::Listener
{
public:
    explicit MidiBindComponent(MyEditor* editor);
    ~MidiBindComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void buttonClicked(juce::Button*) override;
    void labelTextChanged(juce::Label*) override {}

    /** While MIDI learn is on: shows the effect's current parameter name and control message. */
    void updateParametersFromFilter();
    /** The effect panel's Midi button: shows the panel with MIDI learn on, or hides it with
        MIDI learn off when it is showing. */
    void toggleLearning();

    /** The open binding table window, or null. */
    MidiView* getMidiView() const noexcept { return midiView.get(); }
    /** True while the "Reset All" confirmation is waiting for an answer. */
    bool isResetQuestionOpen() const noexcept { return resetQuestionOpen; }
    /** The answer to the "Reset All" question: OK resets every binding. */
    void resetAllAnswered(bool ok);

    juce::Label parameterCaption { "parameter caption" };
    juce::Label messageCaption { "message caption" };
    juce::Label parameterField { "parameter field" };
    juce::Label messageField { "message field" };
    MyJuceSimpleTextButton closeButton { "Close" };
    MyJuceSimpleTextButton unbindButton { "UnBind" };
    MyJuceSimpleTextButton resetAllButton { "Reset All" };
    MyJuceSimpleTextButton viewButton { "View" };

private:
    void showBindingTable();
    void askResetAll();

    MyEditor* editor;
    std::unique_ptr<MidiView> midiView;
    bool resetQuestionOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiBindComponent)
};
