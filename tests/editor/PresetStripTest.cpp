// The preset strip and the super-preset selector, driven by synthesised mouse events under a
// display (xvfb-run), and the strip's copy and paste of preset text through the clipboard.

#include "MessageLoop.h"
#include "MyJucePresets.h"
#include "MyJuceSuperPreset.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
/** The test effect with a preset tag and sixteen presets, kept apart as working and stored
    records, and a recall that is only recorded. */
class PresetEffect : public zarqtest::TestEffect
{
public:
    // Runs in the derived destructor body, so the base class's background activity is stopped
    // before the two preset arrays below are destroyed.
    ~PresetEffect() override { stopBackgroundActivity(); }

    PresetEffect()
    {
        // Fills parameter p of preset n with (n * 10 + p) / 256, the same in the working and
        // stored arrays; preset 2, parameter 3 gets 23 / 256. Parameter 0 alone already differs
        // between any two presets, so a paste from one cell into another shows up as a change.
        for (int n = 0; n < 16; ++n)
            for (int p = 0; p < numParams; ++p)
                working[(size_t) n][(size_t) p] = stored[(size_t) n][(size_t) p] = (float) (n * 10 + p) / 256.0f;
    }

    // The tag must match the first word of preset text exactly: the copy test expects copied text
    // to begin with it, and the paste tests reject another tag and another letter case.
    juce::String getPresetTag() override { return "TestEffect"; }
    // The working values; the paste test expects pasted values here and also in the stored record
    // returned by getPresetPointerAP.
    void* getPresetPointer(int n) override { return working[(size_t) n].data(); }
    void* getPresetPointerAP(int n) override { return stored[(size_t) n].data(); }
    // Records the preset number and mode instead of recalling anything, so tests can check how
    // often and with which arguments a recall was asked for.
    void SetPreset(long n, long mode) override { recalls.push_back({ n, mode }); }

    std::array<Values, 16> working {};
    std::array<Values, 16> stored {};
    // Every recall asked for, in call order, as (preset, mode).
    std::vector<std::pair<long, long>> recalls;
};

struct ChangeCounter : juce::ChangeListener
{
    // Change messages arrive asynchronously through the message loop, so tests wait for this count
    // to rise rather than reading it straight after an event.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};

// Builds an event with c as both the event and the originating component, p as both the position
// and the press position, the current time for both times, one click and no drag since the press.
juce::MouseEvent mouseAt(juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now, 1,
                            false);
}

// Modifier sets holding only a mouse button, used for presses and drags; releases are sent without
// them.
const juce::ModifierKeys leftButton(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys rightButton(juce::ModifierKeys::rightButtonModifier);

/** A 200 x 90 strip whose change messages are counted. */
struct StripFixture : ::testing::Test
{
    StripFixture()
    {
        strip.setBounds(0, 0, 200, 90);
        strip.addChangeListener(&counter);
    }
    // Closes any menu a right-click test left open before the listener is removed.
    ~StripFixture() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        strip.removeChangeListener(&counter);
    }

    juce::Point<float> centreOf(int cell) const { return strip.getCellBounds(cell).getCentre(); }

    // The press carries the given modifiers plus the left button, and the release only the given
    // modifiers, as when a real button is let go; the tests expect the action to be chosen at the
    // press.
    void click(int cell, juce::ModifierKeys mods)
    {
        strip.mouseDown(mouseAt(strip, centreOf(cell), mods.withFlags(juce::ModifierKeys::leftButtonModifier)));
        strip.mouseUp(mouseAt(strip, centreOf(cell), mods));
    }

    /** Waits for the strip's change message(s) to arrive. */
    bool messageArrives()
    {
        // Counts only callbacks after this point, so a message from an earlier step cannot satisfy
        // the wait.
        const int before = counter.calls;
        return zarqtest::runMessageLoopUntil([&] { return counter.calls > before; });
    }

    MyJucePresets strip { "presets" };
    ChangeCounter counter;
};
} // namespace

//==================================================================================================
// Layout

