#pragma once

#include "MyJuceLabel.h"
#include "MyJuceSlider.h"
#include "MySelectAgitButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One parameter row of a panel: the slider, the value label and the agitation selector of one
    parameter, and the caption that names it. The panel owns the widgets. */
struct MyWidgetRow
{
    MyJuceSlider* slider = nullptr;
    MyJuceLabel* label = nullptr;
    juce::Label* caption = nullptr;
    MySelectAgitButton* agit = nullptr;
};
