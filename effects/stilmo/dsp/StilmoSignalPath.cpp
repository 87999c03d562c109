/*
 * Runs the Stilmo effect on the audio thread. prepare() sizes the capture for the rate. process()
 * first lets takeControls() snapshot the controls, then walks the block in segments cut on the
 * glide grid. Each sample is either recorded into the capture or rendered from the voices, then
 * written through the output table. After the block come the end of any phase fade and publish().
 * The draws, the hold machine and the loopLevel, gain and mix glides persist from block to block.
 */
#include "StilmoSignalPath.h"

#include "StilmoOutputTable.h"
#include "StilmoValues.h"
#include "StilmoVoiceRender.h"

#include "engine/MyNumeric.h"
#include "engine/ScopedFlushDenormals.h"
#include "engine/UnitAndNumber.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double substituteRate = 44100.0;
constexpr double lowestOwnRate = 22000.0;
// Each sample moves a glide by this fraction of the distance left: at 0.0005 a gain rising from 0
// to 1 reaches 0.0005 after one sample.
constexpr double loopLevelGlide = 0.005;
constexpr double gainGlide = 0.0005;
constexpr double mixGlide = 0.0005;
/** Fade step before the first rate change: 500 samples. */
constexpr float firstEnvelopeStep = 0.002f;

float unitOf(const std::atomic<float>& v)
{
    return unitClipped(v.load(std::memory_order_relaxed));
}

/** Rates of 22000 Hz or less, and rates that are no number, run as 44100 Hz. */
double usableRate(double rate)
{
    // A NaN fails isfinite(); 22000 Hz becomes 44100 Hz, while 22050 Hz is kept.
    return std::isfinite(rate) && rate > lowestOwnRate ? rate : substituteRate;
}
} // namespace

StilmoSignalPath::StilmoSignalPath(SharedRandom& r, int numInputs, bool largeCapture,
                                   StilmoCapture::SampleAllocator allocator) noexcept
    : random(r),
      capture(numInputs, allocator),
      base(largeCapture ? StilmoCapture::largeBase : StilmoCapture::standardBase)
{
    // The capture exists at 44100 Hz before any prepare(). The 1024 floor gives the voices a
    // positive length even if that allocation failed and the length is still 0.
    allocateCapture(substituteRate);
    voiceSet.setEnvelopeStep(firstEnvelopeStep);
    voiceSet.reset(std::max<int64_t>(capture.length(), 1024));
    for (auto& p : publishedPositions)
        p.store(0.0, std::memory_order_relaxed);
}

void StilmoSignalPath::allocateCapture(double rate) noexcept
{
    // If the large buffer does not fit, the standard length for the same rate is tried, and base
    // switches with it so later lengthFor() calls agree with the capture.
    if (! capture.allocate(StilmoCapture::lengthFor(rate, base)) && base == StilmoCapture::largeBase)
        if (capture.allocate(StilmoCapture::lengthFor(rate, StilmoCapture::standardBase)))
            base = StilmoCapture::standardBase;
    // After a failed allocation the capture keeps its previous length, and the picture is told
    // that length.
    picture.setInputLength(capture.length());
}

bool StilmoSignalPath::keepsCaptureAt(double rate) const noexcept
{
    // Whether prepare(rate) would leave the recorded sound in place.
    return capture.isAllocated() && StilmoCapture::lengthFor(usableRate(rate), base) == capture.length();
}

bool StilmoSignalPath::prepare(double rate) noexcept
{
    rate = usableRate(rate);
    if (rate != storedRate)
    {
        storedRate = rate;
        // For example, 48000 Hz gives a step of about 0.0208, a fade of 48 samples.
        voiceSet.setEnvelopeStep((float) (1000.0 / rate));
    }
    // Reallocating only on a new length keeps the recording: 44100 Hz then 48000 Hz share one
    // length.
    if (! capture.isAllocated() || StilmoCapture::lengthFor(rate, base) != capture.length())
        allocateCapture(rate);
    return capture.isAllocated();
}

