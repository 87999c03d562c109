#include "LumeriaMono.h"

#include "LumeriaParameters.h"
#include "LumeriaValues.h"

#include "LumeriaMonoComponent.h"

#include "editor/MyPanelEditor.h"
#include "engine/MyValueFunctions.h"
#include "engine/NormalisedValue.h"

#include <cmath>

namespace
{
/** At or below it the frequency texts read at 44.1 kHz. */
constexpr double lowestTextRate = 22000.0;
constexpr double designRate = 44100.0;
} // namespace

//==================================================================================================
// Construction

LumeriaMono::LumeriaMono(const DeliverableInfo& info)
    : ProcessorFrame(mainBuses(juce::AudioChannelSet::mono()), info, lumeriaMonoRecords())
{
    setDspObject(controls);
    // Program 0 sets every value through the setters; its Mix reaches the channel at once.
    startEffect();
}

LumeriaMono::~LumeriaMono()
{
    stopBackgroundActivity();
}

//==================================================================================================
// Buses, rate and processing

bool LumeriaMono::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    return layouts.getMainInputChannelSet() == mono && layouts.getMainOutputChannelSet() == mono;
}

void LumeriaMono::prepareEffect(double hostRate, int)
{
    const double rate = usableRate(hostRate); // a rate of 0 counts as 44.1 kHz
    const float textRate = rate > lowestTextRate ? (float) std::trunc(rate) : (float) designRate;
    sampleRate = textRate;
    setValueContext({ textRate, getValueContext().lineLength });
    // The channel takes the rate's rows, which sound alike at every rate, and re-derives its row
    // targets on the rows the rate's texts name: the edges sound where their texts say.
    channel.prepare(rate, freqLmrTableRow(0.0f, getValueContext()));
}

void LumeriaMono::processAudio(juce::AudioBuffer<float>& buffer, bool) noexcept
{
    // While the host bypasses the effect the output glides to the dry input.
    if (mixAtOnce.exchange(false) && ! bypassed)
        channel.setMixNow(FloatToLinear(controls.mix, nullptr));
    channel.setMix(bypassed ? 0.0f : controls.mix);

    float* samples = buffer.getWritePointer(0);
    channel.process(samples, samples, buffer.getNumSamples());
}

juce::AudioProcessorEditor* LumeriaMono::createEditor()
{
    return MyPanelEditor<LumeriaMonoComponent>::create(*this);
}

//==================================================================================================
// Indexed parameters: the special cases; the table gives the rest.

void LumeriaMono::setTableParameter(int index, float v)
{
    MyEffect::setIndexedParameter(index, v);
    // A program's Mix, arriving with its other values, is taken at once.
    if (index == LumeriaMonoParam::mix && isSettingAllParameters())
        mixAtOnce.store(true);
}

juce::String LumeriaMono::getIndexedParameterTextFromValue(int index, float value, int maxLength)
{
    if (index == LumeriaMonoParam::agitation)
        return sanitiseNormalised(value) != 0.0f ? "On" : "Off";
    return MyEffect::getIndexedParameterTextFromValue(index, value, maxLength);
}

juce::String LumeriaMono::getIndexedParameterText(int index)
{
    if (index == LumeriaMonoParam::loadSpeed)
        return " ";
    return MyEffect::getIndexedParameterText(index);
}

float LumeriaMono::convertKeyBoardValue(int index, int data, int)
{
    using namespace LumeriaMonoParam;
    // High, Low and Center have the indices of Lumeria's left-channel frequencies.
    if (index == high || index == low || index == center)
        return lumeriaKeyboardValue(index, data, getValueContext());
    return (float) data / 127.0f;
}

