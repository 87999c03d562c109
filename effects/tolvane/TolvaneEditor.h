#pragma once

#include "TolvaneComponent.h"

#include "editor/MyEditor.h"

#include <cstdint>

/**
    The Tolvane editor: a thin shell around the panel. It keeps the panel filling the editor,
    writes the editor's unscaled size back into the effect at every resize, forwards the refresh,
    the host's control highlight and the parameter-under-mouse query to the panel. The one-step
    changes of the panel's value labels are MyEditor's. Message thread only.
*/
class TolvaneEditor : public MyEditor
{
public:
    explicit TolvaneEditor(MyEffect* effect);
    ~TolvaneEditor() override;

    void resized() override;

    /** The host's highlight request: red 0, blue 1, green 2, yellow 3, any other colour 0. */
    void setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info) override;
    int getControlParameterIndex(juce::Component& component) override;

    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) override;
    juce::ComponentBoundsConstrainer* getConstrainer() override { return &boundsConstrainer; }
    void updateParametersFromFilter() override;

    TolvaneComponent& getPanel() noexcept { return panel; }
    int getDesignedWidth() const override { return (int) panelWidth; }
    int getDesignedHeight() const override { return (int) panelHeight; }

    /** The panel's designed size, which the standalone window takes as the minimum size. */
    int64_t panelWidth = 0;
    int64_t panelHeight = 0;

private:
    TolvaneComponent panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TolvaneEditor)
};
