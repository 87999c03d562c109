#include "StilmoSignalPath.h"

#include "StilmoValues.h"

#include "engine/ByteSwap.h"
#include "engine/MyNumeric.h"
#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double substituteRate = 44100.0;
constexpr double lowestOwnRate = 22000.0;
constexpr double loopLevelGlide = 0.005;
constexpr double gainGlide = 0.0005;
constexpr double mixGlide = 0.0005;
/** Fade step before the first rate change: 500 samples. */
constexpr float firstEnvelopeStep = 0.002f;

float unit(const std::atomic<float>& v)
{
    return Clip(0.0f, 1.0f, v.load(std::memory_order_relaxed));
}

/** The wet sums a layout writes: 2 up to three outputs, 4 for a quad, 5 for five to seven, 8. */
int sumsFor(int outputs)
{
    if (outputs >= 8)
        return 8;
    if (outputs >= 5)
        return 5;
    return outputs == 4 ? 4 : 2;
}

constexpr int slotOfSum2[] = { 0, 2 };
constexpr int slotOfSum4[] = { 0, 2, 3, 4 };
constexpr int slotOfSum5[] = { 0, 1, 2, 3, 4 };
constexpr int slotOfSum8[] = { 0, 1, 2, 3, 4, 5, 6, 7 };

template <int numSums>
constexpr const int* slotsOf()
{
    if constexpr (numSums == 2)
        return slotOfSum2;
    else if constexpr (numSums == 4)
        return slotOfSum4;
    else if constexpr (numSums == 5)
        return slotOfSum5;
    else
        return slotOfSum8;
}

void write(float* const* slots, int slot, int i, float v)
{
    if (slots[slot] != nullptr)
        slots[slot][i] = v;
}

/** One frame of the output table for the output count; slots a row does not name stay as they
    are. A is indexed by slot gain (0 front left, 1 centre, 2 front right, ...). */
void writeFrame(const StilmoSignalPath::Block& b, bool stereoInput, int i, float m, float xL, float xR,
                const float* A)
{
    float* const* out = b.slots;
    const float dry = 1.0f - m;
    const int c = b.outputs;
    if (c >= 5)
    {
        if (stereoInput)
        {
            write(out, 0, i, dry * xL + m * A[0]);
            write(out, 1, i, dry * xR + m * A[2]);
            write(out, 2, i, m * A[1]);
        }
        else
        {
            // A mono source keeps its dry signal in the centre.
            write(out, 0, i, m * A[0]);
            write(out, 1, i, m * A[2]);
            write(out, 2, i, dry * xL + m * A[1]);
        }
        write(out, 3, i, m * A[3]);
        write(out, 4, i, m * A[4]);
        if (c >= 8)
        {
            write(out, 5, i, m * A[6]);
            write(out, 6, i, m * A[7]);
            write(out, 7, i, m * A[5]);
        }
        else if (c >= 6)
            write(out, 7, i, 0.0f);
        return;
    }
    if (c == 2 || c == 4 || stereoInput)
    {
        write(out, 0, i, dry * xL + m * A[0]);
        write(out, 1, i, dry * xR + m * A[2]);
        if (c == 4)
        {
            write(out, 3, i, m * A[3]);
            write(out, 4, i, m * A[4]);
        }
        return;
    }
    write(out, 0, i, dry * xL + m * 0.5f * (A[0] + A[2]));
}

/** A sample of a saved channel: 32 bits in the given byte order, any alignment. */
float savedSample(const void* samples, int64_t i, bool bigEndian)
{
    uint32_t w;
    std::memcpy(&w, static_cast<const unsigned char*>(samples) + 4 * i, 4);
    if (bigEndian != (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__))
        w = swapBytes32(w);
    float v;
    std::memcpy(&v, &w, 4);
    return v;
}
} // namespace

