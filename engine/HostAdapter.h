#pragma once

#include "BlockSlicing.h"
#include "MyEffect.h"

/** Wraps an effect for JUCE's plug-in adapters: they hand over whole host blocks, and the effects
    never process more than kMaxSliceFrames frames in one call. The format wrapper already holds
    the processor's callback lock while it calls processBlock, so all slices of one host block run
    under it. Slices are views over the host's channels; nothing is allocated. */
template <class Effect>
class HostAdapter final : public Effect
{
public:
    explicit HostAdapter(const DeliverableInfo& info) : Effect(info) {}

    /** The most derived destructor stops the agitator thread, the engine timer and the OSC
        endpoint before any effect destructor runs, so none of them can call into a half-destroyed
        object. */
    ~HostAdapter() override { this->stopBackgroundActivity(); }

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        // Inside processBlockBypassed the slice has already been cut.
        if (this->isBypassed())
        {
            Effect::processBlock(buffer, midi);
            return;
        }
        processSliced(buffer, midi, false);
    }

    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        if (sliceModeFor(this->getDeliverable().format, true) == SliceMode::wholeBlock)
        {
            Effect::processBlockBypassed(buffer, midi);
            return;
        }
        processSliced(buffer, midi, true);
    }

    double getTailLengthSeconds() const override
    {
        return tailSecondsForWrapper(Effect::getTailLengthSeconds(), this->getSampleRate(),
                                     this->wrapperType == juce::AudioProcessor::wrapperType_VST3);
    }

private:
    void processSliced(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypass)
    {
        this->setBlockSize(buffer.getNumSamples());
        const int numChannels = buffer.getNumChannels();
        auto* const* channels = buffer.getArrayOfWritePointers();

        forEachSlice(buffer.getNumSamples(), [&](int offset, int length) {
            juce::AudioBuffer<float> slice(channels, numChannels, offset, length);
            if (bypass)
                Effect::processBlockBypassed(slice, midi);
            else
                Effect::processBlock(slice, midi);
        });
    }
};
