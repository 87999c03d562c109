#include "KaleidaSignalPath.h"

#include "engine/MyNumeric.h"
#include "engine/ScopedFlushDenormals.h"
#include "engine/UnitAndNumber.h"
#include "engine/UnityGainValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double lowestOwnRate = 22000.0; // at or below it the conversions run at 44100 Hz
constexpr float substituteRate = 44100.0f;

/** Gain index of each of the eight sums: front left, front right, centre, left and right
    surround, then the rest of the eight-speaker ring. */
constexpr int sumGain[8] = { 0, 2, 1, 3, 4, 5, 6, 7 };

float conversionRateFor(double hostRate)
{
    if (! std::isfinite(hostRate) || hostRate <= lowestOwnRate)
        return substituteRate;
    return (float) std::trunc(hostRate);
}

/**
    One frame of a pair: the first voice, then the second, then the first again when the second
    has just started it. A fragment thus sounds from the frame it starts in, whichever voice
    starts it (read one frame later, it would sit one sample further behind: the defaults would
    comb the delayed input during every fade), and its countdown runs from the next frame, so
    starts come exactly one countdown apart. `run(voice, partner)` plays one sample of an active
    voice and tells whether it started the partner.
*/
template <typename Run>
inline void runPair(KaleidaVoice& first, KaleidaVoice& second, Run&& run) noexcept
{
    if (first.active && run(first, second))
        ++second.countdown;
    if (second.active && run(second, first))
    {
        ++first.countdown;
        run(first, second);
    }
}
} // namespace

KaleidaSignalPath::KaleidaSignalPath(SharedRandom& generator) : random(generator)
{
    recomputeSettings();
    routing = KaleidaRouting::forLayout(outputs, inputs == 2);
    resetVoices();
    publish();
}

void KaleidaSignalPath::prepare(double hostSampleRate, int numInputs, int numOutputs)
{
    context.sampleRate = conversionRateFor(hostSampleRate);
    inputs = numInputs == 2 ? 2 : 1;
    outputs = std::max(0, numOutputs);
    routing = KaleidaRouting::forLayout(outputs, inputs == 2);
    recomputeSettings();

    histories.clear();
    stage.clearDc();

    const KaleidaStartContext c = startContext();
    KaleidaHandover::drawPlaces(voices[voiceA], c);
    KaleidaHandover::drawPlaces(voices[voiceC], c);
}

void KaleidaSignalPath::resetVoices() noexcept
{
    for (int v = 0; v < numVoices; ++v)
    {
        KaleidaVoice& voice = voices[v];
        voice = KaleidaVoice {};
        voice.position = (double) write;
        if (v == voiceA || v == voiceC)
        {
            voice.active = true;
            voice.countdown = fragment.startInterval;
            voice.step = fragment.fadeStep;
            voice.ratio = fragment.initialRatio;
            voice.ratioStep = fragment.glideStep;
        }
    }
}

//==================================================================================================
// Values

void KaleidaSignalPath::recomputeSettings() noexcept
{
    fragment = KaleidaFragmentSettings::compute(values, context);
}

void KaleidaSignalPath::setFragmentValue(float KaleidaFragmentValues::*field, float x) noexcept
{
    values.*field = unitClipped(x);
    recomputeSettings();
}

void KaleidaSignalPath::setFragment(float x) noexcept { setFragmentValue(&KaleidaFragmentValues::fragment, x); }
void KaleidaSignalPath::setEnvelope(float x) noexcept { setFragmentValue(&KaleidaFragmentValues::envelope, x); }
void KaleidaSignalPath::setDelay(float x) noexcept { setFragmentValue(&KaleidaFragmentValues::delay, x); }
void KaleidaSignalPath::setInitialPitch(float x) noexcept { setFragmentValue(&KaleidaFragmentValues::initialPitch, x); }
void KaleidaSignalPath::setFinalPitch(float x) noexcept { setFragmentValue(&KaleidaFragmentValues::finalPitch, x); }
void KaleidaSignalPath::setRandomPitch(float x) noexcept { setFragmentValue(&KaleidaFragmentValues::randomPitch, x); }
void KaleidaSignalPath::setDensity(float x) noexcept { setFragmentValue(&KaleidaFragmentValues::density, x); }
void KaleidaSignalPath::setFeedback(float x) noexcept { feedbackTarget = unitClipped(x); }
void KaleidaSignalPath::setStereo(float x) noexcept { stereo = unitClipped(x); }
void KaleidaSignalPath::setGain(float x) noexcept { FloatToUnityGain(unitClipped(x), &gainTarget); }
void KaleidaSignalPath::setMix(float x) noexcept { mixValue = unitClipped(x); }
void KaleidaSignalPath::setPause(float x) noexcept { paused = unitClipped(x) >= 0.5f; }

