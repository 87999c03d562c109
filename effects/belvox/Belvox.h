#pragma once

#include "BelvoxDisplayFeed.h"
#include "BelvoxParameters.h"
#include "BelvoxRecords.h"
#include "dsp/BelvoxBankControls.h"
#include "dsp/BelvoxBankSettings.h"
#include "dsp/BelvoxFilterBank.h"

#include "engine/ProcessorFrame.h"

#include <atomic>
#include <cstdint>
#include <memory>

/**
    The Belvox processor: a bank of 2 to 64 resonant state-variable filters per channel, spread
    between Low and High, detuned by a sample-and-hold and placed at random over the outputs. A
    thin MyEffect subclass: it declares the buses, keeps the 36 normalised parameter values, the
    five programs of 16 presets and the preset interpolation, turns parameter values into the
    bank's shared tables (BelvoxBankControls) and hands each block to its BelvoxFilterBank.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. The values the bank is computed from reach the audio thread through the engine's DSP
    slots; the audio thread turns them into the bank's tables (spread, levels, placements,
    detuning) at the top of each block, and runs the detuning steps the agitator thread asks for.
    Only the panel reads the tables from another thread. processBlock allocates nothing and takes
    no lock.
*/
class Belvox : public ProcessorFrame<BelvoxProgram, BelvoxPreset, 5>,
               public BelvoxDisplayFeed
{
public:
    static constexpr int kNumParameters = BelvoxParam::count; // 36

    explicit Belvox(const DeliverableInfo& info);
    ~Belvox() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    /** Zarq Belvox Stereo: a stereo input with a stereo output only. BelvoxApp (the standalone
        build): a mono input with a mono or stereo output, or a stereo input with a stereo output. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Indexed parameters (BelvoxProcessorParameters.cpp): the engine reads BelvoxParameters'
    // table (the band's coupling and the bank's slots among it); these are the special cases.
    /** For a host, Random and S&H Rate drop their leading digit; the live text keeps it. */
    juce::String getIndexedParameterTextFromValue(int index, float value, int maxLength) override;
    juce::String getIndexedParameterText(int index) override;

    float convertKeyBoardValue(int index, int data, int reference) override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from belvoxRecords(); these are
    // Belvox's own steps (BelvoxProcessorPrograms.cpp).
    /** The interpolation step, then the detuning step, on every call. */
    void interpolTask() override;

    //==============================================================================================
    // The filter bank

    /** For the panel's display (BelvoxDisplayFeed). */
    int64_t getFrequencesBelvox(float* positions, float* levels) override;
    /** Asks for one step of the sample-and-hold detuning (BelvoxDetuning); the next block runs it.
        Any thread. */
    virtual void ComputeFreq();

    /** Normalised values back to factory row 0 and the bank to its start state. */
    void InitDSP();

    /** The tables the bank reads, for the panel and tests. */
    const BelvoxBankControls& getBankControls() const noexcept { return controls; }
    /** The rate the coefficients are computed for. */
    float getConversionRate() const noexcept { return conversionRate.load(std::memory_order_relaxed); }

protected:
    /** The coefficients for the new rate (rates up to 22000 Hz compute for 44100), so the filters
        keep their pitch; the filter states are cleared; placements are drawn again only for
        another layout. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;
    void beforeStartProgram() override { InitDSP(); }
    /** The Preset selector reads 0 after the morph. */
    void afterStartProgram() override { storeParameterValue(BelvoxParam::preset, 0.0f); }

    /** The tables the DSP slots' setters marked (BelvoxBankSettings), then the detuning steps
        asked for meanwhile. Audio thread, or prepareToPlay, which no block runs beside. */
    void afterDspSlots() noexcept override;
    /** The layout and rate the tables are computed for. */
    BelvoxBankSettings::Layout bankLayout() const noexcept;
    bool stereoInput() const noexcept { return numInputChannels == 2; }

    BelvoxBankControls controls;
    BelvoxFilterBank bank;
    /** What the rows' DSP setters take: the values the tables are computed from. */
    BelvoxBankSettings bankSettings { controls };
    /** Detuning steps asked for (ComputeFreq) and not yet run. */
    std::atomic<int> detuneStepsWaiting { 0 };
    std::atomic<float> conversionRate { 44100.0f };
};
