// The audio and MIDI device panel on a device manager with fake devices: its texts, the rule
// that switches channels under the application's minimum and maximum, the Shift-click walk over
// output channels, an unopenable device, the MIDI input list, and the texts of empty lists.

#include "../editor/EditorTestSupport.h"
#include "ChannelSelectorListBox.h"
#include "ChannelSelectorRules.h"
#include "FakeDeviceType.h"
#include "MessageLoop.h"
#include "MidiInputSelectorComponentListBox.h"
#include "MyAudioDeviceSelectorComponent.h"
#include "OptionsComponent.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// Builds a channel mask with one bit per listed channel; {1, 2} sets bits 1 and 2.
juce::BigInteger channels(std::initializer_list<int> list)
{
    juce::BigInteger bits;
    for (int c : list)
        bits.setBit(c);
    return bits;
}

// Lists the set bits in ascending order, joined by commas, so {0, 5} becomes "0,5" and an empty
// mask becomes "". Comparing these strings gives readable failure messages.
std::string describe(const juce::BigInteger& bits)
{
    juce::StringArray list;
    for (int i = bits.findNextSetBit(0); i >= 0; i = bits.findNextSetBit(i + 1))
        list.add(juce::String(i));
    return list.joinIntoString(",").toStdString();
}

// The combo box's item texts in list order, for comparing with an expected StringArray.
juce::StringArray itemsOf(const juce::ComboBox& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.add(box.getItemText(i));
    return items;
}

// Only direct children are searched; labels inside nested components are not found.
juce::StringArray labelsIn(const juce::Component& parent)
{
    juce::StringArray texts;
    for (auto* child : parent.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
            texts.add(label->getText());
    return texts;
}

// Like labelsIn, only direct children count.
juce::StringArray buttonsIn(const juce::Component& parent)
{
    juce::StringArray texts;
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child))
            texts.add(button->getButtonText());
    return texts;
}

/** The panel as an application with up to `maxOutputs` outputs builds it, on a fake device type
    whose first device has twelve outputs. */
struct DevicePanel : ::testing::Test
{
    // Registers a fake device type with four devices; the tests below show that Twelve has twelve
    // outputs and two inputs, Broken cannot be opened and WithPanel offers a control panel. An
    // optional second type is added only when extraType has devices. The panel is built with a
    // minimum of one input and two outputs, and the tests show an output maximum of maxOutputs.
    // The setup is then forced to 48 kHz and 256-frame buffers so the rate and buffer boxes have a
    // known selection.
    void open(int maxOutputs, std::vector<FakeDeviceSpec> extraType = {})
    {
        manager.addAudioDeviceType(std::make_unique<FakeDeviceType>(
            "Fake", std::vector<FakeDeviceSpec> { { "Twelve", 12, 2 }, { "Broken", 2, 2, false },
                                                  { "Silent", 0, 0 }, { "WithPanel", 2, 2, true, true } }));
        if (!extraType.empty())
            manager.addAudioDeviceType(std::make_unique<FakeDeviceType>("Other", extraType));
        ASSERT_EQ(manager.initialise(2, 2, nullptr, true), juce::String());
        auto setup = manager.getAudioDeviceSetup();
        setup.sampleRate = 48000.0;
        setup.bufferSize = 256;
        ASSERT_EQ(manager.setAudioDeviceSetup(setup, true), juce::String());
        panel = std::make_unique<MyAudioDeviceSelectorComponent>(manager, 1, 2, 2, maxOutputs, true, false, false,
                                                                 false);
        panel->setBounds(0, 0, 600, 600);
    }

    // Clears useDefaultOutputChannels so the given mask is used as it stands. Draining the message
    // queue lets the panel refresh its lists before the test clicks.
    void setOutputs(std::initializer_list<int> active)
    {
        auto setup = manager.getAudioDeviceSetup();
        setup.useDefaultOutputChannels = false;
        setup.outputChannels = channels(active);
        ASSERT_EQ(manager.setAudioDeviceSetup(setup, true), juce::String());
        ASSERT_TRUE(drainMessageQueue());
    }

