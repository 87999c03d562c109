/*
 * Tests the copyable preset text, a tag, a preset number, then the record's bytes in hex, in two
 * layers. PresetText formats, validates against a reference text, titles and decodes it. The
 * effect's getPresetString, isPresetStringValid and setPresetString build on it to copy and paste
 * presets. TaggedEffect supplies a tag, records each SetPreset call instead of recalling, and
 * clamps and counts repairs, so a test can read back what a paste stored and what the paste
 * triggered.
 */
#include "PresetText.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Four bytes used as record content; the format and decode tests expect them in hex.
const uint8_t kBytes[] = { 0x00, 0xab, 0x10, 0xff };

/** The test effect with a preset tag, and a recall that is only recorded, so that what a paste
    stored can be read back. */
class TaggedEffect : public zarqtest::TestEffect
{
public:
    // Background work is stopped while the recorded calls and counters of this class still exist.
    ~TaggedEffect() override { stopBackgroundActivity(); }

    juce::String getPresetTag() override { return "TestEffect"; }

    // The call is only recorded, as a pair of preset index and mode.
    void SetPreset(long presetIndex, long mode) override
    {
        recalled.push_back({ presetIndex, mode });
    }

    // Only the first float is checked. memcpy reads it without aliasing or alignment concerns, and
    // NaN fails both comparisons, so it becomes 0.
    void repairPresetRecord(void* preset) override
    {
        ++repairs;
        // clamp the first value as an effect would clamp a field used as an index
        float v;
        std::memcpy(&v, preset, sizeof(v));
        if (! (v >= 0.0f && v <= 1.0f))
            v = 0.0f;
        std::memcpy(preset, &v, sizeof(v));
    }

    // Gives access to a preset record as the effect's Values array, so a test can fill, change and
    // compare it.
    Values& preset(int n) { return *static_cast<Values*>(getPresetPointer(n)); }

    std::vector<std::pair<long, long>> recalled;
    int repairs = 0;
};
} // namespace

//==================================================================================================
TEST(PresetText, FormatsTagNumberAndLowerCaseHexBytes)
{
    // The number shown is index + 1 (2 gives "3"). Bytes are written as lower-case two-digit hex
    // with one blank between them. Null data or a zero length gives empty text.
    EXPECT_EQ(PresetText::format("Tolvane", 2, kBytes, 4), juce::String("Tolvane 3 00 ab 10 ff"));
    EXPECT_EQ(PresetText::format("Tolvane", 15, kBytes, 1), juce::String("Tolvane 16 00"));
    EXPECT_TRUE(PresetText::format("Tolvane", 0, nullptr, 4).isEmpty());
    EXPECT_TRUE(PresetText::format("Tolvane", 0, kBytes, 0).isEmpty());
}

TEST(PresetText, ValidityFollowsTagBlanksAndByteLength)
{
    // The reference fixes the expected byte count. A valid text has the exact tag, including
    // letter case, then a blank, a number, a blank, and that many hex pairs in either case
    // separated by single blanks, with nothing after the last pair.
    const juce::String reference = "Tolvane 2 00 ab 10 ff";
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        { "Tolvane 2 00 ab 10 ff", true },
        { "Tolvane 16 01 02 03 04", true },     // another preset number, same byte length
        { "Tolvane 2 00 ab 10 fe", true },      // one digit changed
        { "Tolvane 2 00 AB 10 FF", true },      // upper-case digits
        { "tolvane 2 00 ab 10 ff", false },     // letter case of the tag
        { "Rastrel 2 00 ab 10 ff", false },     // another effect
        { "Tolvane 2 00 ab 10", false },        // shorter byte part
        { "Tolvane 2 00 ab 10 ff 00", false },  // longer byte part
        { "Tolvane 2 00 ab 10 ff\n", false },
        { "Tolvane2 00 ab 10 ff 0", false },    // tag run into the number
        { "Tolvane 2", false },                 // no second blank
        { "Tolvane", false },
        { "", false },
        { "Tolvane 2 00 ab 10 fg", false },     // not a hexadecimal digit
        { "Tolvane 2 00 ab 1  ff", false },     // digit replaced by a blank
        { "Tolvane 2 00 ab.10 ff", false },     // separator other than a blank
        { "Tolvane 2 00ab 10 ff ", false },
        { "TolvaneTolvaneTolvane 2 00 ab 10 ff", false }, // first blank after position 20
        { "Tolvane 12345678901234567890123 00 ab 10 ff", false }, // second blank after position 30
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetText::isValid(c.text, "Tolvane", reference), c.valid) << c.text;

    // With an empty reference there is no byte count to match, so every text is refused.
    EXPECT_FALSE(PresetText::isValid("Tolvane 2 00 ab 10 ff", "Tolvane", {})) << "no reference accepts nothing";
}

TEST(PresetText, BlankLimitsAreInclusive)
{
    // A 20-letter tag puts the first blank at position 20, and nine digits after it put the second
    // blank at 20 + 1 + 9 = 30. Both limits are accepted, and one more digit or one more tag
    // letter is refused.
    const juce::String tag20 = juce::String::repeatedString("t", 20);
    const juce::String number = juce::String::repeatedString("1", 9); // second blank at 30
    const juce::String reference = tag20 + " " + number + " 00 01";
    EXPECT_TRUE(PresetText::isValid(tag20 + " " + number + " ab cd", tag20, reference));
    EXPECT_FALSE(PresetText::isValid(tag20 + " " + number + "1 ab cd", tag20, reference));
    EXPECT_FALSE(PresetText::isValid(tag20 + "t " + number + " ab cd", tag20 + "t", reference));
}

