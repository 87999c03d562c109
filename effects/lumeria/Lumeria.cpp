#include "Lumeria.h"

#include "LumeriaComponent.h"
#include "LumeriaValues.h"

#include "editor/MyEditor.h"
#include "editor/MyPanelEditor.h"
#include "engine/MyValueFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float designRate = 44100.0f; // at or below it the texts use the 44.1 kHz scale
} // namespace

//==================================================================================================
// Construction

Lumeria::Lumeria(const DeliverableInfo& info, bool allowMono)
    : ProcessorFrame(mainBuses(juce::AudioChannelSet::stereo()), info, lumeriaRecords()), monoAllowed(allowMono)
{
    setDspObject(controls);
    // Program 0 sets every value through the setters; its Mix reaches the channels at once.
    startEffect();
}

Lumeria::~Lumeria()
{
    stopBackgroundActivity();
}

//==================================================================================================
// Buses, rate and processing

bool Lumeria::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();
    if (monoAllowed)
        return isMainLayoutOneOf(layouts, { { stereo, stereo }, { mono, mono } });
    return isMainLayoutOneOf(layouts, { { stereo, stereo } });
}

void Lumeria::prepareEffect(double hostRate, int)
{
    const bool usable = std::isfinite(hostRate) && hostRate > 0.0;
    const float rate = (usable && hostRate > (double) designRate) ? (float) (long) hostRate : designRate;
    sampleRate = rate;
    setValueContext({ rate, getValueContext().lineLength });
    // Each channel takes the rate's rows, which sound alike at every rate, and re-derives its
    // row targets from the edges it holds on the rows the rate's texts name: the edges keep
    // sounding where their texts say.
    const float lowestEdgeRow = freqLmrTableRow(0.0f, getValueContext());
    for (auto& c : channels)
        c.prepare(usable ? hostRate : (double) designRate, lowestEdgeRow);
}

void Lumeria::processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept
{
    // While the host bypasses the effect the output glides to the dry input.
    const float mixTarget = bypassed ? 0.0f : controls.mix;
    const bool atOnce = mixAtOnce.exchange(false);
    for (auto& c : channels)
    {
        if (atOnce && ! bypassed)
            c.setMixNow(FloatToLinear(controls.mix, nullptr));
        c.setMix(mixTarget);
    }

    const int numFrames = buffer.getNumSamples();
    float* left = buffer.getWritePointer(0);
    if (twoInputs)
    {
        float* right = buffer.getWritePointer(1);
        LumeriaChannel::processPair(channels[0], channels[1], left, right, left, right, numFrames);
    }
    else
        channels[0].process(left, left, numFrames);
}

juce::AudioProcessorEditor* Lumeria::createEditor()
{
    return MyPanelEditor<LumeriaComponent>::create(*this);
}
