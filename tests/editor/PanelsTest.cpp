// The MIDI learn panel and binding table, the OSC settings panel and the About box, driven under a
// display (xvfb-run); and a gallery that renders the kit's panels into image files for a person
// to look at.

#include "AboutComponent.h"
#include "MessageLoop.h"
#include "MidiBindComponent.h"
#include "MidiView.h"
#include "MidiViewComponent.h"
#include "MyEditor.h"
#include "MyJucePresets.h"
#include "MyJuceSuperPreset.h"
#include "OSCConfigComponent.h"
#include "TestEffect.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
//==================================================================================================
// Desktop windows under a bare X server need a tolerant X error handler (TolerantXErrors.h).
struct TolerantXErrors : ::testing::Environment
{
    // Runs once before any test, through the global environment registered below.
    void SetUp() override { zarqtest::installTolerantXErrorHandler(); }
};
// The pointer is kept only so that the registration runs during static initialisation. googletest
// owns the environment.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new TolerantXErrors);

/** MyEditor is abstract; the panels only need its effect. */
struct TestEditor : MyEditor
{
    // The override does nothing, so the panels update only when a test calls their own
    // updateParametersFromFilter.
    explicit TestEditor(MyEffect* e) : MyEditor(e) {}
    void updateParametersFromFilter() override {}
};

/** Clicks a button the way a press does (asynchronously) and waits until `done`. */
bool clickAndWait(juce::Button& button, const std::function<bool()>& done)
{
    button.triggerClick();
    // Returns whether done became true while the loop ran.
    return zarqtest::runMessageLoopUntil(done);
}

