/*
 * Pushes Rastrel's stored row values into the comb bank. Gain and Mix go straight through.
 * applyChanges converts only the delays, feedbacks and low-passes whose bits the setters marked,
 * then clears all three masks. applyAll reconverts every comb and the input gain.
 */
#include "RastrelCombSettings.h"

#include "RastrelValues.h"

#include "engine/MyValueFunctions.h"
#include "engine/UnityGainValues.h"

namespace
{
/** The comb inputs take a fifth of the Gain display's factor: five combs add up. */
constexpr float combInputShare = 0.2f;
} // namespace

void RastrelCombSettings::setGain(float v) noexcept
{
    // Kept so applyAll can resend the input gain.
    gain = v;
    combBank.setInputGain(FloatToUnityGain(v, nullptr) * combInputShare);
}

void RastrelCombSettings::setMix(float v) noexcept
{
    combBank.setMix(FloatToLinear(v, nullptr));
}

void RastrelCombSettings::applyChanges(float conversionRate) noexcept
{
    for (int k = 0; k < numCombs; ++k)
    {
        // Bit k marks comb k: delaysMoved = 0b00101 recomputes the delays of combs 0 and 2 only.
        if ((delaysMoved >> k) & 1u)
            applyDelay(k, conversionRate);
        if ((feedbacksMoved >> k) & 1u)
            applyFeedback(k);
        if ((lowPassesMoved >> k) & 1u)
            applyLowPass(k);
    }
    // Cleared after the loop, so each marked quantity reaches the bank once per call.
    delaysMoved = feedbacksMoved = lowPassesMoved = 0;
}

void RastrelCombSettings::applyAll(float conversionRate) noexcept
{
    for (int k = 0; k < numCombs; ++k)
    {
        applyDelay(k, conversionRate);
        applyFeedback(k);
        applyLowPass(k);
    }
    combBank.setInputGain(FloatToUnityGain(gain, nullptr) * combInputShare);
}

void RastrelCombSettings::applyDelay(int k, float conversionRate) noexcept
{
    combBank.setDelayTarget(k, FloatToVrekDelay(frequency[k], nullptr, masterFrequency, conversionRate));
}

void RastrelCombSettings::applyFeedback(int k) noexcept
{
    combBank.setFeedback(k, FloatToVrekFeedback(resonance[k], nullptr, masterResonance));
}

void RastrelCombSettings::applyLowPass(int k) noexcept
{
    combBank.setLowPass(k, FloatToVrekFiltre(lowPass[k], nullptr, masterLowPass));
}
