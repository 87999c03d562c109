#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** What the device panel's parts need to know: the device manager and the channel counts the
    application accepts on each side. Passed by value. */
struct AudioDeviceSetupDetails
{
    juce::AudioDeviceManager* manager = nullptr;
    int minNumInputChannels = 0;
    int maxNumInputChannels = 0;
    int minNumOutputChannels = 0;
    int maxNumOutputChannels = 0;
    bool useStereoPairs = false;
};
