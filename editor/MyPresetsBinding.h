#pragma once

#include "MyParameterBinding.h"

class MyJucePresets;

/** The preset strip on the Preset parameter. A plain click on cell n writes n / 15 inside one
    change gesture; a store, reset or load-and-mark click goes to the effect's SetPreset; a click
    on the text box stops the interpolation. The refresh shows the recalled preset's text and the
    slot states when the parameter changed, and the interpolation progress at every pass. */
class MyPresetsBinding : public MyParameterBinding,
                         private juce::ChangeListener
{
public:
    MyPresetsBinding(MyEditor& editor, MyJucePresets& strip, int presetIndex);
    ~MyPresetsBinding() override;

    void refresh() override;
    void refreshAlways() override;

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    MyJucePresets& strip;
};
