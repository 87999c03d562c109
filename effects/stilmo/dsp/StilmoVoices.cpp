/*
 * Keeps each voice's loop state in parallel arrays: position, speed, envelope level and step, loop
 * begin and end, active mask, and placement gains. The render loop works through these arrays. The
 * Draws values and the shared generator fill begins, ends, speeds and placements, always in voice
 * order. setLoopCount starts or stops voices, and countSounding sets how many groups render
 * visits. turn and restart handle faded-out and out-of-loop voices. startPhaseFade and
 * endPhaseFade silence the sounding voices and then bring them back moved. glidePlaces eases the
 * current placement toward its target and copies the gains into sumGains.
 */
#include "StilmoVoices.h"

#include "StilmoOutputTable.h"
#include "StilmoValues.h"

#include "engine/MyRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
// Each glidePlaces call closes 8% of the remaining gap. For a gain going from 0 to 1 that gives
// 0.08, then 0.1536.
constexpr float placeGlide = 0.08f;
} // namespace

void StilmoVoices::reset(int64_t length) noexcept
{
    for (int k = 0; k < numVoices; ++k)
    {
        pos[k] = 0.0;
        speeds[k] = 1.0;
        env[k] = 0.0f;
        steps[k] = up;
        begins[k] = 0.0;
        // The loop end sits 1024 samples before the capture's end.
        ends[k] = (double) (length - 1024);
        active[k] = 0;
        for (int c = 0; c < 2; ++c)
        {
            target[c][k] = AmplSurround {};
            // Every voice starts on gain index 1 alone, the same for both input channels.
            target[c][k].gains[1] = 1.0f;
            current[c][k] = target[c][k];
        }
    }
    loops = 0;
    numSounding = 0;
    phaseFading = false;
    // Fills the sums for every slot in the two-channel layout, so sumGains is fully defined
    // whatever the later layout.
    takeSumGains(numSlots, true);
}

void StilmoVoices::setEnvelopeStep(float step) noexcept
{
    up = step;
}

void StilmoVoices::drawBegins(const Draws& d, SharedRandom& random) noexcept
{
    // Like drawEnds and drawSpeeds, this draws only for voices 0 up to the current loop count.
    stilmo::FloatToPhaseDebut(d.begin, d.width, begins, 0, loops, d.length, random);
}

void StilmoVoices::drawEnds(const Draws& d, SharedRandom& random) noexcept
{
    stilmo::FloatToPhaseFin(d.end, d.width, ends, 0, loops, d.length, random);
}

void StilmoVoices::drawSpeeds(const Draws& d, SharedRandom& random) noexcept
{
    stilmo::FloatToPitch(d.pitch, d.pitchOffset, d.randomPitch, speeds, 0, loops, random);
}

void StilmoVoices::drawPlace(int k, const Draws& d, SharedRandom& random) noexcept
{
    // A two-channel input gets one placement per input channel; a mono input only fills target[0].
    if (d.stereoInput)
        GetAmplSSurround(d.stereo, d.outputs, &target[0][k], &target[1][k], random);
    else
        GetAmplSurround(d.stereo, d.outputs, &target[0][k], random);
}

void StilmoVoices::drawPlaces(const Draws& d, SharedRandom& random) noexcept
{
    for (int k = 0; k < numVoices; ++k)
        drawPlace(k, d, random);
}

void StilmoVoices::snapPlaces() noexcept
{
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < numVoices; ++k)
            current[c][k] = target[c][k];
}

void StilmoVoices::glidePlaces(int numSums, bool stereoInput) noexcept
{
    // Each gain goes to its sum in the step that moves it. GCC 12 at -O3 dropped a separate
    // takeSumGains call after this loop: the voices were then heard where the last snap put them.
    const int* gains = StilmoOutputTable::gainsOfSums(numSums);
    const int channels = stereoInput ? 2 : 1;
    for (int s = 0; s < numSums; ++s)
        for (int k = 0; k < numVoices; ++k)
            for (int c = 0; c < channels; ++c)
            {
                // gains[s] picks the gain index that feeds sum s.
                float& g = current[c][k].gains[gains[s]];
                g += (target[c][k].gains[gains[s]] - g) * placeGlide;
                // With two input channels the gains interleave per voice as channels * k + c, so
                // voice 3's right channel lands at 7. This matches the 2 * k loads in render.
                sumGains[s][channels * k + c] = g;
            }
}

void StilmoVoices::takeSumGains(int numSums, bool stereoInput) noexcept
{
    const int* gains = StilmoOutputTable::gainsOfSums(numSums);
    for (int s = 0; s < numSums; ++s)
        for (int k = 0; k < numVoices; ++k)
        {
            if (stereoInput)
            {
                sumGains[s][2 * k] = current[0][k].gains[gains[s]];
                sumGains[s][2 * k + 1] = current[1][k].gains[gains[s]];
            }
            else
                sumGains[s][k] = current[0][k].gains[gains[s]];
        }
}

