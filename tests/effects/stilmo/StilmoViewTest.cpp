// The waveform view: the window's geometry under each mouse action, the gestures its change
// messages open and close, the wheel's steps and silence, the elastic move, and what it paints.

#include "StilmoView.h"

#include "../../editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zarqtest;

namespace
{
/** What the view's owner hears: the code of each change message. */
struct Messages : juce::ChangeListener
{
    // Registers on construction and unregisters on destruction, so a Messages must never outlive
    // the view it listens to.
    explicit Messages(StilmoView& v) : view(v) { view.addChangeListener(this); }
    ~Messages() override { view.removeChangeListener(this); }
    // Reads the view's messageCode at the moment each callback runs, so the list holds one entry
    // per delivered message, in delivery order.
    void changeListenerCallback(juce::ChangeBroadcaster*) override { codes.push_back(view.messageCode); }
    // Counts how many delivered messages carried `code`; the cast only narrows the iterator
    // difference to int.
    int count(int code) const { return (int) std::count(codes.begin(), codes.end(), code); }
    StilmoView& view;
    std::vector<int> codes;
};

/** A view of `width` x 200 with its window at the fractions `start`..`end`, and its messages. */
struct ViewAt
{
    // With width 400 and fractions 0.25..0.5 the window covers pixels 100 to 200, the layout most
    // cases below start from.
    ViewAt(int width, float start, float end)
    {
        view.setBounds(0, 0, width, 200);
        view.setSelection(start, end);
    }
    StilmoView view;
    // Declared after `view` so it is destroyed first and removes its listener while the view still
    // exists.
    Messages messages { view };
};

// Defaults to a left-button event; pass 0 for a hover, wheel or release event.
juce::MouseEvent at(StilmoView& v, int x, int y, int mods = juce::ModifierKeys::leftButtonModifier)
{
    return mouseAt(v, (float) x, (float) y, juce::ModifierKeys(mods));
}

// The button-less move comes first so the view knows whether the pointer rests on a window edge
// before the button goes down; a bare mouseDown skips that and is never taken as an edge press.
void press(StilmoView& v, int x, int y, int mods = 0)
{
    v.mouseMove(at(v, x, y, 0));
    v.mouseDown(at(v, x, y, juce::ModifierKeys::leftButtonModifier | mods));
}

// The left button is always part of a drag's modifiers; `mods` only adds keys such as Shift or
// Ctrl.
void drag(StilmoView& v, int x, int y, int mods = 0)
{
    v.mouseDrag(at(v, x, y, juce::ModifierKeys::leftButtonModifier | mods));
}

// A release carries no buttons, matching the state after the button lifts.
void release(StilmoView& v, int x, int y)
{
    v.mouseUp(at(v, x, y, 0));
}
} // namespace

