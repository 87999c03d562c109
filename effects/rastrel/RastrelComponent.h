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
    the bottom. The filter columns share the width beyond the fixed right-hand column (88 pixels), a
    third each; everything else keeps its size and its distance from the right or bottom edge.

    Its widget table gives every widget its parameter and place; the meter and the spectrum take the
    effect's latest at every editor tick, and the interpolation-time label steps without a gesture.
    Message thread only.
*/
class RastrelComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 377;
    static constexpr int numCombs = RastrelParam::numCombs;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** The effect's latest level into the meter (none: the meter stays) and its latest spectrum
        into the display. */
    void editorTick() override;

    /** The slider, value label and agitation selector of filter parameter 5..22 (null
        outside). */
    MyJuceSlider* getFilterSlider(int index) const;
    MyJuceLabel* getFilterLabel(int index) const;
    MySelectAgitButton* getFilterAgit(int index) const;

    //==============================================================================================
    // The panel's own widgets (the table in RastrelComponent.cpp creates them in its order).

    /** The maker's logo, which opens the about box. */
    std::unique_ptr<juce::ImageButton>& aboutButton = logoButton;

    MyWidget<juce::Component> cadreHaut;
    MyWidget<juce::Component> leftColumnFrame;
    MyWidget<juce::Component> upperFrame;
    MyWidget<MyJuceLabel> mixLabel;
    MyWidget<juce::Component> cadreBas;
    MyWidget<juce::Component> lowPassColumnFrame;
    MyWidget<juce::Component> cadreLabelLP;
    MyWidget<juce::Component> cadreLabelRes;
    MyWidget<juce::Component> frequencyColumnFrame;
    MyWidget<juce::Component> cadreLabelFreq;
    MyWidget<juce::Component> displayFrame;
    MyWidget<juce::Component> resonanceColumnFrame;
    MyWidget<MyJuceLabel> gainLabel;
    MyWidget<MyJuceLabel> masterFrequencyLabel;
    std::array<MyWidget<MyJuceLabel>, numCombs> frequencyLabels;
    MyWidget<MyJuceLabel> masterResonanceLabel;
    std::array<MyWidget<MyJuceLabel>, numCombs> resonanceLabels;
    MyWidget<MyJuceLabel> masterLowPassLabel;
    std::array<MyWidget<MyJuceLabel>, numCombs> lowPassLabels;
    MyWidget<MyJuceSlider> gainSlider;
    MyWidget<MyJuceSlider> masterFrequencySlider;
    std::array<MyWidget<MyJuceSlider>, numCombs> frequencySliders;
    MyWidget<MyJuceSlider> mixSlider;
    MyWidget<MyJuceSlider> masterResonanceSlider;
    std::array<MyWidget<MyJuceSlider>, numCombs> resonanceSliders;
    MyWidget<MyJuceSlider> masterLowPassSlider;
    std::array<MyWidget<MyJuceSlider>, numCombs> lowPassSliders;
    MyWidget<MyJuceVuMeter> vuMeter;
    MyWidget<juce::Label> gainCaption;
    MyWidget<juce::Label> masterFrequencyCaption;
    std::array<MyWidget<juce::Label>, numCombs> frequencyCaptions;
    MyWidget<juce::Label> mixCaption;
    MyWidget<juce::Label> masterResonanceCaption;
    std::array<MyWidget<juce::Label>, numCombs> resonanceCaptions;
    MyWidget<juce::Label> masterLowPassCaption;
    std::array<MyWidget<juce::Label>, numCombs> lowPassCaptions;
    MyWidget<FFTDisplay> fftDisplay;
    /** The selectors of parameters 27..44 (Master Freq Agit .. LP5 Agit), in that order. */
    std::array<MyWidget<MySelectAgitButton>, 18> filterAgits;
    MyWidget<MySelectAgitButton> gainAgit;
    MyWidget<MySelectAgitButton> mixAgit;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RastrelComponent)
};
