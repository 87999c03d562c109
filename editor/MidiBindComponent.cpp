/*
 * Runs the MIDI learn panel, a 274 by 50 strip with two captions, two read-only fields and four
 * buttons. Every action first fetches the effect through the editor and does nothing when there is
 * none. toggleLearning() and the Close and View buttons keep the panel's visibility and the
 * effect's MIDI-bind mode in step. Reset All asks through a native OK/Cancel box whose answer
 * comes back later through a SafePointer. View opens the binding table, owned by midiView, and
 * releases it when that window's modal state ends.
 */
#include "MidiBindComponent.h"

#include "MidiView.h"
#include "MyArialFont.h"
#include "MyEditor.h"
#include "MyEffect.h"

namespace
{
const juce::Colour panelColour(165, 165, 165);
// Fields are tinted with a faint translucent black, so they stand out from the grey panel.
const juce::Colour fieldColour = juce::Colours::black.withAlpha((juce::uint8) 28);

// Only fields get the tinted background and an invisible outline; captions show plain text.
void styleLabel(juce::Label& label, bool isField)
{
    label.setFont(MyArialFont::getArialFont(12.0f));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setEditable(false, false, false);
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    if (isField)
    {
        label.setColour(juce::Label::backgroundColourId, fieldColour);
        label.setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    }
}

// The same text serves both button states, drawn white in one state and black in the other.
void styleActionButton(MyJuceSimpleTextButton& button, const juce::String& text)
{
    button.setParams(text, text, false, true);
    button.textOnColour = juce::Colours::white;
    button.textOffColour = juce::Colours::black;
}
} // namespace

MidiBindComponent::MidiBindComponent(MyEditor* ed) : editor(ed)
{
    parameterCaption.setText(juce::translate("Parameter :"), juce::dontSendNotification);
    messageCaption.setText(juce::translate("Message :"), juce::dontSendNotification);
    // This text shows until updateParametersFromFilter() writes the current message.
    messageField.setText(juce::translate("Gain"), juce::dontSendNotification);
    for (auto* label : { &parameterCaption, &messageCaption })
        styleLabel(*label, false);
    for (auto* label : { &parameterField, &messageField })
        styleLabel(*label, true);

    closeButton.setButtonText(juce::translate("Close"));
    styleActionButton(unbindButton, "UnBind");
    styleActionButton(resetAllButton, "Reset All");
    styleActionButton(viewButton, "View");

    for (auto* c : std::initializer_list<juce::Component*> { &parameterCaption, &messageCaption, &parameterField,
                                                             &messageField, &closeButton, &unbindButton,
                                                             &resetAllButton, &viewButton })
        addAndMakeVisible(c);

    // The panel listens to all four buttons and tells them apart by address in buttonClicked().
    for (auto* b : { &closeButton, &unbindButton, &resetAllButton, &viewButton })
        b->addListener(this);

    setSize(274, 50);
}

MidiBindComponent::~MidiBindComponent()
{
    // The table window dies with the panel: it must not outlive the editor that opened it.
    midiView.reset();
}

void MidiBindComponent::paint(juce::Graphics& g)
{
    g.fillAll(panelColour);
}

void MidiBindComponent::resized()
{
    parameterCaption.setBounds(0, 9, 72, 16);
    messageCaption.setBounds(0, 27, 72, 13);
    parameterField.setBounds(62, 9, 94, 16);
    messageField.setBounds(62, 27, 94, 16);
    closeButton.setBounds(208, 9, 61, 16);
    unbindButton.setBounds(158, 9, 48, 16);
    resetAllButton.setBounds(208, 27, 61, 16);
    viewButton.setBounds(158, 27, 48, 16);
}

void MidiBindComponent::updateParametersFromFilter()
{
    auto* effect = editor != nullptr ? editor->getEffect() : nullptr;
    // Outside bind mode the fields keep whatever they last showed.
    if (effect == nullptr || ! effect->isMidiBind())
        return;
    parameterField.setText(effect->getCurrentParameterName(), juce::dontSendNotification);
    messageField.setText(effect->getCurrentControlMessage(), juce::dontSendNotification);
}

void MidiBindComponent::toggleLearning()
{
    auto* effect = editor != nullptr ? editor->getEffect() : nullptr;
    if (effect == nullptr)
        return;
    // Visibility doubles as the learning state. Hiding the panel always turns bind mode off.
    if (isVisible())
    {
        setVisible(false);
        effect->setMidiBind(false);
        return;
    }
    // The panel shows the parameter last touched and its message only while learning.
    effect->setMidiBind(true);
    setVisible(true);
    updateParametersFromFilter();
}

void MidiBindComponent::buttonClicked(juce::Button* button)
{
    auto* effect = editor != nullptr ? editor->getEffect() : nullptr;
    if (effect == nullptr)
        return;

    // Close does the same as toggling the panel off.
    if (button == &closeButton)
    {
        setVisible(false);
        effect->setMidiBind(false);
    }
    else if (button == &unbindButton)
    {
        effect->unBindCurrentParameter();
    }
    else if (button == &resetAllButton)
    {
        askResetAll();
    }
    else if (button == &viewButton)
    {
        // The panel is hidden and learning is stopped before the table opens, so no binding is
        // made while it is shown.
        setVisible(false);
        effect->setMidiBind(false);
        showBindingTable();
    }
}

void MidiBindComponent::askResetAll()
{
    // A button that fires on press and on release would otherwise ask twice.
    if (resetQuestionOpen)
        return;
    resetQuestionOpen = true;

    // If the panel is deleted before the answer arrives, the callback does nothing.
    juce::Component::SafePointer<MidiBindComponent> safeThis(this);
    juce::NativeMessageBox::showOkCancelBox(juce::MessageBoxIconType::WarningIcon, "Reset All MIDI Bindings",
                                            "Press 'OK' to reset all MIDI Bindings", this,
                                            juce::ModalCallbackFunction::create([safeThis](int result) {
                                                if (auto* panel = safeThis.getComponent())
                                                    panel->resetAllAnswered(result != 0);
                                            }));
}

void MidiBindComponent::resetAllAnswered(bool ok)
{
    // The flag clears on either answer, so the next press asks again.
    resetQuestionOpen = false;
    auto* effect = editor != nullptr ? editor->getEffect() : nullptr;
    if (ok && effect != nullptr)
        effect->ResetAllMidiBinding();
}

void MidiBindComponent::showBindingTable()
{
    // Only one table window can be open at a time; a second View press is ignored while one
    // exists.
    if (midiView != nullptr)
        return;

    midiView = std::make_unique<MidiView>(editor->getEffect(), this);

    // Modal without a modal loop: the window is deleted when its modal state ends, unless the
    // panel (and with it the window) is gone first.
    juce::Component::SafePointer<MidiBindComponent> safeThis(this);
    // The window is not deleted on dismissal, because false is passed. Instead the callback
    // ignores its result and resets midiView, which frees the window.
    midiView->enterModalState(true, juce::ModalCallbackFunction::create([safeThis](int) {
                                  if (auto* panel = safeThis.getComponent())
                                      panel->midiView.reset();
                              }),
                              false);
}
