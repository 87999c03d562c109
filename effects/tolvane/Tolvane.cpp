#include "Tolvane.h"
#include "TolvaneEditor.h"

#include "TolvaneFactoryPresets.h"
#include "TolvaneValues.h"

#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"
#include "engine/NormalisedValue.h"
#include "engine/ZarqParameter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr long constructionLineLength = 131072;
constexpr float lowestHostRate = 22000.0f; // at or below it the conversion unit works at 44100 Hz
constexpr float substituteRate = 44100.0f;
constexpr float defaultInterSpeed = 1.0f / 15.0f;

/** Per-tick increment of a ramp lasting the time shown for x; 1.0 (one step) for 0. */
float rampIncrement(void (*convert)(float, float*), float x)
{
    if (x == 0.0f)
        return 1.0f;
    float step = 1.0f;
    convert(x, &step);
    return std::isfinite(step) && step > 0.0f ? step : 1.0f;
}

bool isSyncAware(int index)
{
    return getTolvaneParameterInfo(index).syncable;
}
} // namespace

//==================================================================================================
// Construction

Tolvane::Tolvane(const DeliverableInfo& info)
    : MyEffect(BusesProperties()
                   .withInput("Input", juce::AudioChannelSet::stereo(), true)
                   .withOutput("Output", juce::AudioChannelSet::stereo(), true),
               info)
{
    // The signal path has built its lines (131072 samples) and its modulation tables.
    SetBufferSize(constructionLineLength);

    syncControls = std::make_unique<SyncControl[]>((size_t) kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
        ::initSyncControl(syncControls[(size_t) i]);

    numPrograms = kNumPrograms;
    programs = std::make_unique<TolvaneProgram[]>((size_t) kNumPrograms);

    for (int i = 0; i < kNumParameters; ++i)
        addParameter(new ZarqParameter(*this, i));

    for (int p = 0; p < kNumPrograms; ++p)
        for (int k = 0; k < kNumPresets; ++k)
            InitPreset(&programs[(size_t) p].presets[k], k);

    interpolationPosition = 1.0f;
    interpolationStep = 1.0f;

    for (int k = 0; k < kNumPresets; ++k)
        InitPreset(&workingPresets[k], k);

    for (int k = 0; k < 8; ++k)
        superSliderPositions[k] = (float) k / 7.0f;
    superSliderMorph = true;

    InitDSP();
    InitMIDI();

    setCurrentProgram(0);
    setIndexedParameter(TolvaneParam::superSlider, 0.0f);

    startLeap();
    startProcess();
}

Tolvane::~Tolvane()
{
    // First: the agitator thread, the timer and OSC must not reach the members below.
    stopBackgroundActivity();
    stopLeap();
}

void Tolvane::InitDSP()
{
    float row[TolvanePreset::numParameters];
    TolvaneFactoryPresets::readRow(0, row);
    for (int k = 0; k < TolvanePreset::numParameters - 1; ++k)
        parameterValues[TolvaneParam::transpose1 + k] = row[k];
    parameterValues[TolvaneParam::periodicPhase] = 0.5f;
    parameterValues[TolvaneParam::stereo] = 1.0f;

    parameterValues[TolvaneParam::interSpeed] = defaultInterSpeed;
    interpolationStep = rampIncrement(FloatToInterSpeed, defaultInterSpeed);

    parameterValues[TolvaneParam::pitchDetector] = 0.0f;
    parameterValues[TolvaneParam::modulationWaveform] = 0.0f;
    parameterValues[TolvaneParam::superSlider] = 0.0f;
    parameterValues[TolvaneParam::preset] = 0.0f;
    loadSpeedOn = false;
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
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    if (in.isDisabled() || out.isDisabled())
        return false;

    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    return (in == mono && out == mono) || (in == mono && out == stereo) || (in == stereo && out == stereo);
}

void Tolvane::prepareToPlay(double hostRate, int maximumBlockSize)
{
    // The lines may be replaced: no block may run meanwhile.
    const juce::ScopedLock lock(getCallbackLock());

    numInputChannels = getBus(true, 0) != nullptr ? getChannelCountOfBus(true, 0) : 0;
    numOutputChannels = getBus(false, 0) != nullptr ? getChannelCountOfBus(false, 0) : 0;

    const bool usable = std::isfinite(hostRate) && hostRate > 0.0;
    float rate = substituteRate;
    if (usable && hostRate > (double) lowestHostRate)
        rate = (float) hostRate;
    SetUtilSampleRate((long) rate);
    setSampleRate(rate);

    signalPath.prepare(hostRate, maximumBlockSize);

    midiCollector.reset(usable ? hostRate : (double) substituteRate);
}

void Tolvane::setSampleRate(float rate)
{
    if ((double) rate == sampleRate)
        return;
    sampleRate = rate;
    SetBufferSize((long) TolvaneSignalPath::lineLengthForSampleRate(rate));
}

void Tolvane::releaseResources()
{
}

void Tolvane::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    MyEffect::processBlock(buffer, midi);

    const int numChannels = buffer.getNumChannels();
    const int numFrames = buffer.getNumSamples();
    const int in = std::min((int) numInputChannels, numChannels);
    const int out = std::min((int) numOutputChannels, numChannels);
    if (numFrames <= 0)
        return;
    if (in < 1 || out < 1)
    {
        buffer.clear();
        return;
    }
    // A non-finite sample would circulate in the feedback loop for good: it enters as silence.
    for (int c = 0; c < in; ++c)
    {
        float* samples = buffer.getWritePointer(c);
        for (int i = 0; i < numFrames; ++i)
            if (! std::isfinite(samples[i]))
                samples[i] = 0.0f;
    }
    signalPath.process(buffer.getArrayOfWritePointers(), in, out, numFrames, bypassed);
}