void StilmoSignalPath::takeControls(const Block& b, StilmoControls& c) noexcept
{
    StilmoVoices::Draws next;
    next.begin = unitOf(c.begin);
    next.end = unitOf(c.end);
    next.randomDur = unitOf(c.randomDur);
    next.length = capture.length();
    next.width = stilmo::FloatToRandomDurDSP(next.randomDur, ValueContext { (float) storedRate, next.length });
    next.pitch = unitOf(c.pitch);
    next.pitchOffset = unitOf(c.pitchOffset);
    next.randomPitch = unitOf(c.randomPitch);
    next.stereo = unitOf(c.stereo);
    next.outputs = std::clamp(b.outputs, 1, numSlots);
    next.stereoInput = capture.numChannels() == 2;

    // On the first call drawn is false, which forces every table to be drawn.
    const bool lengthChanged = ! drawn || next.length != draws.length;
    const bool newLayout = ! drawn || next.outputs != draws.outputs || next.stereoInput != draws.stereoInput;
    // width depends on the rate and the length as well as on randomDur, so a rate change that
    // alters it redraws both edges.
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

    const int loops = stilmo::FloatToLoop(unitOf(c.loops));
    if (loops != voiceSet.loopCount())
        voiceSet.setLoopCount(loops, draws, random);
    voiceSet.forgetRestoredPositions();
    loopLevelTarget = stilmo::FloatToAmp(loops);
    gainTarget = stilmo::FloatToGain(unitOf(c.gain));

    holdMachine.follow(c.hold.load(std::memory_order_relaxed), c.keepCaptureHeld.load(std::memory_order_relaxed));

    voiceSet.countSounding();
    // exchange() clears a request as it takes it, so one written during this block is served in
    // the next block rather than lost.
    resetRequested = c.resetPhases.exchange(false, std::memory_order_relaxed);
    randomRequested = c.randomPhases.exchange(false, std::memory_order_relaxed);
    if (resetRequested)
        c.resetPhasesTaken.store(true, std::memory_order_relaxed);
    if (randomRequested)
        c.randomPhasesTaken.store(true, std::memory_order_relaxed);
    // The fade-out runs over this block; endPhaseFade() after the block moves the voices and
    // starts the fade-in.
    if (resetRequested || randomRequested)
        voiceSet.startPhaseFade(b.numFrames);

    numSums = StilmoOutputTable::sumsFor(draws.outputs);
    if (newLayout)
    {
        // A new layout snaps the places instead of gliding toward them.
        voiceSet.snapPlaces();
        voiceSet.takeSumGains(numSums, draws.stereoInput);
    }
}

void StilmoSignalPath::process(const Block& b, StilmoControls& c) noexcept
{
    if (b.numFrames <= 0 || b.left == nullptr || b.slots == nullptr)
        return;
    const ScopedFlushDenormals noDenormals;

    // With no capture, every present slot is silenced and nothing else runs.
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
            voiceSet.glidePlaces(numSums, draws.stereoInput);
        // gridPhase carries over between blocks. With gridPhase 10 this segment stops 10 frames
        // short of a full glideGrid, so the glide points stay evenly spaced whatever the host's
        // block size.
        const int to = std::min(b.numFrames, i + StilmoVoices::glideGrid - gridPhase);
        if (draws.stereoInput)
        {
            // Each case instantiates run() with numSums and stereoInput fixed at compile time.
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
    // Maps sum s to its gain index, so sums[s] lands in A at that place's slot.
    constexpr const int* gains = StilmoOutputTable::gainsOfSums(numSums);
    const float* const frames = capture.frames();
    const uint64_t mask = capture.mask();
    // A mono input's wet signal goes to the centre of five or six outputs.
    const bool wetInCentre = ! stereoInput && (draws.outputs == 5 || draws.outputs == 6);
    const double mixTarget = Clip(0.0f, 1.0f, b.mixTarget);

    for (int i = from; i < to; ++i)
    {
        // In double: a float glide stalls short of its target once a step falls under half an ulp.
        loopLevel += ((double) loopLevelTarget - loopLevel) * loopLevelGlide;
        gain += ((double) gainTarget - gain) * gainGlide;
        mix += (mixTarget - mix) * mixGlide;

        const float xL = b.left[i];
        // A missing right channel, or a mono input, reads the left sample twice.
        const float xR = stereoInput && b.right != nullptr ? b.right[i] : xL;
        float A[numSlots] = {};
        // While recording, the input scaled by the fade level is both written to the capture and
        // heard as the wet signal.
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
            // Only full-level input feeds the envelope picture; faded samples are left out.
            if (! fading)
                picture.add(stereoInput ? 0.5f * (xL + xR) : xL);
        }
        else
        {
            float sums[numSums];
            voiceSet.render<numSums, stereoInput>(frames, capture.writeIndex(), mask, sums, draws, random);
            const float x = holdMachine.isFading() ? holdMachine.stepHeld() : 1.0f;
            // For example, x 0.5, gain 1 and loopLevel 0.25 give a scale of 0.125.
            const float scale = x * (float) (gain * loopLevel);
            for (int s = 0; s < numSums; ++s)
                A[gains[s]] = sums[s] * scale;
        }
        // The rounded mix weighs the wet sums against the dry input, xL and xR, for this frame.
        StilmoOutputTable::writeFrame(b.slots, draws.outputs, stereoInput, i, (float) mix, xL, xR, A);
    }
}
