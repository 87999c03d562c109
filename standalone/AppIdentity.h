#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** What one standalone application build is: its display name (application name, window title,
    settings file name), the effect it creates and how many outputs its device panel offers.
    Generated per application by zarq_add_app; tests build their own. */
struct AppIdentity
{
    juce::String displayName;
    /** Outputs the device panel lets the user switch on (2, or 8 for a surround effect). */
    int maxOutputChannels = 2;
    /** A new effect (a MyEffect), owned by the caller; null when creation failed. */
    std::function<juce::AudioProcessor*()> createEffect;
    /** Creates the audio device types offered instead of the system's (ALSA, JACK); none in the
        applications. Tests give their own devices here. */
    std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)> makeDeviceTypes;
};
