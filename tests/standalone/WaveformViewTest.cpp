// The waveform view and the zoom bar of the player strip: the loop set with the mouse, its limits,
// the play-position request, the time texts, the zoom bar's limits, and views without a usable
// scale (a file of length 0, no width, an empty shown part), which must draw and send nothing.

#include "../editor/EditorTestSupport.h"
#include "MessageLoop.h"
#include "PlayerTestSupport.h"
#include "SoundEditorComponent.h"
#include "TolerantXErrors.h"
#include "ZoomControl.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// Modifier flags for the gesture helpers below; a press or drag carrying them takes the Shift
// paths of the view: drawing a new loop, or moving without widening.
constexpr int shift = juce::ModifierKeys::shiftModifier;

/** A 10 s file in a 1000-pixel view: 100 pixels per second, so pixel p is p / 100 s. */
struct WaveformView : ::testing::Test
{
    WaveformView()
    {
        view.setBounds(0, 0, 1000, 35);
        view.setThumbnail(&file.thumbnail);
        view.addChangeListener(&changes);
        view.addActionListener(&actions);
        // Each test starts from the loop 2 s .. 8 s, which lies at pixels 200 .. 800.
        view.setLoop(2.0, 8.0, false);
    }

    // Gestures are at y = 10 unless given. Press and drag pass the modifiers through pressed(),
    // and release carries none. Hover exists because the marker rows move the pointer over a
    // marker before pressing it.
    void press(int x, int y = 10, int mods = 0) { view.mouseDown(mouseAt(view, (float) x, (float) y, pressed(mods))); }
    void drag(int x, int y = 10, int mods = 0) { view.mouseDrag(mouseAt(view, (float) x, (float) y, pressed(mods))); }
    void release(int x, int y = 10) { view.mouseUp(mouseAt(view, (float) x, (float) y)); }
    void hover(int x) { view.mouseMove(mouseAt(view, (float) x, 10.0f)); }

    // Returns the loop as a pair, so one EXPECT_EQ can compare both ends with std::make_pair.
    std::pair<double, double> loop() const
    {
        double b = 0.0, e = 0.0;
        view.getLoop(&b, &e);
        return { b, e };
    }

    // Declared before the view, so the view is destroyed first and never outlives the thumbnail it
    // was given.
    ThumbnailOfFile file { 10.0 };
    SoundEditorComponent view;
    ChangeCounter changes;
    ActionLog actions;
};
} // namespace

TEST_F(WaveformView, TheWholeFileIsShownAndLoopedWhenItArrives)
{
    // A view of its own, because the shared one had its loop set to 2 .. 8 after receiving the
    // thumbnail.
    SoundEditorComponent fresh;
    fresh.setBounds(0, 0, 1000, 35);
    fresh.setThumbnail(&file.thumbnail);
    // Started at -1, so a getLoop that writes nothing fails both checks.
    double b = -1.0, e = -1.0;
    fresh.getLoop(&b, &e);
    EXPECT_DOUBLE_EQ(fresh.getLength(), 10.0);
    EXPECT_DOUBLE_EQ(b, 0.0);
    EXPECT_DOUBLE_EQ(e, 10.0);
    EXPECT_DOUBLE_EQ(fresh.getLoopEndX(), 1000.0);
}

TEST_F(WaveformView, AClickReleasedWithoutMovingAsksForThePositionUnderThePointer)
{
    // Pixel 537 is 537 / 100 = 5.37 s, inside the loop at 200 .. 800. The press neither moves nor
    // resizes the loop, and the release sends the position request.
    press(537);
    release(537);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(changes.changes, 1);  // the press reports the unchanged loop
    EXPECT_EQ(loop(), std::make_pair(2.0, 8.0));
    ASSERT_EQ(actions.messages.size(), 1);
    EXPECT_EQ(actions.messages[0], "Position 5.37");
}

