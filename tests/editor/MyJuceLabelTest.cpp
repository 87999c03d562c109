/*
 * Tests MyJuceLabel and MyJucePopup by calling their mouse, editor and menu methods directly
 * rather than through a real pointer. Label changes are broadcast asynchronously, so each label
 * test records the kinds a label sends through a ChangeListener and then drains the message queue
 * before comparing. The panel tests build a TestEditor over an EditorTestEffect and check the
 * parameter values and undo records the label writes. The popup tests check how values map to
 * items, the shape of the menu built from the item texts, and which presses and choices send a
 * change.
 */
#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "MyJuceLabel.h"
#include "MyJucePopup.h"
#include "TestPanel.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// Modifier flag handed to pressed() so that a press counts as made with Shift held.
constexpr int shift = juce::ModifierKeys::shiftModifier;

/** Collects the change kinds a label delivers. */
struct KindLog : juce::ChangeListener
{
    // The log registers itself on construction and removes itself in its destructor, so the label
    // keeps no pointer to a log that has gone.
    explicit KindLog(MyJuceLabel& l) : label(l) { label.addChangeListener(this); }
    ~KindLog() override { label.removeChangeListener(this); }
    // The kind is read from the label while the callback runs. The expected sequences below
    // therefore only hold if each delivered message reports its own kind rather than the label's
    // latest one.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { kinds.push_back(label.getChangeKind()); }
    MyJuceLabel& label;
    std::vector<float> kinds;
};

struct LabelTest : ::testing::Test
{
    // The label gets a size so that pointer positions given in its own coordinates fall inside it.
    LabelTest() { label.setBounds(0, 0, 60, 16); }
    /** Delivers what the label queued. */
    void settle() { EXPECT_TRUE(drainMessageQueue()) << "the queued messages were not delivered"; }

    MyJuceLabel label { "value", "1.0 s" };
    // Declared after the label, so it is constructed after the label and destroyed before it, and
    // its constructor and destructor can use the label.
    KindLog log { label };
};
} // namespace

TEST_F(LabelTest, EveryFivePixelsOfVerticalDragIsOneStepMeasuredFromTheLastStep)
{
    struct Case
    {
        float dragTo;
        std::vector<float> kinds;
    };
    // Each case presses at y = 100 and makes one drag, where a smaller y is up. The 88 case moves
    // 12 pixels in a single event and still gets only one step, so here one event yields at most
    // one step. The 106 case moves 6 pixels down and gives one stepDown.
    const Case cases[] = {
        { 96.0f, { MyJuceLabel::press, MyJuceLabel::release } },                      // 4 up: nothing
        { 94.0f, { MyJuceLabel::press, MyJuceLabel::stepUp, MyJuceLabel::release } }, // 6 up: one
        { 88.0f, { MyJuceLabel::press, MyJuceLabel::stepUp, MyJuceLabel::release } }, // 12 up in one event: one
        { 106.0f, { MyJuceLabel::press, MyJuceLabel::stepDown, MyJuceLabel::release } },
    };
    for (const auto& c : cases)
    {
        // The log lives in the fixture, so it is emptied for each case to compare that case's
        // kinds alone.
        log.kinds.clear();
        label.mouseDown(mouseAt(label, 10, 100, pressed()));
        label.mouseDrag(mouseAt(label, 10, c.dragTo, pressed()));
        label.mouseUp(mouseAt(label, 10, c.dragTo));
        // Kinds arrive only through the message queue, so nothing can be compared before it is
        // drained.
        settle();
        EXPECT_EQ(log.kinds, c.kinds) << "drag to " << c.dragTo;
    }

    // The next step is measured from where the last one was made (88), not from the press.
    log.kinds.clear();
    label.mouseDown(mouseAt(label, 10, 100, pressed()));
    label.mouseDrag(mouseAt(label, 10, 88, pressed()));
    label.mouseDrag(mouseAt(label, 10, 84, pressed())); // 4 more: nothing
    label.mouseDrag(mouseAt(label, 10, 82, pressed())); // 6 from 88: one
    label.mouseUp(mouseAt(label, 10, 82));
    settle();
    EXPECT_EQ(log.kinds, (std::vector<float> { MyJuceLabel::press, MyJuceLabel::stepUp, MyJuceLabel::stepUp,
                                               MyJuceLabel::release }));
}

