/*
 * Builds the options dialog's audio tab from the device manager and keeps it in step with it. Each
 * manager change, and a one-second timer, run updateAllControls(). That call syncs the type box,
 * rebuilds the settings panel only when the current type differs from the one it was built for,
 * re-reads the MIDI inputs and outputs, and lays everything out again. Edits in the boxes go
 * straight to the manager, whose change broadcast then drives the same refresh. resized() stacks
 * the controls from the top and sets the component's own height to what they use.
 */
#include "MyAudioDeviceSelectorComponent.h"

#include "MidiInputSelectorComponentListBox.h"

MyAudioDeviceSelectorComponent::MyAudioDeviceSelectorComponent(
    juce::AudioDeviceManager& dm, int minInputChannelsIn, int maxInputChannelsIn, int minOutputChannelsIn,
    int maxOutputChannelsIn, bool showMidiInputOptions, bool showMidiOutputSelector, bool showChannelsAsStereoPairsIn,
    bool hideAdvancedOptionsWithButtonIn)
    : deviceManager(dm), minOutputChannels(minOutputChannelsIn), maxOutputChannels(maxOutputChannelsIn),
      minInputChannels(minInputChannelsIn), maxInputChannels(maxInputChannelsIn),
      showChannelsAsStereoPairs(showChannelsAsStereoPairsIn),
      hideAdvancedOptionsWithButton(hideAdvancedOptionsWithButtonIn)
{
    const auto& types = deviceManager.getAvailableDeviceTypes();
    // The type box exists only when there is a choice; with a single type, updateAllControls()
    // builds the panel from index 0.
    if (types.size() > 1)
    {
        deviceTypeDropDown = std::make_unique<juce::ComboBox>();
        for (int i = 0; i < types.size(); ++i)
            deviceTypeDropDown->addItem(types[i]->getTypeName(), i + 1);
        deviceTypeDropDown->onChange = [this] { updateDeviceType(); };
        addAndMakeVisible(*deviceTypeDropDown);
        deviceTypeDropDownLabel = std::make_unique<juce::Label>(juce::String(), TRANS("Audio device type:"));
        deviceTypeDropDownLabel->setJustificationType(juce::Justification::centredRight);
        deviceTypeDropDownLabel->attachToComponent(deviceTypeDropDown.get(), true);
    }

    // No Bluetooth MIDI pairing exists on this system: paired devices show as MIDI inputs.
    if (showMidiInputOptions)
    {
        midiInputsList = std::make_unique<MidiInputSelectorComponentListBox>(
            deviceManager, "(" + TRANS("No MIDI inputs available") + ")");
        addAndMakeVisible(*midiInputsList);
        midiInputsLabel = std::make_unique<juce::Label>(juce::String(), TRANS("Active MIDI inputs:"));
        midiInputsLabel->setJustificationType(juce::Justification::topRight);
        midiInputsLabel->attachToComponent(midiInputsList.get(), true);
    }

    if (showMidiOutputSelector)
    {
        midiOutputSelector = std::make_unique<juce::ComboBox>();
        midiOutputSelector->onChange = [this] { updateMidiOutput(); };
        addAndMakeVisible(*midiOutputSelector);
        midiOutputLabel = std::make_unique<juce::Label>("lm", TRANS("MIDI Output:"));
        midiOutputLabel->attachToComponent(midiOutputSelector.get(), true);
    }

    deviceManager.addChangeListener(this);
    // No panel exists yet, so this first call builds the settings panel for the current type.
    updateAllControls();
    // The device manager announces no MIDI device changes: look once a second.
    startTimer(1000);
}

MyAudioDeviceSelectorComponent::~MyAudioDeviceSelectorComponent()
{
    // Removed so that the manager never calls back into a destroyed component; juce::Timer stops
    // its own timer on destruction.
    deviceManager.removeChangeListener(this);
}

void MyAudioDeviceSelectorComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    updateAllControls();
}

void MyAudioDeviceSelectorComponent::timerCallback()
{
    updateAllControls();
}

