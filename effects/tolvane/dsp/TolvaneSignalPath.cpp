/*
 * Holds the Tolvane loop's normalised parameters in atomics that any thread may write. At the top
 * of each process() call it turns them into one Derived set of block values, advances the
 * modulation once and sets both voices' rates. Resplice and random-restart requests travel as
 * atomic flags that process() takes by exchange, so a request made during a block lands at the
 * next one. For each sample, the difference of the voices' previous outputs is fed back into both
 * lines, the detector records a splice period for the new sample, and each voice reads its own
 * line.
 */
#include "TolvaneSignalPath.h"

#include "TolvaneParameters.h"
#include "TolvaneValues.h"

#include "engine/MyNumeric.h"
#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>

using namespace tolvane;

namespace
{
// Matches lineLengthForSampleRate at 44100 Hz, so the object can run before prepare() is called.
constexpr std::int64_t constructionLineLength = 131072;
constexpr float mixSmoothing = 0.0005f; // per sample: a time constant of 2000 samples
// Host rates at or below this are replaced by substituteRate, both for the line length and for the
// conversion rate.
constexpr float lowestConvertedRate = 22000.0f;
constexpr float substituteRate = 44100.0f;

// Rejects NaN, infinities, zero and negative rates.
bool isUsableRate(double rate) noexcept
{
    return std::isfinite(rate) && rate > 0.0;
}

float defaultOf(int index)
{
    return getTolvaneParameterInfo(index).defaultValue;
}
} // namespace

// Each default passes through store(), so it is clipped to 0..1 like a host value. The lines are
// sized before reset() because reset() reads lineLength.
TolvaneSignalPath::TolvaneSignalPath()
{
    using namespace TolvaneParam;
    store(targets.transpose[0], defaultOf(transpose1));
    store(targets.transpose[1], defaultOf(transpose2));
    store(targets.delay[0], defaultOf(delay1));
    store(targets.delay[1], defaultOf(delay2));
    store(targets.gain[0], defaultOf(gain1));
    store(targets.gain[1], defaultOf(gain2));
    store(targets.periodicFrequency, defaultOf(periodicFrequency));
    store(targets.periodicAmplitude, defaultOf(periodicAmplitude));
    store(targets.periodicPhase, defaultOf(periodicPhase));
    store(targets.randomFrequency, defaultOf(randomFrequency));
    store(targets.randomAmplitude, defaultOf(randomAmplitude));
    store(targets.randomSmooth, defaultOf(randomSmooth));
    store(targets.feedback, defaultOf(feedback));
    store(targets.stereo, defaultOf(stereo));
    store(targets.direct, defaultOf(direct));
    store(targets.xfade, defaultOf(xfade));
    store(targets.window, defaultOf(window));
    store(targets.pitchDetector, defaultOf(pitchDetector));
    store(targets.waveform, defaultOf(modulationWaveform));
    // These flags have no initialiser in the class, so they are cleared here.
    pendingResplice[0] = false;
    pendingResplice[1] = false;

    allocateLines(constructionLineLength);
    reset();
}

// Every length is a power of two, which lineMask relies on. Example: 88200 Hz falls in the second
// band and gets 262144, while 22000 Hz counts as 44100 Hz and gets 131072.
std::int64_t TolvaneSignalPath::lineLengthForSampleRate(double hostSampleRate) noexcept
{
    const float rate = isUsableRate(hostSampleRate) && hostSampleRate > lowestConvertedRate
                           ? static_cast<float>(hostSampleRate)
                           : substituteRate;
    if (rate <= 48000.0f)
        return 131072;
    if (rate <= 96000.0f)
        return 262144;
    return 524288;
}

// Example: 44100.7 Hz converts to 44100, and 16000 Hz gives 44100.
float TolvaneSignalPath::conversionRateForSampleRate(double hostSampleRate) noexcept
{
    if (!isUsableRate(hostSampleRate) || hostSampleRate <= lowestConvertedRate)
        return substituteRate;
    return static_cast<float>(static_cast<long>(hostSampleRate));
}

// Unlike reset(), this leaves the voices and the modulation in place; only the contents of the
// lines are lost.
void TolvaneSignalPath::prepare(double hostSampleRate, int /*maxFrames*/)
{
    hostRate = isUsableRate(hostSampleRate) ? hostSampleRate : static_cast<double>(substituteRate);
    conversionRate = conversionRateForSampleRate(hostSampleRate);
    // The crossfade weight moves by at least this much per sample, so a full 0-to-1 fade lasts at
    // most hostRate / 4 samples, a quarter of a second at any rate.
    minimumStep = static_cast<float>(4.0 / hostRate);

    const auto length = lineLengthForSampleRate(hostSampleRate);
    // When the length is unchanged the vectors keep their storage and are only cleared.
    if (length != lineLength)
        allocateLines(length);
    clearLines();
}

