#pragma once

#include "BelvoxComponent.h"

#include "editor/MyPanelEditor.h"

/**
    The Belvox editor: the kit's panel shell around the Belvox panel, whose filter display takes
    the effect's filters at every editor tick. Message thread only.
*/
class BelvoxEditor : public MyPanelEditor<BelvoxComponent>
{
public:
    explicit BelvoxEditor(MyEffect* effect);
    ~BelvoxEditor() override;

    /** Every 50 ms: the filter display takes the effect's filters and their recent peaks. */
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BelvoxEditor)
};
