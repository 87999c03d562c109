#pragma once

#include "FFTDisplay.h"
#include "RastrelParameters.h"

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceVuMeter.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/**
    The Rastrel panel, designed at 580 x 377 and laid out for any size: the gain and mix faders
    beside the spectrum display and level meter at the top, the three filter columns (frequency,
    resonance, low-pass of the five combs, each under its master) below them, the preset strip,
    interpolation and agitation controls on the right, and the super slider with the buttons along
    the bottom. The filter columns share the width beyond the fixed right-hand column.

    The effect is the only source of the values shown. Each widget that drives a parameter has its
    binding from the kit; the panel lays them out, feeds the meter and the spectrum on every
    editor tick, and keeps its own cases: the agitation knobs and their labels show the group
    chosen in the group selector, and the interpolation-time label steps without a gesture.
    Message thread only.
*/
class RastrelComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 377;
    static constexpr int numCombs = RastrelParam::numCombs;
    /** Rastrel's preset files. */
    static constexpr const char* presetFileExtension = "zqr";

    /** `editor` owns the panel; the panel reaches the effect through it. */
    explicit RastrelComponent(MyEditor* editor);
    ~RastrelComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    void resized() override;

    /** The effect's latest level into the meter (none: the meter stays) and its latest spectrum
        into the display. Every editor tick. */
    void updateVuMeter();

    //==============================================================================================
    // The panel's own widgets, created in this order among the shared widgets of MyEffectPanel:
    // bottom to top, the frames, presets, interpolation controls, super preset and slider, the
    // value labels and sliders, the meter, Save and Load, the captions, the agitation controls,
    // the spectrum, the selectors, the logo, the MIDI panel, the group selector, Midi and OSC,
    // undo and redo, the manual button and the OSC panel.

    /** The maker's logo, which opens the about box. */
    std::unique_ptr<juce::ImageButton>& aboutButton = logoButton;

    std::unique_ptr<juce::Component> cadreHaut;
    std::unique_ptr<juce::Component> leftColumnFrame;
    std::unique_ptr<juce::Component> upperFrame;
    std::unique_ptr<MyJuceLabel> mixLabel;
    std::unique_ptr<juce::Component> cadreBas;
    std::unique_ptr<juce::Component> lowPassColumnFrame;
    std::unique_ptr<juce::Component> cadreLabelLP;
    std::unique_ptr<juce::Component> cadreLabelRes;
    std::unique_ptr<juce::Component> frequencyColumnFrame;
    std::unique_ptr<juce::Component> cadreLabelFreq;
    std::unique_ptr<juce::Component> displayFrame;
    std::unique_ptr<juce::Component> resonanceColumnFrame;
    std::unique_ptr<MyJuceLabel> gainLabel;
    std::unique_ptr<MyJuceLabel> masterFrequencyLabel;
    std::array<std::unique_ptr<MyJuceLabel>, numCombs> frequencyLabels;
    std::unique_ptr<MyJuceLabel> masterResonanceLabel;
    std::array<std::unique_ptr<MyJuceLabel>, numCombs> resonanceLabels;
    std::unique_ptr<MyJuceLabel> masterLowPassLabel;
    std::array<std::unique_ptr<MyJuceLabel>, numCombs> lowPassLabels;
    std::unique_ptr<MyJuceSlider> gainSlider;
    std::unique_ptr<MyJuceSlider> masterFrequencySlider;
    std::array<std::unique_ptr<MyJuceSlider>, numCombs> frequencySliders;
    std::unique_ptr<MyJuceSlider> mixSlider;
    std::unique_ptr<MyJuceSlider> masterResonanceSlider;
    std::array<std::unique_ptr<MyJuceSlider>, numCombs> resonanceSliders;
    std::unique_ptr<MyJuceSlider> masterLowPassSlider;
    std::array<std::unique_ptr<MyJuceSlider>, numCombs> lowPassSliders;
    std::unique_ptr<MyJuceVuMeter> vuMeter;
    std::unique_ptr<juce::Label> gainCaption;
    std::unique_ptr<juce::Label> masterFrequencyCaption;
    std::array<std::unique_ptr<juce::Label>, numCombs> frequencyCaptions;
    std::unique_ptr<juce::Label> mixCaption;
    std::unique_ptr<juce::Label> masterResonanceCaption;
    std::array<std::unique_ptr<juce::Label>, numCombs> resonanceCaptions;
    std::unique_ptr<juce::Label> masterLowPassCaption;
    std::array<std::unique_ptr<juce::Label>, numCombs> lowPassCaptions;
    std::unique_ptr<FFTDisplay> fftDisplay;
    /** The selectors of parameters 27..44 (Master Freq Agit .. LP5 Agit), in that order. */
    std::array<std::unique_ptr<MySelectAgitButton>, 18> filterAgits;
    std::unique_ptr<MySelectAgitButton> gainAgit;
    std::unique_ptr<MySelectAgitButton> mixAgit;

    /** The slider, value label and agitation selector of filter parameter 5..22 (null outside). */
    MyJuceSlider* getFilterSlider(int index) const;
    MyJuceLabel* getFilterLabel(int index) const;
    MySelectAgitButton* getFilterAgit(int index) const;

private:
    void createWidgets();
    void bindWidgets();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RastrelComponent)
};
