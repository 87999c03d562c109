#pragma once

#include "BlockSlicing.h"
#include "MyEffect.h"

#include <atomic>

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

    // Host writes still waiting for the engine timer (ZarqParameter::setValue) came before these
    // calls: a saved state holds them, and a restore or program change replaces them.
    void getStateInformation(juce::MemoryBlock& dest) override
    {
        this->applyPendingHostWrites();
        Effect::getStateInformation(dest);
    }

    void getCurrentProgramStateInformation(juce::MemoryBlock& dest) override
    {
        this->applyPendingHostWrites();
        Effect::getCurrentProgramStateInformation(dest);
    }

    void setStateInformation(const void* data, int size) override
    {
        this->applyPendingHostWrites();
        Effect::setStateInformation(data, size);
    }

    void setCurrentProgramStateInformation(const void* data, int size) override
    {
        this->applyPendingHostWrites();
        Effect::setCurrentProgramStateInformation(data, size);
    }

    void setCurrentProgram(int index) override
    {
        this->applyPendingHostWrites();
        Effect::setCurrentProgram(index);
    }

    /** In the VST3 format a main bus never narrows below the width the effect was last
        activated with. Ardour up to 7.3 reads each bus's width once, when it loads the plug-in,
        activates it at that width, and on a mono track then arranges the input as mono while
        still handing process() buffers of the width it read. JUCE's VST3 adapter drops such
        mismatched buffers, so an arrangement it accepted would play silence; refused, the host's
        buffers keep matching and the track sounds (later versions read the kept arrangement back
        and hand buffers of its width). Hosts that arrange a bus before activating are unaffected. */
    bool isBusesLayoutSupported(const typename Effect::BusesLayout& layouts) const override
    {
        if (! Effect::isBusesLayoutSupported(layouts))
            return false;
        if (this->wrapperType != juce::AudioProcessor::wrapperType_VST3)
            return true;
        return layouts.getMainInputChannelSet().size() >= activatedInputs.load(std::memory_order_relaxed)
               && layouts.getMainOutputChannelSet().size() >= activatedOutputs.load(std::memory_order_relaxed);
    }

    void prepareToPlay(double sampleRate, int maximumBlockSize) override
    {
        Effect::prepareToPlay(sampleRate, maximumBlockSize);
        activatedInputs.store(this->getMainBusNumInputChannels(), std::memory_order_relaxed);
        activatedOutputs.store(this->getMainBusNumOutputChannels(), std::memory_order_relaxed);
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

        // The host block's MIDI goes with the first slice only: the effect queues what it is
        // given, and a note bound to a two-step parameter must toggle it once per host block.
        forEachSlice(buffer.getNumSamples(), [&](int offset, int length) {
            juce::AudioBuffer<float> slice(channels, numChannels, offset, length);
            auto& sliceMidi = offset == 0 ? midi : noMidi;
            if (bypass)
                Effect::processBlockBypassed(slice, sliceMidi);
            else
                Effect::processBlock(slice, sliceMidi);
            noMidi.clear();
        });
    }

    /** Handed to the slices after the first; stays empty, so it never allocates. */
    juce::MidiBuffer noMidi;
    /** Main bus widths at the last activation (prepareToPlay); 0 before the first. Written on
        the message thread, read wherever the adapter checks a layout. */
    std::atomic<int> activatedInputs { 0 };
    std::atomic<int> activatedOutputs { 0 };
};
