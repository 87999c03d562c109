// The panel's widgets, their bindings to the parameters, their layout and the painted background.
// The Midi button's settings menu is in TolvaneComponentEvents.cpp; the shared widgets' events and
// the refresh are MyEffectPanel's.

#include "TolvaneComponent.h"

#include "TolvaneParameters.h"

#include "ZarqImages.h"
#include "editor/MyAgitSelectorBinding.h"
#include "editor/MyEditor.h"
#include "editor/MyPopupBinding.h"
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

/** Parameter rows 3..19: the row's agitation selector parameter, whether its value can follow
    the tempo, tooltip of slider and label, caption, its tooltip, caption width. */
struct RowText
{
    int selector;
    bool syncable;
    const char* tooltip;
    const char* caption;
    const char* captionTooltip;
    int captionWidth;
};

const RowText rowTexts[] = {
    { TolvaneParam::transpose1Agit, false, "first transposition", "transpose", nullptr, 49 },
    { TolvaneParam::delay1Agit, true, "first delay", "delay", nullptr, 40 },
    { TolvaneParam::gain1Agit, false, "first output gain", "gain", nullptr, 42 },
    { TolvaneParam::transpose2Agit, false, "second transposition", "transpose", nullptr, 49 },
    { TolvaneParam::delay2Agit, true, "second delay", "delay", nullptr, 40 },
    { TolvaneParam::gain2Agit, false, "second output gain", "gain", nullptr, 37 },
    { TolvaneParam::periodFreqAgit, true, "frequency of periodic modulation", "frequency", nullptr, 59 },
    { TolvaneParam::periodAmplAgit, false, "amplitude of periodic modulation", "amplitude", nullptr, 59 },
    { TolvaneParam::periodPhaseAgit, false, "phase difference between modulations", "phase", nullptr, 59 },
    { TolvaneParam::rndFreqAgit, true, "frequency of random modulation", "frequency", nullptr, 59 },
    { TolvaneParam::rndAmplAgit, false, "amplitude of random modulation", "amplitude", nullptr, 59 },
    { TolvaneParam::rndSmoothAgit, false, "smoothness of random modulation", "smooth", "random variation smoothness", 59 },
    { TolvaneParam::feedbackAgit, false, "feedback", "feedback", nullptr, 59 },
    { TolvaneParam::stereoAgit, false, "stereo width", "mono/stereo", nullptr, 60 },
    { TolvaneParam::directAgit, false, "direct sound input gain", "direct", nullptr, 51 },
    { TolvaneParam::xfadeAgit, false, "window overlap", "crossfade", nullptr, 59 },
    { TolvaneParam::windowAgit, false, "window duration", "window", nullptr, 59 },
};

const RowText& rowText(int index)
{
    return rowTexts[index - TolvaneParam::transpose1];
}

/** The label tooltip differs from the slider's only in row 14, by a trailing blank. */
juce::String labelTooltip(int index)
{
    const juce::String tip(rowText(index).tooltip);
    return index == TolvaneParam::randomSmooth ? tip + " " : tip;
}
} // namespace

//==================================================================================================
TolvaneComponent::TolvaneComponent(MyEditor* ownerEditor)
    : MyEffectPanel("TolvaneComponent", ownerEditor,
                    { presetFileExtension,
                      true,
                      { TolvaneParam::agitation1Ampl, TolvaneParam::agitation2Ampl, TolvaneParam::agitation3Ampl,
                        TolvaneParam::agitation4Ampl },
                      { TolvaneParam::agitation1Speed, TolvaneParam::agitation2Speed, TolvaneParam::agitation3Speed,
                        TolvaneParam::agitation4Speed } })
{
    titleImage = picture(ZarqImages::tolvaneTitle_png, ZarqImages::tolvaneTitle_pngSize);

    createWidgets();
    setUpWidgets();
    bindWidgets();

    setSize(designedWidth, designedHeight);

    padBackground = picture(ZarqImages::tolvanePad_png, ZarqImages::tolvanePad_pngSize);
    transposePad->setBackground(padBackground);

    showInitialState();
}