TEST_F(WaveformView, APressBesideTheLoopStretchesItToThatEdgeOfTheFile)
{
    // Pixel 100 (1 s) lies left of the begin at 200, so the begin goes to 0 and the end stays at
    // 8. Pixel 950 then lies right of the end at 800, so the end goes to 10.
    press(100);
    release(100);
    EXPECT_EQ(loop(), std::make_pair(0.0, 8.0));
    press(950);
    release(950);
    EXPECT_EQ(loop(), std::make_pair(0.0, 10.0));
}

TEST_F(WaveformView, MouseGesturesSetTheLoop)
{
    struct Row
    {
        const char* gesture;
        std::function<void(WaveformView&)> run;
        double begin, end;
    };
    // Worked values at 100 pixels per second. Two pixels are 0.02 s, so a Shift-press at 300 gives
    // 3.0 .. 3.02. The begin marker at 200, grabbed at 203 and dragged to 900, stops at 800 - 2 =
    // 798, or 7.98 s. Moving from y 20 to y 10 and one pixel right shifts the loop by 0.01 s and
    // widens it by 0.10 s, 0.05 on each side, giving 1.96 .. 8.06. Dragging 490 pixels right would
    // end at 12.9 s, so the 6 s loop stops at 4 .. 10.
    const Row rows[] = {
        { "Shift-press draws a new loop two pixels wide", [](WaveformView& t) { t.press(300, 10, shift); }, 3.0, 3.02 },
        { "its end follows the drag", [](WaveformView& t) { t.press(300, 10, shift); t.drag(650, 10, shift); }, 3.0, 6.5 },
        { "its end never comes nearer than 2 pixels",
          [](WaveformView& t) { t.press(300, 10, shift); t.drag(100, 10, shift); }, 3.0, 3.02 },
        { "the begin marker is dragged", [](WaveformView& t) { t.hover(203); t.press(203); t.drag(420); }, 4.2, 8.0 },
        { "the begin marker stops 2 pixels before the end",
          [](WaveformView& t) { t.hover(203); t.press(203); t.drag(900); }, 7.98, 8.0 },
        { "the end marker is dragged", [](WaveformView& t) { t.hover(798); t.press(798); t.drag(300); }, 2.0, 3.0 },
        { "the loop moves with the pointer", [](WaveformView& t) { t.press(500); t.drag(550); }, 2.5, 8.5 },
        { "moving up 10 pixels widens it by 10 around its centre",
          [](WaveformView& t) { t.press(500, 20); t.drag(500 + 1, 10); }, 1.96, 8.06 },
        { "with Shift it only moves", [](WaveformView& t) { t.press(500, 20); t.drag(501, 10, shift); }, 2.01, 8.01 },
        { "it cannot leave the shown part and keeps its length", [](WaveformView& t) { t.press(500); t.drag(990); }, 4.0,
          10.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.gesture);
        WaveformView* self = this;
        // The release must come before setLoop, which the view ignores while a drag is under way;
        // otherwise the previous row's drag would carry into this one.
        release(0);  // back to idle between rows
        view.setLoop(2.0, 8.0, false);
        row.run(*self);
        const auto [b, e] = loop();
        EXPECT_NEAR(b, row.begin, 1e-9);
        EXPECT_NEAR(e, row.end, 1e-9);
        release(0);
    }
}

TEST_F(WaveformView, ALoopTooNarrowToGrabBecomesTwoPixelsWide)
{
    struct Row
    {
        const char* where;
        double begin, end;
        double beginX, endX;
    };
    // Pixels are seconds times 100. The loop 0 .. 0.004 s is 0 .. 0.4 px and grows to 0 .. 2. The
    // loop 9.995 .. 10 s grows leftwards to 998 .. 1000. The reversed 5.0 .. 4.99 s (500 .. 499
    // px) becomes 498 .. 500.
    const Row rows[] = {
        { "at the left edge: pixels 0 to 2", 0.0, 0.004, 0.0, 2.0 },
        { "at the right edge: ending at the width", 9.995, 10.0, 998.0, 1000.0 },
        { "elsewhere: around its centre", 5.0, 5.005, 499.0, 501.0 },
        { "an inverted one: around its centre", 5.0, 4.99, 498.0, 500.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.where);
        view.setLoop(row.begin, row.end, false);
        view.validateLoop();
        const auto [b, e] = loop();
        EXPECT_DOUBLE_EQ(view.getLoopBeginX(), row.beginX);
        EXPECT_DOUBLE_EQ(view.getLoopEndX(), row.endX);
        // The seconds are checked against the widened pixels divided by 100, so pixels and seconds
        // must agree after validateLoop.
        EXPECT_NEAR(b, row.beginX / 100.0, 1e-9);
        EXPECT_NEAR(e, row.endX / 100.0, 1e-9);
    }
}

