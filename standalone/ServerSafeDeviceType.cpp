/*
 * Wraps a device type and each device it creates, forwarding every call unchanged. Each device
 * wrapper records whether its device was ever opened and whether the last close came through the
 * wrapper. When such a wrapper is destroyed while its device was opened and is now closed, but not
 * through the wrapper, the inner device is released rather than deleted. unwrap lets the wrapped
 * type's getIndexOfDevice be handed wrappers, and the listener passes the wrapped type's
 * device-list changes on as this type's own.
 */
#include "ServerSafeDeviceType.h"

namespace
{
/** Forwards everything to the device it wraps; see ServerSafeDeviceType for why it may outlive
    this wrapper. */
class ServerSafeDevice : public juce::AudioIODevice
{
public:
    // The wrapper takes the wrapped device's name and type name, so it is listed under the same
    // names.
    explicit ServerSafeDevice(std::unique_ptr<juce::AudioIODevice> wrapped)
        : juce::AudioIODevice(wrapped->getName(), wrapped->getTypeName()), device(std::move(wrapped))
    {
    }

    ~ServerSafeDevice() override
    {
        // Opened here and closed, but not by us: it stopped itself on a thread of its own, which
        // may still call it.
        if (opened && ! closedHere && ! device->isOpen())
            device.release(); // NOLINT(bugprone-unused-return-value): kept alive on purpose
    }

    juce::AudioIODevice& wrapped() noexcept { return *device; }

    juce::StringArray getOutputChannelNames() override { return device->getOutputChannelNames(); }
    juce::StringArray getInputChannelNames() override { return device->getInputChannelNames(); }
    juce::Array<double> getAvailableSampleRates() override { return device->getAvailableSampleRates(); }
    juce::Array<int> getAvailableBufferSizes() override { return device->getAvailableBufferSizes(); }
    int getDefaultBufferSize() override { return device->getDefaultBufferSize(); }

    juce::String open(const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate,
                      int bufferSizeSamples) override
    {
        auto error = device->open(inputChannels, outputChannels, sampleRate, bufferSizeSamples);
        // Latches: once an open succeeds, a later failed open does not clear it.
        opened = opened || error.isEmpty();
        // Cleared on every open, so only a close after the latest open counts as closed here.
        closedHere = false;
        return error;
    }
    void close() override
    {
        // Set before forwarding, so the close is recorded even if the device calls back while
        // closing.
        closedHere = true;
        device->close();
    }
    bool isOpen() override { return device->isOpen(); }
    void start(juce::AudioIODeviceCallback* callback) override { device->start(callback); }
    void stop() override { device->stop(); }
    bool isPlaying() override { return device->isPlaying(); }
    juce::String getLastError() override { return device->getLastError(); }
    int getCurrentBufferSizeSamples() override { return device->getCurrentBufferSizeSamples(); }
    double getCurrentSampleRate() override { return device->getCurrentSampleRate(); }
    int getCurrentBitDepth() override { return device->getCurrentBitDepth(); }
    juce::BigInteger getActiveOutputChannels() const override { return device->getActiveOutputChannels(); }
    juce::BigInteger getActiveInputChannels() const override { return device->getActiveInputChannels(); }
    int getOutputLatencyInSamples() override { return device->getOutputLatencyInSamples(); }
    int getInputLatencyInSamples() override { return device->getInputLatencyInSamples(); }
    bool hasControlPanel() const override { return device->hasControlPanel(); }
    bool showControlPanel() override { return device->showControlPanel(); }
    bool setAudioPreprocessingEnabled(bool on) override { return device->setAudioPreprocessingEnabled(on); }
    int getXRunCount() const noexcept override { return device->getXRunCount(); }

private:
    std::unique_ptr<juce::AudioIODevice> device;
    bool opened = false, closedHere = false;
};
} // namespace

ServerSafeDeviceType::ServerSafeDeviceType(std::unique_ptr<juce::AudioIODeviceType> wrapped)
    : juce::AudioIODeviceType(wrapped->getTypeName()), type(std::move(wrapped))
{
    // Paired with the removal in the destructor, so the wrapped type never calls a listener that
    // is gone.
    type->addListener(this);
}

ServerSafeDeviceType::~ServerSafeDeviceType()
{
    type->removeListener(this);
}

void ServerSafeDeviceType::scanForDevices()
{
    type->scanForDevices();
}

juce::StringArray ServerSafeDeviceType::getDeviceNames(bool wantInputNames) const
{
    return type->getDeviceNames(wantInputNames);
}

int ServerSafeDeviceType::getDefaultDeviceIndex(bool forInput) const
{
    return type->getDefaultDeviceIndex(forInput);
}

int ServerSafeDeviceType::getIndexOfDevice(juce::AudioIODevice* device, bool asInput) const
{
    // The wrapped type knows only its own devices, so a wrapper is swapped for the device inside
    // before asking.
    return type->getIndexOfDevice(unwrap(device), asInput);
}

bool ServerSafeDeviceType::hasSeparateInputsAndOutputs() const
{
    return type->hasSeparateInputsAndOutputs();
}

juce::AudioIODevice* ServerSafeDeviceType::createDevice(const juce::String& outputDeviceName,
                                                        const juce::String& inputDeviceName)
{
    // Held in a unique_ptr until the wrapper takes it; a null from the wrapped type gives null
    // here, with no wrapper made.
    std::unique_ptr<juce::AudioIODevice> device(type->createDevice(outputDeviceName, inputDeviceName));
    return device != nullptr ? new ServerSafeDevice(std::move(device)) : nullptr;
}

juce::AudioIODevice* ServerSafeDeviceType::unwrap(juce::AudioIODevice* device) noexcept
{
    // dynamic_cast gives null for any device that is not a wrapper, null included, so such a
    // pointer is returned unchanged.
    if (auto* safe = dynamic_cast<ServerSafeDevice*>(device))
        return &safe->wrapped();
    return device;
}
