#include "Vantrel.h"
#include "VantrelComponent.h"

#include "VantrelValues.h"

#include "editor/MyPanelEditor.h"
#include "engine/MyNumeric.h"

//==================================================================================================
// Construction

Vantrel::Vantrel(const DeliverableInfo& info)
    : ProcessorFrame(mainBuses(juce::AudioChannelSet::stereo()), info, vantrelRecords())
{
    setValueContext({ substituteRate, signalPath.getLineLength() });
    setDspObject(signalPath);
    // The table's defaults are factory row 0; program 0 then sets every value through the setters.
    startEffect();
}

Vantrel::~Vantrel()
{
    stopBackgroundActivity();
}

//==================================================================================================
// Buses, rate and processing

bool Vantrel::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto stereo = juce::AudioChannelSet::stereo();
    if (deliverable.format == DeliverableInfo::Format::audioUnit)
        return isMainLayoutOneOf(layouts, { { stereo, stereo }, { juce::AudioChannelSet::mono(), stereo } });
    return isMainLayoutOneOf(layouts, { { stereo, stereo } });
}

void Vantrel::prepareEffect(double hostRate, int)
{
    sampleRate = (float) (long) ownRate(hostRate);
    // Also recomputes the circle increment and the following coefficient for the new rate.
    signalPath.prepare(hostRate);
    setValueContext({ signalPath.getConversionRate(), signalPath.getLineLength() });
}

void Vantrel::processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept
{
    if (buffer.getNumChannels() < 2)
    {
        buffer.clear();
        return;
    }
    // A channel the layout lacks may hold anything: with one input, source 2 reads silence.
    const float* in1 = twoInputs ? buffer.getReadPointer(1) : nullptr;
    signalPath.process(buffer.getReadPointer(0), in1, buffer.getWritePointer(0), buffer.getWritePointer(1),
                       buffer.getNumSamples(), bypassed);
}

juce::AudioProcessorEditor* Vantrel::createEditor()
{
    return MyPanelEditor<VantrelComponent>::create(*this);
}

void Vantrel::GetPosition(float* x1, float* y1, float* x2, float* y2)
{
    signalPath.getPosition(x1, y1, x2, y2);
}
