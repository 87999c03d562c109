#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>

/** The applications' device manager: the system's device types (or those a test gives), each
    behind a ServerSafeDeviceType, so that a device lost with its server is never deleted while
    the server's client can still call it. */
class AppDeviceManager : public juce::AudioDeviceManager
{
public:
    using TypeMaker = std::function<void(juce::OwnedArray<juce::AudioIODeviceType>&)>;

    /** `makeTypes` creates the device types offered instead of the system's; none: the system's. */
    explicit AppDeviceManager(TypeMaker makeTypes = {});

    void createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types) override;

private:
    TypeMaker makeTypes;
};
