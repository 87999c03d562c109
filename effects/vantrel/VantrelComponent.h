#pragma once

#include "VantrelControl.h"
#include "VantrelParameters.h"

#include "editor/MyEffectPanel.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Vantrel;

/**
    The Vantrel panel, designed at 550 x 380 and laid out for any size: gain, mix and the
    source-position pad on the left, the seven motion and distance rows in the middle, the
    preset strip, interpolation and agitation controls on the right, the super slider and the
    buttons along the bottom.

    The widgets that drive a parameter are tied to it by the kit's bindings; the panel lays them
    out, feeds the pad the sources' real positions on every editor tick, and keeps its own cases:
    the agitation knobs and their labels show the group chosen in the group selector. Message
    thread only.
*/
class VantrelComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 550;
    static constexpr int designedHeight = 380;
    static constexpr const char* presetFileExtension = "zqv";

    /** `editor` owns the panel and already holds its effect. */
    explicit VantrelComponent(MyEditor* editor);
    ~VantrelComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    /** Ctrl+Z and Ctrl+Y: the effect's undo and redo, their result; every other key false. */
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

    /** The pad shows where the sources are now (every editor tick). */
    void updateVantrelControl();
    /** A Shift-resize keeps the pad's proportions. */
    juce::Component* resizeRatioComponent() override { return pad.get(); }

    /** The rows, top to bottom (0..6): their parameter and widgets. */
    static constexpr int numRows = 7;
    static int rowParameter(int row);
    MyJuceSlider* getRowSlider(int row) const;
    MyJuceLabel* getRowLabel(int row) const;
    juce::Label* getRowCaption(int row) const;
    MySelectAgitButton* getRowAgit(int row) const;

    //==============================================================================================
    // The panel's own widgets, created in this order among the shared widgets of MyEffectPanel:
    // bottom to top, the frames, presets, interpolation controls, super slider and preset, the
    // pad, Save and Load, the faders' and rows' labels and captions, the agitation controls, the
    // selectors, the logo, the MIDI panel, the group selector, Midi and OSC, the rows' sliders,
    // undo and redo, the manual button and the OSC panel.

    std::unique_ptr<juce::Component> cadreValeurs;
    std::unique_ptr<juce::Component> cadreLabel;
    std::unique_ptr<juce::Component> cadreDisplay;
    std::unique_ptr<VantrelControl> pad;
    std::unique_ptr<MyJuceSlider> gainSlider;
    std::unique_ptr<MyJuceLabel> gainLabel;
    std::unique_ptr<MyJuceSlider> mixSlider;
    std::unique_ptr<MyJuceLabel> mixLabel;
    std::unique_ptr<MyJuceLabel> xPosLabel;
    std::unique_ptr<MyJuceLabel> yPosLabel;
    std::unique_ptr<MyJuceLabel> amplitudeVariationLabel;
    std::unique_ptr<MyJuceLabel> vantrelVariationLabel;
    std::unique_ptr<MyJuceLabel> followingTimeLabel;
    std::unique_ptr<MyJuceLabel> circleAmplitudeLabel;
    std::unique_ptr<MyJuceLabel> circleFrequencyLabel;
    std::unique_ptr<MyJuceLabel> separationLabel;
    std::unique_ptr<MyJuceLabel> phaseLabel;
    std::unique_ptr<juce::Label> gainCaption;
    std::unique_ptr<juce::Label> mixCaption;
    std::unique_ptr<juce::Label> xPosCaption;
    std::unique_ptr<juce::Label> yPosCaption;
    std::unique_ptr<juce::Label> amplitudeVariationCaption;
    std::unique_ptr<juce::Label> followingTimeCaption;
    std::unique_ptr<juce::Label> circleAmplitudeCaption;
    std::unique_ptr<juce::Label> circleFrequencyCaption;
    std::unique_ptr<juce::Label> separationCaption;
    std::unique_ptr<juce::Label> phaseCaption;
    std::unique_ptr<MySelectAgitButton> gainAgit;
    std::unique_ptr<MySelectAgitButton> mixAgit;
    std::unique_ptr<MySelectAgitButton> yPosAgit;
    std::unique_ptr<MySelectAgitButton> xPosAgit;
    std::unique_ptr<MySelectAgitButton> amplitudeAgit;
    std::unique_ptr<MySelectAgitButton> vantrelAgit;
    std::unique_ptr<MySelectAgitButton> timeAgit;
    std::unique_ptr<MySelectAgitButton> circleAmpAgit;
    std::unique_ptr<MySelectAgitButton> circleFreqAgit;
    std::unique_ptr<MySelectAgitButton> separationAgit;
    std::unique_ptr<MySelectAgitButton> phaseAgit;
    std::unique_ptr<juce::Label> vantrelVariationCaption;
    std::unique_ptr<MyJuceSlider> vantrelVariationSlider;
    std::unique_ptr<MyJuceSlider> followingTimeSlider;
    std::unique_ptr<MyJuceSlider> circleAmplitudeSlider;
    std::unique_ptr<MyJuceSlider> circleFrequencySlider;
    std::unique_ptr<MyJuceSlider> separationSlider;
    std::unique_ptr<MyJuceSlider> phaseSlider;
    std::unique_ptr<MyJuceSlider> amplitudeVariationSlider;

    juce::Image padBackground;

private:
    void createWidgets();
    void setUpWidgets();
    void bindWidgets();

    /** Row tables, top to bottom. */
    std::array<MyWidgetRow, numRows> rowWidgets;

    /** The effect as the processor that reports the sources' positions (null for another). */
    Vantrel* vantrel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantrelComponent)
};
