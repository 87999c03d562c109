#include "MyEffectPanel.h"

#include "AboutComponent.h"
#include "MyAgitSelectorBinding.h"
#include "MyEditor.h"
#include "MyEffect.h"
#include "MyKnobLookAndFeel.h"
#include "MyOscLight.h"
#include "MyPanelBackground.h"
#include "MySliderBinding.h"
#include "MyStandaloneKeys.h"
#include "MyValueLabelBinding.h"
#include "MyWidgetFactory.h"
#include "ZarqImages.h"

MyEffectPanel::MyEffectPanel(const juce::String& componentName, MyEditor* ownerEditor, const Design& design)
    : juce::Component(componentName),
      editor(ownerEditor),
      manual(frenchManual, englishManual),
      agitationAmplitudes(design.agitationAmplitudes),
      agitationSpeeds(design.agitationSpeeds)
{
    setWantsKeyboardFocus(true);

    familyLogo = picture(ZarqImages::tolvaneFamily_png, ZarqImages::tolvaneFamily_pngSize);
    makerLogo = picture(ZarqImages::makerLogo_png, ZarqImages::makerLogo_pngSize);
    makerBadge = picture(ZarqImages::tolvaneBadge_png, ZarqImages::tolvaneBadge_pngSize);
    if (design.pictureKnobs)
        knobLook = std::make_unique<MyKnobLookAndFeel>(
            picture(ZarqImages::tolvaneKnob_png, ZarqImages::tolvaneKnob_pngSize));
    presetFiles = std::make_unique<MyPresetFiles>(effect(), design.presetFileExtension);
}

MyEffectPanel::~MyEffectPanel() = default;

juce::Image MyEffectPanel::picture(const void* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

MyEffect& MyEffectPanel::effect() const
{
    return *editor->getEffect();
}

//==================================================================================================
// Creation

void MyEffectPanel::makePresets()
{
    presets = std::make_unique<MyJucePresets>("preset");
    presets->setName("new preset");
    addAndMakeVisible(presets.get());
}

void MyEffectPanel::makeInterpolationControls()
{
    using namespace MyWidgetFactory;
    interSpeedSlider = makeSlider(*this, "interpolation time", true);
    interSpeedLabel = makeValueLabel(*this, "interpolation time", true);
    loadSpeedButton = makeTextButton(*this, nullptr, "M", "M", true, "interpolation time memory recall");
}

void MyEffectPanel::makeSuperPreset()
{
    superPreset = std::make_unique<MyJuceSuperPreset>("superpreset");
    superPreset->setName("new superpreset");
    addAndMakeVisible(superPreset.get());
    superPreset->addChangeListener(this);
}

void MyEffectPanel::makeSuperSlider()
{
    superSlider = MyWidgetFactory::makeSlider(*this, "interpolation between presets", false);
}

void MyEffectPanel::makeFileButtons()
{
    using MyWidgetFactory::makeTextButton;
    saveButton = makeTextButton(*this, this, "Save", "Save", false, "save configuration");
    loadButton = makeTextButton(*this, this, "Load", "Load", false, "load configuration");
}

void MyEffectPanel::makeAgitationControls()
{
    using namespace MyWidgetFactory;
    // Without the family's picture the knobs are drawn by the editor's default look.
    auto& look = knobLook != nullptr ? static_cast<juce::LookAndFeel&>(*knobLook)
                                     : juce::LookAndFeel::getDefaultLookAndFeel();
    const auto centreOnGrey = [](MyJuceLabel& label) {
        label.setJustificationType(juce::Justification::centred);
        label.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF5C5C5C));
    };

    agitDepthKnob = makeKnob(*this, "agitation depth", look);
    if (knobLook == nullptr)
        agitDepthKnob->setLookAndFeel(nullptr);
    agitationButton = makeTextButton(*this, nullptr, "Off", "On", true, "agitation on/off");
    agitDepthLabel = makeValueLabel(*this, "agitation depth", false);
    centreOnGrey(*agitDepthLabel);
    agitSpeedKnob = makeKnob(*this, "agitation speed", look);
    if (knobLook == nullptr)
        agitSpeedKnob->setLookAndFeel(nullptr);
    agitSpeedKnob->setColour(juce::Slider::thumbColourId, juce::Colour(0xFFF2F2F2));
    agitSpeedLabel = makeValueLabel(*this, "agitation speed", true);
    centreOnGrey(*agitSpeedLabel);
}

void MyEffectPanel::makeLogoButton(bool onEveryState)
{
    const juce::Image none;
    const auto& other = onEveryState ? makerLogo : none;
    logoButton = std::make_unique<juce::ImageButton>("new button");
    addAndMakeVisible(logoButton.get());
    logoButton->setImages(false, true, true, makerLogo, 1.0f, juce::Colours::transparentBlack, other, 1.0f,
                          juce::Colours::transparentBlack, other, 1.0f, juce::Colours::transparentBlack);
    logoButton->setWantsKeyboardFocus(false);
    logoButton->addListener(this);
}

