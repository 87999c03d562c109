// The Rastrel panel as a table: its widgets bottom to top with their parameters and places, the
// design facts, and the meter and spectrum feed.

#include "RastrelComponent.h"

#include "RastrelDisplayFeed.h"

#include "ZarqImages.h"
#include "editor/MyAgitSelectorBinding.h"
#include "editor/MyValueLabelBinding.h"
#include "engine/MyEffect.h"

using namespace MyLayout;

namespace
{
const char* const ordinals[RastrelParam::numCombs] = { "first", "second", "third", "fourth", "fifth" };

juce::String combTooltip(int comb, const char* what)
{
    return juce::String(ordinals[comb]) + " vrek " + what;
}

/** A third and two thirds of the width left of the right-hand column. */
MyLength third()
{
    // At the designed width of 580 the width left of the right-hand column is 492, so this comes
    // to about 164 pixels and twoThirds to about 328; every filter column's x and width is built
    // from these, which is what lets the columns share the extra width when the panel grows.
    return scaled(W - 88, 0.3333f);
}
MyLength twoThirds()
{
    return scaled(W - 88, 0.6667f);
}

/** The filter rows: the master row, then one row per comb, 19 pixels apart. */
MyLength filterRowY(int row)
{
    // Row 0 is the master row; rows 1 to 5 are the combs. There is a 27-pixel gap under the master
    // row, then 19 pixels per comb. At the designed height of 377 the master row sits at 157 and
    // the comb rows at 184, 203, 222, 241 and 260.
    return row == 0 ? H - 220 : H - 193 + 19 * (row - 1);
}

/** Caption widths of "res1" to "res5". */
constexpr int resonanceCaptionWidths[RastrelParam::numCombs] = { 30, 30, 30, 31, 32 };
} // namespace

// The title image is 177 wide at W / 2 - 88, so it stays centred and 40 pixels above the bottom
// edge at any size. The places values position shared controls that the base panel lays out.
MyEffectPanel::Design RastrelComponent::design()
{
    Design d("RastrelComponent", designedWidth, designedHeight, "zqr", ZarqImages::rastrelTitle_png,
             ZarqImages::rastrelTitle_pngSize, { W / 2 - 88, H - 40, 177, 27 });
    d.places.historyFromBottom = 113;
    d.places.superStripLeft = 8;
    d.places.oscFromRight = 86;
    d.quietInterpolationLabel = true;
    return d;
}

