// The Lumeria panel as a table: its widgets bottom to top with their parameters and places, the
// design facts, and the band views' feed.

#include "LumeriaComponent.h"

#include "LumeriaBandViewBinding.h"
#include "LumeriaParameters.h"

#include "ZarqImages.h"
#include "editor/MySlider2DBinding.h"
#include "editor/MySliderBinding.h"
#include "editor/MyWidgetFactory.h"

using namespace MyLayout;

namespace
{
/** The height of one channel strip: half of the panel above the bottom strip. */
const MyLength M = scaled(H - 96, 0.5f);
} // namespace

// Gathers the panel's facts besides its widgets: its name, the designed 497 x 454 size, a title
// image placed low near the middle, and distances that place the shared undo, redo, history, super
// strip, side panels, load speed, group selector and agitation knobs for this panel.
MyEffectPanel::Design LumeriaComponent::design()
{
    Design d("LumeriaComponent", designedWidth, designedHeight, "zql", ZarqImages::lumeriaTitle_png,
             ZarqImages::lumeriaTitle_pngSize, { W / 2 - 58, H - 37, 142, 24 });
    d.places.undoFromRight = 81;
    d.places.redoRightOfUndo = 39;
    d.places.historyFromBottom = 112;
    d.places.superStripLeft = 8;
    d.places.sidePanelsLeftOfCentre = 147;
    d.places.loadSpeedFromRight = 25;
    d.places.groupSelectorTop = 180;
    d.places.agitationKnobsTop = 196;
    // Its steps are not undo entries of their own.
    d.interpolationLabelWithoutGestures = true;
    d.historyDisabledUntilRefresh = true;
    d.sizeForConvertedRecords = true;
    return d;
}

