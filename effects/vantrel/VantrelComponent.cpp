// The Vantrel panel as a table: its widgets bottom to top with their parameters and places, the
// design facts, and the pad's feed.

#include "VantrelComponent.h"

#include "VantrelDisplayFeed.h"
#include "VantrelParameters.h"

#include "ZarqImages.h"
#include "editor/MySlider2DBinding.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

namespace
{
/** The rows, top to bottom. */
constexpr int rowParameters[VantrelComponent::numRows] = {
    VantrelParam::amplitudeVariation,
    VantrelParam::vantrelVariation,
    VantrelParam::followingTime,
    VantrelParam::circleAmplitude,
    VantrelParam::circleFrequency,
    VantrelParam::separation,
    VantrelParam::phase,
};

/** Where row `r` lies: its place as a fraction of the panel's height less the bottom strip. */
MyLength rowY(int r)
{
    // Row places, top to bottom, as fractions of the span H - 96, the same height the three frames
    // use. With a span of 284, row 0 lands near 24 and row 6 near 253.
    static constexpr float places[VantrelComponent::numRows] = { 0.0845f, 0.2218f, 0.3486f, 0.4859f,
                                                                 0.6197f, 0.757f,  0.8908f };
    return scaled(H - 96, places[r]);
}
} // namespace

MyEffectPanel::Design VantrelComponent::design()
{
    // The last rectangle is 128 wide and 24 high, centred on W / 2, with its top 37 above H.
    Design d("VantrelComponent", designedWidth, designedHeight, "zqv", ZarqImages::vantrelTitle_png,
             ZarqImages::vantrelTitle_pngSize, { W / 2 - 64, H - 37, 128, 24 });
    d.pictureKnobs = true;
    d.places.sidePanelsLeftOfCentre = 126;
    d.historyKeysInEveryBuild = true;
    return d;
}

int VantrelComponent::rowParameter(int row)
{
    // A row outside 0..6 gives -1 instead of reading past rowParameters; the header's row getters
    // pass whatever comes back straight to rowOf.
    return row >= 0 && row < numRows ? rowParameters[row] : -1;
}

