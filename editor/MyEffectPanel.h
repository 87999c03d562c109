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
#include "MyPlace.h"
#include "MyPresetFiles.h"
#include "MyWidget.h"
#include "MyWidgetRow.h"
#include "MyWidgetTable.h"
#include "OSCConfigComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MyEditor;
class MyEffect;
class MyKnobLookAndFeel;

/**
    An effect's panel, built from its facts. The panel of an effect derives from this class, gives
    its Design (name, size, title, the few places and habits in which panels differ) and lists its
    widgets in `addWidgets` (MyWidgetTable: kind, name, text, parameter, place). Everything else is
    done here, alike for every panel: the shared widgets (preset strip with the interpolation time,
    super slider and cells, Save and Load, agitation group selector, knobs and switch, logo, Midi
    and the hidden OSC light, undo and redo, manual button, MIDI learn and OSC settings panels) and
    their bindings, the layout at every size, the painted ground, the elastic lines, the refresh
    from the effect's changed flags, the events of the widgets without a parameter, the keys, and
    the host's highlight and parameter-under-mouse query.

    A panel with a live display overrides `editorTick`, which reads the effect through a small
    interface the effect implements. Message thread only.
*/
class MyEffectPanel : public juce::Component,
                      public juce::ChangeListener,
                      public juce::Button::Listener
{
public:
    /** The family's manual, which every panel's manual button opens. */
    static constexpr const char* frenchManual = "Zarq Tools Orvell_Fr.pdf";
    static constexpr const char* englishManual = "Zarq Tools Orvell_Eng.pdf";

    /** Where the shared widgets sit: the preset strip, interpolation and agitation controls at the
        top of the right-hand column, undo and redo at its foot, the super-slider strip and the
        buttons along the bottom. Distances are from the left edge, or from the right or bottom edge
        or the centre where the name says; the panels differ by a pixel here and there. */
    struct SharedPlaces
    {
        int interpolationSliderFromRight = 23;
        int undoFromRight = 80;
        int historyFromBottom = 114;
        int superStripLeft = 7;
        int oscFromRight = 87;
        int sidePanelsLeftOfCentre = 125;
        int loadSpeedFromRight = 26;
        int groupSelectorTop = 181;
        /** The knobs; their labels lie 32 pixels lower, the agitation switch 50. */
        int agitationKnobsTop = 198;
        int redoRightOfUndo = 38;
    };

    /** What differs between the panels outside their widget tables. */
    struct Design
    {
        /** The component's name, its designed size, the extension of its preset files, and its
            title picture, centred in `titleBox` and never enlarged. */
        Design(const char* componentName, int designedWidth, int designedHeight, const char* presetFileExtension,
               const void* titlePicture, int titlePictureSize, const MyPlace& titlePlace)
            : name(componentName),
              width(designedWidth),
              height(designedHeight),
              presetFiles(presetFileExtension),
              title(titlePicture),
              titleSize(titlePictureSize),
              titleBox(titlePlace)
        {
        }

        const char* name;
        int width;
        int height;
        const char* presetFiles;
        const void* title;
        int titleSize;
        MyPlace titleBox;
        /** The agitation knobs: the family's knob picture, or the editor's default look. */
        bool pictureKnobs = false;
        /** Every refresh sets every bound widget from its parameter, changed or not. */
        bool refreshEveryValue = false;
        SharedPlaces places;
        /** The interpolation-time label opens no change gestures and shows no host highlight. */
        bool quietInterpolationLabel = false;
        /** The interpolation-time label opens no change gestures (it still shows the highlight). */
        bool interpolationLabelWithoutGestures = false;
        /** The host's highlight of LoadSpeed lights nothing. */
        bool unlitLoadSpeedSwitch = false;
        /** Midi with the popup-menu modifier offers MIDI learn and the OSC settings. */
        bool midiSettingsMenu = false;
        /** Ctrl+Z and Ctrl+Y undo and redo in every build (and nothing zooms); otherwise the
            standalone application's keys (MyStandaloneKeys). */
        bool historyKeysInEveryBuild = false;
        /** Undo and redo stay disabled after opening until the effect's next refresh. */
        bool historyDisabledUntilRefresh = false;
        /** The editor's getUIWidth and getUIHeight answer the panel's size (an older program record
            converted while the editor is open takes it); otherwise 0, no size. */
        bool sizeForConvertedRecords = false;
    };

    /** `editor` owns the panel and already holds the effect; the panel reaches it through it. A
        panel takes this constructor (`using MyEffectPanel::MyEffectPanel`) and offers its design as
        `static Design design()`; MyPanelEditor builds it and calls `open()`. */
    MyEffectPanel(MyEditor* editor, const Design& design);
    ~MyEffectPanel() override;

    /** Builds the panel's table, binds the shared widgets, sizes the panel to its design, takes the
        pictures, closes both side panels, takes the defaults and shows the effect in every widget.
        Once, right after construction. */
    void open();

    bool keyPressed(const juce::KeyPress& key) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    void resized() override;

    /** Sets the widgets of every parameter whose changed flag is set (reading clears it), or of
        every parameter where the design says so, then the super-slider cells, undo and redo, the
        MIDI learn panel and the OSC light. */
    void updateParametersFromFilter();
    /** The values Alt-click restores: the effect's defaults. */
    void initDefaultValues();
    /** Lights (colour index 0..3) or clears the host highlight on the widgets of `index`; the panel
        repaints when a widget took it. */
    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex);
    /** The parameter the host associates with `component`, -1 for none. */
    int getControlParameterIndex(juce::Component& component);
    /** The engine's 50 ms tick while the editor is open: live displays take the effect's
        latest. */
    virtual void editorTick() {}

    /** The size an older program record converted now takes: the panel's, where the design says
        so, else 0. */
    int getUIWidth() const { return design.sizeForConvertedRecords ? getWidth() : 0; }
    int getUIHeight() const { return design.sizeForConvertedRecords ? getHeight() : 0; }

    /** The agitation group (0..3) that the two knobs show, and its parameters. */
    int getAgitationGroup() const;
    int getAmplitudeIndex() const;
    int getSpeedIndex() const;

    /** Opens the MIDI learn panel (switching learning on, closing the OSC settings), or closes it
        when it is open. */
    void toggleMidiPanel();
    /** Opens the OSC settings panel in the MIDI panel's place. */
    void openOscPanel();
    /** Menu ids of the Midi button's settings menu. */
    enum SettingsMenuItem
    {
        menuMidi = 1,
        menuOsc = 2
    };
    /** What a choice in that menu does (0: nothing). */
    void settingsMenuItemChosen(int result);

    /** True when this build is the standalone application (the only one with key shortcuts, unless
        the design gives undo and redo keys to every build). */
    bool isStandalone() const;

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
    // The shared widgets; each panel's table says where they stand in its stacking order.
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

