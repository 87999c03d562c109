#pragma once

#include "BelvoxView.h"

#include "editor/MidiBindComponent.h"
#include "editor/MyJuceLabel.h"
#include "editor/MyJucePopup.h"
#include "editor/MyJucePresets.h"
#include "editor/MyJuceSimpleTextButton.h"
#include "editor/MyJuceSlider.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MyJuceSuperPreset.h"
#include "editor/MyManual.h"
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
    The Belvox panel, designed at 580 x 380 and laid out for any size: the band pad with the
    filter display under it and the Low and High values on the left, the eight parameter rows in
    the middle, the preset strip, interpolation and agitation controls on the right, and the
    super slider with the buttons along the bottom.

    The effect is the only source of what is shown. Each widget that drives a parameter has its
    binding from the kit; the panel lays them out and keeps its own cases: the pad drives Center
    and Width, which the effect couples to Low and High, the agitation knobs and their labels
    show the group picked in the group selector, and the filter display takes the effect's
    filters at every editor tick. Message thread only.
*/
class BelvoxComponent : public juce::Component,
                        public juce::ChangeListener,
                        public juce::Button::Listener
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 380;
    /** Belvox's preset files and manuals. */
    static constexpr const char* presetFileExtension = "zqf";
    static constexpr const char* frenchManual = "Zarq Tools Orvell_Fr.pdf";
    static constexpr const char* englishManual = "Zarq Tools Orvell_Eng.pdf";
    /** The eight parameter rows, top to bottom. */
    static constexpr int numRows = 8;

    /** `editor` owns the panel and already holds the effect; the panel reaches it through it. */
    explicit BelvoxComponent(MyEditor* editor);
    ~BelvoxComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    /** Ctrl+Z, Ctrl+Y and Ctrl with plus or minus, in the standalone application only. */
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    /** Sets the widgets of every parameter whose changed flag is set (reading clears it). */
    void updateParametersFromFilter();
    /** Gives the filter display the effect's filters and their peaks since the last call. */
    void updateBelvoxView();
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

    /** Opens the MIDI learn panel (switching learning on), or closes it when it is open. */
    void toggleMidiPanel();

    /** What the manual button opens (tests replace its folder and opener). */
    MyManual manual { frenchManual, englishManual };

    /** The row widgets, top to bottom, and the parameter of row `r`. */
    MyJuceSlider* rowSlider(int r) const { return rowSliders[r]; }
    MyJuceLabel* rowLabel(int r) const { return rowLabels[r]; }
    juce::Label* rowCaption(int r) const { return rowCaptions[r]; }
    MySelectAgitButton* rowAgit(int r) const { return rowAgits[r]; }
    static int rowParameter(int r);

    //==============================================================================================
    // Members, in the order of creation (which is also the order from bottom to top).
    MyEditor* editor;

    std::unique_ptr<juce::Component> cadreValeurs;
    std::unique_ptr<juce::Component> cadreLabel;
    std::unique_ptr<juce::Component> cadreDisplay;
    std::unique_ptr<MyJucePresets> presets;
    std::unique_ptr<MyJuceSlider> interSpeedSlider;
    std::unique_ptr<MyJuceLabel> interSpeedLabel;
    std::unique_ptr<MyJuceSimpleTextButton> loadSpeedButton;
    std::unique_ptr<MyJuceSuperPreset> superPreset;
    std::unique_ptr<MyJuceSlider> superSlider;
    std::unique_ptr<MyJuceSlider2D> bandPad;
    std::unique_ptr<BelvoxView> belvoxView;
    std::unique_ptr<MyJuceLabel> lowLabel;
    std::unique_ptr<MyJuceLabel> highLabel;

    std::unique_ptr<MyJuceSlider> gainSlider;
    std::unique_ptr<MyJuceSlider> mixSlider;
    std::unique_ptr<MyJuceSlider> filtersSlider;
    std::unique_ptr<MyJuceSlider> curveSlider;
    std::unique_ptr<MyJuceSlider> randomSlider;
    std::unique_ptr<MyJuceSlider> rateSlider;
    std::unique_ptr<MyJuceSlider> resonanceSlider;
    std::unique_ptr<MyJuceSlider> stereoSlider;

    std::unique_ptr<MyJuceLabel> gainLabel;
    std::unique_ptr<MyJuceLabel> mixLabel;
    std::unique_ptr<MyJuceLabel> filtersLabel;
    std::unique_ptr<MyJuceLabel> curveLabel;
    std::unique_ptr<MyJuceLabel> randomLabel;
    std::unique_ptr<MyJuceLabel> rateLabel;
    std::unique_ptr<MyJuceLabel> resonanceLabel;
    std::unique_ptr<MyJuceLabel> stereoLabel;

    std::unique_ptr<MyJuceSimpleTextButton> saveButton;
    std::unique_ptr<MyJuceSimpleTextButton> loadButton;
    std::unique_ptr<juce::Slider> agitDepthKnob;
    std::unique_ptr<MyJuceSimpleTextButton> agitationButton;
    std::unique_ptr<MyJuceLabel> agitDepthLabel;
    std::unique_ptr<juce::Slider> agitSpeedKnob;
    std::unique_ptr<MyJuceLabel> agitSpeedLabel;

    std::unique_ptr<juce::Label> lowCaption;
    std::unique_ptr<juce::Label> highCaption;
    std::unique_ptr<juce::Label> gainCaption;
    std::unique_ptr<juce::Label> mixCaption;
    std::unique_ptr<juce::Label> filtersCaption;
    std::unique_ptr<juce::Label> curveCaption;
    std::unique_ptr<juce::Label> randomCaption;
    std::unique_ptr<juce::Label> rateCaption;
    std::unique_ptr<juce::Label> resonanceCaption;
    std::unique_ptr<juce::Label> stereoCaption;

    std::unique_ptr<MySelectAgitButton> lowAgit;
    std::unique_ptr<MySelectAgitButton> highAgit;
    std::unique_ptr<MySelectAgitButton> gainAgit;
    std::unique_ptr<MySelectAgitButton> mixAgit;
    std::unique_ptr<MySelectAgitButton> filtersAgit;
    std::unique_ptr<MySelectAgitButton> curveAgit;
    std::unique_ptr<MySelectAgitButton> randomAgit;
    std::unique_ptr<MySelectAgitButton> rateAgit;
    std::unique_ptr<MySelectAgitButton> resonanceAgit;
    std::unique_ptr<MySelectAgitButton> stereoAgit;

    std::unique_ptr<juce::ImageButton> logoButton;
    std::unique_ptr<MidiBindComponent> midiPanel;
    std::unique_ptr<MyJucePopup> agitGroupSelector;
    std::unique_ptr<MyJuceSimpleTextButton> midiButton;
    std::unique_ptr<MyJuceSimpleTextButton> oscButton;
    std::unique_ptr<OSCConfigComponent> oscPanel;
    std::unique_ptr<MyJuceSimpleTextButton> undoButton;
    std::unique_ptr<MyJuceSimpleTextButton> redoButton;
    std::unique_ptr<juce::ImageButton> manualButton;

    juce::Image familyLogo;
    juce::Image titleImage;
    juce::Image makerLogo;
    juce::Image makerBadge;
    /** The ground of the pad and of the filter display. */
    juce::Image ground;

    /** The widgets' bindings to their parameters; declared after the widgets, so they go first. */
    MyParameterBindings bindings;

private:
    MyEffect& effect() const;
    void createWidgets();
    void setUpWidgets();
    void bindWidgets();
    /** The amplitude or speed parameter of the agitation group shown. */
    MyBoundParameter agitationAmplitude() const;
    MyBoundParameter agitationSpeed() const;

    MyJuceSlider* rowSliders[numRows] = {};
    MyJuceLabel* rowLabels[numRows] = {};
    juce::Label* rowCaptions[numRows] = {};
    MySelectAgitButton* rowAgits[numRows] = {};

    std::unique_ptr<MyKnobLookAndFeel> knobLook;
    std::unique_ptr<MyPresetFiles> presetFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BelvoxComponent)
};
