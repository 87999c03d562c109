#pragma once

#include "VantrelComponent.h"

#include "editor/MyEditor.h"

#include <cstdint>

/**
    The Vantrel editor, for both deliverables: a thin shell around the panel. It keeps the panel
    filling the editor (a Shift-resize keeps the pad's proportions and the rest of the panel's
    extra size), writes the editor's unscaled size back into the effect at every resize, feeds
    the pad on every engine tick and forwards the refresh, the host's control highlight and the
    parameter-under-mouse query to the panel. The one-step changes of the value labels are
    MyEditor's. Message thread only.
*/
class VantrelEditor : public MyEditor
{
public:
    explicit VantrelEditor(MyEffect* effect);
    ~VantrelEditor() override;

    void resized() override;

    /** The host's highlight request: red 0, blue 1, green 2, yellow 3, any other colour 0. */
    void setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info) override;
    int getControlParameterIndex(juce::Component& component) override;

    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) override;
    /** The engine's 50 ms tick: the pad shows where the sources are. */
    void timerCallback() override;
    juce::ComponentBoundsConstrainer* getConstrainer() override { return &boundsConstrainer; }
    void updateParametersFromFilter() override;

    VantrelComponent& getPanel() noexcept { return panel; }

    /** The panel's designed size, which the standalone window takes as the minimum size. */
    int64_t panelWidth = 0;
    int64_t panelHeight = 0;

private:
    VantrelComponent panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantrelEditor)
};
