#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Sample Rate" page of the options dialog: whether the device follows the file's rate or
    the file is resampled to the device's, and the resampling quality. */
class ResamplingOptionsComponent : public juce::Component
{
public:
    explicit ResamplingOptionsComponent(juce::Component* unused = nullptr);

    /** True unless "From input file" is ticked: run the device at its own rate, resample. */
    bool getSrMode() const;
    /** True unless "Normal" is ticked: high quality. */
    bool getQuality() const;

    juce::GroupComponent rateGroup;
    juce::ToggleButton fromFileButton;
    juce::ToggleButton fromSoundCardButton;
    juce::GroupComponent qualityGroup;
    juce::ToggleButton normalButton;
    juce::ToggleButton highButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ResamplingOptionsComponent)
};
