#pragma once

#include "RastrelComponent.h"

#include "editor/MyEditor.h"

#include <cstdint>
#include <memory>

/**
    The Rastrel editor: a thin shell around the panel, shared by every Rastrel build. It keeps the
    panel filling the editor, writes the editor's unscaled size back into the effect at every
    resize, forwards the refresh, the engine's tick (meter and spectrum), the host's control
    highlight and the parameter-under-mouse query to the panel. The one-step changes of the
    panel's value labels are MyEditor's. Message thread only.
*/
class RastrelEditor : public MyEditor
{
public:
    explicit RastrelEditor(MyEffect* effect);
    ~RastrelEditor() override;

    void resized() override;

    /** The host's highlight request: red 0, blue 1, green 2, yellow 3, any other colour 0. */
    void setControlHighlight(juce::AudioProcessorEditor::ParameterControlHighlightInfo info) override;
    int getControlParameterIndex(juce::Component& component) override;

    /** Shows the panel and passes the highlight on to it. */
    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) override;
    /** The engine's 50 ms tick: the meter and the spectrum take the effect's latest. */
    void timerCallback() override;
    juce::ComponentBoundsConstrainer* getConstrainer() override { return &boundsConstrainer; }
    void updateParametersFromFilter() override;

    RastrelComponent& getPanel() noexcept { return *panel; }
    int getDesignedWidth() const override { return (int) panelWidth; }
    int getDesignedHeight() const override { return (int) panelHeight; }

    /** The panel's designed size, which the standalone window takes as the minimum size. */
    int64_t panelWidth = 0;
    int64_t panelHeight = 0;

private:
    std::unique_ptr<RastrelComponent> panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RastrelEditor)
};
