#pragma once

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Tolvane panel, designed at 580 x 380 and laid out for any size: the transposition pad and
    the two voices' rows on the left, the modulation, feedback and window rows on the right, the
    preset strip, interpolation and agitation controls at the top right, and the super slider with
    the buttons along the bottom.

    Its widget table gives every widget its parameter and place; the pad drives two parameters that
    the effect couples to the two transpositions, and the Midi button's popup menu offers MIDI learn
    and the OSC settings. Message thread only.
*/
class TolvaneComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 380;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** The row widgets of parameter `index` 3..19 (null outside). */
    MyJuceSlider* getRowSlider(int index) const { return rowOf(index).slider; }
    MyJuceLabel* getRowLabel(int index) const { return rowOf(index).label; }
    MySelectAgitButton* getRowAgit(int index) const { return rowOf(index).agit; }

    //==============================================================================================
    // The panel's own widgets (the table in TolvaneComponent.cpp creates them in its order).

    MyWidget<juce::Component> cadreLabel2, cadreDisplay, cadreValeurs, cadreLabel1;
    MyWidget<MySelectAgitButton> gain2Agit, transpose1Agit, delay1Agit, gain1Agit, transpose2Agit, delay2Agit,
        periodicFreqAgit, periodicAmplAgit, periodicPhaseAgit, randomFreqAgit, randomAmplAgit, randomSmoothAgit,
        feedbackAgit, stereoAgit, directAgit, xfadeAgit, windowAgit;
    MyWidget<MyJuceLabel> gain2Label, delay2Label, transpose1Label, delay1Label, gain1Label, transpose2Label,
        periodicFreqLabel, periodicAmplLabel, periodicPhaseLabel, randomFreqLabel, randomAmplLabel, randomSmoothLabel,
        feedbackLabel, stereoLabel, directLabel, xfadeLabel, windowLabel;
    MyWidget<MyJuceSlider> gain2Slider, transpose1Slider, delay1Slider, gain1Slider, transpose2Slider, delay2Slider,
        periodicFreqSlider, periodicAmplSlider, periodicPhaseSlider, randomFreqSlider, randomAmplSlider,
        randomSmoothSlider, feedbackSlider, stereoSlider, directSlider, xfadeSlider, windowSlider;
    MyWidget<juce::Label> gain2Caption, transpose1Caption, delay1Caption, gain1Caption, transpose2Caption,
        delay2Caption, periodicFreqCaption, periodicAmplCaption, periodicPhaseCaption, randomFreqCaption,
        randomAmplCaption, randomSmoothCaption, feedbackCaption, stereoCaption, directCaption, xfadeCaption,
        windowCaption, detectorCaption, periodicCaption, randomCaption;
    MyWidget<MyJuceSlider2D> transposePad;
    MyWidget<MyJuceSimpleTextButton> detectorButton;
    MyWidget<MyJucePopup> waveformSelector;

    juce::Image padBackground;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TolvaneComponent)
};
