#include "ChannelSelectorListBox.h"

AudioDeviceSettingsPanel::ChannelSelectorListBox::ChannelSelectorListBox(const AudioDeviceSetupDetails& s,
                                                                         BoxType t, const juce::String& noItems)
    : juce::ListBox({}, nullptr), setup(s), type(t), noItemsMessage(noItems)
{
    setModel(this);
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::refresh() {}
int AudioDeviceSettingsPanel::ChannelSelectorListBox::getBestHeight(int maxHeight) { return maxHeight; }
int AudioDeviceSettingsPanel::ChannelSelectorListBox::getNumRows() { return items.size(); }
void AudioDeviceSettingsPanel::ChannelSelectorListBox::paintListBoxItem(int, juce::Graphics&, int, int, bool) {}
void AudioDeviceSettingsPanel::ChannelSelectorListBox::listBoxItemClicked(int, const juce::MouseEvent&) {}
void AudioDeviceSettingsPanel::ChannelSelectorListBox::listBoxItemDoubleClicked(int, const juce::MouseEvent&) {}
void AudioDeviceSettingsPanel::ChannelSelectorListBox::returnKeyPressed(int) {}
void AudioDeviceSettingsPanel::ChannelSelectorListBox::paint(juce::Graphics& g) { juce::ListBox::paint(g); }
void AudioDeviceSettingsPanel::ChannelSelectorListBox::flipEnablement(int, bool) {}
bool AudioDeviceSettingsPanel::ChannelSelectorListBox::isRowActive(int) const { return false; }
