// The panel's widgets, their layout and the painted background. Events are in
// TolvaneComponentEvents.cpp, the refresh from the effect in TolvaneComponentRefresh.cpp.

#include "TolvaneComponent.h"

#include "TolvaneKnobLookAndFeel.h"
#include "TolvaneParameters.h"

#include "ZarqImages.h"
#include "editor/MyEditor.h"
#include "engine/MyArialFont.h"
#include "engine/MyEffect.h"

#include <cmath>

namespace
{
const juce::Colour valueTextColour(0xFFFFD79D);
const juce::Colour sliderThumbColour(0xFFDCFDFD);

/** Nearest integer to (h - 96) x k in single precision, halves to even. */
int R(int h, float k)
{
    return (int) std::nearbyint((float) (h - 96) * k);
}

juce::Image panelImage(const void* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

/** Parameter rows 3..19: tooltip of slider and label, caption, its tooltip, caption width. */
struct RowText
{
    const char* tooltip;
    const char* caption;
    const char* captionTooltip;
    int captionWidth;
};

const RowText rowTexts[] = {
    { "first transposition", "transpose", nullptr, 49 },
    { "first delay", "delay", nullptr, 40 },
    { "first output gain", "gain", nullptr, 42 },
    { "second transposition", "transpose", nullptr, 49 },
    { "second delay", "delay", nullptr, 40 },
    { "second output gain", "gain", nullptr, 37 },
    { "frequency of periodic modulation", "frequency", nullptr, 59 },
    { "amplitude of periodic modulation", "amplitude", nullptr, 59 },
    { "phase difference between modulations", "phase", nullptr, 59 },
    { "frequency of random modulation", "frequency", nullptr, 59 },
    { "amplitude of random modulation", "amplitude", nullptr, 59 },
    { "smoothness of random modulation", "smooth", "random variation smoothness", 59 },
    { "feedback", "feedback", nullptr, 59 },
    { "stereo width", "mono/stereo", nullptr, 60 },
    { "direct sound input gain", "direct", nullptr, 51 },
    { "window overlap", "crossfade", nullptr, 59 },
    { "window duration", "window", nullptr, 59 },
};

/** The agitation selector parameter of row `index`. */
int selectorOf(int index)
{
    return index + 24;
}

const RowText& rowText(int index)
{
    return rowTexts[index - 3];
}

/** The label tooltip differs from the slider's only in row 14, by a trailing blank. */
juce::String labelTooltip(int index)
{
    const juce::String tip(rowText(index).tooltip);
    return index == TolvaneParam::randomSmooth ? tip + " " : tip;
}

std::unique_ptr<MyJuceSlider> makeSlider(juce::Component& parent, juce::Slider::Listener* listener,
                                         const juce::String& tooltip, bool vertical)
{
    auto slider = std::make_unique<MyJuceSlider>("new slider");
    parent.addAndMakeVisible(slider.get());
    slider->setTooltip(tooltip);
    slider->setRange(0.0, 1.0, 0.0);
    slider->setSliderStyle(vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal);
    slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 80, 20);
    slider->setColour(juce::Slider::thumbColourId, sliderThumbColour);
    slider->addListener(listener);
    return slider;
}

template <typename Panel>
std::unique_ptr<MyJuceLabel> makeValueLabel(Panel& parent, const juce::String& tooltip, bool syncable)
{
    auto label = std::make_unique<MyJuceLabel>("new label", "123");
    parent.addAndMakeVisible(label.get());
    label->setTooltip(tooltip);
    label->setFont(MyArialFont::getArialFont(11.0f, true));
    label->setJustificationType(juce::Justification::centredBottom);
    label->setEditable(false, true, false);
    label->setColour(juce::Label::backgroundColourId, juce::Colours::black);
    label->setColour(juce::Label::textColourId, valueTextColour);
    label->setColour(juce::TextEditor::textColourId, juce::Colours::white);
    label->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00999999));
    label->setColour(juce::TextEditor::highlightColourId, juce::Colour(0xFFC8C8C8));
    label->addListener(&parent);
    label->addChangeListener(&parent);
    label->setSyncable(syncable);
    return label;
}

