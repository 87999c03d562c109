/*
 * Builds the Vantrel processor with a mono input and a stereo output around one
 * VantrelMonoSignalPath and forwards the engine's calls to it. The value context (conversion rate
 * and line length) is set at construction and set again in prepareEffect() after the signal path
 * is prepared, so value conversions follow the current rate. processAudio() passes the buffer's
 * channels to the signal path in place, and both GetPosition() forms read the source position from
 * it.
 */
#include "VantrelMono.h"
#include "VantrelMonoComponent.h"

#include "VantrelValues.h"

#include "editor/MyPanelEditor.h"


//==================================================================================================
// Construction

VantrelMono::VantrelMono(const DeliverableInfo& info)
    : ProcessorFrame(juce::AudioProcessor::BusesProperties()
                        .withInput("Input", juce::AudioChannelSet::mono(), true)
                        .withOutput("Output", juce::AudioChannelSet::stereo(), true),
                     info, vantrelMonoRecords())
{
    // Set before startEffect(), so the first program's values convert with the construction rate
    // and line length.
    setValueContext({ signalPath.getConversionRate(), signalPath.getLineLength() });
    setDspObject(signalPath);
    // The table's defaults are factory row 0; program 0 then sets every value through the setters.
    startEffect();
}

VantrelMono::~VantrelMono()
{
    stopBackgroundActivity();
}

//==================================================================================================
// Buses, rate and processing

bool VantrelMono::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    // Accepts a mono or stereo input. A stereo output goes with either, and a mono output only
    // with a mono input, so stereo in with mono out is refused.
    if (in != mono && in != stereo)
        return false; // disabled included
    return out == stereo || (out == mono && in == mono);
}

void VantrelMono::prepareEffect(double hostRate, int)
{
    signalPath.prepare(hostRate, numOutputChannels);
    sampleRate = signalPath.getConversionRate();
    setValueContext({ signalPath.getConversionRate(), signalPath.getLineLength() });
}

void VantrelMono::processAudio(juce::AudioBuffer<float>& buffer, bool) noexcept
{
    signalPath.process(buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples(), bypassed);
}

juce::AudioProcessorEditor* VantrelMono::createEditor()
{
    return MyPanelEditor<VantrelMonoComponent>::create(*this);
}

void VantrelMono::GetPosition(float* x, float* y)
{
    signalPath.getPosition(x, y);
}

void VantrelMono::GetPosition(float* x1, float* y1, float* x2, float* y2)
{
    // The one source fills both positions.
    signalPath.getPosition(x1, y1);
    signalPath.getPosition(x2, y2);
}
