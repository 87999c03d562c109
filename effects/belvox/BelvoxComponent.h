#pragma once

#include "BelvoxView.h"

#include "editor/MyEffectPanel.h"
#include "editor/MyJuceSlider2D.h"
#include "editor/MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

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
class BelvoxComponent : public MyEffectPanel
{
public:
    static constexpr int designedWidth = 580;
    static constexpr int designedHeight = 380;
    /** Belvox's preset files. */
    static constexpr const char* presetFileExtension = "zqf";
    /** The eight parameter rows, top to bottom. */
    static constexpr int numRows = 8;

    /** `editor` owns the panel and already holds the effect; the panel reaches it through it. */
    explicit BelvoxComponent(MyEditor* editor);
    ~BelvoxComponent() override;

    void paint(juce::Graphics&) override;
    void paintOverChildren(juce::Graphics&) override;
    void resized() override;

    /** Gives the filter display the effect's filters and their peaks since the last call. */
    void updateBelvoxView();
    /** Lights (colour index 0..3) or clears the host highlight on the widgets of `index`; the
        pad's parameters and Type have none. */
    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) override;

    /** The row widgets, top to bottom, and the parameter of row `r`. */
    MyJuceSlider* rowSlider(int r) const { return rowWidgets[(size_t) r].slider; }
    MyJuceLabel* rowLabel(int r) const { return rowWidgets[(size_t) r].label; }
    juce::Label* rowCaption(int r) const { return rowWidgets[(size_t) r].caption; }
    MySelectAgitButton* rowAgit(int r) const { return rowWidgets[(size_t) r].agit; }
    static int rowParameter(int r);

    //==============================================================================================
    // The panel's own widgets, created in this order among the shared widgets of MyEffectPanel:
    // bottom to top, the frames, presets, interpolation controls, super preset and slider, the
    // pad, the filter display, Low and High, the row sliders and labels, Save and Load, the
    // agitation controls, the captions and selectors, the logo, the MIDI panel, the group
    // selector, Midi and OSC, the OSC panel, undo and redo, and the manual button.

    std::unique_ptr<juce::Component> cadreValeurs;
    std::unique_ptr<juce::Component> cadreLabel;
    std::unique_ptr<juce::Component> cadreDisplay;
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


    /** The ground of the pad and of the filter display. */
    juce::Image ground;

private:
    void createWidgets();
    void setUpWidgets();
    void bindWidgets();

    std::array<MyWidgetRow, numRows> rowWidgets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BelvoxComponent)
};
