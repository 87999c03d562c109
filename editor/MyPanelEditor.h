#pragma once

#include "MyEditor.h"
#include "MyEffect.h"
#include "MyHighlightColours.h"

#include <cstdint>

/**
    Every effect's editor: a thin shell around the effect's panel, held by value: built right
    after the MyEditor base and gone before it. The editor opens at the effect's stored size
    (never below the panel's designed size), keeps the panel filling it, writes its unscaled size
    back into the effect at every resize, and forwards the refresh, the engine's 50 ms tick, the
    host's control highlight (showing the panel first) and the parameter-under-mouse query to the
    panel. The one-step changes of the value labels are MyEditor's, through the parameter table.
    An effect's `createEditor` returns `MyPanelEditor<ItsPanel>::create(*this)`. Message thread
    only.

    `Panel` is built from the editor and its `static design()`, then opened (`open()`), and
    offers `designedWidth`, `designedHeight`, `updateParametersFromFilter()`, `editorTick()`,
    `SetControlHighliteInfo(long, short, short)`, `getControlParameterIndex(juce::Component&)`
    and `resizeRatioComponent()` (MyEffectPanel has them all but the designed size and design).
*/
template <typename Panel>
class MyPanelEditor : public MyEditor
{
public:
    explicit MyPanelEditor(MyEffect* effect) : MyEditor(effect), panel(this, Panel::design())
    {
        panel.open();
        addAndMakeVisible(panel);

        // Minimum size, ratio component (the part whose proportions a Shift-resize keeps),
        // resize corner and the stored opening size.
        openWithPanel(panel, panel.resizeRatioComponent());
        if (effect->IsAS())
        {
            // Hosts that render the effect offline as a file process show no resize corner.
            removeChildComponent(resizeCorner.get());
            resizeCorner.reset();
        }
        // Hosts that resize the editor themselves go through the same constrainer: never below
        // the panel's designed size, proportions kept while Shift is held.
        setConstrainer(&boundsConstrainer);
    }

    void resized() override
    {
        layoutPanel(panel);
        // Lay out even when the size did not change.
        panel.resized();
    }

    /** A new editor of `effect` with the host's highlights shown, for `createEditor`. */
    static juce::AudioProcessorEditor* create(MyEffect& effect)
    {
        auto* editor = new MyPanelEditor(&effect);
        effect.RefreshHighlight(editor);
        return editor;
    }

    void updateParametersFromFilter() override { panel.updateParametersFromFilter(); }

    /** The engine's 50 ms tick: the panel's live displays take the effect's latest. */
    void timerCallback() override { panel.editorTick(); }

    /** Shows the panel, then lights or clears the widgets of `index`. */
    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) override
    {
        panel.setVisible(true);
        panel.SetControlHighliteInfo(index, isHighlighted, colourIndex);
    }

    /** The host's highlight request: red 0, blue 1, green 2, yellow 3, any other colour 0. */
    void setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info) override
    {
        SetControlHighliteInfo(info.parameterIndex, info.isHighlighted ? 1 : 0,
                               MyHighlightColours::indexOfHostColour(info.suggestedColour));
    }

    int getControlParameterIndex(juce::Component& component) override
    {
        return panel.getControlParameterIndex(component);
    }

    juce::ComponentBoundsConstrainer* getConstrainer() override { return &boundsConstrainer; }

    int getUIWidth() override { return panel.getUIWidth(); }
    int getUIHeight() override { return panel.getUIHeight(); }

    Panel& getPanel() noexcept { return panel; }
    int getDesignedWidth() const override { return (int) panelWidth; }
    int getDesignedHeight() const override { return (int) panelHeight; }

    /** The panel's designed size, which the standalone window takes as the minimum size. */
    int64_t panelWidth = Panel::designedWidth;
    int64_t panelHeight = Panel::designedHeight;

protected:
    Panel panel;

    JUCE_DECLARE_NON_COPYABLE(MyPanelEditor)
};
