#pragma once

#include "MyLumeriaView.h"

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Lumeria mono panel, designed at 480 x 380 and laid out for any size: the band pad (x the
    centre, y the width) with the band view, the High and Low sliders under it and the gain and
    dry/wet sliders beside it; the preset strip, interpolation and agitation controls on the right,
    the super slider and the buttons along the bottom.

    Its widget table gives every widget its parameter and place; every refresh sets every widget
    from its parameter, and the band view shows Low, High and the mode at every editor tick. The
    pad writes Center before BandWidth; the effect keeps High at or above Low. Message thread only.
*/
class LumeriaMonoComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 480;
    static constexpr int designedHeight = 380;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** The band view shows the effect's band. */
    void editorTick() override;

    //==============================================================================================
    // The panel's own widgets (the table in LumeriaMonoComponent.cpp creates them in its order).

    MyWidget<juce::Component> channelFrame;
    MyWidget<juce::Label> lpCaption, hpCaption, centerCaption, bandWidthCaption, gainCaption, mixCaption;
    MyWidget<MyJuceLabel> centerLabel, bandWidthLabel, gainLabel, highLabel, lowLabel, mixLabel;
    MyWidget<MyJuceSlider> highSlider, lowSlider, gainSlider, mixSlider;
    MyWidget<MyJuceSlider2D> pad;
    MyWidget<MyJuceSimpleTextButton> passRejectButton;
    MyWidget<MyLumeriaView> bandView;
    MyWidget<MySelectAgitButton> centerAgit, bandAgit, gainAgit, mixAgit;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    juce::Image padBackground;
    juce::Image bandPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LumeriaMonoComponent)
};
