#pragma once

#include "VantrelComponent.h"

#include "editor/MyPanelEditor.h"

/**
    The Vantrel editor, for both deliverables: the kit's panel shell around the Vantrel panel
    (a Shift-resize keeps the pad's proportions), whose pad takes the sources' positions at every
    editor tick. Message thread only.
*/
class VantrelEditor : public MyPanelEditor<VantrelComponent>
{
public:
    explicit VantrelEditor(MyEffect* effect);
    ~VantrelEditor() override;

    /** The engine's 50 ms tick: the pad shows where the sources are. */
    void timerCallback() override;

    /** No designed size for the standalone window, which so holds this editor at its opening
        size. */
    int getDesignedWidth() const override { return 0; }
    int getDesignedHeight() const override { return 0; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantrelEditor)
};