TEST_F(LabelTest, GestureMessagesSentInOneBurstArriveInOrderUnmerged)
{
    // No message loop turn between the events: a merging broadcaster would report one release.
    label.mouseDown(mouseAt(label, 10, 100, pressed()));
    label.mouseDrag(mouseAt(label, 10, 90, pressed()));
    label.mouseDrag(mouseAt(label, 10, 80, pressed()));
    label.mouseDrag(mouseAt(label, 10, 95, pressed()));
    label.mouseUp(mouseAt(label, 10, 95));
    label.mouseDown(mouseAt(label, 10, 95, pressed()));
    label.mouseUp(mouseAt(label, 10, 95));
    EXPECT_TRUE(log.kinds.empty()) << "delivery is asynchronous";
    settle();
    // Worked trace: 100 to 90 is 10 up, one stepUp, with the next step measured from 90. 90 to 80
    // gives another stepUp. 80 to 95 is 15 down and gives one stepDown. The second press and
    // release add their own pair.
    const std::vector<float> expected { MyJuceLabel::press,    MyJuceLabel::stepUp,  MyJuceLabel::stepUp,
                                        MyJuceLabel::stepDown, MyJuceLabel::release, MyJuceLabel::press,
                                        MyJuceLabel::release };
    EXPECT_EQ(log.kinds, expected);
}

TEST_F(LabelTest, ALabelDeletedWithMessagesPendingDeliversNothing)
{
    // Declared before the doomed label, so it outlives it and is still valid when the queue is
    // drained.
    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
    } counter;
    auto doomed = std::make_unique<MyJuceLabel>("doomed", "x");
    doomed->addChangeListener(&counter);
    doomed->mouseDown(mouseAt(*doomed, 1, 1, pressed()));
    doomed->mouseUp(mouseAt(*doomed, 1, 1));
    // The label is destroyed while its press and release messages are still queued.
    doomed.reset();
    // Draining after the reset is what checks that messages queued by the destroyed label never
    // reach its listener.
    settle();
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(LabelTest, ShiftClickOnASyncableLabelTogglesSyncColourAndTypedEntry)
{
    label.setSyncable(true);
    // Turns on double-click editing so the test can see sync mode switch it off and back on.
    label.setEditable(false, true, false);

    label.mouseDown(mouseAt(label, 5, 5, pressed(shift)));
    // A drag of 45 pixels with Shift held must produce no steps while the press toggled sync.
    label.mouseDrag(mouseAt(label, 5, 50, pressed(shift)));
    label.mouseUp(mouseAt(label, 5, 50));
    settle();
    EXPECT_EQ(log.kinds, std::vector<float> { MyJuceLabel::syncToggle }) << "no steps, no release";
    EXPECT_TRUE(label.getSyncMode());
    EXPECT_FALSE(label.isEditableOnDoubleClick());
    snapshot(label);
    // The text colour used while sync mode is on.
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colour(0xFF9DD1FF));

    // A second Shift click toggles sync off, which restores double-click editing and the other
    // text colour.
    label.mouseDown(mouseAt(label, 5, 5, pressed(shift)));
    label.mouseUp(mouseAt(label, 5, 5));
    settle();
    EXPECT_FALSE(label.getSyncMode());
    EXPECT_TRUE(label.isEditableOnDoubleClick());
    snapshot(label);
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colour(0xFFFFD79D));
}

