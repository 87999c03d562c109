// The panel's widgets and their bindings to the parameters. The layout and painting are in
// RastrelComponentLayout.cpp, the events of the widgets that drive no parameter in
// RastrelComponentEvents.cpp, the refresh and the meter feed in RastrelComponentRefresh.cpp.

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
juce::Image panelImage(const void* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

const char* const ordinals[RastrelParam::numCombs] = { "first", "second", "third", "fourth", "fifth" };

juce::String combTooltip(int comb, const char* what)
{
    return juce::String(ordinals[comb]) + " vrek " + what;
}

/** A value label with a dark grey editor, centred: the agitation labels. */
void centreOnGrey(MyJuceLabel& label)
{
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF5C5C5C));
}
} // namespace

RastrelComponent::RastrelComponent(MyEditor* ownerEditor) : juce::Component("RastrelComponent"), editor(ownerEditor)
{
    setWantsKeyboardFocus(true);

    familyLogo = panelImage(ZarqImages::tolvaneFamily_png, ZarqImages::tolvaneFamily_pngSize);
    titleImage = panelImage(ZarqImages::rastrelTitle_png, ZarqImages::rastrelTitle_pngSize);
    makerLogo = panelImage(ZarqImages::makerLogo_png, ZarqImages::makerLogo_pngSize);
    makerBadge = panelImage(ZarqImages::tolvaneBadge_png, ZarqImages::tolvaneBadge_pngSize);
    presetFiles = std::make_unique<MyPresetFiles>(effect(), presetFileExtension);

    createWidgets();
    setUpWidgets();
    bindWidgets();

    setSize(designedWidth, designedHeight);

    vuMeter->setImage(panelImage(ZarqImages::rastrelMeter_png, ZarqImages::rastrelMeter_pngSize));
    fftDisplay->setImage(panelImage(ZarqImages::rastrelSpectrum_png, ZarqImages::rastrelSpectrum_pngSize));

    midiPanel->setVisible(false);
    oscPanel->setVisible(false);

    initDefaultValues();
    updateParametersFromFilter();

    // Enabled by the next refresh when the effect has something to undo or redo.
    undoButton->setEnabled(false);
    redoButton->setEnabled(false);
}

RastrelComponent::~RastrelComponent() = default;

MyEffect& RastrelComponent::effect() const
{
    return *editor->getEffect();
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

    presets = std::make_unique<MyJucePresets>("preset");
    presets->setName("new preset");
    addAndMakeVisible(presets.get());

    interSpeedSlider = makeSlider(self, "interpolation time", true);
    interSpeedLabel = makeValueLabel(self, "interpolation time", true);
    loadSpeedButton = makeTextButton(self, nullptr, "M", "M", true, "interpolation time memory recall");

    superPreset = std::make_unique<MyJuceSuperPreset>("superpreset");
    superPreset->setName("new superpreset");
    addAndMakeVisible(superPreset.get());

    superSlider = makeSlider(self, "interpolation between presets", false);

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

    saveButton = makeTextButton(self, this, "Save", "Save", false, "save configuration");
    loadButton = makeTextButton(self, this, "Load", "Load", false, "load configuration");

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
    auto& defaultLook = juce::LookAndFeel::getDefaultLookAndFeel();
    agitDepthKnob = makeKnob(self, "agitation depth", defaultLook);
    agitDepthKnob->setLookAndFeel(nullptr);
    agitationButton = makeTextButton(self, nullptr, "Off", "On", true, "agitation on/off");
    agitDepthLabel = makeValueLabel(self, "agitation depth", false);
    centreOnGrey(*agitDepthLabel);
    agitSpeedKnob = makeKnob(self, "agitation speed", defaultLook);
    agitSpeedKnob->setLookAndFeel(nullptr);
    agitSpeedKnob->setColour(juce::Slider::thumbColourId, juce::Colour(0xFFF2F2F2));
    agitSpeedLabel = makeValueLabel(self, "agitation speed", true);
    centreOnGrey(*agitSpeedLabel);

    fftDisplay = std::make_unique<FFTDisplay>();
    fftDisplay->setName("fftDisplay");
    addAndMakeVisible(fftDisplay.get());

    for (auto& selector : filterAgits)
        selector = makeAgitSelector(self);
    gainAgit = makeAgitSelector(self);
    mixAgit = makeAgitSelector(self);

    aboutButton = std::make_unique<juce::ImageButton>("new button");
    addAndMakeVisible(aboutButton.get());
    aboutButton->setImages(false, true, true, makerLogo, 1.0f, juce::Colours::transparentBlack, {}, 1.0f,
                           juce::Colours::transparentBlack, {}, 1.0f, juce::Colours::transparentBlack);
    aboutButton->setWantsKeyboardFocus(false);
    aboutButton->addListener(this);

    midiPanel = std::make_unique<MidiBindComponent>(editor);
    midiPanel->setName("new component");
    addChildComponent(midiPanel.get());

    agitGroupSelector = makeGroupPopup(self, "output panning of the selected player");

    midiButton = makeTextButton(self, this, "Midi", "Midi", false, "midi configuration");
    oscButton = makeTextButton(self, this, "OSC", "OSC", false, "midi configuration");
    undoButton = makeHistoryButton(self, this, "undo");
    redoButton = makeHistoryButton(self, this, "redo");

    manualButton = std::make_unique<juce::ImageButton>("new button");
    addAndMakeVisible(manualButton.get());
    manualButton->setTooltip("open documentation");
    manualButton->setImages(false, true, true, {}, 0.0f, juce::Colours::transparentBlack, {}, 0.0f,
                            juce::Colours::transparentBlack, {}, 0.0f, juce::Colours::transparentBlack);
    manualButton->setWantsKeyboardFocus(false);
    manualButton->addListener(this);

    oscPanel = std::make_unique<OSCConfigComponent>(editor);
    oscPanel->setName("new component");
    addChildComponent(oscPanel.get());
}

void RastrelComponent::setUpWidgets()
{
    // The OSC button exists for the activity light only; nothing shows it.
    oscButton->setVisible(false);

    using MyWidgetFactory::makeSwatch;
    agitGroupSelector->addItem("Agitation 1", makeSwatch(juce::Colours::red));
    agitGroupSelector->addItem("Agitation 2", makeSwatch(juce::Colours::yellow));
    agitGroupSelector->addItem("Agitation 3", makeSwatch(juce::Colours::green));
    agitGroupSelector->addItem("Agitation 4", makeSwatch(juce::Colours::cornflowerblue));

    agitGroupSelector->addChangeListener(this);
    superPreset->addChangeListener(this);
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
