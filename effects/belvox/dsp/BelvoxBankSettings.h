#pragma once

#include "BelvoxBankControls.h"

#include "engine/MyRandom.h"

/**
    What Belvox's parameter rows set on the filter bank (their DSP setters, with normalised values)
    and the tables recomputed from them. Gain, Random, S&H Rate and the filter count reach the
    controls at once; Low, High, Distribution Curve, the filter count, Resonance and Stereo mark
    the tables they feed, which applyChanges recomputes once after all of a block's setters: the
    spread, then the levels, then the placements.

    Audio thread, or where no block runs beside (prepareToPlay); only the controls are shared.
*/
class BelvoxBankSettings
{
public:
    /** What the tables are computed for besides the values. */
    struct Layout
    {
        bool stereoInput = true;
        int outputs = 2;
        /** The rate the coefficients are computed for. */
        float rate = 44100.0f;
    };

    /** `controls` outlive this. */
    explicit BelvoxBankSettings(BelvoxBankControls& controls) noexcept : controls(controls) {}

    // The rows' setters.
    void setGain(float v) noexcept;
    void setMix(float v) noexcept { mix = v; }
    void setLow(float v) noexcept { low = v; spreadMoved = true; }
    void setHigh(float v) noexcept { high = v; spreadMoved = true; }
    void setDistribution(float v) noexcept { distribution = v; spreadMoved = true; }
    void setRandom(float v) noexcept;
    void setSampleHoldRate(float v) noexcept;
    void setFilterCount(float v) noexcept;
    void setResonance(float v) noexcept { resonance = v; levelsMoved = true; }
    void setType(float v) noexcept { type = v; }
    void setStereo(float v) noexcept { stereo = v; placementsMoved = true; }

    /** Recomputes each table the setters marked since the last call, once. */
    void applyChanges(const Layout& layout) noexcept;

    /** Refills the base coefficients from Low, High, Distribution Curve, the filter count and
        the input form, then the coefficients from the held factors. */
    void respread(const Layout& layout) noexcept;
    /** Level and damping targets from Resonance and the filter count. */
    void rescaleLevels() noexcept;
    /** New placement targets for the Stereo value, output count and input form. */
    void redrawPlacements(const Layout& layout) noexcept;

    /** Mix and Type as last set (normalised), for the block. */
    float getMix() const noexcept { return mix; }
    float getType() const noexcept { return type; }

private:
    BelvoxBankControls& controls;
    float low = 0.0f, high = 0.0f, distribution = 0.0f, resonance = 0.0f, stereo = 0.0f;
    float mix = 0.0f, type = 0.0f;
    bool spreadMoved = false, levelsMoved = false, placementsMoved = false;
    /** Draws the placements; deterministic from construction, so equal instances sound alike. */
    SharedRandom placementRandom;
};
