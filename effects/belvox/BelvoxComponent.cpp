// The panel's widgets, their bindings to the parameters, their layout and the painted background.
// The filter display's feed and the host's highlight are in BelvoxComponentRefresh.cpp; the shared
// widgets' events and the refresh are MyEffectPanel's.

#include "BelvoxComponent.h"

#include "BelvoxParameters.h"

#include "ZarqImages.h"
#include "editor/MyAgitSelectorBinding.h"
#include "editor/MyEditor.h"
#include "editor/MyPresetsBinding.h"
#include "editor/MySlider2DBinding.h"
#include "editor/MySliderBinding.h"
#include "editor/MyToggleButtonBinding.h"
#include "editor/MyValueLabelBinding.h"
#include "editor/MyWidgetFactory.h"
#include "engine/MyEffect.h"

#include <array>
#include <cmath>

namespace
{
/** One parameter row: its parameter, agitation selector, tooltip, caption and caption width. */
struct Row
{
    int parameter;
    int selector;
    const char* tooltip;
    const char* caption;
    int captionWidth;
    /** Vertical place as a fraction of the panel's height less the bottom strip. */
    float place;
};

const Row rows[BelvoxComponent::numRows] = {
    { BelvoxParam::gain, BelvoxParam::gainAgit, "output gain", "gain", 32, 0.0422f },
    { BelvoxParam::mix, BelvoxParam::mixAgit, "dry/wet", "mix", 32, 0.1655f },
    { BelvoxParam::filterCount, BelvoxParam::filtersAgit, "number of resonant filters", "nr of filters", 62, 0.2923f },
    { BelvoxParam::distribution, BelvoxParam::distributionAgit, "frequency distribution of resonant filters",
      "distrib curve", 73, 0.419f },
    { BelvoxParam::random, BelvoxParam::randomAgit, "random variation of filters frequencies", "random factor", 73,
      0.5423f },
    { BelvoxParam::sampleHoldRate, BelvoxParam::sampleHoldAgit, "speed of random variation", "S&H rate", 63, 0.6655f },
    { BelvoxParam::resonance, BelvoxParam::resonanceAgit, "filter resonance", "resonance", 60, 0.7887f },
    { BelvoxParam::stereo, BelvoxParam::stereoAgit, "stereo width", "mono/stereo", 66, 0.9155f },
};

/** The top of a row: the nearest integer to (h - 96) x place in single precision, plus one. */
int rowTop(int h, float place)
{
    return (int) std::nearbyint((float) (h - 96) * place) + 1;
}
} // namespace

int BelvoxComponent::rowParameter(int r)
{
    return rows[r].parameter;
}

//==================================================================================================
BelvoxComponent::BelvoxComponent(MyEditor* ownerEditor)
    : MyEffectPanel("BelvoxComponent", ownerEditor,
                    { presetFileExtension,
                      true,
                      { BelvoxParam::agitation1Ampl, BelvoxParam::agitation2Ampl, BelvoxParam::agitation3Ampl,
                        BelvoxParam::agitation4Ampl },
                      { BelvoxParam::agitation1Speed, BelvoxParam::agitation2Speed, BelvoxParam::agitation3Speed,
                        BelvoxParam::agitation4Speed } })
{
    titleImage = picture(ZarqImages::belvoxTitle_png, ZarqImages::belvoxTitle_pngSize);

    createWidgets();
    setUpWidgets();
    bindWidgets();

    setSize(designedWidth, designedHeight);

    ground = picture(ZarqImages::belvoxGround_png, ZarqImages::belvoxGround_pngSize);
    bandPad->setBackground(ground);
    belvoxView->setImage(ground);

    showInitialState();
}

BelvoxComponent::~BelvoxComponent()
{
    // The rows, the pad and the display go before the shared widgets: their bindings must end
    // first.
    bindings.clear();
}

