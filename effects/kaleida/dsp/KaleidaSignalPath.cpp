#include "KaleidaSignalPath.h"

#include "RastrelValues.h"

#include "engine/MyNumeric.h"
#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double lowestOwnRate = 22000.0; // at or below it the conversions run at 44100 Hz
constexpr float substituteRate = 44100.0f;

/** Gain index of each of the eight sums: front left, front right, centre, left and right
    surround, then the rest of the eight-speaker ring. */
constexpr int sumGain[8] = { 0, 2, 1, 3, 4, 5, 6, 7 };

float unit(float x)
{
    return Clip(0.0f, 1.0f, x);
}

float conversionRateFor(double hostRate)
{
    if (! std::isfinite(hostRate) || hostRate <= lowestOwnRate)
        return substituteRate;
    return (float) std::trunc(hostRate);
}
} // namespace

KaleidaSignalPath::KaleidaSignalPath(SharedRandom& generator) : random(generator)
{
    recomputeSettings();
    routing = KaleidaRouting::forLayout(outputs, inputs == 2);
    setGain(1.0f);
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

void KaleidaSignalPath::setFragment(float x) noexcept
{
    values.fragment = unit(x);
    recomputeSettings();
}

void KaleidaSignalPath::setEnvelope(float x) noexcept
{
    values.envelope = unit(x);
    recomputeSettings();
}

void KaleidaSignalPath::setDelay(float x) noexcept
{
    values.delay = unit(x);
    recomputeSettings();
}

void KaleidaSignalPath::setInitialPitch(float x) noexcept
{
    values.initialPitch = unit(x);
    recomputeSettings();
}

void KaleidaSignalPath::setFinalPitch(float x) noexcept
{
    values.finalPitch = unit(x);
    recomputeSettings();
}

void KaleidaSignalPath::setRandomPitch(float x) noexcept
{
    values.randomPitch = unit(x);
    recomputeSettings();
}

void KaleidaSignalPath::setDensity(float x) noexcept
{
    values.density = unit(x);
    recomputeSettings();
}

void KaleidaSignalPath::setFeedback(float x) noexcept { feedbackTarget = unit(x); }
void KaleidaSignalPath::setStereo(float x) noexcept { stereo = unit(x); }
void KaleidaSignalPath::setGain(float x) noexcept { FloatToVrekGain(unit(x), &gainTarget); }
void KaleidaSignalPath::setMix(float x) noexcept { mixValue = unit(x); }
void KaleidaSignalPath::setPause(float x) noexcept { paused = unit(x) >= 0.5f; }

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
    const KaleidaStartContext c = startContext();
    if (a.active)
        KaleidaHandover::start(a, b, c, distance);
    else
        KaleidaHandover::start(b, a, c, distance);
}

//==================================================================================================
// Processing

void KaleidaSignalPath::smooth() noexcept
{
    mix += (mixTarget - mix) * glide;
    gain += (gainTarget - gain) * glide;
    feedback += (feedbackTarget - feedback) * glide;
}

float KaleidaSignalPath::sound(KaleidaVoice& v, KaleidaVoice& partner, const float* main, const float* second) noexcept
{
    v.advanceEnvelope();
    if (! paused && --v.countdown == 0)
        KaleidaHandover::start(v, partner, starts, KaleidaHandover::randomStart);
    // Read after the hand-over: a voice that just handed over is one fade step lower.
    const float s = v.read(v.mainSource ? main : second) * v.envelope;
    v.advancePosition();
    return s;
}

void KaleidaSignalPath::place(KaleidaVoice& v, KaleidaVoice& partner, float* sums) noexcept
{
    v.advanceEnvelope();
    if (! paused && --v.countdown == 0)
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
}

