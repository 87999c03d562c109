// The band display: which columns are blacked out for a band in pass and reject mode, with and
// without a picture; repaints only on a real change; the picture rescaled to every new size.

#include "MyLumeriaView.h"

#include "../../editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace zarqtest;

namespace
{
const juce::Colour pictureColour(0xff3080c0);

juce::Image solidPicture(juce::Colour colour, int width = 293, int height = 11)
{
    juce::Image picture(juce::Image::RGB, width, height, false);
    picture.clear(picture.getBounds(), colour);
    return picture;
}

/** Equal within the rounding of a resampled picture. */
bool closeTo(juce::Colour a, juce::Colour b)
{
    return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getGreen() - b.getGreen()) <= 2
           && std::abs(a.getBlue() - b.getBlue()) <= 2 && a.getAlpha() == b.getAlpha();
}

/** What row `y` of `image` shows, column by column, as runs: "B20 P40 B40" is 20 opaque black
    columns, 40 of the picture's colour, 40 black. '.' is transparent, '?' anything else. */
std::string runsOfRow(const juce::Image& image, int y)
{
    std::string runs;
    char current = 0;
    int length = 0;
    const auto flush = [&] {
        if (length > 0)
            runs += (runs.empty() ? "" : " ") + std::string(1, current) + std::to_string(length);
    };
    for (int x = 0; x < image.getWidth(); ++x)
    {
        const auto pixel = image.getPixelAt(x, y);
        const char kind = pixel.getAlpha() == 0                  ? '.'
                          : pixel == juce::Colours::black        ? 'B'
                          : closeTo(pixel, pictureColour)        ? 'P'
                                                                 : '?';
        if (kind != current)
        {
            flush();
            current = kind;
            length = 0;
        }
        ++length;
    }
    flush();
    return runs;
}

/** Counts the repaints a component asks for, as it asks for them. */
struct RepaintRequests : juce::CachedComponentImage
{
    explicit RepaintRequests(juce::Component& c) : owner(c) {}
    void paint(juce::Graphics& g) override { owner.paintEntireComponent(g, false); }
    bool invalidateAll() override
    {
        ++count;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>&) override
    {
        ++count;
        return true;
    }
    void releaseResources() override {}
    juce::Component& owner;
    int count = 0;
};
} // namespace

TEST(MyLumeriaView, BlacksOutWhatTheBandStopsInPassAndRejectMode)
{
    struct Case
    {
        float low, high;
        bool reject, picture;
        const char* row;  // of a 100-pixel-wide view
    };
    const Case cases[] = {
        { 0.2f, 0.6f, false, true, "B20 P40 B40" },  // pass: black outside the band
        { 0.2f, 0.6f, true, true, "P20 B40 P40" },   // reject: black inside
        { 0.5f, 0.5f, false, true, "B100" },         // an empty band passes nothing
        { 0.5f, 0.5f, true, true, "P100" },          // and rejects nothing
        { 0.0f, 1.0f, false, true, "P100" },         // the whole range passes
        { 0.0f, 1.0f, true, true, "B100" },          // or is stopped
        { 0.2f, 0.6f, false, false, "B20 .40 B40" }, // no picture: only the rectangles
        { 0.2f, 0.6f, true, false, ".20 B40 .40" },
        { -0.5f, 1.5f, true, true, "B100" },         // edges outside 0..1 clipped to the view
        { -0.5f, 1.5f, false, true, "P100" },
        { 0.7f, 0.3f, true, true, "P100" },          // low above high: a negative width draws nothing
    };
    for (const auto& c : cases)
    {
        MyLumeriaView view("band");
        view.setBounds(0, 0, 100, 12);
        if (c.picture)
            view.setImage(solidPicture(pictureColour));
        view.setValues(c.low, c.high, c.reject);
        const auto image = snapshot(view);
        for (int y : { 0, 6, 11 })
            EXPECT_EQ(runsOfRow(image, y), c.row)
                << "low " << c.low << " high " << c.high << (c.reject ? " reject" : " pass")
                << (c.picture ? "" : " no picture") << " row " << y;
    }
}