TEST(PresetStripLayout, A200By90StripHasTenPixelRowsAndTheProgressLineInTheMiddle)
{
    MyJucePresets strip("presets");
    strip.setBounds(0, 0, 200, 90);

    // At 200 x 90 there are two columns of eight cells on a 10-pixel row pitch: cell 7 sits at y 1
    // + 7 * 10 = 71. The left column ends at 97 and the right one starts at 103, 3 pixels each
    // side of the middle, and the text box takes the row below the cells from y 81.
    EXPECT_EQ(strip.getCellBounds(0), juce::Rectangle<float>(1, 1, 96, 8));
    EXPECT_EQ(strip.getCellBounds(7), juce::Rectangle<float>(1, 71, 96, 8));
    EXPECT_EQ(strip.getCellBounds(8), juce::Rectangle<float>(103, 1, 96, 8));
    EXPECT_EQ(strip.getCellBounds(15), juce::Rectangle<float>(103, 71, 96, 8));
    EXPECT_EQ(strip.getTextBoxBounds(), juce::Rectangle<float>(0, 81, 200, 10));

    // Resizing through a plain component pointer lays the cells out as well.
    static_cast<juce::Component&>(strip).setBounds(0, 0, 100, 45);
    // At 100 x 45 the right column starts at 50 + 3 = 53 and is 50 - 4 = 46 wide, with cells 3
    // high.
    EXPECT_EQ(strip.getCellBounds(8), juce::Rectangle<float>(53, 1, 46, 3));
}