StilmoSignalPath::StilmoSignalPath(SharedRandom& r, int numInputs, bool largeCapture,
                                   StilmoCapture::SampleAllocator allocator) noexcept
    : random(r),
      capture(numInputs, allocator),
      base(largeCapture ? StilmoCapture::largeBase : StilmoCapture::standardBase)
{
    allocateCapture(substituteRate);
    voiceSet.setEnvelopeStep(firstEnvelopeStep);
    voiceSet.reset(std::max<int64_t>(capture.length(), 1024));
    for (auto& p : publishedPositions)
        p.store(0.0, std::memory_order_relaxed);
}

void StilmoSignalPath::allocateCapture(double rate) noexcept
{
    if (! capture.allocate(StilmoCapture::lengthFor(rate, base)) && base == StilmoCapture::largeBase)
        if (capture.allocate(StilmoCapture::lengthFor(rate, StilmoCapture::standardBase)))
            base = StilmoCapture::standardBase;
    picture.setInputLength(capture.length());
}

bool StilmoSignalPath::prepare(double rate) noexcept
{
    if (! std::isfinite(rate) || rate <= lowestOwnRate)
        rate = substituteRate;
    if (rate != storedRate)
    {
        storedRate = rate;
        voiceSet.setEnvelopeStep((float) (1000.0 / rate));
    }
    if (! capture.isAllocated() || StilmoCapture::lengthFor(rate, base) != capture.length())
        allocateCapture(rate);
    return capture.isAllocated();
}

void StilmoSignalPath::takeControls(const Block& b, StilmoControls& c) noexcept
{
    StilmoVoices::Draws next;
    next.begin = unit(c.begin);
    next.end = unit(c.end);
    next.randomDur = unit(c.randomDur);
    next.length = capture.length();
    next.width = stilmo::FloatToRandomDurDSP(next.randomDur, ValueContext { (float) storedRate, next.length });
    next.pitch = unit(c.pitch);
    next.pitchOffset = unit(c.pitchOffset);
    next.randomPitch = unit(c.randomPitch);
    next.stereo = unit(c.stereo);
    next.outputs = std::clamp(b.outputs, 1, numSlots);
    next.stereoInput = capture.numChannels() == 2;

    const bool lengthChanged = ! drawn || next.length != draws.length;
    const bool newLayout = ! drawn || next.outputs != draws.outputs || next.stereoInput != draws.stereoInput;
    const bool newBegins = lengthChanged || next.begin != draws.begin || next.width != draws.width;
    const bool newEnds = lengthChanged || next.end != draws.end || next.width != draws.width;
    const bool newSpeeds = ! drawn || next.pitch != draws.pitch || next.pitchOffset != draws.pitchOffset
                           || next.randomPitch != draws.randomPitch;
    const bool newPlaces = newLayout || next.stereo != draws.stereo;
    draws = next;
    drawn = true;

    if (newBegins)
        voiceSet.drawBegins(draws, random);
    if (newEnds)
        voiceSet.drawEnds(draws, random);
    if (newSpeeds)
        voiceSet.drawSpeeds(draws, random);
    if (newPlaces)
        voiceSet.drawPlaces(draws, random);
    if (lengthChanged)
        voiceSet.moveToBegins(draws.length);

    const int loops = stilmo::FloatToLoop(unit(c.loops));
    if (loops != voiceSet.loopCount())
        voiceSet.setLoopCount(loops, draws, random);
    loopLevelTarget = stilmo::FloatToAmp(loops);
    gainTarget = stilmo::FloatToGain(unit(c.gain));

    holdMachine.follow(c.hold.load(std::memory_order_relaxed), c.keepCaptureHeld.load(std::memory_order_relaxed));

    voiceSet.countSounding();
    resetRequested = c.resetPhases.exchange(false, std::memory_order_relaxed);
    randomRequested = c.randomPhases.exchange(false, std::memory_order_relaxed);
    if (resetRequested || randomRequested)
        voiceSet.startPhaseFade(b.numFrames);

    numSums = sumsFor(draws.outputs);
    if (newLayout)
    {
        voiceSet.snapPlaces();
        voiceSet.takeSumGains(numSums, draws.stereoInput);
    }
}

