#include "MidiInputSelectorComponentListBox.h"

MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::MidiInputSelectorComponentListBox(
    juce::AudioDeviceManager& manager, const juce::String& noItems)
    : juce::ListBox({}, nullptr), deviceManager(manager), noItemsMessage(noItems)
{
    setModel(this);
}

void MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::updateDevices() {}
int MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::getBestHeight(int h) { return h; }
int MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::getNumRows() { return items.size(); }
void MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::paintListBoxItem(int, juce::Graphics&, int, int, bool) {}
void MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::listBoxItemClicked(int, const juce::MouseEvent&) {}
void MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::listBoxItemDoubleClicked(int, const juce::MouseEvent&) {}
void MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::returnKeyPressed(int) {}
void MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::paint(juce::Graphics& g) { juce::ListBox::paint(g); }
void MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::flipEnablement(int) {}