// The calls run bottom to top, so the frames come before the widgets drawn over them. Moving a
// call changes what covers what.
void RastrelComponent::addWidgets(MyWidgetTable& t)
{
    using namespace RastrelParam;
    // These follow the width, so the frequency column starts at 2, the resonance column at r + 2
    // and the low-pass column at W - r - 86.
    const auto r = third();
    const auto r2 = twoThirds();

    t.lightFrame(cadreHaut, "cadreHaut", { 2, 1, W - 88, H - 235 });
    t.frame(leftColumnFrame, "new component", { 0, 0, r, H - 96 });
    t.frame(upperFrame, "new component", { 2, 1, W - 88, H - 96 });
    // The faders' values are not offered to the host's query.
    t.value(mixLabel, "dry/wet", mix, { 56, H - 252, 41, 14 }).withoutHostQuery();
    t.lightFrame(cadreBas, "cadreBas", { 2, H - 234, W - 88, 139 });
    t.frame(lowPassColumnFrame, "new component", { W - r - 86, H - 234, r, 139 });
    t.darkFrame(cadreLabelLP, "cadreLabelLP", { W - 145, H - 229, 55, 130 });
    t.darkFrame(cadreLabelRes, "cadreLabelRes", { 2 * r - 52, H - 229, 50, 130 });
    t.frame(frequencyColumnFrame, "new component", { 2, H - 234, r, 139 });
    t.darkFrame(cadreLabelFreq, "cadreLabelFreq", { r - 52, H - 229, 50, 130 });
    t.frame(displayFrame, "new component", { r, 0, r2, H - 235 });
    t.frame(resonanceColumnFrame, "new component", { r + 2, H - 234, r, 139 });

    // Shared controls from the base table; the design's places and flags decide where and how they
    // appear.
    t.presetStrip();
    t.interpolationControls();
    t.superPreset();
    t.superSlider();

    t.value(gainLabel, "output gain", gain, { 7, H - 252, 41, 14 }).withoutHostQuery();
    t.value(masterFrequencyLabel, "global frequency", masterFrequency, { r - 52, filterRowY(0), 41, 14 });
    // Comb k goes on row k + 1 because row 0 belongs to the master. Its parameter is frequency1 +
    // k, so the five comb parameters must be consecutive.
    for (int k = 0; k < numCombs; ++k)
        t.value(frequencyLabels[(size_t) k], combTooltip(k, "frequency"), frequency1 + k,
                { r - 52, filterRowY(k + 1), 41, 14 });
    t.value(masterResonanceLabel, "global resonance", masterResonance, { 2 * r - 52, filterRowY(0), 42, 14 });
    for (int k = 0; k < numCombs; ++k)
        t.value(resonanceLabels[(size_t) k], combTooltip(k, "resonance"), resonance1 + k,
                { 2 * r - 52, filterRowY(k + 1), 42, 14 });
    t.value(masterLowPassLabel, "global low pass filter", masterLowPass, { W - 143, filterRowY(0), 45, 14 });
    for (int k = 0; k < numCombs; ++k)
        t.value(lowPassLabels[(size_t) k], combTooltip(k, "low pass filter"), lowPass1 + k,
                { W - 143, filterRowY(k + 1), 45, 14 });

    // The faders stretch with the height: at the designed height each is 102 pixels tall.
    t.verticalSlider(gainSlider, "output gain", gain, { 22, 19, 12, H - 275 });
    t.slider(masterFrequencySlider, "main frequency control ", masterFrequency, { 40, filterRowY(0) + 1, r - 96, 12 });
    for (int k = 0; k < numCombs; ++k)
        t.slider(frequencySliders[(size_t) k], combTooltip(k, "frequency"), frequency1 + k,
                 { 40, filterRowY(k + 1) + 1, r - 96, 12 });
    t.verticalSlider(mixSlider, "dry/wet", mix, { 71, 19, 12, H - 275 });
    t.slider(masterResonanceSlider, "main resonance control", masterResonance,
             { r + 42, filterRowY(0) + 1, r - 96, 12 });
    for (int k = 0; k < numCombs; ++k)
        t.slider(resonanceSliders[(size_t) k], combTooltip(k, "resonance"), resonance1 + k,
                 { r + 42, filterRowY(k + 1) + 1, r - 96, 12 });
    t.slider(masterLowPassSlider, "main low pass filter control", masterLowPass,
             { W - r - 52, filterRowY(0) + 1, r - 96, 12 });
    for (int k = 0; k < numCombs; ++k)
        t.slider(lowPassSliders[(size_t) k], combTooltip(k, "low pass filter"), lowPass1 + k,
                 { W - r - 52, filterRowY(k + 1) + 1, r - 96, 12 });

    // The meter's x is r2 + r - 14, which puts it 14 pixels in from the right edge of the display
    // frame (r + r2).
    t.view(vuMeter, std::make_unique<MyJuceVuMeter>("vumeter"), "vumeter", { r2 + r - 14, 5, 10, H - 244 });
    t.fileButtons();

    t.caption(gainCaption, "gain", { 16, 4, 32, 14 }, gain);
    t.caption(masterFrequencyCaption, "FREQ", { 5, filterRowY(0), 32, 14 }, masterFrequency);
    for (int k = 0; k < numCombs; ++k)
        t.caption(frequencyCaptions[(size_t) k], "freq" + juce::String(k + 1), { 5, filterRowY(k + 1), 32, 14 },
                  frequency1 + k);
    t.caption(mixCaption, "mix", { 67, 4, 24, 14 }, mix);
    t.caption(masterResonanceCaption, "RES", { r + 8, filterRowY(0), 24, 14 }, masterResonance);
    for (int k = 0; k < numCombs; ++k)
        t.caption(resonanceCaptions[(size_t) k], "res" + juce::String(k + 1),
                  { r + 8, filterRowY(k + 1), resonanceCaptionWidths[k], 14 }, resonance1 + k);
    t.caption(masterLowPassCaption, "LP", { W - r - 79, filterRowY(0), 24, 14 }, masterLowPass);
    for (int k = 0; k < numCombs; ++k)
    {
        // The last low-pass caption sits a pixel further right.
        const int fromThird = k == numCombs - 1 ? 78 : 79;
        t.caption(lowPassCaptions[(size_t) k], "lp" + juce::String(k + 1),
                  { W - r - fromThird, filterRowY(k + 1), 24, 14 }, lowPass1 + k);
    }

    // The knobs are drawn by the editor's default look.
    t.agitationControls();
    // At the designed size the display is 364 x 133; it grows with both width and height.
    t.view(fftDisplay, std::make_unique<FFTDisplay>(), "fftDisplay", { 111, 5, W - 216, H - 244 });
    t.ground(*fftDisplay, juce::Colour::fromRGB(17, 31, 66));

    // The filter rows' selectors are not offered to the host's query; gain's and mix's are.
    const MyLength selectorX[] = { r - 11, 2 * r - 10, W - 98 };
    // There are 18 selectors, six per column. k / 6 picks the column (frequency, resonance,
    // low-pass) and k % 6 picks the row, with 0 being the master. For example, k = 7 lands in the
    // resonance column on the first comb's row with parameter masterFrequency + 7. This relies on
    // the filter parameters running column by column, each master followed by its five combs.
    for (int k = 0; k < (int) filterAgits.size(); ++k)
        t.selector(filterAgits[(size_t) k], masterFrequency + k,
                   { selectorX[k / (numCombs + 1)], filterRowY(k % (numCombs + 1)), 8, 14 })
            .withoutHostQuery();
    t.selector(gainAgit, gain, { 48, H - 252, 8, 14 });
    t.selector(mixAgit, mix, { 97, H - 252, 8, 14 });

    t.logoButton(false);
    t.midiPanel();
    t.groupSelector();
    t.midiAndOscButtons("midi configuration");
    t.historyButtons();
    t.manualButton();
    t.oscPanel();

    // The background colour has zero alpha, so the label shows what lies behind it.
    gainLabel->setJustificationType(juce::Justification::centred);
    gainLabel->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00FFFFFF));
}