    AudioDeviceSettingsPanel& settings() { return *panel->getSettingsPanel(); }
    AudioDeviceSettingsPanel::ChannelSelectorListBox& outputList() { return *settings().getOutputChannelList(); }
    AudioDeviceSettingsPanel::ChannelSelectorListBox& inputList() { return *settings().getInputChannelList(); }
    // Read from the open device, so the checks see what the device actually uses, not what the
    // panel shows.
    juce::BigInteger activeOutputs() { return manager.getCurrentAudioDevice()->getActiveOutputChannels(); }
    juce::BigInteger activeInputs() { return manager.getCurrentAudioDevice()->getActiveInputChannels(); }

    // Calls the list's click handler directly with a synthetic mouse event at (x, 5). In the
    // tests, x = 5 hits the tick box and x = 100 hits the channel name; mods carries modifier keys
    // such as Shift.
    void click(AudioDeviceSettingsPanel::ChannelSelectorListBox& list, int row, int x, int mods = 0)
    {
        list.listBoxItemClicked(row, mouseAt(list, (float) x, 5.0f, pressed(mods)));
        ASSERT_TRUE(drainMessageQueue());
    }

    juce::AudioDeviceManager manager;
    std::unique_ptr<MyAudioDeviceSelectorComponent> panel;
};
} // namespace

TEST_F(DevicePanel, ShowsTheDeviceItsChannelsRateAndBufferSize)
{
    open(2);
    // With only one device type registered there is no type box.
    EXPECT_EQ(panel->getDeviceTypeBox(), nullptr);  // one type only
    auto& s = settings();
    ASSERT_NE(s.getOutputDeviceBox(), nullptr);
    EXPECT_EQ(itemsOf(*s.getOutputDeviceBox()),
              (juce::StringArray { "Twelve", "Broken", "Silent", "WithPanel", "<< none >>" }));
    EXPECT_EQ(s.getOutputDeviceBox()->getText(), "Twelve");
    EXPECT_EQ(s.getInputDeviceBox()->getText(), "Twelve");
    EXPECT_EQ(itemsOf(*s.getSampleRateBox()), (juce::StringArray { "44100 Hz", "48000 Hz" }));
    EXPECT_EQ(s.getSampleRateBox()->getSelectedId(), 48000);
    // Latency texts follow the 48 kHz rate: 256 / 48000 ≈ 5.3 ms and 512 / 48000 ≈ 10.7 ms.
    EXPECT_EQ(itemsOf(*s.getBufferSizeBox()), (juce::StringArray { "256 samples (5.3 ms)", "512 samples (10.7 ms)" }));
    EXPECT_EQ(s.getBufferSizeBox()->getSelectedId(), 256);
    EXPECT_EQ(outputList().getItems().size(), 12);
    EXPECT_EQ(outputList().getItems()[11], "Out 12");
    EXPECT_EQ(inputList().getItems(), (juce::StringArray { "In 1", "In 2" }));

    const auto labels = labelsIn(s);
    for (const char* text : { "Output:", "Input:", "Active output channels:", "Active input channels:",
                              "Sample rate:", "Audio buffer size:" })
        EXPECT_TRUE(labels.contains(text)) << text;
    EXPECT_TRUE(labelsIn(*panel).contains("Active MIDI inputs:"));
    EXPECT_EQ(buttonsIn(s), juce::StringArray { "Test" });  // no control panel, no reset
    EXPECT_EQ(s.getTestButton()->getTooltip(), "Plays a test tone");
    EXPECT_EQ(panel->getMidiOutputBox(), nullptr);
    EXPECT_EQ(panel->getMidiInputList()->getNoItemsText(), "(No MIDI inputs available)");
}