TEST(StilmoView, EachMouseActionLeavesTheWindowWhereItsRuleSaysAndAlwaysInsideTheView)
{
    struct Case
    {
        const char* what;
        int width;
        float start, end;
        std::function<void(StilmoView&)> action;
        int selX, selWidth;
        std::vector<int> codes;
    };
    const Case cases[] = {
        // 0.8 * 400 + 0.5 = 320.5 -> 320; a negative width becomes one pixel.
        { "Begin after End", 400, 0.8f, 0.2f, [](StilmoView&) {}, 320, 1, {} },
        { "Begin after End, odd width", 401, 0.8f, 0.2f, [](StilmoView&) {}, 321, 1, {} },
        { "beyond the right edge", 400, 0.9f, 1.5f, [](StilmoView&) {}, 160, 240, {} },
        { "press between the edges recentres, width kept", 400, 0.25f, 0.5f,
          [](StilmoView& v) { press(v, 300, 50); release(v, 300, 50); }, 250, 100, { 2, -2 } },
        { "press 5 pixels from the left edge is not on it", 400, 0.25f, 0.5f,
          [](StilmoView& v) { press(v, 105, 50); release(v, 105, 50); }, 55, 100, { 2, -2 } },
        { "press near the right border clamps into the view", 400, 0.25f, 0.5f,
          [](StilmoView& v) { press(v, 390, 50); release(v, 390, 50); }, 300, 100, { 2, -2 } },
        { "press within 4 pixels of the left edge moves it", 400, 0.25f, 0.5f,
          [](StilmoView& v) { press(v, 103, 50); release(v, 103, 50); }, 103, 97, { 2, -2 } },
        { "press within 4 pixels of the right edge moves it", 400, 0.25f, 0.5f,
          [](StilmoView& v) { press(v, 196, 50); release(v, 196, 50); }, 100, 96, { 2, -2 } },
        { "left edge dragged past the right: one pixel, right edge kept", 400, 0.25f, 0.5f,
          [](StilmoView& v) {
              // The press at 100 lands on the left edge and drags it to 350, past the right edge
              // at 200, so the window collapses to one pixel at 199.
              press(v, 100, 50);
              drag(v, 350, 50);
              release(v, 350, 50);
          },
          199, 1, { 2, 0, -2 } },
        { "right edge dragged past the left: one pixel", 400, 0.25f, 0.5f,
          [](StilmoView& v) {
              // The press at 200 takes the right edge; dragged to 20, past the left edge at 100,
              // the window becomes one pixel at 100.
              press(v, 200, 50);
              drag(v, 20, 50);
              release(v, 20, 50);
          },
          100, 1, { 2, 0, -2 } },
        { "wide window dragged far down: one pixel", 400, 0.25f, 0.75f,
          [](StilmoView& v) {
              // Pixel 200 lies between the edges of 100..300, so this is a move; 150 pixels down
              // would shrink the width far below zero, and it stops at one pixel, leaving x
              // unchecked.
              press(v, 200, 50);
              drag(v, 200, 200);
              release(v, 200, 200);
          },
          -1, 1, { 2, 0, -2 } },
        { "moving up widens by 2 pixels a pixel, around the pointer", 400, 0.25f, 0.5f,
          [](StilmoView& v) {
              // Ten pixels up adds 2 x 10 = 20 pixels of width, and the new 120-pixel window is
              // centred on 160, so it starts at 100.
              press(v, 150, 100);
              drag(v, 160, 90);
              release(v, 160, 90);
          },
          100, 120, { 2, 0, -2 } },
        { "2 pixels wide dragged down: unchanged", 400, 0.5f, 0.505f,
          [](StilmoView& v) {
              // The window is 200..202 of 400; a press at 210 recentres it to 209..211, and moving
              // down cannot make it narrower than its 2 pixels.
              v.mouseDown(at(v, 210, 50)); // no hover first: not on an edge
              drag(v, 210, 60);
              release(v, 210, 60);
          },
          209, 2, { 2, 0, -2 } },
        { "2 pixels wide dragged up: wider", 400, 0.5f, 0.505f,
          [](StilmoView& v) {
              // Ten pixels up widens the 2-pixel window by 20 to 22 pixels around 210, so it
              // starts at 199.
              v.mouseDown(at(v, 210, 50));
              drag(v, 210, 40);
              release(v, 210, 40);
          },
          199, 22, { 2, 0, -2 } },
        { "Shift while moving keeps the width", 400, 0.25f, 0.5f,
          [](StilmoView& v) {
              // With Shift the 60 pixels of upward travel change nothing, and the 100-pixel window
              // is only recentred on 250, starting at 200.
              press(v, 150, 100);
              drag(v, 250, 40, juce::ModifierKeys::shiftModifier);
              release(v, 250, 40);
          },
          200, 100, { 2, 0, -2 } },
        { "double-click takes the whole view", 400, 0.25f, 0.5f,
          [](StilmoView& v) { v.mouseDoubleClick(at(v, 150, 50)); }, 0, 400, { 0 } },
    };

    // Each case builds a fresh view and listener, so neither geometry nor message codes carry over
    // from the case before.
    for (const auto& c : cases)
    {
        ViewAt v(c.width, c.start, c.end);
        c.action(v.view);
        // A selX of -1 marks a case where only the width is fixed by the rule; the x value is
        // still held inside the view by the checks that follow.
        if (c.selX >= 0)
        {
            EXPECT_EQ(v.view.getSelX(), c.selX) << c.what;
        }
        EXPECT_EQ(v.view.getSelWidth(), c.selWidth) << c.what;
        EXPECT_GE(v.view.getSelX(), 0) << c.what;
        // Whatever the action, the window must end inside 0..width.
        EXPECT_LE(v.view.getSelX() + v.view.getSelWidth(), c.width) << c.what;
        EXPECT_EQ(v.messages.codes, c.codes) << c.what;
        // Every action ends with its gesture closed, including the double-click, which sends only
        // a 0.
        EXPECT_FALSE(v.view.isGestureOpen()) << c.what;
        // Centre and duration are fractions of the view and must stay within 0..1 whatever the
        // pixels did.
        EXPECT_GE(v.view.getCenter(), 0.0f) << c.what;
        EXPECT_LE(v.view.getCenter(), 1.0f) << c.what;
        EXPECT_GE(v.view.getDuree(), 0.0f) << c.what;
        EXPECT_LE(v.view.getDuree(), 1.0f) << c.what;
    }
}

