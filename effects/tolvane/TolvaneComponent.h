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
    juce::Label* getRowCaption(int index) const { return rowOf(index).caption; }
    MySelectAgitButton* getRowAgit(int index) const { return rowOf(index).agit; }

    //==============================================================================================
    // The panel's own widgets (the table in TolvaneComponent.cpp creates them in its order).
    juce::Image padBackground;

    MyWidget<juce::Component> cadreLabel2;
    MyWidget<juce::Component> cadreDisplay;
    MyWidget<MySelectAgitButton> gain2Agit;
    MyWidget<MyJuceLabel> gain2Label;
    MyWidget<MyJuceSlider> gain2Slider;
    MyWidget<juce::Label> gain2Caption;
    MyWidget<juce::Component> cadreValeurs;
    MyWidget<MyJuceLabel> delay2Label;
    MyWidget<juce::Component> cadreLabel1;

    MyWidget<MyJuceSlider> transpose1Slider;
    MyWidget<MyJuceSlider> delay1Slider;
    MyWidget<MyJuceSlider> gain1Slider;
    MyWidget<MyJuceSlider> transpose2Slider;
    MyWidget<MyJuceSlider> delay2Slider;
    MyWidget<MyJuceSlider> periodicFreqSlider;
    MyWidget<MyJuceSlider> periodicAmplSlider;
    MyWidget<MyJuceSlider> periodicPhaseSlider;
    MyWidget<MyJuceSlider> randomFreqSlider;
    MyWidget<MyJuceSlider> randomAmplSlider;
    MyWidget<MyJuceSlider> randomSmoothSlider;
    MyWidget<MyJuceSlider> feedbackSlider;
    MyWidget<MyJuceSlider> stereoSlider;
    MyWidget<MyJuceSlider> directSlider;
    MyWidget<MyJuceSlider> xfadeSlider;
    MyWidget<MyJuceSlider> windowSlider;

    MyWidget<MyJuceLabel> transpose1Label;
    MyWidget<MyJuceLabel> delay1Label;
    MyWidget<MyJuceLabel> gain1Label;
    MyWidget<MyJuceLabel> transpose2Label;
    MyWidget<MyJuceLabel> periodicFreqLabel;
    MyWidget<MyJuceLabel> periodicAmplLabel;
    MyWidget<MyJuceLabel> periodicPhaseLabel;
    MyWidget<MyJuceLabel> randomFreqLabel;
    MyWidget<MyJuceLabel> randomAmplLabel;
    MyWidget<MyJuceLabel> randomSmoothLabel;
    MyWidget<MyJuceLabel> feedbackLabel;
    MyWidget<MyJuceLabel> stereoLabel;
    MyWidget<MyJuceLabel> directLabel;
    MyWidget<MyJuceLabel> xfadeLabel;
    MyWidget<MyJuceLabel> windowLabel;

    MyWidget<MyJuceSlider2D> transposePad;
    MyWidget<MyJuceSimpleTextButton> detectorButton;

    MyWidget<juce::Label> transpose1Caption;
    MyWidget<juce::Label> delay1Caption;
    MyWidget<juce::Label> gain1Caption;
    MyWidget<juce::Label> transpose2Caption;
    MyWidget<juce::Label> delay2Caption;
    MyWidget<juce::Label> periodicFreqCaption;
    MyWidget<juce::Label> periodicAmplCaption;
    MyWidget<juce::Label> periodicPhaseCaption;
    MyWidget<juce::Label> randomFreqCaption;
    MyWidget<juce::Label> randomAmplCaption;
    MyWidget<juce::Label> randomSmoothCaption;
    MyWidget<juce::Label> feedbackCaption;
    MyWidget<juce::Label> stereoCaption;
    MyWidget<juce::Label> directCaption;
    MyWidget<juce::Label> xfadeCaption;
    MyWidget<juce::Label> windowCaption;
    MyWidget<juce::Label> detectorCaption;
    MyWidget<juce::Label> periodicCaption;
    MyWidget<juce::Label> randomCaption;

    MyWidget<MySelectAgitButton> transpose1Agit;
    MyWidget<MySelectAgitButton> delay1Agit;
    MyWidget<MySelectAgitButton> gain1Agit;
    MyWidget<MySelectAgitButton> transpose2Agit;
    MyWidget<MySelectAgitButton> delay2Agit;
    MyWidget<MySelectAgitButton> periodicFreqAgit;
    MyWidget<MySelectAgitButton> periodicAmplAgit;
    MyWidget<MySelectAgitButton> periodicPhaseAgit;
    MyWidget<MySelectAgitButton> randomFreqAgit;
    MyWidget<MySelectAgitButton> randomAmplAgit;
    MyWidget<MySelectAgitButton> randomSmoothAgit;
    MyWidget<MySelectAgitButton> feedbackAgit;
    MyWidget<MySelectAgitButton> stereoAgit;
    MyWidget<MySelectAgitButton> directAgit;
    MyWidget<MySelectAgitButton> xfadeAgit;
    MyWidget<MySelectAgitButton> windowAgit;

    MyWidget<MyJucePopup> waveformSelector;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TolvaneComponent)
};
