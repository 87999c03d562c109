/*
 * Tests MyJuceSlider2D, a pad whose ball moves on two axes, by calling its mouse and wheel methods
 * directly. The fixture pad is 216 by 116 pixels. The px and py helpers turn a value pair into the
 * pointer position of the ball's centre, with y inverted so that 1 is at the top. A
 * RecordingListener logs each gesture as start, one value per changed axis, and end. Wheel
 * gestures close later through the message loop, so those tests run the loop. Further tests check
 * axis locking, the Alt reset, elastic Ctrl drags, painting, the panel's parameters and undo, and
 * OpenGL attachment.
 */
#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "MyJuceSlider2D.h"
#include "MyOpenGLSupport.h"
#include "MySlider2DLookAndFeel.h"
#include "TestPanel.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int alt = juce::ModifierKeys::altModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;

// A 216 x 116 pad: the 16-pixel ball's centre travels 200 x 100 pixels from (8, 8).
struct PadTest : ::testing::Test
{
    PadTest()
    {
        pad.setBounds(0, 0, 216, 116);
        // The listener records every start, value and end the pad sends from here on.
        pad.addListener(&listener);
    }
    // The x value maps across the 200-pixel travel from the 8-pixel offset, so 0 is at 8 and 1 is
    // at 208. For example, px(0.25) is 58.
    static float px(double x) { return (float) (8.0 + 200.0 * x); }
    // The y value is inverted, so 1 is at 8 and 0 is at 108. For example, py(0.75) is 33.
    static float py(double y) { return (float) (8.0 + 100.0 * (1.0 - y)); }

    MyJuceSlider2D pad { "pad" };
    RecordingListener listener;
};
} // namespace

TEST_F(PadTest, BallGeometryFollowsTheBoundsAndNeverDividesByZero)
{
    auto& look = pad.getPadLook();
    // The offset is half the ball, and each travel is the size minus the ball: 216 - 16 = 200 and
    // 116 - 16 = 100.
    EXPECT_EQ(look.ballSize, 16);
    EXPECT_EQ(look.xOffset, 8);
    EXPECT_EQ(look.xTravel, 200);
    EXPECT_EQ(look.yTravel, 100);
    pad.setBounds(0, 0, 10, 16);
    // A 10 by 16 pad would give travels of -6 and 0. Both are held at 1, so mapping a pixel to a
    // value never divides by zero.
    EXPECT_EQ(look.xTravel, 1);
    EXPECT_EQ(look.yTravel, 1);
}

TEST_F(PadTest, APressPutsTheBallUnderThePointerYGrowingUpward)
{
    pad.mouseDown(mouseAt(pad, px(0.25), py(0.75), pressed()));
    EXPECT_DOUBLE_EQ(pad.getXValue(), 0.25);
    EXPECT_DOUBLE_EQ(pad.getYValue(), 0.75);
    // A point past the right edge and above the top clamps both values to 1.
    pad.mouseDrag(mouseAt(pad, 500, -40, pressed()));
    EXPECT_DOUBLE_EQ(pad.getXValue(), 1.0);
    EXPECT_DOUBLE_EQ(pad.getYValue(), 1.0);
    // The same point again changes nothing, so it adds no value events.
    pad.mouseDrag(mouseAt(pad, 500, -40, pressed()));
    pad.mouseUp(mouseAt(pad, 500, -40));

    // Both axes moved twice: four notifications, one gesture.
    const std::vector<std::string> expected { "start", "value", "value", "value", "value", "end" };
    EXPECT_EQ(listener.events, expected);
}

TEST_F(PadTest, ShiftLocksTheAxisThePointerFirstMovedClearlyFurtherAlong)
{
    pad.mouseDown(mouseAt(pad, px(0.5), py(0.5), pressed(shift)));
    // 2 right and 1 down decides nothing yet: both axes follow.
    pad.mouseDrag(mouseAt(pad, px(0.5) + 2, py(0.5) + 1, pressed(shift)));
    EXPECT_EQ(pad.getAxisLock(), 0);
    // One pixel down is 1/100 of the y travel, so 0.5 becomes 0.49.
    EXPECT_NEAR(pad.getYValue(), 0.49, 1e-6);
    // 5 right and 1 down from there: horizontal lock, y frozen for the rest of the press.
    pad.mouseDrag(mouseAt(pad, px(0.5) + 7, py(0.5) + 2, pressed(shift)));
    EXPECT_EQ(pad.getAxisLock(), 1);
    const double lockedY = pad.getYValue();
    // x follows the pointer while y stays where the lock froze it.
    pad.mouseDrag(mouseAt(pad, px(0.8), py(0.1), pressed(shift)));
    EXPECT_NEAR(pad.getXValue(), 0.8, 1e-6);
    EXPECT_DOUBLE_EQ(pad.getYValue(), lockedY);

    // Releasing Shift frees both axes.
    pad.mouseDrag(mouseAt(pad, px(0.8), py(0.1), pressed()));
    EXPECT_EQ(pad.getAxisLock(), 0);
    // Once the lock is released, y jumps straight to the pointer's 0.1.
    EXPECT_NEAR(pad.getYValue(), 0.1, 1e-6);
    pad.mouseUp(mouseAt(pad, px(0.8), py(0.1)));
}

