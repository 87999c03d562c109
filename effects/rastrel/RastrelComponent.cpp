// The panel's widgets and their bindings to the parameters. The layout and painting are in
// RastrelComponentLayout.cpp, the meter and spectrum feed in RastrelComponentRefresh.cpp; the
// shared widgets' events and the refresh are MyEffectPanel's.

#include "RastrelComponent.h"

#include "ZarqImages.h"
#include "editor/MyAgitSelectorBinding.h"
#include "editor/MyEditor.h"
#include "editor/MyPopupBinding.h"
#include "editor/MyPresetsBinding.h"
#include "editor/MySliderBinding.h"
#include "editor/MyToggleButtonBinding.h"
#include "editor/MyValueLabelBinding.h"
#include "editor/MyWidgetFactory.h"
#include "engine/MyEffect.h"

namespace
{
const char* const ordinals[RastrelParam::numCombs] = { "first", "second", "third", "fourth", "fifth" };

juce::String combTooltip(int comb, const char* what)
{
    return juce::String(ordinals[comb]) + " vrek " + what;
}
} // namespace

RastrelComponent::RastrelComponent(MyEditor* ownerEditor)
    : MyEffectPanel("RastrelComponent", ownerEditor,
                    { presetFileExtension,
                      false,
                      { RastrelParam::agitation1Ampl, RastrelParam::agitation2Ampl, RastrelParam::agitation3Ampl,
                        RastrelParam::agitation4Ampl },
                      { RastrelParam::agitation1Speed, RastrelParam::agitation2Speed, RastrelParam::agitation3Speed,
                        RastrelParam::agitation4Speed } })
{
    titleImage = picture(ZarqImages::rastrelTitle_png, ZarqImages::rastrelTitle_pngSize);

    createWidgets();
    bindWidgets();

    setSize(designedWidth, designedHeight);

    vuMeter->setImage(picture(ZarqImages::rastrelMeter_png, ZarqImages::rastrelMeter_pngSize));
    fftDisplay->setImage(picture(ZarqImages::rastrelSpectrum_png, ZarqImages::rastrelSpectrum_pngSize));

    showInitialState();

    // Enabled by the next refresh when the effect has something to undo or redo.
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
}

RastrelComponent::~RastrelComponent()
{
    // The filter columns and faders go before the shared widgets: their bindings must end first.
    bindings.clear();
}

void RastrelComponent::createWidgets()
{
    using namespace MyWidgetFactory;
    auto& self = *this;
    const auto frame = [&] { return makeFrame(self, "new component"); };

    cadreHaut = makeFrame(self, "cadreHaut");
    leftColumnFrame = frame();
    upperFrame = frame();
    mixLabel = makeValueLabel(self, "dry/wet", false);
    cadreBas = makeFrame(self, "cadreBas");
    lowPassColumnFrame = frame();
    cadreLabelLP = makeFrame(self, "cadreLabelLP");
    cadreLabelRes = makeFrame(self, "cadreLabelRes");
    frequencyColumnFrame = frame();
    cadreLabelFreq = makeFrame(self, "cadreLabelFreq");
    displayFrame = frame();
    resonanceColumnFrame = frame();

    makePresets();
    makeInterpolationControls();
    makeSuperPreset();
    makeSuperSlider();

    gainLabel = makeValueLabel(self, "output gain", false);
    gainLabel->setJustificationType(juce::Justification::centred);
    gainLabel->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00FFFFFF));
    masterFrequencyLabel = makeValueLabel(self, "global frequency", false);
    for (int k = 0; k < numCombs; ++k)
        frequencyLabels[(size_t) k] = makeValueLabel(self, combTooltip(k, "frequency"), false);
    masterResonanceLabel = makeValueLabel(self, "global resonance", false);
    for (int k = 0; k < numCombs; ++k)
        resonanceLabels[(size_t) k] = makeValueLabel(self, combTooltip(k, "resonance"), false);
    masterLowPassLabel = makeValueLabel(self, "global low pass filter", false);
    for (int k = 0; k < numCombs; ++k)
        lowPassLabels[(size_t) k] = makeValueLabel(self, combTooltip(k, "low pass filter"), false);

    gainSlider = makeSlider(self, "output gain", true);
    masterFrequencySlider = makeSlider(self, "main frequency control ", false);
    for (int k = 0; k < numCombs; ++k)
        frequencySliders[(size_t) k] = makeSlider(self, combTooltip(k, "frequency"), false);
    mixSlider = makeSlider(self, "dry/wet", true);
    masterResonanceSlider = makeSlider(self, "main resonance control", false);
    for (int k = 0; k < numCombs; ++k)
        resonanceSliders[(size_t) k] = makeSlider(self, combTooltip(k, "resonance"), false);
    masterLowPassSlider = makeSlider(self, "main low pass filter control", false);
    for (int k = 0; k < numCombs; ++k)
        lowPassSliders[(size_t) k] = makeSlider(self, combTooltip(k, "low pass filter"), false);

    vuMeter = std::make_unique<MyJuceVuMeter>("vumeter");
    addAndMakeVisible(vuMeter.get());

    makeFileButtons();

    gainCaption = makeCaption(self, "gain");
    masterFrequencyCaption = makeCaption(self, "FREQ");
    for (int k = 0; k < numCombs; ++k)
        frequencyCaptions[(size_t) k] = makeCaption(self, "freq" + juce::String(k + 1));
    mixCaption = makeCaption(self, "mix");
    masterResonanceCaption = makeCaption(self, "RES");
    for (int k = 0; k < numCombs; ++k)
        resonanceCaptions[(size_t) k] = makeCaption(self, "res" + juce::String(k + 1));
    masterLowPassCaption = makeCaption(self, "LP");
    for (int k = 0; k < numCombs; ++k)
        lowPassCaptions[(size_t) k] = makeCaption(self, "lp" + juce::String(k + 1));

    // The knobs are drawn by the editor's default look.
    makeAgitationControls();

    fftDisplay = std::make_unique<FFTDisplay>();
    fftDisplay->setName("fftDisplay");
    addAndMakeVisible(fftDisplay.get());

    for (auto& selector : filterAgits)
        selector = makeAgitSelector(self);
    gainAgit = makeAgitSelector(self);
    mixAgit = makeAgitSelector(self);

    makeLogoButton(false);
    makeMidiPanel();
    makeGroupSelector();
    makeMidiAndOscButtons("midi configuration");
    makeHistoryButtons();
    makeManualButton();
    makeOscPanel();
}