std::unique_ptr<juce::Label> makeCaption(juce::Component& parent, const juce::String& text)
{
    auto caption = std::make_unique<juce::Label>("new label", text);
    parent.addAndMakeVisible(caption.get());
    caption->setFont(MyArialFont::getArialFont(11.0f, false));
    caption->setJustificationType(juce::Justification::centredLeft);
    caption->setEditable(false, false, false);
    caption->setColour(juce::TextEditor::textColourId, juce::Colours::black);
    caption->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    return caption;
}

template <typename Panel>
std::unique_ptr<MySelectAgitButton> makeAgitSelector(Panel& parent, int parameterIndex)
{
    auto selector = std::make_unique<MySelectAgitButton>("new button");
    parent.addAndMakeVisible(selector.get());
    selector->setParams({}, {}, true, true);
    selector->textOnColour = juce::Colours::white;
    selector->textOffColour = juce::Colours::black;
    selector->cornerSize = 0.0f;
    selector->parameterIndex = parameterIndex;
    selector->addListener(&parent);
    selector->addActionListener(&parent);
    return selector;
}

std::unique_ptr<MyJuceSimpleTextButton> makeTextButton(juce::Component& parent, juce::Button::Listener* listener,
                                                       const juce::String& text, const juce::String& onText,
                                                       bool toggles, const juce::String& tooltip)
{
    auto button = std::make_unique<MyJuceSimpleTextButton>("new button");
    parent.addAndMakeVisible(button.get());
    button->setTooltip(tooltip);
    button->setParams(text, onText, toggles, true);
    button->textOnColour = juce::Colours::white;
    button->textOffColour = juce::Colours::black;
    button->addListener(listener);
    return button;
}

/** Undo and redo: a button text only, the kit's colours, firing on release. */
std::unique_ptr<MyJuceSimpleTextButton> makeHistoryButton(juce::Component& parent, juce::Button::Listener* listener,
                                                          const juce::String& text)
{
    auto button = std::make_unique<MyJuceSimpleTextButton>("new button");
    parent.addAndMakeVisible(button.get());
    button->setButtonText(text);
    button->addListener(listener);
    return button;
}

std::unique_ptr<juce::Slider> makeKnob(juce::Component& parent, juce::Slider::Listener* listener,
                                       const juce::String& tooltip, juce::LookAndFeel& look)
{
    auto knob = std::make_unique<juce::Slider>("new slider");
    parent.addAndMakeVisible(knob.get());
    knob->setTooltip(tooltip);
    knob->setRange(0.0, 1.0, 0.0);
    knob->setSliderStyle(juce::Slider::RotaryVerticalDrag);
    knob->setTextBoxStyle(juce::Slider::NoTextBox, true, 80, 20);
    knob->setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0x91202020));
    knob->setWantsKeyboardFocus(false);
    knob->setLookAndFeel(&look);
    knob->addListener(listener);
    return knob;
}

std::unique_ptr<juce::Component> makeFrame(juce::Component& parent, const juce::String& name)
{
    auto frame = std::make_unique<juce::Component>(name);
    parent.addAndMakeVisible(frame.get());
    return frame;
}

juce::Image* swatch(juce::Colour colour)
{
    auto* image = new juce::Image(juce::Image::RGB, 20, 20, true);
    juce::Graphics(*image).fillAll(colour);
    return image;
}
} // namespace

//==================================================================================================
TolvaneComponent::TolvaneComponent(MyEditor* ownerEditor) : juce::Component("TolvaneComponent"), editor(ownerEditor)
{
    setWantsKeyboardFocus(true);

    familyLogo = panelImage(ZarqImages::tolvaneFamily_png, ZarqImages::tolvaneFamily_pngSize);
    titleImage = panelImage(ZarqImages::tolvaneTitle_png, ZarqImages::tolvaneTitle_pngSize);
    makerLogo = panelImage(ZarqImages::makerLogo_png, ZarqImages::makerLogo_pngSize);
    makerBadge = panelImage(ZarqImages::tolvaneBadge_png, ZarqImages::tolvaneBadge_pngSize);
    knobLook = std::make_unique<TolvaneKnobLookAndFeel>(
        panelImage(ZarqImages::tolvaneKnob_png, ZarqImages::tolvaneKnob_pngSize));

    createWidgets();
    setUpWidgets();

    setSize(designedWidth, designedHeight);

    padBackground = panelImage(ZarqImages::tolvanePad_png, ZarqImages::tolvanePad_pngSize);
    transposePad->setBackground(padBackground);

    midiPanel->setVisible(false);
    oscPanel->setVisible(false);

    manualOpener = [this](const juce::StringArray& arguments) { return manualLauncher.launch(arguments); };

    initDefaultValues();
    updateParametersFromFilter();
}

