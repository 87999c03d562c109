#include "Rastrel.h"

#include "RastrelComponent.h"
#include "RastrelFactoryPresets.h"
#include "RastrelValues.h"

#include "editor/MyPanelEditor.h"

#include "engine/BlockSlicing.h"
#include "engine/MyNumeric.h"

#include <cmath>

namespace
{
constexpr float defaultInterSpeed = 1.0f / 15.0f;
constexpr double silentLevelDb = -50.0;

juce::AudioChannelSet mainBusSet(const DeliverableInfo& info)
{
    return info.maxInputChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
}
} // namespace

//==================================================================================================
// Construction

Rastrel::Rastrel(const DeliverableInfo& info) : ProcessorFrame(mainBuses(mainBusSet(info)), info, rastrelRecords())
{
    setDspObject(combSettings);
    setValueContext({ substituteRate, combBank.getLineLength() });
    startEffect();
}

Rastrel::~Rastrel()
{
    stopBackgroundActivity();
}

void Rastrel::afterStartProgram()
{
    // The super slider a second time: the first morphed to cell 0's preset, this again with the
    // slider unchanged.
    setIndexedParameter(RastrelParam::superSlider, 0.0f);

    // The comb bank takes the values just set; then the wet signal fades in from the first block.
    applyDspSlots();
    combBank.setSmoothedMix(0.0f);
}

void Rastrel::InitDSP()
{
    using namespace RastrelParam;
    float row[count] {};
    RastrelFactoryPresets::readRowValues(0, row);
    parameterValues[gain] = row[gain];
    for (int i = masterFrequency; i < loadSpeed; ++i) // the 18 comb values
        parameterValues[i] = row[i];
    parameterValues[mix] = 1.0f;
    parameterValues[loadSpeed] = 0.0f;
    parameterValues[superSlider] = 0.0f;
    parameterValues[interSpeed] = defaultInterSpeed;
    parameterValues[preset] = 0.0f;
    for (int i = masterFrequencyAgit; i <= gainAgit; ++i)
        parameterValues[i] = 0.0f;
}

//==================================================================================================
// Buses, rate and processing

bool Rastrel::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    if (in.isDisabled() || out.isDisabled() || in != out)
        return false;
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    return in.size() <= getDeliverable().maxInputChannels;
}

void Rastrel::prepareEffect(double hostRate, int)
{
    setSampleRate((float) ownRate(hostRate));

    applyDspSlots();
    combSettings.applyAll(conversionRate);
}

void Rastrel::setSampleRate(float rate)
{
    sampleRate = rate;
    conversionRate = (float) (long) rate;
    combBank.prepare(rate);
    setValueContext({ conversionRate, combBank.getLineLength() });
}

void Rastrel::processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept
{
    // Mono to mono or stereo to stereo: two inputs are a stereo block.
    const bool stereo = twoInputs;
    const int numChannels = stereo ? 2 : 1;
    float* const* channels = buffer.getArrayOfWritePointers();

    forEachSlice(buffer.getNumSamples(), [&](int offset, int length) {
        float* slice[CombBank::maxChannels] = { channels[0] + offset, stereo ? channels[1] + offset : nullptr };
        combBank.process(slice, numChannels, length, bypassed);
        // The analyser sees the output after the mix.
        if (stereo)
            spectrumAnalyser.fillBuffer(slice[0], slice[1], length);
        else
            spectrumAnalyser.fillBuffer(slice[0], length);
    });
}

float Rastrel::getVuMeter()
{
    const float peak = combBank.takePeak();
    if (peak == -1.0f)
        return -1.0f;
    const double db = peak > 0.0f ? 20.0 * std::log10((double) peak) : silentLevelDb;
    return Clip(0.0f, 1.0f, (float) (db / -silentLevelDb + 1.0));
}

float* Rastrel::getSpectrum(long* count)
{
    if (count != nullptr)
        *count = spectrumAnalyser.getLength() / 2;
    return spectrumAnalyser.getSpectrum();
}

juce::AudioProcessorEditor* Rastrel::createEditor()
{
    return MyPanelEditor<RastrelComponent>::create(*this);
}

//==================================================================================================
// DSP slots

void Rastrel::afterDspSlots() noexcept
{
    combSettings.applyChanges(conversionRate);
}

//==================================================================================================
// Indexed parameters: the special cases; the table gives the rest.

void Rastrel::setTableParameter(int index, float v)
{
    using namespace RastrelParam;
    MyEffect::setIndexedParameter(index, v);

    // A master value stands for its family: the program holds the five values it applies to.
    int first = -1;
    if (index == masterFrequency)
        first = frequency1;
    else if (index == masterResonance)
        first = resonance1;
    else if (index == masterLowPass)
        first = lowPass1;
    for (int k = 0; first >= 0 && k < numCombs; ++k)
        storeProgramValue(first + k, parameterValues[first + k].load(std::memory_order_relaxed));
}

//==================================================================================================
// MIDI keys

float Rastrel::convertKeyBoardValue(int index, int data, int reference)
{
    return rastrelKeyboardValue(index, data, reference);
}