juce::AudioProcessorEditor* Tolvane::createEditor()
{
    auto* editor = new TolvaneEditor(this);
    RefreshHighlight(editor);
    return editor;
}

//==================================================================================================
// Indexed parameters

bool Tolvane::getIndexedParameterDiscrete(int index)
{
    return getTolvaneParameterInfo(index).discrete;
}

int Tolvane::getIndexedParameterNumSteps(int index)
{
    return getTolvaneParameterInfo(index).numSteps;
}

juce::String Tolvane::getIndexedParameterName(int index)
{
    return getTolvaneParameterInfo(index).name;
}

bool Tolvane::getIndexedParameterStat(int index)
{
    return getTolvaneParameterInfo(index).stat;
}

float Tolvane::getIndexedDefaultValue(int index)
{
    return getTolvaneParameterInfo(index).defaultValue;
}

bool Tolvane::isMetaIndexedParameter(int index) const
{
    return getTolvaneParameterInfo(index).meta;
}

juce::String Tolvane::getIndexedParameterTextFromValue(int index, float value, int)
{
    char text[kMaxValueText] = {};
    const float v = sanitiseNormalised(value);
    if (index == TolvaneParam::superSlider)
        getSuperText(v, text);
    else
        getTolvaneParameterInfo(index).textFromValue(v, text);
    return juce::String::fromUTF8(text);
}

juce::String Tolvane::getIndexedParameterText(int index)
{
    using namespace TolvaneParam;
    char text[kMaxValueText] = {};

    if (index < 0 || index >= kNumParameters)
        return " ";
    if (isSyncAware(index) && GetSyncMode(index))
    {
        SyncToDelaiStr(index, text);
        return juce::String::fromUTF8(text);
    }

    switch (index)
    {
        case superSlider:
            getSuperText(parameterValues[superSlider], text);
            break;
        case transposeDifference:
            tolvane::FloatToTransposeDiffStr(parameterValues[transpose1], parameterValues[transpose2], text);
            break;
        case loadSpeed:
            std::strcpy(text, loadSpeedOn ? "on" : "off");
            break;
        case agitation:
            std::strcpy(text, agitationOn ? "on" : "off");
            break;
        default:
            getTolvaneParameterInfo(index).textFromValue(getIndexedParameter(index), text);
            break;
    }
    return juce::String::fromUTF8(text);
}

float Tolvane::getIndexedParameterValueFromText(int index, juce::String text)
{
    const auto& row = getTolvaneParameterInfo(index);
    if (row.valueFromText == nullptr)
        return getIndexedParameter(index);
    // A text without a usable number changes nothing: the current value comes back.
    const auto value = row.valueFromText(text.toRawUTF8());
    return value ? *value : getIndexedParameter(index);
}