TolvaneComponent::~TolvaneComponent()
{
    // The knobs use knobLook, which is declared after them and so would go first.
    agitDepthKnob->setLookAndFeel(nullptr);
    agitSpeedKnob->setLookAndFeel(nullptr);
    fileChooser.reset();
}

MyEffect& TolvaneComponent::effect() const
{
    return *editor->getEffect();
}

void TolvaneComponent::createWidgets()
{
    using namespace TolvaneParam;
    auto& self = *this;

    cadreLabel2 = makeFrame(self, "cadreLabel2");
    cadreDisplay = makeFrame(self, "cadreDisplay");
    gain2Agit = makeAgitSelector(self, selectorOf(gain2));
    gain2Label = makeValueLabel(self, labelTooltip(gain2), false);
    gain2Slider = makeSlider(self, this, rowText(gain2).tooltip, false);
    gain2Caption = makeCaption(self, rowText(gain2).caption);
    cadreValeurs = makeFrame(self, "cadreValeurs");
    delay2Label = makeValueLabel(self, labelTooltip(delay2), true);
    cadreLabel1 = makeFrame(self, "cadreLabel1");

    presets = std::make_unique<MyJucePresets>("preset");
    presets->setName("new preset");
    addAndMakeVisible(presets.get());

    interSpeedSlider = makeSlider(self, this, "interpolation time", true);
    interSpeedLabel = makeValueLabel(self, "interpolation time", true);
    loadSpeedButton = makeTextButton(self, this, "M", "M", true, "interpolation time memory recall");

    superPreset = std::make_unique<MyJuceSuperPreset>("superpreset");
    superPreset->setName("new superpreset");
    addAndMakeVisible(superPreset.get());

    superSlider = makeSlider(self, this, "interpolation between presets", false);

    transpose1Slider = makeSlider(self, this, rowText(transpose1).tooltip, false);
    delay1Slider = makeSlider(self, this, rowText(delay1).tooltip, false);
    gain1Slider = makeSlider(self, this, rowText(gain1).tooltip, false);
    transpose2Slider = makeSlider(self, this, rowText(transpose2).tooltip, false);
    delay2Slider = makeSlider(self, this, rowText(delay2).tooltip, false);
    periodicFreqSlider = makeSlider(self, this, rowText(periodicFrequency).tooltip, false);
    periodicAmplSlider = makeSlider(self, this, rowText(periodicAmplitude).tooltip, false);
    periodicPhaseSlider = makeSlider(self, this, rowText(periodicPhase).tooltip, false);
    randomFreqSlider = makeSlider(self, this, rowText(randomFrequency).tooltip, false);
    randomAmplSlider = makeSlider(self, this, rowText(randomAmplitude).tooltip, false);
    randomSmoothSlider = makeSlider(self, this, rowText(randomSmooth).tooltip, false);
    feedbackSlider = makeSlider(self, this, rowText(feedback).tooltip, false);
    stereoSlider = makeSlider(self, this, rowText(stereo).tooltip, false);
    directSlider = makeSlider(self, this, rowText(direct).tooltip, false);
    xfadeSlider = makeSlider(self, this, rowText(xfade).tooltip, false);
    windowSlider = makeSlider(self, this, rowText(window).tooltip, false);

    transpose1Label = makeValueLabel(self, labelTooltip(transpose1), false);
    delay1Label = makeValueLabel(self, labelTooltip(delay1), true);
    gain1Label = makeValueLabel(self, labelTooltip(gain1), false);
    transpose2Label = makeValueLabel(self, labelTooltip(transpose2), false);
    periodicFreqLabel = makeValueLabel(self, labelTooltip(periodicFrequency), true);
    periodicAmplLabel = makeValueLabel(self, labelTooltip(periodicAmplitude), false);
    periodicPhaseLabel = makeValueLabel(self, labelTooltip(periodicPhase), false);
    randomFreqLabel = makeValueLabel(self, labelTooltip(randomFrequency), true);
    randomAmplLabel = makeValueLabel(self, labelTooltip(randomAmplitude), false);
    randomSmoothLabel = makeValueLabel(self, labelTooltip(randomSmooth), false);
    feedbackLabel = makeValueLabel(self, labelTooltip(feedback), false);
    stereoLabel = makeValueLabel(self, labelTooltip(stereo), false);
    directLabel = makeValueLabel(self, labelTooltip(direct), false);
    xfadeLabel = makeValueLabel(self, labelTooltip(xfade), false);
    windowLabel = makeValueLabel(self, labelTooltip(window), false);

    transposePad = std::make_unique<MyJuceSlider2D>("Slider2DLeft");
    transposePad->setName("new component");
    addAndMakeVisible(transposePad.get());
    transposePad->addListener(this);

    detectorButton = makeTextButton(self, this, "Pitch Detect", "Pitch Detect", true, "pitch detector on/off");
    saveButton = makeTextButton(self, this, "Save", "Save", false, "save configuration");
    loadButton = makeTextButton(self, this, "Load", "Load", false, "load configuration");
    agitDepthKnob = makeKnob(self, this, "agitation depth", *knobLook);
    agitationButton = makeTextButton(self, this, "Off", "On", true, "agitation on/off");
    agitDepthLabel = makeValueLabel(self, "agitation depth", false);
    agitDepthLabel->setJustificationType(juce::Justification::centred);
    agitDepthLabel->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF5C5C5C));
    agitSpeedKnob = makeKnob(self, this, "agitation speed", *knobLook);
    agitSpeedKnob->setColour(juce::Slider::thumbColourId, juce::Colour(0xFFF2F2F2));
    agitSpeedLabel = makeValueLabel(self, "agitation speed", true);
    agitSpeedLabel->setJustificationType(juce::Justification::centred);
    agitSpeedLabel->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF5C5C5C));

    transpose1Caption = makeCaption(self, rowText(transpose1).caption);
    delay1Caption = makeCaption(self, rowText(delay1).caption);
    gain1Caption = makeCaption(self, rowText(gain1).caption);
    transpose2Caption = makeCaption(self, rowText(transpose2).caption);
    delay2Caption = makeCaption(self, rowText(delay2).caption);
    periodicFreqCaption = makeCaption(self, rowText(periodicFrequency).caption);
    periodicAmplCaption = makeCaption(self, rowText(periodicAmplitude).caption);
    periodicPhaseCaption = makeCaption(self, rowText(periodicPhase).caption);
    randomFreqCaption = makeCaption(self, rowText(randomFrequency).caption);
    randomAmplCaption = makeCaption(self, rowText(randomAmplitude).caption);
    randomSmoothCaption = makeCaption(self, rowText(randomSmooth).caption);
    randomSmoothCaption->setTooltip(rowText(randomSmooth).captionTooltip);
    feedbackCaption = makeCaption(self, rowText(feedback).caption);
    stereoCaption = makeCaption(self, rowText(stereo).caption);
    directCaption = makeCaption(self, rowText(direct).caption);
    xfadeCaption = makeCaption(self, rowText(xfade).caption);
    windowCaption = makeCaption(self, rowText(window).caption);
    detectorCaption = makeCaption(self, "pitch detector");
    periodicCaption = makeCaption(self, "periodic modulation");
    randomCaption = makeCaption(self, "random modulation");

    transpose1Agit = makeAgitSelector(self, selectorOf(transpose1));
    delay1Agit = makeAgitSelector(self, selectorOf(delay1));
    gain1Agit = makeAgitSelector(self, selectorOf(gain1));
    transpose2Agit = makeAgitSelector(self, selectorOf(transpose2));
    delay2Agit = makeAgitSelector(self, selectorOf(delay2));
    periodicFreqAgit = makeAgitSelector(self, selectorOf(periodicFrequency));
    periodicAmplAgit = makeAgitSelector(self, selectorOf(periodicAmplitude));
    periodicPhaseAgit = makeAgitSelector(self, selectorOf(periodicPhase));
    randomFreqAgit = makeAgitSelector(self, selectorOf(randomFrequency));
    randomAmplAgit = makeAgitSelector(self, selectorOf(randomAmplitude));
    randomSmoothAgit = makeAgitSelector(self, selectorOf(randomSmooth));
    feedbackAgit = makeAgitSelector(self, selectorOf(feedback));
    stereoAgit = makeAgitSelector(self, selectorOf(stereo));
    directAgit = makeAgitSelector(self, selectorOf(direct));
    xfadeAgit = makeAgitSelector(self, selectorOf(xfade));
    windowAgit = makeAgitSelector(self, selectorOf(window));

    logoButton = std::make_unique<juce::ImageButton>("new button");
    addAndMakeVisible(logoButton.get());
    logoButton->setImages(false, true, true, makerLogo, 1.0f, juce::Colours::transparentBlack, {}, 1.0f,
                          juce::Colours::transparentBlack, {}, 1.0f, juce::Colours::transparentBlack);
    logoButton->setWantsKeyboardFocus(false);
    logoButton->addListener(this);

    midiPanel = std::make_unique<MidiBindComponent>(editor);
    midiPanel->setName("new component");
    addChildComponent(midiPanel.get());

    agitGroupSelector = std::make_unique<MyJucePopup>("new label", "123");
    addAndMakeVisible(agitGroupSelector.get());
    agitGroupSelector->setTooltip("output panning of the selected player");
    agitGroupSelector->setFont(MyArialFont::getArialFont(11.0f, true));
    agitGroupSelector->setJustificationType(juce::Justification::centredBottom);
    agitGroupSelector->setEditable(false, true, false);
    agitGroupSelector->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF5C5C5C));

    waveformSelector = std::make_unique<MyJucePopup>("new label", "sinus");
    addAndMakeVisible(waveformSelector.get());
    waveformSelector->setTooltip("modulation waveform");
    waveformSelector->setFont(MyArialFont::getArialFont(11.0f, true));
    waveformSelector->setJustificationType(juce::Justification::centredBottom);
    waveformSelector->setEditable(false, false, false);
    waveformSelector->setColour(juce::Label::backgroundColourId, juce::Colours::black);
    waveformSelector->setColour(juce::Label::textColourId, valueTextColour);
    waveformSelector->setColour(juce::TextEditor::textColourId, juce::Colours::black);
    waveformSelector->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00999999));
    waveformSelector->setColour(juce::TextEditor::highlightColourId, juce::Colours::aqua);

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

