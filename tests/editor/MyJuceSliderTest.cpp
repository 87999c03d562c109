/*
 * Tests MyJuceSlider, a value from 0 to 1 that is driven here by calling its mouse, wheel and
 * setValue methods directly. The fixture slider is 200 by 20 with a default of 0.5, and a
 * RecordingListener logs start, value and end for each gesture. The tests cover how a press jumps
 * and a drag follows, the Alt reset to the default, the elastic Ctrl drag moved by a timer, wheel
 * gestures closed after silence, and the three setValue notification modes. They also cover
 * listener order and deletion inside a callback, keys passed to the parent, the drawn look and
 * highlight mark, and the undo records the panel writes.
 */
#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "MyJuceSlider.h"
#include "TestPanel.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int alt = juce::ModifierKeys::altModifier;

struct SliderTest : ::testing::Test
{
    SliderTest()
    {
        slider.setBounds(0, 0, 200, 20);
        // The value an Alt click restores.
        slider.defaultValue = 0.5f;
        slider.addListener(&listener);
    }
    MyJuceSlider slider { "s" };
    RecordingListener listener;
};
} // namespace

TEST_F(SliderTest, APressJumpsToThePointerAndADragFollowsIt)
{
    slider.mouseDown(mouseAt(slider, 50, 10, pressed()));
    // On a 200-pixel track, x = 50 gives 50 / 200 = 0.25. The drags give 150 / 200 = 0.75, then
    // clamp to 1 and 0.
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.25);
    slider.mouseDrag(mouseAt(slider, 150, 10, pressed()));
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.75);
    slider.mouseDrag(mouseAt(slider, 400, 10, pressed()));
    EXPECT_DOUBLE_EQ(slider.getValue(), 1.0);
    slider.mouseDrag(mouseAt(slider, -30, 10, pressed()));
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.0);
    slider.mouseUp(mouseAt(slider, -30, 10));

    const std::vector<std::string> expected { "start", "value", "value", "value", "value", "end" };
    EXPECT_EQ(listener.events, expected);
}

TEST_F(SliderTest, AVerticalSliderHasItsTopAtOne)
{
    MyJuceSlider v("v");
    v.setSliderStyle(juce::Slider::LinearVertical);
    v.setBounds(0, 0, 20, 100);
    v.mouseDown(mouseAt(v, 10, 25, pressed()));
    // Twenty-five pixels down a 100-pixel track, with the top at 1, gives 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(v.getValue(), 0.75);
    v.mouseDrag(mouseAt(v, 10, 150, pressed()));
    EXPECT_DOUBLE_EQ(v.getValue(), 0.0);
    v.mouseUp(mouseAt(v, 10, 150));
}

TEST_F(SliderTest, AltClickRestoresTheDefaultInsideOneGesture)
{
    slider.setValue(0.9);
    slider.mouseDown(mouseAt(slider, 20, 10, pressed(alt)));
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.5) << "the default, not the pointer";
    EXPECT_EQ(listener.events, std::vector<std::string> { "start" }) << "the value change comes later";
    slider.mouseDrag(mouseAt(slider, 120, 10, pressed(alt)));
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.5) << "dragging with Alt does nothing";
    slider.mouseUp(mouseAt(slider, 120, 10));
    const std::vector<std::string> expected { "start", "value", "end" };
    // The value event is sent by the time of the release. Draining the queue adds nothing further.
    EXPECT_EQ(listener.events, expected);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(listener.events, expected);
}

TEST_F(SliderTest, AltClickAtTheDefaultStillMakesAGestureWithoutAChange)
{
    slider.setValue(0.5);
    slider.mouseDown(mouseAt(slider, 20, 10, pressed(alt)));
    slider.mouseUp(mouseAt(slider, 20, 10));
    ASSERT_TRUE(drainMessageQueue());
    // An Alt click at the default still opens and closes a gesture but changes nothing.
    const std::vector<std::string> expected { "start", "end" };
    EXPECT_EQ(listener.events, expected);
}

TEST_F(SliderTest, CtrlDragCreepsTowardsAPointerHeldStillWithoutReachingTheEdge)
{
    slider.setValue(0.1);
    // Keeps the button and Ctrl reported as held while the message loop runs the elastic timer.
    ScopedModifiers held(juce::ModifierKeys::leftButtonModifier | ctrl);
    slider.mouseDown(mouseAt(slider, 199, 10, pressed(ctrl)));
    ASSERT_TRUE(slider.isElasticDragging());
    EXPECT_LT(slider.getValue(), 0.2) << "an elastic press does not jump";

    double last = slider.getValue();
    int rises = 0;
    runMessageLoopUntil(
        [&] {
            if (slider.getValue() > last)
                ++rises;
            // The creeping only ever moves towards the pointer, never back.
            EXPECT_GE(slider.getValue(), last);
            last = slider.getValue();
            return rises >= 3;
        });
    EXPECT_GE(rises, 3) << "the timer keeps moving the value";
    EXPECT_LT(slider.getValue(), 199.0 / 200.0 + 1e-9) << "never beyond the pointer";

    slider.mouseUp(mouseAt(slider, 199, 10));
    EXPECT_FALSE(slider.isElasticDragging());
    const double stopped = slider.getValue();
    // Runs timers for four stretches of 50 ms after the release.
    ASSERT_TRUE(letTimersFire(50, 4)) << "as long as the slider's elastic timer, several times over";
    EXPECT_DOUBLE_EQ(slider.getValue(), stopped) << "the release stops the creeping";
    EXPECT_EQ(listener.count("start"), 1);
    EXPECT_EQ(listener.count("end"), 1);
}

