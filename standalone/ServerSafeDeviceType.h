#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

/** Offers the devices of another device type, each wrapped so that a device which stopped and
    closed by itself is never deleted.

    A JACK device is told that its server went away on a thread of the JACK client, and told
    twice: the client calls its shutdown handlers once for the server's farewell and again when
    its socket fails, each time stopping and closing the device from that thread. The second call
    can come after the application has let go of the device, so deleting it then would leave the
    client calling into freed memory. A device that closed itself is therefore kept alive for the
    rest of the run (its JACK client is never closed either); one is kept per lost server. */
class ServerSafeDeviceType : public juce::AudioIODeviceType, private juce::AudioIODeviceType::Listener
{
public:
    explicit ServerSafeDeviceType(std::unique_ptr<juce::AudioIODeviceType> wrapped);
    ~ServerSafeDeviceType() override;

    void scanForDevices() override;
    juce::StringArray getDeviceNames(bool wantInputNames) const override;
    int getDefaultDeviceIndex(bool forInput) const override;
    int getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override;
    juce::AudioIODevice* createDevice(const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

    /** The device a wrapped one runs on (itself when it is not one of these wrappers). */
    static juce::AudioIODevice* unwrap(juce::AudioIODevice* device) noexcept;

private:
    void audioDeviceListChanged() override { callDeviceChangeListeners(); }

    std::unique_ptr<juce::AudioIODeviceType> type;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ServerSafeDeviceType)
};
