// The panel's widgets, their bindings to the parameters, their layout and the painted background.
// The keys are in VantrelComponentEvents.cpp, the pad's feed in VantrelComponentRefresh.cpp; the
// shared widgets' events and the refresh are MyEffectPanel's.

#include "VantrelComponent.h"

#include "Vantrel.h"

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

#include <cmath>

namespace
{
/** Nearest integer to (h - 96) x k in single precision, halves to even. */
int R(int h, float k)
{
    return (int) std::nearbyint((float) (h - 96) * k);
}

/** The rows top to bottom: parameter, its agitation selector, tooltip of slider and label,
    caption, where the row lies as a fraction of the column's height. */
struct Row
{
    int parameter;
    int selector;
    bool syncable;
    const char* tooltip;
    const char* caption;
    float position;
};

const Row rows[VantrelComponent::numRows] = {
    { VantrelParam::amplitudeVariation, VantrelParam::amplitudeAgit, false, "amplitude variation with distance",
      "amplitude variation", 0.0845f },
    { VantrelParam::vantrelVariation, VantrelParam::vantrelAgit, false, "pitch variation with distance",
      "vantrel variation", 0.2218f },
    { VantrelParam::followingTime, VantrelParam::timeAgit, true, "time to reach the cursor", "following time",
      0.3486f },
    { VantrelParam::circleAmplitude, VantrelParam::circleAmpAgit, false, "amplitude of circular movement",
      "circle amplitude", 0.4859f },
    { VantrelParam::circleFrequency, VantrelParam::circleFreqAgit, true, "frequency of circular movement",
      "circle frequency", 0.6197f },
    { VantrelParam::separation, VantrelParam::separationAgit, false, "distance between channels",
      "channel separation", 0.757f },
    { VantrelParam::phase, VantrelParam::phaseAgit, false, "phase between channels", "channel phase", 0.8908f },
};
} // namespace

//==================================================================================================
VantrelComponent::VantrelComponent(MyEditor* ownerEditor)
    : MyEffectPanel("VantrelComponent", ownerEditor,
                    { presetFileExtension,
                      true,
                      { VantrelParam::agitation1Ampl, VantrelParam::agitation2Ampl, VantrelParam::agitation3Ampl,
                        VantrelParam::agitation4Ampl },
                      { VantrelParam::agitation1Speed, VantrelParam::agitation2Speed, VantrelParam::agitation3Speed,
                        VantrelParam::agitation4Speed } })
{
    vantrel = dynamic_cast<Vantrel*>(&effect());
    titleImage = picture(ZarqImages::vantrelTitle_png, ZarqImages::vantrelTitle_pngSize);

    createWidgets();
    setUpWidgets();
    bindWidgets();

    setSize(designedWidth, designedHeight);

    padBackground = picture(ZarqImages::vantrelPad_png, ZarqImages::vantrelPad_pngSize);
    pad->setBackground(padBackground);

    showInitialState();
}

VantrelComponent::~VantrelComponent()
{
    // The rows, the faders and the pad go before the shared widgets: their bindings must end
    // first.
    bindings.clear();
}

