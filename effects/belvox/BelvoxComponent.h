#pragma once

#include "BelvoxView.h"

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Belvox panel, designed at 580 x 380 and laid out for any size: the band pad with the filter
    display under it and the Low and High values on the left, the eight parameter rows in the
    middle, the preset strip, interpolation and agitation controls on the right, and the super
    slider with the buttons along the bottom.

    Its widget table gives every widget its parameter and place; the pad drives Center and Width,
    which the effect couples to Low and High, and the filter display takes the effect's filters at
    every editor tick. Message thread only.
*/
class BelvoxComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 380;
    /** The eight parameter rows, top to bottom. */
    static constexpr int numRows = 8;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** Gives the filter display the effect's filters and their peaks since the last call. */
    void updateBelvoxView();
    void editorTick() override { updateBelvoxView(); }

    /** The row widgets, top to bottom, and the parameter of row `r`. */
    MyJuceSlider* rowSlider(int r) const { return rowOf(rowParameter(r)).slider; }
    MyJuceLabel* rowLabel(int r) const { return rowOf(rowParameter(r)).label; }
    juce::Label* rowCaption(int r) const { return rowOf(rowParameter(r)).caption; }
    MySelectAgitButton* rowAgit(int r) const { return rowOf(rowParameter(r)).agit; }
    static int rowParameter(int r);

    //==============================================================================================
    // The panel's own widgets (the table in BelvoxComponent.cpp creates them in its order).

    MyWidget<juce::Component> cadreValeurs, cadreLabel, cadreDisplay;
    MyWidget<MyJuceSlider2D> bandPad;
    MyWidget<BelvoxView> belvoxView;
    MyWidget<MyJuceLabel> lowLabel, highLabel, gainLabel, mixLabel, filtersLabel, curveLabel, randomLabel, rateLabel,
        resonanceLabel, stereoLabel;
    MyWidget<MyJuceSlider> gainSlider, mixSlider, filtersSlider, curveSlider, randomSlider, rateSlider, resonanceSlider,
        stereoSlider;
    MyWidget<juce::Label> lowCaption, highCaption, gainCaption, mixCaption, filtersCaption, curveCaption, randomCaption,
        rateCaption, resonanceCaption, stereoCaption;
    MyWidget<MySelectAgitButton> lowAgit, highAgit, gainAgit, mixAgit, filtersAgit, curveAgit, randomAgit, rateAgit,
        resonanceAgit, stereoAgit;

    /** The ground of the pad and of the filter display. */
    juce::Image ground;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BelvoxComponent)
};