void StilmoVoices::setLoopCount(int n, const Draws& d, SharedRandom& random) noexcept
{
    n = std::clamp(n, 0, numVoices);
    if (n > loops)
    {
        // Ends, then begins, then speeds, each only for the new voices loops .. n-1; this order
        // fixes the sequence of random draws.
        stilmo::FloatToPhaseFin(d.end, d.width, ends, loops, n, d.length, random);
        stilmo::FloatToPhaseDebut(d.begin, d.width, begins, loops, n, d.length, random);
        stilmo::FloatToPitch(d.pitch, d.pitchOffset, d.randomPitch, speeds, loops, n, random);
        for (int k = loops; k < n; ++k)
        {
            // A voice still fading out finishes its fade and restarts from there: no click.
            if (env[k] == 0.0f)
            {
                // A position a state just restored is where the voice resumes.
                if (! restoredPosition[k])
                    pos[k] = begins[k];
                steps[k] = up;
                drawPlace(k, d, random);
            }
            // All bits set, so render can load the array directly as a lane mask.
            active[k] = -1;
        }
    }
    // A dropped voice keeps its level; render's stopped test then fades it out from full level.
    for (int k = n; k < loops; ++k)
        active[k] = 0;
    loops = n;
}

int StilmoVoices::countSounding() noexcept
{
    numSounding = 0;
    // Scans from the top, so the count is one past the highest voice that is active or not yet
    // silent. Gaps below it still count: if only voice 5 is active, the count is 6.
    for (int k = numVoices - 1; k >= 0; --k)
        if (active[k] != 0 || env[k] != 0.0f)
        {
            numSounding = k + 1;
            break;
        }
    return numSounding;
}

void StilmoVoices::moveToBegins(int64_t length) noexcept
{
    for (int k = 0; k < numVoices; ++k)
        pos[k] = k < loops && ! restoredPosition[k] ? begins[k] : withinCapture(pos[k], length);
}

double StilmoVoices::withinCapture(double p, int64_t length) noexcept
{
    const double l = (double) length;
    if (p >= 0.0 && p < l)
        return p;
    // Wraps by floored modulo: with L 1000, -250 gives 750 and 2500 gives 500. A NaN, or a result
    // rounded up to L, becomes 0.
    const double q = p - l * std::floor(p / l);
    return q >= l || ! (q >= 0.0) ? 0.0 : q;
}

void StilmoVoices::setPosition(int k, double p, int64_t length) noexcept
{
    pos[k] = withinCapture(p, length);
    restoredPosition[k] = true;
}

void StilmoVoices::forgetRestoredPositions() noexcept
{
    for (bool& r : restoredPosition)
        r = false;
}

void StilmoVoices::startPhaseFade(int frames) noexcept
{
    // A frame count of zero or less is taken as 1, so the fade lasts one sample.
    const float step = -1.0f / (float) std::max(frames, 1);
    for (int k = 0; k < numSounding; ++k)
        steps[k] = step;
    phaseFading = true;
}

void StilmoVoices::endPhaseFade(bool reset, bool random, int frames, SharedRandom& generator) noexcept
{
    const float step = 1.0f / (float) std::max(frames, 1);
    for (int k = 0; k < numSounding; ++k)
    {
        // Silent when it moves, whatever the rounding of the fade left.
        env[k] = 0.0f;
        steps[k] = step;
        if (reset)
            pos[k] = begins[k];
        // A random move overrides a reset. u = 0 puts the voice at its end and u = 1 at its begin.
        if (random)
        {
            const double u = generator.next();
            pos[k] = (1.0 - u) * ends[k] + u * begins[k];
        }
    }
    phaseFading = false;
}

void StilmoVoices::turn(int first, int turning, const Draws& d, SharedRandom& random) noexcept
{
    for (int lane = 0; lane < lanes; ++lane)
    {
        if ((turning & (1 << lane)) == 0)
            continue;
        const int k = first + lane;
        // A negative level means the fade-out passed zero in this sample. Only an active voice
        // restarts; an inactive one stays at 0.
        if (env[k] < 0.0f)
        {
            env[k] = 0.0f;
            if (active[k] != 0)
                restart(k, d, random);
        }
        else
        {
            // Past its end (or stopped) at full level: the fade-out starts in this sample.
            steps[k] = -up;
            // The level takes one down step at once, because this sample already counts as the
            // first of the fade.
            env[k] = 1.0f - up;
        }
    }
}

void StilmoVoices::restart(int k, const Draws& d, SharedRandom& random) noexcept
{
    // With randomDur set, this voice alone draws a new begin and then a new end. The placement is
    // drawn again either way.
    if (d.randomDur != 0.0f)
    {
        begins[k] = stilmo::FloatToPhaseDebutOne(d.begin, d.width, d.length, random);
        ends[k] = stilmo::FloatToPhaseFinOne(d.end, d.width, d.length, random);
    }
    pos[k] = begins[k];
    steps[k] = up;
    drawPlace(k, d, random);
}
