/*
 * Drives MyBoundsConstrainer directly through checkBounds as a bottom-right corner drag would,
 * with the shift key held or released through ScopedModifiers. PanelDrag makes one panel both the
 * minimum size and the ratio source, then calls resizeStart. The first test shows that the ratio
 * is taken from that component only at resizeStart. The last two tests go through the editor: one
 * sends a synthetic mouse drag to its resize corner, the other opens an editor whose ratio comes
 * from the pad.
 */
#include "EditorTestSupport.h"
#include "MyBoundsConstrainer.h"
#include "TestPanel.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
/** Checks proposed bounds as a bottom-right corner drag does. */
juce::Rectangle<int> dragCorner(MyBoundsConstrainer& c, juce::Rectangle<int> proposed, juce::Rectangle<int> previous)
{
    // Limits far too large to bind; the four flags stretch the bottom and right edges but not the
    // top and left. checkBounds adjusts proposed in place.
    c.checkBounds(proposed, previous, juce::Rectangle<int>(0, 0, 10000, 10000), false, false, true, true);
    return proposed;
}

/** A constrainer on a panel of `w` x `h`, that size its minimum, a resize of it started. */
struct PanelDrag
{
    PanelDrag(int w, int h)
    {
        panel.setSize(w, h);
        constrainer.setMinimumSize(w, h);
        constrainer.setRatioComponent(&panel, &panel);
        // Must follow setRatioComponent; the ratio is read from the component at this call.
        constrainer.resizeStart();
    }

    juce::Component panel;
    MyBoundsConstrainer constrainer;
};
} // namespace

TEST(BoundsConstrainer, HoldsTwoToOneUntilTheFirstResizeStarts)
{
    MyBoundsConstrainer c;
    EXPECT_DOUBLE_EQ(c.getRatio(), 2.0);
    EXPECT_EQ(c.getAddedHeight(), 0);
    // The flag adds 20 pixels of height, which the strip test below leaves out of the proportions.
    EXPECT_EQ(MyBoundsConstrainer(true).getAddedHeight(), 20);

    c.resizeStart(); // no components: nothing
    EXPECT_DOUBLE_EQ(c.getRatio(), 2.0);
}

TEST(BoundsConstrainer, ShiftCornerDragKeepsThePanelProportionsFromTheStartOfTheDrag)
{
    PanelDrag drag(580, 380);
    auto& c = drag.constrainer;
    // The constrainer's ratio comes out of a float division, so the expectation is cast the same
    // way to compare exactly.
    EXPECT_DOUBLE_EQ(c.getRatio(), (double) (580.0f / 380.0f));

    ScopedModifiers shift(juce::ModifierKeys::shiftModifier);
    // 900 × 500 is 1.8:1. With shift held, the result must return to about 580:380 ≈ 1.526 and
    // stay at least the minimum size.
    const auto r = dragCorner(c, { 0, 0, 900, 500 }, { 0, 0, 580, 380 });
    EXPECT_NEAR((double) r.getWidth() / r.getHeight(), 580.0 / 380.0, 0.01);
    EXPECT_GE(r.getWidth(), 580);
    EXPECT_GE(r.getHeight(), 380);
}

TEST(BoundsConstrainer, WithoutShiftOrOnAnotherEdgeTheSizeIsFreeDownToTheMinimum)
{
    PanelDrag drag(580, 380);
    auto& c = drag.constrainer;

    {
        ScopedModifiers none(0);
        EXPECT_EQ(dragCorner(c, { 0, 0, 900, 400 }, { 0, 0, 580, 380 }), juce::Rectangle<int>(0, 0, 900, 400));
        // A 100 × 100 proposal lies below the minimum and is raised to 580 × 380.
        EXPECT_EQ(dragCorner(c, { 0, 0, 100, 100 }, { 0, 0, 580, 380 }), juce::Rectangle<int>(0, 0, 580, 380));
    }
    {
        ScopedModifiers shift(juce::ModifierKeys::shiftModifier);
        juce::Rectangle<int> r(0, 0, 900, 400);
        // Only the right edge stretches here (the bottom flag is false).
        c.checkBounds(r, { 0, 0, 580, 380 }, { 0, 0, 10000, 10000 }, false, false, false, true);
        EXPECT_EQ(r, juce::Rectangle<int>(0, 0, 900, 400)) << "dragging the right edge alone holds no ratio";
    }
}

