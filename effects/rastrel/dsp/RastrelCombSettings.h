#pragma once

#include "CombBank.h"

#include <cstdint>

/**
    What Rastrel's parameter rows set on the comb bank (their DSP setters, with normalised values)
    and the quantities recomputed from them. Gain and Mix reach the bank at once; a comb's
    frequency, resonance or low-pass, or a master value (which scales all five), marks the combs
    whose delay, feedback or coefficient it feeds, and applyChanges recomputes each marked
    quantity once after all of a block's setters, comb by comb.

    Audio thread, or where no block runs beside (construction, prepareToPlay).
*/
class RastrelCombSettings
{
public:
    static constexpr int numCombs = CombBank::numCombs;

    /** `combBank` outlives this. */
    explicit RastrelCombSettings(CombBank& combBank) noexcept : combBank(combBank) {}

    // The rows' setters.
    void setMasterFrequency(float v) noexcept { masterFrequency = v; delaysMoved = allCombs; }
    void setFrequency(int comb, float v) noexcept { frequency[comb] = v; delaysMoved |= 1u << comb; }
    void setMasterResonance(float v) noexcept { masterResonance = v; feedbacksMoved = allCombs; }
    void setResonance(int comb, float v) noexcept { resonance[comb] = v; feedbacksMoved |= 1u << comb; }
    void setMasterLowPass(float v) noexcept { masterLowPass = v; lowPassesMoved = allCombs; }
    void setLowPass(int comb, float v) noexcept { lowPass[comb] = v; lowPassesMoved |= 1u << comb; }
    void setGain(float v) noexcept;
    void setMix(float v) noexcept;

    /** The delays, feedback factors and coefficients the setters marked since the last call, at
        `conversionRate` (the rate delays are converted at). */
    void applyChanges(float conversionRate) noexcept;
    /** Every comb's quantities and the input gain, at `conversionRate`. */
    void applyAll(float conversionRate) noexcept;

private:
    static constexpr uint32_t allCombs = (1u << numCombs) - 1u;

    void applyDelay(int comb, float conversionRate) noexcept;
    void applyFeedback(int comb) noexcept;
    void applyLowPass(int comb) noexcept;

    CombBank& combBank;
    float masterFrequency = 0.0f, masterResonance = 0.0f, masterLowPass = 0.0f, gain = 0.0f;
    float frequency[numCombs] {};
    float resonance[numCombs] {};
    float lowPass[numCombs] {};
    /** One bit per comb whose quantity waits for applyChanges. */
    uint32_t delaysMoved = 0, feedbacksMoved = 0, lowPassesMoved = 0;
};
