#pragma once

#include "AudioDeviceSettingsPanel.h"

/** One side's channel list: a tick box per channel (or channel pair in stereo-pairs mode). A
    click on the tick box, a double-click or Return switches the channel under the side's
    minimum and maximum counts; a Shift-click in the output list also switches on a run of
    neighbouring channels. Every change is applied to the device at once. */
class AudioDeviceSettingsPanel::ChannelSelectorListBox : public juce::ListBox,
                                                         public juce::ListBoxModel
{
public:
    enum BoxType { audioInputType = 0, audioOutputType = 1 };

    ChannelSelectorListBox(const AudioDeviceSetupDetails& setup, BoxType type,
                           const juce::String& noItemsText);

    /** Re-reads the device's channel names. */
    void refresh();
    /** As tall as the rows, at most `maxHeight`. */
    int getBestHeight(int maxHeight);

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override;
    void returnKeyPressed(int row) override;
    /** The no-items text goes over the rows' scrolling area, which would hide it. */
    void paintOverChildren(juce::Graphics&) override;

    /** Switches one row under the rules; `shiftWalk` adds the neighbouring run (outputs). */
    void flipEnablement(int row, bool shiftWalk);
    bool isRowActive(int row) const;
    const juce::StringArray& getItems() const noexcept { return items; }
    const juce::String& getNoItemsText() const noexcept { return noItemsMessage; }

private:
    static juce::BigInteger activeChannels(const juce::AudioDeviceManager::AudioDeviceSetup&, BoxType);

    const AudioDeviceSetupDetails setup;
    const BoxType type;
    const juce::String noItemsMessage;
    juce::StringArray items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChannelSelectorListBox)
};
