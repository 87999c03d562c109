#pragma once

namespace tolvane
{
/**
    Conditions the signal fed back into the delay lines: an automatic gain control that holds its
    absolute level near 0.45 (falling 12.5 times faster than it rises, never amplifying), and a
    slow DC remover after it.
*/
class FeedbackConditioner
{
public:
    void reset() noexcept
    {
        agcGain = 1.0f;
        dcLevel = 0.0f;
    }

    /** One sample: `difference` is the difference of the two voices' latest outputs. */
    float process(float difference) noexcept;

    /** Current AGC gain, 0..1. */
    float getGain() const noexcept { return agcGain; }

private:
    float agcGain = 1.0f;
    float dcLevel = 0.0f;
};
} // namespace tolvane