void TolvaneComponent::setUpWidgets()
{
    oscButton->setVisible(false);

    const std::pair<MyJuceSlider*, MyJuceLabel*> rows[numRows] = {
        { transpose1Slider.get(), transpose1Label.get() },       { delay1Slider.get(), delay1Label.get() },
        { gain1Slider.get(), gain1Label.get() },                 { transpose2Slider.get(), transpose2Label.get() },
        { delay2Slider.get(), delay2Label.get() },               { gain2Slider.get(), gain2Label.get() },
        { periodicFreqSlider.get(), periodicFreqLabel.get() },   { periodicAmplSlider.get(), periodicAmplLabel.get() },
        { periodicPhaseSlider.get(), periodicPhaseLabel.get() }, { randomFreqSlider.get(), randomFreqLabel.get() },
        { randomAmplSlider.get(), randomAmplLabel.get() },       { randomSmoothSlider.get(), randomSmoothLabel.get() },
        { feedbackSlider.get(), feedbackLabel.get() },           { stereoSlider.get(), stereoLabel.get() },
        { directSlider.get(), directLabel.get() },               { xfadeSlider.get(), xfadeLabel.get() },
        { windowSlider.get(), windowLabel.get() },
    };
    juce::Label* const captions[numRows] = {
        transpose1Caption.get(), delay1Caption.get(),       gain1Caption.get(),       transpose2Caption.get(),
        delay2Caption.get(),     gain2Caption.get(),        periodicFreqCaption.get(), periodicAmplCaption.get(),
        periodicPhaseCaption.get(), randomFreqCaption.get(), randomAmplCaption.get(), randomSmoothCaption.get(),
        feedbackCaption.get(),   stereoCaption.get(),       directCaption.get(),      xfadeCaption.get(),
        windowCaption.get(),
    };
    MySelectAgitButton* const agits[numRows] = {
        transpose1Agit.get(),   delay1Agit.get(),       gain1Agit.get(),       transpose2Agit.get(),
        delay2Agit.get(),       gain2Agit.get(),        periodicFreqAgit.get(), periodicAmplAgit.get(),
        periodicPhaseAgit.get(), randomFreqAgit.get(),  randomAmplAgit.get(),  randomSmoothAgit.get(),
        feedbackAgit.get(),     stereoAgit.get(),       directAgit.get(),      xfadeAgit.get(),
        windowAgit.get(),
    };
    for (int r = 0; r < numRows; ++r)
    {
        rowSliders[r] = rows[r].first;
        rowLabels[r] = rows[r].second;
        rowCaptions[r] = captions[r];
        rowAgits[r] = agits[r];
    }

    for (auto* name : { "sinus", "square", "triangle", "saw down", "saw up" })
        waveformSelector->addItemText(name);
    presets->effect = &effect();

    agitGroupSelector->addItem("Agitation 1", swatch(juce::Colours::red));
    agitGroupSelector->addItem("Agitation 2", swatch(juce::Colours::yellow));
    agitGroupSelector->addItem("Agitation 3", swatch(juce::Colours::green));
    agitGroupSelector->addItem("Agitation 4", swatch(juce::Colours::cornflowerblue));

    waveformSelector->addChangeListener(this);
    agitGroupSelector->addChangeListener(this);
    presets->addChangeListener(this);
    superPreset->addChangeListener(this);
}

