// The fragment view drawn into images: the trapezoid window over the picture for each shape of
// fragment, the widened window of a fragment narrower than two pixels, the silent view, the
// picture at its own size and rescaled, and repaints only on new values.

#include "KaleidaView.h"

#include "../../editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace zarqtest;

namespace
{
constexpr int viewWidth = 200;
constexpr int viewHeight = 20;

/** A white picture, so that what the window shows is white and what the masks cover is black. */
juce::Image whitePicture(int w, int h)
{
    juce::Image image(juce::Image::RGB, w, h, true);
    juce::Graphics(image).fillAll(juce::Colours::white);
    return image;
}

/** A view of 200 x 20 over a white picture rescaled to it. */
struct WhiteView
{
    WhiteView()
    {
        view.setImage(whitePicture(40, 7));
        view.setBounds(0, 0, viewWidth, viewHeight);
    }
    KaleidaView view { "view" };
};

bool visible(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y).getBrightness() > 0.5f;
}

/** Row `y` as a string: '#' visible, '.' black. */
std::string rowOf(const juce::Image& image, int y)
{
    std::string row;
    for (int x = 0; x < image.getWidth(); ++x)
        row += visible(image, x, y) ? '#' : '.';
    return row;
}

/** `n` characters: '.' outside [from, to), '#' inside. */
std::string window(int from, int to)
{
    std::string row;
    for (int x = 0; x < viewWidth; ++x)
        row += x >= from && x < to ? '#' : '.';
    return row;
}
} // namespace

TEST(KaleidaView, StartsAsAWholeWindowThatIsNotSilent)
{
    KaleidaView view("name");
    EXPECT_EQ(view.getWindowStart(), 0.0f);
    EXPECT_EQ(view.getWindowEnd(), 1.0f);
    EXPECT_EQ(view.getEnvelope(), 0.0f);
    EXPECT_EQ(view.getFadeWidth(), 0.0f);
    EXPECT_FALSE(view.isSilent());
    EXPECT_EQ(view.getName(), juce::String()) << "the owner names the view";
}

TEST(KaleidaView, TheWindowShowsThePictureOnlyInsideTheTrapezoidOfTheFragment)
{
    struct Case
    {
        const char* what;
        float start, end, envelope;
        bool silent;
        std::string top, bottom; // rows 0 and 19
    };
    const Case cases[] = {
        // Envelope 0: a rectangle from 50 to 150 at both rows.
        { "rectangle", 0.25f, 0.75f, 0.0f, false, window(50, 150), window(50, 150) },
        // Envelope 0.5: fades of 25 pixels. A pixel shows when less than half of it is masked:
        // on the top row (edges from 75 to 73.75 and from 125 to 126.25 across it) 74 and 125
        // are 40 % masked; on the bottom row (edges from 51.25 to 50 and 148.75 to 150) 50 and
        // 149 are 60 % masked.
        { "trapezoid", 0.25f, 0.75f, 0.5f, false, window(74, 126), window(51, 149) },
        // Envelope 1: the fades meet in the middle, the window is a triangle with its apex at
        // the top: only the two pixels beside the apex show there (20 % masked); at the bottom the
        // slanted sides mask 80 % of pixels 50 and 149.
        { "triangle", 0.25f, 0.75f, 1.0f, false, window(99, 101), window(51, 149) },
        // A fragment of no length at the left edge: widened two pixels to the right.
        { "point at the left edge", 0.0f, 0.0f, 0.7f, false, window(0, 0), window(0, 2) },
        // At the right edge (start and end limited to 1): widened two pixels to the left.
        { "point at the right edge", 1.0f, 1.0f, 0.0f, false, window(0, 0), window(198, 200) },
        // In between: one pixel each side.
        { "point in the middle", 0.5f, 0.5f, 0.0f, false, window(0, 0), window(99, 101) },
        // A fragment that started far behind the write head, limited to 1: pressed to the right.
        { "window at the right edge", 0.9f, 1.0f, 0.0f, false, window(180, 200), window(180, 200) },
        // Silent: black whatever the window.
        { "silent", 0.25f, 0.75f, 0.0f, true, window(0, 0), window(0, 0) },
        { "silent whole", 0.0f, 1.0f, 0.0f, true, window(0, 0), window(0, 0) },
    };
    for (const auto& c : cases)
    {
        WhiteView v;
        v.view.setValues(c.start, c.end, c.envelope, c.silent);
        const auto image = snapshot(v.view);
        EXPECT_EQ(rowOf(image, 0), c.top) << c.what;
        EXPECT_EQ(rowOf(image, viewHeight - 1), c.bottom) << c.what;
    }
}

TEST(KaleidaView, TheFadeIsHalfTheWindowTimesTheEnvelope)
{
    KaleidaView view("view");
    view.setValues(0.2f, 0.6f, 0.5f, false);
    EXPECT_FLOAT_EQ(view.getFadeWidth(), 0.1f);
    EXPECT_EQ(view.getWindowStart(), 0.2f);
    EXPECT_EQ(view.getWindowEnd(), 0.6f);
    EXPECT_EQ(view.getEnvelope(), 0.5f);
}

TEST(KaleidaView, OnlyNewValuesRepaintAndSilenceAloneIsNew)
{
    KaleidaView view("view");
    view.setValues(0.1f, 0.4f, 0.3f, false);
    EXPECT_EQ(view.getValueRepaints(), 1);
    view.setValues(0.1f, 0.4f, 0.3f, false);
    EXPECT_EQ(view.getValueRepaints(), 1) << "the same four values";
    view.setValues(0.1f, 0.4f, 0.3f, true);
    EXPECT_EQ(view.getValueRepaints(), 2) << "only silent changed";
    EXPECT_TRUE(view.isSilent());
    view.setValues(0.1f, 0.4f, 0.31f, true);
    EXPECT_EQ(view.getValueRepaints(), 3) << "only the envelope changed";

    // The initial values are shown already.
    KaleidaView fresh("view");
    fresh.setValues(0.0f, 1.0f, 0.0f, false);
    EXPECT_EQ(fresh.getValueRepaints(), 0);
}

TEST(KaleidaView, APictureSetAfterTheBoundsStaysUnscaledUntilTheNextBoundsAndIsNeverShared)
{
    KaleidaView view("view");
    view.setBounds(0, 0, viewWidth, viewHeight);
    auto picture = whitePicture(10, 10);
    view.setImage(picture);
    ASSERT_EQ(view.getDisplayImage().getBounds(), juce::Rectangle<int>(0, 0, 10, 10));
    auto image = snapshot(view);
    EXPECT_TRUE(visible(image, 5, 5));
    EXPECT_FALSE(visible(image, 100, 15)) << "nothing drawn beyond the unscaled picture";

    // Painting over the panel's picture leaves the copy the view draws alone.
    juce::Graphics(picture).fillAll(juce::Colours::black);
    EXPECT_TRUE(visible(snapshot(view), 5, 5));
    juce::Graphics(picture).fillAll(juce::Colours::white);

    view.setBounds(0, 0, viewWidth, viewHeight);
    EXPECT_EQ(view.getDisplayImage().getBounds(), view.getLocalBounds());
    image = snapshot(view);
    EXPECT_TRUE(visible(image, 100, 15)) << "the picture fills the view once rescaled";
    EXPECT_TRUE(visible(image, 199, 19));

    // A later size rescales the picture again.
    view.setBounds(0, 0, 50, 10);
    EXPECT_EQ(view.getDisplayImage().getBounds(), juce::Rectangle<int>(0, 0, 50, 10));
    EXPECT_TRUE(visible(snapshot(view), 25, 5));
}
