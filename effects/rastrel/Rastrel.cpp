#include "Rastrel.h"

#include "RastrelComponent.h"
#include "RastrelFactoryPresets.h"
#include "RastrelValues.h"

#include "editor/MyPanelEditor.h"

#include "engine/BlockSlicing.h"
#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"
#include "engine/UnityGainValues.h"

#include <cmath>

namespace
{
constexpr float defaultInterSpeed = 1.0f / 15.0f;
/** The comb inputs take a fifth of the Gain display's factor: five combs add up. */
constexpr float combInputShare = 0.2f;
constexpr double silentLevelDb = -50.0;
constexpr uint32_t allCombs = (1u << RastrelParam::numCombs) - 1u;

juce::AudioChannelSet mainBusSet(const DeliverableInfo& info)
{
    return info.maxInputChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
}
} // namespace

//==================================================================================================
// Construction

Rastrel::Rastrel(const DeliverableInfo& info) : ProcessorFrame(mainBuses(mainBusSet(info)), info, rastrelRecords())
{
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
    applyAllDspValues();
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

void Rastrel::applyDspSlots() noexcept
{
    using namespace RastrelDsp;
    uint32_t delays = 0, feedbacks = 0, lowPasses = 0;
    applyChangedDspSlots([&](int slot, float v) {
        dspValues[slot] = v;
        if (slot == masterFrequency)
            delays = allCombs;
        else if (slot >= frequency1 && slot < masterResonance)
            delays |= 1u << (slot - frequency1);
        else if (slot == masterResonance)
            feedbacks = allCombs;
        else if (slot >= resonance1 && slot < masterLowPass)
            feedbacks |= 1u << (slot - resonance1);
        else if (slot == masterLowPass)
            lowPasses = allCombs;
        else if (slot >= lowPass1 && slot < RastrelDsp::gain)
            lowPasses |= 1u << (slot - lowPass1);
        else if (slot == RastrelDsp::gain)
            combBank.setInputGain(FloatToUnityGain(v, nullptr) * combInputShare);
        else if (slot == RastrelDsp::mix)
            combBank.setMix(FloatToLinear(v, nullptr));
    });
    for (int k = 0; k < RastrelParam::numCombs; ++k)
    {
        if ((delays >> k) & 1u)
            applyDelay(k);
        if ((feedbacks >> k) & 1u)
            applyFeedback(k);
        if ((lowPasses >> k) & 1u)
            applyLowPass(k);
    }
}

void Rastrel::applyAllDspValues() noexcept
{
    for (int k = 0; k < RastrelParam::numCombs; ++k)
    {
        applyDelay(k);
        applyFeedback(k);
        applyLowPass(k);
    }
    combBank.setInputGain(FloatToUnityGain(dspValues[RastrelDsp::gain], nullptr) * combInputShare);
}

void Rastrel::applyDelay(int k) noexcept
{
    using namespace RastrelDsp;
    combBank.setDelayTarget(
        k, FloatToVrekDelay(dspValues[frequency1 + k], nullptr, dspValues[masterFrequency], conversionRate));
}

void Rastrel::applyFeedback(int k) noexcept
{
    using namespace RastrelDsp;
    combBank.setFeedback(k, FloatToVrekFeedback(dspValues[resonance1 + k], nullptr, dspValues[masterResonance]));
}

void Rastrel::applyLowPass(int k) noexcept
{
    using namespace RastrelDsp;
    combBank.setLowPass(k, FloatToVrekFiltre(dspValues[lowPass1 + k], nullptr, dspValues[masterLowPass]));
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