MyJuceSlider* TolvaneComponent::getRowSlider(int index) const
{
    return index >= firstRow && index <= lastRow ? rowSliders[index - firstRow] : nullptr;
}

MyJuceLabel* TolvaneComponent::getRowLabel(int index) const
{
    return index >= firstRow && index <= lastRow ? rowLabels[index - firstRow] : nullptr;
}

juce::Label* TolvaneComponent::getRowCaption(int index) const
{
    return index >= firstRow && index <= lastRow ? rowCaptions[index - firstRow] : nullptr;
}

MySelectAgitButton* TolvaneComponent::getRowAgit(int index) const
{
    return index >= firstRow && index <= lastRow ? rowAgits[index - firstRow] : nullptr;
}

//==================================================================================================
// Layout

void TolvaneComponent::resized()
{
    if (transposePad == nullptr)
        return;  // sized before the widgets exist

    const int w = getWidth();
    const int h = getHeight();
    const int r1 = R(h, 0.2852f);
    const int r2 = R(h, 0.5387f);
    const int r3 = R(h, 0.7676f);

    const int rowY[numRows] = { h - 212, h - 195, h - 178, h - 152, h - 135, h - 118, 22,      38, 54,
                                r1 + 14, r1 + 31, r1 + 49, r2 + 8,  r2 + 25, r2 + 42, r3 + 8, r3 + 25 };
    for (int index = firstRow; index <= lastRow; ++index)
    {
        const int r = index - firstRow;
        const int y = rowY[r];
        const int captionWidth = rowText(index).captionWidth;
        if (index <= TolvaneParam::gain2)
        {
            rowCaptions[r]->setBounds(9, y, captionWidth, 14);
            rowSliders[r]->setBounds(60, y, w - 435, 14);
            rowLabels[r]->setBounds(w - 371, y, 50, 14);
            rowAgits[r]->setBounds(w - 321, y, 8, 14);
        }
        else
        {
            rowCaptions[r]->setBounds(w - 298, y, captionWidth, 14);
            rowSliders[r]->setBounds(w - 237, y, 87, 14);
            rowLabels[r]->setBounds(w - 147, y, 49, 14);
            rowAgits[r]->setBounds(w - 98, y, 8, 14);
        }
    }

    cadreLabel2->setBounds(w - 371, h - 216, 58, 117);
    cadreDisplay->setBounds(1, 1, w - 310, h - 96);
    cadreValeurs->setBounds(w - 309, 1, 223, h - 96);
    cadreLabel1->setBounds(w - 148, 5, 58, h - 104);
    presets->setBounds(w - 81, 6, 50, 144);
    interSpeedSlider->setBounds(w - 23, 6, 16, 144);
    interSpeedLabel->setBounds(w - 81, 157, 50, 14);
    loadSpeedButton->setBounds(w - 26, 157, 20, 14);
    superPreset->setBounds(7, h - 88, w - 15, 13);
    superSlider->setBounds(9, h - 73, w - 19, 16);
    transposePad->setBounds(6, 6, w - 319, h - 226);
    detectorButton->setBounds(w - 223, r3 + 41, 59, 14);
    saveButton->setBounds(w - 120, h - 48, 64, 14);
    loadButton->setBounds(w - 120, h - 32, 64, 14);
    agitDepthKnob->setBounds(w - 82, 198, 32, 32);
    agitationButton->setBounds(w - 81, 248, 75, 14);
    agitDepthLabel->setBounds(w - 83, 230, 37, 14);
    agitSpeedKnob->setBounds(w - 38, 198, 32, 32);
    agitSpeedLabel->setBounds(w - 42, 230, 38, 14);
    detectorCaption->setBounds(w - 298, r3 + 41, 74, 14);
    periodicCaption->setBounds(w - 260, 7, 136, 14);
    randomCaption->setBounds(w - 256, r1 + 2, 108, 14);
    logoButton->setBounds(w - 49, h - 48, 47, 46);
    midiPanel->setBounds(w / 2 - 125, h - 52, 274, 52);
    agitGroupSelector->setBounds(w - 81, 181, 75, 14);
    waveformSelector->setBounds(w - 147, 6, 56, 14);
    midiButton->setBounds(w - 120, h - 16, 64, 14);
    oscButton->setBounds(w - 87, h - 16, 31, 14);
    undoButton->setBounds(w - 81, h - 114, 36, 14);
    redoButton->setBounds(w - 43, h - 114, 36, 14);
    manualButton->setBounds(0, h - 46, 158, 46);
    oscPanel->setBounds(w / 2 - 125, h - 52, 274, 52);
}