void TolvaneSignalPath::allocateLines(std::int64_t length)
{
    // process() reads this flag and outputs silence while the vectors are reassigned.
    buffersBusy = true;
    const auto n = static_cast<size_t>(length);
    lineA.assign(n, 0.0f);
    lineB.assign(n, 0.0f);
    periodLine.assign(n, 0);
    lineLength = length;
    lineMask = length - 1;
    // Keeps the write position inside a shorter line.
    writeIndex &= lineMask;
    buffersBusy = false;
}

void TolvaneSignalPath::clearLines() noexcept
{
    std::fill(lineA.begin(), lineA.end(), 0.0f);
    std::fill(lineB.begin(), lineB.end(), 0.0f);
    std::fill(periodLine.begin(), periodLine.end(), 0);
}

void TolvaneSignalPath::reset() noexcept
{
    // Uses the current lineLength and minimumStep, so calling reset() after prepare() sizes the
    // voices for the host rate.
    const auto length = static_cast<float>(lineLength);
    // Voice A splices at once onto its window; voice B starts from 1 % of the line.
    voices[0].reset(length, minimumStep, true);
    voices[1].reset(length, minimumStep, false);
    detector.reset(length / 4.0f);
    conditioner.reset();
    randomSources[0].reset();
    randomSources[1].reset();

    writeIndex = 0;
    lfoPhase = 0.0f;
    smoothedDirect = 0.0f;
    smoothedStereo = 0.0f;
    voiceOutput[0] = 0.0f;
    voiceOutput[1] = 0.0f;
    // A quarter of the line, 32768 samples at the construction length, until the first block
    // derives the real period.
    windowPeriod = length / 4.0f;
    clearLines();
}

//==================================================================================================
void TolvaneSignalPath::store(std::atomic<float>& target, float value) noexcept
{
    // Every parameter enters through here, so the targets stay within 0..1 whatever the caller
    // sends.
    target.store(Clip(0.0f, 1.0f, value), std::memory_order_relaxed);
}

void TolvaneSignalPath::requestResplice(int voice) noexcept
{
    // Any index other than voiceB selects voice A. The release store pairs with the exchange in
    // process(), which turns the flag into the voice's own request.
    pendingResplice[voice == voiceB ? 1 : 0].store(true, std::memory_order_release);
}

void TolvaneSignalPath::setTranspose(int voice, float value) noexcept
{
    store(targets.transpose[voice == voiceB ? 1 : 0], value);
}

void TolvaneSignalPath::setDelay(int voice, float value) noexcept
{
    store(targets.delay[voice == voiceB ? 1 : 0], value);
    // A new Delay moves this voice's window, so the voice splices onto it.
    requestResplice(voice);
}

void TolvaneSignalPath::setGain(int voice, float value) noexcept
{
    store(targets.gain[voice == voiceB ? 1 : 0], value);
}

void TolvaneSignalPath::setPeriodicFrequency(float value) noexcept { store(targets.periodicFrequency, value); }
void TolvaneSignalPath::setPeriodicAmplitude(float value) noexcept { store(targets.periodicAmplitude, value); }
void TolvaneSignalPath::setPeriodicPhase(float value) noexcept { store(targets.periodicPhase, value); }

void TolvaneSignalPath::setRandomFrequency(float value) noexcept
{
    store(targets.randomFrequency, value);
    // process() consumes this flag and restarts both random sources before deriving the block.
    pendingRandomRestart.store(true, std::memory_order_release);
}

void TolvaneSignalPath::setRandomAmplitude(float value) noexcept { store(targets.randomAmplitude, value); }
void TolvaneSignalPath::setRandomSmooth(float value) noexcept { store(targets.randomSmooth, value); }
void TolvaneSignalPath::setFeedback(float value) noexcept { store(targets.feedback, value); }
void TolvaneSignalPath::setStereo(float value) noexcept { store(targets.stereo, value); }
void TolvaneSignalPath::setDirect(float value) noexcept { store(targets.direct, value); }

void TolvaneSignalPath::setXfade(float value) noexcept
{
    store(targets.xfade, value);
    // Xfade and Window change both voices' windows, so both voices splice.
    requestResplice(voiceA);
    requestResplice(voiceB);
}

void TolvaneSignalPath::setWindow(float value) noexcept
{
    store(targets.window, value);
    requestResplice(voiceA);
    requestResplice(voiceB);
}

