/*
 * Builds the OSC settings panel and keeps it in step with the effect's OSC endpoint. open() first
 * copies the endpoint's settings into the recorded* fields for Cancel, then fills the widgets from
 * the endpoint. After that, each committed field edit, popup choice or on/off click is written
 * straight to the effect through the listener callbacks. OK writes every field again and announces
 * the instance. Cancel writes the recorded values back, so open() must run before Cancel means
 * anything. Every path first looks up the effect through the editor and does nothing when there is
 * none.
 */
#include "OSCConfigComponent.h"

#include "MyArialFont.h"
#include "MyEditor.h"
#include "MyEffect.h"

namespace
{
const juce::Colour panelColour(165, 165, 165);
// An alpha of 28 out of 255 gives a faint dark tint over the grey panel, which marks which labels
// can be edited.
const juce::Colour fieldColour = juce::Colours::black.withAlpha((juce::uint8) 28);

// Sets the TextEditor colours too, so the in-place editor a Label opens while editing shows the
// same black text on a clear ground.
void styleLabel(juce::Label& label)
{
    label.setFont(MyArialFont::getArialFont(12.0f));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
}

// Captions are translated once here and cannot be edited, so they never reach labelTextChanged.
void styleCaption(juce::Label& label, const juce::String& text)
{
    styleLabel(label);
    label.setText(juce::translate(text), juce::dontSendNotification);
    label.setEditable(false, false, false);
}

void styleField(juce::Label& label)
{
    styleLabel(label);
    label.setColour(juce::Label::backgroundColourId, fieldColour);
    label.setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
}

void styleButton(MyJuceSimpleTextButton& button, const juce::String& offText, const juce::String& onText, bool toggles)
{
    button.setParams(offText, onText, toggles, true);
    button.textOnColour = juce::Colours::white;
    button.textOffColour = juce::Colours::black;
}
} // namespace

OSCConfigComponent::OSCConfigComponent(MyEditor* ed) : editor(ed)
{
    styleCaption(localCaption, "Local");
    styleCaption(firstAddressCaption, "IP :");
    styleCaption(firstPortCaption, "Port :");
    styleCaption(remoteCaption, "Remote");
    styleCaption(secondAddressCaption, "IP :");
    styleCaption(secondPortCaption, "Port :");

    // The third setEditable argument, false, means losing focus commits the edit rather than
    // discarding it, so clicking away still reaches labelTextChanged and the effect.
    for (auto* field : { &localPortField, &remoteAddressField, &remotePortField })
    {
        styleField(*field);
        field->setEditable(true, true, false);
        field->addListener(this);
    }

    styleField(addressPopup);
    // addressList is set only if an effect exists at construction; otherwise it stays null, the
    // popup stays empty and updateParametersFromFilter always selects index -1.
    if (auto* effect = getEffect())
    {
        addressList = &effect->getLocalAddresses();
        for (const auto& address : *addressList)
            addressPopup.addItemText(address);
    }
    // Paired with the removal in the destructor.
    addressPopup.addChangeListener(this);

    styleButton(okButton, "OK", "OK", false);
    styleButton(cancelButton, "Cancel", "Cancel", false);
    // Only this button toggles; OK and Cancel act on each click.
    styleButton(onOffButton, "Off", "On", true);
    onOffButton.setEnabled(true);
    for (auto* button : { &okButton, &cancelButton, &onOffButton })
        button->addListener(this);

    for (auto* c : std::initializer_list<juce::Component*> {
             &localCaption, &addressPopup, &firstAddressCaption, &firstPortCaption, &localPortField, &remoteCaption,
             &remoteAddressField, &secondAddressCaption, &secondPortCaption, &remotePortField, &okButton,
             &cancelButton, &onOffButton })
        addAndMakeVisible(c);

    // resized() places the widgets at fixed pixel positions inside this 274 x 50 area: two rows at
    // y 3 and 19 and the button row at y 36.
    setSize(274, 50);
}

OSCConfigComponent::~OSCConfigComponent()
{
    addressPopup.removeChangeListener(this);
}

MyEffect* OSCConfigComponent::getEffect() const
{
    return editor != nullptr ? editor->getEffect() : nullptr;
}

void OSCConfigComponent::paint(juce::Graphics& g)
{
    g.fillAll(panelColour);
}

void OSCConfigComponent::resized()
{
    localCaption.setBounds(0, 5, 40, 8);
    addressPopup.setBounds(64, 3, 94, 12);
    firstAddressCaption.setBounds(40, 5, 24, 8);
    firstPortCaption.setBounds(168, 5, 40, 8);
    localPortField.setBounds(208, 3, 56, 12);
    remoteCaption.setBounds(0, 21, 46, 8);
    remoteAddressField.setBounds(64, 19, 94, 12);
    secondAddressCaption.setBounds(40, 21, 24, 8);
    secondPortCaption.setBounds(168, 21, 40, 8);
    remotePortField.setBounds(208, 19, 56, 12);
    okButton.setBounds(64, 36, 94, 13);
    cancelButton.setBounds(171, 36, 94, 13);
    onOffButton.setBounds(7, 36, 48, 13);
}