TEST(PresetText, TitleIsThePresetWord)
{
    // The title is "preset " followed by the text between the first two blanks; it is empty when
    // there is no second blank.
    EXPECT_EQ(PresetText::title("Tolvane 12 00 ab"), juce::String("preset 12"));
    EXPECT_EQ(PresetText::title("Tolvane 12"), juce::String("preset "));
    EXPECT_EQ(PresetText::title("nothing"), juce::String("preset "));
}

TEST(PresetText, DecodingRefusesMalformedBytesAndKeepsWhatItHeld)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE(PresetText::decodeBytes("Tolvane 3 00 ab 10 FF", bytes));
    ASSERT_EQ(bytes.getSize(), 4u);
    EXPECT_EQ(std::memcmp(bytes.getData(), kBytes, 4), 0);

    // Each malformed text returns false and leaves the block at the four bytes the earlier decode
    // stored.
    for (const char* bad : { "Tolvane 3 00 ab 1", "Tolvane 3 00 ab 10 fz", "Tolvane 3 ", "Tolvane 3", "Tolvane 3 00  ab",
                             "Tolvane 3 0x ab" })
    {
        EXPECT_FALSE(PresetText::decodeBytes(bad, bytes)) << bad;
        EXPECT_EQ(bytes.getSize(), 4u) << bad;
    }
}

//==================================================================================================
TEST(PresetTextEffect, CopiedPresetPastesIntoAnotherSlotOfBothSets)
{
    TaggedEffect effect;
    // One value differs from the rest, so the copy must carry individual values, not just the
    // fill.
    effect.preset(1).fill(0.125f);
    effect.preset(1)[3] = 0.875f;
    effect.preset(3).fill(0.5f);

    // Preset 1 is shown as number 2. Each byte takes three characters, two digits and a blank,
    // except the last, which has no trailing blank: hence 3 * size - 1 after the prefix.
    const auto text = effect.getPresetString(1);
    EXPECT_TRUE(text.startsWith("TestEffect 2 "));
    EXPECT_EQ(text.length(), juce::String("TestEffect 2 ").length() + 3 * effect.getPresetSize() - 1);
    EXPECT_TRUE(effect.isPresetStringValid(text));
    EXPECT_EQ(effect.getPresetStringTitle(text), juce::String("preset 2"));

    // A paste into slot 3 writes both preset sets. It then recalls slot 3 once, with mode 5, and
    // repairs the record once.
    ASSERT_TRUE(effect.setPresetString(3, text));
    EXPECT_EQ(effect.preset(3), effect.preset(1));
    EXPECT_EQ(std::memcmp(effect.getPresetPointerAP(3), effect.getPresetPointer(1), (size_t) effect.getPresetSize()), 0);
    ASSERT_EQ(effect.recalled.size(), 1u);
    EXPECT_EQ(effect.recalled[0], (std::pair<long, long> { 3, 5 }));
    EXPECT_EQ(effect.repairs, 1);
}

TEST(PresetTextEffect, PastedRecordIsRepairedBeforeItIsStored)
{
    TaggedEffect effect;
    // auto without a reference makes a copy, so the NaN goes only into the text and preset 0
    // itself is unchanged.
    auto record = effect.preset(0);
    record[0] = std::numeric_limits<float>::quiet_NaN();
    const auto text = PresetText::format("TestEffect", 0, record.data(), effect.getPresetSize());

    ASSERT_TRUE(effect.setPresetString(2, text));
    EXPECT_EQ(effect.preset(2)[0], 0.0f);
}

TEST(PresetTextEffect, RefusedTextChangesNothing)
{
    TaggedEffect effect;
    effect.preset(2).fill(0.25f);
    const auto before = effect.preset(2);
    const auto good = effect.getPresetString(0);

    // Wrong tag case, another tag, a missing byte, a non-hex digit, an extra byte, no bytes and
    // empty text: each is refused and preset 2 stays as it was.
    const juce::String refused[] = {
        "testeffect" + good.fromFirstOccurrenceOf(" ", true, false),
        "Tolvane" + good.fromFirstOccurrenceOf(" ", true, false),
        good.dropLastCharacters(3),
        good.dropLastCharacters(1) + "g",
        good + " 00",
        "TestEffect 1",
        {},
    };
    for (const auto& text : refused)
    {
        EXPECT_FALSE(effect.isPresetStringValid(text)) << text;
        EXPECT_FALSE(effect.setPresetString(2, text)) << text;
        EXPECT_EQ(effect.preset(2), before) << text;
    }
    // Slots -1 and 16 are refused even with valid text. No refused paste reaches SetPreset.
    EXPECT_FALSE(effect.setPresetString(-1, good));
    EXPECT_FALSE(effect.setPresetString(16, good));
    EXPECT_TRUE(effect.recalled.empty());
}

TEST(PresetTextEffect, EffectWithoutTagHasNoPresetText)
{
    zarqtest::TestEffect effect;
    // TestEffect has no preset tag: it produces no preset text and refuses even text formatted
    // with an empty tag.
    const auto text = PresetText::format("", 0, effect.getPresetPointer(0), effect.getPresetSize());
    EXPECT_TRUE(effect.getPresetString(0).isEmpty());
    EXPECT_FALSE(effect.isPresetStringValid(text));
    EXPECT_FALSE(effect.setPresetString(0, text));
}