float Tolvane::getIndexedParameter(int index)
{
    using namespace TolvaneParam;
    switch (index)
    {
        case loadSpeed:
            return loadSpeedOn ? 1.0f : 0.0f;
        case agitation1Ampl:
            return agitationAmplitudes[0];
        case agitation2Ampl:
        case agitation3Ampl:
        case agitation4Ampl:
            return agitationAmplitudes[index - agitation2Ampl + 1];
        case agitation1Speed:
            return agitationSpeedValues[0];
        case agitation2Speed:
        case agitation3Speed:
        case agitation4Speed:
            return agitationSpeedValues[index - agitation2Speed + 1];
        case agitation:
            return agitationSwitchValue;
        default:
            break;
    }
    if (index < 0 || index >= kNumParameters)
        return 0.0f;
    return parameterValues[index];
}

void Tolvane::setTransposePair(float t1, float t2)
{
    using namespace TolvaneParam;
    auto& program = currentProgramRecord();
    parameterValues[transpose1] = t1;
    parameterValues[transpose2] = t2;
    program.parameters[transpose1 - transpose1] = t1;
    program.parameters[transpose2 - transpose1] = t2;
    signalPath.setTranspose(TolvaneSignalPath::voiceA, t1);
    signalPath.setTranspose(TolvaneSignalPath::voiceB, t2);
}

