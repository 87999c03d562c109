#pragma once

#include "TolvaneParameters.h"

#include "editor/MidiBindComponent.h"
#include "editor/MyJuceLabel.h"
#include "editor/MyJucePopup.h"
#include "editor/MyJucePresets.h"
#include "editor/MyJuceSimpleTextButton.h"
#include "editor/MyJuceSlider.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MyJuceSuperPreset.h"
#include "editor/MyManual.h"
#include "editor/MyOscLight.h"
#include "editor/MyPanelCommon.h"
#include "editor/MyParameterBindings.h"
#include "editor/MyPresetFiles.h"
#include "editor/MySelectAgitButton.h"
#include "editor/OSCConfigComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MyEditor;
class MyEffect;
class MyKnobLookAndFeel;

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
class TolvaneComponent : public juce::Component,
                         public juce::ChangeListener,
                         public juce::Button::Listener
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 380;
    /** Tolvane's preset files and manuals. */
    static constexpr const char* presetFileExtension = "zqt";
    static constexpr const char* frenchManual = "Zarq Tools Orvell_Fr.pdf";
    static constexpr const char* englishManual = "Zarq Tools Orvell_Eng.pdf";

    /** `editor` owns the panel; the panel reaches the effect through it. */
    explicit TolvaneComponent(MyEditor* editor);
    ~TolvaneComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    /** Ctrl+Z, Ctrl+Y and Ctrl with plus or minus, in the standalone application only. */
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    /** Sets the widgets of every parameter whose changed flag is set (reading clears it). */
    void updateParametersFromFilter();
    /** The values Alt-click restores: the effect's defaults. */
    void initDefaultValues();
    /** Lights (colour index 0..3) or clears the host highlight on the widgets of `index`. */
    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex);
    /** The parameter the host associates with `component`, -1 for none. */
    int getControlParameterIndex(juce::Component& component);

    /** The agitation group (0..3) that the two knobs show, and its parameters. */
    int getAgitationGroup() const;
    int getAmplitudeIndex() const;
    int getSpeedIndex() const;

    /** True when this build is the standalone application (the only one with key shortcuts). */
    bool isStandalone() const;

    /** What the manual button opens (tests replace its folder and opener). */
    MyManual manual { frenchManual, englishManual };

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
    /** Opens the MIDI learn panel (switching learning on), or closes it when it is open. */
    void toggleMidiPanel();
    /** Opens the OSC settings panel in the MIDI panel's place. */
    void openOscPanel();

    //==============================================================================================
    // Members, in the order of creation (which is also the order from bottom to top).
    juce::Image padBackground;
    MyEditor* editor;

    std::unique_ptr<juce::Component> cadreLabel2;
    std::unique_ptr<juce::Component> cadreDisplay;
    std::unique_ptr<MySelectAgitButton> gain2Agit;
    std::unique_ptr<MyJuceLabel> gain2Label;
    std::unique_ptr<MyJuceSlider> gain2Slider;
    std::unique_ptr<juce::Label> gain2Caption;
    std::unique_ptr<juce::Component> cadreValeurs;
    std::unique_ptr<MyJuceLabel> delay2Label;
    std::unique_ptr<juce::Component> cadreLabel1;
    std::unique_ptr<MyJucePresets> presets;
    std::unique_ptr<MyJuceSlider> interSpeedSlider;
    std::unique_ptr<MyJuceLabel> interSpeedLabel;
    std::unique_ptr<MyJuceSimpleTextButton> loadSpeedButton;
    std::unique_ptr<MyJuceSuperPreset> superPreset;
    std::unique_ptr<MyJuceSlider> superSlider;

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
    std::unique_ptr<MyJuceSimpleTextButton> saveButton;
    std::unique_ptr<MyJuceSimpleTextButton> loadButton;
    std::unique_ptr<juce::Slider> agitDepthKnob;
    std::unique_ptr<MyJuceSimpleTextButton> agitationButton;
    std::unique_ptr<MyJuceLabel> agitDepthLabel;
    std::unique_ptr<juce::Slider> agitSpeedKnob;
    std::unique_ptr<MyJuceLabel> agitSpeedLabel;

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

    std::unique_ptr<juce::ImageButton> logoButton;
    std::unique_ptr<MidiBindComponent> midiPanel;
    std::unique_ptr<MyJucePopup> agitGroupSelector;
    std::unique_ptr<MyJucePopup> waveformSelector;
    std::unique_ptr<MyJuceSimpleTextButton> midiButton;
    std::unique_ptr<MyJuceSimpleTextButton> oscButton;
    std::unique_ptr<MyJuceSimpleTextButton> undoButton;
    std::unique_ptr<MyJuceSimpleTextButton> redoButton;
    std::unique_ptr<juce::ImageButton> manualButton;
    std::unique_ptr<OSCConfigComponent> oscPanel;

    juce::Image familyLogo;
    juce::Image titleImage;
    juce::Image makerLogo;
    juce::Image makerBadge;

    /** The widgets' bindings to their parameters; declared after the widgets, so they go first. */
    MyParameterBindings bindings;

private:
    /** The rows: one slider, value label, caption and agitation selector per parameter. */
    static constexpr int firstRow = TolvaneParam::transpose1;
    static constexpr int lastRow = TolvaneParam::window;
    static constexpr int numRows = lastRow - firstRow + 1;

    MyEffect& effect() const;
    void createWidgets();
    void setUpWidgets();
    void bindWidgets();
    /** The amplitude or speed parameter of the agitation group shown. */
    MyBoundParameter agitationAmplitude() const;
    MyBoundParameter agitationSpeed() const;
    void showSettingsMenu();

    /** Row tables, index i - firstRow for parameter i. */
    MyJuceSlider* rowSliders[numRows] = {};
    MyJuceLabel* rowLabels[numRows] = {};
    juce::Label* rowCaptions[numRows] = {};
    MySelectAgitButton* rowAgits[numRows] = {};

    std::unique_ptr<MyKnobLookAndFeel> knobLook;
    std::unique_ptr<MyPresetFiles> presetFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TolvaneComponent)
};
