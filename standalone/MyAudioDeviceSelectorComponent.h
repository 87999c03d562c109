#pragma once

#include "AudioDeviceSettingsPanel.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The "Audio" tab of the options dialog: device type, the type's settings panel (devices,
    channels, rate, buffer size), the MIDI inputs and, when asked, a MIDI output box. Every
    change goes to the device manager at once. Refreshes on every device manager change and once
    a second, which keeps the MIDI input list current (the manager announces no MIDI device
    changes). */
class MyAudioDeviceSelectorComponent : public juce::Component,
                                       public juce::ChangeListener,
                                       public juce::Timer
{
public:
    class MidiInputSelectorComponentListBox;

    MyAudioDeviceSelectorComponent(juce::AudioDeviceManager& deviceManager, int minInputChannels,
                                   int maxInputChannels, int minOutputChannels, int maxOutputChannels,
                                   bool showMidiInputOptions, bool showMidiOutputSelector,
                                   bool showChannelsAsStereoPairs, bool hideAdvancedOptionsWithButton);
    ~MyAudioDeviceSelectorComponent() override;

    /** Type box, settings panel (rebuilt when the type changed), MIDI lists, layout. */
    void updateAllControls();

    void resized() override;
    /** The settings panel grows and shrinks with its controls: the rest moves with it. */
    void childBoundsChanged(juce::Component* child) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    int getItemHeight() const noexcept { return itemHeight; }
    juce::ComboBox* getDeviceTypeBox() const noexcept { return deviceTypeDropDown.get(); }
    AudioDeviceSettingsPanel* getSettingsPanel() const noexcept { return audioDeviceSettingsComp.get(); }
    MidiInputSelectorComponentListBox* getMidiInputList() const noexcept { return midiInputsList.get(); }
    juce::ComboBox* getMidiOutputBox() const noexcept { return midiOutputSelector.get(); }

    juce::AudioDeviceManager& deviceManager;

private:
    void updateDeviceType();
    void updateMidiOutput();
    void refreshMidiOutputs();

    std::unique_ptr<juce::ComboBox> deviceTypeDropDown;
    std::unique_ptr<juce::Label> deviceTypeDropDownLabel;
    std::unique_ptr<AudioDeviceSettingsPanel> audioDeviceSettingsComp;
    juce::String audioDeviceSettingsCompType;
    int itemHeight = 24;
    const int minOutputChannels, maxOutputChannels, minInputChannels, maxInputChannels;
    const bool showChannelsAsStereoPairs;
    const bool hideAdvancedOptionsWithButton;

    juce::Array<juce::MidiDeviceInfo> currentMidiOutputs;
    std::unique_ptr<MidiInputSelectorComponentListBox> midiInputsList;
    std::unique_ptr<juce::Label> midiInputsLabel;
    std::unique_ptr<juce::ComboBox> midiOutputSelector;
    std::unique_ptr<juce::Label> midiOutputLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyAudioDeviceSelectorComponent)
};