void MyEffectPanel::makeMidiPanel()
{
    midiPanel = std::make_unique<MidiBindComponent>(editor);
    midiPanel->setName("new component");
    addChildComponent(midiPanel.get());
}

void MyEffectPanel::makeGroupSelector()
{
    using MyWidgetFactory::makeSwatch;
    agitGroupSelector = MyWidgetFactory::makeGroupPopup(*this, "output panning of the selected player");
    agitGroupSelector->addItem("Agitation 1", makeSwatch(juce::Colours::red));
    agitGroupSelector->addItem("Agitation 2", makeSwatch(juce::Colours::yellow));
    agitGroupSelector->addItem("Agitation 3", makeSwatch(juce::Colours::green));
    agitGroupSelector->addItem("Agitation 4", makeSwatch(juce::Colours::cornflowerblue));
    agitGroupSelector->addChangeListener(this);
}

void MyEffectPanel::makeMidiAndOscButtons(const juce::String& oscTooltip)
{
    using MyWidgetFactory::makeTextButton;
    midiButton = makeTextButton(*this, this, "Midi", "Midi", false, "midi configuration");
    oscButton = makeTextButton(*this, this, "OSC", "OSC", false, oscTooltip);
    // The OSC button exists for the activity light only; nothing shows it.
    oscButton->setVisible(false);
}

void MyEffectPanel::makeHistoryButtons()
{
    undoButton = MyWidgetFactory::makeHistoryButton(*this, this, "undo");
    redoButton = MyWidgetFactory::makeHistoryButton(*this, this, "redo");
}

void MyEffectPanel::makeManualButton()
{
    manualButton = std::make_unique<juce::ImageButton>("new button");
    addAndMakeVisible(manualButton.get());
    manualButton->setTooltip("open documentation");
    manualButton->setImages(false, true, true, {}, 0.0f, juce::Colours::transparentBlack, {}, 0.0f,
                            juce::Colours::transparentBlack, {}, 0.0f, juce::Colours::transparentBlack);
    manualButton->setWantsKeyboardFocus(false);
    manualButton->addListener(this);
}

void MyEffectPanel::makeOscPanel()
{
    oscPanel = std::make_unique<OSCConfigComponent>(editor);
    oscPanel->setName("new component");
    addChildComponent(oscPanel.get());
}

void MyEffectPanel::bindRow(const MyWidgetRow& row, int parameter, int agitationSelector)
{
    bindings.add<MySliderBinding>(*editor, *row.slider, parameter);
    bindings.add<MyValueLabelBinding>(*editor, *row.label, parameter);
    bindings.add<MyAgitSelectorBinding>(*editor, *row.agit, agitationSelector);
}

void MyEffectPanel::showInitialState()
{
    midiPanel->setVisible(false);
    oscPanel->setVisible(false);

    initDefaultValues();
    updateParametersFromFilter();
}

//==================================================================================================
// Layout

void MyEffectPanel::layOutSharedWidgets(const SharedPlaces& places)
{
    const int w = getWidth();
    const int h = getHeight();

    presets->setBounds(w - 81, 6, 50, 144);
    interSpeedSlider->setBounds(w - places.interpolationSliderFromRight, 6, 16, 144);
    interSpeedLabel->setBounds(w - 81, 157, 50, 14);
    loadSpeedButton->setBounds(w - 26, 157, 20, 14);
    agitGroupSelector->setBounds(w - 81, 181, 75, 14);
    agitDepthKnob->setBounds(w - 82, 198, 32, 32);
    agitSpeedKnob->setBounds(w - 38, 198, 32, 32);
    agitDepthLabel->setBounds(w - 83, 230, 37, 14);
    agitSpeedLabel->setBounds(w - 42, 230, 38, 14);
    agitationButton->setBounds(w - 81, 248, 75, 14);
    // Redo sits 38 pixels right of undo.
    undoButton->setBounds(w - places.undoFromRight, h - places.historyFromBottom, 36, 14);
    redoButton->setBounds(w - places.undoFromRight + 38, h - places.historyFromBottom, 36, 14);

    superPreset->setBounds(places.superStripLeft, h - 88, w - 15, 13);
    superSlider->setBounds(places.superStripLeft + 2, h - 73, w - 19, 16);
    saveButton->setBounds(w - 120, h - 48, 64, 14);
    loadButton->setBounds(w - 120, h - 32, 64, 14);
    midiButton->setBounds(w - 120, h - 16, 64, 14);
    oscButton->setBounds(w - places.oscFromRight, h - 16, 31, 14);
    logoButton->setBounds(w - 49, h - 48, 47, 46);
    manualButton->setBounds(0, h - 46, 158, 46);
    midiPanel->setBounds(w / 2 - places.sidePanelsLeftOfCentre, h - 52, 274, 52);
    oscPanel->setBounds(w / 2 - places.sidePanelsLeftOfCentre, h - 52, 274, 52);
}