TEST_F(DevicePanel, ADeviceWithItsOwnControlPanelOffersItAndAReset)
{
    open(2);
    settings().getOutputDeviceBox()->setText("WithPanel", juce::sendNotificationSync);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(manager.getCurrentAudioDevice()->getName(), "WithPanel");
    const auto buttons = buttonsIn(settings());
    EXPECT_TRUE(buttons.contains("Control Panel"));
    EXPECT_TRUE(buttons.contains("Reset Device"));
}

TEST_F(DevicePanel, ADeviceWithoutChannelsSaysSo)
{
    open(2);
    settings().getOutputDeviceBox()->setText("Silent", juce::sendNotificationSync);
    ASSERT_TRUE(drainMessageQueue());
    ASSERT_NE(settings().getOutputChannelList(), nullptr);
    EXPECT_EQ(outputList().getNumRows(), 0);
    EXPECT_EQ(outputList().getNoItemsText(), "(no audio output channels found)");
    EXPECT_EQ(inputList().getNoItemsText(), "(no audio input channels found)");
}

namespace
{
/** Pixels of the list's inner top half (where the no-items text goes) drawn in another colour than
    the list's background, as the list shows itself with its children. */
int pixelsOverTheBackground(juce::ListBox& list)
{
    // The top half of the list, inset 2 px to skip its border, is the area where the no-items text
    // is drawn. A pixel counts only when it is opaque and its red, green and blue differ from the
    // background by more than 60 in sum.
    const auto image = list.createComponentSnapshot(list.getLocalBounds());
    const auto background = list.findColour(juce::ListBox::backgroundColourId);
    const auto area = list.getLocalBounds().withHeight(list.getHeight() / 2).reduced(2);
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            const int difference = std::abs(p.getRed() - background.getRed()) + std::abs(p.getGreen() - background.getGreen())
                                   + std::abs(p.getBlue() - background.getBlue());
            if (p.getAlpha() == 255 && difference > 60)
                ++count;
        }
    return count;
}
} // namespace

TEST_F(DevicePanel, EmptyListsShowTheirTextOverTheirRows)
{
    open(2);
    settings().getOutputDeviceBox()->setText("Silent", juce::sendNotificationSync);
    ASSERT_TRUE(drainMessageQueue());
    struct Case
    {
        const char* name;
        juce::ListBox* list;
        bool empty;
    };
    auto* midi = panel->getMidiInputList();
    const Case cases[] = {
        { "outputs", settings().getOutputChannelList(), true },
        { "inputs", settings().getInputChannelList(), true },
        { "MIDI inputs", midi, midi != nullptr && midi->getDevices().isEmpty() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.list, nullptr);
        // A list only a few pixels tall would leave no room for the text, so the pixel count would
        // mean nothing.
        ASSERT_GT(c.list->getHeight(), 10);
        if (! c.empty)
            continue; // this machine has MIDI inputs: the list has rows, no text
        EXPECT_GT(pixelsOverTheBackground(*c.list), 50) << "the no-items text is visible";
    }
}

TEST_F(DevicePanel, SeveralDeviceTypesGetATypeBox)
{
    open(2, { { "Elsewhere", 2, 2 } });
    ASSERT_NE(panel->getDeviceTypeBox(), nullptr);
    EXPECT_EQ(itemsOf(*panel->getDeviceTypeBox()), (juce::StringArray { "Fake", "Other" }));
    EXPECT_TRUE(labelsIn(*panel).contains("Audio device type:"));

    // Item 2 is the second registered type; choosing it also switches the current device to that
    // type's first device.
    panel->getDeviceTypeBox()->setSelectedId(2, juce::sendNotificationSync);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(manager.getCurrentAudioDeviceType(), "Other");
    EXPECT_EQ(settings().getOutputDeviceBox()->getText(), "Elsewhere");
}

