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

    MyWidget<juce::Component> cadreHaut, leftColumnFrame, upperFrame, cadreBas, lowPassColumnFrame, cadreLabelLP,
        cadreLabelRes, frequencyColumnFrame, cadreLabelFreq, displayFrame, resonanceColumnFrame;
    MyWidget<MyJuceLabel> mixLabel, gainLabel, masterFrequencyLabel, masterResonanceLabel, masterLowPassLabel;
    MyWidget<MyJuceSlider> gainSlider, masterFrequencySlider, mixSlider, masterResonanceSlider, masterLowPassSlider;
    MyWidget<MyJuceVuMeter> vuMeter;
    MyWidget<juce::Label> gainCaption, masterFrequencyCaption, mixCaption, masterResonanceCaption, masterLowPassCaption;
    MyWidget<FFTDisplay> fftDisplay;
    MyWidget<MySelectAgitButton> gainAgit, mixAgit;

    /** The maker's logo, which opens the about box. */
    std::unique_ptr<juce::ImageButton>& aboutButton = logoButton;

    /** The widgets of the five combs' rows, comb by comb. */
    std::array<MyWidget<MyJuceLabel>, numCombs> frequencyLabels, resonanceLabels, lowPassLabels;
    std::array<MyWidget<MyJuceSlider>, numCombs> frequencySliders, resonanceSliders, lowPassSliders;
    std::array<MyWidget<juce::Label>, numCombs> frequencyCaptions, resonanceCaptions, lowPassCaptions;
    /** The selectors of parameters 27..44 (Master Freq Agit .. LP5 Agit), in that order. */
    std::array<MyWidget<MySelectAgitButton>, 18> filterAgits;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RastrelComponent)
};
