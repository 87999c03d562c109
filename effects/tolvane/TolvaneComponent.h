#pragma once

#include "TolvaneParameters.h"

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/**
    The Tolvane panel, designed at 580 x 380 and laid out for any size: the transposition pad and
    the two voices' rows on the left, the modulation, feedback and window rows on the right, the
    preset strip, interpolation and agitation controls at the top right, and the super slider
    with the buttons along the bottom.

    The effect is the only source of the values shown. Each widget that drives a parameter has
    its binding from the kit (gestures, writes, refresh without writing back, host highlight and
    query); the panel lays them out and keeps its own cases: the pad drives two parameters that
    the effect couples to the two transpositions, and the agitation knobs and their labels show
    the group chosen in the group selector. Message thread only.
*/
class TolvaneComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 380;
    /** Tolvane's preset files. */
    static constexpr const char* presetFileExtension = "zqt";

    /** `editor` owns the panel; the panel reaches the effect through it. */
    explicit TolvaneComponent(MyEditor* editor);
    ~TolvaneComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    void resized() override;

    /** True when this build is the standalone application (the only one with key shortcuts). */
    bool isStandalone() const;

    /** The row widgets of parameter `index` 3..19 (null outside). */
    MyJuceSlider* getRowSlider(int index) const;
    MyJuceLabel* getRowLabel(int index) const;
    juce::Label* getRowCaption(int index) const;
    MySelectAgitButton* getRowAgit(int index) const;

    /** Menu ids of the Midi button's right-click menu. */
    enum SettingsMenuItem
    {
        menuMidi = 1,
        menuOsc = 2
    };
    /** What a choice in that menu does (0: nothing). */
    void settingsMenuItemChosen(int result);
    /** Opens the MIDI learn panel (switching learning on, closing the OSC settings), or closes
        it when it is open. */
    void toggleMidiPanel() override;
    /** Opens the OSC settings panel in the MIDI panel's place. */
    void openOscPanel();

    //==============================================================================================
    // The panel's own members, created in this order among the shared widgets of MyEffectPanel:
    // bottom to top, the frames and rows, presets, interpolation controls, super preset and
    // slider, the row sliders and labels, the pad, the detector, Save and Load, the agitation
    // controls, the captions and selectors, the logo, the MIDI panel, the group and waveform
    // selectors, Midi and OSC, undo and redo, the manual button and the OSC panel.
    juce::Image padBackground;

    std::unique_ptr<juce::Component> cadreLabel2;
    std::unique_ptr<juce::Component> cadreDisplay;
    std::unique_ptr<MySelectAgitButton> gain2Agit;
    std::unique_ptr<MyJuceLabel> gain2Label;
    std::unique_ptr<MyJuceSlider> gain2Slider;
    std::unique_ptr<juce::Label> gain2Caption;
    std::unique_ptr<juce::Component> cadreValeurs;
    std::unique_ptr<MyJuceLabel> delay2Label;
    std::unique_ptr<juce::Component> cadreLabel1;

    std::unique_ptr<MyJuceSlider> transpose1Slider;
    std::unique_ptr<MyJuceSlider> delay1Slider;
    std::unique_ptr<MyJuceSlider> gain1Slider;
    std::unique_ptr<MyJuceSlider> transpose2Slider;
    std::unique_ptr<MyJuceSlider> delay2Slider;
    std::unique_ptr<MyJuceSlider> periodicFreqSlider;
    std::unique_ptr<MyJuceSlider> periodicAmplSlider;
    std::unique_ptr<MyJuceSlider> periodicPhaseSlider;
    std::unique_ptr<MyJuceSlider> randomFreqSlider;
    std::unique_ptr<MyJuceSlider> randomAmplSlider;
    std::unique_ptr<MyJuceSlider> randomSmoothSlider;
    std::unique_ptr<MyJuceSlider> feedbackSlider;
    std::unique_ptr<MyJuceSlider> stereoSlider;
    std::unique_ptr<MyJuceSlider> directSlider;
    std::unique_ptr<MyJuceSlider> xfadeSlider;
    std::unique_ptr<MyJuceSlider> windowSlider;

    std::unique_ptr<MyJuceLabel> transpose1Label;
    std::unique_ptr<MyJuceLabel> delay1Label;
    std::unique_ptr<MyJuceLabel> gain1Label;
    std::unique_ptr<MyJuceLabel> transpose2Label;
    std::unique_ptr<MyJuceLabel> periodicFreqLabel;
    std::unique_ptr<MyJuceLabel> periodicAmplLabel;
    std::unique_ptr<MyJuceLabel> periodicPhaseLabel;
    std::unique_ptr<MyJuceLabel> randomFreqLabel;
    std::unique_ptr<MyJuceLabel> randomAmplLabel;
    std::unique_ptr<MyJuceLabel> randomSmoothLabel;
    std::unique_ptr<MyJuceLabel> feedbackLabel;
    std::unique_ptr<MyJuceLabel> stereoLabel;
    std::unique_ptr<MyJuceLabel> directLabel;
    std::unique_ptr<MyJuceLabel> xfadeLabel;
    std::unique_ptr<MyJuceLabel> windowLabel;

    std::unique_ptr<MyJuceSlider2D> transposePad;
    std::unique_ptr<MyJuceSimpleTextButton> detectorButton;

    std::unique_ptr<juce::Label> transpose1Caption;
    std::unique_ptr<juce::Label> delay1Caption;
    std::unique_ptr<juce::Label> gain1Caption;
    std::unique_ptr<juce::Label> transpose2Caption;
    std::unique_ptr<juce::Label> delay2Caption;
    std::unique_ptr<juce::Label> periodicFreqCaption;
    std::unique_ptr<juce::Label> periodicAmplCaption;
    std::unique_ptr<juce::Label> periodicPhaseCaption;
    std::unique_ptr<juce::Label> randomFreqCaption;
    std::unique_ptr<juce::Label> randomAmplCaption;
    std::unique_ptr<juce::Label> randomSmoothCaption;
    std::unique_ptr<juce::Label> feedbackCaption;
    std::unique_ptr<juce::Label> stereoCaption;
    std::unique_ptr<juce::Label> directCaption;
    std::unique_ptr<juce::Label> xfadeCaption;
    std::unique_ptr<juce::Label> windowCaption;
    std::unique_ptr<juce::Label> detectorCaption;
    std::unique_ptr<juce::Label> periodicCaption;
    std::unique_ptr<juce::Label> randomCaption;

    std::unique_ptr<MySelectAgitButton> transpose1Agit;
    std::unique_ptr<MySelectAgitButton> delay1Agit;
    std::unique_ptr<MySelectAgitButton> gain1Agit;
    std::unique_ptr<MySelectAgitButton> transpose2Agit;
    std::unique_ptr<MySelectAgitButton> delay2Agit;
    std::unique_ptr<MySelectAgitButton> periodicFreqAgit;
    std::unique_ptr<MySelectAgitButton> periodicAmplAgit;
    std::unique_ptr<MySelectAgitButton> periodicPhaseAgit;
    std::unique_ptr<MySelectAgitButton> randomFreqAgit;
    std::unique_ptr<MySelectAgitButton> randomAmplAgit;
    std::unique_ptr<MySelectAgitButton> randomSmoothAgit;
    std::unique_ptr<MySelectAgitButton> feedbackAgit;
    std::unique_ptr<MySelectAgitButton> stereoAgit;
    std::unique_ptr<MySelectAgitButton> directAgit;
    std::unique_ptr<MySelectAgitButton> xfadeAgit;
    std::unique_ptr<MySelectAgitButton> windowAgit;

    std::unique_ptr<MyJucePopup> waveformSelector;

private:
    /** The rows: one slider, value label, caption and agitation selector per parameter. */
    static constexpr int firstRow = TolvaneParam::transpose1;
    static constexpr int lastRow = TolvaneParam::window;
    static constexpr int numRows = lastRow - firstRow + 1;

    void createWidgets();
    void setUpWidgets();
    void bindWidgets();
    /** Midi with the popup-menu modifier opens the settings menu. */
    void midiButtonPressed() override;
    void showSettingsMenu();

    /** The rows, index i - firstRow for parameter i. */
    std::array<MyWidgetRow, numRows> rowWidgets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TolvaneComponent)
};
