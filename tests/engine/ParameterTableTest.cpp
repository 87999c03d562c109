/*
 * Tests ParameterTable, which is built from row() calls that each set one field, together with its
 * derived lookups: selector rows per agitation group, DSP slots and their typed setters, and a
 * blank row for indexes outside the table. The file also tests the unit conversions for synced
 * values and the value families that turn values into text, parse text back and step it. textOf
 * renders a value through a family into a fixed buffer, using one shared default context.
 */
#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"
#include "engine/ParameterTable.h"
#include "engine/ValueFamilies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One default-constructed context is shared by every text, parse and step call in this file.
const ValueContext context {};

std::string textOf(const ValueFamily& family, float v)
{
    // The buffer is zero-filled at kMaxValueText, so the returned string is terminated even if the
    // family writes nothing.
    char text[kMaxValueText] = {};
    family.text(v, text, context);
    return text;
}

// Three item names: they map evenly onto 0, 0.5 and 1 in the item-list test.
const char* const colours[] = { "red", "green", "blue" };
} // namespace

TEST(ParameterTable, RowsKeepWhatTheirNamedCallsSay)
{
    // The "Level Agit" row declares itself the selector for group 0, so selectorOf(0) returns its
    // row index, 3. Group 1 has no selector row, so selectorOf(1) returns -1. The row asking for
    // DSP slot 1 makes two slots, 0 and 1.
    const ParameterTable table {
        row("Level").def(0.8f).family(families::perCent).isStat().inRecord().dsp(1),
        row("Time").family(families::agitationSpeed).syncHz().agitationSpeed(2),
        row("Mode").discreteSteps(3).isMeta(),
        row("Level Agit").discreteSteps(8).family(families::agitationSelector).agitationSelector(0),
    };
    ASSERT_EQ(table.size(), 4);
    EXPECT_STREQ(table[0].name, "Level");
    EXPECT_EQ(table[0].defaultValue, 0.8f);
    EXPECT_TRUE(table[0].stat);
    EXPECT_EQ(table[0].home, ValueHome::record);
    EXPECT_EQ(table[0].dspTarget, 1);
    EXPECT_EQ(table[1].sync, SyncUnit::hz);
    EXPECT_EQ(table[1].home, ValueHome::agitationSpeed);
    EXPECT_EQ(table[1].group, 2);
    EXPECT_TRUE(table[2].discrete);
    EXPECT_EQ(table[2].numSteps, 3);
    EXPECT_TRUE(table[2].meta);
    EXPECT_FALSE(table[2].isInRecord());
    EXPECT_EQ(table.numDspSlots(), 2);
    EXPECT_EQ(table.selectorOf(0), 3);
    EXPECT_EQ(table.selectorOf(1), -1);

    // Both -1 and 4, one past the last row, return a blank row: empty name, 1024 steps, no family
    // and no selector.
    for (int outside : { -1, 4 })
    {
        EXPECT_STREQ(table[outside].name, "");
        EXPECT_EQ(table[outside].numSteps, 1024);
        EXPECT_EQ(table[outside].valueFamily, nullptr);
        EXPECT_EQ(table.selectorOf(outside), -1);
    }
}

namespace
{
/** A DSP object with a plain setter, a setter it inherits and a two-call target. */
struct DspBase
{
    // The fields start at -1 so a test can tell which setter ran.
    float level = -1.0f;
    void setLevel(float v) noexcept { level = v; }
};

struct Dsp : DspBase
{
    float time = -1.0f;
    int timeWrites = 0;
};

// A free function used as a setter; its counter shows it runs exactly once per apply.
void setTimeCounted(Dsp& dsp, float v) noexcept
{
    dsp.time = v;
    ++dsp.timeWrites;
}
} // namespace

// Rows that give a setter receive slots in row order (Time 0, Level 1), and the row without one
// keeps -1. dspType is tied to DspSetters<Dsp>, and it differs from the DspBase type even though
// setLevel is inherited from DspBase.
TEST(ParameterTable, RowsWithDspSettersTakeSlotsInRowOrderAndApplyTheirOwnSetter)
{
    using S = DspSetters<Dsp>;
    const ParameterTable table {
        row("Mode").discreteSteps(3),
        row("Time").inRecord().dsp(S::to<&setTimeCounted>),
        row("Level").inRecord().dsp(S::to<&Dsp::setLevel>),
    };
    EXPECT_EQ(table[0].dspTarget, -1);
    EXPECT_EQ(table[1].dspTarget, 0);
    EXPECT_EQ(table[2].dspTarget, 1);
    EXPECT_EQ(table.numDspSlots(), 2);
    EXPECT_EQ(table.dspType(), S::type);
    EXPECT_NE(table.dspType(), DspSetters<DspBase>::type);
    EXPECT_TRUE(table.storesForSignalPathOnly(2));

    Dsp dsp;
    // apply takes the DSP object as an untyped pointer plus the value. Each slot's setter changes
    // only its own field, which the untouched values confirm.
    table.dspSetterOf(table[2].dspTarget).apply(&dsp, 0.25f);
    EXPECT_EQ(dsp.level, 0.25f);
    EXPECT_EQ(dsp.time, -1.0f);
    table.dspSetterOf(table[1].dspTarget).apply(&dsp, 0.75f);
    EXPECT_EQ(dsp.time, 0.75f);
    EXPECT_EQ(dsp.timeWrites, 1);
    EXPECT_EQ(dsp.level, 0.25f);
}