void KaleidaSignalPath::process(const Block& block) noexcept
{
    if (block.in0 == nullptr || block.slots == nullptr || block.numFrames <= 0)
        return;
    ScopedFlushDenormals noDenormals;

    mixTarget = block.bypassed ? 0.0f : mixValue;
    starts = startContext();
    if (outputs <= 2)
        runStereo(block);
    else
        runSurround(block);
    publish();
}

void KaleidaSignalPath::runStereo(const Block& block) noexcept
{
    const bool two = inputs == 2;
    const float* in1 = two && block.in1 != nullptr ? block.in1 : block.in0;
    float* left = histories.mainLeft();
    float* right = histories.mainRight();
    // One input channel: pair 2 reads the same history as pair 1.
    const float* pair2 = two ? right : left;
    const float* secondLeft = histories.secondLeft();
    const float* secondRight = histories.secondRight();
    const float width = (stereo + 1.0f) * 0.5f;
    KaleidaVoice& a = voices[voiceA];
    KaleidaVoice& b = voices[voiceB];
    KaleidaVoice& c = voices[voiceC];
    KaleidaVoice& d = voices[voiceD];

    for (int n = 0; n < block.numFrames; ++n)
    {
        const float dry[2] = { block.in0[n], in1[n] };
        smooth();

        write = (write + 1) & KaleidaHistories::mask;
        starts.writeIndex = write;
        const float fed = feedback * stage.feedbackSignal();
        left[write] = fed + dry[0];
        if (two)
            right[write] = fed + dry[1];

        float sum1 = 0.0f, sum2 = 0.0f;
        if (a.active)
            sum1 += sound(a, b, left, secondLeft);
        if (b.active) // possibly started just now by A
            sum1 += sound(b, a, left, secondLeft);
        if (c.active)
            sum2 += sound(c, d, pair2, secondRight);
        if (d.active)
            sum2 += sound(d, c, pair2, secondRight);

        const float sums[2] = { (sum1 * width + sum2 * (1.0f - width)) * gain,
                                (sum2 * width + sum1 * (1.0f - width)) * gain };
        stage.process(sums[0] - sums[1]);
        routing.write(block.slots, n, sums, dry, mix);
    }
}

void KaleidaSignalPath::runSurround(const Block& block) noexcept
{
    const bool two = inputs == 2;
    const float* in1 = two && block.in1 != nullptr ? block.in1 : block.in0;
    float* left = histories.mainLeft();
    float* right = histories.mainRight();

    for (int n = 0; n < block.numFrames; ++n)
    {
        const float dry[2] = { block.in0[n], in1[n] };
        smooth();

        write = (write + 1) & KaleidaHistories::mask;
        starts.writeIndex = write;
        const float fed = feedback * stage.feedbackSignal();
        left[write] = fed + dry[0];
        if (two)
            right[write] = fed + dry[1];

        float sums[8] = {};
        for (int v = 0; v < numVoices; ++v)
            if (voices[v].active)
                place(voices[v], voices[v ^ 1], sums); // A with B, C with D
        for (float& s : sums)
            s *= gain;

        // Left side with the centre against the right side.
        stage.process((sums[0] + sums[2] + sums[3]) - (sums[1] + sums[4]));
        routing.write(block.slots, n, sums, dry, mix);
    }
}

//==================================================================================================
// Read-outs

void KaleidaSignalPath::publish() noexcept
{
    for (int pair = 0; pair < 2; ++pair)
    {
        const KaleidaVoice& first = voices[2 * pair];
        const KaleidaVoice& second = voices[2 * pair + 1];
        const KaleidaVoice& shown = first.active && first.countdown > 0 ? first : second;
        shownDistance[pair].store(shown.distance & KaleidaHistories::mask, std::memory_order_relaxed);
        shownMain[pair].store(shown.mainSource, std::memory_order_relaxed);
        const KaleidaVoice& sounding = first.active ? first : second;
        pairDistance[pair].store(sounding.distance, std::memory_order_relaxed);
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
    return pairDistance[pair == 0 ? 0 : 1].load(std::memory_order_relaxed);
}