void Tolvane::setIndexedParameter(int index, float value)
{
    using namespace TolvaneParam;
    if (index < 0 || index >= kNumParameters)
        return;

    const float v = sanitiseNormalised(value);
    NonInterpolateParameter(index, true);

    auto& program = currentProgramRecord();
    const auto sync = [this](int i, float x) { return sanitiseNormalised(SearchSyncValue(i, x)); };
    // Parameters 3..20 share the record slot index - 3.
    const auto storeField = [this, &program](int i, float x)
    {
        program.parameters[i - transpose1] = x;
        parameterValues[i] = x;
        resetAgitation(i);
    };

    switch (index)
    {
        case preset:
            parameterValues[preset] = v;
            updatePresetStatus = true;
            SetPreset((long) (15.0f * v), 0);
            break;

        case superSlider:
            program.superSlider = v;
            parameterValues[superSlider] = v;
            if (superSliderMorph)
                MakeSuperSlider();
            superSliderMorph = true;
            break;

        case interSpeed:
        {
            const float s = sync(interSpeed, v);
            program.interSpeed = s;
            parameterValues[interSpeed] = s;
            interpolationStep = rampIncrement(FloatToInterSpeed, s);
            break;
        }

        case transpose1:
        case transpose2:
        {
            storeField(index, v);
            if (index == transpose1)
                signalPath.setTranspose(TolvaneSignalPath::voiceA, v);
            else
                signalPath.setTranspose(TolvaneSignalPath::voiceB, v);
            const float t1 = parameterValues[transpose1];
            const float t2 = parameterValues[transpose2];
            parameterValues[transpose] = 0.5f * (t1 + t2);
            parameterValues[transposeDifference] = std::max(0.0f, t1 - t2);
            // The host keeps its own copy of the derived pair.
            notifyHostOfParameterChange(transpose);
            notifyHostOfParameterChange(transposeDifference);
            break;
        }

        case delay1:
        case delay2:
        {
            const float s = sync(index, v);
            storeField(index, s);
            signalPath.setDelay(index == delay1 ? TolvaneSignalPath::voiceA : TolvaneSignalPath::voiceB, s);
            break;
        }

        case gain1:
        case gain2:
            storeField(index, v);
            signalPath.setGain(index == gain1 ? TolvaneSignalPath::voiceA : TolvaneSignalPath::voiceB, v);
            break;

        case periodicFrequency:
        {
            const float s = sync(index, v);
            storeField(index, s);
            signalPath.setPeriodicFrequency(s);
            break;
        }

        case periodicAmplitude:
            storeField(index, v);
            signalPath.setPeriodicAmplitude(v);
            break;

        case periodicPhase:
            storeField(index, v);
            signalPath.setPeriodicPhase(v);
            break;

        case randomFrequency:
        {
            const float s = sync(index, v);
            storeField(index, s);
            signalPath.setRandomFrequency(s);
            break;
        }

        case randomAmplitude:
            storeField(index, v);
            signalPath.setRandomAmplitude(v);
            break;

        case randomSmooth:
            storeField(index, v);
            signalPath.setRandomSmooth(v);
            break;

        case feedback:
            storeField(index, v);
            signalPath.setFeedback(v);
            break;

        case stereo:
            storeField(index, v);
            signalPath.setStereo(v);
            break;

        case direct:
            storeField(index, v);
            signalPath.setDirect(v);
            break;

        case xfade:
            storeField(index, v);
            signalPath.setXfade(v);
            break;

        case window:
            storeField(index, v);
            signalPath.setWindow(v);
            break;

        case pitchDetector:
            program.parameters[pitchDetector - transpose1] = v;
            parameterValues[pitchDetector] = v;
            signalPath.setPitchDetector(v);
            break;

        case transpose:
        case transposeDifference:
        {
            parameterValues[index] = v;
            const float c = parameterValues[transpose];
            const float d = parameterValues[transposeDifference];
            setTransposePair(std::min(1.0f, c + 0.5f * d), std::max(0.0f, c - 0.5f * d));
            resetAgitation(transpose1);
            resetAgitation(transpose2);
            notifyHostOfParameterChange(transpose1);
            notifyHostOfParameterChange(transpose2);
            break;
        }

        case loadSpeed:
            loadSpeedOn = v >= 0.5f;
            program.loadSpeed = loadSpeedOn ? 1 : 0;
            parameterValues[loadSpeed] = loadSpeedOn ? 1.0f : 0.0f;
            break;

        case agitation1Ampl:
            program.agitationAmplitude1 = v;
            agitationAmplitudes[0] = v;
            break;

        case agitation2Ampl:
        case agitation3Ampl:
        case agitation4Ampl:
            program.agitationAmplitudes234[index - agitation2Ampl] = v;
            agitationAmplitudes[index - agitation2Ampl + 1] = v;
            break;

        case agitation1Speed:
        case agitation2Speed:
        case agitation3Speed:
        case agitation4Speed:
        {
            const float s = sync(index, v);
            const int group = index == agitation1Speed ? 0 : index - agitation2Speed + 1;
            if (group == 0)
                program.agitationSpeed1 = s;
            else
                program.agitationSpeeds234[group - 1] = s;
            agitationSpeedValues[group] = s;
            agitationSpeeds[group] = rampIncrement(FloatToAgitationSpeed, s);
            break;
        }

        case agitation:
            program.agitation = v;
            agitationSwitchValue = v;
            agitationOn = v > 0.5f;
            break;

        case modulationWaveform:
            program.parameters[TolvanePreset::numParameters - 1] = v;
            parameterValues[modulationWaveform] = v;
            signalPath.setModulationWaveform(v);
            break;

        default: // the agitation selectors 27..43
        {
            const float r = setAgitationForParam(tolvaneAgitationSelectorTarget(index), index, v);
            program.selectors[index - transpose1Agit] = r;
            parameterValues[index] = r;
            break;
        }
    }

    updateEditor();
}

//==================================================================================================
// Tempo sync and MIDI keys

bool Tolvane::SetSyncMode(int index, bool on)
{
    if (MyEffect::SetSyncMode(index, on) && index >= 0 && index < kNumParameters)
    {
        auto& mine = currentProgramRecord().syncControls[index];
        const auto& engine = syncControls[(size_t) index];
        mine.mode = engine.mode;
        mine.count = engine.count;
        mine.note = engine.note;
    }
    return true;
}

float Tolvane::SearchSyncValue(int index, float value)
{
    const float result = MyEffect::SearchSyncValue(index, value);
    if (index >= 0 && index < kNumParameters && syncControls != nullptr)
    {
        auto& mine = currentProgramRecord().syncControls[index];
        const auto& engine = syncControls[(size_t) index];
        mine.mode = engine.mode;
        mine.count = engine.count;
        mine.note = engine.note;
    }
    return result;
}

float Tolvane::convertKeyBoardValue(int index, int data, int reference)
{
    return tolvaneKeyboardValue(index, data, reference);
}