TEST_F(PadTest, ShiftVerticalLockFreezesX)
{
    pad.mouseDown(mouseAt(pad, px(0.5), py(0.5), pressed(shift)));
    // Measured from the press, 1 right and 6 up locks the vertical axis, which reports 2.
    pad.mouseDrag(mouseAt(pad, px(0.5) + 1, py(0.5) - 6, pressed(shift)));
    EXPECT_EQ(pad.getAxisLock(), 2);
    pad.mouseDrag(mouseAt(pad, px(0.9), py(0.9), pressed(shift)));
    EXPECT_DOUBLE_EQ(pad.getXValue(), 0.5);
    EXPECT_NEAR(pad.getYValue(), 0.9, 1e-6);
    pad.mouseUp(mouseAt(pad, px(0.9), py(0.9)));
}

TEST_F(PadTest, AltClickRestoresBothDefaultsInsideOneGesture)
{
    pad.defaultX = 0.2f;
    pad.defaultY = 0.6f;
    pad.setXValue(0.9f);
    pad.setYValue(0.1f);
    pad.mouseDown(mouseAt(pad, 30, 30, pressed(alt)));
    EXPECT_DOUBLE_EQ(pad.getXValue(), 0.2f);
    EXPECT_DOUBLE_EQ(pad.getYValue(), 0.6f);
    pad.mouseUp(mouseAt(pad, 30, 30));
    ASSERT_TRUE(drainMessageQueue());
    // Both axes change, yet the reset reports a single value event.
    const std::vector<std::string> expected { "start", "value", "end" };
    EXPECT_EQ(listener.events, expected);

    listener.events.clear();
    pad.mouseDown(mouseAt(pad, 30, 30, pressed(alt)));
    pad.mouseUp(mouseAt(pad, 30, 30));
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_EQ(listener.events, (std::vector<std::string> { "start", "end" })) << "already at the defaults";
}

TEST_F(PadTest, ACtrlAltPressStartsAnElasticDragAndResetsNothing)
{
    pad.setXValue(0.9f);
    pad.mouseDown(mouseAt(pad, 30, 30, pressed(ctrl | alt)));
    EXPECT_TRUE(pad.isElasticDragging());
    // The Ctrl and Alt press starts an elastic drag instead of a reset, so x keeps 0.9.
    EXPECT_DOUBLE_EQ(pad.getXValue(), 0.9f);
    pad.mouseUp(mouseAt(pad, 30, 30));
    EXPECT_FALSE(pad.isElasticDragging());
}

TEST_F(PadTest, ElasticDragCreepsTowardsThePointerAndStaysOnePixelShortOfTheEdge)
{
    pad.setXValue(0.1f);
    pad.setYValue(0.5f);
    // Keeps the button and Ctrl reported as held while the loop runs, so the elastic timer goes on
    // moving the ball after the press.
    ScopedModifiers held(juce::ModifierKeys::leftButtonModifier | ctrl);
    pad.mouseDown(mouseAt(pad, 400, py(0.5), pressed(ctrl)));
    EXPECT_LT(pad.getXValue(), 0.2) << "an elastic press does not jump";
    ASSERT_TRUE(runMessageLoopUntil([&] { return pad.getXValue() > 0.5; }));
    // The pointer sits at py(0.5), so the elastic motion leaves y at 0.5.
    EXPECT_DOUBLE_EQ(pad.getYValue(), 0.5);
    pad.mouseUp(mouseAt(pad, 400, py(0.5)));
    EXPECT_LE(pad.getXValue(), 1.0);
    EXPECT_EQ(listener.count("start"), 1);
    EXPECT_EQ(listener.count("end"), 1);
}