// Each channel strip is M tall, and the right channel's widgets repeat the left channel's y values
// plus M. At a panel height of 454, M is (454 - 96) / 2 = 179, so the right frame starts at y 180.
// The mix slider, mix label and channel buttons use fixed y values instead of M.
void LumeriaComponent::addWidgets(MyWidgetTable& t)
{
    using namespace LumeriaParam;
    const auto centred = juce::Justification::centred;

    t.lightFrame(leftFrame, "cadreLeft", { 1, 1, W - 87, M });
    t.lightFrame(rightFrame, "cadreRight", { 1, M + 1, W - 87, M });
    // These dark frames sit behind each channel's gain, High and Low value labels. For the left
    // channel they span y M - 63 to M - 7, which covers the labels from M - 61 down to M - 9.
    t.darkFrame(cadreLabelLeft, "cadreLabelLeft", { W - 146, M - 63, 52, 56 });
    t.darkFrame(cadreLabelRight, "cadreLabelRight", { W - 146, 2 * M - 63, 52, 56 });
    t.presetStrip();
    t.interpolationControls();
    t.superPreset();
    t.superSlider();

    // The pads write BandWidth, then Center; the host's highlight goes to the value labels.
    t.pad(leftPad, std::make_unique<MyJuceSlider2D>("leftPad"), "leftPad", lCenter, lBandWidth,
          { 27, 24, W - 178, M - 85 })
        .writingYFirst()
        .withoutHighlight();
    // Only the ground colour is set here; the pad's picture is given later in takePictures.
    t.ground(*leftPad, juce::Colours::black);
    t.pad(rightPad, std::make_unique<MyJuceSlider2D>("rightPad"), "rightPad", rCenter, rBandWidth,
          { 27, M + 25, W - 178, M - 88 })
        .writingYFirst()
        .withoutHighlight();
    t.ground(*rightPad, juce::Colours::black);
    // The band views and the edge sliders below them share the pads' x and width (27, W - 178), so
    // a band drawn in a view spans the same run as the sliders.
    t.view(leftBand, std::make_unique<MyLumeriaView>("leftBand"), "leftBand", { 27, M - 60, W - 178, 12 });
    t.view(rightBand, std::make_unique<MyLumeriaView>("rightBand"), "rightBand", { 27, 2 * M - 62, W - 178, 12 });
    // The bindings dereference the views, so they must be added after t.view has created them.
    // Each binding reads its channel's Low, High and Pass/Reject values.
    bindings.add<LumeriaBandViewBinding>(*editor, *leftBand, lLow, lHigh, lReject);
    bindings.add<LumeriaBandViewBinding>(*editor, *rightBand, rLow, rHigh, rReject);
    // A channel's edges, centre, width and mode are shown together whenever one of them changed.
    bindings.couple({ lHigh, lLow, lCenter, lBandWidth, lReject });
    bindings.couple({ rHigh, rLow, rCenter, rBandWidth, rReject });

    // A channel's edge sliders stop at the other edge, where the table's coupling keeps them.
    t.slider(leftHighSlider, "high cutoff frequency", lHigh, { 27, M - 44, W - 178, 16 })
        .stoppingWhereItsCouplingKeepsIt();
    t.slider(leftLowSlider, "low cutoff frequency", lLow, { 27, M - 24, W - 178, 16 })
        .stoppingWhereItsCouplingKeepsIt();
    t.slider(rightHighSlider, "high cutoff frequency", rHigh, { 27, 2 * M - 44, W - 178, 16 })
        .stoppingWhereItsCouplingKeepsIt();
    t.slider(rightLowSlider, "low cutoff frequency", rLow, { 27, 2 * M - 25, W - 178, 16 })
        .stoppingWhereItsCouplingKeepsIt();
    // The gain sliders stand upright to the right of the pads, and their heights follow M in the
    // same way as the pads' heights do.
    t.verticalSlider(leftGainSlider, "left output gain", lGain, { W - 128, 22, 16, M - 92 });
    t.verticalSlider(rightGainSlider, "right output gain", rGain, { W - 128, M + 23, 16, M - 94 });
    t.slider(mixSlider, "dry/wet", mix, { W - 81, 326, 75, 16 });

    t.value(leftCenterLabel, "left center frequency", lCenter, { 88, 6, 51, 14 });
    t.value(leftBandWidthLabel, "left bandwidth", lBandWidth, { W - 258, 6, 49, 14 });
    t.value(leftGainLabel, "left output gain", lGain, { W - 143, M - 61, 40, 14 });
    t.value(leftHighLabel, "high cutoff frequency", lHigh, { W - 143, M - 45, 48, 17 });
    t.value(leftLowLabel, "low cutoff frequency", lLow, { W - 143, M - 26, 48, 17 });
    t.value(rightCenterLabel, "right center frequency", rCenter, { 90, M + 7, 50, 14 });
    t.value(rightBandWidthLabel, "right bandwidth", rBandWidth, { W - 258, M + 7, 50, 14 });
    t.value(rightGainLabel, "right output gain", rGain, { W - 143, 2 * M - 62, 40, 14 });
    t.value(rightHighLabel, "high cutoff frequency", rHigh, { W - 143, 2 * M - 45, 48, 17 });
    t.value(rightLowLabel, "low cutoff frequency", rLow, { W - 143, 2 * M - 26, 48, 17 });
    t.value(mixLabel, "dry/wet", mix, { W - 55, 311, 41, 14 });
    // Only the centre and bandwidth labels in each channel's top row are centred; the gain, High,
    // Low and mix labels keep the table's justification.
    for (auto* label : { leftCenterLabel.get(), leftBandWidthLabel.get(), rightCenterLabel.get(),
                         rightBandWidthLabel.get() })
        label->setJustificationType(centred);

    // A caption given a parameter index is tied to that parameter. The tall side captions give
    // none: they label a whole channel, one letter per line.
    t.caption(leftCenterCaption, "center freq", { 23, 6, 69, 15 }, lCenter);
    t.caption(leftBandWidthCaption, "bandwidth", { W - 318, 6, 65, 14 }, lBandWidth);
    t.caption(leftGainCaption, "gain", { W - 133, 7, 34, 14 }, lGain);
    t.caption(leftCaption, "L\nE\nF\nT\n", { 10, 35, 13, M - 93 });
    t.caption(leftHighCaption, "HP", { 5, M - 43, 24, 15 }, lHigh);
    t.caption(leftLowCaption, "LP", { 5, M - 24, 24, 15 }, lLow);
    t.caption(rightCenterCaption, "center freq", { 24, M + 7, 69, 15 }, rCenter);
    t.caption(rightBandWidthCaption, "bandwidth", { W - 318, M + 7, 65, 14 }, rBandWidth);
    t.caption(rightGainCaption, "gain", { W - 133, M + 7, 34, 14 }, rGain);
    t.caption(rightCaption, "R\nI\nG\nH\nT", { 10, M + 35, 13, M - 93 });
    t.caption(rightHighCaption, "HP", { 5, 2 * M - 43, 24, 15 }, rHigh);
    t.caption(rightLowCaption, "LP", { 5, 2 * M - 24, 24, 15 }, rLow);
    t.caption(mixCaption, "mix", { W - 81, 310, 24, 14 }, mix);
    for (auto* caption : { leftCaption.get(), leftHighCaption.get(), leftLowCaption.get(), rightCaption.get(),
                           rightHighCaption.get(), rightLowCaption.get() })
        caption->setJustificationType(centred);

    // Each switch shows "pass" or "reject" for its channel's Pass/Reject parameter, which the
    // coupling stores as 0 or 1.
    t.toggle(leftPassReject, "pass", "reject", "left  pass/reject switch", lReject, { W - 197, 6, 46, 14 });
    t.toggle(rightPassReject, "pass", "reject", "right pass/reject switch", rReject, { W - 197, M + 7, 46, 14 });
    // The copy buttons write the Copy parameters, and the coupling copies edges, mode and gain
    // whenever one of them is written on.
    t.pushButton(copyLeftButton, "L->R", "copy left channel configuration to right channel", copyLeftToRight,
                 { W - 81, 266, 36, 14 });
    t.pushButton(copyRightButton, "R->L", "copy right channel configuration to left channel", copyRightToLeft,
                 { W - 42, 266, 36, 14 });
    // Both states of the Link toggle carry the same text "Link".
    t.toggle(linkButton, "Link", "Link", "link left and right channels", LumeriaParam::link, { W - 81, 286, 36, 14 });
    // Flip swaps the channels only when its parameter goes from off to on.
    t.pushButton(flipButton, "Flip", "exchange left and right channel configuration", flip, { W - 42, 286, 36, 14 });

    // Each agitation selector sits directly right of its value label. For example, the left centre
    // label spans x 88 to 139, and its selector starts at 139.
    t.selector(leftCenterAgit, lCenter, { 139, 6, 8, 14 });
    t.selector(leftBandAgit, lBandWidth, { W - 209, 6, 8, 14 });
    t.selector(leftGainAgit, lGain, { W - 102, M - 61, 8, 14 });
    t.selector(rightCenterAgit, rCenter, { 140, M + 7, 8, 14 });
    t.selector(rightBandAgit, rBandWidth, { W - 208, M + 7, 8, 14 });
    t.selector(rightGainAgit, rGain, { W - 102, 2 * M - 62, 8, 14 });
    t.selector(mixAgit, mix, { W - 14, 311, 8, 14 });

    // The shared controls follow the panel's own widgets.
    t.fileButtons();
    t.agitationControls();
    t.logoButton(false);
    t.groupSelector();
    t.midiAndOscButtons("midi configuration");
    t.historyButtons();
    t.manualButton();
    t.midiPanel();
    t.oscPanel();

    // agitGroupSelector exists only once t.groupSelector() has run, so these colours must be set
    // after it.
    agitGroupSelector->setColour(juce::Label::backgroundColourId, juce::Colours::black);
    agitGroupSelector->setColour(juce::Label::textColourId, MyWidgetFactory::valueTextColour);
}

// Each picture is decoded once and shared: both pads get the same background, and both band views
// get the same band image. juce::Image shares its pixel data between copies.
void LumeriaComponent::takePictures()
{
    padBackground = picture(ZarqImages::lumeriaPad_png, ZarqImages::lumeriaPad_pngSize);
    bandPicture = picture(ZarqImages::lumeriaBand_png, ZarqImages::lumeriaBand_pngSize);
    for (auto* pad : { leftPad.get(), rightPad.get() })
        pad->setBackground(padBackground);
    for (auto* band : { leftBand.get(), rightBand.get() })
        band->setImage(bandPicture);
}