void MyAudioDeviceSelectorComponent::updateAllControls()
{
    const auto currentType = deviceManager.getCurrentAudioDeviceType();
    if (deviceTypeDropDown != nullptr)
        deviceTypeDropDown->setText(currentType, juce::dontSendNotification);

    if (audioDeviceSettingsComp == nullptr || audioDeviceSettingsCompType != currentType)
    {
        audioDeviceSettingsCompType = currentType;
        audioDeviceSettingsComp.reset();
        // The panel follows the box, which was just set to the current type. If that name matches
        // no item, the selected id is 0 and the index is -1. The OwnedArray then yields null, and
        // no panel is built.
        const int typeIndex = deviceTypeDropDown == nullptr ? 0 : deviceTypeDropDown->getSelectedId() - 1;
        if (auto* type = deviceManager.getAvailableDeviceTypes()[typeIndex])
        {
            AudioDeviceSetupDetails details;
            details.manager = &deviceManager;
            details.minNumInputChannels = minInputChannels;
            details.maxNumInputChannels = maxInputChannels;
            details.minNumOutputChannels = minOutputChannels;
            details.maxNumOutputChannels = maxOutputChannels;
            details.useStereoPairs = showChannelsAsStereoPairs;
            audioDeviceSettingsComp = std::make_unique<AudioDeviceSettingsPanel>(*type, details,
                                                                                 hideAdvancedOptionsWithButton);
            addAndMakeVisible(*audioDeviceSettingsComp);
            // The panel keeps its own height and only takes the full width here; resized() moves
            // it below the type box.
            audioDeviceSettingsComp->setSize(getWidth(), audioDeviceSettingsComp->getHeight());
            audioDeviceSettingsComp->updateAllControls();
        }
    }

    if (midiInputsList != nullptr)
        midiInputsList->updateDevices();
    if (midiOutputSelector != nullptr)
        refreshMidiOutputs();
    // Layout runs on every refresh, since a rebuilt panel or a changed MIDI list can have a
    // different height.
    resized();
}

void MyAudioDeviceSelectorComponent::refreshMidiOutputs()
{
    midiOutputSelector->clear(juce::dontSendNotification);
    currentMidiOutputs = juce::MidiOutput::getAvailableDevices();
    // Id -1 stands for no output; real outputs take index plus one, which updateMidiOutput() maps
    // back to currentMidiOutputs.
    midiOutputSelector->addItem("<< " + TRANS("none") + " >>", -1);
    midiOutputSelector->addSeparator();
    const auto defaultId = deviceManager.getDefaultMidiOutputIdentifier();
    for (int i = 0; i < currentMidiOutputs.size(); ++i)
    {
        midiOutputSelector->addItem(currentMidiOutputs[i].name, i + 1);
        // Only the manager's default output is preselected; with no default set, the box shows no
        // selection.
        if (defaultId.isNotEmpty() && currentMidiOutputs[i].identifier == defaultId)
            midiOutputSelector->setSelectedId(i + 1, juce::dontSendNotification);
    }
}

void MyAudioDeviceSelectorComponent::updateDeviceType()
{
    if (auto* type = deviceManager.getAvailableDeviceTypes()[deviceTypeDropDown->getSelectedId() - 1])
    {
        // Dropping the panel makes updateAllControls() build a new one for the new type, whatever
        // name comparison it would otherwise make.
        audioDeviceSettingsComp.reset();
        deviceManager.setCurrentAudioDeviceType(type->getTypeName(), true);
        updateAllControls();
    }
}

void MyAudioDeviceSelectorComponent::updateMidiOutput()
{
    const int id = midiOutputSelector->getSelectedId();
    // An empty identifier, from the "none" item, clears the manager's default MIDI output.
    deviceManager.setDefaultMidiOutputDevice(id == -1 ? juce::String() : currentMidiOutputs[id - 1].identifier);
}

void MyAudioDeviceSelectorComponent::childBoundsChanged(juce::Component* child)
{
    if (child != nullptr && child == audioDeviceSettingsComp.get())
        resized();
}

void MyAudioDeviceSelectorComponent::resized()
{
    const int space = itemHeight / 4;
    // Controls sit in a column that starts at 35% of the width and spans 60% of it, 15 pixels from
    // the top. The 3000 height is only room to remove from; the height actually used is read back
    // from r.getY() at the end.
    juce::Rectangle<int> r(proportionOfWidth(0.35f), 15, proportionOfWidth(0.6f), 3000);

    if (deviceTypeDropDown != nullptr)
    {
        deviceTypeDropDown->setBounds(r.removeFromTop(itemHeight));
        r.removeFromTop(space * 3);
    }
    if (audioDeviceSettingsComp != nullptr)
    {
        // The settings panel spans the full width, unlike the column, and is laid out again at its
        // new position.
        audioDeviceSettingsComp->setBounds(0, r.getY(), getWidth(), audioDeviceSettingsComp->getHeight());
        audioDeviceSettingsComp->resized();
        r.removeFromTop(audioDeviceSettingsComp->getHeight() + space);
    }
    if (midiInputsList != nullptr)
    {
        midiInputsList->setRowHeight(juce::jmin(22, itemHeight));
        // What is left below, after one gap and one item kept for the MIDI output box. With height
        // 400, r at y 200, item 24 and gap 6, room is 170, and the list gets its best height for
        // min(192, 170) = 170.
        const int room = getHeight() - r.getY() - space - itemHeight;
        midiInputsList->setBounds(r.removeFromTop(midiInputsList->getBestHeight(juce::jmin(itemHeight * 8, room))));
        r.removeFromTop(space);
    }
    if (midiOutputSelector != nullptr)
        midiOutputSelector->setBounds(r.removeFromTop(itemHeight));
    r.removeFromTop(itemHeight);
    // The component's height ends one item below the last control. If this changes the height,
    // resized() runs once more, computes the same height and stops there.
    setSize(getWidth(), r.getY());
}
