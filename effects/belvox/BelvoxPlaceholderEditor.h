#pragma once

#include "editor/MyEditor.h"

/** Stands for the Belvox panel until it exists: an empty editor of the panel's size. */
class BelvoxPlaceholderEditor : public MyEditor
{
public:
    explicit BelvoxPlaceholderEditor(MyEffect* effect);
    void updateParametersFromFilter() override {}
    void paint(juce::Graphics& g) override;
};