TEST(BoundsConstrainer, ShiftDragBelowTheMinimumWidthSnapsToItWithThePreviousHeight)
{
    PanelDrag drag(400, 200);
    auto& c = drag.constrainer;

    ScopedModifiers shift(juce::ModifierKeys::shiftModifier);
    // A width of 300 lies below the 400 minimum; the result is the minimum width with the previous
    // height 200, which keeps 2:1.
    const auto r = dragCorner(c, { 0, 0, 300, 260 }, { 0, 0, 400, 200 });
    EXPECT_EQ(r.getWidth(), 400);
    EXPECT_EQ(r.getHeight(), 200);
}

TEST(BoundsConstrainer, TheStandaloneStripAboveThePanelIsLeftOutOfTheProportions)
{
    // Window content = panel + 20 pixels of strip; the panel keeps 2:1.
    juce::Component panel, content;
    panel.setSize(400, 200);
    content.setSize(400, 200);
    MyBoundsConstrainer c(true);
    c.setMinimumSize(400, 220);
    c.setRatioComponent(&panel, &panel);
    c.setMainComponent(&content);
    c.resizeStart();

    ScopedModifiers shift(juce::ModifierKeys::shiftModifier);
    // 800 × 420 less the 20-pixel strip is 800 × 400, exactly 2:1.
    const auto r = dragCorner(c, { 0, 0, 800, 420 }, { 0, 0, 400, 220 });
    EXPECT_NEAR((double) r.getWidth() / (r.getHeight() - 20), 2.0, 0.02) << r.toString();
}

TEST(BoundsConstrainer, ShiftDraggingTheEditorsResizeCornerKeepsItsAspect)
{
    EditorTestEffect effect;
    TestEditor editor(effect);
    auto* corner = editor.getResizeCorner();
    ASSERT_NE(corner, nullptr);

    const auto shiftLeft = pressed(juce::ModifierKeys::shiftModifier);
    ScopedModifiers shift(shiftLeft.getRawFlags());
    // The press at (6, 6) lies inside the 12 × 12 corner.
    asComponent(*corner).mouseDown(mouseAt(*corner, 6, 6, shiftLeft));
    // A drag of (+250, +20) from the press.
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // Position (256, 26) against a press position of (6, 6) gives the drag of (+250, +20); the
    // final true marks the event as a drag.
    const juce::MouseEvent moved(source, { 256.0f, 26.0f }, shiftLeft, 1.0f, 0, 0, 0, 0, corner, corner, now,
                                 { 6.0f, 6.0f }, now, 1, true);
    asComponent(*corner).mouseDrag(moved);
    asComponent(*corner).mouseUp(moved);

    EXPECT_GT(editor.getWidth(), 500);
    // 500 × 400 is the editor's size when no size is stored, so its 5:4 ratio must survive.
    EXPECT_NEAR((double) editor.getWidth() / editor.getHeight(), 500.0 / 400.0, 0.01);
    // The corner drag also stores the new width in the effect.
    EXPECT_EQ(effect.editorWidth, editor.getWidth());
}

TEST(BoundsConstrainer, AnEditorOpenedWithAPartOfItsPanelAsRatioKeepsThatPartsProportions)
{
    EditorTestEffect effect;
    TestEditor editor(effect, true);
    auto& c = editor.getBoundsConstrainer();
    // The panel (500 x 400) beyond the pad (216 x 116) is the extra size; the minimum is still
    // the whole panel.
    EXPECT_DOUBLE_EQ(c.getExtraWidth(), 500.0 - 216.0);
    EXPECT_DOUBLE_EQ(c.getExtraHeight(), 400.0 - 116.0);
    EXPECT_EQ(c.getMinimumWidth(), 500);
    EXPECT_EQ(c.getMinimumHeight(), 400);

    c.resizeStart();
    ScopedModifiers shift(juce::ModifierKeys::shiftModifier);
    // The kept aspect is worked out from the proposed height, so it lands near, not on, the pad's
    // proportions; the panel's (5:4) would make it 745 high.
    const auto r = dragCorner(c, { 0, 0, 932, 600 }, { 0, 0, 500, 400 });
    EXPECT_NEAR((r.getWidth() - 284.0) / (r.getHeight() - 284.0), 216.0 / 116.0, 0.06) << r.toString();
    const auto exact = dragCorner(c, { 0, 0, 932, 632 }, { 0, 0, 500, 400 });
    // 648 × 348 is exactly three times 216 × 116, so a proposal already on the pad's ratio comes
    // back unchanged.
    EXPECT_EQ(exact, juce::Rectangle<int>(0, 0, 932, 632)) << "648 x 348 beside the extra: the pad's proportions";
}