TolvaneComponent::~TolvaneComponent()
{
    // The rows and the pad go before the shared widgets: their bindings must end first.
    bindings.clear();
}

void TolvaneComponent::createWidgets()
{
    using namespace TolvaneParam;
    using namespace MyWidgetFactory;
    auto& self = *this;
    const auto rowSlider = [&](int index) { return makeSlider(self, rowText(index).tooltip, false); };
    const auto rowLabel = [&](int index) { return makeValueLabel(self, labelTooltip(index), rowText(index).syncable); };
    const auto rowCaption = [&](int index) { return makeCaption(self, rowText(index).caption); };

    cadreLabel2 = makeFrame(self, "cadreLabel2");
    cadreDisplay = makeFrame(self, "cadreDisplay");
    gain2Agit = makeAgitSelector(self);
    gain2Label = rowLabel(gain2);
    gain2Slider = rowSlider(gain2);
    gain2Caption = rowCaption(gain2);
    cadreValeurs = makeFrame(self, "cadreValeurs");
    delay2Label = rowLabel(delay2);
    cadreLabel1 = makeFrame(self, "cadreLabel1");

    makePresets();
    makeInterpolationControls();
    makeSuperPreset();
    makeSuperSlider();

    transpose1Slider = rowSlider(transpose1);
    delay1Slider = rowSlider(delay1);
    gain1Slider = rowSlider(gain1);
    transpose2Slider = rowSlider(transpose2);
    delay2Slider = rowSlider(delay2);
    periodicFreqSlider = rowSlider(periodicFrequency);
    periodicAmplSlider = rowSlider(periodicAmplitude);
    periodicPhaseSlider = rowSlider(periodicPhase);
    randomFreqSlider = rowSlider(randomFrequency);
    randomAmplSlider = rowSlider(randomAmplitude);
    randomSmoothSlider = rowSlider(randomSmooth);
    feedbackSlider = rowSlider(feedback);
    stereoSlider = rowSlider(stereo);
    directSlider = rowSlider(direct);
    xfadeSlider = rowSlider(xfade);
    windowSlider = rowSlider(window);

    transpose1Label = rowLabel(transpose1);
    delay1Label = rowLabel(delay1);
    gain1Label = rowLabel(gain1);
    transpose2Label = rowLabel(transpose2);
    periodicFreqLabel = rowLabel(periodicFrequency);
    periodicAmplLabel = rowLabel(periodicAmplitude);
    periodicPhaseLabel = rowLabel(periodicPhase);
    randomFreqLabel = rowLabel(randomFrequency);
    randomAmplLabel = rowLabel(randomAmplitude);
    randomSmoothLabel = rowLabel(randomSmooth);
    feedbackLabel = rowLabel(feedback);
    stereoLabel = rowLabel(stereo);
    directLabel = rowLabel(direct);
    xfadeLabel = rowLabel(xfade);
    windowLabel = rowLabel(window);

    transposePad = std::make_unique<MyJuceSlider2D>("Slider2DLeft");
    transposePad->setName("new component");
    addAndMakeVisible(transposePad.get());

    detectorButton = makeTextButton(self, nullptr, "Pitch Detect", "Pitch Detect", true, "pitch detector on/off");
    makeFileButtons();
    makeAgitationControls();

    transpose1Caption = rowCaption(transpose1);
    delay1Caption = rowCaption(delay1);
    gain1Caption = rowCaption(gain1);
    transpose2Caption = rowCaption(transpose2);
    delay2Caption = rowCaption(delay2);
    periodicFreqCaption = rowCaption(periodicFrequency);
    periodicAmplCaption = rowCaption(periodicAmplitude);
    periodicPhaseCaption = rowCaption(periodicPhase);
    randomFreqCaption = rowCaption(randomFrequency);
    randomAmplCaption = rowCaption(randomAmplitude);
    randomSmoothCaption = rowCaption(randomSmooth);
    randomSmoothCaption->setTooltip(rowText(randomSmooth).captionTooltip);
    feedbackCaption = rowCaption(feedback);
    stereoCaption = rowCaption(stereo);
    directCaption = rowCaption(direct);
    xfadeCaption = rowCaption(xfade);
    windowCaption = rowCaption(window);
    detectorCaption = makeCaption(self, "pitch detector");
    periodicCaption = makeCaption(self, "periodic modulation");
    randomCaption = makeCaption(self, "random modulation");

    transpose1Agit = makeAgitSelector(self);
    delay1Agit = makeAgitSelector(self);
    gain1Agit = makeAgitSelector(self);
    transpose2Agit = makeAgitSelector(self);
    delay2Agit = makeAgitSelector(self);
    periodicFreqAgit = makeAgitSelector(self);
    periodicAmplAgit = makeAgitSelector(self);
    periodicPhaseAgit = makeAgitSelector(self);
    randomFreqAgit = makeAgitSelector(self);
    randomAmplAgit = makeAgitSelector(self);
    randomSmoothAgit = makeAgitSelector(self);
    feedbackAgit = makeAgitSelector(self);
    stereoAgit = makeAgitSelector(self);
    directAgit = makeAgitSelector(self);
    xfadeAgit = makeAgitSelector(self);
    windowAgit = makeAgitSelector(self);

    makeLogoButton(false);
    makeMidiPanel();
    makeGroupSelector();
    waveformSelector = makeValuePopup(self, "modulation waveform", "sinus");
    makeMidiAndOscButtons("midi configuration");
    makeHistoryButtons();
    makeManualButton();
    makeOscPanel();
}