void VantrelComponent::createWidgets()
{
    using namespace MyWidgetFactory;
    auto& self = *this;
    const auto rowLabel = [&](int row) { return makeValueLabel(self, rows[row].tooltip, rows[row].syncable); };
    const auto rowSlider = [&](int row) { return makeSlider(self, rows[row].tooltip, false); };
    const auto rowCaption = [&](int row) { return makeCaption(self, rows[row].caption); };

    cadreValeurs = makeFrame(self, "cadreValeurs");
    cadreLabel = makeFrame(self, "cadreLabel");
    cadreDisplay = makeFrame(self, "cadreDisplay");

    makePresets();
    makeInterpolationControls();
    makeSuperSlider();
    makeSuperPreset();

    pad = std::make_unique<VantrelControl>();
    pad->setName("vantrelControl");
    addAndMakeVisible(pad.get());

    makeFileButtons();
    gainSlider = makeSlider(self, "output gain", false);
    gainLabel = makeValueLabel(self, "output gain", false);
    mixSlider = makeSlider(self, "dry/wet", false);
    mixLabel = makeValueLabel(self, "dry/wet", false);
    xPosLabel = makeValueLabel(self, "horizontal position", false);
    yPosLabel = makeValueLabel(self, "vertical position", false);
    amplitudeVariationLabel = rowLabel(0);
    vantrelVariationLabel = rowLabel(1);
    followingTimeLabel = rowLabel(2);
    circleAmplitudeLabel = rowLabel(3);
    circleFrequencyLabel = rowLabel(4);
    separationLabel = rowLabel(5);
    phaseLabel = rowLabel(6);

    gainCaption = makeCaption(self, "gain");
    mixCaption = makeCaption(self, "mix");
    xPosCaption = makeCaption(self, "X pos");
    yPosCaption = makeCaption(self, "Y pos");
    amplitudeVariationCaption = rowCaption(0);
    followingTimeCaption = rowCaption(2);
    circleAmplitudeCaption = rowCaption(3);
    circleFrequencyCaption = rowCaption(4);
    separationCaption = rowCaption(5);
    phaseCaption = rowCaption(6);

    makeAgitationControls();

    gainAgit = makeAgitSelector(self);
    mixAgit = makeAgitSelector(self);
    yPosAgit = makeAgitSelector(self);
    xPosAgit = makeAgitSelector(self);
    amplitudeAgit = makeAgitSelector(self);
    vantrelAgit = makeAgitSelector(self);
    timeAgit = makeAgitSelector(self);
    circleAmpAgit = makeAgitSelector(self);
    circleFreqAgit = makeAgitSelector(self);
    separationAgit = makeAgitSelector(self);
    phaseAgit = makeAgitSelector(self);

    makeLogoButton(true);
    makeMidiPanel();
    makeGroupSelector();
    makeMidiAndOscButtons({});

    vantrelVariationCaption = rowCaption(1);
    vantrelVariationSlider = rowSlider(1);
    followingTimeSlider = rowSlider(2);
    circleAmplitudeSlider = rowSlider(3);
    circleFrequencySlider = rowSlider(4);
    separationSlider = rowSlider(5);
    phaseSlider = rowSlider(6);
    amplitudeVariationSlider = rowSlider(0);

    makeHistoryButtons();
    makeManualButton();
    makeOscPanel();
}

void VantrelComponent::setUpWidgets()
{
    rowWidgets = { {
        { amplitudeVariationSlider.get(), amplitudeVariationLabel.get(), amplitudeVariationCaption.get(),
          amplitudeAgit.get() },
        { vantrelVariationSlider.get(), vantrelVariationLabel.get(), vantrelVariationCaption.get(), vantrelAgit.get() },
        { followingTimeSlider.get(), followingTimeLabel.get(), followingTimeCaption.get(), timeAgit.get() },
        { circleAmplitudeSlider.get(), circleAmplitudeLabel.get(), circleAmplitudeCaption.get(),
          circleAmpAgit.get() },
        { circleFrequencySlider.get(), circleFrequencyLabel.get(), circleFrequencyCaption.get(),
          circleFreqAgit.get() },
        { separationSlider.get(), separationLabel.get(), separationCaption.get(), separationAgit.get() },
        { phaseSlider.get(), phaseLabel.get(), phaseCaption.get(), phaseAgit.get() },
    } };

    pad->setStereo(true);
}

