#pragma once

#include "RastrelDisplayFeed.h"
#include "RastrelParameters.h"
#include "RastrelRecords.h"
#include "dsp/CombBank.h"
#include "dsp/RastrelCombSettings.h"
#include "dsp/ComputeFFT.h"

#include "engine/ProcessorFrame.h"

#include <memory>

/**
    The Rastrel processor: five parallel feedback comb filters (CombBank). A thin MyEffect
    subclass: it declares the buses, keeps the 53 normalised parameter values, the five programs of
    16 presets and the preset interpolation, and hands each block to its comb bank.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. The values the comb bank uses go through the engine's DSP slots; processBlock turns the
    slots written since the last block into delays, feedback factors, coefficients, gain and mix.
    processBlock allocates nothing and takes no lock.
*/
class Rastrel : public ProcessorFrame<RastrelProgram, RastrelPreset, 5>,
                public RastrelDisplayFeed
{
public:
    static constexpr int kNumParameters = RastrelParam::count; // 53

    explicit Rastrel(const DeliverableInfo& info);
    ~Rastrel() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    /** Mono to mono or stereo to stereo, both buses present, no more inputs than the deliverable
        takes. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from rastrelRecords().

    float convertKeyBoardValue(int index, int data, int reference) override;

    //==============================================================================================
    /** The wet level for the panel's meter (RastrelDisplayFeed). */
    float getVuMeter() override;

    /** Hann-windowed power of bins 0..8191 of the newest 16384 output samples; stores the bin
        count (8192) in *count. Message thread; the buffer stays valid until the next call. */
    float* getSpectrum(long* count) override;

    /** Rate the comb bank works at (rates up to 22000 Hz run at 44100); prepareToPlay only. */
    void setSampleRate(float rate);

    /** Normalised values back to factory row 0, Mix 1, InterSpeed 1/15, the rest 0. */
    void InitDSP();

    const CombBank& getCombBank() const noexcept { return combBank; }

protected:
    /** Targets for the new rate and line length; the smoothed delays and mix glide on from where
        they are. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    /** The comb bank in place over one or two channels; the analyser sees the output after the mix. */
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;
    /** A master value also writes the five values of its family into the program. */
    void setTableParameter(int index, float value) override;
    void beforeStartProgram() override { InitDSP(); }
    /** The super slider once more, then the comb bank takes the values; the wet signal fades in
        from the first block. */
    void afterStartProgram() override;

    /** The comb quantities the DSP slots' setters marked (RastrelCombSettings). Audio thread, or
        with the callback lock held. */
    void afterDspSlots() noexcept override;

    CombBank combBank;
    /** Fed with the output by processBlock, read by getSpectrum. */
    rastrel::ComputeFFT spectrumAnalyser { 16384 };
    /** What the rows' DSP setters take: the values the comb bank's quantities are made from. */
    RastrelCombSettings combSettings { combBank };
    /** The rate delays are converted at (44100 until prepared). */
    float conversionRate = 44100.0f;
};
