#pragma once

#include "VantrelMonoParameters.h"
#include "VantrelMonoRecords.h"
#include "dsp/VantrelMonoSignalPath.h"

#include "VantrelDisplayFeed.h"

#include "engine/ProcessorFrame.h"

/**
    The Vantrel mono processor: one virtual source moving on a plane around the listener, fed by
    the first input channel, heard through a distance-dependent delay and attenuation and spread
    over the speakers of the output layout. A thin MyEffect subclass: it declares the buses, keeps
    the 31 normalised parameter values, the five programs of 16 presets and the preset
    interpolation, and hands each block to its VantrelMonoSignalPath.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. Values the signal path uses go through the engine's DSP slots, which processBlock hands
    to the signal path at the top of each block. processBlock allocates nothing and takes no lock,
    whatever the block length.
*/
class VantrelMono : public ProcessorFrame<VantrelMonoProgram, VantrelMonoPreset, 5>,
                    public VantrelDisplayFeed
{
public:
    static constexpr int kNumParameters = VantrelMonoParam::count; // 31

    explicit VantrelMono(const DeliverableInfo& info);
    ~VantrelMono() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    /** A mono or stereo input (only its first channel is heard); a stereo output, or mono from a
        mono input. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from vantrelMonoRecords().
    bool areMonoAndStereoChunkDifferents() override { return true; }

    //==============================================================================================
    /** Where the source is, in pad units: x = X·0.5 + 0.5, y = 0.5 - Y·0.5 (front up). Any thread. */
    void GetPosition(float* x, float* y);
    /** The pad's feed (VantrelDisplayFeed): the one source as both. */
    void GetPosition(float* x1, float* y1, float* x2, float* y2) override;

    VantrelMonoSignalPath& getSignalPath() noexcept { return signalPath; }

protected:
    /** The line, the circle step and the following coefficient for the new rate, the speakers for
        the output layout. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    /** In place: channel 0 is the input (a second input channel is ignored and overwritten). */
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;

    VantrelMonoSignalPath signalPath;
};
