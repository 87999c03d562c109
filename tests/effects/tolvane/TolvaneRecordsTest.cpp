// Tolvane's record descriptions against the records and against where the processor keeps
// each value.

#include "TickedTolvane.h"
#include "TolvaneRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
namespace P = TolvaneParam;
using zarqtest::TickedTolvane;

/** A value the parameter keeps as it is given (a switch keeps only 0 or 1). */
float probeValue(const ProgramValue& v, int k)
{
    // A switch gets 1 because it keeps only 0 or 1. Any other value gets a figure from its
    // position k (k=3 gives 0.28), so a value that lands in another's field reads back wrong.
    return v.flagByte ? 1.0f : 0.25f + 0.01f * (float) k;
}
} // namespace

TEST(TolvaneRecords, EveryLayoutTilesItsRecord)
{
    const struct
    {
        const RecordLayout& layout;
        size_t size;
    } layouts[] = {
        { *tolvaneRecords().program, sizeof(TolvaneProgram) },
        { presetLayoutOf(*tolvaneRecords().program), sizeof(TolvanePreset) },
        { *tolvaneRecords().oldGeneration.program, sizeof(TolvaneOldProgram) },
        { presetLayoutOf(*tolvaneRecords().oldGeneration.program), sizeof(TolvaneOldProgram::Preset) },
    };
    for (const auto& l : layouts)
    {
        // Each of the four layouts (program, its preset, old program, old preset) must give
        // exactly its struct's size and must tile it, and the layout name labels any failure.
        EXPECT_EQ(l.layout.size, l.size) << l.layout.name;
        EXPECT_TRUE(l.layout.tilesRecord()) << l.layout.name;
    }
}

TEST(TolvaneRecords, TheValueListHoldsTheValueArrayInItsOrder)
{
    const auto& values = tolvaneRecords().values;
    // This is an assertion rather than an expectation because the loop below indexes expected by
    // k, which must not run past the list.
    ASSERT_EQ(values.valueListSize(), Tolvane::kValueArraySize);

    // These are parameter indices in value-array order, and the list is not ascending, so the loop
    // checks order as well as membership.
    const int expected[] = { 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                             18, 19, 20, 50, 24, 44, 45, 46, 25, 47, 48, 49, 26, 27, 28,
                             29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43 };
    int k = 0;
    for (const auto& v : values.values)
    {
        if (! v.inValueList())
            continue;
        EXPECT_EQ(v.parameter, expected[k]) << "entry " << k;
        // Entries from kFirstSelectorEntry on must be switched, and no entry before it may be.
        EXPECT_EQ(v.motion == ValueMotion::switched, k >= Tolvane::kFirstSelectorEntry) << "entry " << k;
        ++k;
    }
}

TEST(TolvaneRecords, EachValueIsKeptWhereTheDescriptionSaysInTheProgramAndInAStoredPreset)
{
    TickedTolvane effect;
    // Program 2 is made current so the writes land in it and getProgram(2) reads them back.
    effect.setCurrentProgram(2);
    const auto& values = tolvaneRecords().values;
    int k = 0;
    for (const auto& v : values.values)
    {
        if (v.parameter == P::superSlider)
            continue; // its write morphs every other value
        // k advances only for values actually written, so each gets a distinct probe.
        effect.setIndexedParameter(v.parameter, probeValue(v, k++));
    }

    // This stores the current values into preset slot 6 of program 2, which the preset check below
    // reads back.
    effect.SetPreset(6, 1); // store
    const auto& program = effect.getProgram(2);
    for (const auto& v : values.values)
    {
        const float held = effect.getIndexedParameter(v.parameter);
        // The same description finds the value in the program (false) and in the preset (true).
        EXPECT_EQ(values.read(&program, false, v), held) << "parameter " << v.parameter << " in the program";
        // A value whose presetOffset is none is kept only in the program.
        if (v.presetOffset != ProgramValue::none)
        {
            EXPECT_EQ(values.read(&program.presets[6], true, v), held) << "parameter " << v.parameter << " in a preset";
        }
    }
}

TEST(TolvaneRecords, StoringAProgramValueWritesOnlyItsOwnField)
{
    TickedTolvane effect;
    effect.setCurrentProgram(1);
    const auto& values = tolvaneRecords().values;
    int k = 0;
    for (const auto& v : values.values)
    {
        // The record is copied before each store so that every byte can be compared afterwards.
        const auto before = std::make_unique<TolvaneProgram>(effect.getProgram(1));
        const float value = v.flagByte ? 1.0f : 0.6f + 0.005f * (float) k++;
        effect.storeProgramValue(v.parameter, value);

        const auto& after = effect.getProgram(1);
        EXPECT_EQ(values.read(&after, false, v), value) << "parameter " << v.parameter;
        const auto* a = reinterpret_cast<const uint8_t*>(before.get());
        const auto* b = reinterpret_cast<const uint8_t*>(&after);
        // A flag is one byte wide and any other value a float, and every byte outside
        // [programOffset, programOffset + width) must stay unchanged.
        const size_t width = v.flagByte ? 1 : sizeof(float);
        for (size_t i = 0; i < sizeof(TolvaneProgram); ++i)
        {
            if (i < v.programOffset || i >= v.programOffset + width)
            {
                ASSERT_EQ(a[i], b[i]) << "parameter " << v.parameter << " changed byte " << i;
            }
        }
    }

    const auto before = std::make_unique<TolvaneProgram>(effect.getProgram(1));
    effect.storeProgramValue(P::preset, 0.5f); // not kept in the record
    effect.storeProgramValue(P::transpose, 0.5f);
    // Neither store may alter any byte of program 1.
    EXPECT_TRUE(effect.programEquals(1, *before));
}
