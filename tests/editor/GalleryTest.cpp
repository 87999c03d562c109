/*
 * Builds each widget of the kit at a fixed size and value. It records, for each widget, a caption
 * and a callback that switches its host highlight. It then snapshots every widget once plain and
 * once highlighted and draws the two pictures side by side in one image. Comparing the pixels of
 * the two snapshots is the assertion: each widget except the two meters must change when
 * highlighted, and the meters must not. The finished image is written as a PNG next to the test
 * executable and read back to check its size.
 */
#include "EditorTestSupport.h"
#include "MyArialFont.h"
#include "MyJuceLabel.h"
#include "MyJucePopup.h"
#include "MyJuceSimpleTextButton.h"
#include "MyJuceSlider.h"
#include "MyJuceSlider2D.h"
#include "MyJuceVuMeter.h"
#include "MySelectAgitButton.h"
#include "MyValueFunctions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zarqtest;

// Renders every widget of the kit, plain and host-highlighted, into editor-gallery.png beside the
// test binary: the picture a person looks at to judge the widgets.

namespace
{
/** A pad background of the kind the effect panels give: dark glass with a fine grid. */
juce::Image demoPadBackground()
{
    // Same size as the pad's bounds set below, so the background covers the pad one to one.
    juce::Image img(juce::Image::RGB, 218, 100, true);
    juce::Graphics g(img);
    juce::ColourGradient base(juce::Colour(0xFF1E2A36), 109.0f, 40.0f, juce::Colour(0xFF080B10), 0.0f, 100.0f, true);
    g.setGradientFill(base);
    g.fillAll();
    g.setColour(juce::Colour(0x22FFFFFF));
    // 218 / 8 is 27 in integer division, so the lines fall at 0, 27, ..., 216 and the last one
    // stops two pixels short of the right edge.
    for (int x = 0; x <= 218; x += 218 / 8)
        g.drawVerticalLine(x, 0.0f, 100.0f);
    // 100 / 4 is 25, so the lines fall at 0, 25, 50 and 75; the one at 100 lies below the last row
    // of the 100-pixel image and draws nothing.
    for (int y = 0; y <= 100; y += 100 / 4)
        g.drawHorizontalLine(y, 0.0f, 218.0f);
    g.setColour(juce::Colour(0x44FFFFFF));
    // A brighter cross through the centre (109, 50), over the finer grid.
    g.drawVerticalLine(109, 0.0f, 100.0f);
    g.drawHorizontalLine(50, 0.0f, 218.0f);
    return img;
}

/** A level meter picture: green to yellow to red LED segments, from the quiet end to the loud. */
juce::Image demoMeterPicture(bool vertical)
{
    const int w = vertical ? 12 : 120, h = vertical ? 120 : 12;
    juce::Image img(juce::Image::RGB, w, h, true);
    juce::Graphics g(img);
    g.fillAll(juce::Colour(0xFF101010));
    // The vertical gradient starts at the top with the colour the horizontal one ends on, so the
    // loud end is up in one picture and right in the other.
    juce::ColourGradient leds = vertical ? juce::ColourGradient(juce::Colour(0xFFFF3B30), 0.0f, 0.0f,
                                                                juce::Colour(0xFF30D158), 0.0f, (float) h, false)
                                         : juce::ColourGradient(juce::Colour(0xFF30D158), 0.0f, 0.0f,
                                                                juce::Colour(0xFFFF3B30), (float) w, 0.0f, false);
    // 0.3 from the top and 0.7 from the left are the same point measured from the loud end,
    // because the two gradients run in opposite directions.
    leds.addColour(vertical ? 0.3 : 0.7, juce::Colour(0xFFFFD60A));
    g.setGradientFill(leds);
    // Segments 3 pixels long every 4 pixels: p = 1, 5, ..., 117 gives 30 segments, and the last
    // one ends at 119, inside the 120 pixels.
    for (int p = 1; p < 120; p += 4)
        g.fillRect(vertical ? juce::Rectangle<int>(1, p, 10, 3) : juce::Rectangle<int>(p, 1, 3, 10));
    return img;
}

// One row of the gallery: its caption, a callback that turns the widget's highlight on or off, and
// the widget itself.
struct Cell
{
    juce::String caption;
    std::function<void(bool highlighted)> prepare;
    // Not owned. It points at locals of the test, which are declared before the cells vector and
    // so outlive it.
    juce::Component* widget;
};
} // namespace

