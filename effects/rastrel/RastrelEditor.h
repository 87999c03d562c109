#pragma once

#include "RastrelComponent.h"

#include "editor/MyPanelEditor.h"

/**
    The Rastrel editor, shared by every Rastrel build: the kit's panel shell around the Rastrel
    panel, whose meter and spectrum take the effect's latest at every editor tick. A highlight
    request shows the panel. Message thread only.
*/
class RastrelEditor : public MyPanelEditor<RastrelComponent>
{
public:
    explicit RastrelEditor(MyEffect* effect);
    ~RastrelEditor() override;

    /** Shows the panel and passes the highlight on to it. */
    void SetControlHighliteInfo(long index, short isHighlighted, short colourIndex) override;
    /** The engine's 50 ms tick: the meter and the spectrum take the effect's latest. */
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RastrelEditor)
};