//==================================================================================================
// Fragment starts

KaleidaStartContext KaleidaSignalPath::startContext() noexcept
{
    KaleidaStartContext c;
    c.settings = &fragment;
    c.random = &random;
    c.writeIndex = write;
    c.width = stereo;
    c.outputs = outputs;
    c.twoInputs = inputs == 2;
    return c;
}

void KaleidaSignalPath::restartPairs(int64_t first, int64_t second) noexcept
{
    if (first < 0)
        return;
    restart(voiceA, first);
    restart(voiceC, second < 0 ? KaleidaHandover::randomStart : second);
    publish();
}

void KaleidaSignalPath::restart(int first, int64_t distance) noexcept
{
    KaleidaVoice& a = voices[first];
    KaleidaVoice& b = voices[first + 1];
    // Between blocks: the restarted fragment first sounds in the next frame, whose write index
    // its distance counts from.
    KaleidaStartContext c = startContext();
    c.writeIndex = (write + 1) & KaleidaHistories::mask;
    if (a.active)
        KaleidaHandover::start(a, b, c, distance);
    else
        KaleidaHandover::start(b, a, c, distance);
}

//==================================================================================================
// Processing

// Inlined into the frame loops: a call per voice and sample costs more than the voice's work.
__attribute__((always_inline)) inline bool KaleidaSignalPath::sound(KaleidaVoice& v, KaleidaVoice& partner,
                                                                   const float* main, const float* second,
                                                                   float& sum) noexcept
{
    v.advanceEnvelope();
    const bool handsOver = ! paused && --v.countdown == 0;
    if (handsOver)
        KaleidaHandover::start(v, partner, starts, KaleidaHandover::randomStart);
    // Read after the hand-over: a voice that just handed over is one fade step lower.
    sum += v.read(v.mainSource ? main : second) * v.envelope;
    v.advancePosition();
    return handsOver;
}

__attribute__((always_inline)) inline bool KaleidaSignalPath::place(KaleidaVoice& v, KaleidaVoice& partner,
                                                                   float* sums) noexcept
{
    v.advanceEnvelope();
    const bool handsOver = ! paused && --v.countdown == 0;
    if (handsOver)
    {
        KaleidaHandover::start(v, partner, starts, KaleidaHandover::randomStart);
        KaleidaHandover::drawPlaces(partner, starts);
    }
    const float* left = v.mainSource ? histories.mainLeft() : histories.secondLeft();
    const float a = v.read(left) * v.envelope;
    for (int k = 0; k < 8; ++k)
        sums[k] += v.gains.gains[sumGain[k]] * a;
    if (starts.twoInputs)
    {
        const float* right = v.mainSource ? histories.mainRight() : histories.secondRight();
        const float b = v.read(right) * v.envelope;
        for (int k = 0; k < 8; ++k)
            sums[k] += v.gains2.gains[sumGain[k]] * b;
    }
    v.advancePosition();
    return handsOver;
}

void KaleidaSignalPath::process(const Block& block) noexcept
{
    if (block.in0 == nullptr || block.slots == nullptr || block.numFrames <= 0)
        return;
    ScopedFlushDenormals noDenormals;

    mixTarget = block.bypassed ? 0.0f : mixValue;
    starts = startContext();
    const float* in1 = inputs == 2 && block.in1 != nullptr ? block.in1 : block.in0;
    const float* const sums[8] = { wet[0], wet[1], wet[2], wet[3], wet[4], wet[5], wet[6], wet[7] };

    // The voices fill a chunk of wet sums frame by frame; the routing then writes the chunk.
    for (int done = 0; done < block.numFrames; done += chunkFrames)
    {
        const int count = std::min(chunkFrames, block.numFrames - done);
        if (outputs <= 2)
            runStereo(block.in0 + done, in1 + done, count);
        else
            runSurround(block.in0 + done, in1 + done, count);
        const float* const dry[2] = { block.in0 + done, in1 + done };
        routing.write(block.slots, done, count, sums, dry, mixes);
    }
    publish();
}