TEST_F(DevicePanel, AClickSwitchesAChannelWithinTheApplicationsCounts)
{
    open(2);
    struct Row
    {
        const char* click;
        bool output;
        std::initializer_list<int> before;
        int row;
        int x;
        std::initializer_list<int> after;
    };
    // With two outputs as both minimum and maximum, switching one on must switch another off: the
    // lowest goes when the new one lies above, the highest when it lies below. Switching one off
    // at the minimum is refused. Inputs are reset to {0, 1} before every row.
    const Row rows[] = {
        { "output 3 on: output 1 goes, the lowest", true, { 1, 2 }, 3, 5, { 2, 3 } },
        { "output 0 on: output 2 goes, the highest", true, { 1, 2 }, 0, 5, { 0, 1 } },
        { "output 1 off: refused at the minimum", true, { 1, 2 }, 1, 5, { 1, 2 } },
        { "output 2 off: refused at the minimum", true, { 1, 2 }, 2, 5, { 1, 2 } },
        { "a click on the name does not switch", true, { 1, 2 }, 5, 100, { 1, 2 } },
        { "input 0 off: one input is enough", false, { 1, 2 }, 0, 5, { 1 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.click);
        setOutputs(row.before);
        auto setup = manager.getAudioDeviceSetup();
        setup.useDefaultInputChannels = false;
        setup.inputChannels = channels({ 0, 1 });
        ASSERT_EQ(manager.setAudioDeviceSetup(setup, true), juce::String());
        ASSERT_TRUE(drainMessageQueue());

        click(row.output ? outputList() : inputList(), row.row, row.x);
        if (row.output)
            EXPECT_EQ(describe(activeOutputs()), describe(channels(row.after)));
        else
            EXPECT_EQ(describe(activeInputs()), describe(channels(row.after)));
    }
    // The last input cannot go.
    click(inputList(), 1, 5);
    EXPECT_EQ(describe(activeInputs()), "1");
}

TEST_F(DevicePanel, AShiftClickSwitchesOnARunOfOutputs)
{
    open(8);
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    struct Row
    {
        const char* click;
        std::initializer_list<int> before;
        int row;
        std::initializer_list<int> after;
    };
    // With a maximum of eight outputs the Shift-click on a name fills a run of channels. For {10,
    // 11} and a click on 2 the walk adds 2 to 9; ten active is two too many, so 2 and 3 go,
    // leaving 4 to 11. For {0, 9} and a click on 3 the walk stops beside output 0, adding 3, 2 and
    // 1.
    const Row rows[] = {
        { "downwards to the first active one", { 0, 1 }, 5, { 0, 1, 2, 3, 4, 5 } },
        { "upwards past the maximum, dropping the lowest", { 10, 11 }, 2, { 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "on an active one: nothing", { 0, 5 }, 5, { 0, 5 } },
        { "never below output 1", { 0, 9 }, 3, { 0, 1, 2, 3, 9 } },
        { "upwards to the list's end", { 11 }, 9, { 9, 10, 11 } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.click);
        setOutputs(row.before);
        click(outputList(), row.row, 100, shift);
        EXPECT_EQ(describe(activeOutputs()), describe(channels(row.after)));
    }

    // In the input list a Shift-click is a plain click: on the name it does nothing.
    auto setup = manager.getAudioDeviceSetup();
    setup.useDefaultInputChannels = false;
    setup.inputChannels = channels({ 0 });
    ASSERT_EQ(manager.setAudioDeviceSetup(setup, true), juce::String());
    click(inputList(), 1, 100, shift);
    EXPECT_EQ(describe(activeInputs()), "0");
}

TEST(ChannelSelectorRules, PlanTheShiftWalkFromTheChannelsActiveAtTheClick)
{
    struct Row
    {
        std::initializer_list<int> active;
        int clicked, numChannels, maxCount;
        std::vector<int> walked;
    };
    // Each row gives the channels in the order the walk visits them. For {0, 1}, a click on 5
    // walks down to 2 and stops beside active channel 1. For {10, 11}, a click on 2 walks up and
    // is capped at maxCount, eight channels, or three with maxCount 3. With nothing active it runs
    // to the list's end. A click on an active channel, or past numChannels, yields nothing.
    const Row rows[] = {
        { { 0, 1 }, 5, 12, 8, { 5, 4, 3, 2 } },
        { { 10, 11 }, 2, 12, 8, { 2, 3, 4, 5, 6, 7, 8, 9 } },
        { { 10, 11 }, 2, 12, 3, { 2, 3, 4 } },
        { {}, 6, 8, 8, { 6, 7 } },
        { { 0 }, 4, 8, 2, { 4, 3 } },
        { { 3 }, 3, 8, 8, {} },
        { { 0 }, 20, 8, 8, {} },  // beyond the list
    };
    for (const auto& row : rows)
    {
        const auto walked = ChannelSelectorRules::shiftWalk(channels(row.active), row.clicked, row.numChannels,
                                                            row.maxCount);
        EXPECT_EQ(std::vector<int>(walked.begin(), walked.end()), row.walked)
            << describe(channels(row.active)) << " click " << row.clicked;
    }
}

namespace
{
// Scans the top-level windows from the last to the first and returns the first alert window found,
// or nullptr when none is shown.
juce::AlertWindow* shownAlert()
{
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)))
            return alert;
    return nullptr;
}
} // namespace

