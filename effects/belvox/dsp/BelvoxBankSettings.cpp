/*
 * Turns the parameter rows' normalised values into the shared bank controls. Gain, Random and S&H
 * Rate are converted and stored at once. Low, High, Distribution, the filter count, Resonance and
 * Stereo set flags instead, and applyChanges acts on those flags: it recomputes the spread, then
 * the levels, then the placements, each at most once however many setters ran.
 */
#include "BelvoxBankSettings.h"

#include "BelvoxDetuning.h"
#include "BelvoxPlacements.h"

#include "BelvoxValues.h"

#include "engine/MyValueFunctions.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

void BelvoxBankSettings::setGain(float v) noexcept
{
    controls.gainTarget.store(FloatToGain24(v, nullptr), relaxed);
}

void BelvoxBankSettings::setRandom(float v) noexcept
{
    controls.detuneAmount.store(belvox::FloatToRandom(v), relaxed);
}

void BelvoxBankSettings::setSampleHoldRate(float v) noexcept
{
    controls.holdProbability.store(belvox::FloatToRandom(v), relaxed);
}

void BelvoxBankSettings::setFilterCount(float v) noexcept
{
    controls.filtersPerChannel.store(belvox::FloatToLoop(v), relaxed);
    // The count feeds both the spread, which places that many frequencies, and the level, which
    // FloatToAmp scales by it.
    spreadMoved = levelsMoved = true;
}

void BelvoxBankSettings::applyChanges(const Layout& layout) noexcept
{
    if (spreadMoved)
        respread(layout);
    if (levelsMoved)
        rescaleLevels();
    if (placementsMoved)
        redrawPlacements(layout);
    spreadMoved = levelsMoved = placementsMoved = false;
}

void BelvoxBankSettings::respread(const Layout& layout) noexcept
{
    const int n = controls.filtersPerChannel.load(relaxed);
    float coefficients[BelvoxBankControls::numFilters];
    // FloatToFreq writes only 2 * n slots, so the other slots keep their current base coefficients
    // when all 128 are stored back.
    std::copy(std::begin(controls.baseCoefficient), std::end(controls.baseCoefficient), coefficients);
    belvox::FloatToFreq(low, high, distribution, coefficients, (float) n, layout.stereoInput, layout.rate);
    for (int j = 0; j < BelvoxBankControls::numFilters; ++j)
        controls.baseCoefficient[j].store(coefficients[j], relaxed);
    // Without this the filters would keep running on the old spread until the next detuning step.
    BelvoxDetuning::applyHeldFactors(controls, n, layout.stereoInput);
}

void BelvoxBankSettings::rescaleLevels() noexcept
{
    const int n = controls.filtersPerChannel.load(relaxed);
    controls.levelTarget.store(belvox::FloatToAmp(resonance, (float) n), relaxed);
    controls.dampingTarget.store(belvox::FloatToRes(resonance), relaxed);
}

void BelvoxBankSettings::redrawPlacements(const Layout& layout) noexcept
{
    BelvoxPlacements::draw(controls, stereo, layout.outputs, layout.stereoInput, placementRandom);
}
