/*
 * Builds and refreshes the device panel for one device type. The constructor scans the type for
 * devices and registers for device manager changes. Each change runs updateAllControls, which
 * creates a control when its condition first holds and destroys it when the condition fails. It
 * then refills the combo boxes without notifications and lays the panel out through resized. The
 * user's choices flow back through onChange lambdas into updateConfig, while the buttons call the
 * manager directly for the test tone and the reset. Each label is attached to the control it names
 * and is reset together with it.
 */
#include "AudioDeviceSettingsPanel.h"

#include "ChannelSelectorListBox.h"
#include "MyAudioDeviceSelectorComponent.h"

namespace
{
// Creates a right-justified label attached to the left of `owner`. The caller keeps the returned
// pointer next to the control's, and resets both together.
std::unique_ptr<juce::Label> labelFor(juce::Component& owner, const juce::String& text)
{
    auto label = std::make_unique<juce::Label>(juce::String(), text);
    label->setJustificationType(juce::Justification::centredRight);
    label->attachToComponent(&owner, true);
    return label;
}

// The button is already added to `parent` and visible. Ownership stays with the caller's
// unique_ptr, so resetting that pointer takes the button out of the panel.
std::unique_ptr<juce::TextButton> makeButton(juce::Component& parent, const juce::String& text,
                                             const juce::String& tooltip, std::function<void()> onClick)
{
    auto button = std::make_unique<juce::TextButton>(text, tooltip);
    button->onClick = std::move(onClick);
    parent.addAndMakeVisible(*button);
    return button;
}
} // namespace

AudioDeviceSettingsPanel::AudioDeviceSettingsPanel(juce::AudioIODeviceType& t, const AudioDeviceSetupDetails& s,
                                                   bool hideAdvanced)
    : type(t), setup(s), hideAdvancedOptionsWithButton(hideAdvanced)
{
    // The toggle exists only when asked for. Without it, resized shows the sample rate and buffer
    // size boxes and the control buttons at all times.
    if (hideAdvancedOptionsWithButton)
    {
        showAdvancedSettingsButton = std::make_unique<juce::ToggleButton>(TRANS("Show advanced settings..."));
        showAdvancedSettingsButton->onClick = [this] { showAdvanced(); };
        addAndMakeVisible(*showAdvancedSettingsButton);
    }
    // The type's device names must be scanned before fillDeviceBox and selectOpenDevice can read
    // them from the type.
    type.scanForDevices();
    // Paired with the removal in the destructor; the manager in `setup` must outlive the panel.
    setup.manager->addChangeListener(this);
}

AudioDeviceSettingsPanel::~AudioDeviceSettingsPanel()
{
    setup.manager->removeChangeListener(this);
}

juce::String AudioDeviceSettingsPanel::noDeviceText() const
{
    return "<< " + TRANS("none") + " >>";
}

void AudioDeviceSettingsPanel::changeListenerCallback(juce::ChangeBroadcaster*)
{
    updateAllControls();
}

void AudioDeviceSettingsPanel::updateAllControls()
{
    updateOutputsComboBox();
    updateInputsComboBox();
    updateControlPanelButton();
    updateResetButton();

    // With no open device, every device-dependent control and its label is destroyed. The device
    // boxes stay, showing the no-device item (id -1).
    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        updateChannelLists(device);
        updateSampleRateComboBox(device);
        updateBufferSizeComboBox(device);
    }
    else
    {
        outputChanLabel.reset();
        outputChanList.reset();
        inputChanLabel.reset();
        inputChanList.reset();
        sampleRateLabel.reset();
        sampleRateDropDown.reset();
        bufferSizeLabel.reset();
        bufferSizeDropDown.reset();
        if (outputDeviceDropDown != nullptr)
            outputDeviceDropDown->setSelectedId(-1, juce::dontSendNotification);
        if (inputDeviceDropDown != nullptr)
            inputDeviceDropDown->setSelectedId(-1, juce::dontSendNotification);
    }
    // resized also sets the panel's height, so the parent sees the new size after every refresh.
    resized();
}

