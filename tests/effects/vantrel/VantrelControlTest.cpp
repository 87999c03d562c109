// The source-position pad: where the source pictures land for a pad size and positions (read
// from the painted pixels), stereo and mono, replaced pictures, positions off the pad; the pause
// of the position repaints while the editor is resized, and the shared timer going back to the
// wheel and elastic handling afterwards.

#include "VantrelControl.h"

#include "../../editor/EditorTestSupport.h"
#include "MessageLoop.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zarqtest;

namespace
{
const juce::Colour colour1(0xFFFF00FF);
const juce::Colour colour2(0xFF00FFFF);

juce::Image solid(int size, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, size, size, false);
    image.clear(image.getBounds(), colour);
    return image;
}

/** The bounding box of the pixels of exactly `colour`, none when there are none. */
std::optional<juce::Rectangle<int>> areaOf(const juce::Image& image, juce::Colour colour)
{
    std::optional<juce::Rectangle<int>> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) == colour)
                area = area ? area->getUnion({ x, y, 1, 1 }) : juce::Rectangle<int>(x, y, 1, 1);
    return area;
}

/** Counts the repaints that position changes ask for. */
class CountingControl : public VantrelControl
{
public:
    int sourceRepaints = 0;
    juce::Rectangle<int> repainted;

protected:
    void repaintSources(juce::Rectangle<int> area) override
    {
        ++sourceRepaints;
        repainted = repainted.getUnion(area);
        VantrelControl::repaintSources(area);
    }
};

/** A pad past its resize pause, ready to be fed. */
void layOut(VantrelControl& pad, int w, int h)
{
    pad.setBounds(0, 0, w, h);
    pad.timerCallback();
}
} // namespace

TEST(VantrelControl, DefaultPicturesAreThumbRadiusSquaresUnderTheBallsCentre)
{
    VantrelControl pad;
    EXPECT_EQ(pad.getName(), "VantrelControl");
    EXPECT_EQ(pad.getSourceSize(), 8);
    EXPECT_TRUE(pad.isStereoMode());
    layOut(pad, 249, 208);
    pad.setPosition(0.5f, 0.5f, 0.0f, 1.0f);
    // 0.5 x 233 + 8 - 4 = 120.5 and 0.5 x 192 + 8 - 4 = 100: the corner truncates when drawn.
    EXPECT_EQ(pad.getSourceCorner(1), juce::Point<float>(120.5f, 100.0f));
    EXPECT_EQ(pad.getSourceCorner(2), juce::Point<float>(4.0f, 196.0f));
}

TEST(VantrelControl, PicturesAreDrawnInTheirSquaresForEachSizeAndPosition)
{
    struct Case
    {
        int w, h;
        float x1, y1, x2, y2;
        bool stereo;
        int imageSize1, imageSize2;
        std::optional<juce::Rectangle<int>> drawn1, drawn2;
    };
    const Case cases[] = {
        // The designed pad, centre and top-left corner.
        { 249, 208, 0.5f, 0.5f, 0.0f, 0.0f, true, 8, 8, juce::Rectangle<int>(120, 100, 8, 8), juce::Rectangle<int>(4, 4, 8, 8) },
        // y grows downward: 1 is the bottom.
        { 100, 60, 1.0f, 1.0f, 0.25f, 0.0f, true, 8, 8, juce::Rectangle<int>(88, 48, 8, 8), juce::Rectangle<int>(25, 4, 8, 8) },
        // Mono: only source 1.
        { 249, 208, 0.5f, 0.5f, 0.0f, 0.0f, false, 8, 8, juce::Rectangle<int>(120, 100, 8, 8), std::nullopt },
        // Replaced pictures of widths 20 and 30: both in 20 x 20 squares.
        { 249, 208, 0.5f, 0.5f, 0.25f, 0.75f, true, 20, 30, juce::Rectangle<int>(114, 94, 20, 20), juce::Rectangle<int>(56, 142, 20, 20) },
        // Off the pad: clipped at its edge (248.65 and -5.6 truncate to 248 and -5), or gone.
        { 249, 208, 1.05f, -0.05f, -0.5f, 2.0f, true, 8, 8, juce::Rectangle<int>(248, 0, 1, 3), std::nullopt },
    };
    for (const auto& c : cases)
    {
        VantrelControl pad;
        pad.setImages(solid(c.imageSize1, colour1), solid(c.imageSize2, colour2));
        pad.setStereo(c.stereo);
        layOut(pad, c.w, c.h);
        pad.setPosition(c.x1, c.y1, c.x2, c.y2);
        const auto image = snapshot(pad);
        EXPECT_EQ(areaOf(image, colour1), c.drawn1) << c.w << " x " << c.h << " at " << c.x1 << ", " << c.y1;
        EXPECT_EQ(areaOf(image, colour2), c.drawn2) << c.w << " x " << c.h << " at " << c.x2 << ", " << c.y2;
    }
}

