#pragma once

#include "FFTDisplay.h"
#include "RastrelParameters.h"

#include "editor/MidiBindComponent.h"
#include "editor/MyJuceLabel.h"
#include "editor/MyJucePopup.h"
#include "editor/MyJucePresets.h"
#include "editor/MyJuceSimpleTextButton.h"
#include "editor/MyJuceSlider.h"
#include "editor/MyJuceSuperPreset.h"
#include "editor/MyJuceVuMeter.h"
#include "editor/MyManual.h"
#include "editor/MyParameterBindings.h"
#include "editor/MyPresetFiles.h"
#include "editor/MySelectAgitButton.h"
#include "editor/OSCConfigComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MyEditor;
class MyEffect;

/**
    The Rastrel panel, designed at 580 x 377 and laid out for any size: the gain and mix faders
    beside the spectrum display and level meter at the top, the three filter columns (frequency,
    resonance, low-pass of the five combs, each under its master) below them, the preset strip,
    interpolation and agitation controls on the right, and the super slider with the buttons along
    the bottom. The filter columns share the width beyond the fixed right-hand column.

    The effect is the only source of the values shown. Each widget that drives a parameter has its
    binding from the kit; the panel lays them out, feeds the meter and the spectrum on every
    editor tick, and keeps its own cases: the agitation knobs and their labels show the group
    chosen in the group selector, and the interpolation-time label steps without a gesture.
    Message thread only.
*/
class RastrelComponent : public juce::Component,
                         public juce::ChangeListener,
                         public juce::Button::Listener
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 377;
    static constexpr int numCombs = RastrelParam::numCombs;
    /** Rastrel's preset files and manuals. */
    static constexpr const char* presetFileExtension = "zqr";
    static constexpr const char* frenchManual = "Zarq Tools Orvell_Fr.pdf";
    static constexpr const char* englishManual = "Zarq Tools Orvell_Eng.pdf";

    /** `editor` owns the panel; the panel reaches the effect through it. */
    explicit RastrelComponent(MyEditor* editor);
    ~RastrelComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    /** Ctrl+Z, Ctrl+Y and Ctrl with plus or minus, in the standalone application only. */
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    /** Sets the widgets of every parameter whose changed flag is set (reading clears it). */
    void updateParametersFromFilter();
    /** The effect's latest level into the meter (none: the meter stays) and its latest spectrum
        into the display. Every editor tick. */
    void updateVuMeter();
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

    /** What the manual button opens (tests replace its folder and opener). */
    MyManual manual { frenchManual, englishManual };

    //==============================================================================================
    // Widgets, in the order of creation (which is also the order from bottom to top).
    MyEditor* editor;

    std::unique_ptr<juce::Component> cadreHaut;
    std::unique_ptr<juce::Component> leftColumnFrame;
    std::unique_ptr<juce::Component> upperFrame;
    std::unique_ptr<MyJuceLabel> mixLabel;
    std::unique_ptr<juce::Component> cadreBas;
    std::unique_ptr<juce::Component> lowPassColumnFrame;
    std::unique_ptr<juce::Component> cadreLabelLP;
    std::unique_ptr<juce::Component> cadreLabelRes;
    std::unique_ptr<juce::Component> frequencyColumnFrame;
    std::unique_ptr<juce::Component> cadreLabelFreq;
    std::unique_ptr<juce::Component> displayFrame;
    std::unique_ptr<juce::Component> resonanceColumnFrame;
    std::unique_ptr<MyJucePresets> presets;
    std::unique_ptr<MyJuceSlider> interSpeedSlider;
    std::unique_ptr<MyJuceLabel> interSpeedLabel;
    std::unique_ptr<MyJuceSimpleTextButton> loadSpeedButton;
    std::unique_ptr<MyJuceSuperPreset> superPreset;
    std::unique_ptr<MyJuceSlider> superSlider;
    std::unique_ptr<MyJuceLabel> gainLabel;
    std::unique_ptr<MyJuceLabel> masterFrequencyLabel;
    std::array<std::unique_ptr<MyJuceLabel>, numCombs> frequencyLabels;
    std::unique_ptr<MyJuceLabel> masterResonanceLabel;
    std::array<std::unique_ptr<MyJuceLabel>, numCombs> resonanceLabels;
    std::unique_ptr<MyJuceLabel> masterLowPassLabel;
    std::array<std::unique_ptr<MyJuceLabel>, numCombs> lowPassLabels;
    std::unique_ptr<MyJuceSlider> gainSlider;
    std::unique_ptr<MyJuceSlider> masterFrequencySlider;
    std::array<std::unique_ptr<MyJuceSlider>, numCombs> frequencySliders;
    std::unique_ptr<MyJuceSlider> mixSlider;
    std::unique_ptr<MyJuceSlider> masterResonanceSlider;
    std::array<std::unique_ptr<MyJuceSlider>, numCombs> resonanceSliders;
    std::unique_ptr<MyJuceSlider> masterLowPassSlider;
    std::array<std::unique_ptr<MyJuceSlider>, numCombs> lowPassSliders;
    std::unique_ptr<MyJuceVuMeter> vuMeter;
    std::unique_ptr<MyJuceSimpleTextButton> saveButton;
    std::unique_ptr<MyJuceSimpleTextButton> loadButton;
    std::unique_ptr<juce::Label> gainCaption;
    std::unique_ptr<juce::Label> masterFrequencyCaption;
    std::array<std::unique_ptr<juce::Label>, numCombs> frequencyCaptions;
    std::unique_ptr<juce::Label> mixCaption;
    std::unique_ptr<juce::Label> masterResonanceCaption;
    std::array<std::unique_ptr<juce::Label>, numCombs> resonanceCaptions;
    std::unique_ptr<juce::Label> masterLowPassCaption;
    std::array<std::unique_ptr<juce::Label>, numCombs> lowPassCaptions;
    std::unique_ptr<juce::Slider> agitDepthKnob;
    std::unique_ptr<MyJuceSimpleTextButton> agitationButton;
    std::unique_ptr<MyJuceLabel> agitDepthLabel;
    std::unique_ptr<juce::Slider> agitSpeedKnob;
    std::unique_ptr<MyJuceLabel> agitSpeedLabel;
    std::unique_ptr<FFTDisplay> fftDisplay;
    /** The selectors of parameters 27..44 (Master Freq Agit .. LP5 Agit), in that order. */
    std::array<std::unique_ptr<MySelectAgitButton>, 18> filterAgits;
    std::unique_ptr<MySelectAgitButton> gainAgit;
    std::unique_ptr<MySelectAgitButton> mixAgit;
    std::unique_ptr<juce::ImageButton> aboutButton;
    std::unique_ptr<MidiBindComponent> midiPanel;
    std::unique_ptr<MyJucePopup> agitGroupSelector;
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

    /** The slider, value label and agitation selector of filter parameter 5..22 (null outside). */
    MyJuceSlider* getFilterSlider(int index) const;
    MyJuceLabel* getFilterLabel(int index) const;
    MySelectAgitButton* getFilterAgit(int index) const;

private:
    MyEffect& effect() const;
    void createWidgets();
    void setUpWidgets();
    void bindWidgets();
    /** The amplitude or speed parameter of the agitation group shown. */
    MyBoundParameter agitationAmplitude() const;
    MyBoundParameter agitationSpeed() const;

    std::unique_ptr<MyPresetFiles> presetFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RastrelComponent)
};
