#pragma once

#include "VantrelControl.h"
#include "VantrelParameters.h"

#include "editor/MidiBindComponent.h"
#include "editor/MyJuceLabel.h"
#include "editor/MyJucePopup.h"
#include "editor/MyJucePresets.h"
#include "editor/MyJuceSimpleTextButton.h"
#include "editor/MyJuceSlider.h"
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
class VantrelComponent : public juce::Component,
                         public juce::ChangeListener,
                         public juce::Button::Listener
{
public:
    static constexpr int designedWidth = 550;
    static constexpr int designedHeight = 380;
    static constexpr const char* presetFileExtension = "zqv";
    static constexpr const char* frenchManual = "Zarq Tools Orvell_Fr.pdf";
    static constexpr const char* englishManual = "Zarq Tools Orvell_Eng.pdf";

    /** `editor` owns the panel and already holds its effect. */
    explicit VantrelComponent(MyEditor* editor);
    ~VantrelComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    /** Ctrl+Z and Ctrl+Y: the effect's undo and redo, their result; every other key false. */
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;

    /** Sets the widgets of every parameter whose changed flag is set (reading clears it). */
    void updateParametersFromFilter();
    /** The pad shows where the sources are now (every editor tick). */
    void updateVantrelControl();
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

    /** The rows, top to bottom (0..6): their parameter and widgets. */
    static constexpr int numRows = 7;
    static int rowParameter(int row);
    MyJuceSlider* getRowSlider(int row) const;
    MyJuceLabel* getRowLabel(int row) const;
    juce::Label* getRowCaption(int row) const;
    MySelectAgitButton* getRowAgit(int row) const;

    /** Opens the MIDI learn panel (switching learning on), or closes it when it is open. */
    void toggleMidiPanel();

    //==============================================================================================
    // Widgets, in the order of creation (which is also the order from bottom to top).
    MyEditor* editor;

    std::unique_ptr<juce::Component> cadreValeurs;
    std::unique_ptr<juce::Component> cadreLabel;
    std::unique_ptr<juce::Component> cadreDisplay;
    std::unique_ptr<MyJucePresets> presets;
    std::unique_ptr<MyJuceSlider> interSpeedSlider;
    std::unique_ptr<MyJuceLabel> interSpeedLabel;
    std::unique_ptr<MyJuceSimpleTextButton> loadSpeedButton;
    std::unique_ptr<MyJuceSlider> superSlider;
    std::unique_ptr<MyJuceSuperPreset> superPreset;
    std::unique_ptr<VantrelControl> pad;
    std::unique_ptr<MyJuceSimpleTextButton> saveButton;
    std::unique_ptr<MyJuceSimpleTextButton> loadButton;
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
    std::unique_ptr<juce::Slider> agitDepthKnob;
    std::unique_ptr<MyJuceSimpleTextButton> agitationButton;
    std::unique_ptr<MyJuceLabel> agitDepthLabel;
    std::unique_ptr<juce::Slider> agitSpeedKnob;
    std::unique_ptr<MyJuceLabel> agitSpeedLabel;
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
    std::unique_ptr<juce::ImageButton> logoButton;
    std::unique_ptr<MidiBindComponent> midiPanel;
    std::unique_ptr<MyJucePopup> agitGroupSelector;
    std::unique_ptr<MyJuceSimpleTextButton> midiButton;
    std::unique_ptr<MyJuceSimpleTextButton> oscButton;
    std::unique_ptr<juce::Label> vantrelVariationCaption;
    std::unique_ptr<MyJuceSlider> vantrelVariationSlider;
    std::unique_ptr<MyJuceSlider> followingTimeSlider;
    std::unique_ptr<MyJuceSlider> circleAmplitudeSlider;
    std::unique_ptr<MyJuceSlider> circleFrequencySlider;
    std::unique_ptr<MyJuceSlider> separationSlider;
    std::unique_ptr<MyJuceSlider> phaseSlider;
    std::unique_ptr<MyJuceSlider> amplitudeVariationSlider;
    std::unique_ptr<MyJuceSimpleTextButton> undoButton;
    std::unique_ptr<MyJuceSimpleTextButton> redoButton;
    std::unique_ptr<juce::ImageButton> manualButton;
    std::unique_ptr<OSCConfigComponent> oscPanel;

    juce::Image familyLogo;
    juce::Image titleImage;
    juce::Image makerLogo;
    juce::Image makerBadge;
    juce::Image padBackground;

    /** The widgets' bindings to their parameters; declared after the widgets, so they go first. */
    MyParameterBindings bindings;

private:
    MyEffect& effect() const;
    void createWidgets();
    void setUpWidgets();
    void bindWidgets();
    MyBoundParameter agitationAmplitude() const;
    MyBoundParameter agitationSpeed() const;

    /** Row tables, top to bottom. */
    MyJuceSlider* rowSliders[numRows] = {};
    MyJuceLabel* rowLabels[numRows] = {};
    juce::Label* rowCaptions[numRows] = {};
    MySelectAgitButton* rowAgits[numRows] = {};

    /** The effect as the processor that reports the sources' positions (null for another). */
    Vantrel* vantrel = nullptr;
    std::unique_ptr<MyKnobLookAndFeel> knobLook;
    std::unique_ptr<MyPresetFiles> presetFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantrelComponent)
};