TEST_F(LabelTest, ShiftClickOnALabelThatCannotSyncIsAPlainPress)
{
    // The label was never made syncable, so Shift is ignored and the press reports the usual pair.
    label.mouseDown(mouseAt(label, 5, 5, pressed(shift)));
    label.mouseUp(mouseAt(label, 5, 5));
    settle();
    EXPECT_EQ(log.kinds, (std::vector<float> { MyJuceLabel::press, MyJuceLabel::release }));
    EXPECT_FALSE(label.getSyncMode());
}

TEST_F(LabelTest, SettingTheShownTextAgainDoesNotDisturbAnEdit)
{
    label.setEditable(false, true, false);
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->insertTextAtCaret("7");
    // Same text as the label was built with. An edit in progress must keep its editor and the
    // typed "7".
    label.setText("1.0 s", juce::dontSendNotification);
    EXPECT_NE(label.getCurrentTextEditor(), nullptr) << "the edit survives a refresh with the same text";
    EXPECT_TRUE(editor->getText().contains("7"));
    // Passing true discards the typed contents, so the test leaves the label's text as it was.
    label.hideEditor(true);
}

TEST(LabelInPanel, DragStepsAreOneUndoableGestureOnTheEditedParameter)
{
    EditorTestEffect effect;
    TestEditor editor(effect);
    auto& label = editor.panel.delayLabel;

    // Two drags of 10 pixels up give two stepUps. The delay goes from 0.25 to 0.35, so each step
    // moves it by 0.05 here.
    label.mouseDown(mouseAt(label, 10, 100, pressed()));
    label.mouseDrag(mouseAt(label, 10, 90, pressed()));
    label.mouseDrag(mouseAt(label, 10, 80, pressed()));
    label.mouseUp(mouseAt(label, 10, 80));
    // The panel acts on the label's messages, which are only delivered by the queue.
    ASSERT_TRUE(drainMessageQueue());

    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.35f);
    // The whole drag makes one begin record and one end record for the delay parameter.
    ASSERT_EQ(effect.undoList.size(), 2);
    EXPECT_EQ(effect.undoList[0].index, TestEffect::delay);
    EXPECT_TRUE(effect.undoList[0].isBegin);
    EXPECT_FALSE(effect.undoList[1].isBegin);
    ASSERT_TRUE(effect.undo());
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.25f);
}

TEST(LabelInPanel, TypedEntryTakesDigitsOnlyAndRefusesTextWithoutANumber)
{
    EditorTestEffect effect;
    TestEditor editor(effect);
    auto& label = editor.panel.delayLabel;

    label.showEditor();
    auto* textEditor = label.getCurrentTextEditor();
    ASSERT_NE(textEditor, nullptr);
    // The editor is emptied first, so only the inserted characters are judged.
    textEditor->setText({}, false);
    textEditor->insertTextAtCaret("0x.6s");
    EXPECT_EQ(textEditor->getText(), "0.6") << "letters cannot be typed";
    // Passing false commits the text, which writes it to the delay parameter.
    label.hideEditor(false);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.6f);

    label.showEditor();
    textEditor = label.getCurrentTextEditor();
    ASSERT_NE(textEditor, nullptr);
    textEditor->setText({}, false);
    // Letters are filtered out on insertion, so no number is left for the panel to accept.
    textEditor->insertTextAtCaret("abc-");
    label.hideEditor(false);
    // The panel records whether each commit was accepted: the first was, the second was refused.
    EXPECT_EQ(editor.panel.typedAccepted, (std::vector<bool> { true, false }));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.6f) << "the value is kept";

    // The refresh shows the kept value again.
    ASSERT_TRUE(runMessageLoopUntil([&] { return label.getText() == effect.getIndexedParameterText(TestEffect::delay); }));
}