TEST(ParameterTable, RowsWithSlotNumbersKeepThemAndHaveNoSetter)
{
    // Rows that give a slot number keep it as written, even out of row order. With no typed
    // setters the table has no DSP type, and apply is null for every slot.
    const ParameterTable table { row("A").inRecord().dsp(1), row("B").inRecord().dsp(0) };
    EXPECT_EQ(table[0].dspTarget, 1);
    EXPECT_EQ(table[1].dspTarget, 0);
    EXPECT_EQ(table.dspType(), nullptr);
    for (int slot = 0; slot < table.numDspSlots(); ++slot)
        EXPECT_EQ(table.dspSetterOf(slot).apply, nullptr);
}

TEST(ParameterTable, SyncUnitsConvertToAndFromMilliseconds)
{
    struct Case
    {
        SyncUnit unit;
        float value;
        float ms;
    };
    // All three cases mean 250 ms: 4 Hz is 1000 / 4 ms and 0.25 s is 250 ms. Each case is checked
    // in both directions.
    for (const auto& c : { Case { SyncUnit::ms, 250.0f, 250.0f }, Case { SyncUnit::hz, 4.0f, 250.0f },
                           Case { SyncUnit::s, 0.25f, 250.0f } })
    {
        EXPECT_FLOAT_EQ(syncMsFromValue(c.unit, c.value), c.ms);
        EXPECT_FLOAT_EQ(syncValueFromMs(c.unit, c.ms), c.value);
    }
}

TEST(FamilyAdapters, FreeFunctionFamiliesReadNumbersAndRefuseTextWithout)
{
    const auto& f = families::perCent;
    // perCent writes 0.5 as " 50 %" with a leading blank, and it reads its own text back. A bare
    // number such as "250" is also read and is held to the family's maximum of 1.0.
    EXPECT_EQ(textOf(f, 0.5f), " 50 %");
    EXPECT_FLOAT_EQ(*f.parse(" 50 %", context), 0.5f);
    EXPECT_FLOAT_EQ(*f.parse("250", context), 1.0f); // the family's own limit
    for (const char* refused : { "", "abc", "nan", "% 5" })
        EXPECT_FALSE(f.parse(refused, context).has_value()) << refused;

    char text[kMaxValueText] = " 50 %";
    // The flag selects the step size: a step up with true adds 0.05 (0.5 to 0.55), and a step down
    // with false takes 0.01 (0.55 to 0.54).
    f.stepUp(text, true, context);
    EXPECT_FLOAT_EQ(*f.parse(text, context), 0.55f);
    f.stepDown(text, false, context);
    EXPECT_FLOAT_EQ(*f.parse(text, context), 0.54f);
}

TEST(FamilyAdapters, SwitchesAndSelectorsReadTheirOwnWords)
{
    struct Case
    {
        const ValueFamily* family;
        float value;
        const char* shown;
    };
    // The agitation selector has eight steps, values k/7. Steps 0..3 read "1 off".."4 off", and
    // steps 4..7 read "4 on" down to "1 on". For example, 5/7 is step 5, which shows "3 on". Every
    // text must parse back to its value.
    const std::vector<Case> cases = {
        { &families::onWhenNotZero, 0.0f, "off" },       { &families::onWhenNotZero, 1.0f, "on" },
        { &families::onFromHalf, 0.0f, "off" },          { &families::onFromHalf, 1.0f, "on" },
        { &families::agitationSelector, 0.0f, "1 off" }, { &families::agitationSelector, 3.0f / 7.0f, "4 off" },
        { &families::agitationSelector, 1.0f, "1 on" },  { &families::agitationSelector, 5.0f / 7.0f, "3 on" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(textOf(*c.family, c.value), c.shown);
        EXPECT_FLOAT_EQ(*c.family->parse(c.shown, context), c.value);
        // None of these families can be stepped; their stepUp is null.
        EXPECT_EQ(c.family->stepUp, nullptr);
    }
    // The selector also reads the form without a blank: "3off" is step 2, 2/7. onFromHalf ignores
    // case and surrounding blanks.
    EXPECT_FLOAT_EQ(*families::agitationSelector.parse("3off", context), 2.0f / 7.0f); // the narrow form
    EXPECT_FLOAT_EQ(*families::onFromHalf.parse("  ON ", context), 1.0f);
    // Refused: empty text, bare numbers, counts outside 1..4, misspelled words and both words run
    // together.
    for (const char* refused : { "", "1", "0 on", "5 off", "2 of", "onoff" })
    {
        EXPECT_FALSE(families::agitationSelector.parse(refused, context).has_value()) << refused;
        EXPECT_FALSE(families::onWhenNotZero.parse(refused, context).has_value()) << refused;
    }
}

TEST(FamilyAdapters, ItemListsReadTheirNames)
{
    // An item's value is its index divided by count - 1: "green" is index 1 of 3, which gives 0.5.
    // Case and surrounding blanks are ignored, but prefixes and numbers are refused.
    EXPECT_FLOAT_EQ(*itemValueFromText("red", colours, 3), 0.0f);
    EXPECT_FLOAT_EQ(*itemValueFromText(" Green", colours, 3), 0.5f);
    EXPECT_FLOAT_EQ(*itemValueFromText("BLUE ", colours, 3), 1.0f);
    EXPECT_FALSE(itemValueFromText("gre", colours, 3).has_value());
    EXPECT_FALSE(itemValueFromText("1", colours, 3).has_value());
}