// The calls run in stacking order, bottom first, so moving one can change which widget covers
// another.
void VantrelComponent::addWidgets(MyWidgetTable& t)
{
    using namespace VantrelParam;

    // All three frames share the height H - 96 that rowY scales. The display frame stops at W -
    // 292, where the value frame starts. The label frame, from W - 150 to W - 91, sits inside the
    // value frame, which ends at W - 86.
    t.lightFrame(cadreValeurs, "cadreValeurs", { W - 292, 1, 206, H - 96 });
    t.darkFrame(cadreLabel, "cadreLabel", { W - 150, 6, 59, H - 106 });
    t.lightFrame(cadreDisplay, "cadreDisplay", { 1, 1, W - 293, H - 96 });
    t.presetStrip();
    t.interpolationControls();
    t.superSlider();
    t.superPreset();

    // The host's highlight and query for the position go to the two value labels, not the pad.
    t.pad(pad, std::make_unique<VantrelControl>(), "vantrelControl", xPos, yPos, { 5, 52, W - 301, H - 172 })
        .withoutHighlight()
        .withoutHostQuery();
    t.ground(*pad, juce::Colour::fromRGB(46, 24, 11));
    t.fileButtons();

    // Gain and mix rows: the sliders run from 45 to W - 362, and their value labels from W - 351
    // to W - 304, where each row's selector begins.
    t.slider(gainSlider, "output gain", gain, { 45, 12, W - 407, 12 });
    t.value(gainLabel, "output gain", gain, { W - 351, 11, 47, 14 });
    t.slider(mixSlider, "dry/wet", mix, { 45, 32, W - 407, 12 });
    t.value(mixLabel, "dry/wet", mix, { W - 351, 31, 47, 14 });
    // The X pos label ends at 103, where its selector is placed below; the Y pos label shares the
    // column of the gain and mix labels.
    t.value(xPosLabel, "horizontal position", xPos, { 56, H - 114, 47, 14 });
    t.value(yPosLabel, "vertical position", yPos, { W - 351, H - 114, 47, 14 });
    // Each row's value label sits one pixel below rowY and ends at W - 100, the x of that row's
    // selector.
    t.value(amplitudeVariationLabel, "amplitude variation with distance", amplitudeVariation,
            { W - 148, rowY(0) + 1, 48, 14 });
    t.value(vantrelVariationLabel, "pitch variation with distance", vantrelVariation, { W - 148, rowY(1) + 1, 48, 14 });
    t.value(followingTimeLabel, "time to reach the cursor", followingTime, { W - 148, rowY(2) + 1, 48, 14 });
    t.value(circleAmplitudeLabel, "amplitude of circular movement", circleAmplitude, { W - 148, rowY(3) + 1, 48, 14 });
    t.value(circleFrequencyLabel, "frequency of circular movement", circleFrequency, { W - 148, rowY(4) + 1, 48, 14 });
    t.value(separationLabel, "distance between channels", separation, { W - 148, rowY(5) + 1, 48, 14 });
    t.value(phaseLabel, "phase between channels", phase, { W - 148, rowY(6) + 1, 48, 14 });

    t.caption(gainCaption, "gain", { 11, 11, 32, 14 }, gain);
    t.caption(mixCaption, "mix", { 11, 31, 32, 14 }, mix);
    t.caption(xPosCaption, "X pos", { 11, H - 114, 32, 14 }, xPos);
    t.caption(yPosCaption, "Y pos", { W - 388, H - 114, 32, 14 }, yPos);
    // Captions stand 10 pixels above their row's place, and sliders 2 pixels below it.
    t.caption(amplitudeVariationCaption, "amplitude variation", { W - 283, rowY(0) - 10, 110, 14 }, amplitudeVariation);
    t.caption(followingTimeCaption, "following time", { W - 283, rowY(2) - 10, 110, 14 }, followingTime);
    t.caption(circleAmplitudeCaption, "circle amplitude", { W - 283, rowY(3) - 10, 110, 14 }, circleAmplitude);
    t.caption(circleFrequencyCaption, "circle frequency", { W - 283, rowY(4) - 10, 110, 14 }, circleFrequency);
    t.caption(separationCaption, "channel separation", { W - 283, rowY(5) - 10, 110, 14 }, separation);
    t.caption(phaseCaption, "channel phase", { W - 283, rowY(6) - 10, 110, 14 }, phase);

    t.agitationControls();

    t.selector(gainAgit, gain, { W - 304, 11, 8, 14 });
    t.selector(mixAgit, mix, { W - 304, 31, 8, 14 });
    t.selector(yPosAgit, yPos, { W - 304, H - 114, 8, 14 });
    t.selector(xPosAgit, xPos, { 103, H - 114, 8, 14 });
    t.selector(amplitudeAgit, amplitudeVariation, { W - 100, rowY(0) + 1, 8, 14 });
    t.selector(vantrelAgit, vantrelVariation, { W - 100, rowY(1) + 1, 8, 14 });
    t.selector(timeAgit, followingTime, { W - 100, rowY(2) + 1, 8, 14 });
    t.selector(circleAmpAgit, circleAmplitude, { W - 100, rowY(3) + 1, 8, 14 });
    t.selector(circleFreqAgit, circleFrequency, { W - 100, rowY(4) + 1, 8, 14 });
    t.selector(separationAgit, separation, { W - 100, rowY(5) + 1, 8, 14 });
    t.selector(phaseAgit, phase, { W - 100, rowY(6) + 1, 8, 14 });

    t.logoButton(true);
    t.midiPanel();
    t.groupSelector();
    t.midiAndOscButtons({});

    // Row 1's caption is added here rather than with the other captions, but its place still
    // follows rowY(1) like the rest.
    t.caption(vantrelVariationCaption, "vantrel variation", { W - 283, rowY(1) - 10, 110, 14 }, vantrelVariation);
    t.slider(vantrelVariationSlider, "pitch variation with distance", vantrelVariation,
             { W - 281, rowY(1) + 2, 127, 12 });
    // Row sliders run from W - 281 to W - 154, just left of the label frame at W - 150.
    t.slider(followingTimeSlider, "time to reach the cursor", followingTime, { W - 281, rowY(2) + 2, 127, 12 });
    t.slider(circleAmplitudeSlider, "amplitude of circular movement", circleAmplitude,
             { W - 281, rowY(3) + 2, 127, 12 });
    t.slider(circleFrequencySlider, "frequency of circular movement", circleFrequency,
             { W - 281, rowY(4) + 2, 127, 12 });
    t.slider(separationSlider, "distance between channels", separation, { W - 281, rowY(5) + 2, 127, 12 });
    t.slider(phaseSlider, "phase between channels", phase, { W - 281, rowY(6) + 2, 127, 12 });
    // The first row's slider sits one pixel to the right of the others.
    t.slider(amplitudeVariationSlider, "amplitude variation with distance", amplitudeVariation,
             { W - 280, rowY(0) + 2, 127, 12 });

    t.historyButtons();
    t.manualButton();
    t.oscPanel();

    // Stereo makes the pad track and draw the second source as well as the first.
    pad->setStereo(true);
}

void VantrelComponent::takePictures()
{
    padBackground = picture(ZarqImages::vantrelPad_png, ZarqImages::vantrelPad_pngSize);
    // The panel keeps the picture in padBackground as well as handing it to the pad.
    pad->setBackground(padBackground);
}

void VantrelComponent::editorTick()
{
    // dynamic_cast yields null when the effect does not implement VantrelDisplayFeed, and follow
    // then leaves the pictures where they were.
    pad->follow(dynamic_cast<VantrelDisplayFeed*>(&effect()));
}