TEST_F(WaveformView, SetLoopIsIgnoredDuringADragAndTakenWhenIdle)
{
    // The press at 500 and the drag to 520 move the loop 20 pixels, 0.2 s, to 2.2 .. 8.2. A
    // setLoop during that drag leaves the loop there, and the same call after the release takes
    // effect.
    press(500);
    drag(520);
    view.setLoop(1.0, 2.0, true);
    EXPECT_EQ(loop(), std::make_pair(2.2, 8.2));
    release(520);
    view.setLoop(1.0, 2.0, true);
    EXPECT_EQ(loop(), std::make_pair(1.0, 2.0));
}

TEST_F(WaveformView, ADoubleClickSelectsTheWholeFile)
{
    // Exactly one change is expected after the queue drains, so the double-click reports the
    // whole-file loop once.
    view.mouseDoubleClick(mouseAt(view, 500.0f, 10.0f));
    EXPECT_EQ(loop(), std::make_pair(0.0, 10.0));
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(changes.changes, 1);
}

TEST_F(WaveformView, ItsMenuFlipsTheTwoTimeDisplays)
{
    EXPECT_FALSE(view.showTimeAtCursor);
    EXPECT_TRUE(view.showTimeAtMouse);
    // Item ids 1 and 2 flip the cursor and mouse displays from their defaults (off and on). Id 0,
    // a dismissed menu, changes neither.
    view.timeMenuChosen(1);
    view.timeMenuChosen(2);
    EXPECT_TRUE(view.showTimeAtCursor);
    EXPECT_FALSE(view.showTimeAtMouse);
    view.timeMenuChosen(0);  // dismissed
    EXPECT_TRUE(view.showTimeAtCursor);

    // The menu is built from the flags, so its ticks show the state left by the choices above:
    // cursor ticked, mouse not.
    const auto menu = view.buildTimeMenu();
    juce::PopupMenu::MenuItemIterator items(menu);
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.getItem().text, "Time at cursor");
    EXPECT_TRUE(items.getItem().isTicked);
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.getItem().text, "Time at mouse");
    EXPECT_FALSE(items.getItem().isTicked);
}

TEST_F(WaveformView, PaintsTheLoopBandTheDimmedRestAndTheCursor)
{
    // At 5 s the cursor is pixel 500. With the time box off, pixel row y = 1 above the waveform
    // shows only the cursor, the loop band (200 .. 800) and the dimmed parts outside it.
    view.currentTime = 5.0;
    view.showTimeAtCursor = false;
    auto picture = snapshot(view);
    const auto at = [&picture](int x) { return picture.getPixelAt(x, 1); };  // above the waveform
    EXPECT_EQ(at(500), juce::Colours::red);
    EXPECT_EQ(at(300), juce::Colours::darkgrey.darker(0.5f));
    EXPECT_LT(at(100).getBrightness(), at(300).getBrightness());  // outside the loop: dimmed
    EXPECT_LT(at(900).getBrightness(), at(300).getBrightness());

    // The time at the cursor sits in a box at the bottom, moved left of the cursor near the edge.
    view.showTimeAtCursor = true;
    // At 5 s the box starts right of the cursor, so pixel 503 is lit. At 9.8 s the cursor is at
    // 980 and the box moves left of it, lighting 940.
    const std::pair<double, int> rows[] = { { 5.0, 503 }, { 9.8, 940 } };
    for (const auto& [seconds, boxX] : rows)
    {
        view.currentTime = seconds;
        picture = snapshot(view);
        EXPECT_GT(picture.getPixelAt(boxX, 30).getRed(), 60) << seconds;
    }
    // After the 9.8 s row nothing is drawn at 990, right of the cursor, so the box did not stay on
    // that side near the edge.
    EXPECT_LT(picture.getPixelAt(990, 30).getRed(), 60);
}

