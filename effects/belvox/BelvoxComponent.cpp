// The Belvox panel as a table: its widgets bottom to top with their parameters and places, the
// design facts, and the filter display's feed.

#include "BelvoxComponent.h"

#include "BelvoxDisplayFeed.h"
#include "BelvoxParameters.h"

#include "ZarqImages.h"
#include "editor/MySlider2DBinding.h"
#include "editor/MyWidgetFactory.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

namespace
{
/** The rows, top to bottom. */
constexpr int rowParameters[BelvoxComponent::numRows] = {
    BelvoxParam::gain,         BelvoxParam::mix,    BelvoxParam::filterCount,
    BelvoxParam::distribution, BelvoxParam::random, BelvoxParam::sampleHoldRate,
    BelvoxParam::resonance,    BelvoxParam::stereo,
};

/** The top of row `r`: its place as a fraction of the panel's height less the bottom strip. */
MyLength rowTop(int r)
{
    // Fractions of the panel height above the bottom strip, one per row, matching rowParameters'
    // order.
    static constexpr float places[BelvoxComponent::numRows] = { 0.0422f, 0.1655f, 0.2923f, 0.419f,
                                                                0.5423f, 0.6655f, 0.7887f, 0.9155f };
    // With H at 380, H - 96 is 284, so row 1's top lands near 0.1655 × 284 ≈ 47, plus one pixel.
    return scaled(H - 96, places[r]) + 1;
}
} // namespace

// The title image's box is centred: it starts at W / 2 - 51 and is 102 wide.
MyEffectPanel::Design BelvoxComponent::design()
{
    Design d("BelvoxComponent", designedWidth, designedHeight, "zqf", ZarqImages::belvoxTitle_png,
             ZarqImages::belvoxTitle_pngSize, { W / 2 - 51, H - 39, 102, 26 });
    d.pictureKnobs = true;
    d.places.interpolationSliderFromRight = 19;
    d.places.historyFromBottom = 115;
    d.places.sidePanelsLeftOfCentre = 129;
    return d;
}

// No bounds check: r must be from 0 to numRows - 1.
int BelvoxComponent::rowParameter(int r)
{
    return rowParameters[r];
}