void AudioDeviceSettingsPanel::updateChannelLists(juce::AudioIODevice*)
{
    // A channel list is built only if the application accepts channels on that side. Once built,
    // it is kept and refreshed on later updates rather than rebuilt.
    if (setup.maxNumOutputChannels > 0)
    {
        if (outputChanList == nullptr)
        {
            outputChanList = std::make_unique<ChannelSelectorListBox>(setup, ChannelSelectorListBox::audioOutputType,
                                                                      TRANS("(no audio output channels found)"));
            addAndMakeVisible(*outputChanList);
            outputChanLabel = labelFor(*outputChanList, TRANS("Active output channels:"));
        }
        outputChanList->refresh();
    }
    if (setup.maxNumInputChannels > 0)
    {
        if (inputChanList == nullptr)
        {
            inputChanList = std::make_unique<ChannelSelectorListBox>(setup, ChannelSelectorListBox::audioInputType,
                                                                     TRANS("(no audio input channels found)"));
            addAndMakeVisible(*inputChanList);
            inputChanLabel = labelFor(*inputChanList, TRANS("Active input channels:"));
        }
        inputChanList->refresh();
    }
}

void AudioDeviceSettingsPanel::updateOutputsComboBox()
{
    // For a type without separate inputs and outputs, this single box is shown even when no
    // outputs are accepted, and it is labelled "Device:". updateConfig then uses its choice for
    // both sides.
    if (setup.maxNumOutputChannels > 0 || !type.hasSeparateInputsAndOutputs())
    {
        if (outputDeviceDropDown == nullptr)
        {
            outputDeviceDropDown = std::make_unique<juce::ComboBox>();
            outputDeviceDropDown->onChange = [this] { updateConfig(true, false, false, false); };
            addAndMakeVisible(*outputDeviceDropDown);
            const bool separate = type.hasSeparateInputsAndOutputs();
            outputDeviceLabel = labelFor(*outputDeviceDropDown, separate ? TRANS("Output:") : TRANS("Device:"));
            // The test button is created only together with the output box, and only when outputs
            // are accepted. Nothing in this panel removes it afterwards.
            if (setup.maxNumOutputChannels > 0)
                testButton = makeButton(*this, TRANS("Test"), TRANS("Plays a test tone"),
                                        [this] { setup.manager->playTestSound(); });
        }
        // Refilled on each update from the type's current names. fillDeviceBox leaves id -1
        // selected, and selectOpenDevice then picks the open device.
        fillDeviceBox(*outputDeviceDropDown, false);
    }
    // Called even when no box exists; selectOpenDevice returns at once for a null box.
    selectOpenDevice(outputDeviceDropDown.get(), false);
}

void AudioDeviceSettingsPanel::updateInputsComboBox()
{
    // An input box appears only for types with separate sides; for a combined type the output box
    // covers the input as well.
    if (setup.maxNumInputChannels > 0 && type.hasSeparateInputsAndOutputs())
    {
        if (inputDeviceDropDown == nullptr)
        {
            inputDeviceDropDown = std::make_unique<juce::ComboBox>();
            inputDeviceDropDown->onChange = [this] { updateConfig(false, true, false, false); };
            addAndMakeVisible(*inputDeviceDropDown);
            inputDeviceLabel = labelFor(*inputDeviceDropDown, TRANS("Input:"));
            // The input level meter shares the input box's lifetime. resized places the meter in
            // the same row as the box.
            inputLevelMeter = std::make_unique<SimpleDeviceManagerInputLevelMeter>(*setup.manager);
            addAndMakeVisible(*inputLevelMeter);
        }
        fillDeviceBox(*inputDeviceDropDown, true);
    }
    selectOpenDevice(inputDeviceDropDown.get(), true);
}

void AudioDeviceSettingsPanel::fillDeviceBox(juce::ComboBox& box, bool inputs)
{
    box.clear(juce::dontSendNotification);
    const auto names = type.getDeviceNames(inputs);
    for (int i = 0; i < names.size(); ++i)
        box.addItem(names[i], i + 1);
    box.addItem(noDeviceText(), -1);
    box.setSelectedId(-1, juce::dontSendNotification);
}

void AudioDeviceSettingsPanel::selectOpenDevice(juce::ComboBox* box, bool inputs)
{
    if (box == nullptr)
        return;
    // getIndexOfDevice gives -1 when the open device is not on this side, which selects the
    // no-device item; an index of 1 selects id 2. The test button is enabled only while an output
    // device is open.
    const int index = type.getIndexOfDevice(setup.manager->getCurrentAudioDevice(), inputs);
    box->setSelectedId(index < 0 ? -1 : index + 1, juce::dontSendNotification);
    if (testButton != nullptr && !inputs)
        testButton->setEnabled(index >= 0);
}