// The recorded values are refreshed only when an effect exists; without one, the values from the
// previous open stay.
void OSCConfigComponent::open()
{
    if (auto* effect = getEffect())
    {
        recordedLocalPort = effect->getLocalPort();
        recordedReplyPort = effect->getReplyPort();
        recordedLocalIP = effect->getLocalIP();
        recordedReplyHost = effect->getReplyHost();
        recordedOn = effect->isOSCOn();
    }
    updateParametersFromFilter();
    setVisible(true);
}

void OSCConfigComponent::updateParametersFromFilter()
{
    auto* effect = getEffect();
    if (effect == nullptr)
        return;

    // dontSendNotification keeps these refreshes from calling labelTextChanged, which would write
    // the shown values back to the endpoint.
    localPortField.setText(juce::String(effect->getLocalPort()), juce::dontSendNotification);
    remotePortField.setText(juce::String(effect->getReplyPort()), juce::dontSendNotification);
    remoteAddressField.setText(effect->getReplyHost(), juce::dontSendNotification);

    // No matching entry: index -1, which shows no text.
    const int index = addressList != nullptr ? addressList->indexOf(effect->getLocalIP()) : -1;
    addressPopup.setValue((float) index, true);

    // on mirrors the endpoint so that OK writes the state last shown, not a stale one.
    on = effect->isOSCOn();
    enableInputs(on);
    onOffButton.setToggleState(on, juce::dontSendNotification);
}

// The on/off button is not in this list, so the endpoint can always be switched back on.
void OSCConfigComponent::enableInputs(bool enabled)
{
    for (auto* c : std::initializer_list<juce::Component*> { &localPortField, &remotePortField, &remoteAddressField,
                                                             &addressPopup })
        c->setEnabled(enabled);
}

// Each committed edit reaches the live endpoint at once, before OK. For example, typing 9000 into
// the local port calls setLocalPort(9000).
void OSCConfigComponent::labelTextChanged(juce::Label* label)
{
    auto* effect = getEffect();
    if (effect == nullptr)
        return;

    // A port text that does not start with a number reads as 0.
    if (label == &localPortField)
        effect->setLocalPort(localPortField.getText().getIntValue());
    else if (label == &remoteAddressField)
        effect->setReplyHost(remoteAddressField.getText());
    else if (label == &remotePortField)
        effect->setReplyPort(remotePortField.getText().getIntValue());
}

void OSCConfigComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != &addressPopup)
        return;
    if (auto* effect = getEffect())
        effect->setLocalIP(addressPopup.getCurrentText());
}

// With no effect, all three buttons are ignored and the panel stays visible, because Cancel and OK
// cannot close it either.
void OSCConfigComponent::buttonClicked(juce::Button* button)
{
    auto* effect = getEffect();
    if (effect == nullptr)
        return;

    if (button == &onOffButton)
    {
        // Reads the state after the click, then applies it to the endpoint. It refreshes the
        // fields so they show what the endpoint reports after the switch.
        on = onOffButton.getToggleState();
        enableInputs(on);
        effect->setOSCOn(on);
        updateParametersFromFilter();
    }
    else if (button == &okButton)
    {
        applyAndClose();
    }
    else if (button == &cancelButton)
    {
        cancelAndClose();
    }
}

// Reached only from buttonClicked after its null check. It hides the panel, rewrites the addresses
// and ports, then sets the switch and calls sendAlive, so the announcement goes out with the final
// settings.
void OSCConfigComponent::applyAndClose()
{
    auto* effect = getEffect();
    setVisible(false);
    effect->setLocalIP(addressPopup.getCurrentText());
    effect->setReplyHost(remoteAddressField.getText());
    effect->setLocalPort(localPortField.getText().getIntValue());
    effect->setReplyPort(remotePortField.getText().getIntValue());
    effect->setOSCOn(on);
    effect->sendAlive();
}

// Also reached only after buttonClicked's null check. The addresses are restored first, then the
// ports, then the recorded on/off state last, so a panel opened while off is switched off again
// after the ports are rebound.
void OSCConfigComponent::cancelAndClose()
{
    auto* effect = getEffect();
    setVisible(false);
    effect->setLocalIP(recordedLocalIP);
    effect->setReplyHost(recordedReplyHost);
    // While off the endpoint ignores a port: a port edited and then switched off in the panel
    // would stay bound after Cancel. Switch back on first so the recorded port is rebound.
    if (recordedOn && ! effect->isOSCOn())
        effect->setOSCOn(true);
    effect->setLocalPort(recordedLocalPort);
    effect->setReplyPort(recordedReplyPort);
    effect->setOSCOn(recordedOn);
}
