#pragma once

#include "BlockChannels.h"
#include "NonFiniteInput.h"
#include "NormalisedValue.h"
#include "ProgramEffect.h"

#include <cassert>
#include <cmath>
#include <initializer_list>

/**
    The frame every effect's processor shares: a ProgramEffect that makes the calls all effects
    make alike, so that an effect says only what is its own (its buses, its DSP objects, its
    prepare, its audio function and its special setters).

    Construction: the frame installs the parameter table of the effect's records. The effect's
    constructor gives its texts their context (rate, line length), then calls startEffect() as
    its last step: a base constructor could not reach the effect's overrides, which the
    program change and the setters there must run through. Destruction: the effect's destructor
    calls stopBackgroundActivity() first, so that the agitator thread, the engine timer and OSC
    are stopped while its members still exist.

    prepareToPlay (callback lock held, so no block runs meanwhile) takes the main buses' channel
    counts, runs the effect's prepareEffect, then readies the MIDI collector for the host's rate.

    processBlock (audio thread) flushes denormals, runs the engine's part of the block (time
    info, MIDI), hands the DSP slots written since the last block to the effect, then, for a
    block that can run (blockCanRun: frames, an input and an output channel; without a channel
    it is cleared), replaces non-finite input samples by silence, since a delay line or a
    feedback loop would keep them, and calls the effect's processAudio. Nothing here allocates,
    locks or waits.
*/
template <class Program, class Preset, int NumPrograms>
class ProcessorFrame : public ProgramEffect<Program, Preset, NumPrograms>
{
public:
    /** `records` (which hold the parameter table) outlive the effect. */
    ProcessorFrame(const juce::AudioProcessor::BusesProperties& buses, const DeliverableInfo& deliverable,
                   const EffectRecords& records)
        : ProgramEffect<Program, Preset, NumPrograms>(buses, deliverable, records)
    {
        this->useParameterTable(*records.table);
    }

    //==============================================================================================
    // juce::AudioProcessor
    void prepareToPlay(double hostRate, int maximumBlockSize) override
    {
        const juce::ScopedLock lock(this->getCallbackLock());
        countsBeforePrepare = { this->numInputChannels, this->numOutputChannels };
        this->takeMainBusChannelCounts();
        prepareEffect(hostRate, maximumBlockSize);
        this->midiCollector.reset(usableRate(hostRate));
    }

    void releaseResources() override {}

    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        const juce::ScopedNoDenormals noDenormals;
        MyEffect::processBlock(buffer, midi);
        applyDspSlots();
        takeBlockRequests();

        if (! blockCanRun(buffer, this->numInputChannels, this->numOutputChannels))
            return;
        const bool twoInputs = blockHasTwoInputs(buffer, this->numInputChannels);
        silenceNonFiniteSamples(buffer.getArrayOfWritePointers(), twoInputs ? 2 : 1, buffer.getNumSamples());
        processAudio(buffer, twoInputs);
    }
    using MyEffect::processBlock;

    //==============================================================================================
    /** Every value is taken into 0..1 first (NaN as 0). Preset, SuperSlider and LoadSpeed are the
        program logic's; setTableParameter takes the rest. */
    void setIndexedParameter(int index, float value) override
    {
        const float v = sanitiseNormalised(value);
        if (! this->setProgramControl(index, v))
            setTableParameter(index, v);
    }

