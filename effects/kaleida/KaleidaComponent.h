#pragma once

#include "KaleidaView.h"

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The Kaleida panel, designed at 560 x 380 and laid out for any size: gain and mix with the
    Delay/Fragment pad on the left, the two fragment views and the ten rows (nine parameters and
    the pause switch) in the middle, the preset strip, interpolation and agitation controls on the
    right, the super slider and the buttons along the bottom.

    Its widget table gives every widget its parameter and place. The pad drives Delay (x) and
    Fragment (y); with Shift held, Initial and Final Pitch move together. The fragment views take
    the effect's fragments at every editor tick. Message thread only.
*/
class KaleidaComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 560;
    static constexpr int designedHeight = 380;
    /** The ten rows, top to bottom: nine parameters, then the pause switch. */
    static constexpr int numRows = 10;

    using MyEffectPanel::MyEffectPanel;
    /** The design facts besides the widget table. */
    static Design design();

    /** Gives each fragment view its channel's fragment (0 left, 1 right). */
    void updateKaleidaView();
    void editorTick() override { updateKaleidaView(); }

    /** The parameter of row `r` (0..8; the pause row has none of its own kind), -1 outside. */
    static int rowParameter(int r);
    MyJuceSlider* rowSlider(int r) const { return rowOf(rowParameter(r)).slider; }
    MyJuceLabel* rowLabel(int r) const { return rowOf(rowParameter(r)).label; }
    juce::Label* rowCaption(int r) const { return rowOf(rowParameter(r)).caption; }
    MySelectAgitButton* rowAgit(int r) const { return rowOf(rowParameter(r)).agit; }

    //==============================================================================================
    // The panel's own widgets (the table in KaleidaComponent.cpp creates them in its order).

    MyWidget<juce::Component> cadreValeurs, cadreLabel, cadreDisplay;
    MyWidget<MyJuceSlider> gainSlider, mixSlider, fragmentSlider, envelopeSlider, delaySlider, initialPitchSlider,
        finalPitchSlider, feedbackSlider, densitySlider, randomPitchSlider, stereoSlider;
    MyWidget<MyJuceLabel> gainLabel, mixLabel, fragmentLabel, envelopeLabel, delayLabel, initialPitchLabel,
        finalPitchLabel, randomPitchLabel, feedbackLabel, densityLabel, stereoLabel;
    MyWidget<MyJuceSlider2D> pad;
    MyWidget<KaleidaView> kaleidaViewLeft, kaleidaViewRight;
    MyWidget<juce::Label> gainCaption, mixCaption, fragmentCaption, envelopeCaption, delayCaption,
        initialPitchCaption, finalPitchCaption, randomPitchCaption, feedbackCaption, densityCaption, stereoCaption,
        pauseCaption;
    MyWidget<MySelectAgitButton> gainAgit, mixAgit, fragmentAgit, envelopeAgit, delayAgit, initialPitchAgit,
        finalPitchAgit, randomPitchAgit, feedbackAgit, densityAgit, stereoAgit;
    MyWidget<MyJuceSimpleTextButton> pauseButton;

    /** The pad's ground and the fragment views' ground. */
    juce::Image padBackground, viewBackground;

private:
    void addWidgets(MyWidgetTable& table) override;
    void takePictures() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(KaleidaComponent)
};
