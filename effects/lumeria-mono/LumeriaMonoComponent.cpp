// The Lumeria mono panel as a table: its widgets bottom to top with their parameters and places,
// the design facts, and the band view's feed.

#include "LumeriaMonoComponent.h"

#include "LumeriaMonoParameters.h"

#include "ZarqImages.h"
#include "editor/MySlider2DBinding.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

// Centres the title box: x = W / 2 - 71 with width 142 puts its midpoint at W / 2; it sits 37 px
// above the bottom edge.
MyEffectPanel::Design LumeriaMonoComponent::design()
{
    Design d("LumeriaMonoComponent", designedWidth, designedHeight, "zqlm", ZarqImages::lumeriaTitle_png,
             ZarqImages::lumeriaTitle_pngSize, { W / 2 - 71, H - 37, 142, 24 });
    d.places.undoFromRight = 81;
    d.places.redoRightOfUndo = 39;
    d.places.superStripLeft = 8;
    d.places.sidePanelsLeftOfCentre = 156;
    d.places.loadSpeedFromRight = 25;
    // Its steps are not undo entries of their own.
    d.interpolationLabelWithoutGestures = true;
    d.refreshEveryValue = true;
    d.sizeForConvertedRecords = true;
    return d;
}

// Places are given relative to W and H, so right-hand widgets such as the labels at W - 164 keep
// their distance from the right edge if the designed size changes.
void LumeriaMonoComponent::addWidgets(MyWidgetTable& t)
{
    using namespace LumeriaMonoParam;

    // The frame leaves 86 px free on the right and 95 px at the bottom for the value column and
    // the sliders below it.
    t.lightFrame(channelFrame, "cadreleft", { 0, 0, W - 86, H - 95 });
    // Each caption is bound to its parameter: LP to Low, HP to High.
    t.caption(lpCaption, "LP", { 0, H - 113, 18, 15 }, low);
    t.caption(hpCaption, "HP", { 0, H - 130, 21, 15 }, high);
    lpCaption->setJustificationType(juce::Justification::centred);
    hpCaption->setJustificationType(juce::Justification::centred);

    t.value(centerLabel, "center frequency", center, { 84, 11, 51, 14 });
    t.value(bandWidthLabel, "bandwidth", bandWidth, { W - 280, 11, 50, 14 });
    t.value(gainLabel, "output gain", gain, { W - 164, H - 147, 31, 14 });
    t.value(highLabel, "high cutoff frequency", high, { W - 164, H - 131, 75, 14 });
    t.value(lowLabel, "low cutoff frequency", low, { W - 164, H - 114, 75, 14 });
    t.value(mixLabel, "dry/wet", mix, { W - 125, H - 147, 28, 14 });
    t.interpolationControls();

    // The High and Low sliders stack 16 px apart (H - 131 and H - 115), each beside its value
    // label at the same height.
    t.slider(highSlider, "high cutoff frequency", high, { 22, H - 131, W - 191, 16 });
    t.slider(lowSlider, "low cutoff frequency", low, { 22, H - 115, W - 191, 16 });
    t.superSlider();
    t.verticalSlider(gainSlider, "output gain", gain, { W - 154, 33, 16, H - 185 });
    t.presetStrip();
    t.superPreset();

    // The host's highlight of Center and BandWidth goes to their value labels, not the pad.
    t.pad(pad, std::make_unique<MyJuceSlider2D>("Slider2DLeft"), "Slider2DLeft", center, bandWidth,
          { 20, 33, W - 188, H - 181 })
        .withoutHighlight();
    // One toggle shows "pass" or "reject" for the Reject parameter.
    t.toggle(passRejectButton, "pass", "reject", "pass/reject switch", reject, { W - 218, 11, 51, 14 });
    // The band view spans the same columns as the pad (x 20, width W - 188), so its edges line up
    // with the pad's range.
    t.view(bandView, std::make_unique<MyLumeriaView>("bandViewL"), "bandViewL", { 20, H - 147, W - 188, 13 });
    t.verticalSlider(mixSlider, "dry/wet", mix, { W - 116, 33, 16, H - 185 });
    t.fileButtons();
    t.agitationControls();

    t.caption(centerCaption, "center freq", { 24, 11, 60, 14 }, center);
    t.caption(bandWidthCaption, "bandwidth", { W - 335, 11, 55, 14 }, bandWidth);
    t.caption(gainCaption, "gain", { W - 158, 11, 30, 14 }, gain);
    t.caption(mixCaption, "mix", { W - 118, 11, 26, 14 }, mix);

    // Each 8 px selector sits right after its value label: Center's label ends at 84 + 51 = 135,
    // BandWidth's at W - 280 + 50 = W - 230, Gain's at W - 133, Mix's at W - 97.
    t.selector(centerAgit, center, { 135, 11, 8, 14 });
    t.selector(bandAgit, bandWidth, { W - 230, 11, 8, 14 });
    t.selector(gainAgit, gain, { W - 133, H - 147, 8, 14 });
    t.selector(mixAgit, mix, { W - 97, H - 147, 8, 14 });

    t.logoButton(false);
    t.midiPanel();
    t.groupSelector();
    t.midiAndOscButtons({});
    t.historyButtons();
    t.manualButton();
    t.oscPanel();
}

// The pictures are kept in members before the pad and band view are given them.
void LumeriaMonoComponent::takePictures()
{
    padBackground = picture(ZarqImages::lumeriaPad_png, ZarqImages::lumeriaPad_pngSize);
    bandPicture = picture(ZarqImages::lumeriaBand_png, ZarqImages::lumeriaBand_pngSize);
    pad->setBackground(padBackground);
    bandView->setImage(bandPicture);
}

// Reads the current normalised values on each tick; Reject counts as set from 0.5 up, so 0.5 shows
// reject and 0.49 pass.
void LumeriaMonoComponent::editorTick()
{
    using namespace LumeriaMonoParam;
    auto& e = effect();
    bandView->setValues(e.getIndexedParameter(low), e.getIndexedParameter(high), e.getIndexedParameter(reject) >= 0.5f);
}
