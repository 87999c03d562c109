#pragma once

#include "MyAudioDeviceSelectorComponent.h"

/** One row per MIDI input with a tick box showing whether the device manager has it enabled; a
    click on the tick box, a double-click or Return flips it. */
class MyAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox : public juce::ListBox,
                                                                          public juce::ListBoxModel
{
public:
    MidiInputSelectorComponentListBox(juce::AudioDeviceManager& manager, const juce::String& noItemsText);

    /** Re-reads the MIDI inputs; repaints when the list changed. */
    void updateDevices();
    int getBestHeight(int preferredHeight);

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override;
    void returnKeyPressed(int row) override;
    /** The no-items text goes over the rows' scrolling area, which would hide it. */
    void paintOverChildren(juce::Graphics&) override;

    void flipEnablement(int row);
    const juce::Array<juce::MidiDeviceInfo>& getDevices() const noexcept { return items; }
    const juce::String& getNoItemsText() const noexcept { return noItemsMessage; }

private:
    juce::AudioDeviceManager& deviceManager;
    const juce::String noItemsMessage;
    juce::Array<juce::MidiDeviceInfo> items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiInputSelectorComponentListBox)
};
