#pragma once

#include "LumeriaMonoParameters.h"
#include "LumeriaMonoRecords.h"

#include "dsp/LumeriaChannel.h"
#include "dsp/LumeriaControls.h"

#include "engine/ProcessorFrame.h"

#include <atomic>

/**
    The Lumeria mono processor: one channel of the Lumeria band-pass or band-reject filter between
    a High and a Low edge, mono in and mono out. A thin MyEffect subclass: it declares the buses,
    keeps the 24 normalised parameter values, the five programs of 16 presets and the preset
    interpolation, and hands each block, in place, to its one LumeriaChannel.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. Values the channel uses go through the engine's DSP slots, which processBlock hands to
    the channel at the top of each block, so a Pass/Reject change takes effect at the next block.
    processBlock allocates nothing and takes no lock.
*/
class LumeriaMono : public ProcessorFrame<LumeriaMonoProgram, LumeriaMonoPreset, 5>
{
public:
    static constexpr int kNumParameters = LumeriaMonoParam::count; // 24

    explicit LumeriaMono(const DeliverableInfo& info);
    ~LumeriaMono() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    /** Mono in and mono out only. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Indexed parameters: the engine reads LumeriaMonoParameters' table; these are the special cases.
    /** Agitation reads "On" for any value but 0 (its live text is "on" / "off"). */
    juce::String getIndexedParameterTextFromValue(int index, float value, int maxLength) override;
    /** LoadSpeed shows a blank. */
    juce::String getIndexedParameterText(int index) override;
    /** A MIDI note on High, Low or Center sets that note's frequency. */
    float convertKeyBoardValue(int index, int data, int reference) override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from lumeriaMonoRecords().
    bool areMonoAndStereoChunkDifferents() override { return true; }

    const LumeriaChannel& getChannel() const noexcept { return channel; }

protected:
    /** Above 22 kHz the frequency texts follow the rate; at or below it they read at 44.1 kHz.
        The channel takes the rate's rows and re-derives its rows from the texts' scale, so that
        a text sounds alike at every rate. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    /** The channel in place; while the host bypasses the effect the output glides to the dry
        input. */
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;
    /** High, Low, Center and BandWidth move together (lumeriaMonoCoupling); a program's Mix is
        taken at once. */
    void setTableParameter(int index, float value) override;

    /** The channel's edges, if the DSP slots' setters moved them. Audio thread. */
    void afterDspSlots() noexcept override { controls.applyMovedEdges(); }

    /** Both smoothed rows start at 100 (the row targets at 400 and 100). */
    LumeriaChannel channel { LumeriaChannel::StartRows { 100.0f, 100.0f } };
    /** What the rows' DSP setters take (audio thread): the mix and the channel's values. */
    LumeriaControls<1> controls { 1.0f, { { LumeriaChannelControls(channel) } } };
    /** A program's values arrived as a whole: the next block sets the smoothed mix at once. */
    std::atomic<bool> mixAtOnce { false };
};
