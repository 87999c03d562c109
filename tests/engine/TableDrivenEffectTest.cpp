// The engine's indexed-parameter operations read from a parameter table, on the engine's test
// effect with a table installed and its own indexed operations routed back to the engine's.

#include "ParameterTextRoundTrip.h"
#include "TableEffect.h"

#include "engine/MyValueFunctions.h"
#include "engine/ValueFamilies.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using zarqtest::Slots;
using zarqtest::TableEffect;

const ParameterTable& table()
{
    static const ParameterTable t {
        row("Gain").def(0.5f).family(families::perCent).isStat().inRecord().dsp(0),
        row("Delay").def(0.25f).family(families::perCent).inRecord().dsp(1),
        row("Preset").discreteSteps(2).isMeta().family(families::onFromHalf),
        row("SuperSlider").isMeta().inRecord(),
        row("InterSpeed").def(0.1f).family(families::interSpeed).interpolationSpeed(),
        row("Amount").family(families::agitationAmplitude).agitationAmplitude(1),
        row("Agitation").discreteSteps(2).family(families::onWhenNotZero).agitationSwitch(),
        row("Gain Agit").discreteSteps(8).family(families::agitationSelector).agitationSelector(0),
    };
    return t;
}
} // namespace

TEST(TableDrivenEffect, RowsGiveNamesFlagsAndDefaults)
{
    TableEffect effect(table());
    EXPECT_EQ(effect.getIndexedParameterName(1), "Delay");
    EXPECT_EQ(effect.getIndexedDefaultValue(1), 0.25f);
    EXPECT_EQ(effect.getIndexedParameter(1), 0.25f); // installed values are the defaults
    EXPECT_TRUE(effect.getIndexedParameterStat(0));
    EXPECT_FALSE(effect.getIndexedParameterStat(1));
    EXPECT_TRUE(effect.isMetaIndexedParameter(2));
    EXPECT_TRUE(effect.getIndexedParameterDiscrete(7));
    EXPECT_EQ(effect.getIndexedParameterNumSteps(7), 8);
    EXPECT_EQ(effect.getIndexedParameterName(8), "");
    EXPECT_EQ(effect.getIndexedParameterText(8), " ");
}

TEST(TableDrivenEffect, TheFirstBlockTakesEveryDefaultAndLaterBlocksOnlyWhatWasWritten)
{
    TableEffect effect(table());
    EXPECT_EQ(effect.takeSlots(), (Slots { { 0, 0.5f }, { 1, 0.25f } }));
    EXPECT_TRUE(effect.takeSlots().empty());

    // Two writes before a block: the block takes the last one, once.
    effect.setIndexedParameter(1, 0.3f);
    effect.setIndexedParameter(1, 0.7f);
    EXPECT_EQ(effect.takeSlots(), (Slots { { 1, 0.7f } }));
    EXPECT_TRUE(effect.takeSlots().empty());

    // The same value written again still reaches the DSP (a delay re-splices on every write).
    effect.setIndexedParameter(1, 0.7f);
    EXPECT_EQ(effect.takeSlots(), (Slots { { 1, 0.7f } }));

    // Values without a DSP target leave the slots alone.
    effect.setIndexedParameter(5, 0.4f);
    effect.setIndexedParameter(2, 1.0f);
    EXPECT_TRUE(effect.takeSlots().empty());
}

TEST(TableDrivenEffect, EachValueGoesWhereItsRowSays)
{
    TableEffect effect(table());
    effect.stored.clear();

    effect.setIndexedParameter(0, 0.8f);
    effect.setIndexedParameter(5, 0.4f);
    effect.setIndexedParameter(6, 1.0f);
    effect.setIndexedParameter(4, 0.0f);
    effect.setIndexedParameter(2, 1.0f); // kept by the effect only: no program store
    EXPECT_EQ(effect.stored, (Slots { { 0, 0.8f }, { 5, 0.4f }, { 6, 1.0f }, { 4, 0.0f } }));

    EXPECT_EQ(effect.getIndexedParameter(0), 0.8f);
    EXPECT_EQ(effect.agitationAmplitudes[1].load(), 0.4f);
    EXPECT_EQ(effect.getIndexedParameter(5), 0.4f);
    EXPECT_TRUE(effect.agitationOn.load());
    EXPECT_EQ(effect.getIndexedParameterText(6), "on");
    EXPECT_EQ(effect.interpolationStep, 1.0f); // an interpolation time of 0 is one step

    // A selector files parameter 0 into a group and stores its own value.
    const float selector = AgitationIDValueFromStateAndID(true, 2);
    effect.setIndexedParameter(7, selector);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(7), selector);
    EXPECT_EQ(effect.getIndexedParameterText(7), "3 on");

    // Out-of-range and non-finite writes arrive clipped, as everywhere else.
    effect.setIndexedParameter(1, 7.0f);
    EXPECT_EQ(effect.getIndexedParameter(1), 1.0f);
}

TEST(TableDrivenEffect, TypedTextsUseTheFamilyAndUnreadableOnesKeepTheValue)
{
    TableEffect effect(table());
    effect.setIndexedParameter(0, 0.3f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(0, "75 %"), 0.75f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(0, "loud"), 0.3f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(6, "on"), 1.0f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(7, "2 off"), 1.0f / 7.0f);
    // The super slider reads the preset number its text shows: preset 3 is cell 2 of 0..7.
    EXPECT_NEAR(effect.getIndexedParameterValueFromText(3, " 3.00"), 2.0f / 7.0f, 1e-6f);

    zarqtest::expectEveryTextParsesBack(effect);
}
