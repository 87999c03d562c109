// The Vantrel mono panel as a table: its widgets bottom to top with their parameters and places,
// the design facts, and the pad's feed.

#include "VantrelMonoComponent.h"

#include "VantrelDisplayFeed.h"
#include "VantrelMonoParameters.h"

#include "ZarqImages.h"
#include "editor/MySlider2DBinding.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

namespace
{
/** Where the row at `fraction` of the panel's height less the bottom strip lies. */
MyLength rowY(float fraction)
{
    // The rows share the height H - 95, the same height the value frame and the display frame
    // take, so they spread as the panel grows.
    return scaled(H - 95, fraction);
}

// Five rows about 0.17 apart. Each row's value label sits at its y, its slider one pixel higher
// and its caption 14 pixels above.
constexpr float row0 = 0.1649f, row1 = 0.3368f, row2 = 0.5053f, row3 = 0.6737f, row4 = 0.8421f;
} // namespace

MyEffectPanel::Design VantrelMonoComponent::design()
{
    // The title rectangle is 128 wide at W / 2 - 64, which centres it, and its top is 37 above the
    // panel's bottom.
    Design d("VantrelMonoComponent", designedWidth, designedHeight, "zqvm", ZarqImages::vantrelTitle_png,
             ZarqImages::vantrelTitle_pngSize, { W / 2 - 64, H - 37, 128, 24 });
    d.pictureKnobs = true;
    d.places.undoFromRight = 81;
    d.places.sidePanelsLeftOfCentre = 136;
    d.unlitLoadSpeedSwitch = true;
    return d;
}

