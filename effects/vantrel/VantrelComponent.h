#pragma once

#include "VantrelControl.h"

#include "editor/MyEffectPanel.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Vantrel panel, designed at 550 x 380 and laid out for any size: gain, mix and the
    source-position pad on the left, the seven motion and distance rows in the middle, the preset
    strip, interpolation and agitation controls on the right, the super slider and the buttons along
    the bottom.

    Its widget table gives every widget its parameter and place; the pad shows the sources' real
    positions at every editor tick, a Shift-resize keeps the pad's proportions, and Ctrl+Z and
    Ctrl+Y undo and redo in every build. Message thread only.
*/
class VantrelComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 550;
    static constexpr int designedHeight = 380;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** The pad shows where the sources are now. */
    void editorTick() override;
    /** A Shift-resize keeps the pad's proportions. */
    juce::Component* resizeRatioComponent() override { return pad.get(); }

    /** The rows, top to bottom (0..6): their parameter and widgets. */
    static constexpr int numRows = 7;
    static int rowParameter(int row);
    MyJuceSlider* getRowSlider(int row) const { return rowOf(rowParameter(row)).slider; }
    MyJuceLabel* getRowLabel(int row) const { return rowOf(rowParameter(row)).label; }
    juce::Label* getRowCaption(int row) const { return rowOf(rowParameter(row)).caption; }
    MySelectAgitButton* getRowAgit(int row) const { return rowOf(rowParameter(row)).agit; }

    //==============================================================================================
    // The panel's own widgets (the table in VantrelComponent.cpp creates them in its order).

    MyWidget<juce::Component> cadreValeurs, cadreLabel, cadreDisplay;
    MyWidget<VantrelControl> pad;
    MyWidget<MyJuceSlider> gainSlider, mixSlider, vantrelVariationSlider, followingTimeSlider, circleAmplitudeSlider,
        circleFrequencySlider, separationSlider, phaseSlider, amplitudeVariationSlider;
    MyWidget<MyJuceLabel> gainLabel, mixLabel, xPosLabel, yPosLabel, amplitudeVariationLabel, vantrelVariationLabel,
        followingTimeLabel, circleAmplitudeLabel, circleFrequencyLabel, separationLabel, phaseLabel;
    MyWidget<juce::Label> gainCaption, mixCaption, xPosCaption, yPosCaption, amplitudeVariationCaption,
        followingTimeCaption, circleAmplitudeCaption, circleFrequencyCaption, separationCaption, phaseCaption,
        vantrelVariationCaption;
    MyWidget<MySelectAgitButton> gainAgit, mixAgit, yPosAgit, xPosAgit, amplitudeAgit, vantrelAgit, timeAgit,
        circleAmpAgit, circleFreqAgit, separationAgit, phaseAgit;

    juce::Image padBackground;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantrelComponent)
};