TEST(SuperPresetLayout, CellsAreSquareAtLeast16WideAndSpreadOverTheWidth)
{
    MyJuceSuperPreset selector("super");
    selector.setBounds(0, 0, 200, 20);
    // Cells are as wide as the selector is high and spread so the last ends at the right edge; the
    // step is (200 - 20) / 7 ≈ 25.71 and positions are truncated, so cell 2 is at 51.43 → 51 and
    // cell 7 at 180.
    const float expectedX[] = { 0, 25, 51, 77, 102, 128, 154, 180 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(selector.getCellBounds(i), juce::Rectangle<float>(expectedX[i], 0, 20, 20)) << "cell " << i;

    selector.setBounds(0, 0, 200, 12);
    // At height 12 the cells keep a width of 16, so the last one starts at 200 - 16 = 184.
    EXPECT_EQ(selector.getCellBounds(7), juce::Rectangle<float>(184, 0, 16, 12));
}

//==================================================================================================
// Click modes

TEST_F(StripFixture, TheModifierHeldAtThePressChoosesLoadSaveResetOrMark)
{
    // One press per case: the modifiers held at the press, the expected strip text, the state the
    // pressed cell should take, and the action reported with the change message.
    struct Case
    {
        int modifiers;
        const char* text;
        int state;
        int action;
    };
    const Case cases[] = {
        { 0, "Load 5", 0, MyJucePresets::actionLoad },
        { juce::ModifierKeys::commandModifier, "Save 5", 1, MyJucePresets::actionSave },
        { juce::ModifierKeys::altModifier, "Reset 5", 0, MyJucePresets::actionReset },
        { juce::ModifierKeys::shiftModifier, "Load 5", 3, MyJucePresets::actionLoadAndMark },
        // Ctrl wins over Shift and Alt.
        { juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, "Save 5", 1,
          MyJucePresets::actionSave },
        { juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier, "Reset 5", 0,
          MyJucePresets::actionReset },
    };

    for (const auto& c : cases)
    {
        // Every cell is reset to state 2 on each pass, so each case starts alike and a cell still
        // at 2 shows it was left alone.
        const int stored[16] = { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 };
        strip.setStates(stored);
        // Clears the last action so a value left by the previous case cannot pass the check.
        strip.lastAction = -1;

        // Cell index 4 appears as the one-based "5" in the text; save leaves it in state 1, load
        // and reset in 0, load with Shift in 3.
        click(4, juce::ModifierKeys(c.modifiers));

        EXPECT_EQ(strip.getText(), juce::String(c.text)) << c.modifiers;
        EXPECT_EQ(strip.getState(4), c.state) << c.modifiers;
        EXPECT_EQ(strip.getState(3), 2) << "other cells keep their state";
        EXPECT_FALSE(strip.isMarked(4));
        // The preset and action are checked only once the change message has been delivered.
        ASSERT_TRUE(messageArrives());
        EXPECT_EQ(strip.lastPreset, 4);
        EXPECT_EQ(strip.lastAction, c.action);
    }
}

TEST_F(StripFixture, APressOnTheTextBoxAsksToStopTheInterpolationAndPressesNoCell)
{
    // Sets the text to show preset 5; the release below checks that a press on the text box leaves
    // it so.
    strip.setText(4.0f / 15.0f, true);
    strip.mouseDown(mouseAt(strip, strip.getTextBoxBounds().getCentre(), leftButton));
    // A press on the text box sets no pressed cell, yet still sends a change message, with the
    // stop action.
    EXPECT_EQ(strip.getPressedCell(), -1);
    ASSERT_TRUE(messageArrives());
    EXPECT_EQ(strip.lastAction, MyJucePresets::actionStopInterpolation);

    strip.mouseUp(mouseAt(strip, strip.getTextBoxBounds().getCentre()));
    EXPECT_EQ(strip.getText(), juce::String("Load 5"));
}

TEST_F(StripFixture, ADragActsOnTheCellWhereItIsReleasedAndNothingWhenReleasedOutside)
{
    // Command held with the left button selects the save mode at the press.
    const auto cmd = juce::ModifierKeys(juce::ModifierKeys::commandModifier | juce::ModifierKeys::leftButtonModifier);
    strip.mouseDown(mouseAt(strip, centreOf(2), cmd));
    strip.mouseDrag(mouseAt(strip, centreOf(6), cmd));
    // During the drag the mark follows the pointer from the pressed cell 2 to cell 6.
    EXPECT_FALSE(strip.isMarked(2));
    EXPECT_TRUE(strip.isMarked(6));
    // The release carries no modifiers, yet saves into cell 6, the cell under the release, shown
    // one-based as "Save 7".
    strip.mouseUp(mouseAt(strip, centreOf(6)));
    ASSERT_TRUE(messageArrives());
    EXPECT_EQ(strip.lastPreset, 6);
    EXPECT_EQ(strip.lastAction, MyJucePresets::actionSave);
    EXPECT_EQ(strip.getText(), juce::String("Save 7"));

    const int before = counter.calls;
    strip.mouseDown(mouseAt(strip, centreOf(2), leftButton));
    // y 150 lies below the 90-pixel strip, so the drag leaves every cell and clears the pressed
    // cell.
    strip.mouseDrag(mouseAt(strip, { 100.0f, 150.0f }, leftButton));
    EXPECT_EQ(strip.getPressedCell(), -1);
    strip.mouseUp(mouseAt(strip, { 100.0f, 150.0f }));
    // After the queue is drained no new change message has come, and the text still shows the
    // earlier save.
    ASSERT_TRUE(zarqtest::drainMessageQueue());
    EXPECT_EQ(counter.calls, before);
    EXPECT_EQ(strip.getText(), juce::String("Save 7"));
}

TEST_F(StripFixture, HoverMarksTheCellUnderThePointerAndLeavingClearsIt)
{
    // Hover alone marks a cell; moving on moves the mark, and leaving the component clears it
    // without pressing any cell.
    strip.mouseMove(mouseAt(strip, centreOf(9)));
    EXPECT_TRUE(strip.isMarked(9));
    strip.mouseMove(mouseAt(strip, centreOf(10)));
    EXPECT_FALSE(strip.isMarked(9));
    EXPECT_TRUE(strip.isMarked(10));
    strip.mouseExit(mouseAt(strip, { -5.0f, -5.0f }));
    EXPECT_FALSE(strip.isMarked(10));
    EXPECT_EQ(strip.getPressedCell(), -1);
}

TEST(PresetStripRefresh, TextStatesAndProgressFollowTheOwnerOnly)
{
    MyJucePresets strip("presets");
    strip.setText(0.5f, true);
    EXPECT_EQ(strip.getText(), juce::String("Load 8"));  // int(0.5 * 15 + 1)
    strip.setText(1.0f, true);
    EXPECT_EQ(strip.getText(), juce::String("Load 16"));
    // Neither 1.5 nor -0.1, both outside 0 to 1, nor a call with the flag false, changes the text
    // from "Load 16".
    strip.setText(1.5f, true);
    strip.setText(-0.1f, true);
    strip.setText(0.0f, false);
    EXPECT_EQ(strip.getText(), juce::String("Load 16"));

    // The value passed to SetValue is read back unchanged as the progress.
    strip.SetValue(0.25f);
    EXPECT_EQ(strip.getProgress(), 0.25f);

    // The flag true gives cornflower blue for both 1 and 7 as the second argument; false clears it
    // to transparent black.
    strip.SetControlHighliteInfo(true, 1);
    EXPECT_EQ(strip.getHighlightColour(), juce::Colours::cornflowerblue);
    strip.SetControlHighliteInfo(true, 7);
    EXPECT_EQ(strip.getHighlightColour(), juce::Colours::cornflowerblue);
    strip.SetControlHighliteInfo(false, 0);
    EXPECT_EQ(strip.getHighlightColour(), juce::Colours::transparentBlack);
}

//==================================================================================================
// Copy and paste of preset text

namespace
{
// Saves the clipboard text and restores it on teardown, since these tests overwrite the system
// clipboard; it also gives the strip an effect, which the right-click menu needs.
struct ClipboardFixture : StripFixture
{
    ClipboardFixture()
    {
        savedClipboard = juce::SystemClipboard::getTextFromClipboard();
        strip.effect = &effect;
    }
    ~ClipboardFixture() override { juce::SystemClipboard::copyTextToClipboard(savedClipboard); }

    // Flattens the top level of a menu into its item texts, with "---" for each separator, so a
    // whole menu can be compared in one check.
    static juce::StringArray itemTexts(const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            texts.add(it.getItem().isSeparator ? juce::String("---") : it.getItem().text);
        return texts;
    }

    PresetEffect effect;
    juce::String savedClipboard;
};
} // namespace

TEST_F(ClipboardFixture, CopyPutsThePresetTextOfTheCellOnTheClipboard)
{
    // Other text goes on the clipboard first, so the check below proves the copy replaced it.
    juce::SystemClipboard::copyTextToClipboard("something else");
    strip.clipboardMenuItemChosen(MyJucePresets::menuCopy, 4, {});

    const auto text = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_EQ(text, effect.getPresetString(4));
    // The copied text starts with the tag and then the one-based preset number; copying asks for
    // no recall.
    EXPECT_TRUE(text.startsWith("TestEffect 5 "));
    EXPECT_TRUE(effect.recalls.empty());
}

TEST_F(ClipboardFixture, AValidClipboardTextIsOfferedAndPastedIntoTheClickedCell)
{
    const auto copied = effect.getPresetString(2);
    juce::SystemClipboard::copyTextToClipboard(copied);

    // The menu for cell 4 offers to copy preset 5 and, as the clipboard holds a valid preset, to
    // paste it, named by the preset it came from: index 2, shown as 3.
    const auto menu = strip.createClipboardMenu(4, juce::SystemClipboard::getTextFromClipboard());
    EXPECT_EQ(itemTexts(menu), juce::StringArray({ "Copy preset 5", "---", "Paste preset 3" }));

    // Pasting writes the copied values into both the working and stored records of cell 4, then
    // asks for one recall of preset 4 with mode 5.
    strip.clipboardMenuItemChosen(MyJucePresets::menuPaste, 4, copied);
    EXPECT_EQ(effect.working[4], effect.working[2]);
    EXPECT_EQ(effect.stored[4], effect.working[2]);
    ASSERT_EQ(effect.recalls.size(), 1u);
    EXPECT_EQ(effect.recalls[0], std::make_pair(4L, 5L));
}

TEST_F(ClipboardFixture, MalformedClipboardTextIsNotOfferedAndCannotBePasted)
{
    const auto valid = effect.getPresetString(2);
    // The index just after the second space, where the values begin after the tag and preset
    // number.
    const auto byteStart = valid.indexOfChar(valid.indexOfChar(' ') + 1, ' ') + 1;
    // Each text breaks one rule: empty, no tag, wrong letter case, another tag, one value missing
    // or one extra (each value being a space and two characters), separators other than spaces, or
    // characters that are not hexadecimal.
    const juce::String malformed[] = {
        "",
        "hello world",
        "testeffect" + valid.fromFirstOccurrenceOf(" ", true, false),   // letter case of the tag
        "Tolvane" + valid.fromFirstOccurrenceOf(" ", true, false),      // another effect
        valid.dropLastCharacters(3),                                    // one byte short
        valid + " 00",                                                  // one byte long
        valid.substring(0, byteStart) + valid.substring(byteStart).replaceCharacter(' ', '.'),
        valid.substring(0, byteStart) + "zz" + valid.substring(byteStart + 2),  // not hexadecimal
    };

    // Snapshots taken before the loop prove that no malformed text changed either record.
    const auto before = effect.working;
    const auto storedBefore = effect.stored;
    for (const auto& text : malformed)
    {
        juce::SystemClipboard::copyTextToClipboard(text);
        const auto menu = strip.createClipboardMenu(4, juce::SystemClipboard::getTextFromClipboard());
        EXPECT_EQ(itemTexts(menu), juce::StringArray({ "Copy preset 5" })) << text;

        // Paste is chosen directly, without the menu, so the text must also be rejected when the
        // item is acted on.
        strip.clipboardMenuItemChosen(MyJucePresets::menuPaste, 4, text);
    }
    EXPECT_EQ(effect.working, before);
    EXPECT_EQ(effect.stored, storedBefore);
    EXPECT_TRUE(effect.recalls.empty());
}

TEST_F(ClipboardFixture, ARightClickOutsideTheCellsOpensTheMenuOfPreset1AndMutesHover)
{
    // A right press on the text box, outside every cell, opens the menu for cell 0, shown as
    // preset 1.
    strip.mouseDown(mouseAt(strip, strip.getTextBoxBounds().getCentre(), rightButton));
    EXPECT_TRUE(strip.isMenuShown());
    EXPECT_EQ(strip.getMenuCell(), 0);
    // dismissAllActiveMenus returns true here because a menu was open.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());

    // After a menu has been opened, hover no longer marks cells.
    strip.mouseMove(mouseAt(strip, centreOf(3)));
    EXPECT_FALSE(strip.isMarked(3));

    strip.mouseDown(mouseAt(strip, centreOf(9), rightButton));
    EXPECT_EQ(strip.getMenuCell(), 9);
    juce::PopupMenu::dismissAllActiveMenus();

    // The next left press ends the mute.
    click(3, {});
    ASSERT_TRUE(messageArrives());
    EXPECT_EQ(strip.lastPreset, 3);
}

TEST_F(StripFixture, ARightClickWithoutAnEffectDoesNothing)
{
    // StripFixture gives the strip no effect, so no menu opens and dismissAllActiveMenus finds
    // none to close.
    strip.mouseDown(mouseAt(strip, centreOf(3), rightButton));
    EXPECT_FALSE(strip.isMenuShown());
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());
}