void VantrelMonoComponent::addWidgets(MyWidgetTable& t)
{
    using namespace VantrelMonoParam;

    // The two light frames meet at W - 292. The dark frame runs from W - 150 to W - 91 inside the
    // value frame (W - 292 to W - 86), behind the value labels at W - 149.
    t.darkFrame(cadreLabel, "cadreLabel", { W - 150, 6, 59, H - 107 });
    t.lightFrame(cadreValeurs, "cadreValeurs", { W - 292, 0, 206, H - 95 });
    t.lightFrame(cadreDisplay, "cadreDisplay", { 0, 0, W - 292, H - 95 });
    t.presetStrip();
    t.interpolationControls();
    t.superSlider();
    t.superPreset();
    t.fileButtons();

    // The gain and mix sliders run from 42 to W - 363. At the designed width of 520 they are 115
    // wide, and their value labels start 5 pixels further right.
    t.slider(gainSlider, "output gain", gain, { 42, 8, W - 405, 16 });
    t.value(gainLabel, "output gain", gain, { W - 358, 9, 48, 14 });
    t.slider(mixSlider, "dry/wet", mix, { 42, 25, W - 405, 16 });
    t.value(mixLabel, "dry/wet", mix, { W - 358, 28, 48, 14 });
    // These labels sit at H - 116, just below the pad, which ends at 51 + H - 171 = H - 120.
    t.value(xPosLabel, {}, xPos, { 44, H - 116, 48, 14 });
    t.value(yPosLabel, {}, yPos, { W - 352, H - 116, 48, 14 });

    // The host's highlight and query for the position go to the two value labels, not the pad.
    t.pad(pad, std::make_unique<VantrelControl>(), "vantrelControl", xPos, yPos, { 4, 51, W - 300, H - 171 })
        .withoutHighlight()
        .withoutHostQuery();
    // The colour painted behind the pad.
    t.ground(*pad, juce::Colour::fromRGB(46, 24, 11));

    t.slider(amplitudeVariationSlider, "amplitude variation with distance", amplitudeVariation,
             { W - 283, rowY(row0) - 1, 130, 16 });
    t.value(amplitudeVariationLabel, "amplitude variation with distance", amplitudeVariation,
            { W - 149, rowY(row0), 50, 14 });
    t.slider(vantrelVariationSlider, "pitch variation with distance", vantrelVariation,
             { W - 284, rowY(row1) - 1, 130, 16 });
    t.value(vantrelVariationLabel, "pitch variation with distance", vantrelVariation, { W - 149, rowY(row1), 50, 14 });
    t.slider(followingTimeSlider, "time to reach the cursor", followingTime, { W - 284, rowY(row2) - 1, 130, 16 });
    t.value(followingTimeLabel, "time to reach the cursor", followingTime, { W - 149, rowY(row2), 50, 14 });
    t.slider(circleAmplitudeSlider, "amplitude of circular movement", circleAmplitude,
             { W - 284, rowY(row3) - 1, 130, 16 });
    t.value(circleAmplitudeLabel, "amplitude of circular movement", circleAmplitude, { W - 149, rowY(row3), 50, 14 });
    t.slider(circleFrequencySlider, "frequency of circular movement", circleFrequency,
             { W - 284, rowY(row4) - 1, 130, 16 });
    t.value(circleFrequencyLabel, "frequency of circular movement", circleFrequency, { W - 149, rowY(row4), 50, 14 });

    t.agitationControls();
    t.groupSelector();

    t.caption(gainCaption, "gain", { 12, 10, 32, 14 }, gain);
    t.caption(mixCaption, "mix", { 12, 27, 32, 14 }, mix);
    t.caption(xPosCaption, "X pos", { 8, H - 116, 32, 14 }, xPos);
    t.caption(yPosCaption, "Y pos", { W - 389, H - 116, 32, 14 }, yPos);
    t.caption(amplitudeVariationCaption, "amplitude variation", { W - 276, rowY(row0) - 14, 110, 14 },
              amplitudeVariation);
    t.caption(vantrelVariationCaption, "vantrel variation", { W - 276, rowY(row1) - 14, 110, 14 }, vantrelVariation);
    t.caption(followingTimeCaption, "following time", { W - 276, rowY(row2) - 14, 110, 14 }, followingTime);
    t.caption(circleAmplitudeCaption, "circle amplitude", { W - 276, rowY(row3) - 14, 110, 14 }, circleAmplitude);
    t.caption(circleFrequencyCaption, "circle frequency", { W - 276, rowY(row4) - 14, 110, 14 }, circleFrequency);

    // Each selector is 8 wide and starts where its value label ends. For example, the gain label
    // at W - 358 plus 48 gives W - 310, and the row labels at W - 149 plus 50 give W - 99.
    t.selector(gainAgit, gain, { W - 310, 9, 8, 14 });
    t.selector(mixAgit, mix, { W - 310, 28, 8, 14 });
    t.selector(yPosAgit, yPos, { W - 304, H - 116, 8, 14 });
    t.selector(xPosAgit, xPos, { 92, H - 116, 8, 14 });
    t.selector(amplitudeAgit, amplitudeVariation, { W - 99, rowY(row0), 8, 14 });
    t.selector(vantrelAgit, vantrelVariation, { W - 99, rowY(row1), 8, 14 });
    t.selector(timeAgit, followingTime, { W - 99, rowY(row2), 8, 14 });
    t.selector(circleAmpAgit, circleAmplitude, { W - 99, rowY(row3), 8, 14 });
    t.selector(circleFreqAgit, circleFrequency, { W - 99, rowY(row4), 8, 14 });

    t.logoButton(true);
    t.midiPanel();
    t.midiAndOscButtons("midi configuration");
    t.historyButtons();
    t.manualButton();
    t.oscPanel();

    // The pad is set to one source after the table has created it; pad must not be used before
    // this point in addWidgets.
    pad->setStereo(false);
}

void VantrelMonoComponent::takePictures()
{
    // The image is kept in a member as well as being handed to the pad.
    padBackground = picture(ZarqImages::vantrelPad_png, ZarqImages::vantrelPad_pngSize);
    pad->setBackground(padBackground);
}

void VantrelMonoComponent::editorTick()
{
    // The cast gives null when the effect is no VantrelDisplayFeed, and follow receives that null
    // as is.
    pad->follow(dynamic_cast<VantrelDisplayFeed*>(&effect()));
}