void StilmoSignalPath::process(const Block& b, StilmoControls& c) noexcept
{
    if (b.numFrames <= 0 || b.left == nullptr || b.slots == nullptr)
        return;
    const ScopedFlushDenormals noDenormals;

    if (! capture.isAllocated())
    {
        for (int s = 0; s < numSlots; ++s)
            if (b.slots[s] != nullptr)
                std::fill(b.slots[s], b.slots[s] + b.numFrames, 0.0f);
        return;
    }

    takeControls(b, c);

    for (int i = 0; i < b.numFrames;)
    {
        // The places glide on a grid of the running sample count, not of the host's blocks.
        if (gridPhase == 0)
        {
            voiceSet.glidePlaces();
            voiceSet.takeSumGains(numSums, draws.stereoInput);
        }
        const int to = std::min(b.numFrames, i + StilmoVoices::glideGrid - gridPhase);
        if (draws.stereoInput)
        {
            switch (numSums)
            {
                case 2: run<2, true>(b, i, to); break;
                case 4: run<4, true>(b, i, to); break;
                case 5: run<5, true>(b, i, to); break;
                default: run<8, true>(b, i, to); break;
            }
        }
        else
        {
            switch (numSums)
            {
                case 2: run<2, false>(b, i, to); break;
                case 4: run<4, false>(b, i, to); break;
                case 5: run<5, false>(b, i, to); break;
                default: run<8, false>(b, i, to); break;
            }
        }
        gridPhase = (gridPhase + to - i) % StilmoVoices::glideGrid;
        i = to;
    }

    if (resetRequested || randomRequested)
        voiceSet.endPhaseFade(resetRequested, randomRequested, b.numFrames, random);
    resetRequested = randomRequested = false;
    publish();
}

template <int numSums, bool stereoInput>
void StilmoSignalPath::run(const Block& b, int from, int to) noexcept
{
    constexpr const int* slots = slotsOf<numSums>();
    const float* const frames = capture.frames();
    const uint64_t mask = capture.mask();
    // A mono input's wet signal goes to the centre of five or six outputs.
    const bool wetInCentre = ! stereoInput && (draws.outputs == 5 || draws.outputs == 6);

    for (int i = from; i < to; ++i)
    {
        // In double: a float glide stalls short of its target once a step falls under half an ulp.
        loopLevel += ((double) loopLevelTarget - loopLevel) * loopLevelGlide;
        gain += ((double) gainTarget - gain) * gainGlide;
        mix += ((double) b.mixTarget - mix) * mixGlide;

        const float xL = b.left[i];
        const float xR = stereoInput && b.right != nullptr ? b.right[i] : xL;
        float A[numSlots] = {};
        if (! holdMachine.isHeld())
        {
            const bool fading = holdMachine.isFading();
            const float x = fading ? holdMachine.stepRecording() : 1.0f;
            const float yL = xL * x;
            const float yR = xR * x;
            capture.write(yL, yR);
            if constexpr (stereoInput)
            {
                A[0] = yL;
                A[2] = yR;
            }
            else if (wetInCentre)
                A[1] = yL;
            else
                A[0] = A[2] = yL;
            if (! fading)
                picture.add(stereoInput ? 0.5f * (xL + xR) : xL);
        }
        else
        {
            float sums[numSums];
            voiceSet.render<numSums, stereoInput>(frames, capture.writeIndex(), mask, sums, draws, random);
            const float x = holdMachine.isFading() ? holdMachine.stepHeld() : 1.0f;
            const float scale = x * (float) (gain * loopLevel);
            for (int s = 0; s < numSums; ++s)
                A[slots[s]] = sums[s] * scale;
        }
        writeFrame(b, stereoInput, i, (float) mix, xL, xR, A);
    }
}

