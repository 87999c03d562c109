/*
 * Defines the Tolvane processor around its TolvaneSignalPath. Construction sets the value context
 * to substituteRate and the 131072-sample construction line length, then hands the signal path to
 * the frame and starts the effect. prepareEffect later replaces that context with the conversion
 * rate and its line length, before the signal path is prepared. InitDSP loads factory row 0 and
 * fixed defaults, and processAudio passes each block straight to the signal path.
 */
#include "Tolvane.h"
#include "TolvaneComponent.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneValues.h"

#include "editor/MyPanelEditor.h"
#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int64_t constructionLineLength = 131072;
constexpr float defaultInterSpeed = 1.0f / 15.0f;
} // namespace

//==================================================================================================
// Construction

Tolvane::Tolvane(const DeliverableInfo& info)
    : ProcessorFrame(mainBuses(juce::AudioChannelSet::stereo()), info, tolvaneRecords())
{
    // The signal path has built its lines (131072 samples) and its modulation tables.
    setValueContext({ substituteRate, constructionLineLength });
    setDspObject(signalPath);
    startEffect();
}

Tolvane::~Tolvane()
{
    // Runs before the members, signalPath among them, are destroyed.
    stopBackgroundActivity();
}

void Tolvane::InitDSP()
{
    float row[TolvanePreset::numParameters];
    TolvaneFactoryPresets::readRow(0, row);
    // Copies numParameters - 1 row values into consecutive parameters from transpose1 on; the
    // row's last value is not copied.
    for (int k = 0; k < TolvanePreset::numParameters - 1; ++k)
        parameterValues[TolvaneParam::transpose1 + k] = row[k];
    // These come after the copy, so they win over anything the row gave the same parameters.
    parameterValues[TolvaneParam::periodicPhase] = 0.5f;
    parameterValues[TolvaneParam::stereo] = 1.0f;

    parameterValues[TolvaneParam::interSpeed] = defaultInterSpeed;
    // The step is derived from the same value stored just above, so the ramp and the stored Inter
    // Speed agree.
    interpolationStep = rampIncrement(FloatToInterSpeed, defaultInterSpeed);

    parameterValues[TolvaneParam::pitchDetector] = 0.0f;
    parameterValues[TolvaneParam::modulationWaveform] = 0.0f;
    parameterValues[TolvaneParam::superSlider] = 0.0f;
    parameterValues[TolvaneParam::preset] = 0.0f;
    parameterValues[TolvaneParam::loadSpeed] = 0.0f;
    for (int i = TolvaneParam::transpose1Agit; i <= TolvaneParam::windowAgit; ++i)
        parameterValues[i] = 0.0f;
    parameterValues[TolvaneParam::transpose] = 0.5f;
    parameterValues[TolvaneParam::transposeDifference] = 0.0f;

    signalPath.reset();
}

//==================================================================================================
// Buses, rate and processing

bool Tolvane::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    return isMainLayoutOneOf(layouts, { { mono, mono }, { mono, stereo }, { stereo, stereo } });
}

void Tolvane::prepareEffect(double hostRate, int maximumBlockSize)
{
    // The rate is set first, so the value context matches the rate the signal path is then
    // prepared for.
    setSampleRate((float) ownRate(hostRate));

    signalPath.prepare(hostRate, maximumBlockSize);
}

void Tolvane::setSampleRate(float rate)
{
    sampleRate = rate;
    // The cast through long truncates to whole hertz: 44100.7 becomes 44100.
    const auto conversionRate = (float) (long) rate;
    // Delay texts and typed entries of this instance read its own rate and line length.
    setValueContext({ conversionRate, TolvaneSignalPath::lineLengthForSampleRate(rate) });
}

void Tolvane::processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept
{
    // Never more outputs than the buffer has channels; the input count is 2 or 1, from twoInputs.
    const int out = std::min((int) numOutputChannels, buffer.getNumChannels());
    signalPath.process(buffer.getArrayOfWritePointers(), twoInputs ? 2 : 1, out, buffer.getNumSamples(), bypassed);
}

juce::AudioProcessorEditor* Tolvane::createEditor()
{
    return MyPanelEditor<TolvaneComponent>::create(*this);
}

//==================================================================================================
// Indexed parameters: the special cases; the table gives the rest.

juce::String Tolvane::getIndexedParameterText(int index)
{
    using namespace TolvaneParam;
    if (index != transposeDifference)
        return MyEffect::getIndexedParameterText(index);
    char text[kMaxValueText] = {};
    // Built from the two transpositions rather than from Transpose Difference's own value.
    tolvane::FloatToTransposeDiffStr(parameterValues[transpose1], parameterValues[transpose2], text);
    return juce::String::fromUTF8(text);
}

//==================================================================================================
// MIDI keys

float Tolvane::convertKeyBoardValue(int index, int data, int reference)
{
    return tolvaneKeyboardValue(index, data, reference);
}
