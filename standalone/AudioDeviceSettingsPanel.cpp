#include "AudioDeviceSettingsPanel.h"

#include "ChannelSelectorListBox.h"

AudioDeviceSettingsPanel::AudioDeviceSettingsPanel(juce::AudioIODeviceType& t, const AudioDeviceSetupDetails& s,
                                                   bool hideAdvanced)
    : type(t), setup(s), hideAdvancedOptionsWithButton(hideAdvanced)
{
}

AudioDeviceSettingsPanel::~AudioDeviceSettingsPanel() = default;

void AudioDeviceSettingsPanel::updateAllControls() {}
void AudioDeviceSettingsPanel::resized() {}
void AudioDeviceSettingsPanel::changeListenerCallback(juce::ChangeBroadcaster*) { updateAllControls(); }
void AudioDeviceSettingsPanel::updateConfig(bool, bool, bool, bool) {}
