/*
 * Applies the panel's choices to the device manager and lays the panel out. updateConfig copies
 * the manager's current setup, changes only the part whose control fired and applies the result.
 * On failure it puts back the setup that worked and warns the user. resized stacks whichever
 * controls exist in one column and sets the panel's own height to the space they used.
 */
#include "AudioDeviceSettingsPanel.h"

#include "ChannelSelectorListBox.h"

namespace
{
// A box that does not exist keeps the manager's current name. The no-device item (id -1) gives an
// empty name, which asks the manager for no device on that side.
juce::String chosenDeviceName(const juce::ComboBox* box, const juce::String& current)
{
    if (box == nullptr)
        return current;
    return box->getSelectedId() < 0 ? juce::String() : box->getText();
}
} // namespace

void AudioDeviceSettingsPanel::updateConfig(bool updateOutputDevice, bool updateInputDevice, bool updateSampleRate,
                                            bool updateBufferSize)
{
    const auto previous = setup.manager->getAudioDeviceSetup();
    const bool hadDevice = setup.manager->getCurrentAudioDevice() != nullptr;
    auto config = previous;
    juce::String error;

    // Both names are read whichever box changed, so the other side keeps whatever its box shows.
    if (updateOutputDevice || updateInputDevice)
    {
        config.outputDeviceName = chosenDeviceName(outputDeviceDropDown.get(), config.outputDeviceName);
        config.inputDeviceName = chosenDeviceName(inputDeviceDropDown.get(), config.inputDeviceName);
        // For a combined type, the single output box names both sides.
        if (!type.hasSeparateInputsAndOutputs())
            config.inputDeviceName = config.outputDeviceName;
        // The side whose device changed starts on that device's default channels.
        if (updateInputDevice)
            config.useDefaultInputChannels = true;
        else
            config.useDefaultOutputChannels = true;

        // `true` makes the manager treat this as the user's chosen device. The boxes are then
        // reselected from what actually opened, which differs from the choice when the open fails.
        error = setup.manager->setAudioDeviceSetup(config, true);
        selectOpenDevice(inputDeviceDropDown.get(), true);
        selectOpenDevice(outputDeviceDropDown.get(), false);
        updateControlPanelButton();
        resized();
    }
    else if (updateSampleRate && sampleRateDropDown != nullptr && sampleRateDropDown->getSelectedId() > 0)
    {
        // The rate box's ids are whole Hz, so the id is the rate itself. A selection id of 0 or
        // less, meaning nothing is selected, changes nothing.
        config.sampleRate = sampleRateDropDown->getSelectedId();
        error = setup.manager->setAudioDeviceSetup(config, true);
    }
    else if (updateBufferSize && bufferSizeDropDown != nullptr && bufferSizeDropDown->getSelectedId() > 0)
    {
        config.bufferSize = bufferSizeDropDown->getSelectedId();
        error = setup.manager->setAudioDeviceSetup(config, true);
    }

    // On success nothing more is done here; the manager's change broadcast refreshes the controls.
    if (error.isEmpty())
        return;
    // The device manager closes the device it could not open: go back to the one that worked.
    if (hadDevice)
    {
        setup.manager->setAudioDeviceSetup(previous, true);
        updateAllControls();
    }
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon,
                                           TRANS("Error when trying to open audio device!"), error);
}

void AudioDeviceSettingsPanel::resized()
{
    // Controls in a column from 35 % of the width, labels to their left.
    const int h = itemHeight;
    const int space = h / 4;
    const int maxListBoxHeight = 100;
    // The column is 60 % of the width wide. Its 3000-pixel height is only an upper bound: the
    // height actually used is read back from r.getY() at the end.
    juce::Rectangle<int> r(proportionOfWidth(0.35f), 0, proportionOfWidth(0.6f), 3000);

    if (outputDeviceDropDown != nullptr)
    {
        auto row = r.removeFromTop(h);
        if (testButton != nullptr)
        {
            // The test button takes the right end of the output row. With itemHeight 24 the gap is
            // 24 / 4 = 6 px.
            testButton->changeWidthToFitText(h);
            testButton->setBounds(row.removeFromRight(testButton->getWidth()));
            row.removeFromRight(space);
        }
        outputDeviceDropDown->setBounds(row);
        r.removeFromTop(space);
    }
    if (inputDeviceDropDown != nullptr)
    {
        auto row = r.removeFromTop(h);
        // The input meter reuses the test button's width so the two rows line up, and falls back
        // to a sixth of the row when there is no test button.
        const int meterWidth = testButton != nullptr ? testButton->getWidth() : row.getWidth() / 6;
        inputLevelMeter->setBounds(row.removeFromRight(meterWidth));
        row.removeFromRight(space);
        inputDeviceDropDown->setBounds(row);
        r.removeFromTop(space);
    }
    for (auto* list : { outputChanList.get(), inputChanList.get() })
    {
        if (list == nullptr)
            continue;
        // Rows are at most 22 px high and each list is at most 100 px tall. Its label is centred
        // vertically on the list, in the space to the left of the column.
        list->setRowHeight(juce::jmin(22, h));
        list->setBounds(r.removeFromTop(list->getBestHeight(maxListBoxHeight)));
        if (auto* label = list == outputChanList.get() ? outputChanLabel.get() : inputChanLabel.get())
            label->setBounds(0, list->getBounds().getCentreY() - h / 2, r.getX(), h);
        r.removeFromTop(space);
    }
    r.removeFromTop(space * 2);

    // The toggle is placed only once both the rate and size boxes exist, which happens only while
    // a device is open.
    if (showAdvancedSettingsButton != nullptr && sampleRateDropDown != nullptr && bufferSizeDropDown != nullptr)
    {
        showAdvancedSettingsButton->setBounds(r.removeFromTop(h));
        showAdvancedSettingsButton->changeWidthToFitText();
        r.removeFromTop(space);
    }
    // Without a toggle, the advanced controls are always shown. Hidden boxes take no rows, so the
    // panel becomes shorter.
    const bool advancedShown = showAdvancedSettingsButton == nullptr || showAdvancedSettings;
    for (auto* box : { sampleRateDropDown.get(), bufferSizeDropDown.get() })
    {
        if (box == nullptr)
            continue;
        box->setVisible(advancedShown);
        if (advancedShown)
        {
            box->setBounds(r.removeFromTop(h));
            r.removeFromTop(space);
        }
    }
    r.removeFromTop(space);

    if (showUIButton != nullptr || resetDeviceButton != nullptr)
    {
        // The button row is kept even when both buttons are hidden.
        auto buttons = r.removeFromTop(h);
        for (auto* b : { showUIButton.get(), resetDeviceButton.get() })
        {
            if (b == nullptr)
                continue;
            b->setVisible(advancedShown);
            b->changeWidthToFitText(h);
            b->setBounds(buttons.removeFromLeft(b->getWidth()));
            buttons.removeFromLeft(space);
        }
        r.removeFromTop(space);
    }
    // The height becomes the bottom of the last row, and the width is left alone. If the height
    // changes, setSize calls resized again, and that second pass arrives at the same height.
    setSize(getWidth(), r.getY());
}
