#pragma once

#include "editor/MyEditor.h"

/** A blank editor of the panel's designed size (550 x 380) until the Vantrel panel exists. */
class VantrelPlaceholderEditor : public MyEditor
{
public:
    static constexpr int designedWidth = 550;
    static constexpr int designedHeight = 380;

    explicit VantrelPlaceholderEditor(MyEffect* effect) : MyEditor(effect) { setSize(designedWidth, designedHeight); }

    void updateParametersFromFilter() override {}
};
