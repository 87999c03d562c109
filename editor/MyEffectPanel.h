#pragma once

#include "MidiBindComponent.h"
#include "MyBoundParameter.h"
#include "MyJuceLabel.h"
#include "MyJucePopup.h"
#include "MyJucePresets.h"
#include "MyJuceSimpleTextButton.h"
#include "MyJuceSlider.h"
#include "MyJuceSuperPreset.h"
#include "MyManual.h"
#include "MyParameterBindings.h"
#include "MyPresetFiles.h"
#include "MyWidgetRow.h"
#include "OSCConfigComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <initializer_list>
#include <memory>

class MyEditor;
class MyEffect;
class MyKnobLookAndFeel;

/**
    What every effect panel has besides its own parameter widgets: the preset strip with the
    interpolation time, the super slider and its cells, Save and Load, the agitation group
    selector with its two knobs and the on/off button, the maker's logo, Midi and the hidden OSC
    light, undo and redo, the manual button, the MIDI learn and OSC settings panels, the painted
    pictures and the widgets' bindings; and what the panel does with them (events, refresh, keys,
    the host's highlight and query).

    A panel creates these widgets through the `make...` calls in its own order, which is the
    order from bottom to top, binds them with its own parameters and calls `showInitialState()`
    at the end of its constructor. Its own widgets go before the members here, so its destructor
    must call `bindings.clear()` first: the bindings stop listening to widgets that still exist.
    Message thread only.
*/
class MyEffectPanel : public juce::Component,
                      public juce::ChangeListener,
                      public juce::Button::Listener
{
public:
    /** The family's manual, which every panel's manual button opens. */
    static constexpr const char* frenchManual = "Zarq Tools Orvell_Fr.pdf";
    static constexpr const char* englishManual = "Zarq Tools Orvell_Eng.pdf";

    /** What differs between the panels in the shared part. */
    struct Design
    {
        const char* presetFileExtension;
        /** The agitation knobs: the family's knob picture, or the editor's default look. */
        bool pictureKnobs;
        /** The amplitude and speed parameters of agitation groups 1..4. */
        std::array<int, 4> agitationAmplitudes;
        std::array<int, 4> agitationSpeeds;
    };

    /** `editor` owns the panel and already holds the effect; the panel reaches it through it. */
    MyEffectPanel(const juce::String& componentName, MyEditor* editor, const Design& design);
    ~MyEffectPanel() override;

    /** Ctrl+Z, Ctrl+Y and Ctrl with plus or minus, in the standalone application only. */
    bool keyPressed(const juce::KeyPress& key) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    /** Sets the widgets of every parameter whose changed flag is set (reading clears it), then
        the super-slider cells, undo and redo, the MIDI learn panel and the OSC light. */
    void updateParametersFromFilter();
    /** The values Alt-click restores: the effect's defaults. */
    void initDefaultValues();
    /** Lights (colour index 0..3) or clears the host highlight on the widgets of `index`. */
    virtual void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex);
    /** The parameter the host associates with `component`, -1 for none. */
    int getControlParameterIndex(juce::Component& component);

    /** The agitation group (0..3) that the two knobs show, and its parameters. */
    int getAgitationGroup() const;
    int getAmplitudeIndex() const;
    int getSpeedIndex() const;

    /** Opens the MIDI learn panel (switching learning on), or closes it when it is open. */
    virtual void toggleMidiPanel();

    /** The part whose proportions a Shift-resize keeps; null for the whole panel. */
    virtual juce::Component* resizeRatioComponent() { return nullptr; }

    /** Loads a picture of the panel from the embedded resources. */
    static juce::Image picture(const void* data, int size);

    MyEditor* editor;
    /** What the manual button opens (tests replace its folder and opener). */
    MyManual manual;

    juce::Image familyLogo;
    juce::Image titleImage;
    juce::Image makerLogo;
    juce::Image makerBadge;

protected:
    /** Declared before the knobs that use it, so it goes after them. */
    std::unique_ptr<MyKnobLookAndFeel> knobLook;
    std::unique_ptr<MyPresetFiles> presetFiles;