void RastrelComponent::bindWidgets()
{
    using namespace RastrelParam;
    auto& ed = *editor;

    bindings.add<MyPresetsBinding>(ed, *presets, preset);
    bindings.add<MySliderBinding>(ed, *this->superSlider, RastrelParam::superSlider);
    bindings.add<MySliderBinding>(ed, *interSpeedSlider, interSpeed);
    // Its steps are not gestures of their own; the host's query and highlight pass it by.
    bindings.add<MyValueLabelBinding>(ed, *interSpeedLabel, interSpeed)
        .withoutGestures()
        .withoutHostQuery()
        .withoutHighlight();
    bindings.add<MyToggleButtonBinding>(ed, *loadSpeedButton, loadSpeed);

    bindings.add<MySliderBinding>(ed, *gainSlider, gain);
    bindings.add<MyValueLabelBinding>(ed, *gainLabel, gain).withoutHostQuery();
    bindings.add<MySliderBinding>(ed, *mixSlider, mix);
    bindings.add<MyValueLabelBinding>(ed, *mixLabel, mix).withoutHostQuery();
    for (int index = masterFrequency; index <= lowPass1 + numCombs - 1; ++index)
    {
        bindings.add<MySliderBinding>(ed, *getFilterSlider(index), index);
        bindings.add<MyValueLabelBinding>(ed, *getFilterLabel(index), index);
    }

    bindings.add<MySliderBinding>(ed, *agitDepthKnob, agitationAmplitude());
    bindings.add<MyValueLabelBinding>(ed, *agitDepthLabel, agitationAmplitude());
    bindings.add<MySliderBinding>(ed, *agitSpeedKnob, agitationSpeed());
    bindings.add<MyValueLabelBinding>(ed, *agitSpeedLabel, agitationSpeed());
    bindings.add<MyToggleButtonBinding>(ed, *agitationButton, agitation, true);

    // The filter rows' selectors are not offered to the host's query; gain's and mix's are.
    for (int index = masterFrequency; index <= lowPass1 + numCombs - 1; ++index)
        bindings.add<MyAgitSelectorBinding>(ed, *getFilterAgit(index), masterFrequencyAgit + index - masterFrequency)
            .withoutHostQuery();
    bindings.add<MyAgitSelectorBinding>(ed, *gainAgit, RastrelParam::gainAgit);
    bindings.add<MyAgitSelectorBinding>(ed, *mixAgit, RastrelParam::mixAgit);
}

MyJuceSlider* RastrelComponent::getFilterSlider(int index) const
{
    using namespace RastrelParam;
    if (index == masterFrequency)
        return masterFrequencySlider.get();
    if (index == masterResonance)
        return masterResonanceSlider.get();
    if (index == masterLowPass)
        return masterLowPassSlider.get();
    if (index >= frequency1 && index < frequency1 + numCombs)
        return frequencySliders[(size_t) (index - frequency1)].get();
    if (index >= resonance1 && index < resonance1 + numCombs)
        return resonanceSliders[(size_t) (index - resonance1)].get();
    if (index >= lowPass1 && index < lowPass1 + numCombs)
        return lowPassSliders[(size_t) (index - lowPass1)].get();
    return nullptr;
}

MyJuceLabel* RastrelComponent::getFilterLabel(int index) const
{
    using namespace RastrelParam;
    if (index == masterFrequency)
        return masterFrequencyLabel.get();
    if (index == masterResonance)
        return masterResonanceLabel.get();
    if (index == masterLowPass)
        return masterLowPassLabel.get();
    if (index >= frequency1 && index < frequency1 + numCombs)
        return frequencyLabels[(size_t) (index - frequency1)].get();
    if (index >= resonance1 && index < resonance1 + numCombs)
        return resonanceLabels[(size_t) (index - resonance1)].get();
    if (index >= lowPass1 && index < lowPass1 + numCombs)
        return lowPassLabels[(size_t) (index - lowPass1)].get();
    return nullptr;
}

MySelectAgitButton* RastrelComponent::getFilterAgit(int index) const
{
    const int k = index - RastrelParam::masterFrequency;
    return k >= 0 && k < (int) filterAgits.size() ? filterAgits[(size_t) k].get() : nullptr;
}