namespace
{
/** Closes the popup menu once one shows, from the message loop its modal state runs. */
struct MenuCloser : juce::Timer
{
    // Polls every 20 ms. The timer fires from the message loop that the popup menu's modal state
    // runs, so it reaches the menu while mouseDown is still inside it.
    MenuCloser() { startTimer(20); }
    void timerCallback() override
    {
        // dismissAllActiveMenus is true only when a menu was open, so closed counts shown menus;
        // the timer stops after the first.
        if (juce::PopupMenu::dismissAllActiveMenus())
        {
            ++closed;
            stopTimer();
        }
    }
    int closed = 0;
};
} // namespace

TEST(WaveformViewMenu, ARightClickOrCtrlClickOpensItWithOrWithoutAFile)
{
    installTolerantXErrorHandler();
    ThumbnailOfFile file(10.0);
    for (bool withFile : { false, true })
        for (int mods : { (int) juce::ModifierKeys::rightButtonModifier,
                          juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier })
        {
            // Used only for the trace label: the second modifier set pairs Ctrl with the left
            // button.
            const bool ctrl = (mods & juce::ModifierKeys::ctrlModifier) != 0;
            SCOPED_TRACE(juce::String(withFile ? "file, " : "no file, ") + (ctrl ? "Ctrl" : "right"));
            juce::Component window;
            SoundEditorComponent view;
            window.setBounds(100, 100, 1000, 35);
            window.addAndMakeVisible(view);
            view.setBounds(0, 0, 1000, 35);
            window.addToDesktop(0);
            window.setVisible(true);
            if (withFile)
                view.setThumbnail(&file.thumbnail);
            ChangeCounter changes;
            view.addChangeListener(&changes);

            MenuCloser closer;
            view.mouseDown(mouseAt(view, 500.0f, 10.0f, juce::ModifierKeys(mods)));
            // closed is already 1 when mouseDown returns, so the menu was shown and closed inside
            // that call.
            EXPECT_EQ(closer.closed, 1);
            ASSERT_TRUE(drainMessageQueue());
            // The menu closed without a choice: no loop change, and both time flags keep their
            // defaults.
            EXPECT_EQ(changes.changes, 0);  // the menu only, no loop change
            EXPECT_FALSE(view.showTimeAtCursor);
            EXPECT_TRUE(view.showTimeAtMouse);
        }
}

TEST(WaveformTimeText, ShowsMinutesSecondsAndHundredths)
{
    // Below a minute the text is seconds and hundredths, so 5.25 s reads "05:25". From a minute
    // on, the minutes come first, right-aligned in three characters, so 65.5 s reads "  1:05:50".
    const std::pair<double, const char*> rows[] = {
        { 0.0, "00:00" }, { 5.25, "05:25" }, { 59.5, "59:50" }, { 65.5, "  1:05:50" }, { 600.0, " 10:00:00" },
    };
    for (const auto& [seconds, text] : rows)
        EXPECT_EQ(SoundEditorComponent::timeText(seconds), text) << seconds;
}

TEST(WaveformViewWithoutFile, ALeftClickDoesNothing)
{
    SoundEditorComponent view;
    view.setBounds(0, 0, 1000, 35);
    ChangeCounter changes;
    ActionLog actions;
    view.addChangeListener(&changes);
    view.addActionListener(&actions);
    // Without a thumbnail, a press, release and double-click send neither a change nor a position
    // message.
    view.mouseDown(mouseAt(view, 500.0f, 10.0f, pressed()));
    view.mouseUp(mouseAt(view, 500.0f, 10.0f));
    view.mouseDoubleClick(mouseAt(view, 500.0f, 10.0f));
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(changes.changes, 0);
    EXPECT_TRUE(actions.messages.isEmpty());
}

namespace
{
// True as soon as any pixel differs from black, so it is false only for an image showing nothing
// but a black background.
bool hasRedOrGrey(const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) != juce::Colours::black)
                return true;
    return false;
}
} // namespace