TEST(VantrelControl, MonoLeavesTheSecondSourceWhereItWas)
{
    VantrelControl pad;
    layOut(pad, 249, 208);
    pad.setPosition(0.5f, 0.5f, 0.25f, 0.25f);
    const auto second = pad.getSourceCorner(2);
    pad.setStereo(false);
    pad.setPosition(0.1f, 0.1f, 0.9f, 0.9f);
    EXPECT_EQ(pad.getSourceCorner(2), second);
    EXPECT_NE(pad.getSourceCorner(1), juce::Point<float>(120.5f, 100.0f));
}

TEST(VantrelControl, PositionsStoreWithoutRepaintingUntilTheFirstTickAfterTheLastResize)
{
    CountingControl pad;
    pad.setBounds(0, 0, 249, 208);
    EXPECT_TRUE(pad.isResizePause());
    EXPECT_EQ(pad.getTimerInterval(), VantrelControl::resizePauseMs);

    pad.setPosition(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(pad.getSourceCorner(1), juce::Point<float>(120.5f, 100.0f)) << "stored during the pause";
    EXPECT_EQ(pad.sourceRepaints, 0);

    pad.timerCallback();
    EXPECT_FALSE(pad.isResizePause());
    // Source 1 moves left from (120, 100), source 2 stays: the squares left and entered redraw.
    pad.setPosition(0.25f, 0.5f, 0.5f, 0.5f);
    EXPECT_GT(pad.sourceRepaints, 0);
    EXPECT_TRUE(pad.repainted.contains(juce::Rectangle<int>(120, 100, 8, 8))) << pad.repainted.toString();
    EXPECT_TRUE(pad.repainted.contains(juce::Rectangle<int>(62, 100, 8, 8))) << pad.repainted.toString();
    const int repaints = pad.sourceRepaints;

    // Each further bounds change starts the wait again.
    pad.setBounds(0, 0, 300, 250);
    EXPECT_TRUE(pad.isResizePause());
    EXPECT_EQ(pad.getTimerInterval(), VantrelControl::resizePauseMs);
    pad.setPosition(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(pad.sourceRepaints, repaints);
}

TEST(VantrelControl, AfterTheResizePauseTheTimerGoesBackToTheWheelAndElasticHandling)
{
    // Nothing to watch: the tick that ends the pause leaves the timer stopped.
    {
        VantrelControl pad;
        pad.setBounds(0, 0, 249, 208);
        pad.timerCallback();
        EXPECT_FALSE(pad.isTimerRunning());
    }

    // A wheel gesture open across a resize is still closed, so the host's gesture ends.
    {
        VantrelControl pad;
        pad.setBounds(0, 0, 249, 208);
        pad.timerCallback();
        RecordingListener listener;
        pad.addListener(&listener);
        pad.mouseWheelMove(mouseAt(pad, 100, 100), wheel(0.0f, 0.1f));
        ASSERT_EQ(listener.count("start"), 1);
        pad.setBounds(0, 0, 260, 210);
        pad.timerCallback();
        EXPECT_TRUE(pad.isTimerRunning());
        EXPECT_EQ(pad.getTimerInterval(), VantrelControl::baseTimerMs);
        EXPECT_TRUE(runMessageLoopUntil([&] { return listener.count("end") == 1; }))
            << "the wheel gesture was never closed";
        EXPECT_FALSE(pad.isTimerRunning());
        pad.removeListener(&listener);
    }

    // An elastic drag keeps easing after a resize.
    {
        VantrelControl pad;
        pad.setBounds(0, 0, 249, 208);
        pad.timerCallback();
        pad.mouseDown(mouseAt(pad, 200, 50, pressed(juce::ModifierKeys::commandModifier)));
        pad.mouseDrag(mouseAt(pad, 220, 40, pressed(juce::ModifierKeys::commandModifier)));
        ASSERT_TRUE(pad.isElasticDragging());
        pad.setBounds(0, 0, 260, 210);
        pad.timerCallback();
        EXPECT_TRUE(pad.isTimerRunning());
        EXPECT_EQ(pad.getTimerInterval(), VantrelControl::baseTimerMs);
        const double x = pad.getXValue();
        EXPECT_TRUE(runMessageLoopUntil([&] { return pad.getXValue() != x; })) << "the ball stopped easing";
        pad.mouseUp(mouseAt(pad, 220, 40));
    }
}
