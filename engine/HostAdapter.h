#pragma once

#include "ArdourInProcess.h"
#include "BlockSlicing.h"
#include "KeptMainBuses.h"
#include "MyEffect.h"
#include "Vst3ProgramControl.h"

/** Wraps an effect for JUCE's plug-in adapters: they hand over whole host blocks, and the effects
    never process more than kMaxSliceFrames frames in one call. The format wrapper already holds
    the processor's callback lock while it calls processBlock, so all slices of one host block run
    under it. Slices are views over the host's channels; nothing is allocated. */
template <class Effect>
class HostAdapter final : public Effect, public juce::VST3ClientExtensions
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

    /** JUCE's VST3 adapter asks this before it takes any value of its program control, on the
        thread the host writes the control from (Vst3ProgramControl). */
    int getCurrentProgram() override
    {
        programControl.programAsked();
        return Effect::getCurrentProgram();
    }

    void setIComponentHandler(Steinberg::FUnknown* handler) override { programControl.setComponentHandler(handler); }

    /** In the VST3 format, for a host that hands buffers of the bus widths it read at load, the
        main buses keep the widths of the last activation, and the effect hears the input the host
        uses (KeptMainBuses). */
    bool isBusesLayoutSupported(const typename Effect::BusesLayout& layouts) const override
    {
        return mainBuses.accepts(layouts.getMainInputChannelSet().size(), layouts.getMainOutputChannelSet().size(),
                                 Effect::isBusesLayoutSupported(layouts));
    }

    void prepareToPlay(double sampleRate, int maximumBlockSize) override
    {
        Effect::prepareToPlay(sampleRate, maximumBlockSize);
        const int heard = mainBuses.activated(this->getMainBusNumInputChannels(), this->getMainBusNumOutputChannels());
        if (heard < this->numInputChannels)
        {
            // The effect took its channel counts from the buses; it runs as in the layout with
            // the narrower input, which it supports, over the buffers of the kept widths.
            const juce::ScopedLock lock(this->getCallbackLock());
            this->numInputChannels = heard;
        }
    }

    void releaseResources() override
    {
        mainBuses.released();
        Effect::releaseResources();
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

    Vst3ProgramControl programControl;
    /** Handed to the slices after the first; stays empty, so it never allocates. */
    juce::MidiBuffer noMidi;
    /** Only a VST3 host in which an Ardour before 7.4 runs hands buffers of the widths it read
        at load. */
    KeptMainBuses mainBuses { this->wrapperType == juce::AudioProcessor::wrapperType_VST3
                              && handsBusWidthsReadAtLoad(ardourVersionInProcess()) };
};