/** The text button of the modal alert currently shown that reads `text`, or null. */
juce::Button* alertButton(const juce::String& text)
{
    // Searches only the direct children of the modal component, and answers null when nothing is
    // modal or no child matches.
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (modal == nullptr)
        return nullptr;
    for (auto* child : modal->getChildren())
        if (auto* b = dynamic_cast<juce::Button*>(child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

// Binds port 0 so the system picks a free port, reads that number and releases it, so the test can
// bind the port itself. It returns 0 if the probe bind fails.
int freeUdpPort()
{
    juce::DatagramSocket probe;
    if (! probe.bindToPort(0))
        return 0;
    const int port = probe.getBoundPort();
    probe.shutdown();
    return port;
}

struct PanelFixture : ::testing::Test
{
    // Dismissing menus and then draining the queue lets every pending callback run while the
    // effect and editor still exist.
    ~PanelFixture() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE(zarqtest::drainMessageQueue());
    }

    // Declared before the editor, which takes its address at construction.
    zarqtest::TestEffect effect;
    TestEditor editor { &effect };
};
} // namespace

//==================================================================================================
// MIDI learn panel

namespace
{
struct MidiPanelFixture : PanelFixture
{
    MidiBindComponent panel { &editor };
};
} // namespace

TEST_F(MidiPanelFixture, ShowsGainUntilLearningThenTheTouchedParameterAndItsMessage)
{
    // The panel sizes itself to 274 by 50.
    EXPECT_EQ(panel.getWidth(), 274);
    EXPECT_EQ(panel.getHeight(), 50);

    // Outside learning, a write to parameter 1 leaves the fields as they were: the message field
    // reads "Gain" and the parameter field is empty.
    effect.setParameterNotifyingHost(1, 0.3f);
    panel.updateParametersFromFilter();
    EXPECT_EQ(panel.messageField.getText(), juce::String("Gain"));
    EXPECT_TRUE(panel.parameterField.getText().isEmpty());

    *effect.getMidiBinding(1) = { MidiBinding::typeController, 2, 7, 60, 0 };
    // With learning on, touching parameter 1 (Delay) shows its name and its binding: channel 2,
    // then controller 7 under its General MIDI name.
    effect.setMidiBind(true);
    effect.setParameterNotifyingHost(1, 0.4f);
    panel.updateParametersFromFilter();
    EXPECT_EQ(panel.parameterField.getText(), juce::String("Delay"));
    EXPECT_EQ(panel.messageField.getText(), juce::String("2 : Main Volume"));
}

TEST_F(MidiPanelFixture, CloseHidesThePanelAndEndsLearningAndUnBindUnbindsTheTouchedParameter)
{
    panel.setVisible(true);
    effect.setMidiBind(true);
    *effect.getMidiBinding(3) = { MidiBinding::typeNote, 5, 0, 36, 0 };
    // Touched while learning, parameter 3 becomes the one that the unbind button acts on.
    effect.setParameterNotifyingHost(3, 0.5f);

    // The click is delivered asynchronously, so the test waits until the binding's type reads 0.
    ASSERT_TRUE(clickAndWait(panel.unbindButton, [&] { return effect.getMidiBinding(3)->type == 0; }));
    // Only the kind is cleared by unbinding, and the note stays at 36.
    EXPECT_EQ(effect.getMidiBinding(3)->note, 36) << "only the kind is cleared";

    // Close both hides the panel and ends learning.
    ASSERT_TRUE(clickAndWait(panel.closeButton, [&] { return ! panel.isVisible(); }));
    EXPECT_FALSE(effect.isMidiBind());
}

TEST_F(MidiPanelFixture, ResetAllAsksFirstAndOnlyOkClearsEveryBinding)
{
    // Each parameter's controller is set to its own index, so the check after OK can show that the
    // other fields survive.
    for (int i = 0; i < zarqtest::TestEffect::numParams; ++i)
        *effect.getMidiBinding(i) = { MidiBinding::typeController, 1, i, 60, 0 };

    // Reset all opens an alert rather than clearing at once. The test waits for the alert's Cancel
    // button to appear.
    ASSERT_TRUE(clickAndWait(panel.resetAllButton, [&] { return alertButton("Cancel") != nullptr; }));
    EXPECT_TRUE(panel.isResetQuestionOpen());
    // Cancel closes the question without changing any binding.
    alertButton("Cancel")->triggerClick();
    ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return ! panel.isResetQuestionOpen(); }));
    for (int i = 0; i < zarqtest::TestEffect::numParams; ++i)
        EXPECT_EQ(effect.getMidiBinding(i)->type, MidiBinding::typeController);

    // The question is asked again, and this time OK confirms it.
    ASSERT_TRUE(clickAndWait(panel.resetAllButton, [&] { return alertButton("OK") != nullptr; }));
    alertButton("OK")->triggerClick();
    ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return ! panel.isResetQuestionOpen(); }));
    for (int i = 0; i < zarqtest::TestEffect::numParams; ++i)
    {
        EXPECT_EQ(effect.getMidiBinding(i)->type, MidiBinding::typeNone);
        // OK clears only the kind of every binding: each controller keeps the index written above.
        EXPECT_EQ(effect.getMidiBinding(i)->controller, i);
    }
}

