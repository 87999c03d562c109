#pragma once

#include "LumeriaParameters.h"
#include "LumeriaRecords.h"
#include "dsp/LumeriaChannel.h"
#include "dsp/LumeriaControls.h"

#include "engine/ProcessorFrame.h"

#include <atomic>

/**
    The Lumeria processor: per channel a band-pass or band-reject filter between a High and a Low
    edge, from tabulated elliptic cascades whose edges glide; the two channels can be linked,
    copied onto each other or swapped. A thin MyEffect subclass: it declares the buses, keeps the
    37 normalised parameter values, the five programs of 16 presets and the preset interpolation,
    and hands each block, in place, to its two LumeriaChannels.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. Values the channels use go through the engine's DSP slots, which processBlock hands to
    the channels at the top of each block. processBlock allocates nothing and takes no lock.
*/
class Lumeria : public ProcessorFrame<LumeriaProgram, LumeriaPreset, 5>
{
public:
    static constexpr int kNumParameters = LumeriaParam::count; // 37

    /** `allowMono`: a mono input with a mono output is accepted besides stereo. */
    explicit Lumeria(const DeliverableInfo& info, bool allowMono = false);
    ~Lumeria() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    /** Stereo in and out; mono in and out too when constructed with `allowMono`. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Indexed parameters (LumeriaProcessorParameters.cpp): the engine reads LumeriaParameters'
    // table; these are the special cases.
    /** Agitation reads "on" only above 0.5. */
    juce::String getIndexedParameterTextFromValue(int index, float value, int maxLength) override;
    /** LoadSpeed shows a blank. */
    juce::String getIndexedParameterText(int index) override;
    float convertKeyBoardValue(int index, int data, int reference) override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from lumeriaRecords().
    /** The engine's program change; Copy L->R, Copy R->L and Flip, which act when switched on and
        belong to no program, start each program off. */
    void setCurrentProgram(int index) override;
    bool areMonoAndStereoChunkDifferents() override { return true; }

protected:
    /** The rate's rows for each channel, its edges kept where their texts say. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    /** Both channels in place (the first alone for a mono block); while the host bypasses the
        effect the output glides to the dry input. */
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;
    /** The coupled parameters move together (lumeriaCoupling), Link repeating hand edits only. */
    void setTableParameter(int index, float value) override;

    /** Each channel's edges, if the DSP slots' setters moved them. Audio thread. */
    void afterDspSlots() noexcept override { controls.applyMovedEdges(); }

    const bool monoAllowed;
    LumeriaChannel channels[2];
    /** What the rows' DSP setters take (audio thread): the mix and each channel's values. */
    LumeriaControls<2> controls { 1.0f,
                                  { { LumeriaChannelControls(channels[0]), LumeriaChannelControls(channels[1]) } } };
    /** A program's values arrived as a whole: the next block sets the smoothed mix at once. */
    std::atomic<bool> mixAtOnce { false };
};