//==================================================================================================
// Painting

void TolvaneComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto centredReduced = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;

    g.fillAll(juce::Colour(0xFF4E4E56));

    g.setColour(juce::Colours::black);
    g.drawImageWithin(familyLogo, 13, h - 40, 128, 27, centredReduced);
    g.drawImageWithin(titleImage, w / 2 - 82, h - 36, 165, 23, centredReduced);
    g.drawImageWithin(makerLogo, w - 49, h - 48, 47, 46, juce::RectanglePlacement::centred);

    g.setColour(juce::Colour(0xFFBCBCC2));
    g.fillRoundedRectangle(juce::Rectangle<int>(w - 85, 2, 83, 173).toFloat(), 1.0f);
    g.fillRoundedRectangle(juce::Rectangle<int>(2, h - 94, w - 4, 40).toFloat(), 1.0f);
    g.fillRoundedRectangle(juce::Rectangle<int>(w - 85, 177, 83, h - 273).toFloat(), 1.0f);
    g.fillRect(w - 62, 172, 35, 18);
    g.fillRect(w - 62, h - 110, 35, 18);

    g.setColour(juce::Colour(0xFF8996A0));
    g.fillRect(0, h - 52, w, 2);

    g.setColour(juce::Colour(0xFF4E4E56));
    g.fillRect(w / 2 - 17, h - 54, 35, 9);

    g.setColour(juce::Colours::black);
    g.drawImage(makerBadge, 130, h - 18, 31, 14, 0, 0, makerBadge.getWidth(), makerBadge.getHeight());

    const auto inset = [](juce::Rectangle<int> r) {
        return juce::Rectangle<int>(r.getX() + 1, r.getY() + 1, juce::jmax(0, r.getWidth() - 2),
                                    juce::jmax(0, r.getHeight() - 2));
    };
    g.setColour(juce::Colour(0xFFEDEDED));
    g.fillRect(inset(cadreValeurs->getBounds()));
    g.fillRect(inset(cadreDisplay->getBounds()));

    g.setColour(juce::Colours::black);
    g.fillRect(cadreLabel1->getBounds());
    g.fillRect(cadreLabel2->getBounds());

    g.setColour(juce::Colour::fromRGB(32, 36, 35));
    g.fillRect(transposePad->getBounds());
}

void TolvaneComponent::paintOverChildren(juce::Graphics& g)
{
    superSlider->DrawElas(g);
    interSpeedSlider->DrawElas(g);
    for (auto* slider : rowSliders)
        slider->DrawElas(g);
    transposePad->DrawElas(g, 0, 0);
}