public:
    //==============================================================================================
    // The shared widgets; each panel creates them in its own order.
    std::unique_ptr<MyJucePresets> presets;
    std::unique_ptr<MyJuceSlider> interSpeedSlider;
    std::unique_ptr<MyJuceLabel> interSpeedLabel;
    std::unique_ptr<MyJuceSimpleTextButton> loadSpeedButton;
    std::unique_ptr<MyJuceSuperPreset> superPreset;
    std::unique_ptr<MyJuceSlider> superSlider;
    std::unique_ptr<MyJuceSimpleTextButton> saveButton;
    std::unique_ptr<MyJuceSimpleTextButton> loadButton;
    std::unique_ptr<juce::Slider> agitDepthKnob;
    std::unique_ptr<MyJuceSimpleTextButton> agitationButton;
    std::unique_ptr<MyJuceLabel> agitDepthLabel;
    std::unique_ptr<juce::Slider> agitSpeedKnob;
    std::unique_ptr<MyJuceLabel> agitSpeedLabel;
    std::unique_ptr<juce::ImageButton> logoButton;
    std::unique_ptr<MidiBindComponent> midiPanel;
    std::unique_ptr<MyJucePopup> agitGroupSelector;
    std::unique_ptr<MyJuceSimpleTextButton> midiButton;
    std::unique_ptr<MyJuceSimpleTextButton> oscButton;
    std::unique_ptr<MyJuceSimpleTextButton> undoButton;
    std::unique_ptr<MyJuceSimpleTextButton> redoButton;
    std::unique_ptr<juce::ImageButton> manualButton;
    std::unique_ptr<OSCConfigComponent> oscPanel;

    /** The widgets' bindings to their parameters; declared after the shared widgets, so they go
        first (the panel's own widgets go earlier still: see the class comment). */
    MyParameterBindings bindings;

protected:
    MyEffect& effect() const;

    /** The amplitude or speed parameter of the agitation group shown. */
    MyBoundParameter agitationAmplitude() const;
    MyBoundParameter agitationSpeed() const;

    /** Midi pressed: the MIDI learn panel opens or closes; a panel with more to offer there
        overrides this. */
    virtual void midiButtonPressed();

    //==============================================================================================
    // Creation of the shared widgets, each call adding them on top of what exists.
    void makePresets();
    /** The interpolation-time slider, its value label and the memory-recall button. */
    void makeInterpolationControls();
    void makeSuperPreset();
    void makeSuperSlider();
    /** Save and Load. */
    void makeFileButtons();
    /** The depth knob, the agitation on/off button, the depth label, the speed knob and label. */
    void makeAgitationControls();
    /** The maker's logo, which opens the about box; `onEveryState` draws the logo also while
        the mouse is over it or presses it. */
    void makeLogoButton(bool onEveryState);
    void makeMidiPanel();
    /** The agitation group selector with its four groups. */
    void makeGroupSelector();
    /** Midi, and the OSC button that only serves as the activity light (hidden). */
    void makeMidiAndOscButtons(const juce::String& oscTooltip);
    /** Undo and redo. */
    void makeHistoryButtons();
    void makeManualButton();
    void makeOscPanel();

    /** Binds a row's slider and value label to `parameter` and its selector to
        `agitationSelector`. */
    void bindRow(const MyWidgetRow& row, int parameter, int agitationSelector);

    /** The end of a panel's constructor: both side panels closed, the defaults taken and every
        widget showing the effect. */
    void showInitialState();

    /** Where the shared widgets sit: the preset strip, interpolation and agitation controls at
        the top of the right-hand column, undo and redo at its foot, the super-slider strip and the
        buttons along the bottom. Distances are from the left edge, or from the right or bottom
        edge or the centre where the name says; the panels differ by a pixel here and there. */
    struct SharedPlaces
    {
        int interpolationSliderFromRight = 23;
        int undoFromRight = 80;
        int historyFromBottom = 114;
        int superStripLeft = 7;
        int oscFromRight = 87;
        int sidePanelsLeftOfCentre = 125;
    };
    /** Lays out the shared widgets for the panel's present size. */
    void layOutSharedWidgets(const SharedPlaces& places);

    /** The shared ground with the title centred in `titleBox` (never enlarged), then the light
        faces of `lightFrames`. */
    void paintGround(juce::Graphics& g, juce::Rectangle<int> titleBox,
                     std::initializer_list<const juce::Component*> lightFrames);

private:
    std::array<int, 4> agitationAmplitudes;
    std::array<int, 4> agitationSpeeds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyEffectPanel)
};
