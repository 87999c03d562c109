#include "MyAudioDeviceSelectorComponent.h"

#include "MidiInputSelectorComponentListBox.h"

MyAudioDeviceSelectorComponent::MyAudioDeviceSelectorComponent(
    juce::AudioDeviceManager& dm, int minInputChannelsIn, int maxInputChannelsIn, int minOutputChannelsIn,
    int maxOutputChannelsIn, bool showMidiInputOptions, bool showMidiOutputSelector, bool showChannelsAsStereoPairsIn,
    bool hideAdvancedOptionsWithButtonIn)
    : deviceManager(dm), minOutputChannels(minOutputChannelsIn), maxOutputChannels(maxOutputChannelsIn),
      minInputChannels(minInputChannelsIn), maxInputChannels(maxInputChannelsIn),
      showChannelsAsStereoPairs(showChannelsAsStereoPairsIn), hideAdvancedOptionsWithButton(hideAdvancedOptionsWithButtonIn)
{
    juce::ignoreUnused(showMidiInputOptions, showMidiOutputSelector);
    deviceManager.addChangeListener(this);
    startTimer(1000);
}

MyAudioDeviceSelectorComponent::~MyAudioDeviceSelectorComponent()
{
    deviceManager.removeChangeListener(this);
}

void MyAudioDeviceSelectorComponent::updateAllControls() {}
void MyAudioDeviceSelectorComponent::resized() {}
void MyAudioDeviceSelectorComponent::changeListenerCallback(juce::ChangeBroadcaster*) { updateAllControls(); }
void MyAudioDeviceSelectorComponent::timerCallback() { updateAllControls(); }
void MyAudioDeviceSelectorComponent::updateDeviceType() {}
void MyAudioDeviceSelectorComponent::updateMidiOutput() {}
void MyAudioDeviceSelectorComponent::refreshMidiOutputs() {}