void StilmoSignalPath::publish() noexcept
{
    heldForSaving.store(holdMachine.isHeld() && ! holdMachine.isReleaseRequested(), std::memory_order_release);
    headingForHold.store(holdMachine.isHeadingForHold(), std::memory_order_relaxed);
    savedWriteIndex.store(capture.writeIndex(), std::memory_order_release);
    publishedLoops.store(voiceSet.loopCount(), std::memory_order_relaxed);
    publishedSounding.store(voiceSet.sounding(), std::memory_order_relaxed);
    for (int k = 0; k < numVoices; ++k)
        publishedPositions[k].store(StilmoVoices::withinCapture(voiceSet.position(k), capture.length()),
                                    std::memory_order_relaxed);
}

//==================================================================================================

StilmoSoundCheck StilmoSignalPath::check(const StilmoSavedSound& s) const noexcept
{
    const int64_t length = capture.length();
    if (s.held)
    {
        const int given = std::clamp(s.numChannels, 0, 2);
        if (given == 0 || s.channels[0] == nullptr || (given == 2 && s.channels[1] == nullptr))
            return StilmoSoundCheck::missingChannel;
        if (s.numSamples != length || ! capture.isAllocated())
            return StilmoSoundCheck::wrongLength;
        if (s.writeIndex < 0 || s.writeIndex >= length)
            return StilmoSoundCheck::writeIndexOutside;
        for (int c = 0; c < given; ++c)
            for (int64_t i = 0; i < length; ++i)
                if (! std::isfinite(savedSample(s.channels[c], i, s.bigEndian)))
                    return StilmoSoundCheck::nonFiniteSample;
    }
    if (s.positions != nullptr)
        for (int k = 0; k < numVoices; ++k)
            if (! (std::fabs(s.positions[k]) <= (double) length))
                return StilmoSoundCheck::positionOutside;
    return StilmoSoundCheck::accepted;
}

StilmoSoundCheck StilmoSignalPath::restore(const StilmoSavedSound& s, StilmoControls& c) noexcept
{
    const auto verdict = check(s);
    if (verdict != StilmoSoundCheck::accepted)
        return verdict;

    if (s.held)
    {
        for (int ch = 0; ch < capture.numChannels(); ++ch)
        {
            const void* from = s.channels[std::min(ch, s.numChannels - 1)];
            for (int64_t i = 0; i < capture.length(); ++i)
                capture.setSample(ch, i, savedSample(from, i, s.bigEndian));
        }
        capture.keepGuard();
        capture.setWriteIndex((uint64_t) s.writeIndex);
    }
    else
    {
        capture.setWriteIndex(0);
    }
    holdMachine.restore(s.held);
    c.hold.store(s.held, std::memory_order_relaxed);

    if (s.positions != nullptr)
        for (int k = 0; k < numVoices; ++k)
            voiceSet.setPosition(k, s.positions[k], capture.length());

    picture.rebuild(capture);
    publish();
    return StilmoSoundCheck::accepted;
}

void StilmoSignalPath::copySamples(int c, void* destination, bool bigEndian) const noexcept
{
    if (destination == nullptr || ! capture.isAllocated())
        return;
    const int channel = c >= 0 && c < capture.numChannels() ? c : 0;
    auto* to = static_cast<unsigned char*>(destination);
    const bool swap = bigEndian != (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__);
    for (int64_t i = 0; i < capture.length(); ++i)
    {
        const float v = capture.sample(channel, i);
        uint32_t w;
        std::memcpy(&w, &v, 4);
        if (swap)
            w = swapBytes32(w);
        std::memcpy(to + 4 * i, &w, 4);
    }
}

void StilmoSignalPath::copyPositions(double* positions) const noexcept
{
    if (positions != nullptr)
        for (int k = 0; k < numVoices; ++k)
            positions[k] = publishedPositions[k].load(std::memory_order_relaxed);
}

void StilmoSignalPath::readPhases(float* phases) const noexcept
{
    if (phases == nullptr)
        return;
    const int sounding = publishedSounding.load(std::memory_order_relaxed);
    const double length = (double) capture.length();
    for (int k = 0; k < numVoices; ++k)
        phases[k] = k < sounding ? (float) (publishedPositions[k].load(std::memory_order_relaxed) / length) : 0.0f;
}