protected:
    //==============================================================================================
    // What the effect supplies

    /** Callback lock held, channel counts taken: the DSP for `hostRate` (which may be 0, negative
        or not finite: the effect substitutes its own), the engine's sampleRate and the texts'
        ValueContext. */
    virtual void prepareEffect(double hostRate, int maximumBlockSize) = 0;
    /** Audio thread, at the top of every block (and wherever the effect needs its DSP current):
        hands the DSP slots written since the last call to the DSP. Each slot's row setter takes
        it, in slot order, applied to the object given to setDspObject; then afterDspSlots runs. */
    void applyDspSlots() noexcept
    {
        const auto& table = *this->records.table;
        this->applyChangedDspSlots([this, &table](int slot, float v) {
            const DspSetter& setter = table.dspSetterOf(slot);
            if (setter.apply != nullptr)
                setter.apply(dspObject, v);
        });
        afterDspSlots();
    }
    /** Once per applyDspSlots, after the setters, whether a slot changed or not: what the setters
        only marked (a table fed by several values) is recomputed here, once. Nothing by default. */
    virtual void afterDspSlots() noexcept {}
    /** Audio thread: the block, in place, with `buffer.getNumSamples()` > 0 frames, at least one
        input and one output channel, and finite input samples on the first channel (and the
        second when `twoInputs`: the effect has two input channels and the buffer brings them). */
    virtual void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept = 0;

    /** Audio thread, after the DSP slots, in every block whether it runs or not: requests other
        threads left for the DSP. None by default. */
    virtual void takeBlockRequests() noexcept {}
    /** A value in 0..1 for any parameter but the program logic's: stored where its row says. An
        effect whose store does more overrides this. */
    virtual void setTableParameter(int index, float value) { MyEffect::setIndexedParameter(index, value); }

    //==============================================================================================
    // Construction

    /** The object the rows' DSP setters apply to; `dsp` (a member of the effect) outlives every
        block. Called in the effect's constructor, before startEffect(). */
    template <class Dsp>
    void setDspObject(Dsp& dsp) noexcept
    {
        assert(this->records.table->dspType() == DspSetters<Dsp>::type);
        dspObject = &dsp;
    }

    /** The last step of every effect constructor: a host parameter per row, the factory presets,
        MIDI learn, program 0 (which sets every value through the setters) and the super slider at
        0; then the engine timer may run. The effect's own steps come in beforeStartProgram() and
        afterStartProgram(). */
    void startEffect()
    {
        // Rows with DSP setters need the object they apply to before program 0 sets them.
        assert(this->records.table->dspType() == nullptr || dspObject != nullptr);
        this->setUpParametersAndPresets(this->records.table->size());
        beforeStartProgram();
        this->InitMIDI();

        this->setCurrentProgram(0);
        this->setIndexedParameter(this->records.values.superSlider, 0.0f);
        afterStartProgram();

        this->startProcess();
    }

    /** Construction, once the parameters and factory presets exist, before MIDI learn and
        program 0: values the table's defaults do not give. */
    virtual void beforeStartProgram() {}
    /** Construction, after program 0 and the super slider: what must hold before the engine
        timer runs. */
    virtual void afterStartProgram() {}

    //==============================================================================================
    /** Whether the last prepareToPlay found other main bus channel counts than the blocks before
        it ran with; for prepareEffect. */
    bool mainBusCountsChanged() const noexcept
    {
        return countsBeforePrepare.inputs != this->numInputChannels
               || countsBeforePrepare.outputs != this->numOutputChannels;
    }

    /** The rate in Hz the conversions take before a prepare, and for a host rate that cannot be
        used or is too low for them. */
    static constexpr float substituteRate = 44100.0f;
    /** The highest host rate in Hz at which the conversions still take substituteRate. */
    static constexpr double lowestOwnRate = 22000.0;

    /** A main input and output channel set an effect takes together. */
    struct MainLayout
    {
        juce::AudioChannelSet input;
        juce::AudioChannelSet output;
    };
    /** Whether the main buses' sets are one of the `allowed` pairs (a disabled bus never is). */
    static bool isMainLayoutOneOf(const juce::AudioProcessor::BusesLayout& layouts,
                                  std::initializer_list<MainLayout> allowed)
    {
        const auto in = layouts.getMainInputChannelSet();
        const auto out = layouts.getMainOutputChannelSet();
        if (in.isDisabled() || out.isDisabled())
            return false;
        for (const auto& pair : allowed)
            if (in == pair.input && out == pair.output)
                return true;
        return false;
    }

    /** The host's rate, or substituteRate where it gives none that can be used. */
    static double usableRate(double hostRate) noexcept
    {
        return std::isfinite(hostRate) && hostRate > 0.0 ? hostRate : (double) substituteRate;
    }

    /** The rate the conversions take: the host's above lowestOwnRate, else substituteRate. */
    static double ownRate(double hostRate) noexcept
    {
        return std::isfinite(hostRate) && hostRate > lowestOwnRate ? hostRate : (double) substituteRate;
    }

private:
    struct ChannelCounts
    {
        int inputs = 0;
        int outputs = 0;
    };
    /** Written by prepareToPlay only. */
    ChannelCounts countsBeforePrepare;
    /** What the rows' DSP setters take (setDspObject); written once, in construction. */
    void* dspObject = nullptr;
};