void TolvaneSignalPath::setPitchDetector(float value) noexcept { store(targets.pitchDetector, value); }
void TolvaneSignalPath::setModulationWaveform(float value) noexcept { store(targets.waveform, value); }

//==================================================================================================
TolvaneSignalPath::Derived TolvaneSignalPath::deriveBlockValues() const noexcept
{
    // Relaxed loads: each value is read once per block, and two values may come from different
    // moments of a concurrent update.
    constexpr auto relaxed = std::memory_order_relaxed;
    Derived d;
    for (int v = 0; v < 2; ++v)
    {
        d.baseRate[v] = FloatToTranspose(targets.transpose[v].load(relaxed));
        // From the current line length, so a Delay value means the same time after a rate change.
        d.delaySamples[v] = static_cast<float>(lineLength) * targets.delay[v].load(relaxed);
        d.gain[v] = gainFromValue(targets.gain[v].load(relaxed));
    }

    d.fmHertz = FloatToFreqMod(targets.periodicFrequency.load(relaxed));
    d.fmDepth = 0.6f * targets.periodicAmplitude.load(relaxed);
    d.periodicPhase = targets.periodicPhase.load(relaxed);
    // The floor keeps the random rate at 0.1 Hz or more even when the converted value is 0.
    d.randomHertz = std::max(0.1f, FloatToFreqMod(targets.randomFrequency.load(relaxed)));
    d.randomAmplitude = targets.randomAmplitude.load(relaxed);
    // Inverted: Smooth 0 gives a coefficient of 1 and Smooth 1 gives 0.
    d.randomCoefficient = 1.0f - targets.randomSmooth.load(relaxed);
    d.feedbackAmount = targets.feedback.load(relaxed);
    // Inverted, so Stereo 1 gives a cross-feed of 0 and Stereo 0 a cross-feed of 1.
    d.stereoAmount = 1.0f - targets.stereo.load(relaxed);
    d.directGain = gainFromValue(targets.direct.load(relaxed));

    // Maps 0..1 onto 0.55..1.
    d.xfadeFactor = 0.45f * targets.xfade.load(relaxed) + 0.55f;
    const float w = windowSamples(targets.window.load(relaxed), conversionRate);
    // The window less half its crossfade share. Example: a 1000-sample window at Xfade 1 (factor
    // 1) gives 500; at Xfade 0 (factor 0.55) it gives 725.
    d.windowPeriod = w - 0.5f * d.xfadeFactor * w;

    // Any nonzero value switches the detector on.
    d.detectorOn = targets.pitchDetector.load(relaxed) != 0.0f;
    d.table = tables.table(waveformItem(targets.waveform.load(relaxed)));
    return d;
}

void TolvaneSignalPath::updateModulation(const Derived& d, int numFrames) noexcept
{
    constexpr float tableSize = static_cast<float>(ModulationTables::size);
    // Example: 48000 Hz with 512-frame blocks gives 93.75 blocks per second.
    const auto blockRate = static_cast<float>(hostRate / numFrames); // blocks per second

    // Advances by the cycles per block times the table size: 5 Hz at 93.75 blocks per second moves
    // about 0.053 of a cycle.
    lfoPhase += d.fmHertz * tableSize / blockRate;
    while (lfoPhase >= tableSize) // a long block at a high frequency can pass more than one cycle
        lfoPhase -= tableSize;
    // Both voices read at the floored phase, so the table is stepped without interpolation.
    const float phaseFloor = std::floor(lfoPhase);

    const float modulationA = d.table[static_cast<int>(phaseFloor) & ModulationTables::mask];
    // The two sources are given the same generator and are stepped A before B.
    const float randomA =
        randomSources[0].step(blockRate, d.randomHertz, d.randomAmplitude, d.randomCoefficient, random);
    const float rateA = d.fmDepth * modulationA + d.baseRate[0] + randomA;

    const float randomB =
        randomSources[1].step(blockRate, d.randomHertz, d.randomAmplitude, d.randomCoefficient, random);
    // Voice B's index is offset by Phase times the table size and wrapped by the mask; Phase 0.5
    // puts B half a cycle from A.
    const int indexB = static_cast<int>(d.periodicPhase * tableSize + phaseFloor) & ModulationTables::mask;
    const float rateB = d.fmDepth * d.table[indexB] + d.baseRate[1] + randomB;

    // Each rate is the table swing plus the base transpose rate plus the random offset, and it
    // holds for the whole block.
    voices[0].beginBlock(rateA, minimumStep);
    voices[1].beginBlock(rateB, minimumStep);
}