TEST_F(MidiPanelFixture, ViewOpensTheModalTableWhichClosingDeletes)
{
    panel.setVisible(true);
    effect.setMidiBind(true);

    // Opening the table hides the panel and ends learning.
    ASSERT_TRUE(clickAndWait(panel.viewButton, [&] { return panel.getMidiView() != nullptr; }));
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(effect.isMidiBind());

    auto* view = panel.getMidiView();
    EXPECT_EQ(view->getName(), juce::String("MIDI Binding"));
    // The table window is modal and sits on the desktop, so it needs the display.
    EXPECT_TRUE(view->isCurrentlyModal());
    EXPECT_TRUE(view->isOnDesktop());
    auto* table = dynamic_cast<MidiViewComponent*>(view->getContentComponent());
    ASSERT_NE(table, nullptr);
    // The table has one row per effect parameter.
    EXPECT_EQ(table->getNumRows(), zarqtest::TestEffect::numParams);

    // The window is deleted asynchronously, so the test waits until the panel's pointer clears and
    // no modal component remains.
    view->closeButtonPressed();
    EXPECT_TRUE(zarqtest::runMessageLoopUntil([&] { return panel.getMidiView() == nullptr; }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F(PanelFixture, APanelDeletedWhileItsTableIsOpenTakesTheTableWindowWithIt)
{
    auto panel = std::make_unique<MidiBindComponent>(&editor);
    ASSERT_TRUE(clickAndWait(panel->viewButton, [&] { return panel->getMidiView() != nullptr; }));
    // The SafePointer turns null as soon as the window is deleted, without any owner reference.
    juce::Component::SafePointer<MidiView> view(panel->getMidiView());

    panel.reset();
    // Destroying the panel deleted its table window at once.
    EXPECT_EQ(view.getComponent(), nullptr);
    // The modal callback that would have deleted the window finds its panel gone.
    ASSERT_TRUE(zarqtest::drainMessageQueue());
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

//==================================================================================================
// MIDI binding table

namespace
{
// The table takes the effect directly, so this fixture needs no editor.
struct MidiTableFixture : ::testing::Test
{
    // Dismisses menus that cellClicked may have left open.
    ~MidiTableFixture() override { juce::PopupMenu::dismissAllActiveMenus(); }

    // A reference to the effect's stored binding, so tests write and read it in place.
    MidiBinding& binding(int row) { return *effect.getMidiBinding(row); }

    juce::StringArray texts(int row)
    {
        // Columns 2 to 4: the channel, the kind and the number (controller or note) as the table
        // shows them.
        return { table.getCellText(row, 2), table.getCellText(row, 3), table.getCellText(row, 4) };
    }

    /** Ids of the ticked items of a cell's menu. */
    juce::Array<int> ticked(int row, int column)
    {
        // Builds the menu that the cell would open, and collects the ids of its ticked items.
        juce::Array<int> ids;
        const auto menu = table.createCellMenu(row, column);
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().isTicked)
                ids.add(it.getItem().itemID);
        return ids;
    }

    zarqtest::TestEffect effect;
    MidiViewComponent table { &effect };
};
} // namespace

TEST_F(MidiTableFixture, EachRowShowsItsParameterAndItsBinding)
{
    // The brace order is type, channel, controller, note and a fifth field left at 0.
    binding(2) = { MidiBinding::typeController, 3, 7, 60, 0 };
    binding(3) = { MidiBinding::typeNote, 10, 0, 48, 0 };
    binding(4) = { MidiBinding::typePitchWheel, 16, 0, 60, 0 };
    binding(5) = { MidiBinding::typeProgramChange, 1, 0, 60, 0 };

    EXPECT_EQ(table.getNumRows(), zarqtest::TestEffect::numParams);
    EXPECT_EQ(table.getCellText(0, 1), juce::String("Gain"));
    // An unbound row shows a dash in every binding column.
    EXPECT_EQ(texts(0), juce::StringArray({ "-", "-", "-" }));
    EXPECT_EQ(texts(2), juce::StringArray({ "3", "Control Change", "7" }));
    EXPECT_EQ(texts(3), juce::StringArray({ "10", "Keyboard", "48" }));
    // Pitch wheel and program change carry no number, so column 4 shows a dash for them.
    EXPECT_EQ(texts(4), juce::StringArray({ "16", "Pitch Wheel", "-" }));
    EXPECT_EQ(texts(5), juce::StringArray({ "1", "Program Change", "-" }));

    auto& header = table.getTable().getHeader();
    // Four visible columns: parameter name, channel, kind and number.
    ASSERT_EQ(header.getNumColumns(true), 4);
    EXPECT_EQ(header.getColumnName(1), juce::String("Parameter"));
    EXPECT_EQ(header.getColumnName(3), juce::String("Controler"));
    EXPECT_EQ(header.getColumnName(4), juce::String("Parameter"));
    EXPECT_EQ(header.getColumnWidth(2), 60);
}

TEST_F(MidiTableFixture, MenusEditTheBindingInPlaceAndUnbindingKeepsItsFields)
{
    binding(2) = { MidiBinding::typeController, 3, 7, 60, 0 };

    // Item ids encode values: a channel's id is its number (3 to 3), a kind's id is its type
    // constant, and a controller's id is one above it (7 to 8).
    EXPECT_EQ(ticked(2, 2), juce::Array<int>({ 3 }));
    EXPECT_EQ(ticked(2, 3), juce::Array<int>({ MidiBinding::typeController }));
    EXPECT_EQ(ticked(2, 4), juce::Array<int>({ 8 })) << "controller 7 is item 8";

    // Choosing no controller unbinds the row, but its channel and controller stay stored.
    table.cellMenuItemChosen(2, 3, MidiViewComponent::noControllerItem);
    EXPECT_EQ(texts(2), juce::StringArray({ "-", "-", "-" }));
    EXPECT_EQ(binding(2).channel, 3);
    EXPECT_EQ(binding(2).controller, 7);
    EXPECT_TRUE(ticked(2, 2).isEmpty()) << "no channel is ticked while unbound";
    // While the row is unbound, the kind menu ticks the no-controller item.
    EXPECT_EQ(ticked(2, 3), juce::Array<int>({ MidiViewComponent::noControllerItem }));

    // Rebinding brings back the earlier fields, because unbinding kept them.
    table.cellMenuItemChosen(2, 3, MidiBinding::typeController);
    EXPECT_EQ(texts(2), juce::StringArray({ "3", "Control Change", "7" }));

    table.cellMenuItemChosen(2, 2, 16);
    // Item 128 is controller 127: id minus one.
    table.cellMenuItemChosen(2, 4, 128);
    EXPECT_EQ(texts(2), juce::StringArray({ "16", "Control Change", "127" }));

    table.cellMenuItemChosen(2, 3, MidiBinding::typeNote);
    // The note menu uses the same offset: item 61 is note 60.
    table.cellMenuItemChosen(2, 4, 61);
    EXPECT_EQ(binding(2).note, 60);
    EXPECT_EQ(binding(2).controller, 127) << "a note choice leaves the controller";

    const MidiBinding before = binding(2);
    // Id 0 is what a dismissed menu reports. The binding must stay byte-for-byte the same.
    table.cellMenuItemChosen(2, 2, 0);  // a dismissed menu
    EXPECT_EQ(std::memcmp(&before, &binding(2), sizeof(MidiBinding)), 0);
}

TEST_F(MidiTableFixture, OnlyFieldsThatExistOpenAMenu)
{
    binding(4) = { MidiBinding::typePitchWheel, 2, 0, 60, 0 };
    binding(5) = { MidiBinding::typeProgramChange, 2, 0, 60, 0 };
    // Pitch wheel and program change rows have no number menu, and neither does an unbound row or
    // the name column.
    EXPECT_EQ(table.createCellMenu(4, 4).getNumItems(), 0);
    EXPECT_EQ(table.createCellMenu(5, 4).getNumItems(), 0);
    EXPECT_EQ(table.createCellMenu(0, 4).getNumItems(), 0);
    EXPECT_EQ(table.createCellMenu(0, 1).getNumItems(), 0);
    // The channel menu lists 16 channels, and the kind menu has 5 items.
    EXPECT_EQ(table.createCellMenu(0, 2).getNumItems(), 16);
    EXPECT_EQ(table.createCellMenu(0, 3).getNumItems(), 5);

    // A click event built directly at the table's origin, for cellClicked to receive.
    const auto event = juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                        0.0f, 0.0f, &table, &table, juce::Time(), {}, juce::Time(), 1, false);
    // A cell without a menu opens nothing, so there is nothing to dismiss. The channel cell does
    // open one.
    table.cellClicked(4, 4, event);
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());
    table.cellClicked(4, 2, event);
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    // Draining lets the dismissed menu's callback run before the binding is checked.
    ASSERT_TRUE(zarqtest::drainMessageQueue());
    EXPECT_EQ(binding(4).channel, 2) << "a dismissed menu changes nothing";
}

TEST(MidiTable, AnEffectWithoutBindingsShowsEmptyCellsAndOpensNoMenu)
{
    struct NoBindings : zarqtest::TestEffect
    {
        // Returns null for every row, so the table has no binding to show or edit.
        MidiBinding* getMidiBinding(int) override { return nullptr; }
    } effect;
    MidiViewComponent table(&effect);
    EXPECT_TRUE(table.getCellText(0, 1).isEmpty());
    EXPECT_TRUE(table.getCellText(0, 2).isEmpty());
    EXPECT_EQ(table.createCellMenu(0, 2).getNumItems(), 0);
    table.cellMenuItemChosen(0, 2, 3);  // nothing to write to
}

//==================================================================================================
// OSC settings panel

namespace
{
struct OscPanelFixture : PanelFixture
{
    // The effect reports two local addresses. The popup test later expects exactly two items.
    OscPanelFixture() { effect.setLocalAddresses({ "192.0.2.7", "127.0.0.1" }); }

    OSCConfigComponent& panel()
    {
        // Created on first call, so each test can prepare the effect before the panel exists.
        if (oscPanel == nullptr)
            oscPanel = std::make_unique<OSCConfigComponent>(&editor);
        return *oscPanel;
    }

    /** A user's committed edit of a text field. */
    static void type(juce::Label& field, const juce::String& text) { field.setText(text, juce::sendNotificationSync); }

    std::unique_ptr<OSCConfigComponent> oscPanel;
};

/** Collects the OSC messages that arrive on a loopback port. */
struct OscCollector : juce::OSCReceiver::Listener<juce::OSCReceiver::MessageLoopCallback>
{
    OscCollector()
    {
        // A free port is probed and then bound. connected records whether that succeeded so a test
        // can assert it.
        port = freeUdpPort();
        connected = receiver.connect(port);
        // With the message-loop callback, messages arrive only while the test runs the message
        // loop.
        receiver.addListener(this);
    }
    ~OscCollector() override
    {
        // The listener is removed before disconnecting, so no callback reaches a collector being
        // destroyed.
        receiver.removeListener(this);
        receiver.disconnect();
    }
    void oscMessageReceived(const juce::OSCMessage& m) override { messages.add(m); }

    juce::OSCReceiver receiver;
    juce::Array<juce::OSCMessage> messages;
    int port = 0;
    bool connected = false;
};
} // namespace

TEST_F(OscPanelFixture, ACommittedLocalPortEditIsBoundAtOnce)
{
    panel().open();
    EXPECT_TRUE(panel().isVisible());
    const int port = freeUdpPort();
    ASSERT_NE(port, 0);

    // The synchronous notification makes the panel bind the port right away, with no message loop.
    type(panel().localPortField, juce::String(port));
    EXPECT_TRUE(effect.isListening());
    EXPECT_EQ(effect.getLocalPort(), port);

    type(panel().remoteAddressField, "127.0.0.1");
    type(panel().remotePortField, "9000x");
    EXPECT_EQ(effect.getReplyHost(), juce::String("127.0.0.1"));
    // "9000x" gives 9000, because only the leading number is taken.
    EXPECT_EQ(effect.getReplyPort(), 9000) << "the leading number counts";
}

TEST_F(OscPanelFixture, OkAppliesEveryFieldAndAnnouncesTheInstanceToTheRemote)
{
    OscCollector remote;
    ASSERT_TRUE(remote.connected);
    const int localPort = freeUdpPort();

    panel().open();
    type(panel().localPortField, juce::String(localPort));
    // Set without notification, these fields are applied only by OK, not by their own change
    // handlers.
    panel().remoteAddressField.setText("127.0.0.1", juce::dontSendNotification);
    panel().remotePortField.setText(juce::String(remote.port), juce::dontSendNotification);
    // Value 1.0 selects the second of the two reported addresses, which then becomes the effect's
    // local IP.
    panel().addressPopup.setValue(1.0f, true);

    // OK hides the panel and sends the announcement, so the test waits for the first message.
    ASSERT_TRUE(clickAndWait(panel().okButton, [&] { return remote.messages.size() > 0; }));
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(effect.getReplyHost(), juce::String("127.0.0.1"));
    EXPECT_EQ(effect.getReplyPort(), remote.port);
    EXPECT_EQ(effect.getLocalIP(), juce::String("127.0.0.1"));

    const auto& alive = remote.messages.getReference(0);
    EXPECT_EQ(alive.getAddressPattern().toString(), juce::String("/ZarqTools/alive"));
    // Four arguments: the local address, the local port, the identifier and a fourth that is not
    // checked here.
    ASSERT_EQ(alive.size(), 4);
    EXPECT_EQ(alive[0].getString(), juce::String("127.0.0.1"));
    // The port travels as a 32-bit float.
    EXPECT_EQ((int) alive[1].getFloat32(), localPort);
    EXPECT_EQ(alive[2].getString(), effect.getIdentifier());
}

TEST_F(OscPanelFixture, SwitchingOnBindsTheStoredPortAndOnlyOnEnablesTheInputs)
{
    const int port = freeUdpPort();
    effect.setLocalPort(port);
    effect.setOSCOn(false);

    panel().open();
    // While OSC is off, only the switch itself is enabled.
    EXPECT_FALSE(panel().onOffButton.getToggleState());
    EXPECT_FALSE(panel().localPortField.isEnabled());
    EXPECT_FALSE(panel().addressPopup.isEnabled());
    EXPECT_TRUE(panel().onOffButton.isEnabled());

    // Switching on binds the stored port, enables the inputs and shows the port in the field.
    ASSERT_TRUE(clickAndWait(panel().onOffButton, [&] { return effect.isOSCOn(); }));
    EXPECT_EQ(effect.getLocalPort(), port);
    EXPECT_TRUE(panel().localPortField.isEnabled());
    EXPECT_TRUE(panel().remoteAddressField.isEnabled());
    EXPECT_EQ(panel().localPortField.getText(), juce::String(port));
}

TEST_F(OscPanelFixture, CancelRestoresTheSwitchAndThePortItHad)
{
    const int original = freeUdpPort();
    // setLocalPort reports whether the bind worked, and the test needs it to work.
    ASSERT_TRUE(effect.setLocalPort(original));
    effect.setReplyHost("127.0.0.1");
    effect.setReplyPort(7000);

    // Switched off, then cancelled.
    panel().open();
    ASSERT_TRUE(clickAndWait(panel().onOffButton, [&] { return ! effect.isOSCOn(); }));
    // Cancel after switching off restores the switch to on, with the port it had.
    ASSERT_TRUE(clickAndWait(panel().cancelButton, [&] { return ! panel().isVisible(); }));
    EXPECT_TRUE(effect.isOSCOn());
    EXPECT_EQ(effect.getLocalPort(), original);

    // A port edited, then switched off, then cancelled: the edited port does not stay.
    panel().open();
    const int edited = freeUdpPort();
    // The port edit is committed here and bound at once, as the assert below shows.
    type(panel().localPortField, juce::String(edited));
    type(panel().remotePortField, "7100");
    ASSERT_EQ(effect.getLocalPort(), edited);
    ASSERT_TRUE(clickAndWait(panel().onOffButton, [&] { return ! effect.isOSCOn(); }));
    ASSERT_TRUE(clickAndWait(panel().cancelButton, [&] { return ! panel().isVisible(); }));
    EXPECT_TRUE(effect.isOSCOn());
    // Cancel undoes even committed edits: the original port, reply port and reply host all come
    // back.
    EXPECT_EQ(effect.getLocalPort(), original);
    EXPECT_EQ(effect.getReplyPort(), 7000);
    EXPECT_EQ(effect.getReplyHost(), juce::String("127.0.0.1"));
}

TEST_F(OscPanelFixture, ThePopupShowsTheReportedAddressAndNothingWithoutAddresses)
{
    effect.setLocalIP("127.0.0.1");
    panel().updateParametersFromFilter();
    EXPECT_EQ(panel().addressPopup.getText(), juce::String("127.0.0.1"));
    // The popup lists every address the effect reports.
    EXPECT_EQ(panel().addressPopup.getNumItems(), 2);

    zarqtest::TestEffect bare;
    bare.setLocalAddresses({});
    TestEditor bareEditor(&bare);
    OSCConfigComponent barePanel(&bareEditor);
    barePanel.updateParametersFromFilter();
    // With no addresses reported, the popup is empty and the effect's local IP stays empty.
    EXPECT_TRUE(barePanel.addressPopup.getText().isEmpty());
    EXPECT_TRUE(bare.getLocalIP().isEmpty());
}

//==================================================================================================
// About box

namespace
{
/** Lets a test move the closing time; counts live boxes. */
struct TestAbout : AboutComponent
{
    // Setting the close time 1 ms in the past makes the box close at its next tick.
    void closeNow() { closeTime = juce::Time::getCurrentTime() - juce::RelativeTime::milliseconds(1); }
};
} // namespace

TEST(AboutBox, TheVersionLineReadsVersionThreeBlanksAndTheBuildDigits)
{
    EXPECT_EQ(AboutComponent::makeVersionText("3.10.0", "260"), juce::String("3.10.0   (Build 260)"));
    // Only the digits of the build string are kept: "Build: 2a6:0" gives 260.
    EXPECT_EQ(AboutComponent::makeVersionText("3.10.0", "Build: 2a6:0"), juce::String("3.10.0   (Build 260)"));
    // The version text built from the project's own version and build matches the same line.
    EXPECT_EQ(AboutComponent::getVersionText(), juce::String("3.10.0   (Build 260)"));
}

TEST(AboutBox, ShowingMakesAModalDesktopWindowThatAClickInsideLeavesOpen)
{
    // Allocated with new because the box deletes itself when it closes. The SafePointer follows
    // that deletion.
    auto* box = new TestAbout();
    juce::Component::SafePointer<AboutComponent> safe(box);
    box->show(nullptr);

    EXPECT_TRUE(box->isOnDesktop());
    EXPECT_TRUE(box->isCurrentlyModal());
    EXPECT_TRUE(box->isAlwaysOnTop());
    EXPECT_EQ(box->getWidth(), 528);
    EXPECT_EQ(box->getHeight(), 370);
    EXPECT_EQ(box->versionLabel.getText(), AboutComponent::getVersionText());

    // The click at (10, 10) falls inside the 528 by 370 box.
    box->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, {}, 1.0f,
                                    0.0f, 0.0f, 0.0f, 0.0f, box, box, juce::Time(), {}, juce::Time(), 1, false));
    // One tick period passes with the timers running, so a close triggered by the click would
    // already have happened.
    ASSERT_TRUE(zarqtest::letTimersFire(AboutComponent::tickMilliseconds)) << "the box's ticks have run";
    ASSERT_NE(safe.getComponent(), nullptr) << "a click inside keeps the box";

    // A click outside the modal box closes it at the next tick.
    box->inputAttemptWhenModal();
    // The outside click closes the box at the next tick, and it deletes itself.
    EXPECT_TRUE(zarqtest::runMessageLoopUntil([&] { return safe.getComponent() == nullptr; }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST(AboutBox, ItClosesAndDeletesItselfWhenItsTimeIsUp)
{
    auto* box = new TestAbout();
    juce::Component::SafePointer<AboutComponent> safe(box);
    box->show(nullptr);
    // No input is needed: the tick finds the time up, closes the box and deletes it.
    box->closeNow();
    EXPECT_TRUE(zarqtest::runMessageLoopUntil([&] { return safe.getComponent() == nullptr; }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

//==================================================================================================
// Gallery: the kit's panels rendered into <build>/tests/gallery for a person to look at.

namespace
{
juce::File galleryFolder()
{
    // The folder sits beside the test executable and is created if missing.
    auto folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("gallery");
    folder.createDirectory();
    return folder;
}

juce::uint32 rgb(juce::Colour c)
{
    // Masks off alpha so that pixels compare by colour alone.
    return c.getARGB() & 0xFFFFFFu;
}

juce::Image snapshot(juce::Component& c, float scale)
{
    // Takes the whole bounds, children included. At scale 2 every coordinate doubles, as the pixel
    // samples below assume.
    return c.createComponentSnapshot(c.getLocalBounds(), true, scale);
}

bool writeImage(const juce::Image& image, const juce::String& name)
{
    const auto file = galleryFolder().getChildFile(name);
    // Deleting first means an old image cannot survive a failed write. The result is false if the
    // file cannot be opened or the encoding fails.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}
} // namespace

TEST_F(PanelFixture, GalleryRendersThePresetStripPanelsTableAndAboutBox)
{
    MyJucePresets strip("presets");
    strip.setBounds(0, 0, 200, 90);
    // One entry per preset cell: 1 for a stored cell, 0 for an empty one.
    const int states[16] = { 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0 };
    strip.setStates(states);
    strip.setText(3.0f / 15.0f, true);
    strip.SetValue(0.4f);
    const auto stripImage = snapshot(strip, 2.0f);
    EXPECT_TRUE(writeImage(stripImage, "kit-preset-strip.png"));
    // A stored cell is dark grey, an empty one grey (sampled inside cell 1 and cell 3, scale 2).
    EXPECT_EQ(rgb(stripImage.getPixelAt(2 * 90, 2 * 5)), rgb(juce::Colours::darkgrey));
    // The second sample sits in an empty cell, which is plain grey.
    EXPECT_EQ(rgb(stripImage.getPixelAt(2 * 90, 2 * 25)), rgb(juce::Colours::grey));

    MyJuceSuperPreset selector("super");
    selector.setBounds(0, 0, 200, 20);
    selector.SetState(3, -1);
    EXPECT_TRUE(writeImage(snapshot(selector, 2.0f), "kit-super-preset.png"));

    MidiBindComponent midiPanel(&editor);
    // With learning on and parameter 0 touched, the panel shows that parameter and its binding in
    // the image.
    effect.setMidiBind(true);
    *effect.getMidiBinding(0) = { MidiBinding::typeController, 1, 7, 60, 0 };
    effect.setParameterNotifyingHost(0, 0.5f);
    midiPanel.updateParametersFromFilter();
    const auto midiImage = snapshot(midiPanel, 2.0f);
    EXPECT_TRUE(writeImage(midiImage, "kit-midi-panel.png"));
    EXPECT_EQ(rgb(midiImage.getPixelAt(2 * 200, 2 * 2)), 0xA5A5A5u) << "panel grey 165";

    effect.setLocalAddresses({ "192.0.2.7", "127.0.0.1" });
    effect.setReplyHost("192.0.2.40");
    effect.setReplyPort(9000);
    OSCConfigComponent oscPanel(&editor);
    oscPanel.updateParametersFromFilter();
    EXPECT_TRUE(writeImage(snapshot(oscPanel, 2.0f), "kit-osc-panel.png"));

    *effect.getMidiBinding(2) = { MidiBinding::typeNote, 10, 0, 36, 0 };
    *effect.getMidiBinding(4) = { MidiBinding::typePitchWheel, 2, 0, 60, 0 };
    MidiViewComponent table(&effect);
    // The table is given a fixed size because it is rendered without a parent.
    table.setSize(418, 300);
    EXPECT_TRUE(writeImage(snapshot(table, 1.0f), "kit-midi-table.png"));

    AboutComponent about;
    about.versionLabel.setText(AboutComponent::getVersionText(), juce::dontSendNotification);
    // The three links are coloured white before rendering.
    for (auto* link : { &about.juceLink, &about.makerSiteLink, &about.makerShopLink })
        link->setColour(juce::HyperlinkButton::textColourId, juce::Colours::white);
    const auto aboutImage = snapshot(about, 1.0f);
    EXPECT_TRUE(writeImage(aboutImage, "kit-about-box.png"));
    // A pixel near the bottom edge of the 370-pixel-high box is expected to be pure black.
    EXPECT_EQ(rgb(aboutImage.getPixelAt(5, 365)), 0u) << "black below the picture";
}
