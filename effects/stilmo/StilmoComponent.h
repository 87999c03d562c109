#pragma once

#include "StilmoView.h"

#include "editor/MyEffectPanel.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Stilmo panel, designed at 570 x 383 and laid out for any size: the waveform view with the
    loop window, its Begin, End, Center and Duration values and the hold and phase buttons across
    the top; the nine sound rows in two groups under it; the preset strip, interpolation and
    agitation controls on the right; the super slider and the buttons along the bottom.

    Its widget table gives every widget its parameter and place; the view edits Center and
    Duration and follows Begin and End, and at every editor tick takes the effect's envelope, hold
    state and voice places. The Stereo row is disabled while the effect runs mono in and out.
    Message thread only.
*/
class StilmoComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 570;
    static constexpr int designedHeight = 383;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** The view takes the hold state, the envelope and the voice places, and repaints. */
    void updateStilmoView();
    void editorTick() override { updateStilmoView(); }
    /** The kit's elastic lines, then the view's, over every widget. */
    void paintOverChildren(juce::Graphics&) override;

    //==============================================================================================
    // The panel's own widgets (the table in StilmoComponent.cpp creates them in its order).

    MyWidget<juce::Component> cadreDisplay, cadreValeurs, rightFrame, rightLabelFrame, leftFrame, leftLabelFrame;
    MyWidget<MyJuceLabel> mixLabel, gainLabel, beginLabel, endLabel, pitchLabel, pitchOffsetLabel, randomPitchLabel,
        randomDurLabel, loopsLabel, stereoLabel, centerLabel, durationLabel;
    MyWidget<MyJuceSlider> gainSlider, mixSlider, pitchSlider, pitchOffsetSlider, randomPitchSlider, randomDurSlider,
        loopsSlider, stereoSlider;
    MyWidget<MyJuceSimpleTextButton> holdButton, resetPhasesButton, randomPhasesButton;
    MyWidget<juce::Label> beginCaption, endCaption, gainCaption, mixCaption, pitchCaption, pitchOffsetCaption,
        randomPitchCaption, randomDurCaption, loopsCaption, stereoCaption, centerCaption, widthCaption;
    MyWidget<MySelectAgitButton> beginAgit, endAgit, gainAgit, mixAgit, pitchAgit, offsetAgit, randomPitchAgit,
        randomDurAgit, loopsAgit, stereoAgit, centerAgit, durationAgit;
    MyWidget<StilmoView> view;

    /** The light of the view's loop window. */
    juce::Image selectionPicture;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StilmoComponent)
};