// A file whose length reads as 0, a view without width and an empty shown part have no scale:
// converting pixels and seconds would divide by zero.
TEST(WaveformViewWithoutScale, DrawsNoLoopOrCursorAndSendsNothing)
{
    ThumbnailOfFile empty(0.0, "empty.wav");
    ThumbnailOfFile normal(10.0);
    struct Row
    {
        const char* view;
        juce::AudioThumbnail* thumbnail;
        int width;
        double zoomStart, zoomEnd;
    };
    // Each row removes the scale a different way: a length of 0 s, a width of 0 pixels, or a shown
    // part from 0.5 to 0.5.
    const Row rows[] = {
        { "zero length", &empty.thumbnail, 1000, 0.0, 1.0 },
        { "zero width", &normal.thumbnail, 0, 0.0, 1.0 },
        { "empty shown part", &normal.thumbnail, 1000, 0.5, 0.5 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.view);
        SoundEditorComponent view;
        view.setBounds(0, 0, row.width, 35);
        view.setThumbnail(row.thumbnail);
        view.setDisplayNorm(row.zoomStart, row.zoomEnd);
        view.currentTime = 3.0;
        view.showTimeAtCursor = true;
        ChangeCounter changes;
        ActionLog actions;
        view.addChangeListener(&changes);
        view.addActionListener(&actions);

        // Called with true before the gestures; it too must bring no change, since the count has
        // to stay 0.
        view.setLoop(1.0, 2.0, true);
        // Each gesture runs once plain and once with Shift, so both the moving path and the
        // new-loop path meet the missing scale.
        for (int mods : { 0, shift })
        {
            view.mouseMove(mouseAt(view, 0.0f, 10.0f));
            view.mouseDown(mouseAt(view, 400.0f, 10.0f, pressed(mods)));
            view.mouseDrag(mouseAt(view, 600.0f, 5.0f, pressed(mods)));
            view.mouseUp(mouseAt(view, 600.0f, 5.0f));
            view.mouseDown(mouseAt(view, 300.0f, 10.0f, pressed(mods)));
            view.mouseUp(mouseAt(view, 300.0f, 10.0f));
        }
        view.mouseDoubleClick(mouseAt(view, 300.0f, 10.0f));
        view.validateLoop();
        ASSERT_TRUE(drainMessageQueue());
        EXPECT_EQ(changes.changes, 0);
        EXPECT_TRUE(actions.messages.isEmpty()) << actions.messages.joinIntoString(" | ");
        double b = 0.0, e = 0.0;
        view.getLoop(&b, &e);
        // The values must stay finite, with no infinity or NaN from dividing by a zero scale.
        EXPECT_TRUE(std::isfinite(b) && std::isfinite(e));
        EXPECT_TRUE(std::isfinite(view.getLoopBeginX()) && std::isfinite(view.getLoopEndX()));
        // A zero-width view has no pixels to check, so only the other rows are drawn and
        // inspected.
        if (row.width > 0)
        {
            EXPECT_FALSE(hasRedOrGrey(snapshot(view)));
        }
    }
}

namespace
{
/** A 1000-pixel bar: pixel p is the fraction p / 1000. */
struct ZoomBar : ::testing::Test
{
    ZoomBar()
    {
        bar.setBounds(0, 0, 1000, 5);
        bar.addChangeListener(&changes);
    }

    void press(int x, int y = 2)
    {
        // The move comes first because the drag mode is chosen from the pointer's position on
        // mouseMove, as the pointer test below shows.
        bar.mouseMove(mouseAt(bar, (float) x, (float) y));
        bar.mouseDown(mouseAt(bar, (float) x, (float) y, pressed()));
    }
    void drag(int x, int y = 2) { bar.mouseDrag(mouseAt(bar, (float) x, (float) y, pressed())); }
    std::pair<float, float> zoom() const
    {
        float s = 0.0f, e = 0.0f;
        bar.getZoom(&s, &e);
        return { s, e };
    }

    ZoomControl bar;
    ChangeCounter changes;
};
} // namespace