void AudioDeviceSettingsPanel::updateSampleRateComboBox(juce::AudioIODevice* device)
{
    if (sampleRateDropDown == nullptr)
    {
        sampleRateDropDown = std::make_unique<juce::ComboBox>();
        addAndMakeVisible(*sampleRateDropDown);
        sampleRateLabel = labelFor(*sampleRateDropDown, TRANS("Sample rate:"));
    }
    // onChange is detached while the box is rebuilt, so neither the refill nor the reselection can
    // reach updateConfig. The handler is attached again at the end.
    sampleRateDropDown->onChange = nullptr;
    sampleRateDropDown->clear(juce::dontSendNotification);
    for (auto rate : device->getAvailableSampleRates())
        sampleRateDropDown->addItem(juce::String(juce::roundToInt(rate)) + " Hz", juce::roundToInt(rate));
    sampleRateDropDown->setSelectedId(juce::roundToInt(device->getCurrentSampleRate()), juce::dontSendNotification);
    sampleRateDropDown->onChange = [this] { updateConfig(false, false, true, false); };
}

void AudioDeviceSettingsPanel::updateBufferSizeComboBox(juce::AudioIODevice* device)
{
    if (bufferSizeDropDown == nullptr)
    {
        bufferSizeDropDown = std::make_unique<juce::ComboBox>();
        addAndMakeVisible(*bufferSizeDropDown);
        bufferSizeLabel = labelFor(*bufferSizeDropDown, TRANS("Audio buffer size:"));
    }
    bufferSizeDropDown->onChange = nullptr;
    bufferSizeDropDown->clear(juce::dontSendNotification);
    // A device that has not reported its rate yet is shown at 48 kHz rather than dividing by 0.
    double rate = device->getCurrentSampleRate();
    if (rate <= 0.0)
        rate = 48000.0;
    for (auto size : device->getAvailableBufferSizes())
        bufferSizeDropDown->addItem(juce::String(size) + " samples (" + juce::String(size * 1000.0 / rate, 1) + " ms)",
                                    size);
    bufferSizeDropDown->setSelectedId(device->getCurrentBufferSizeSamples(), juce::dontSendNotification);
    bufferSizeDropDown->onChange = [this] { updateConfig(false, false, false, true); };
}

void AudioDeviceSettingsPanel::updateControlPanelButton()
{
    auto* device = setup.manager->getCurrentAudioDevice();
    // The control-panel button and the reset button use the same condition, so both exist together
    // or neither does.
    const bool wanted = device != nullptr && device->hasControlPanel();
    if (wanted && showUIButton == nullptr)
        showUIButton = makeButton(*this, TRANS("Control Panel"), TRANS("Opens the device's own control panel"),
                                  [this] { showDeviceControlPanel(); });
    else if (!wanted)
        showUIButton.reset();
}

void AudioDeviceSettingsPanel::updateResetButton()
{
    auto* device = setup.manager->getCurrentAudioDevice();
    const bool wanted = device != nullptr && device->hasControlPanel();
    if (wanted && resetDeviceButton == nullptr)
        resetDeviceButton = makeButton(*this, TRANS("Reset Device"),
                                       TRANS("Resets the audio interface - sometimes needed after changing a device's "
                                             "properties in its custom control panel"),
                                       [this] { resetDevice(); });
    else if (!wanted)
        resetDeviceButton.reset();
}

void AudioDeviceSettingsPanel::showDeviceControlPanel()
{
    auto* device = setup.manager->getCurrentAudioDevice();
    if (device == nullptr)
        return;
    bool changed = false;
    {
        // Blocks the application while the device's own panel is open.
        juce::Component blocker;
        // The blocker exists only inside this scope, so it leaves the desktop and its modal state
        // ends before any reset below.
        blocker.setOpaque(true);
        blocker.addToDesktop(0);
        blocker.enterModalState();
        changed = device->showControlPanel();
    }
    // A reset follows only when the device's own panel reports a change. The window is then raised
    // again, in front of where the device's panel was.
    if (changed)
    {
        resetDevice();
        getTopLevelComponent()->toFront(true);
    }
}

void AudioDeviceSettingsPanel::resetDevice()
{
    // Closing and then restarting reopens the last setup, so the device takes up what its panel
    // changed. The manager's change broadcast then reaches changeListenerCallback and refreshes
    // this panel.
    setup.manager->closeAudioDevice();
    setup.manager->restartLastAudioDevice();
}

void AudioDeviceSettingsPanel::showAdvanced()
{
    // The toggle state decides what is shown; resized hides or shows the advanced boxes and
    // buttons from it.
    showAdvancedSettings = showAdvancedSettingsButton->getToggleState();
    showAdvancedSettingsButton->setButtonText((showAdvancedSettings ? "Hide " : "Show ")
                                              + juce::String("advanced settings..."));
    resized();
}
