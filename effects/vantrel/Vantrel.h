#pragma once

#include "VantrelDisplayFeed.h"
#include "VantrelParameters.h"
#include "VantrelRecords.h"
#include "dsp/VantrelSignalPath.h"

#include "engine/ProcessorFrame.h"

#include <memory>

/**
    The Vantrel processor: two virtual sources circling on a plane around the listener, each heard
    through a distance-dependent delay and attenuation and panned over two speakers. A thin
    MyEffect subclass: it declares the buses, keeps the 35 normalised parameter values, the five
    programs of 16 presets and the preset interpolation, and hands each block to its
    VantrelSignalPath.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. Values the signal path uses go through the engine's DSP slots, which processBlock hands
    to the signal path at the top of each block. processBlock allocates nothing and takes no lock.
*/
class Vantrel : public ProcessorFrame<VantrelProgram, VantrelPreset, 5>,
                public VantrelDisplayFeed
{
public:
    static constexpr int kNumParameters = VantrelParam::count; // 35

    explicit Vantrel(const DeliverableInfo& info);
    ~Vantrel() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    /** Zarq Vantrel (the Audio Unit build) takes a mono or stereo input, Zarq Vantrel Stereo a
        stereo one; both give a stereo output. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from vantrelRecords().
    bool areMonoAndStereoChunkDifferents() override { return true; }

    //==============================================================================================
    /** Where the sources are, for the panel's pad (VantrelDisplayFeed). */
    void GetPosition(float* x1, float* y1, float* x2, float* y2) override;

    VantrelSignalPath& getSignalPath() noexcept { return signalPath; }

protected:
    /** The conversions at the new rate (rates up to 22000 Hz run at 44100): the lines, the circle
        increment and the following coefficient. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    /** Both outputs from the first input channel (source 1) and the second (source 2, silence
        with one input); a block without two channels is cleared. */
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;

    VantrelSignalPath signalPath;
};
