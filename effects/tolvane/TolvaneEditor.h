#pragma once

#include "TolvaneComponent.h"

#include "editor/MyPanelEditor.h"

/**
    The Tolvane editor: the kit's panel shell around the Tolvane panel (opening size, resizing,
    refresh, host highlight and parameter queries). The one-step changes of the panel's value
    labels are MyEditor's. Message thread only.
*/
class TolvaneEditor : public MyPanelEditor<TolvaneComponent>
{
public:
    explicit TolvaneEditor(MyEffect* effect);
    ~TolvaneEditor() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TolvaneEditor)
};
