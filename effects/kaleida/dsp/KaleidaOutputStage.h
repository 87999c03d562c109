#pragma once

#include <algorithm>
#include <cmath>

/**
    What the output difference goes through before it is fed back into the histories: a limiter
    whose gain falls fast (0.125 per unit of excess and sample) while the signal exceeds 0.45 and
    recovers slowly (0.0001 per unit of margin) below it, then a very slow DC tracker. The gain
    never leaves 0..1. Audio thread.
*/
class KaleidaOutputStage
{
public:
    static constexpr float threshold = 0.45f;

    /** The feedback signal of source x; kept for the next sample's history writes. */
    float process(float x) noexcept
    {
        const float y = x * gain - dc;
        dc += y * dcRate;
        const float margin = threshold - std::fabs(y);
        gain = std::clamp(gain + margin * (margin > 0.0f ? recovery : attack), 0.0f, 1.0f);
        signal = y;
        return y;
    }

    float feedbackSignal() const noexcept { return signal; }
    float limiterGain() const noexcept { return gain; }

    /** The DC tracker starts again from 0; gain and signal go on. */
    void clearDc() noexcept { dc = 0.0f; }

private:
    static constexpr float dcRate = 0.000001f;
    static constexpr float recovery = 0.0001f;
    static constexpr float attack = 0.125f;

    float gain = 1.0f;
    float dc = 0.0f;
    float signal = 0.0f;
};