void BelvoxComponent::createWidgets()
{
    using namespace MyWidgetFactory;
    auto& self = *this;
    const auto rowSlider = [&](int r) { return makeSlider(self, rows[r].tooltip, false); };
    const auto rowLabel = [&](int r) { return makeValueLabel(self, rows[r].tooltip, false); };
    const auto rowCaption = [&](int r) { return makeCaption(self, rows[r].caption); };

    cadreValeurs = makeFrame(self, "cadreValeurs");
    cadreLabel = makeFrame(self, "cadreLabel");
    cadreDisplay = makeFrame(self, "cadreDisplay");

    makePresets();
    makeInterpolationControls();
    interSpeedLabel->setJustificationType(juce::Justification::centred);
    makeSuperPreset();
    makeSuperSlider();

    bandPad = std::make_unique<MyJuceSlider2D>("Slider2DLeft");
    bandPad->setName("new component");
    addAndMakeVisible(bandPad.get());

    belvoxView = std::make_unique<BelvoxView>("belvoxView");
    belvoxView->setName("belvoxView");
    addAndMakeVisible(belvoxView.get());

    lowLabel = makeValueLabel(self, "lowest frequency", false);
    highLabel = makeValueLabel(self, "highest frequency", false);

    gainSlider = rowSlider(0);
    mixSlider = rowSlider(1);
    filtersSlider = rowSlider(2);
    curveSlider = rowSlider(3);
    randomSlider = rowSlider(4);
    rateSlider = rowSlider(5);
    resonanceSlider = rowSlider(6);
    stereoSlider = rowSlider(7);

    gainLabel = rowLabel(0);
    mixLabel = rowLabel(1);
    filtersLabel = rowLabel(2);
    curveLabel = rowLabel(3);
    randomLabel = rowLabel(4);
    rateLabel = rowLabel(5);
    resonanceLabel = rowLabel(6);
    stereoLabel = rowLabel(7);

    makeFileButtons();
    makeAgitationControls();

    lowCaption = makeCaption(self, "low");
    highCaption = makeCaption(self, "high");
    gainCaption = rowCaption(0);
    mixCaption = rowCaption(1);
    filtersCaption = rowCaption(2);
    curveCaption = rowCaption(3);
    randomCaption = rowCaption(4);
    rateCaption = rowCaption(5);
    resonanceCaption = rowCaption(6);
    stereoCaption = rowCaption(7);

    lowAgit = makeAgitSelector(self);
    highAgit = makeAgitSelector(self);
    gainAgit = makeAgitSelector(self);
    mixAgit = makeAgitSelector(self);
    filtersAgit = makeAgitSelector(self);
    curveAgit = makeAgitSelector(self);
    randomAgit = makeAgitSelector(self);
    rateAgit = makeAgitSelector(self);
    resonanceAgit = makeAgitSelector(self);
    stereoAgit = makeAgitSelector(self);

    makeLogoButton(false);
    makeMidiPanel();
    makeGroupSelector();
    agitGroupSelector->setColour(juce::Label::backgroundColourId, juce::Colours::black);
    agitGroupSelector->setColour(juce::Label::textColourId, valueTextColour);
    makeMidiAndOscButtons({});
    makeOscPanel();
    makeHistoryButtons();
    makeManualButton();
}

void BelvoxComponent::setUpWidgets()
{
    rowWidgets = { {
        { gainSlider.get(), gainLabel.get(), gainCaption.get(), gainAgit.get() },
        { mixSlider.get(), mixLabel.get(), mixCaption.get(), mixAgit.get() },
        { filtersSlider.get(), filtersLabel.get(), filtersCaption.get(), filtersAgit.get() },
        { curveSlider.get(), curveLabel.get(), curveCaption.get(), curveAgit.get() },
        { randomSlider.get(), randomLabel.get(), randomCaption.get(), randomAgit.get() },
        { rateSlider.get(), rateLabel.get(), rateCaption.get(), rateAgit.get() },
        { resonanceSlider.get(), resonanceLabel.get(), resonanceCaption.get(), resonanceAgit.get() },
        { stereoSlider.get(), stereoLabel.get(), stereoCaption.get(), stereoAgit.get() },
    } };
}