TEST(StilmoView, AWholeWindowReportsCentreOneHalfAndDurationOne)
{
    ViewAt v(473, 0.3f, 0.4f);
    v.view.mouseDoubleClick(at(v.view, 10, 10));
    EXPECT_FLOAT_EQ(v.view.getCenter(), 0.5f);
    EXPECT_FLOAT_EQ(v.view.getDuree(), 1.0f);

    // A window from pixel 100 to 200 of 400.
    v.view.setBounds(0, 0, 400, 200);
    // Centre is (0.25 + 0.5) / 2 = 0.375 and duration is 0.5 - 0.25 = 0.25.
    v.view.setSelection(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(v.view.getCenter(), 0.375f);
    EXPECT_FLOAT_EQ(v.view.getDuree(), 0.25f);
}

TEST(StilmoView, ANewSizeLaysTheWindowOutFromItsFractionsAndPausesRepaintsUntilTheNextTick)
{
    ViewAt v(400, 0.25f, 0.5f);
    // The tick ends the re-layout state left by the constructor's setBounds.
    v.view.timerCallback();
    EXPECT_FALSE(v.view.isRelayingOut());

    // At the new width the stored fractions give 0.25 x 800 = 200 for x and (0.5 - 0.25) x 800 =
    // 200 for the width.
    v.view.setBounds(0, 0, 800, 300);
    EXPECT_EQ(v.view.getSelX(), 200);
    EXPECT_EQ(v.view.getSelWidth(), 200);
    EXPECT_TRUE(v.view.isRelayingOut());
    v.view.timerCallback();
    EXPECT_FALSE(v.view.isRelayingOut());
    EXPECT_TRUE(v.messages.codes.empty()) << "a layout sends nothing";
}

TEST(StilmoView, ATickRepaintsOnlyWhenSomethingItShowsChanged)
{
    ViewAt v(400, 0.25f, 0.5f);
    // The tick first clears the re-layout pause set by sizing the view; otherwise no repaint would
    // be fed at all.
    v.view.timerCallback();
    v.view.doRepaint();
    // The first doRepaint has nothing to compare with yet, so it always counts as a change.
    ASSERT_EQ(v.view.getFedRepaints(), 1);
    v.view.doRepaint();
    EXPECT_EQ(v.view.getFedRepaints(), 1) << "nothing changed";

    juce::Image red(juce::Image::RGB, 4, 4, true);
    // `twoPlaces` adds a voice whose phase is 0, so the change in voice count must be seen even
    // though the new value is zero.
    const float onePlace[] = { 0.3f }, twoPlaces[] = { 0.3f, 0.0f }, movedPlaces[] = { 0.3f, 0.6f };
    struct Case
    {
        const char* what;
        std::function<void(StilmoView&)> change;
        bool repaints;
    };
    // The cases run in order on one view, and each "same" case repeats the change just before it,
    // so reordering them changes the expected counts.
    const Case cases[] = {
        { "the newest point", [](StilmoView& view) { view.getWavePoints()[1023] = 0.5f; }, true },
        { "the same point again", [](StilmoView& view) { view.getWavePoints()[1023] = 0.5f; }, false },
        { "the oldest point", [](StilmoView& view) { view.getWavePoints()[0] = 0.25f; }, true },
        { "hold", [](StilmoView& view) { view.held = true; }, true },
        { "a voice", [&](StilmoView& view) { view.setPhases(onePlace, 1); }, true },
        { "a second voice at 0", [&](StilmoView& view) { view.setPhases(twoPlaces, 2); }, true },
        { "the same voices", [&](StilmoView& view) { view.setPhases(twoPlaces, 2); }, false },
        { "a voice moved", [&](StilmoView& view) { view.setPhases(movedPlaces, 2); }, true },
        { "the window", [](StilmoView& view) { view.setSelection(0.3f, 0.5f); }, true },
        { "the same window", [](StilmoView& view) { view.setSelection(0.3f, 0.5f); }, false },
        { "the window's picture", [&](StilmoView& view) { view.selectionImage = red; }, true },
    };
    // Each change must feed exactly one repaint, and a second doRepaint with nothing new must feed
    // none.
    for (const auto& c : cases)
    {
        const auto before = v.view.getFedRepaints();
        c.change(v.view);
        v.view.doRepaint();
        EXPECT_EQ(v.view.getFedRepaints() - before, c.repaints ? 1 : 0) << c.what;
        v.view.doRepaint();
        EXPECT_EQ(v.view.getFedRepaints() - before, c.repaints ? 1 : 0) << c.what << ", twice";
    }

    // While it re-lays out, not even a change repaints.
    v.view.setBounds(0, 0, 500, 200);
    // This change lands while the resize's re-layout is pending, so it is held back until the next
    // tick ends the pause.
    v.view.getWavePoints()[512] = 0.75f;
    const auto before = v.view.getFedRepaints();
    v.view.doRepaint();
    EXPECT_EQ(v.view.getFedRepaints(), before);
    v.view.timerCallback();
    v.view.doRepaint();
    EXPECT_EQ(v.view.getFedRepaints(), before + 1);
}

TEST(StilmoView, APlainDragAndACtrlDragEachOpenOneGestureAndCloseIt)
{
    // The same sequence runs once with no keys and once with Ctrl, which makes the window elastic.
    for (int mods : { 0, (int) juce::ModifierKeys::ctrlModifier })
    {
        ViewAt v(400, 0.25f, 0.5f);
        press(v.view, 150, 100, mods);
        EXPECT_EQ(v.view.isElastic(), mods != 0);
        // Five drag steps, at 160 to 240, each sending its own 0 code.
        for (int x = 160; x < 260; x += 20)
            drag(v.view, x, 100, mods);
        v.view.timerCallback(); // a still pointer: an elastic window glides on
        release(v.view, 260, 100);

        // Exactly one open (2) and one close (-2), the open first and the close last, whatever the
        // modifiers.
        EXPECT_EQ(v.messages.count(2), 1) << "modifiers " << mods;
        EXPECT_EQ(v.messages.count(-2), 1) << "modifiers " << mods;
        EXPECT_EQ(v.messages.codes.front(), 2);
        EXPECT_EQ(v.messages.codes.back(), -2);
        EXPECT_GE(v.messages.count(0), 5) << "every step sends its change";
        // Releasing the button ends the elastic mode as well as the gesture.
        EXPECT_FALSE(v.view.isElastic());
        EXPECT_FALSE(v.view.isGestureOpen());
    }
}

TEST(StilmoView, ACtrlDragPullsTheWindowTowardAStillPointerWithoutPassingIt)
{
    // The window spans pixels 0..40, so its centre starts at 20, a hundred pixels from the press
    // at 120.
    ViewAt v(400, 0.0f, 0.1f); // pixels 0..40, centre 20
    const int ctrl = juce::ModifierKeys::ctrlModifier;
    press(v.view, 120, 100, ctrl);
    // Integer halving of the width can leave the centre one pixel short, which is why the loop
    // accepts 119.
    const auto centre = [&v] { return v.view.getSelX() + v.view.getSelWidth() / 2; };
    EXPECT_LT(centre(), 60) << "an elastic window does not jump to the pointer";

    // The tick replays the drag at the resting pointer: the window keeps coming, never beyond.
    ScopedModifiers held(ctrl | juce::ModifierKeys::leftButtonModifier);
    // The loop runs on real time: it sleeps 2 ms between ticks and gives up after 10 seconds, when
    // the final check fails if the window never arrived.
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    int last = centre();
    while (last < 119 && juce::Time::getMillisecondCounter() < deadline)
    {
        juce::Thread::sleep(2);
        v.view.timerCallback();
        // Between ticks the centre may stay or advance but never step back, and never go beyond
        // the pointer at 120.
        EXPECT_GE(centre(), last) << "it only comes closer";
        EXPECT_LE(centre(), 120) << "and never passes the pointer";
        last = centre();
    }
    EXPECT_GE(last, 119);
    release(v.view, 120, 100);
    EXPECT_FALSE(v.view.isElastic());
}

TEST(StilmoView, AWheelSequenceIsOneGestureThatEndsAfterHalfASecondOfWheelSilence)
{
    ViewAt v(400, 0.4f, 0.6f);
    juce::uint32 now = 10000;
    // The injected clock lets the test set the time the view sees for wheel silence.
    v.view.clock = [&now] { return now; };

    v.view.mouseWheelMove(at(v.view, 200, 100, 0), wheel(0.0f, 0.5f));
    now += 300;
    v.view.mouseWheelMove(at(v.view, 200, 100, 0), wheel(0.0f, 0.5f));
    // The first event opens the gesture and sends its step; the second, 300 ms later, only sends a
    // step.
    EXPECT_EQ(v.messages.codes, (std::vector<int> { 2, 0, 0 }));

    now += 500;
    v.view.timerCallback();
    // At exactly 500 ms of silence the gesture stays open; the limit is strictly more than 500 ms.
    EXPECT_EQ(v.messages.count(-2), 0) << "500 ms after the last event is not yet more than 500";
    now += 1;
    v.view.timerCallback();
    EXPECT_EQ(v.messages.codes, (std::vector<int> { 2, 0, 0, -2 }));
    EXPECT_FALSE(v.view.isWheelActive());

    // The next wheel event opens the next gesture.
    v.view.mouseWheelMove(at(v.view, 200, 100, 0), wheel(0.0f, 0.5f));
    // A wheel event after the close opens a second gesture, sending a new 2.
    EXPECT_EQ(v.messages.count(2), 2);
}

TEST(StilmoView, AWheelSequenceWithAButtonHeldEndsAtTheMouseUp)
{
    ViewAt v(400, 0.4f, 0.6f);
    juce::uint32 now = 10000;
    v.view.clock = [&now] { return now; };

    // The press opens the gesture, and the wheel event that follows joins it instead of opening
    // another.
    press(v.view, 200, 100);
    v.view.mouseWheelMove(at(v.view, 200, 100), wheel(0.0f, 1.0f));
    {
        // While this scope lasts, the current modifiers report the left button held, so the 2000
        // ms of silence ends the wheel activity but leaves the gesture to the mouse-up.
        ScopedModifiers button(juce::ModifierKeys::leftButtonModifier);
        now += 2000;
        v.view.timerCallback();
    }
    EXPECT_FALSE(v.view.isWheelActive());
    EXPECT_EQ(v.messages.count(-2), 0) << "the held button keeps the gesture open";
    release(v.view, 200, 100);
    // Press and wheel together sent only one 2 and, at the release, one -2.
    EXPECT_EQ(v.messages.count(2), 1) << "one gesture for press and wheel";
    EXPECT_EQ(v.messages.count(-2), 1);
    EXPECT_EQ(v.messages.codes.back(), -2);
}

TEST(StilmoView, TheWheelGrowsTheWindowAroundItsCentreOrMovesItByATenthOrAHundredthPerUnit)
{
    struct Case
    {
        const char* what;
        juce::MouseWheelDetails details;
        int modifiers;
        int selX, selWidth;
    };
    // The window is 0.4..0.6 of 400 pixels: 160..240.
    const Case cases[] = {
        { "up: 0.1 more on each side", wheel(0.0f, 1.0f), 0, 120, 160 },
        { "down: 0.1 less on each side, never below a pixel", wheel(0.0f, -1.0f), 0, 200, 1 },
        { "up with Ctrl: 0.01 on each side", wheel(0.0f, 1.0f), juce::ModifierKeys::ctrlModifier, 156, 88 },
        { "half a unit up", wheel(0.0f, 0.5f), 0, 140, 120 },
        { "a quarter up, reversed direction: shrinks", wheel(0.0f, 0.25f, true), 0, 170, 60 },
        { "right: moves 0.1", wheel(1.0f, 0.0f), 0, 200, 80 },
        { "right, reversed: still right", wheel(1.0f, 0.0f, true), 0, 200, 80 },
        { "left with Ctrl: moves 0.01", wheel(-1.0f, 0.0f), juce::ModifierKeys::ctrlModifier, 156, 80 },
        { "far right: stops at the edge", wheel(5.0f, 0.0f), 0, 320, 80 },
    };
    for (const auto& c : cases)
    {
        ViewAt v(400, 0.4f, 0.6f);
        // The scope and the event both carry the case's modifiers, so Ctrl is seen whichever of
        // the two the view reads.
        ScopedModifiers mods(c.modifiers);
        // From 160..240: up 1 adds 40 pixels on each side giving 120..280; Ctrl adds 4 giving
        // 156..244; half a unit adds 20; a reversed quarter removes 10 giving 170..230; right
        // moves 40 to 200; 5 units right would reach 360 and stops at 400 - 80 = 320.
        v.view.mouseWheelMove(at(v.view, 200, 100, c.modifiers), c.details);
        EXPECT_EQ(v.view.getSelX(), c.selX) << c.what;
        EXPECT_EQ(v.view.getSelWidth(), c.selWidth) << c.what;
    }
}

TEST(StilmoView, APhaseCountAboveTheVoiceTableIsCut)
{
    StilmoView view;
    std::vector<float> phases(300, 0.5f);
    // 300 voices are cut to the table's size, and a negative count leaves no voices.
    view.setPhases(phases.data(), 300);
    EXPECT_EQ(view.getNumPhases(), StilmoView::maxPhases);
    view.setPhases(phases.data(), -3);
    EXPECT_EQ(view.getNumPhases(), 0);
}

//==================================================================================================
// Painting

namespace
{
// Compares each of red, green and blue within `tolerance`; alpha is ignored.
bool near(juce::Colour a, int r, int g, int b, int tolerance = 2)
{
    return std::abs(a.getRed() - r) <= tolerance && std::abs(a.getGreen() - g) <= tolerance
           && std::abs(a.getBlue() - b) <= tolerance;
}

// Text for failure messages, so a wrong pixel shows its actual colour.
std::string rgb(juce::Colour c)
{
    return std::to_string(c.getRed()) + "," + std::to_string(c.getGreen()) + "," + std::to_string(c.getBlue());
}

/** A 200 x 100 view, window at 50..100, a red window picture, envelope level `level` everywhere. */
struct PaintedView
{
    PaintedView(bool held, float level)
    {
        view.setBounds(0, 0, 200, 100);
        // At 200 pixels wide the window covers x 50..100, so x 75 lies inside it and x 150
        // outside.
        view.setSelection(0.25f, 0.5f);
        juce::Image red(juce::Image::ARGB, 8, 8, true);
        red.clear(red.getBounds(), juce::Colours::red);
        view.selectionImage = red;
        view.held = held;
        // Every envelope point is set, oldest to newest, so the outline has the same height across
        // the whole width.
        std::fill(view.getWavePoints(), view.getWavePoints() + StilmoView::numPoints, level);
    }
    StilmoView view;
};
} // namespace

TEST(StilmoView, HeldShowsTheWindowPictureOpaqueAndShadesTheRestDarker)
{
    // Silence: the picture shows in the window over black; the shade leaves black black.
    {
        PaintedView held(true, 0.0f), free(false, 0.0f);
        const auto heldImage = snapshot(held.view), freeImage = snapshot(free.view);
        EXPECT_TRUE(near(heldImage.getPixelAt(75, 10), 255, 0, 0)) << rgb(heldImage.getPixelAt(75, 10));
        // 0.4 x 255 gives the expected 102.
        EXPECT_TRUE(near(freeImage.getPixelAt(75, 10), 102, 0, 0)) << "0.4 of red over black, "
                                                                   << rgb(freeImage.getPixelAt(75, 10));
        EXPECT_TRUE(near(heldImage.getPixelAt(150, 10), 0, 0, 0));
    }
    // Full scale: the outline fills the height; outside the window the wave colour is shaded, 0.7
    // black when held, 0.4 over the colour darkened by 0.1 when not (205, 238, 248 / 1.1 * 0.6).
    {
        PaintedView held(true, 1.0f), free(false, 1.0f);
        const auto heldImage = snapshot(held.view), freeImage = snapshot(free.view);
        // 0.3 of the wave colour is kept outside a held window: 205 x 0.3 is about 62.
        EXPECT_TRUE(near(heldImage.getPixelAt(150, 20), 62, 71, 74)) << rgb(heldImage.getPixelAt(150, 20));
        EXPECT_TRUE(near(freeImage.getPixelAt(150, 20), 112, 130, 135)) << rgb(freeImage.getPixelAt(150, 20));
        EXPECT_TRUE(near(heldImage.getPixelAt(75, 20), 205, 238, 248)) << rgb(heldImage.getPixelAt(75, 20));
        // Inside a free window the colour is darkened by 0.1, so 205 / 1.1 is about 186.
        EXPECT_TRUE(near(freeImage.getPixelAt(75, 20), 186, 216, 225)) << rgb(freeImage.getPixelAt(75, 20));
    }
}

TEST(StilmoView, OneWhiteTickPerVoiceNearTheBottomAndNoneWithoutVoices)
{
    // The 25-step tolerance accepts the edges of an anti-aliased tick as white.
    const auto whiteInRow = [](const juce::Image& image, int y) {
        std::vector<int> columns;
        for (int x = 0; x < image.getWidth(); ++x)
            if (near(image.getPixelAt(x, y), 255, 255, 255, 25))
                columns.push_back(x);
        return columns;
    };

    PaintedView painted(true, 0.0f);
    // A window covering the whole view leaves no shaded part to dim the ticks.
    painted.view.setSelection(0.0f, 1.0f);
    EXPECT_TRUE(whiteInRow(snapshot(painted.view), 92).empty()) << "no voices, no ticks";

    // Ticks at x = 40.5 and 150.5: each covers its pixel column, from y 90 to 95.
    const float phases[] = { 40.5f / 200.0f, 150.5f / 200.0f };
    painted.view.setPhases(phases, 2);
    const auto image = snapshot(painted.view);
    EXPECT_EQ(whiteInRow(image, 92), (std::vector<int> { 40, 150 }));
    // Rows 88 and 97 lie outside the ticks' span of 90 to 95.
    EXPECT_EQ(whiteInRow(image, 88), std::vector<int> {});
    EXPECT_EQ(whiteInRow(image, 97), std::vector<int> {});

    // A count of 0 clears every tick even though the same array is passed.
    painted.view.setPhases(phases, 0);
    EXPECT_TRUE(whiteInRow(snapshot(painted.view), 92).empty());
}

TEST(StilmoView, TheEnvelopeSpansTheWidthAndItsLevelSetsTheOutlinesHeight)
{
    PaintedView painted(true, 0.0f);
    painted.view.setSelection(0.0f, 1.0f);
    // Without a window picture only the envelope is painted.
    painted.view.selectionImage = {};
    auto* points = painted.view.getWavePoints();
    // The newest half loud, the oldest half silent: the outline is tall only on the right.
    std::fill(points + 512, points + 1024, 0.8f);
    const auto image = snapshot(painted.view);
    EXPECT_TRUE(near(image.getPixelAt(150, 20), 205, 238, 248)) << rgb(image.getPixelAt(150, 20));
    // Column 50 shows the oldest, silent half, so row 20 there stays black.
    EXPECT_TRUE(near(image.getPixelAt(50, 20), 0, 0, 0)) << rgb(image.getPixelAt(50, 20));
    EXPECT_TRUE(near(image.getPixelAt(195, 20), 205, 238, 248)) << "to the right edge";
}

TEST(StilmoView, TheWindowPictureFollowsTheHoldStateAtEveryPaint)
{
    PaintedView painted(true, 0.0f);
    EXPECT_TRUE(near(snapshot(painted.view).getPixelAt(75, 10), 255, 0, 0));
    // Only the hold flag changes between paints, so the picture's opacity is read from it at each
    // paint.
    painted.view.held = false;
    const auto freeImage = snapshot(painted.view);
    EXPECT_TRUE(near(freeImage.getPixelAt(75, 10), 102, 0, 0)) << rgb(freeImage.getPixelAt(75, 10));
    painted.view.held = true;
    EXPECT_TRUE(near(snapshot(painted.view).getPixelAt(75, 10), 255, 0, 0));
}

TEST(StilmoView, APeakLightsTheOutlineToTheTopAtItsPlaceOnly)
{
    // Silence with 21 full-scale points, the 491st to the 511th of 1024: x = 490 * 200 / 1023 =
    // 95.8 to 99.7, the slopes beside them a fifth of a pixel wide. The outline fills the height
    // there and stays a row high (y 50 .. 51) elsewhere.
    PaintedView painted(true, 0.0f);
    painted.view.setSelection(0.0f, 1.0f);
    painted.view.selectionImage = {};
    // Indices 490 to 510 make the 21 full-scale points.
    std::fill(painted.view.getWavePoints() + 490, painted.view.getWavePoints() + 511, 1.0f);
    const auto image = snapshot(painted.view);
    for (int x : { 96, 97, 98 })
        for (int y : { 0, 25, 75, 99 })
            EXPECT_TRUE(near(image.getPixelAt(x, y), 205, 238, 248)) << x << ", " << y << ": " << rgb(image.getPixelAt(x, y));
    // Columns well away from the peak keep only the one-row outline at the centre line.
    for (int x : { 0, 94, 101, 199 })
    {
        EXPECT_TRUE(near(image.getPixelAt(x, 50), 205, 238, 248)) << x << ": " << rgb(image.getPixelAt(x, 50));
        EXPECT_TRUE(near(image.getPixelAt(x, 48), 0, 0, 0)) << x << ": " << rgb(image.getPixelAt(x, 48));
        EXPECT_TRUE(near(image.getPixelAt(x, 5), 0, 0, 0)) << x << ": " << rgb(image.getPixelAt(x, 5));
    }
}

TEST(StilmoView, TheOutlineTakesAsMuchLightAsItsArea)
{
    // A jagged envelope, its points 0.2 px apart: the outline's edges cross most columns up and
    // down. Its area between straight lines from point to point, over black, in the wave colour.
    PaintedView painted(true, 0.0f);
    painted.view.setSelection(0.0f, 1.0f);
    painted.view.selectionImage = {};
    // A fixed seed makes the jagged envelope the same on every run.
    juce::Random random(5);
    auto* points = painted.view.getWavePoints();
    for (int i = 0; i < StilmoView::numPoints; ++i)
        points[i] = 0.9f * random.nextFloat();
    // Every top stays below y = 0.5 and every bottom inside the view: the outline is raised by
    // 0.5 and nowhere cut. Point i spans h * v + 1.
    double area = 0.0;
    // Trapezoid rule: each segment is 200 / 1023 pixels wide, with the height of point i taken as
    // 100 x v + 1.
    for (int i = 0; i + 1 < StilmoView::numPoints; ++i)
        area += 0.5 * ((100.0 * points[i] + 1.0) + (100.0 * points[i + 1] + 1.0)) * 200.0 / 1023.0;

    const auto image = snapshot(painted.view);
    double green = 0.0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            green += image.getPixelAt(x, y).getGreen();
    // Dividing by the wave colour's green of 238 turns summed light into covered pixels, and that
    // must match the computed area within 2 percent.
    EXPECT_NEAR(green / 238.0, area, 0.02 * area);
}