void MyEffectPanel::paintGround(juce::Graphics& g, juce::Rectangle<int> titleBox,
                                std::initializer_list<const juce::Component*> lightFrames)
{
    MyPanelBackground::paint(g, getWidth(), getHeight(), { familyLogo, titleImage, titleBox, makerLogo, makerBadge });

    g.setColour(juce::Colour(0xFFEDEDED));
    for (const auto* frame : lightFrames)
        g.fillRect(MyPanelBackground::face(frame->getBounds()));
}

//==================================================================================================
// Agitation group

int MyEffectPanel::getAgitationGroup() const
{
    return effect().getAgitationGroup();
}

MyBoundParameter MyEffectPanel::agitationAmplitude() const
{
    return { { agitationAmplitudes.begin(), agitationAmplitudes.end() }, [this] { return getAgitationGroup(); } };
}

MyBoundParameter MyEffectPanel::agitationSpeed() const
{
    return { { agitationSpeeds.begin(), agitationSpeeds.end() }, [this] { return getAgitationGroup(); } };
}

int MyEffectPanel::getAmplitudeIndex() const
{
    return agitationAmplitude().current();
}

int MyEffectPanel::getSpeedIndex() const
{
    return agitationSpeed().current();
}

//==================================================================================================
// Events of the widgets without a parameter

void MyEffectPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& e = effect();
    if (source == superPreset.get())
    {
        for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
            e.setSuperState(k, superPreset->GetState(k));
    }
    else if (source == agitGroupSelector.get())
    {
        // The next refresh shows the group's amplitude and speed.
        e.setAgitationGroup((int) agitGroupSelector->getValue(true));
        e.setAgitationControlsChanged(true);
        e.updateEditor();
    }
}

void MyEffectPanel::buttonClicked(juce::Button* button)
{
    if (button == saveButton.get() || button == loadButton.get() || button == midiButton.get())
    {
        // These fire on the press; a call without the button down is not a click.
        if (! button->isDown())
            return;
        if (button == saveButton.get())
            presetFiles->save();
        else if (button == loadButton.get())
            presetFiles->load();
        else
            midiButtonPressed();
        return;
    }

    if (button == undoButton.get())
    {
        if (undoButton->isEnabled())
            effect().undo();
    }
    else if (button == redoButton.get())
    {
        if (redoButton->isEnabled())
            effect().redo();
    }
    else if (button == logoButton.get())
    {
        // The box deletes itself when it closes.
        (new AboutComponent())->show(&effect());
    }
    else if (button == manualButton.get())
    {
        manual.open();
    }
    // The OSC button is hidden: it only lights.
}

void MyEffectPanel::midiButtonPressed()
{
    toggleMidiPanel();
}

void MyEffectPanel::toggleMidiPanel()
{
    midiPanel->toggleLearning();
}

bool MyEffectPanel::keyPressed(const juce::KeyPress& key)
{
    return MyStandaloneKeys::keyPressed(*editor, key);
}

//==================================================================================================
// Refresh and the host's requests

void MyEffectPanel::updateParametersFromFilter()
{
    auto& e = effect();

    // A new group in the selector: the knobs and their labels show its parameters, whether or
    // not their flags are set.
    if (e.isAgitationControlsChanged())
    {
        agitGroupSelector->setValue((float) e.getAgitationGroup(), true);
        bindings.refreshParameter(getAmplitudeIndex());
        bindings.refreshParameter(getSpeedIndex());
    }
    bindings.refresh(e);

    // Only cells that differ: setting a cell repaints the strip.
    for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
        if (superPreset->GetState(k) != e.getSuperState(k))
            superPreset->SetState(k, e.getSuperState(k));

    if (undoButton->isEnabled() != e.canUndo())
        undoButton->setEnabled(e.canUndo());
    if (redoButton->isEnabled() != e.canRedo())
        redoButton->setEnabled(e.canRedo());

    if (midiPanel->isVisible())
        midiPanel->updateParametersFromFilter();

    MyOscLight::showActivity(e, *oscButton);
}

void MyEffectPanel::initDefaultValues()
{
    bindings.takeDefaults();
}

void MyEffectPanel::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    bindings.highlight((int) index, isHighlighted != 0, colourIndex);
}

int MyEffectPanel::getControlParameterIndex(juce::Component& component)
{
    return bindings.parameterIndexOf(component);
}