TEST(MyLumeriaView, StartsAsAnEmptyPassBandAndTakesNoMouse)
{
    MyLumeriaView view("L band");
    EXPECT_EQ(view.getName(), "L band");
    EXPECT_EQ(view.getLow(), 0.0f);
    EXPECT_EQ(view.getHigh(), 0.0f);
    EXPECT_FALSE(view.isReject());
    EXPECT_TRUE(view.getScaledImage().isNull());

    bool childrenToo = true, self = true;
    view.getInterceptsMouseClicks(self, childrenToo);
    EXPECT_FALSE(self);
    EXPECT_FALSE(childrenToo);

    // Nothing passes until the panel gives a band: the whole view is black.
    view.setBounds(0, 0, 50, 12);
    view.setImage(solidPicture(pictureColour));
    EXPECT_EQ(runsOfRow(snapshot(view), 5), "B50");
}

TEST(MyLumeriaView, RepaintsOnlyWhenAValueChanged)
{
    MyLumeriaView view("band");
    view.setBounds(0, 0, 100, 12);
    view.setVisible(true);
    auto* requests = new RepaintRequests(view);
    view.setCachedComponentImage(requests);  // the view owns it from here

    const int before = requests->count;
    view.setValues(0.2f, 0.6f, false);
    const int perRepaint = requests->count - before;
    ASSERT_GT(perRepaint, 0) << "a new band repaints";
    view.setValues(0.2f, 0.6f, false);
    EXPECT_EQ(requests->count, before + perRepaint) << "the same band again";

    struct Change
    {
        float low, high;
        bool reject;
    };
    const Change changes[] = { { 0.25f, 0.6f, false }, { 0.25f, 0.65f, false }, { 0.25f, 0.65f, true } };
    for (const auto& change : changes)
    {
        const int asked = requests->count;
        view.setValues(change.low, change.high, change.reject);
        EXPECT_EQ(requests->count, asked + perRepaint) << change.low << " " << change.high << " " << change.reject;
    }

    // A new picture is only rescaled: the next change or layout shows it.
    const int beforePicture = requests->count;
    view.setImage(solidPicture(pictureColour));
    EXPECT_EQ(requests->count, beforePicture) << "setImage does not repaint";
}

TEST(MyLumeriaView, ThePictureIsRescaledToEverySizeBeforeItIsPainted)
{
    // Red on the left half of the picture, blue on the right: where the boundary lands shows
    // whether the picture was drawn at its own width or at the view's.
    auto picture = solidPicture(juce::Colours::blue);
    picture.clear({ 0, 0, 146, 11 }, juce::Colours::red);
    const auto colourAt = [](const juce::Image& image, int x) { return image.getPixelAt(x, 5); };
    const auto reddish = [](juce::Colour c) { return c.getRed() > 200 && c.getBlue() < 50; };
    const auto bluish = [](juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 50; };

    MyLumeriaView view("band");
    view.setImage(picture);
    EXPECT_TRUE(view.getScaledImage().isNull()) << "no size yet: nothing to draw";

    view.setValues(0.0f, 1.0f, false);
    view.setBounds(0, 0, 100, 12);
    EXPECT_EQ(view.getScaledImage().getBounds(), juce::Rectangle<int>(0, 0, 100, 12));
    auto image = snapshot(view);
    EXPECT_TRUE(reddish(colourAt(image, 30)));
    EXPECT_TRUE(bluish(colourAt(image, 70)));

    view.setBounds(3, 4, 400, 24);
    EXPECT_EQ(view.getScaledImage().getBounds(), juce::Rectangle<int>(0, 0, 400, 24));
    image = snapshot(view);
    EXPECT_TRUE(reddish(colourAt(image, 170))) << "unscaled, column 170 would be blue";
    EXPECT_TRUE(bluish(colourAt(image, 350))) << "unscaled, column 350 would be empty";
    EXPECT_TRUE(bluish(image.getPixelAt(399, 23)));

    // A picture given after the bounds is scaled at once to them.
    view.setImage(solidPicture(pictureColour));
    EXPECT_EQ(runsOfRow(snapshot(view), 12), "P400");

    // Exactly the picture's size: drawn as it is.
    view.setBounds(0, 0, 293, 11);
    view.setImage(picture);
    image = snapshot(view);
    EXPECT_EQ(colourAt(image, 145), juce::Colours::red);
    EXPECT_EQ(colourAt(image, 146), juce::Colours::blue);
}