private:
    /** The panel's own widgets; declared after the shared ones, so they go first. */
    MyWidgetTable table;

public:
    /** The widgets' bindings to their parameters; declared after every widget, so they go
        first. */
    MyParameterBindings bindings;

protected:
    MyEffect& effect() const;

    /** The panel's own widgets, bottom to top, with the shared ones in their places. */
    virtual void addWidgets(MyWidgetTable& table) = 0;
    /** After the first layout: the pictures that pads and displays scale to their size. */
    virtual void takePictures() {}

    /** The slider, value label, caption and selector the table lists with `parameter`. */
    const MyWidgetRow& rowOf(int parameter) const { return table.rowOf(parameter); }

private:
    friend class MyWidgetTable;

    /** The parameters of the shared widgets, from the effect's parameter table. */
    struct SharedParameters
    {
        int preset = 0;
        int superSlider = 1;
        int interSpeed = 2;
        int loadSpeed = -1;
        int agitation = -1;
        std::array<int, 4> amplitudes{ { -1, -1, -1, -1 } };
        std::array<int, 4> speeds{ { -1, -1, -1, -1 } };
    };
    static SharedParameters sharedParametersOf(const MyEffect& effect);

    /** The amplitude or speed parameter of the agitation group shown. */
    MyBoundParameter agitationAmplitude() const;
    MyBoundParameter agitationSpeed() const;

    void bindSharedWidgets();
    void layOutSharedWidgets();
    void midiButtonPressed();
    void showSettingsMenu();

    const Design design;
    const SharedParameters shared;
    bool isOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyEffectPanel)
};
