// What Belvox's rows set on the filter bank: the values that only feed a table (the spread, the
// levels, the placements) leave it until applyChanges, which recomputes each marked table once
// and nothing else.

#include "dsp/BelvoxBankSettings.h"

#include "BelvoxValues.h"

#include <gtest/gtest.h>

namespace belvox_bank_settings_test
{
constexpr auto relaxed = std::memory_order_relaxed;
const BelvoxBankSettings::Layout layout { true, 2, 48000.0f };
/** Written into the controls by the test; recomputing a table overwrites it. */
constexpr float untouched = -7.0f;

struct Bank
{
    BelvoxBankControls controls;
    BelvoxBankSettings settings { controls };

    void markTables()
    {
        controls.baseCoefficient[0].store(untouched, relaxed);
        controls.levelTarget.store(untouched, relaxed);
        controls.firstPlacement[0][0].store(untouched, relaxed);
    }
    bool spreadUntouched() const { return controls.baseCoefficient[0].load(relaxed) == untouched; }
    bool levelsUntouched() const { return controls.levelTarget.load(relaxed) == untouched; }
    bool placementsUntouched() const { return controls.firstPlacement[0][0].load(relaxed) == untouched; }
};

TEST(BelvoxBankSettings, AValueFeedingATableReachesItAtApplyChangesOnly)
{
    Bank b;
    b.settings.setFilterCount(1.0f); // 64 filters per channel, at once
    EXPECT_EQ(b.controls.filtersPerChannel.load(), belvox::FloatToLoop(1.0f));
    b.settings.applyChanges(layout);

    b.markTables();
    b.settings.setLow(0.2f);
    b.settings.setHigh(0.7f);
    b.settings.setResonance(0.8f);
    b.settings.setStereo(0.9f);
    EXPECT_TRUE(b.spreadUntouched());
    EXPECT_TRUE(b.levelsUntouched());
    EXPECT_TRUE(b.placementsUntouched());

    b.settings.applyChanges(layout);
    EXPECT_FALSE(b.spreadUntouched());
    EXPECT_FALSE(b.placementsUntouched());
    EXPECT_FLOAT_EQ(b.controls.levelTarget.load(), belvox::FloatToAmp(0.8f, 64.0f));
    EXPECT_FLOAT_EQ(b.controls.dampingTarget.load(), belvox::FloatToRes(0.8f));

    // The same values given to a fresh bank and spread at once give the same coefficients.
    Bank reference;
    reference.settings.setFilterCount(1.0f);
    reference.settings.setLow(0.2f);
    reference.settings.setHigh(0.7f);
    reference.settings.respread(layout);
    for (int j = 0; j < BelvoxBankControls::numFilters; ++j)
        EXPECT_EQ(b.controls.baseCoefficient[j].load(), reference.controls.baseCoefficient[j].load()) << j;
}

TEST(BelvoxBankSettings, ApplyChangesRecomputesOnlyTheTablesItsValuesFeed)
{
    struct Case
    {
        const char* what;
        void (BelvoxBankSettings::*set)(float) noexcept;
        bool spread, levels, placements;
    };
    const Case cases[] = {
        { "nothing set", nullptr, false, false, false },
        { "Low", &BelvoxBankSettings::setLow, true, false, false },
        { "High", &BelvoxBankSettings::setHigh, true, false, false },
        { "Distribution Curve", &BelvoxBankSettings::setDistribution, true, false, false },
        { "Nr of Filters", &BelvoxBankSettings::setFilterCount, true, true, false },
        { "Resonance", &BelvoxBankSettings::setResonance, false, true, false },
        { "Stereo", &BelvoxBankSettings::setStereo, false, false, true },
        { "Gain", &BelvoxBankSettings::setGain, false, false, false },
        { "Random", &BelvoxBankSettings::setRandom, false, false, false },
        { "S&H Rate", &BelvoxBankSettings::setSampleHoldRate, false, false, false },
        { "Mix", &BelvoxBankSettings::setMix, false, false, false },
        { "Type", &BelvoxBankSettings::setType, false, false, false },
    };
    for (const auto& c : cases)
    {
        Bank b;
        b.markTables();
        if (c.set != nullptr)
            (b.settings.*c.set)(0.6f);
        b.settings.applyChanges(layout);
        EXPECT_EQ(! b.spreadUntouched(), c.spread) << c.what;
        EXPECT_EQ(! b.levelsUntouched(), c.levels) << c.what;
        EXPECT_EQ(! b.placementsUntouched(), c.placements) << c.what;

        // Each table once: a second call with nothing set leaves them.
        b.markTables();
        b.settings.applyChanges(layout);
        EXPECT_TRUE(b.spreadUntouched() && b.levelsUntouched() && b.placementsUntouched()) << c.what;
    }
}
} // namespace belvox_bank_settings_test