void TolvaneSignalPath::process(float* const* channels, int numInputChannels, int numOutputChannels, int numFrames,
                                bool bypassed) noexcept
{
    if (channels == nullptr || numFrames <= 0)
        return;

    // When the lines are busy or missing, or a side has no channels, every given channel is zeroed
    // rather than passed dry.
    if (buffersBusy.load(std::memory_order_acquire) || lineA.empty() || numInputChannels < 1 || numOutputChannels < 1)
    {
        for (int c = 0; c < std::max(numInputChannels, numOutputChannels); ++c)
            if (channels[c] != nullptr)
                std::fill_n(channels[c], numFrames, 0.0f);
        return;
    }

    ScopedFlushDenormals noDenormals;

    // Other layouts run from the left input. For example, with 1 input and 2 outputs the left
    // input feeds both lines and the right output is written.
    const bool stereo = numInputChannels == 2 && numOutputChannels == 2;
    const bool mono = numInputChannels == 1 && numOutputChannels == 1;
    float* left = channels[0];
    const float* rightIn = stereo ? channels[1] : nullptr;
    float* rightOut = numOutputChannels == 2 ? channels[1] : nullptr;

    // Taken before the block values are derived, so a splice requested with a parameter change
    // uses that block's new window.
    for (int v = 0; v < 2; ++v)
        if (pendingResplice[v].exchange(false, std::memory_order_acq_rel))
            voices[v].requestResplice();
    if (pendingRandomRestart.exchange(false, std::memory_order_acq_rel))
    {
        randomSources[0].restart();
        randomSources[1].restart();
    }

    const Derived d = deriveBlockValues();
    // Kept for getWindowPeriod().
    windowPeriod = d.windowPeriod;
    updateModulation(d, numFrames);

    // In bypass the dry signal glides to unity while the voices glide to silence.
    const float directTarget = bypassed ? 1.0f : d.directGain;
    const auto length = static_cast<float>(lineLength);
    // Both views share one period line, which is written once per sample from the detector.
    const SpliceLine spliceA { lineA.data(), periodLine.data(), lineMask, length, d.windowPeriod };
    const SpliceLine spliceB { lineB.data(), periodLine.data(), lineMask, length, d.windowPeriod };
    float* const writeA = lineA.data();
    float* const writeB = lineB.data();
    std::int32_t* const periods = periodLine.data();

    for (int i = 0; i < numFrames; ++i)
    {
        const float inL = left[i];
        const float inR = rightIn != nullptr ? rightIn[i] : inL;

        // One-pole glides. After reset() both start from 0, so the dry signal fades in.
        smoothedDirect += (directTarget - smoothedDirect) * mixSmoothing;
        smoothedStereo += (d.stereoAmount - smoothedStereo) * mixSmoothing;

        // The loop: difference of the voices' previous outputs, level-controlled, into both lines.
        const float fb = conditioner.process(voiceOutput[1] - voiceOutput[0]);
        // The index advances before the write, so each voice gets a line that already holds the
        // sample at writeIndex. The feedback uses the voice outputs of the previous sample.
        writeIndex = (writeIndex + 1) & lineMask;
        writeA[writeIndex] = d.feedbackAmount * fb + inL;
        writeB[writeIndex] = d.feedbackAmount * fb + inR;

        // With stereo input the detector hears the sum of both sides. The period is truncated to
        // whole samples when stored.
        const float period = detector.process(stereo ? inL + inR : inL, d.windowPeriod, d.detectorOn);
        periods[writeIndex] = static_cast<std::int32_t>(period);

        float outL = inL * smoothedDirect;
        float outR = inR * smoothedDirect;

        voiceOutput[0] = voices[0].process(spliceA, writeIndex, d.delaySamples[0], d.xfadeFactor, d.gain[0], bypassed,
                                           minimumStep);
        outL += voiceOutput[0];
        // Voice A belongs to the left side and reaches the right scaled by the cross-feed; voice B
        // mirrors this.
        outR += voiceOutput[0] * smoothedStereo;

        voiceOutput[1] = voices[1].process(spliceB, writeIndex, d.delaySamples[1], d.xfadeFactor, d.gain[1], bypassed,
                                           minimumStep);
        outR += voiceOutput[1];
        outL += voiceOutput[1] * smoothedStereo;

        // The mean of both sides: outL 0.4 and outR 0.2 give 0.3.
        if (mono)
        {
            left[i] = (outL + outR) * 0.5f;
        }
        else
        {
            left[i] = outL;
            if (rightOut != nullptr)
                rightOut[i] = outR;
        }
    }
}
