#pragma once

#include "TolvaneParameters.h"
#include "TolvaneRecords.h"
#include "dsp/TolvaneSignalPath.h"

#include "engine/ProcessorFrame.h"

#include <memory>

/**
    The Tolvane processor: two transposing delay-line voices in a feedback loop. A thin MyEffect
    subclass: it declares the buses, keeps the 51 normalised parameter values, the five programs of
    16 presets and the preset interpolation, and hands each block to its TolvaneSignalPath.

    Threads: parameter values are written by the message thread, the agitator thread (interpolation,
    agitation), the host's threads and, when the host renders offline, the audio thread. Values the
    signal path uses go through the engine's DSP slots, which processBlock hands to the signal path
    at the top of each block. processBlock allocates nothing and takes no lock.
*/
class Tolvane : public ProcessorFrame<TolvaneProgram, TolvanePreset, 5>
{
public:
    static constexpr int kNumParameters = TolvaneParam::count; // 51

    /** Entries of the value list (tolvaneRecords()): parameters 3..20, 50, 24, 44, 45, 46,
        25, 47, 48, 49, 26, 27..43. Entries 28..44 are the selectors, which switch rather than
        interpolate. */
    static constexpr int kValueArraySize = 45;
    static constexpr int kFirstSelectorEntry = 28;

    explicit Tolvane(const DeliverableInfo& info);
    ~Tolvane() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Indexed parameters: the engine reads TolvaneParameters' table; these are the special cases.
    /** Transpose Difference shows the difference of the two shown transpositions. */
    juce::String getIndexedParameterText(int index) override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from tolvaneRecords().

    float convertKeyBoardValue(int index, int data, int reference) override;

    //==============================================================================================
    /** Records the conversion rate and sizes the conversion unit's line length for it; called by
        prepareToPlay only. The signal path reallocates its lines to match. */
    virtual void setSampleRate(float rate);

    /** Normalised values back to factory row 0 and the signal path to silence. */
    void InitDSP();

    TolvaneSignalPath& getSignalPath() noexcept { return signalPath; }

protected:
    /** The conversion rate (rates up to 22000 Hz run at 44100) and the lines for it. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;
    void beforeStartProgram() override { InitDSP(); }

    TolvaneSignalPath signalPath;
};
