#pragma once

#include "AudioDeviceSetupDetails.h"
#include "SimpleDeviceManagerInputLevelMeter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The part of the device panel that belongs to one device type: output and input device boxes,
    test button and input level meter, the channel lists, sample rate and buffer size, and the
    control-panel and reset buttons when the device has a control panel. Controls appear and
    disappear with their conditions at every refresh (every device manager change). Every
    choice is applied to the device manager at once; a failure shows "Error when trying to open
    audio device!". */
class AudioDeviceSettingsPanel : public juce::Component,
                                 public juce::ChangeListener
{
public:
    class ChannelSelectorListBox;

    AudioDeviceSettingsPanel(juce::AudioIODeviceType& type, const AudioDeviceSetupDetails& setup,
                             bool hideAdvancedOptionsWithButton);
    ~AudioDeviceSettingsPanel() override;

    /** Recreates, removes and refills the controls for the current device, then lays out. */
    void updateAllControls();
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    /** Applies the device boxes' (or rate and size boxes') choice. */
    void updateConfig(bool updateOutputDevice, bool updateInputDevice, bool updateSampleRate,
                      bool updateBufferSize);

    juce::ComboBox* getOutputDeviceBox() const noexcept { return outputDeviceDropDown.get(); }
    juce::ComboBox* getInputDeviceBox() const noexcept { return inputDeviceDropDown.get(); }
    juce::ComboBox* getSampleRateBox() const noexcept { return sampleRateDropDown.get(); }
    juce::ComboBox* getBufferSizeBox() const noexcept { return bufferSizeDropDown.get(); }
    ChannelSelectorListBox* getOutputChannelList() const noexcept { return outputChanList.get(); }
    ChannelSelectorListBox* getInputChannelList() const noexcept { return inputChanList.get(); }
    juce::TextButton* getTestButton() const noexcept { return testButton.get(); }
    juce::TextButton* getControlPanelButton() const noexcept { return showUIButton.get(); }
    juce::TextButton* getResetButton() const noexcept { return resetDeviceButton.get(); }
    juce::ToggleButton* getShowAdvancedButton() const noexcept { return showAdvancedSettingsButton.get(); }

private:
    void updateOutputsComboBox();
    void updateInputsComboBox();
    void updateSampleRateComboBox(juce::AudioIODevice*);
    void updateBufferSizeComboBox(juce::AudioIODevice*);
    void updateControlPanelButton();
    void updateResetButton();
    void updateChannelLists(juce::AudioIODevice*);
    void showDeviceControlPanel();
    void resetDevice();
    void showAdvanced();
    void fillDeviceBox(juce::ComboBox&, bool inputs);
    /** The open device's name, or the no-device item when that side is closed. */
    void selectOpenDevice(juce::ComboBox*, bool inputs);
    juce::String noDeviceText() const;

    juce::AudioIODeviceType& type;
    const AudioDeviceSetupDetails setup;
    bool hideAdvancedOptionsWithButton;
    bool showAdvancedSettings = false;
    const int itemHeight = 24;

    std::unique_ptr<juce::ComboBox> outputDeviceDropDown, inputDeviceDropDown, sampleRateDropDown,
        bufferSizeDropDown;
    std::unique_ptr<juce::Label> outputDeviceLabel, inputDeviceLabel, sampleRateLabel, bufferSizeLabel,
        inputChanLabel, outputChanLabel;
    std::unique_ptr<juce::TextButton> testButton;
    std::unique_ptr<SimpleDeviceManagerInputLevelMeter> inputLevelMeter;
    std::unique_ptr<juce::TextButton> showUIButton, resetDeviceButton;
    std::unique_ptr<juce::ToggleButton> showAdvancedSettingsButton;
    std::unique_ptr<ChannelSelectorListBox> inputChanList, outputChanList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioDeviceSettingsPanel)
};