TEST_F(SliderTest, CtrlDragWithThePointerOnTheTrackLineJumpsToIt)
{
    // Within H / 150 pixels of the value the elastic factor is 1.
    slider.setValue(0.5);
    slider.mouseDown(mouseAt(slider, 100, 0, pressed(ctrl)));
    // The elastic factor grows with the milliseconds since the press: let the clock move on.
    const auto pressedAt = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(runMessageLoopUntil([&] { return juce::Time::getMillisecondCounter() > pressedAt; }));
    // A move of 0.1 pixels while on the track line is taken in full, so the value lands exactly at
    // 100.1 / 200.
    slider.mouseDrag(mouseAt(slider, 100.1f, 0, pressed(ctrl)));
    EXPECT_NEAR(slider.getValue(), 100.1 / 200.0, 1e-6);
    slider.mouseUp(mouseAt(slider, 100.1f, 0));
}

TEST_F(SliderTest, WheelEventsFormOneGestureClosedAfterSilence)
{
    slider.setValue(0.2);
    slider.mouseWheelMove(mouseAt(slider, 10, 10), wheel(0, 0.1f));
    // A vertical delta of 0.1 moves the value by half of it: 0.2 becomes 0.25.
    EXPECT_NEAR(slider.getValue(), 0.25, 1e-6);
    slider.mouseWheelMove(mouseAt(slider, 10, 10), wheel(0, 0.0f)); // ignored
    slider.mouseWheelMove(mouseAt(slider, 10, 10, juce::ModifierKeys(ctrl)), wheel(0, 0.1f));
    EXPECT_NEAR(slider.getValue(), 0.255, 1e-6) << "Ctrl makes the step ten times finer";
    slider.mouseWheelMove(mouseAt(slider, 10, 10), wheel(0, 0.1f, true));
    // The reversed step is -0.05, so 0.255 becomes 0.205.
    EXPECT_NEAR(slider.getValue(), 0.205, 1e-6) << "a reversed wheel steps the other way";

    EXPECT_EQ(listener.count("start"), 1);
    EXPECT_EQ(listener.count("end"), 0);
    ASSERT_TRUE(runMessageLoopUntil([&] { return listener.count("end") == 1; }));
    EXPECT_FALSE(slider.isWheelGestureOpen());
    // Three value events for four wheel events, because the zero delta sent nothing.
    EXPECT_EQ(listener.count("value"), 3);
}

TEST_F(SliderTest, TheWheelClampsAtTheEnds)
{
    slider.setValue(0.9);
    // 0.9 plus a step of 0.5 clamps to 1.0.
    slider.mouseWheelMove(mouseAt(slider, 10, 10), wheel(0, 1.0f));
    EXPECT_DOUBLE_EQ(slider.getValue(), 1.0);
    slider.mouseWheelMove(mouseAt(slider, 10, 10), wheel(0, 1.0f));
    EXPECT_EQ(listener.count("value"), 1) << "no change at the end, no notification";
}

TEST_F(SliderTest, SetValueNotifiesNeverLaterOrAtOnceAsAsked)
{
    // The second and third arguments choose whether to notify and whether to do it at once. With
    // notification off, even a drained queue brings nothing.
    slider.setValue(0.3, false, false);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_TRUE(listener.events.empty());

    // An asynchronous notification arrives only once the loop runs.
    slider.setValue(0.4, true, false);
    EXPECT_TRUE(listener.events.empty());
    ASSERT_TRUE(runMessageLoopUntil([&] { return listener.count("value") == 1; }));

    slider.setValue(0.5, true, true);
    EXPECT_EQ(listener.count("value"), 2);

    slider.setValue(0.5, true, true);
    EXPECT_EQ(listener.count("value"), 2) << "an unchanged value never notifies";
}

TEST_F(SliderTest, ListenersAreCalledNewestFirstAndOnlyOnce)
{
    std::vector<int> order;
    struct Tagged : juce::Slider::Listener
    {
        Tagged(std::vector<int>& o, int t) : log(o), tag(t) {}
        void sliderValueChanged(juce::Slider*) override { log.push_back(tag); }
        std::vector<int>& log;
        int tag;
    } a(order, 1), b(order, 2);

    MyJuceSlider s("s");
    s.addListener(&a);
    s.addListener(&b);
    // Adding the same listener again and adding null are both ignored, so each listener is called
    // once.
    s.addListener(&a);
    s.addListener(nullptr);
    s.setValue(0.7, true, true);
    // b was added last and is called first.
    EXPECT_EQ(order, (std::vector<int> { 2, 1 }));
}