//==================================================================================================
// Super-preset selector

namespace
{
// A 200 x 20 selector whose change messages are counted.
struct SuperFixture : ::testing::Test
{
    SuperFixture()
    {
        selector.setBounds(0, 0, 200, 20);
        selector.addChangeListener(&counter);
    }
    ~SuperFixture() override { selector.removeChangeListener(&counter); }

    /** Presses cell `cell` and drags it `steps` times by 5 pixels (down when positive). */
    void drag(int cell, int steps)
    {
        auto p = selector.getCellBounds(cell).getCentre();
        selector.mouseDown(mouseAt(selector, p, leftButton));
        for (int i = 0; i < std::abs(steps); ++i)
        {
            // Each event moves 5 pixels on from the last, more than the 4-pixel threshold, so each
            // gives one step.
            p.y += steps > 0 ? 5.0f : -5.0f;
            selector.mouseDrag(mouseAt(selector, p, leftButton));
        }
        selector.mouseUp(mouseAt(selector, p));
    }

    MyJuceSuperPreset selector { "super" };
    ChangeCounter counter;
};
} // namespace

TEST_F(SuperFixture, CellsStartAtPresets1To8AndStepWithinTheirLimits)
{
    // Cell i starts at state i, shown as presets 1 to 8.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(selector.GetState(i), i);

    drag(0, 3);
    EXPECT_EQ(selector.GetState(0), 0) << "the first cell never goes off";
    drag(7, 20);
    EXPECT_EQ(selector.GetState(7), 0) << "the last cell never goes off";
    // Dragging down lowers the state and up raises it: cell 3 passes 2, 1 and 0 to reach -1 on the
    // way down, and one step up brings it back to 0.
    drag(3, 5);
    EXPECT_EQ(selector.GetState(3), -1) << "an inner cell goes off below preset 1";
    drag(3, -1);
    EXPECT_EQ(selector.GetState(3), 0);
    drag(5, -20);
    EXPECT_EQ(selector.GetState(5), 15) << "stops at preset 16";

    // A first cell set off directly goes back to 0 on the next step down.
    selector.SetState(0, -1);
    drag(0, 1);
    EXPECT_EQ(selector.GetState(0), 0) << "a first cell found off is set back to preset 1";
}

