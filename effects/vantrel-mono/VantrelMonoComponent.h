#pragma once

#include "VantrelControl.h"

#include "editor/MyEffectPanel.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Vantrel mono panel, designed at 520 x 380 and laid out for any size: gain, mix and the
    source-position pad on the left, the five motion and distance rows in the middle, the preset
    strip, interpolation and agitation controls on the right, the super slider and the buttons
    along the bottom. Vantrel's pad and pictures, showing one source.

    Its widget table gives every widget its parameter and place; the pad's ball sets X pos and
    Y pos while its picture shows where the source is at every editor tick. Message thread only.
*/
class VantrelMonoComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 520;
    static constexpr int designedHeight = 380;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** The pad shows where the source is now. */
    void editorTick() override;

    //==============================================================================================
    // The panel's own widgets (the table in VantrelMonoComponent.cpp creates them in its order).

    MyWidget<juce::Component> cadreLabel, cadreValeurs, cadreDisplay;
    MyWidget<MyJuceSlider> gainSlider, mixSlider, amplitudeVariationSlider, vantrelVariationSlider,
        followingTimeSlider, circleAmplitudeSlider, circleFrequencySlider;
    MyWidget<MyJuceLabel> gainLabel, mixLabel, xPosLabel, yPosLabel, amplitudeVariationLabel, vantrelVariationLabel,
        followingTimeLabel, circleAmplitudeLabel, circleFrequencyLabel;
    MyWidget<VantrelControl> pad;
    MyWidget<juce::Label> gainCaption, mixCaption, xPosCaption, yPosCaption, amplitudeVariationCaption,
        vantrelVariationCaption, followingTimeCaption, circleAmplitudeCaption, circleFrequencyCaption;
    MyWidget<MySelectAgitButton> gainAgit, mixAgit, yPosAgit, xPosAgit, amplitudeAgit, vantrelAgit, timeAgit,
        circleAmpAgit, circleFreqAgit;

    juce::Image padBackground;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantrelMonoComponent)
};