TEST_F(DevicePanel, AnUnopenableDeviceLeavesThePreviousSetupAndSaysSo)
{
    installTolerantXErrorHandler();
    open(2);
    setOutputs({ 3, 4 });
    settings().getOutputDeviceBox()->setText("Broken", juce::sendNotificationSync);
    juce::AlertWindow* alert = nullptr;
    // The alert may appear only after queued messages run, so the loop is pumped until it is
    // found.
    ASSERT_TRUE(runMessageLoopUntil([&] { return (alert = shownAlert()) != nullptr; }));
    EXPECT_EQ(alert->getName(), "Error when trying to open audio device!");
    // Cancelling every modal component closes the alert without clicking its button.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    ASSERT_TRUE(runMessageLoopUntil([] { return shownAlert() == nullptr; }));

    // The failed open leaves the previous device, Twelve, with its outputs 3 and 4, and the box
    // shows that name again.
    ASSERT_NE(manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ(manager.getCurrentAudioDevice()->getName(), "Twelve");
    EXPECT_EQ(describe(activeOutputs()), "3,4");
    EXPECT_EQ(settings().getOutputDeviceBox()->getText(), "Twelve");
}

TEST_F(DevicePanel, TheMidiInputListShowsTheSystemsInputs)
{
    open(2);
    auto& list = *panel->getMidiInputList();
    const auto system = juce::MidiInput::getAvailableDevices();
    // The list is expected to have one row per MIDI input the system reports when the panel opens.
    EXPECT_EQ(list.getNumRows(), system.size());

    // A device that appears while the panel is open is listed by the next refresh. Without the
    // ALSA sequencer there are no MIDI devices (and JUCE would leak its half-made port).
    if (!juce::File("/dev/snd/seq").exists())
        GTEST_SKIP() << "no ALSA sequencer here to create a virtual MIDI port";
    // The virtual port lives until port goes out of scope at the end of the test, so the panel can
    // find it while it polls.
    auto port = juce::MidiOutput::createNewDevice("Zarq panel test");
    if (port == nullptr)
        GTEST_SKIP() << "no MIDI system here to create a virtual port";
    EXPECT_TRUE(runMessageLoopUntil([&] {
        for (auto& d : list.getDevices())
            if (d.name.contains("Zarq panel test"))
                return true;
        return false;
    }));
}

TEST_F(DevicePanel, IsTheOptionsDialogsAudioTabAndOutlivesIt)
{
    open(2);
    {
        // The options dialog takes the panel as the content of its first tab but does not destroy
        // it.
        OptionsComponent options(panel.get());
        EXPECT_EQ(options.getTabs().getTabContentComponent(0), panel.get());
    }
    // Still the caller's: it keeps working after the dialog is gone.
    setOutputs({ 0, 1 });
    // Two outputs 0 and 1 at the maximum of two: switching on 3 drops the lowest, 0, leaving
    // "1,3".
    click(outputList(), 3, 5);
    EXPECT_EQ(describe(activeOutputs()), "1,3");
}