TEST(Popup, ValuesMapToTheNearestItem)
{
    MyJucePopup popup("p", "");
    popup.addItemText("sinus");
    popup.addItemText("square");
    // With two items, 0.6 is nearer index 1 than index 0.
    popup.setValue(0.6f, false);
    EXPECT_EQ(popup.getCurrentIndex(), 1);
    EXPECT_EQ(popup.getText(), "square");
    // With two items, index 1 reads back as 1.0 under either flag, so these two checks do not tell
    // the flags apart.
    EXPECT_FLOAT_EQ(popup.getValue(false), 1.0f);
    EXPECT_FLOAT_EQ(popup.getValue(true), 1.0f);

    popup.setValue(5.0f, true);
    EXPECT_EQ(popup.getText(), "") << "outside the list: empty text";

    MyJucePopup single("one", "");
    single.addItemText("only");
    // A list with a single item reads back 0.0 under false.
    EXPECT_FLOAT_EQ(single.getValue(false), 0.0f);
}

TEST(Popup, ChoosingAnItemEvenTheTickedOneSendsAChangeAndDismissingSendsNothing)
{
    MyJucePopup popup("p", "");
    popup.addItemText("a");
    popup.addItemText("");
    popup.addItemText("c");
    int changes = 0;
    struct Counter : juce::ChangeListener
    {
        int& n;
        explicit Counter(int& c) : n(c) {}
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++n; }
    } counter(changes);
    popup.addChangeListener(&counter);

    const auto menu = popup.buildMenu();
    juce::PopupMenu::MenuItemIterator it(menu);
    juce::StringArray shape;
    // The walk records each item ID or a dash for a separator. The IDs are the item index plus
    // one, which is why the third item has ID 3.
    while (it.next())
        shape.add(it.getItem().isSeparator ? "-" : juce::String(it.getItem().itemID));
    EXPECT_EQ(shape, (juce::StringArray { "1", "-", "3" })) << "an empty text is a separator";

    // The menu result 0 means the menu was dismissed without a choice, so no change may be sent.
    popup.menuItemChosen(0);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(changes, 0);

    popup.menuItemChosen(3);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(popup.getText(), "c");

    // Choosing the item that is already current still sends a change.
    popup.menuItemChosen(3);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(changes, 2);
    // The counter is declared after the popup and so is destroyed first. Removing it here leaves
    // the popup with no pointer to it.
    popup.removeChangeListener(&counter);
}

TEST(Popup, APressOpensTheMenuWithTheCurrentItemTicked)
{
    MyJucePopup popup("p", "");
    popup.addItemText("normal");
    popup.addItemText("variable");
    popup.setValue(1.0f, true);
    popup.setBounds(100, 100, 80, 16);
    // The popup is placed on the desktop and made visible so that a press can open a real menu.
    popup.addToDesktop(0);
    popup.setVisible(true);

    popup.mouseDown(mouseAt(popup, 5, 5, pressed()));
    // Returns true only if a menu was open, which proves the press opened one. Dismissing it also
    // keeps it from outliving the test.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());

    const auto menu = popup.buildMenu();
    juce::PopupMenu::MenuItemIterator it(menu);
    std::vector<bool> ticks;
    while (it.next())
        ticks.push_back(it.getItem().isTicked);
    // Only index 1, the current item, is ticked.
    EXPECT_EQ(ticks, (std::vector<bool> { false, true }));
    // Delivers the messages left by opening and dismissing the menu before the popup goes.
    ASSERT_TRUE(drainMessageQueue());
}

TEST(Popup, ADisabledPopupOnlySendsAChange)
{
    MyJucePopup popup("p", "");
    popup.addItemText("a");
    popup.setEnabled(false);
    int changes = 0;
    struct Counter : juce::ChangeListener
    {
        int& n;
        explicit Counter(int& c) : n(c) {}
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++n; }
    } counter(changes);
    popup.addChangeListener(&counter);
    // A disabled popup answers a press with a change only.
    popup.mouseDown(mouseAt(popup, 1, 1, pressed()));
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(changes, 1);
    // False here means no menu was opened.
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());
    popup.removeChangeListener(&counter);
}
