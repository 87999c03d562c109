/*
 * Constructs the Belvox processor, resets it to factory row 0 and runs its audio path.
 * prepareEffect fixes the conversion rate and rebuilds the bank's tables. At the top of each
 * block, afterDspSlots applies the changes that the DSP slot setters marked in bankSettings, then
 * runs the detuning steps that ComputeFreq counted from any thread. processAudio hands each block
 * to the filter bank. getFrequencesBelvox gives the panel each filter's position and level, and
 * clears the peaks so each call sees the peaks since the one before.
 */
#include "Belvox.h"

#include "BelvoxFactoryPresets.h"
#include "BelvoxComponent.h"
#include "BelvoxValues.h"
#include "dsp/BelvoxDetuning.h"

#include "editor/MyPanelEditor.h"
#include "engine/MyNumeric.h"
#include "engine/MyRandom.h"
#include "engine/MyValueFunctions.h"

#include <algorithm>

namespace
{
constexpr float defaultInterSpeed = 1.0f / 15.0f;
} // namespace

//==================================================================================================
// Construction

Belvox::Belvox(const DeliverableInfo& info)
    : ProcessorFrame(mainBuses(juce::AudioChannelSet::stereo()), info, belvoxRecords())
{
    // Connects the engine's DSP slots to bankSettings, so parameter setters mark tables for
    // afterDspSlots rather than touching the bank directly.
    setDspObject(bankSettings);
    // Hosts that offer eight outputs are asked for them; the layout rule refuses them, so the
    // output keeps its layout.
    if (supportMultichannel())
        setChannelLayoutOfBus(false, 0, juce::AudioChannelSet::canonicalChannelSet(8));

    // Program 0 (a new program is low-pass), then the morph to working preset 0 (band-pass).
    startEffect();
}

Belvox::~Belvox()
{
    stopBackgroundActivity();
}

void Belvox::InitDSP()
{
    using namespace BelvoxParam;
    const auto row = BelvoxFactoryPresets::readRow(0);
    storeParameterValue(low, row.low);
    storeParameterValue(high, row.high);
    storeParameterValue(center, (row.low + row.high) * 0.5f);
    storeParameterValue(width, row.high - row.low);
    storeParameterValue(distribution, row.distribution);
    storeParameterValue(BelvoxParam::random, row.random);
    storeParameterValue(sampleHoldRate, row.sampleHoldRate);
    storeParameterValue(resonance, row.resonance);
    storeParameterValue(filterCount, row.filterCount);
    storeParameterValue(stereo, row.stereo);
    storeParameterValue(gain, row.gain);

    storeParameterValue(type, 0.0f);
    storeParameterValue(mix, 1.0f);
    storeParameterValue(superSlider, 0.0f);
    storeParameterValue(interSpeed, defaultInterSpeed);
    // The interpolation step is computed from the same default as the stored value, so the two
    // agree before any preset changes them.
    interpolationStep = rampIncrement(FloatToInterSpeed, defaultInterSpeed);
    storeParameterValue(loadSpeed, 0.0f);
    // Clears every agitation selector from lowAgit through stereoAgit, which relies on their
    // indices being contiguous.
    for (int i = lowAgit; i <= stereoAgit; ++i)
        storeParameterValue(i, 0.0f);

    // Starts the bank's tables with two filters per channel and gives the bank a fresh default
    // state.
    controls.reset();
    controls.filtersPerChannel.store(2, std::memory_order_relaxed);
    bank = BelvoxFilterBank();
}

//==================================================================================================
// Buses, rate and processing

bool Belvox::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // Only the standalone build accepts a mono input; plug-in formats take stereo in and out.
    if (deliverable.format == DeliverableInfo::Format::standalone)
        return isMainLayoutOneOf(layouts, { { mono, mono }, { mono, stereo }, { stereo, stereo } });
    return isMainLayoutOneOf(layouts, { { stereo, stereo } });
}

void Belvox::prepareEffect(double hostRate, int)
{
    // The cast through long drops any fractional part, so a rate of 44100.5 becomes 44100 before
    // both fields store it.
    const auto rate = (float) (long) ownRate(hostRate);
    sampleRate = rate;
    conversionRate.store(rate, std::memory_order_relaxed);

    bank.reset();

    // The slot values are applied before the spread is recomputed for the new rate. Placements are
    // drawn again only when the bus counts change, so a rate change alone keeps them.
    applyDspSlots();
    bankSettings.respread(bankLayout());
    if (mainBusCountsChanged())
        bankSettings.redrawPlacements(bankLayout());
}

void Belvox::processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept
{
    allocateSurroundOut(buffer);
    BelvoxFilterBank::Block block;
    block.outputs = numOutputChannels;
    // Bypass sets the wet target to 0 but the bank still runs each block.
    block.mixTarget = bypassed ? 0.0f : bankSettings.getMix();
    block.type = bankSettings.getType();

    // The lambda fills only the input and output pointers and the frame count; the mix and type
    // set above stay the same for every call.
    runOnInputCopies(buffer, twoInputs, [&](const float* in0, const float* in1, float* const* slots, int n) {
        block.left = in0;
        block.right = in1;
        block.slots = slots;
        block.numFrames = n;
        bank.process(block, controls);
    });
}

juce::AudioProcessorEditor* Belvox::createEditor()
{
    return MyPanelEditor<BelvoxComponent>::create(*this);
}

//==================================================================================================
// The bank's tables

void Belvox::afterDspSlots() noexcept
{
    // The marked tables are applied before detuning, so the steps below work on the current filter
    // count and layout.
    bankSettings.applyChanges(bankLayout());

    // More steps than this between two blocks redraw (nearly) every factor anyway.
    constexpr int mostStepsPerBlock = 8;
    // exchange(0) takes every waiting request at once, and the cap then drops the excess. For
    // example, 20 waiting steps run 8, and the other 12 are lost rather than carried over.
    const int steps = std::min(detuneStepsWaiting.exchange(0), mostStepsPerBlock);
    // The factors are drawn from the running thread's generator: rendering offline, that is the
    // render thread's, so a render seeded alike detunes alike whatever the instance's history.
    for (int k = 0; k < steps; ++k)
        BelvoxDetuning::step(controls, controls.filtersPerChannel.load(std::memory_order_relaxed), stereoInput(), Rand);
}

BelvoxBankSettings::Layout Belvox::bankLayout() const noexcept
{
    return { stereoInput(), numOutputChannels, getConversionRate() };
}

// Only counts the request. The step itself runs on the audio thread in the next afterDspSlots.
void Belvox::ComputeFreq()
{
    detuneStepsWaiting.fetch_add(1, std::memory_order_relaxed);
}

int64_t Belvox::getFrequencesBelvox(float* positions, float* levels)
{
    const int n = controls.filtersPerChannel.load(std::memory_order_relaxed);
    const float rate = getConversionRate();
    for (int i = 0; i < n; ++i)
    {
        auto& a = controls.peak[2 * i];
        auto& b = controls.peak[2 * i + 1];
        if (positions != nullptr)
            positions[i] = belvox::FloatPointeurToPos(controls.coefficient[2 * i].load(std::memory_order_relaxed), rate);
        if (levels != nullptr)
            levels[i] = (a.load(std::memory_order_relaxed) + b.load(std::memory_order_relaxed)) * 0.5f;
        a.store(0.0f, std::memory_order_relaxed);
        b.store(0.0f, std::memory_order_relaxed);
    }
    return n;
}