TEST_F(ZoomBar, ItsEdgesCannotMakeTheShownPartNarrowerThanFivePixels)
{
    press(0);  // the left edge
    EXPECT_EQ(bar.getDragMode(), 1);
    // Mode 1 is the left edge. Dragging it to 998 would leave 2 pixels, fewer than 5, so nothing
    // changes. Pixel 995 leaves exactly 5 and gives 0.995 .. 1, and 999 is refused again.
    drag(998);
    EXPECT_EQ(zoom(), std::make_pair(0.0f, 1.0f));
    drag(995);
    EXPECT_EQ(zoom(), std::make_pair(0.995f, 1.0f));
    drag(999);
    EXPECT_EQ(zoom(), std::make_pair(0.995f, 1.0f));
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_GE(changes.changes, 1);

    // A double-click shows the whole file again, 0 .. 1.
    bar.mouseDoubleClick(mouseAt(bar, 10.0f, 2.0f));
    EXPECT_EQ(zoom(), std::make_pair(0.0f, 1.0f));

    // Narrow it to 0 .. 0.5 with a downward drag in the middle, then pull its right edge.
    press(500, 500);
    EXPECT_EQ(bar.getDragMode(), 0);
    drag(250, 1000);
    ASSERT_EQ(zoom(), std::make_pair(0.0f, 0.5f));
    press(506);
    EXPECT_EQ(bar.getDragMode(), 2);
    // The grab at 506 is 6 pixels right of the edge at 500, and that offset is kept. At 11 the
    // edge lands on pixel 5, fraction 0.005. At 10 it would land on 4, under 5 pixels, so the part
    // stays at 0 .. 0.5.
    drag(10);
    EXPECT_EQ(zoom(), std::make_pair(0.0f, 0.5f));
    drag(11);
    EXPECT_EQ(zoom(), std::make_pair(0.0f, 0.005f));
}

TEST_F(ZoomBar, ThePointerChoosesWhatADragMoves)
{
    press(0);
    drag(500);  // shows 0.5 .. 1
    ASSERT_EQ(zoom(), std::make_pair(0.5f, 1.0f));
    // With 0.5 .. 1 shown, the left edge is at pixel 500. Pixels from 100 up to 504 give mode 1,
    // and pixels 505 to 1000 give mode 0.
    const std::pair<int, int> rows[] = { { 100, 1 }, { 504, 1 }, { 505, 0 }, { 1000, 0 } };
    for (const auto& [x, mode] : rows)
    {
        bar.mouseMove(mouseAt(bar, (float) x, 2.0f));
        EXPECT_EQ(bar.getDragMode(), mode) << x;
    }
}

TEST_F(ZoomBar, AVerticalDragInTheMiddleNarrowsItDownToOnePixel)
{
    press(500, 10);
    // Dragging 2990 pixels down narrows the part to its 1-pixel floor, 0.001. A further 1000
    // pixels keep it there, and 10 pixels back up widen it by 10 pixels to 0.011.
    drag(500, 3000);
    const auto [s, e] = zoom();
    EXPECT_NEAR(e - s, 0.001f, 1e-6f);
    drag(500, 4000);
    const auto [s2, e2] = zoom();
    EXPECT_NEAR(e2 - s2, 0.001f, 1e-6f);
    drag(500, 3990);  // upward widens again
    const auto [s3, e3] = zoom();
    EXPECT_NEAR(e3 - s3, 0.011f, 1e-6f);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_GE(changes.changes, 1);
}

TEST(ZoomBarWithoutWidth, IgnoresDrags)
{
    ZoomControl bar;
    // With width 0 no pixel maps to a fraction, so the drags must leave the whole file shown.
    bar.setBounds(0, 0, 0, 5);
    bar.mouseMove(mouseAt(bar, 0.0f, 2.0f));
    bar.mouseDown(mouseAt(bar, 0.0f, 2.0f, pressed()));
    bar.mouseDrag(mouseAt(bar, 0.0f, 20.0f, pressed()));
    // Started at -1, so a getZoom that writes nothing fails.
    float s = -1.0f, e = -1.0f;
    bar.getZoom(&s, &e);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(e, 1.0f);
}