TEST(Gallery, EveryWidgetRendersPlainAndHighlightedIntoAnImage)
{
    MyJuceSlider horizontal("h");
    horizontal.setBounds(0, 0, 160, 16);
    horizontal.setValue(0.35);
    MyJuceSlider vertical("v");
    vertical.setSliderStyle(juce::Slider::LinearVertical);
    vertical.setBounds(0, 0, 16, 90);
    vertical.setValue(0.6);
    MyJuceSlider disabled("d");
    disabled.setBounds(0, 0, 160, 16);
    disabled.setValue(0.7);
    disabled.setEnabled(false);

    MyJuceSlider2D pad("pad");
    pad.setBounds(0, 0, 218, 100);
    pad.setBackground(demoPadBackground());
    pad.setXValue(0.62f);
    pad.setYValue(0.7f);

    MyJuceLabel label("label", "1.25 s");
    label.setBounds(0, 0, 70, 16);
    label.setFont(MyArialFont::getArialFont(11.0f, true));
    label.setJustificationType(juce::Justification::centred);
    MyJuceLabel synced("synced", "1/8");
    synced.setBounds(0, 0, 70, 16);
    synced.setFont(MyArialFont::getArialFont(11.0f, true));
    synced.setJustificationType(juce::Justification::centred);
    synced.setSyncable(true);
    synced.setSyncMode(true);

    MyJucePopup popup("popup", "");
    popup.addItemText("sinus");
    popup.addItemText("square");
    popup.setValue(1.0f, true);
    popup.setBounds(0, 0, 90, 16);
    popup.setColour(juce::Label::backgroundColourId, juce::Colours::black);
    popup.setColour(juce::Label::textColourId, juce::Colour(0xFFFFD79D));
    popup.setFont(MyArialFont::getArialFont(11.0f));
    MyJucePopup iconPopup("icons", "");
    {
        // ARGB and cleared, so the popup shows only the circle on a transparent ground.
        auto* swatch = new juce::Image(juce::Image::ARGB, 12, 12, true);
        juce::Graphics swatchGraphics(*swatch);
        swatchGraphics.setColour(juce::Colours::cornflowerblue);
        swatchGraphics.fillEllipse(1, 1, 10, 10);
        iconPopup.addItem("stereo", swatch);
    }
    iconPopup.setValue(0.0f, true);
    iconPopup.setBounds(0, 0, 90, 16);

    MyJuceSimpleTextButton pushButton("push");
    pushButton.setParams("Cancel", "Cancel", false, true);
    pushButton.setBounds(0, 0, 70, 16);
    MyJuceSimpleTextButton toggleOn("toggle");
    toggleOn.setParams("Off", "On", true, true);
    toggleOn.textOnColour = juce::Colours::white;
    toggleOn.setToggleState(true, juce::dontSendNotification);
    toggleOn.setBounds(0, 0, 48, 16);
    MyJuceSimpleTextButton disabledButton("disabled");
    disabledButton.setParams("Save", "Save", false, true);
    disabledButton.setEnabled(false);
    disabledButton.setBounds(0, 0, 60, 16);

    MySelectAgitButton agit[4] = { MySelectAgitButton("a1"), MySelectAgitButton("a2"), MySelectAgitButton("a3"),
                                   MySelectAgitButton("a4") };
    for (int g = 0; g < 4; ++g)
    {
        agit[g].setParams("", "", true, false);
        agit[g].setBounds(0, 0, 22, 14);
        // Even indices get state true, so buttons 1 and 3 are on and 2 and 4 are off, as the
        // captions at the add loop say.
        agit[g].setValue(AgitationIDValueFromStateAndID(g % 2 == 0, g));
    }

    MyJuceVuMeter meterV("vu");
    meterV.setImage(demoMeterPicture(true));
    meterV.setBounds(0, 0, 12, 90);
    meterV.setValues(0.66f, 0.82f);
    MyJuceVuMeter meterH("vuh");
    meterH.setImage(demoMeterPicture(false));
    meterH.setBounds(0, 0, 120, 12);
    meterH.setValues(0.4f, 0.55f);

    std::vector<Cell> cells;
    auto add = [&](juce::String caption, juce::Component& c, std::function<void(bool)> highlight) {
        cells.push_back({ caption, highlight, &c });
    };
    add("MyJuceSlider", horizontal, [&](bool h) { horizontal.SetControlHighliteInfo(h, 0); });
    add("MyJuceSlider vertical", vertical, [&](bool h) { vertical.SetControlHighliteInfo(h, 1); });
    add("MyJuceSlider disabled", disabled, [&](bool h) { disabled.SetControlHighliteInfo(h, 2); });
    add("MyJuceSlider2D", pad, [&](bool h) { pad.SetControlHighliteInfo(h, 3); });
    add("MyJuceLabel", label, [&](bool h) { label.SetControlHighliteInfo(h, 0); });
    add("MyJuceLabel synced", synced, [&](bool h) { synced.SetControlHighliteInfo(h, 1); });
    add("MyJucePopup", popup, [&](bool h) { popup.SetControlHighliteInfo(h, 2); });
    add("MyJucePopup icon", iconPopup, [&](bool h) { iconPopup.SetControlHighliteInfo(h, 3); });
    add("MyJuceSimpleTextButton", pushButton, [&](bool h) { pushButton.SetControlHighliteInfo(h, 0); });
    add("toggle on", toggleOn, [&](bool h) { toggleOn.SetControlHighliteInfo(h, 1); });
    add("disabled", disabledButton, [&](bool h) { disabledButton.SetControlHighliteInfo(h, 2); });
    for (int g = 0; g < 4; ++g)
        add("MySelectAgitButton " + juce::String(g + 1) + (g % 2 == 0 ? " on" : " off"), agit[g],
            [&, g](bool h) { agit[g].SetControlHighliteInfo(h, (short) g); });
    // The meters get a callback that does nothing, so their plain and highlighted snapshots must
    // match.
    add("MyJuceVuMeter", meterV, [](bool) {});
    add("MyJuceVuMeter across", meterH, [](bool) {});

    // Layout: one row per widget, plain in the left column, highlighted in the right.
    const int captionWidth = 170, columnWidth = 250, margin = 10;
    // 24 pixels for the column headings; each row then takes the widget's height plus 16 pixels of
    // gap. The drawing loop below must advance y by the same amount, or the rows overrun the
    // image.
    int height = margin + 24;
    for (auto& c : cells)
        height += c.widget->getHeight() + 16;
    // 170 + 2 × 250 + 10 = 680 pixels wide.
    juce::Image gallery(juce::Image::RGB, captionWidth + 2 * columnWidth + margin, height, true);
    juce::Graphics g(gallery);
    g.fillAll(juce::Colour(0xFFA5A5A5));
    g.setFont(MyArialFont::getArialFont(13.0f, true));
    g.setColour(juce::Colours::black);
    g.drawText("plain", captionWidth, margin, columnWidth, 16, juce::Justification::centredLeft);
    g.drawText("host highlight", captionWidth + columnWidth, margin, columnWidth, 16, juce::Justification::centredLeft);

    int y = margin + 24;
    int differing = 0, highlightable = 0;
    for (auto& c : cells)
    {
        g.setFont(MyArialFont::getArialFont(12.0f));
        g.setColour(juce::Colours::black);
        g.drawText(c.caption, margin, y, captionWidth - margin, c.widget->getHeight(), juce::Justification::centredLeft);

        // Plain, then highlighted, then plain again, so each widget ends the loop unhighlighted.
        c.prepare(false);
        const auto plain = snapshot(*c.widget);
        c.prepare(true);
        const auto lit = snapshot(*c.widget);
        c.prepare(false);
        g.drawImageAt(plain, captionWidth, y);
        g.drawImageAt(lit, captionWidth + columnWidth, y);

        bool differs = false;
        // Stops at the first differing pixel. Both snapshots come from the same widget at the same
        // bounds, so plain's size also indexes lit.
        for (int py = 0; py < plain.getHeight() && !differs; ++py)
            for (int px = 0; px < plain.getWidth() && !differs; ++px)
                differs = plain.getPixelAt(px, py) != lit.getPixelAt(px, py);
        // Both meter captions start with this prefix, and no other caption does.
        if (c.caption.startsWith("MyJuceVuMeter"))
            EXPECT_FALSE(differs) << "the meter has no highlight";
        else
        {
            ++highlightable;
            differing += differs ? 1 : 0;
            EXPECT_TRUE(differs) << c.caption << " shows no highlight";
        }
        y += c.widget->getHeight() + 16;
    }
    // Of the 17 cells, 15 are highlightable. This total matches only if every one of them
    // differed.
    EXPECT_EQ(differing, highlightable);

    const auto file = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                          .getParentDirectory()
                          .getChildFile("editor-gallery.png");
    // A JUCE FileOutputStream appends to a file that already exists, so the old gallery is deleted
    // first to get a fresh PNG.
    file.deleteFile();
    {
        // Scoped so the stream is flushed and closed before the file is read back below.
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(gallery, out));
    }
    // Reading the file back checks that the written PNG decodes to the gallery's dimensions.
    const auto reread = juce::ImageFileFormat::loadFrom(file);
    EXPECT_EQ(reread.getWidth(), gallery.getWidth());
    EXPECT_EQ(reread.getHeight(), gallery.getHeight());
}