inline void KaleidaSignalPath::beginFrame(int n, float dry0, float dry1) noexcept
{
    mix += ((double) mixTarget - mix) * glide;
    gain += ((double) gainTarget - gain) * glide;
    feedback += ((double) feedbackTarget - feedback) * glide;
    mixes[n] = (float) mix;

    write = (write + 1) & KaleidaHistories::mask;
    starts.writeIndex = write;
    const float fed = (float) feedback * stage.feedbackSignal();
    histories.mainLeft()[write] = fed + dry0;
    if (inputs == 2)
        histories.mainRight()[write] = fed + dry1;
}

void KaleidaSignalPath::runStereo(const float* in0, const float* in1, int count) noexcept
{
    const float* left = histories.mainLeft();
    // One input channel: pair 2 reads the same history as pair 1.
    const float* pair2 = inputs == 2 ? histories.mainRight() : left;
    const float* secondLeft = histories.secondLeft();
    const float* secondRight = histories.secondRight();
    // 1 keeps each pair on its side, 0 sums both into either side.
    const float own = (stereo + 1.0f) * 0.5f;
    const float other = 1.0f - own;
    KaleidaVoice& a = voices[voiceA];
    KaleidaVoice& b = voices[voiceB];
    KaleidaVoice& c = voices[voiceC];
    KaleidaVoice& d = voices[voiceD];

    for (int n = 0; n < count; ++n)
    {
        beginFrame(n, in0[n], in1[n]);

        float sum1 = 0.0f, sum2 = 0.0f;
        runPair(a, b, [&](KaleidaVoice& v, KaleidaVoice& p) { return sound(v, p, left, secondLeft, sum1); });
        runPair(c, d, [&](KaleidaVoice& v, KaleidaVoice& p) { return sound(v, p, pair2, secondRight, sum2); });

        const auto g = (float) gain;
        const float out1 = (sum1 * own + sum2 * other) * g;
        const float out2 = (sum2 * own + sum1 * other) * g;
        wet[0][n] = out1;
        wet[1][n] = out2;
        stage.process(out1 - out2);
    }
}

void KaleidaSignalPath::runSurround(const float* in0, const float* in1, int count) noexcept
{
    for (int n = 0; n < count; ++n)
    {
        beginFrame(n, in0[n], in1[n]);

        float sums[8] = {};
        const auto run = [&](KaleidaVoice& v, KaleidaVoice& p) { return place(v, p, sums); };
        runPair(voices[voiceA], voices[voiceB], run);
        runPair(voices[voiceC], voices[voiceD], run);
        const auto g = (float) gain;
        for (int k = 0; k < 8; ++k)
            wet[k][n] = sums[k] * g;

        // Left side with the centre against the right side.
        stage.process((wet[0][n] + wet[2][n] + wet[3][n]) - (wet[1][n] + wet[4][n]));
    }
}

//==================================================================================================
// Read-outs

void KaleidaSignalPath::publish() noexcept
{
    for (int pair = 0; pair < 2; ++pair)
    {
        // The fragment that goes on: a voice fading out has no countdown left.
        const KaleidaVoice& first = voices[2 * pair];
        const KaleidaVoice& leading = first.active && first.countdown > 0 ? first : voices[2 * pair + 1];
        shownDistance[pair].store(leading.distance & KaleidaHistories::mask, std::memory_order_relaxed);
        shownMain[pair].store(leading.mainSource, std::memory_order_relaxed);
    }
    shownFragment.store(values.fragment, std::memory_order_relaxed);
    shownEnvelope.store(values.envelope, std::memory_order_relaxed);
}

KaleidaPhase KaleidaSignalPath::phase(int channel) const noexcept
{
    const int pair = channel == 0 ? 0 : 1;
    const float f = shownFragment.load(std::memory_order_relaxed);
    KaleidaPhase p;
    p.start = std::min(1.0f, (float) shownDistance[pair].load(std::memory_order_relaxed)
                                 / ((float) KaleidaHistories::length * (f + 1.0f)));
    p.end = std::min(1.0f, p.start + f * 0.5f);
    p.envelope = shownEnvelope.load(std::memory_order_relaxed);
    p.mainSource = shownMain[pair].load(std::memory_order_relaxed);
    return p;
}

int64_t KaleidaSignalPath::storedDistance(int pair) const noexcept
{
    return shownDistance[pair == 0 ? 0 : 1].load(std::memory_order_relaxed);
}