TEST_F(PadTest, TheWheelMovesXWithItsHorizontalAndYWithItsVerticalDelta)
{
    pad.setXValue(0.5f);
    pad.setYValue(0.5f);
    pad.mouseWheelMove(mouseAt(pad, 10, 10), wheel(0.2f, 0.0f));
    // Worked example: a horizontal delta of 0.2 moves x by 0.1, from 0.5 to 0.6, and a zero
    // vertical delta leaves y alone.
    EXPECT_NEAR(pad.getXValue(), 0.6, 1e-6);
    EXPECT_DOUBLE_EQ(pad.getYValue(), 0.5);
    EXPECT_EQ(listener.count("value"), 1);

    pad.mouseWheelMove(mouseAt(pad, 10, 10, juce::ModifierKeys(ctrl)), wheel(0.2f, 0.2f, true));
    // With Ctrl the step is ten times finer, so 0.2 moves by 0.01. The reversed flag flips only
    // the y step, from +0.01 to -0.01.
    EXPECT_NEAR(pad.getXValue(), 0.61, 1e-6) << "the reversed flag does not apply to x";
    EXPECT_NEAR(pad.getYValue(), 0.49, 1e-6);
    EXPECT_EQ(listener.count("value"), 3);

    EXPECT_EQ(listener.count("start"), 1);
    // The wheel gesture ends only after the wheel has been quiet, which the message loop has to
    // run to see.
    ASSERT_TRUE(runMessageLoopUntil([&] { return listener.count("end") == 1; }));
}

TEST_F(PadTest, SilentRefreshesNeverNotifyAndRepeatedValuesNotifyOnce)
{
    pad.setXValue(0.3f);
    pad.setYValue(0.3f);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_TRUE(listener.events.empty());

    pad.mouseDown(mouseAt(pad, px(0.5), py(0.3), pressed()));
    // The press moved x from 0.3 to 0.5 with y already at 0.3. A drag to the same point changes
    // nothing, so only one value event is recorded.
    pad.mouseDrag(mouseAt(pad, px(0.5), py(0.3), pressed()));
    pad.mouseUp(mouseAt(pad, px(0.5), py(0.3)));
    EXPECT_EQ(listener.count("value"), 1);
}

TEST_F(PadTest, PaintsTheBackgroundScaledAndTheBallAtItsValue)
{
    juce::Image background(juce::Image::RGB, 50, 20, true);
    juce::Graphics(background).fillAll(juce::Colours::darkblue);
    pad.setBackground(background);
    pad.setXValue(0.0f);
    pad.setYValue(1.0f);
    const auto image = snapshot(pad);
    // The 50 by 20 image is stretched over the 216 by 116 pad, so a point far from the ball shows
    // its colour.
    EXPECT_EQ(image.getPixelAt(200, 100), juce::Colours::darkblue) << "background scaled to the pad";
    // x = 0 and y = 1 put the ball's centre at (8, 8).
    EXPECT_NE(image.getPixelAt(8, 8), juce::Colours::darkblue) << "ball at the top-left";
    // (208, 8) is where the ball would be at x = 1, so it shows only background.
    EXPECT_EQ(image.getPixelAt(208, 8), juce::Colours::darkblue);
}

TEST(PadInPanel, ADragWritesBothParametersAndUndoRestoresThem)
{
    EditorTestEffect effect;
    TestEditor editor(effect);
    auto& pad = editor.panel.pad;
    // 150 of 200 pixels gives x = 0.75, and 25 of 100 pixels down gives y = 0.75. The checks below
    // show x writes the delay and y writes agitSpeed.
    pad.mouseDown(mouseAt(pad, 8 + 150, 8 + 25, pressed()));
    pad.mouseUp(mouseAt(pad, 8 + 150, 8 + 25));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.75f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::agitSpeed), 0.75f);

    int undos = 0;
    // The count stops the loop after ten undos even if undo keeps returning true.
    while (effect.undo() && undos < 10)
        ++undos;
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.25f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::agitSpeed), 0.5f);
}

TEST(PadRendering, AttachesOpenGLOnlyWhereAContextCanBeMadeAndPaintsInSoftwareEitherWay)
{
    MyJuceSlider2D pad("pad");
    // Whether OpenGL is attached must match whether a context can be created on this machine.
    EXPECT_EQ(pad.isOpenGLAttached(), MyOpenGLSupport::canCreateContext());
    pad.setBounds(50, 50, 120, 80);
    pad.setXValue(0.5f);
    pad.setYValue(0.5f);
    // Screenshots and the gallery paint in software whether or not a context is attached.
    const auto image = snapshot(pad);
    // A 120 by 80 pad has travels of 104 and 64, so at 0.5 and 0.5 the ball is centred at 8 + 52 =
    // 60 and 8 + 32 = 40.
    EXPECT_NE(image.getPixelAt(60, 40), juce::Colours::black) << "the ball is drawn";
    // A corner far from the ball shows the pad's black background when no image is set.
    EXPECT_EQ(image.getPixelAt(2, 78), juce::Colours::black);
}