void VantrelComponent::bindWidgets()
{
    using namespace VantrelParam;
    auto& ed = *editor;

    bindings.add<MyPresetsBinding>(ed, *presets, preset);
    bindings.add<MySliderBinding>(ed, *this->superSlider, VantrelParam::superSlider);
    bindings.add<MySliderBinding>(ed, *interSpeedSlider, interSpeed);
    // The label shows and edits the interpolation time but is not offered to the host's query.
    bindings.add<MyValueLabelBinding>(ed, *interSpeedLabel, interSpeed).withoutHostQuery();
    bindings.add<MySliderBinding>(ed, *gainSlider, gain);
    bindings.add<MyValueLabelBinding>(ed, *gainLabel, gain);
    bindings.add<MyAgitSelectorBinding>(ed, *gainAgit, VantrelParam::gainAgit);
    bindings.add<MySliderBinding>(ed, *mixSlider, mix);
    bindings.add<MyValueLabelBinding>(ed, *mixLabel, mix);
    bindings.add<MyAgitSelectorBinding>(ed, *mixAgit, VantrelParam::mixAgit);

    // The host's highlight and query for the position go to the two value labels, not the pad.
    bindings.add<MySlider2DBinding>(ed, *pad, xPos, yPos).withoutHighlight().withoutHostQuery();
    bindings.add<MyValueLabelBinding>(ed, *xPosLabel, xPos);
    bindings.add<MyAgitSelectorBinding>(ed, *xPosAgit, VantrelParam::xPosAgit);
    bindings.add<MyValueLabelBinding>(ed, *yPosLabel, yPos);
    bindings.add<MyAgitSelectorBinding>(ed, *yPosAgit, VantrelParam::yPosAgit);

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

int VantrelComponent::rowParameter(int row)
{
    return row >= 0 && row < numRows ? rows[row].parameter : -1;
}

MyJuceSlider* VantrelComponent::getRowSlider(int row) const
{
    return row >= 0 && row < numRows ? rowWidgets[(size_t) row].slider : nullptr;
}

MyJuceLabel* VantrelComponent::getRowLabel(int row) const
{
    return row >= 0 && row < numRows ? rowWidgets[(size_t) row].label : nullptr;
}

juce::Label* VantrelComponent::getRowCaption(int row) const
{
    return row >= 0 && row < numRows ? rowWidgets[(size_t) row].caption : nullptr;
}

MySelectAgitButton* VantrelComponent::getRowAgit(int row) const
{
    return row >= 0 && row < numRows ? rowWidgets[(size_t) row].agit : nullptr;
}

//==================================================================================================
// Layout

void VantrelComponent::resized()
{
    if (oscPanel == nullptr)
        return; // sized before the widgets exist

    const int w = getWidth();
    const int h = getHeight();

    cadreValeurs->setBounds(w - 292, 1, 206, h - 96);
    cadreLabel->setBounds(w - 150, 6, 59, h - 106);
    cadreDisplay->setBounds(1, 1, w - 293, h - 96);

    gainCaption->setBounds(11, 11, 32, 14);
    gainSlider->setBounds(45, 12, w - 407, 12);
    gainLabel->setBounds(w - 351, 11, 47, 14);
    gainAgit->setBounds(w - 304, 11, 8, 14);
    mixCaption->setBounds(11, 31, 32, 14);
    mixSlider->setBounds(45, 32, w - 407, 12);
    mixLabel->setBounds(w - 351, 31, 47, 14);
    mixAgit->setBounds(w - 304, 31, 8, 14);

    pad->setBounds(5, 52, w - 301, h - 172);
    xPosCaption->setBounds(11, h - 114, 32, 14);
    xPosLabel->setBounds(56, h - 114, 47, 14);
    xPosAgit->setBounds(103, h - 114, 8, 14);
    yPosCaption->setBounds(w - 388, h - 114, 32, 14);
    yPosLabel->setBounds(w - 351, h - 114, 47, 14);
    yPosAgit->setBounds(w - 304, h - 114, 8, 14);

    for (int r = 0; r < numRows; ++r)
    {
        const int y = R(h, rows[r].position);
        const auto& row = rowWidgets[(size_t) r];
        row.caption->setBounds(w - 283, y - 10, 110, 14);
        // The first row's slider sits one pixel to the right of the others.
        row.slider->setBounds(r == 0 ? w - 280 : w - 281, y + 2, 127, 12);
        row.label->setBounds(w - 148, y + 1, 48, 14);
        row.agit->setBounds(w - 100, y + 1, 8, 14);
    }

    MyEffectPanel::SharedPlaces shared;
    shared.sidePanelsLeftOfCentre = 126;
    layOutSharedWidgets(shared);
}

//==================================================================================================
// Painting

void VantrelComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    paintGround(g, { w / 2 - 64, h - 37, 128, 24 }, { cadreValeurs.get(), cadreDisplay.get() });

    g.setColour(juce::Colours::black);
    g.fillRect(cadreLabel->getBounds());

    g.setColour(juce::Colour::fromRGB(46, 24, 11));
    g.fillRect(pad->getBounds());
}

void VantrelComponent::paintOverChildren(juce::Graphics& g)
{
    interSpeedSlider->DrawElas(g);
    superSlider->DrawElas(g);
    gainSlider->DrawElas(g);
    mixSlider->DrawElas(g);
    amplitudeVariationSlider->DrawElas(g);
    for (int r = 1; r < numRows; ++r)
        rowWidgets[(size_t) r].slider->DrawElas(g);
    pad->DrawElas(g, 0, 0);
}