void RastrelComponent::takePictures()
{
    vuMeter->setImage(picture(ZarqImages::rastrelMeter_png, ZarqImages::rastrelMeter_pngSize));
    fftDisplay->setImage(picture(ZarqImages::rastrelSpectrum_png, ZarqImages::rastrelSpectrum_pngSize));
}

void RastrelComponent::editorTick()
{
    // If the effect isn't a display feed, each tick does nothing.
    auto* feed = dynamic_cast<RastrelDisplayFeed*>(&effect());
    if (feed == nullptr)
        return;

    // Negative: no block since the last tick; the meter keeps what it shows.
    const float level = feed->getVuMeter();
    if (level >= 0.0f)
        vuMeter->setValues(level, -1.0f);

    // getSpectrum stores the bin count through the pointer. A null buffer leaves the display
    // showing its last curve.
    long bins = 0;
    if (const float* spectrum = feed->getSpectrum(&bins))
        fftDisplay->setSpectrum(spectrum, bins);
}

namespace
{
// These are the 18 filter values from the master frequency up to, but not including, loadSpeed.
// The getters below call rowOf only for indices in this range.
bool isFilterParameter(int index)
{
    return index >= RastrelParam::masterFrequency && index < RastrelParam::loadSpeed;
}
} // namespace

MyJuceSlider* RastrelComponent::getFilterSlider(int index) const
{
    return isFilterParameter(index) ? rowOf(index).slider : nullptr;
}

MyJuceLabel* RastrelComponent::getFilterLabel(int index) const
{
    return isFilterParameter(index) ? rowOf(index).label : nullptr;
}

MySelectAgitButton* RastrelComponent::getFilterAgit(int index) const
{
    return isFilterParameter(index) ? rowOf(index).agit : nullptr;
}