void TolvaneComponent::setUpWidgets()
{
    rowWidgets = { {
        { transpose1Slider.get(), transpose1Label.get(), transpose1Caption.get(), transpose1Agit.get() },
        { delay1Slider.get(), delay1Label.get(), delay1Caption.get(), delay1Agit.get() },
        { gain1Slider.get(), gain1Label.get(), gain1Caption.get(), gain1Agit.get() },
        { transpose2Slider.get(), transpose2Label.get(), transpose2Caption.get(), transpose2Agit.get() },
        { delay2Slider.get(), delay2Label.get(), delay2Caption.get(), delay2Agit.get() },
        { gain2Slider.get(), gain2Label.get(), gain2Caption.get(), gain2Agit.get() },
        { periodicFreqSlider.get(), periodicFreqLabel.get(), periodicFreqCaption.get(), periodicFreqAgit.get() },
        { periodicAmplSlider.get(), periodicAmplLabel.get(), periodicAmplCaption.get(), periodicAmplAgit.get() },
        { periodicPhaseSlider.get(), periodicPhaseLabel.get(), periodicPhaseCaption.get(), periodicPhaseAgit.get() },
        { randomFreqSlider.get(), randomFreqLabel.get(), randomFreqCaption.get(), randomFreqAgit.get() },
        { randomAmplSlider.get(), randomAmplLabel.get(), randomAmplCaption.get(), randomAmplAgit.get() },
        { randomSmoothSlider.get(), randomSmoothLabel.get(), randomSmoothCaption.get(), randomSmoothAgit.get() },
        { feedbackSlider.get(), feedbackLabel.get(), feedbackCaption.get(), feedbackAgit.get() },
        { stereoSlider.get(), stereoLabel.get(), stereoCaption.get(), stereoAgit.get() },
        { directSlider.get(), directLabel.get(), directCaption.get(), directAgit.get() },
        { xfadeSlider.get(), xfadeLabel.get(), xfadeCaption.get(), xfadeAgit.get() },
        { windowSlider.get(), windowLabel.get(), windowCaption.get(), windowAgit.get() },
    } };

    for (auto* name : { "sinus", "square", "triangle", "saw down", "saw up" })
        waveformSelector->addItemText(name);
}

