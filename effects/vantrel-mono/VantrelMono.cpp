#include "VantrelMono.h"
#include "VantrelMonoComponent.h"

#include "VantrelValues.h"

#include "editor/MyPanelEditor.h"
#include "engine/NonFiniteInput.h"
#include "engine/NormalisedValue.h"

#include <cmath>

//==================================================================================================
// Construction

VantrelMono::VantrelMono(const DeliverableInfo& info)
    : ProgramEffect(juce::AudioProcessor::BusesProperties()
                        .withInput("Input", juce::AudioChannelSet::mono(), true)
                        .withOutput("Output", juce::AudioChannelSet::stereo(), true),
                    info, vantrelMonoRecords())
{
    useParameterTable(vantrelMonoParameterTable());
    setValueContext({ signalPath.getConversionRate(), signalPath.getLineLength() });

    setUpParametersAndPresets(kNumParameters);

    // The table's defaults are factory row 0; program 0 then sets every value through the setters.
    InitMIDI();

    setCurrentProgram(0);
    setIndexedParameter(VantrelMonoParam::superSlider, 0.0f);

    startProcess();
}

VantrelMono::~VantrelMono()
{
    // First: the agitator thread, the timer and OSC must not reach the members below.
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
    if (in != mono && in != stereo)
        return false; // disabled included
    return out == stereo || (out == mono && in == mono);
}

void VantrelMono::prepareToPlay(double hostRate, int)
{
    // The line may be replaced: no block may run meanwhile.
    const juce::ScopedLock lock(getCallbackLock());

    numInputChannels = getBus(true, 0) != nullptr ? getChannelCountOfBus(true, 0) : 0;
    numOutputChannels = getBus(false, 0) != nullptr ? getChannelCountOfBus(false, 0) : 0;

    // Also recomputes the circle step and the following coefficient for the new rate.
    signalPath.prepare(hostRate, numOutputChannels);
    sampleRate = signalPath.getConversionRate();
    setValueContext({ signalPath.getConversionRate(), signalPath.getLineLength() });

    const bool usable = std::isfinite(hostRate) && hostRate > 0.0;
    midiCollector.reset(usable ? hostRate : (double) sampleRate);
}

void VantrelMono::releaseResources()
{
}

void VantrelMono::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    MyEffect::processBlock(buffer, midi);
    applyDspSlots();

    const int numFrames = buffer.getNumSamples();
    if (numFrames <= 0)
        return;
    if (numInputChannels < 1 || buffer.getNumChannels() < 1)
    {
        buffer.clear();
        return;
    }
    auto* const* channels = buffer.getArrayOfWritePointers();
    silenceNonFiniteSamples(channels, 1, numFrames);
    signalPath.process(channels, buffer.getNumChannels(), numFrames, bypassed);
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
    signalPath.getPosition(x1, y1);
    signalPath.getPosition(x2, y2);
}

//==================================================================================================
// Indexed parameters: the special cases; the table gives the rest.

void VantrelMono::applyDspSlots() noexcept
{
    using namespace VantrelMonoDsp;
    applyChangedDspSlots([this](int slot, float v) {
        if (signalPath.setShared(slot, v))
            return;
        if (slot == xPos)
            signalPath.setXPos(v);
        else if (slot == yPos)
            signalPath.setYPos(v);
    });
}

void VantrelMono::setIndexedParameter(int index, float value)
{
    // Preset, SuperSlider and LoadSpeed are the program logic's; the table gives the rest.
    const float v = sanitiseNormalised(value);
    if (! setProgramControl(index, v))
        MyEffect::setIndexedParameter(index, v);
}

