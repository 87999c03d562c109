#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "MyJucePopup.h"
#include "MyJuceSimpleTextButton.h"

class MyEditor;
class MyEffect;

/**
    The OSC settings panel (274 x 50): the local address reported by the effect's OSC endpoint
    (a choice among the machine's addresses), the local port it listens on, the remote address
    and port it replies and announces to, and the endpoint's on/off switch.

    The panel edits the live endpoint: a committed port or address edit takes effect at once, OK
    applies every field and announces the instance, Cancel restores what the endpoint held when
    the panel was opened. Nothing is saved. The effect panel creates it hidden and opens it with
    open().
*/
class OSCConfigComponent : public juce::Component,
                           public juce::ActionBroadcaster,
                           public juce::ChangeListener,
                           public juce::Label::Listener,
                           public juce::Button::Listener
{
public:
    explicit OSCConfigComponent(MyEditor* editor);
    ~OSCConfigComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void labelTextChanged(juce::Label*) override;
    void buttonClicked(juce::Button*) override;

    /** Records the endpoint's settings (what Cancel restores), refreshes and shows the panel. */
    void open();
    /** Shows the endpoint's ports, addresses and switch; the inputs are enabled only while on. */
    void updateParametersFromFilter();

    juce::Label localCaption { "local caption" };
    MyJucePopup addressPopup { "address popup", {} };
    juce::Label firstAddressCaption { "first address caption" };
    juce::Label firstPortCaption { "first port caption" };
    juce::Label localPortField { "local port field" };
    juce::Label remoteCaption { "remote caption" };
    juce::Label remoteAddressField { "remote address field" };
    juce::Label secondAddressCaption { "second address caption" };
    juce::Label secondPortCaption { "second port caption" };
    juce::Label remotePortField { "remote port field" };
    MyJuceSimpleTextButton okButton { "OK" };
    MyJuceSimpleTextButton cancelButton { "Cancel" };
    MyJuceSimpleTextButton onOffButton { "On/Off" };

private:
    MyEffect* getEffect() const;
    void enableInputs(bool enabled);
    void applyAndClose();
    void cancelAndClose();

    MyEditor* editor;
    const juce::StringArray* addressList = nullptr;
    bool on = false;
    int recordedLocalPort = 0;
    int recordedReplyPort = 0;
    juce::String recordedLocalIP;
    juce::String recordedReplyHost;
    bool recordedOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OSCConfigComponent)
};