void TolvaneComponent::bindWidgets()
{
    using namespace TolvaneParam;
    auto& ed = *editor;

    bindings.add<MyPresetsBinding>(ed, *presets, preset);
    bindings.add<MySliderBinding>(ed, *this->superSlider, TolvaneParam::superSlider);
    bindings.add<MySliderBinding>(ed, *interSpeedSlider, interSpeed);
    // The label shows and edits the interpolation time but is not offered to the host's query.
    bindings.add<MyValueLabelBinding>(ed, *interSpeedLabel, interSpeed).withoutHostQuery();

    // The effect derives the pad's two parameters from the two transpositions and back.
    bindings.couple({ transpose1, transpose2, transpose, transposeDifference });
    bindings.add<MySlider2DBinding>(ed, *transposePad, transpose, transposeDifference).withoutHighlight();

    for (int index = firstRow; index <= lastRow; ++index)
    {
        bindRow(rowWidgets[(size_t) (index - firstRow)], index, rowText(index).selector);
    }

    bindings.add<MySliderBinding>(ed, *agitDepthKnob, agitationAmplitude());
    bindings.add<MyValueLabelBinding>(ed, *agitDepthLabel, agitationAmplitude());
    bindings.add<MySliderBinding>(ed, *agitSpeedKnob, agitationSpeed());
    bindings.add<MyValueLabelBinding>(ed, *agitSpeedLabel, agitationSpeed());

    bindings.add<MyToggleButtonBinding>(ed, *detectorButton, pitchDetector);
    bindings.add<MyToggleButtonBinding>(ed, *loadSpeedButton, loadSpeed);
    bindings.add<MyToggleButtonBinding>(ed, *agitationButton, agitation, true);
    bindings.add<MyPopupBinding>(ed, *waveformSelector, modulationWaveform);
}

MyJuceSlider* TolvaneComponent::getRowSlider(int index) const
{
    return index >= firstRow && index <= lastRow ? rowWidgets[(size_t) (index - firstRow)].slider : nullptr;
}

MyJuceLabel* TolvaneComponent::getRowLabel(int index) const
{
    return index >= firstRow && index <= lastRow ? rowWidgets[(size_t) (index - firstRow)].label : nullptr;
}

juce::Label* TolvaneComponent::getRowCaption(int index) const
{
    return index >= firstRow && index <= lastRow ? rowWidgets[(size_t) (index - firstRow)].caption : nullptr;
}

MySelectAgitButton* TolvaneComponent::getRowAgit(int index) const
{
    return index >= firstRow && index <= lastRow ? rowWidgets[(size_t) (index - firstRow)].agit : nullptr;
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
        const auto& row = rowWidgets[(size_t) r];
        const int y = rowY[r];
        const int captionWidth = rowText(index).captionWidth;
        if (index <= TolvaneParam::gain2)
        {
            row.caption->setBounds(9, y, captionWidth, 14);
            row.slider->setBounds(60, y, w - 435, 14);
            row.label->setBounds(w - 371, y, 50, 14);
            row.agit->setBounds(w - 321, y, 8, 14);
        }
        else
        {
            row.caption->setBounds(w - 298, y, captionWidth, 14);
            row.slider->setBounds(w - 237, y, 87, 14);
            row.label->setBounds(w - 147, y, 49, 14);
            row.agit->setBounds(w - 98, y, 8, 14);
        }
    }

    cadreLabel2->setBounds(w - 371, h - 216, 58, 117);
    cadreDisplay->setBounds(1, 1, w - 310, h - 96);
    cadreValeurs->setBounds(w - 309, 1, 223, h - 96);
    cadreLabel1->setBounds(w - 148, 5, 58, h - 104);
    transposePad->setBounds(6, 6, w - 319, h - 226);
    detectorButton->setBounds(w - 223, r3 + 41, 59, 14);
    detectorCaption->setBounds(w - 298, r3 + 41, 74, 14);
    periodicCaption->setBounds(w - 260, 7, 136, 14);
    randomCaption->setBounds(w - 256, r1 + 2, 108, 14);
    waveformSelector->setBounds(w - 147, 6, 56, 14);

    MyEffectPanel::SharedPlaces shared;
    shared.undoFromRight = 81;
    layOutSharedWidgets(shared);
}

//==================================================================================================
// Painting

void TolvaneComponent::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    paintGround(g, { w / 2 - 82, h - 36, 165, 23 }, { cadreValeurs.get(), cadreDisplay.get() });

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
    for (const auto& row : rowWidgets)
        row.slider->DrawElas(g);
    transposePad->DrawElas(g, 0, 0);
}