void BelvoxComponent::addWidgets(MyWidgetTable& t)
{
    using namespace BelvoxParam;

    t.lightFrame(cadreValeurs, "cadreValeurs", { W - 294, 1, 208, H - 96 });
    t.darkFrame(cadreLabel, "cadreLabel", { W - 144, 6, 54, H - 105 });
    t.lightFrame(cadreDisplay, "cadreDisplay", { 1, 1, W - 295, H - 96 });
    t.presetStrip();
    t.interpolationControls();
    t.superPreset();
    t.superSlider();

    // The pad writes Width first, then Center.
    t.pad(bandPad, std::make_unique<MyJuceSlider2D>("new component"), "new component", center, width,
          { 6, 6, W - 305, H - 164 })
        .writingYFirst()
        .withoutHighlight();
    // The pad shows plain black until takePictures gives it the ground image.
    t.ground(*bandPad, juce::Colours::black);
    // The pad runs from y 6 to H - 158, so the display starts one pixel below it at H - 157. Its
    // 36 pixels end at H - 121, above the Low and High values at H - 116.
    t.view(belvoxView, std::make_unique<BelvoxView>("belvoxView"), "belvoxView", { 6, H - 157, W - 305, 36 });
    t.value(lowLabel, "lowest frequency", low, { 41, H - 116, 48, 14 });
    t.value(highLabel, "highest frequency", high, { W - 357, H - 116, 50, 14 });

    // Every row shares one column scheme tied to W: captions at W - 294, sliders at W - 224 ending
    // at W - 148, values at W - 143 and agitation selectors at W - 98. The rows therefore follow
    // the right edge when the panel is resized.
    t.slider(gainSlider, "output gain", gain, { W - 224, rowTop(0), 76, 14 });
    t.slider(mixSlider, "dry/wet", mix, { W - 224, rowTop(1), 76, 14 });
    t.slider(filtersSlider, "number of resonant filters", filterCount, { W - 224, rowTop(2), 76, 14 });
    t.slider(curveSlider, "frequency distribution of resonant filters", distribution, { W - 224, rowTop(3), 76, 14 });
    t.slider(randomSlider, "random variation of filters frequencies", BelvoxParam::random,
             { W - 224, rowTop(4), 76, 14 });
    t.slider(rateSlider, "speed of random variation", sampleHoldRate, { W - 224, rowTop(5), 76, 14 });
    t.slider(resonanceSlider, "filter resonance", resonance, { W - 224, rowTop(6), 76, 14 });
    t.slider(stereoSlider, "stereo width", stereo, { W - 224, rowTop(7), 76, 14 });

    t.value(gainLabel, "output gain", gain, { W - 143, rowTop(0), 45, 14 });
    t.value(mixLabel, "dry/wet", mix, { W - 143, rowTop(1), 45, 14 });
    t.value(filtersLabel, "number of resonant filters", filterCount, { W - 143, rowTop(2), 45, 14 });
    t.value(curveLabel, "frequency distribution of resonant filters", distribution, { W - 143, rowTop(3), 45, 14 });
    t.value(randomLabel, "random variation of filters frequencies", BelvoxParam::random,
            { W - 143, rowTop(4), 45, 14 });
    t.value(rateLabel, "speed of random variation", sampleHoldRate, { W - 143, rowTop(5), 45, 14 });
    t.value(resonanceLabel, "filter resonance", resonance, { W - 143, rowTop(6), 45, 14 });
    t.value(stereoLabel, "stereo width", stereo, { W - 143, rowTop(7), 45, 14 });

    t.fileButtons();
    t.agitationControls();

    t.caption(lowCaption, "low", { 15, H - 116, 32, 14 }, low);
    t.caption(highCaption, "high", { W - 388, H - 116, 32, 14 }, high);
    t.caption(gainCaption, "gain", { W - 294, rowTop(0), 32, 14 }, gain);
    t.caption(mixCaption, "mix", { W - 294, rowTop(1), 32, 14 }, mix);
    t.caption(filtersCaption, "nr of filters", { W - 294, rowTop(2), 62, 14 }, filterCount);
    t.caption(curveCaption, "distrib curve", { W - 294, rowTop(3), 73, 14 }, distribution);
    t.caption(randomCaption, "random factor", { W - 294, rowTop(4), 73, 14 }, BelvoxParam::random);
    t.caption(rateCaption, "S&H rate", { W - 294, rowTop(5), 63, 14 }, sampleHoldRate);
    t.caption(resonanceCaption, "resonance", { W - 294, rowTop(6), 60, 14 }, resonance);
    t.caption(stereoCaption, "mono/stereo", { W - 294, rowTop(7), 66, 14 }, stereo);

    // Each selector is given its agitation index and the parameter it agitates, which matches the
    // caption and value of the same row.
    t.selector(lowAgit, low, { 89, H - 116, 8, 14 });
    t.selector(highAgit, high, { W - 307, H - 116, 8, 14 });
    t.selector(gainAgit, gain, { W - 98, rowTop(0), 8, 14 });
    t.selector(mixAgit, mix, { W - 98, rowTop(1), 8, 14 });
    t.selector(filtersAgit, filterCount, { W - 98, rowTop(2), 8, 14 });
    t.selector(curveAgit, distribution, { W - 98, rowTop(3), 8, 14 });
    t.selector(randomAgit, BelvoxParam::random, { W - 98, rowTop(4), 8, 14 });
    t.selector(rateAgit, sampleHoldRate, { W - 98, rowTop(5), 8, 14 });
    t.selector(resonanceAgit, resonance, { W - 98, rowTop(6), 8, 14 });
    t.selector(stereoAgit, stereo, { W - 98, rowTop(7), 8, 14 });

    t.logoButton(false);
    t.midiPanel();
    t.groupSelector();
    t.midiAndOscButtons({});
    t.oscPanel();
    t.historyButtons();
    t.manualButton();

    // Restyles two widgets of the shared controls once the table has built them.
    interSpeedLabel->setJustificationType(juce::Justification::centred);
    agitGroupSelector->setColour(juce::Label::backgroundColourId, juce::Colours::black);
    agitGroupSelector->setColour(juce::Label::textColourId, MyWidgetFactory::valueTextColour);
}

void BelvoxComponent::takePictures()
{
    // One image serves as the ground of both the pad and the filter display.
    ground = picture(ZarqImages::belvoxGround_png, ZarqImages::belvoxGround_pngSize);
    bandPad->setBackground(ground);
    belvoxView->setImage(ground);
}

void BelvoxComponent::updateBelvoxView()
{
    // effect() is the general effect, so a non-Belvox effect gives a null cast and the display is
    // left unchanged.
    auto* feed = dynamic_cast<BelvoxDisplayFeed*>(&effect());
    if (feed == nullptr)
        return;
    // The arrays are zeroed and sized to the display's maximum, which the reported filter count
    // must not exceed.
    float positions[BelvoxView::maxBars] = {};
    float levels[BelvoxView::maxBars] = {};
    const auto count = feed->getFrequencesBelvox(positions, levels);
    // No filters reported: the display keeps what it shows.
    if (count > 0)
        belvoxView->setValues(positions, levels, (long) count);
}