TEST_F(SliderTest, ASliderDeletedByItsListenerStopsNotifying)
{
    auto owned = std::make_unique<MyJuceSlider>("doomed");
    struct Deleter : juce::Slider::Listener
    {
        std::unique_ptr<MyJuceSlider>* slider = nullptr;
        int calls = 0;
        void sliderValueChanged(juce::Slider*) override
        {
            ++calls;
            slider->reset();
        }
    } deleter;
    RecordingListener first;
    deleter.slider = &owned;
    owned->addListener(&first);
    // Added last, so it is called first. It destroys the slider in its first callback, and the
    // earlier listener is then never reached.
    owned->addListener(&deleter);
    owned->setBounds(0, 0, 100, 10);
    // Pressing at 80 of 100 changes the value, which triggers the callbacks.
    owned->mouseDown(mouseAt(*owned, 80, 5, pressed()));
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(deleter.calls, 1);
    EXPECT_EQ(first.count("value"), 0) << "the loop stopped with the slider";
}

TEST_F(SliderTest, KeysGoToTheParent)
{
    EXPECT_FALSE(slider.keyPressed(juce::KeyPress('a')));
    EXPECT_FALSE(slider.getWantsKeyboardFocus());
}

TEST(SliderLook, DrawsTheFilledPartUpToTheValueAndKeepsTheHighlightMarkInside)
{
    MyJuceSlider s("s");
    s.setBounds(0, 0, 100, 10);
    s.setValue(0.5);
    auto image = snapshot(s);
    // Alpha is forced to 1 so that only the colour is compared. Left of the value, the track is
    // drawn filled.
    EXPECT_EQ(image.getPixelAt(20, 5).withAlpha(1.0f), juce::Colour(0xFF555555));
    EXPECT_EQ(image.getPixelAt(80, 5).withAlpha(1.0f), juce::Colour(200, 200, 200));

    // Highlight index 0 turns the mark red.
    s.SetControlHighliteInfo(true, 0);
    s.setValue(0.0);
    image = snapshot(s);
    EXPECT_EQ(image.getPixelAt(2, 5), juce::Colours::red) << "mark from 0 to 4 at value 0";
    s.setValue(1.0);
    image = snapshot(s);
    // At value 1 the mark runs from 96 to 100, so it stays inside the 100-pixel width.
    EXPECT_EQ(image.getPixelAt(97, 5), juce::Colours::red) << "mark from width - 4 at the far end";

    s.SetControlHighliteInfo(true, 9); // unknown index: unchanged
    EXPECT_EQ(s.getSliderLook().highlightColour, juce::Colours::red);
    s.SetControlHighliteInfo(false, 1);
    // Turning the highlight off makes the mark transparent, whatever index is passed.
    EXPECT_EQ(s.getSliderLook().highlightColour, juce::Colours::transparentBlack);

    s.setEnabled(false);
    s.setValue(0.5);
    image = snapshot(s);
    // A disabled slider draws the filled and empty parts in lighter greys.
    EXPECT_EQ(image.getPixelAt(20, 5).withAlpha(1.0f), juce::Colour(160, 160, 160));
    EXPECT_EQ(image.getPixelAt(80, 5).withAlpha(1.0f), juce::Colour(224, 224, 224));
}

TEST(SliderInPanel, ADragIsOneUndoableChangeOfTheEffect)
{
    EditorTestEffect effect;
    TestEditor editor(effect);
    auto& s = editor.panel.gainSlider;

    // A press at 100 of 200 gives 0.5, the starting value, and the begin record holds that. The
    // drag to 160 gives 0.8, which the end record holds.
    s.mouseDown(mouseAt(s, 100, 10, pressed()));
    s.mouseDrag(mouseAt(s, 160, 10, pressed()));
    s.mouseUp(mouseAt(s, 160, 10));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.8f);
    ASSERT_EQ(effect.undoList.size(), 2);
    EXPECT_TRUE(effect.undoList[0].isBegin);
    EXPECT_FLOAT_EQ(effect.undoList[0].value, 0.5f);
    EXPECT_FLOAT_EQ(effect.undoList[1].value, 0.8f);

    ASSERT_TRUE(effect.undo());
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.5f);
}

TEST(SliderInPanel, AltClickIsUndoneToTheValueBeforeTheReset)
{
    EditorTestEffect effect;
    TestEditor editor(effect);
    auto& s = editor.panel.gainSlider;
    // The effect and the slider are both put at 0.9 so that the reset has something to undo.
    effect.setParameterNotifyingHost(TestEffect::gain, 0.9f);
    s.setValue(0.9);

    s.mouseDown(mouseAt(s, 10, 10, pressed(alt)));
    s.mouseUp(mouseAt(s, 10, 10));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.5f);
    ASSERT_EQ(effect.undoList.size(), 2);
    EXPECT_FLOAT_EQ(effect.undoList[1].value, 0.5f) << "the end record holds the reset value";
    ASSERT_TRUE(effect.undo());
    // Undoing the single gesture goes back to the value held before the Alt click.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.9f);
}