void BelvoxComponent::bindWidgets()
{
    using namespace BelvoxParam;
    auto& ed = *editor;

    bindings.add<MyPresetsBinding>(ed, *presets, preset);
    bindings.add<MySliderBinding>(ed, *this->superSlider, BelvoxParam::superSlider);
    bindings.add<MySliderBinding>(ed, *interSpeedSlider, interSpeed);
    // The label shows and edits the interpolation time but is not offered to the host's query.
    bindings.add<MyValueLabelBinding>(ed, *interSpeedLabel, interSpeed).withoutHostQuery();

    // The effect keeps Low and High and the pad's Center and Width in step: a change of any of
    // the four refreshes all of them. The pad writes Width first, then Center.
    bindings.couple({ low, high, center, width });
    bindings.add<MySlider2DBinding>(ed, *bandPad, center, width).writingYFirst().withoutHighlight();
    bindings.add<MyValueLabelBinding>(ed, *lowLabel, low);
    bindings.add<MyValueLabelBinding>(ed, *highLabel, high);
    bindings.add<MyAgitSelectorBinding>(ed, *lowAgit, BelvoxParam::lowAgit);
    bindings.add<MyAgitSelectorBinding>(ed, *highAgit, BelvoxParam::highAgit);

    for (int r = 0; r < numRows; ++r)
    {
        bindRow(rowWidgets[(size_t) r], rows[r].parameter, rows[r].selector);
    }

    bindings.add<MySliderBinding>(ed, *agitDepthKnob, agitationAmplitude());
    bindings.add<MyValueLabelBinding>(ed, *agitDepthLabel, agitationAmplitude());
    bindings.add<MySliderBinding>(ed, *agitSpeedKnob, agitationSpeed());
    bindings.add<MyValueLabelBinding>(ed, *agitSpeedLabel, agitationSpeed());

    bindings.add<MyToggleButtonBinding>(ed, *loadSpeedButton, loadSpeed);
    bindings.add<MyToggleButtonBinding>(ed, *agitationButton, agitation, true);
}

//==================================================================================================
// Layout

void BelvoxComponent::resized()
{
    if (manualButton == nullptr)
        return;  // sized before the widgets exist

    const int w = getWidth();
    const int h = getHeight();

    cadreValeurs->setBounds(w - 294, 1, 208, h - 96);
    cadreLabel->setBounds(w - 144, 6, 54, h - 105);
    cadreDisplay->setBounds(1, 1, w - 295, h - 96);

    bandPad->setBounds(6, 6, w - 305, h - 164);
    belvoxView->setBounds(6, h - 157, w - 305, 36);
    lowCaption->setBounds(15, h - 116, 32, 14);
    lowLabel->setBounds(41, h - 116, 48, 14);
    lowAgit->setBounds(89, h - 116, 8, 14);
    highCaption->setBounds(w - 388, h - 116, 32, 14);
    highLabel->setBounds(w - 357, h - 116, 50, 14);
    highAgit->setBounds(w - 307, h - 116, 8, 14);

    for (int r = 0; r < numRows; ++r)
    {
        const int y = rowTop(h, rows[r].place);
        const auto& row = rowWidgets[(size_t) r];
        row.caption->setBounds(w - 294, y, rows[r].captionWidth, 14);
        row.slider->setBounds(w - 224, y, 76, 14);
        row.label->setBounds(w - 143, y, 45, 14);
        row.agit->setBounds(w - 98, y, 8, 14);
    }

    MyEffectPanel::SharedPlaces shared;
    shared.interpolationSliderFromRight = 19;
    shared.historyFromBottom = 115;
    shared.sidePanelsLeftOfCentre = 129;
    layOutSharedWidgets(shared);
}

//==================================================================================================
// Painting

void BelvoxComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    paintGround(g, { w / 2 - 51, h - 39, 102, 26 }, { cadreValeurs.get(), cadreDisplay.get() });

    g.setColour(juce::Colours::black);
    g.fillRect(cadreLabel->getBounds());
    g.fillRect(bandPad->getBounds());
}

void BelvoxComponent::paintOverChildren(juce::Graphics& g)
{
    superSlider->DrawElas(g);
    interSpeedSlider->DrawElas(g);
    mixSlider->DrawElas(g);
    gainSlider->DrawElas(g);
    for (auto* slider : { filtersSlider.get(), curveSlider.get(), randomSlider.get(), rateSlider.get(),
                          resonanceSlider.get(), stereoSlider.get() })
        slider->DrawElas(g);
    bandPad->DrawElas(g, 0, 0);
}
