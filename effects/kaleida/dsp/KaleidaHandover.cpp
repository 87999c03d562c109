/*
 * Hands a voice pair over: start fades the ending voice out from this sample and primes the
 * starting voice with the settings, a pitch deviation, a start position and a source. drawPlaces
 * gives a voice new output gains. The draws come in order: the pitch factor (with Random Pitch
 * only), the start point, the places (restored starts only), then the source (Density below 1
 * only).
 */
#include "KaleidaHandover.h"

#include "engine/MyRandom.h"

#include <algorithm>
#include <cmath>

void KaleidaHandover::start(KaleidaVoice& ending, KaleidaVoice& starting, const KaleidaStartContext& context,
                            int64_t distance) noexcept
{
    const KaleidaFragmentSettings& s = *context.settings;
    SharedRandom& random = *context.random;

    ending.step = -s.fadeStep;
    // The first fade step is taken here, so the ending voice is already one step lower in the
    // sample of the hand-over.
    ending.envelope -= s.fadeStep;
    // A pair restarted mid-fragment: the ending voice must not start its partner again later.
    ending.countdown = 0;

    starting.active = true;
    starting.envelope = 0.0f;
    starting.countdown = s.startInterval;
    starting.step = s.fadeStep;
    starting.ratio = s.initialRatio;
    starting.ratioStep = s.glideStep;

    if (s.randomAmount != 0.0f)
    {
        // A draw of 0 gives 1 - amount / 2 and a draw of 1 gives 1 + amount: with amount 0.4 the
        // factor lies within 0.8 .. 1.4.
        const double factor = ((double) random.next() * 1.5 - 0.5) * (double) s.randomAmount + 1.0;
        starting.ratio = std::clamp(starting.ratio * factor, KaleidaVoice::lowestRatio, KaleidaVoice::highestRatio);
    }

    // Drawn for restored starts too, although only the random start uses it.
    const float r = random.next();
    const auto w = (double) context.writeIndex;
    if (distance == randomStart)
    {
        const double back = (double) s.minimumDistance + (double) r * (double) s.delayRange;
        // The start is floored to a whole sample and wrapped into the ring, and its distance is
        // counted from that whole index.
        const auto whole = (int64_t) std::floor(w - back) & KaleidaHistories::mask;
        starting.position = (double) whole;
        starting.distance = (context.writeIndex - whole) & KaleidaHistories::mask;
    }
    else
    {
        const int64_t d = std::clamp<int64_t>(distance, 0, KaleidaHistories::mask);
        starting.position = (double) ((context.writeIndex - d) & KaleidaHistories::mask);
        starting.distance = d;
        starting.envelope = 1.0f;
        drawPlaces(starting, context);
    }

    // Density 1 never draws, so a full density leaves the sequence to the starts.
    starting.mainSource = s.density == 1.0f || s.density > random.next();
}

void KaleidaHandover::drawPlaces(KaleidaVoice& voice, const KaleidaStartContext& context) noexcept
{
    SharedRandom& random = *context.random;
    GetAmplSurround(context.width, context.outputs, &voice.gains, random);
    if (context.twoInputs)
    {
        GetAmplSurround(context.width, context.outputs, &voice.gains2, random);
        CorrectAmplSurround(&voice.gains, &voice.gains2);
    }
}
