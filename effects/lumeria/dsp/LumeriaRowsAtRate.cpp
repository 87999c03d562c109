#include "LumeriaRowsAtRate.h"

#include "CoefsLumeria.h"
#include "LumeriaRowDesign.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double referenceRate = CoefsLumeria::designRate;
constexpr double lowestRate = 8000.0;
constexpr double highestRate = 768000.0;
/** The highest half-power frequency a row takes, as a fraction of the rate: the Nyquist frequency
    itself would need an infinite t. */
constexpr double highestHalfPower = 0.499;
constexpr double halfPower = 0.70710678118654752; // √½: -3 dB

/** Gain of the one-pole z += (v - z) k at `hz`. */
double onePoleGain(double k, double hz, double rate) noexcept
{
    const double p = 1.0 - k;
    return k / std::sqrt(1.0 - 2.0 * p * std::cos(2.0 * pi * hz / rate) + p * p);
}

/** The k whose one-pole has the gain `gain` (below 1) at `hz`: with p = 1 - k,
    (1 - m²) p² - 2 (1 - m² cos ω) p + (1 - m²) = 0, m = gain, of whose two roots (their product
    is 1) p is the one inside the unit circle. */
double onePoleOfGain(double gain, double hz, double rate) noexcept
{
    const double mm = gain * gain;
    const double a = 1.0 - mm;
    const double b = 1.0 - mm * std::cos(2.0 * pi * hz / rate);
    return 1.0 - a / (b + std::sqrt(std::max(0.0, b * b - a * a)));
}

/** Where `level`, 1 at low frequencies and falling, reaches half power below `top`; `top` when it
    stays above. */
template <typename Level>
double halfPowerBelow(const Level& level, double top)
{
    if (level(top) >= halfPower)
        return top;
    double below = 1.0, above = top;
    for (int i = 0; i < 60; ++i)
    {
        const double middle = 0.5 * (below + above);
        (level(middle) > halfPower ? below : above) = middle;
    }
    return 0.5 * (below + above);
}

/**
    The chain's coefficient at row target r. The chain follows the low-pass at that row in both
    modes, so the two are matched together: at the frequency where the 44.1 kHz low-pass and chain
    are at half power (or at the top of what both rates hold, when they stay above it), this
    rate's chain makes up the difference between the two rates' low-passes.
*/
double matchedChain(int row, double referenceT, double t, double rate)
{
    const double referenceK = (double) row / 512.0;
    if (referenceK == 0.0)
        return 0.0;
    const auto referenceLevel = [&](double hz) {
        return lumeria::design::lowPassGain(referenceT, hz, referenceRate)
               * std::pow(onePoleGain(referenceK, hz, referenceRate), 8.0);
    };
    const double hz = halfPowerBelow(referenceLevel, highestHalfPower * std::min(rate, referenceRate));
    const double wanted = referenceLevel(hz) / lumeria::design::lowPassGain(t, hz, rate);
    return wanted >= 1.0 ? 1.0 : onePoleOfGain(std::pow(wanted, 1.0 / 8.0), hz, rate);
}

/**
    Each row's cascades take the t that puts their half-power frequency where the 44.1 kHz row's
    is (the prototype's half power is at 1.068 rad/s, its high-pass transform's at the inverse),
    kept below this rate's Nyquist frequency.
*/
std::shared_ptr<const LumeriaRows> rowsDesignedAt(double rate)
{
    auto rows = std::make_shared<LumeriaRows>();
    const double half = lumeria::design::halfPowerFrequency();
    const double highest = highestHalfPower * rate;
    for (int r = 0; r < LumeriaRows::numRows; ++r)
    {
        const double referenceT = std::tan(pi * CoefsLumeria::rowFrequency(r) / referenceRate);
        const double lowPassHz = std::min(referenceRate / pi * std::atan(half * referenceT), highest);
        const double highPassHz = std::min(referenceRate / pi * std::atan(referenceT / half), highest);
        const double lowPassT = std::tan(pi * lowPassHz / rate) / half;
        lumeria::design::lowPassRow(lowPassT, rows->lowPass[(size_t) r]);
        lumeria::design::highPassRow(half * std::tan(pi * highPassHz / rate), rows->highPass[(size_t) r]);
        rows->chain[(size_t) r] = matchedChain(r, referenceT, lowPassT, rate);
    }
    rows->chain[LumeriaRows::numRows] = 1.0; // never weighed: row targets end at 511
    return rows;
}
} // namespace

std::shared_ptr<const LumeriaRows> lumeriaRowsAt(double sampleRate)
{
    const bool usable = std::isfinite(sampleRate) && sampleRate > 0.0;
    const double rate = usable ? std::clamp(sampleRate, lowestRate, highestRate) : referenceRate;
    if (rate == referenceRate)
        return std::shared_ptr<const LumeriaRows>(std::shared_ptr<const LumeriaRows>(), &CoefsLumeria::get());

    static std::mutex lock;
    static std::map<double, std::weak_ptr<const LumeriaRows>> designed;
    const std::scoped_lock held(lock);
    for (auto it = designed.begin(); it != designed.end();)
        it = it->second.expired() ? designed.erase(it) : std::next(it);
    auto& slot = designed[rate];
    auto rows = slot.lock();
    if (rows == nullptr)
    {
        rows = rowsDesignedAt(rate);
        slot = rows;
    }
    return rows;
}
