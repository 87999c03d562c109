// An effect's value list built from the record slots its rows carry (commonProgramValues with a
// RowValueList), against the same list written entry by entry.

#include "CommonParameterRows.h"
#include "CommonProgramValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace rowSlots
{
// Parameter numbers passed to programValue. level, rate, link and centre follow the
// program-control entries in the order the effect's own rows are declared in table().
enum : int
{
    preset = 0,
    superSlider,
    interSpeed,
    level,
    rate,
    link,
    centre,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    levelAgit,
    rateAgit,
    linkAgit,
};

// Byte offsets of a made-up program record and preset record: the record order is Rate, Level,
// Link (a flag byte), Centre (program only), whatever the row order.
constexpr size_t selectorsInProgram = 100, selectorsInPreset = 60;
// Each slot holds a program-record offset and a preset-record offset. Rate sits before Level in
// both records (4 and 16 against 8 and 20), so the record order differs from the row order.
const RecordSlot levelSlot { 8, 20 };
const RecordSlot rateSlot { 4, 16 };
// Link is a flag byte, and its value switches at the ends of a motion rather than gliding.
const RecordSlot linkSlot = RecordSlot { 12, 24 }.asFlagByte().movingAs(ValueMotion::switchedAtEnds);
// Centre has a place in the program record only. The hand-written list matches this with
// ProgramValue::none for its preset offset and kept motion.
const RecordSlot centreSlot = keptInProgram(40);

const ParameterTable& table()
{
    using namespace commonRows;
    static const ParameterTable t(joinRows({
        programControlRows(),
        {
            row("Level").inRecord(levelSlot),
            row("Rate").syncHz().inRecord(rateSlot),
            row("Link").discreteSteps(2).inRecord(linkSlot),
            row("Centre").inRecord(centreSlot),
        },
        agitationGroup1Rows(),
        {
            agitationSelector("Level Agit", level),
            agitationSelector("Rate Agit", rate),
            agitationSelector("Link Agit", link),
        },
        agitationGroups234Rows(),
    }));
    return t;
}

CommonProgramFields fields()
{
    CommonProgramFields f;
    f.agitation = { { 200, 150 }, { 204, 154 }, { 216, 166 }, { 220, 170 }, { 232, 182 } };
    f.interSpeed = { 44, 36 };
    f.superSlider = 48;
    f.loadSpeed = 52;
    return f;
}

RowValueList rowValueList()
{
    // Only the selector offsets are set. With no own order and no selector order, the rows' record
    // order and the selectors' index order are used.
    RowValueList list;
    list.selectors = { selectorsInProgram, selectorsInPreset };
    return list;
}

ProgramValue selectorAt(int parameter, int entry, ValueMotion motion)
{
    // The slot's [entry] gives the place of the selector at that position in the selector array
    // starting at these offsets.
    return programValue(parameter, RecordSlot { selectorsInProgram, selectorsInPreset, motion }[entry]);
}

void expectSameValues(const std::vector<ProgramValue>& expected, const std::vector<ProgramValue>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(expected[i].parameter, actual[i].parameter);
        EXPECT_EQ(expected[i].programOffset, actual[i].programOffset);
        EXPECT_EQ(expected[i].presetOffset, actual[i].presetOffset);
        EXPECT_EQ(expected[i].motion, actual[i].motion);
        EXPECT_EQ(expected[i].flagByte, actual[i].flagByte);
    }
}
} // namespace rowSlots
} // namespace

TEST(RowRecordSlots, TheRowsGiveTheListWrittenEntryByEntryWithOwnValuesInProgramRecordOrder)
{
    using namespace rowSlots;
    // The list built from the rows must equal the one written by hand, where the own values come
    // in program-record order: rate at 4, level at 8, link at 12. It must also match the selectors
    // from Level Agit to Link Agit and Centre kept apart from the value list.
    const auto fromRows = commonProgramValues(table(), fields(), rowValueList());

    auto link = programValue(rowSlots::link, 12, 24, ValueMotion::switchedAtEnds);
    // The flag byte is set after construction to match linkSlot's asFlagByte().
    link.flagByte = true;
    const auto written = commonProgramValues(
        table(), fields(), { programValue(rate, 4, 16), programValue(level, 8, 20), link },
        selectorValues(levelAgit, linkAgit, { selectorsInProgram, selectorsInPreset }),
        { programValue(centre, 40, ProgramValue::none, ValueMotion::kept) });

    expectSameValues(written.values, fromRows.values);
    EXPECT_EQ(written.valueListSize(), fromRows.valueListSize());
    // Centre is still found among the values, but as a program-only value kept out of the value
    // list.
    EXPECT_FALSE(fromRows.find(centre)->inValueList());
}

TEST(RowRecordSlots, AnEffectsOrderAndSelectorMotionReplaceTheRecordAndIndexOrderButNotTheSlots)
{
    using namespace rowSlots;
    auto order = rowValueList();
    order.ownOrder = { level, rowSlots::link, rate };
    order.selectorOrder = { linkAgit, levelAgit, rateAgit };
    order.selectorMotion = ValueMotion::glidedNearerInMorph;
    // The own order and selector order rearrange where entries appear in the list. Each entry
    // keeps the offsets of its own slot, and selectorMotion applies to every selector.
    const auto list = commonProgramValues(table(), fields(), order);

    const std::vector<ProgramValue> own(list.values.begin(), list.values.begin() + 3);
    expectSameValues({ programValue(level, levelSlot), programValue(rowSlots::link, linkSlot),
                       programValue(rate, rateSlot) },
                     own);

    // The nine agitation values stand between the own values and the selectors.
    const std::vector<ProgramValue> selectors(list.values.begin() + 12, list.values.begin() + 15);
    const auto motion = ValueMotion::glidedNearerInMorph;
    // Link Agit still uses selector entry 2, and Level Agit entry 0, because entries follow the
    // declaration order of the selector rows, whatever order the list uses.
    expectSameValues({ selectorAt(linkAgit, 2, motion), selectorAt(levelAgit, 0, motion), selectorAt(rateAgit, 1, motion) },
                     selectors);
}
