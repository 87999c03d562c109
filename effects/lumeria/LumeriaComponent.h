#pragma once

#include "MyLumeriaView.h"

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Lumeria panel, designed at 497 x 454 and laid out for any size: the left channel in the
    upper half and the right channel in the lower half, each with its band pad (centre across,
    width up), band view, High and Low sliders, gain, value labels, pass/reject switch and
    agitation selectors; the preset strip, interpolation and agitation controls, the channel Copy,
    Link and Flip buttons and the mix on the right; the super slider and the buttons along the
    bottom.

    Its widget table gives every widget its parameter and place; the High and Low sliders of a
    channel never cross; the band views show each channel's band from the effect's values. Message
    thread only.
*/
class LumeriaComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 497;
    static constexpr int designedHeight = 454;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    //==============================================================================================
    // The panel's own widgets (the table in LumeriaComponent.cpp creates them in its order).

    MyWidget<juce::Component> leftFrame, rightFrame, cadreLabelLeft, cadreLabelRight;
    MyWidget<MyJuceSlider2D> leftPad, rightPad;
    MyWidget<MyLumeriaView> leftBand, rightBand;
    MyWidget<MyJuceSlider> leftHighSlider, leftLowSlider, leftGainSlider, rightHighSlider, rightLowSlider,
        rightGainSlider, mixSlider;
    MyWidget<MyJuceLabel> leftCenterLabel, leftBandWidthLabel, leftGainLabel, leftHighLabel, leftLowLabel,
        rightCenterLabel, rightBandWidthLabel, rightGainLabel, rightHighLabel, rightLowLabel, mixLabel;
    MyWidget<juce::Label> leftCenterCaption, leftBandWidthCaption, leftGainCaption, leftCaption, leftHighCaption,
        leftLowCaption, rightCenterCaption, rightBandWidthCaption, rightGainCaption, rightCaption, rightHighCaption,
        rightLowCaption, mixCaption;
    MyWidget<MyJuceSimpleTextButton> leftPassReject, rightPassReject, copyLeftButton, copyRightButton, linkButton,
        flipButton;
    MyWidget<MySelectAgitButton> leftCenterAgit, leftBandAgit, leftGainAgit, rightCenterAgit, rightBandAgit,
        rightGainAgit, mixAgit;

    juce::Image padBackground;
    juce::Image bandPicture;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LumeriaComponent)
};