TEST_F(SuperFixture, EveryDragEventSendsAChangeButOnlyMovesOfMoreThan4PixelsStep)
{
    auto p = selector.getCellBounds(2).getCentre();
    selector.mouseDown(mouseAt(selector, p, leftButton));
    // A 4-pixel move makes no step; the later 30-pixel move makes just one.
    selector.mouseDrag(mouseAt(selector, p.translated(0.0f, -4.0f), leftButton));
    EXPECT_EQ(selector.GetState(2), 2);
    selector.mouseDrag(mouseAt(selector, p.translated(0.0f, -30.0f), leftButton));
    EXPECT_EQ(selector.GetState(2), 3) << "one step per event, however far";
    EXPECT_EQ(selector.getSelectedCell(), 2);
    selector.mouseUp(mouseAt(selector, p));
    // The release ends the selection.
    EXPECT_EQ(selector.getSelectedCell(), -1);

    ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return counter.calls > 0; }));

    // A press outside every cell selects nothing, and its drags send nothing.
    counter.calls = 0;
    // y 40 is below the 20-pixel selector, so no cell is selected and the drag back into it sends
    // nothing.
    selector.mouseDown(mouseAt(selector, { 10.0f, 40.0f }, leftButton));
    selector.mouseDrag(mouseAt(selector, { 10.0f, 10.0f }, leftButton));
    ASSERT_TRUE(zarqtest::drainMessageQueue());
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(SuperFixture, WhereCellsOverlapThePressGoesToTheLaterCell)
{
    // At width 100 the step is (100 - 20) / 7 ≈ 11.43, so cell 2 spans x 22 to 42 and cell 3
    // starts at 34; x 40 lies in both.
    selector.setBounds(0, 0, 100, 20);  // cells 20 wide, 11 or 12 apart
    const auto overlap = juce::Point<float>(selector.getCellBounds(2).getRight() - 2.0f, 10.0f);
    ASSERT_TRUE(selector.getCellBounds(2).contains(overlap) && selector.getCellBounds(3).contains(overlap));
    selector.mouseDown(mouseAt(selector, overlap, leftButton));
    EXPECT_EQ(selector.getSelectedCell(), 3);
    selector.mouseUp(mouseAt(selector, overlap));
}
