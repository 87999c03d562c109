/*
 * Checks the parameter model that TestEffect inherits: ZarqParameter, the host-facing wrapper,
 * passes queries and writes to the effect's indexed methods, and the effect adds clamping, host
 * notification, read-once changed flags, exclusion from a running interpolation, remote-control
 * visibility, reset, and undo and redo built from gestures. HostListener is attached to a
 * parameter to record what a host would be told, and gesture() plays one complete host gesture.
 * Each UndoTest case gets its own effect from the fixture, so no history carries over between
 * cases.
 */
#include "TestEffect.h"
#include "ZarqParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using zarqtest::TestEffect;

namespace
{
/** Records what the host adapters would hear through their parameter listeners. */
struct HostListener : juce::AudioProcessorParameter::Listener
{
    // One entry per value notification, in arrival order, holding the parameter index and the
    // value reported; its size is the notification count.
    std::vector<std::pair<int, float>> changes;
    int gestureBegins = 0, gestureEnds = 0;

    void parameterValueChanged(int index, float value) override { changes.emplace_back(index, value); }
    // Begins and ends are counted separately, so a test can check that undo reports a balanced
    // gesture.
    void parameterGestureChanged(int, bool starting) override { (starting ? gestureBegins : gestureEnds)++; }
};

// Assumes every parameter the effect registered is a ZarqParameter; the dynamic_cast result is
// dereferenced without a check.
ZarqParameter& param(TestEffect& e, int i)
{
    return *dynamic_cast<ZarqParameter*>(e.getParameters()[i]);
}

// Begin, notifying write, end: the order a host uses. The undo tests rely on it to produce one
// history step per call.
void gesture(TestEffect& e, int index, float value)
{
    e.beginParameterChangeGesture(index);
    e.setParameterNotifyingHost(index, value);
    e.endParameterChangeGesture(index);
}
} // namespace

TEST(ZarqParameterTest, ForwardsEveryQueryToTheEffect)
{
    TestEffect effect;
    auto& gain = param(effect, TestEffect::gain);

    // Outside the LV2 wrapper the identifier is the bare index written in decimal.
    EXPECT_EQ(gain.getParameterID(), "0");
    EXPECT_EQ(param(effect, 7).getParameterID(), "7");
    EXPECT_EQ(gain.getName(3), "Gain"); // the full name whatever room the host offers
    EXPECT_EQ(param(effect, TestEffect::agitSpeed).getName(4), "Agit Speed 1");
    EXPECT_FALSE(gain.isAutomatable());
    EXPECT_FALSE(gain.isBoolean());
    EXPECT_EQ(gain.getNumSteps(), 1024);
    EXPECT_TRUE(param(effect, TestEffect::preset).isMetaParameter());
    EXPECT_FLOAT_EQ(gain.getDefaultValue(), 0.5f);

    // A host write lands in the effect's indexed store, and the wrapper reads back the same 0.25.
    gain.setValue(0.25f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.25f);
    EXPECT_FLOAT_EQ(gain.getValue(), 0.25f);
    // Text comes from the effect in per cent: 0.5 shows as "50.0 %", and "75" parses back to 0.75.
    EXPECT_EQ(gain.getText(0.5f, 2), "50.0 %");
    EXPECT_EQ(gain.getCurrentValueAsText(), "25.0 %");
    EXPECT_FLOAT_EQ(gain.getValueForText("75"), 0.75f);
}

TEST(ZarqParameterTest, IdentifiersAreValidLv2NamesInTheLv2Wrapper)
{
    // Only the wrapper type changes the identifier. LV2 gets a letter prefix because an LV2 symbol
    // may not start with a digit.
    EXPECT_EQ(ZarqParameter::identifierFor(12, juce::AudioProcessor::wrapperType_VST3), "12");
    EXPECT_EQ(ZarqParameter::identifierFor(12, juce::AudioProcessor::wrapperType_LV2), "p12");
}

TEST(ZarqParameterTest, Lv2IdentifiersSortInIndexOrder)
{
    // Indexes are padded to two digits: without padding "p10" would sort before "p2". With padding
    // a plain string sort of p00..p52 keeps index order.
    EXPECT_EQ(ZarqParameter::identifierFor(0, juce::AudioProcessor::wrapperType_LV2), "p00");
    EXPECT_EQ(ZarqParameter::identifierFor(52, juce::AudioProcessor::wrapperType_LV2), "p52");
    juce::StringArray ids;
    for (int i = 0; i < 53; ++i)
        ids.add(ZarqParameter::identifierFor(i, juce::AudioProcessor::wrapperType_LV2));
    auto sorted = ids;
    // sort(false) is a case-sensitive sort, so the result must equal the list in the order it was
    // built.
    sorted.sort(false);
    EXPECT_EQ(sorted, ids);
}

// Each value goes in through the host path (setValue) and the panel path
// (setParameterNotifyingHost). Both must store the same result: NaN and minus infinity become 0,
// plus infinity becomes 1, other values are clamped to 0..1, and 0.3 passes unchanged.
TEST(ZarqParameterTest, ValuesFromOutsideAreFiniteAndWithinRange)
{
    struct Case
    {
        float in, expected;
    };
    const Case cases[] = { { std::numeric_limits<float>::quiet_NaN(), 0.0f },
                           { std::numeric_limits<float>::infinity(), 1.0f },
                           { -std::numeric_limits<float>::infinity(), 0.0f },
                           { -0.5f, 0.0f },
                           { 1.5f, 1.0f },
                           { 0.3f, 0.3f } };

    TestEffect effect;
    for (const auto& c : cases)
    {
        param(effect, TestEffect::delay).setValue(c.in);
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), c.expected) << "host value " << c.in;

        effect.setParameterNotifyingHost(TestEffect::delay, c.in);
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), c.expected) << "panel value " << c.in;
    }
}

TEST(ParameterModel, HostsLearnOfValuesTheEffectChangesItself)
{
    TestEffect effect;
    HostListener host;
    effect.getParameters()[TestEffect::delay]->addListener(&host);

    // A write the effect makes itself reaches the listener exactly once, with the index and the
    // value.
    effect.setParameterNotifyingHost(TestEffect::delay, 0.75f);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].first, TestEffect::delay);
    EXPECT_FLOAT_EQ(host.changes[0].second, 0.75f);

    // ...but a value the host itself set is not echoed back.
    param(effect, TestEffect::delay).setValue(0.1f);
    EXPECT_EQ(host.changes.size(), 1u);

    // The listener lives on the stack and is destroyed before the effect. Removing it first keeps
    // the parameter from holding a pointer to it.
    effect.getParameters()[TestEffect::delay]->removeListener(&host);
}

TEST(ParameterModel, ChangedFlagsAreReadOnceAndStartSet)
{
    TestEffect effect;
    // Flags start set, so clearing every one first means the next read sees only the write below.
    effect.initAllParameterChanged(false);
    EXPECT_FALSE(effect.isParameterChanged(TestEffect::gain));

    effect.setParameterNotifyingHost(TestEffect::gain, 0.9f);
    // Reading a flag clears it: the first read after the write is true and the second is false.
    EXPECT_TRUE(effect.isParameterChanged(TestEffect::gain));
    EXPECT_FALSE(effect.isParameterChanged(TestEffect::gain));
    // An index below zero or equal to numParams reads as false.
    EXPECT_FALSE(effect.isParameterChanged(-1));
    EXPECT_FALSE(effect.isParameterChanged(TestEffect::numParams));

    effect.initAllParameterChanged(true);
    for (int i = 0; i < TestEffect::numParams; ++i)
        EXPECT_TRUE(effect.isParameterChanged(i));

    // The agitation-controls flag follows the same read-once rule.
    effect.setAgitationControlsChanged(true);
    EXPECT_TRUE(effect.isAgitationControlsChanged());
    EXPECT_FALSE(effect.isAgitationControlsChanged());
}

TEST(ParameterModel, AParameterMovedDuringAnInterpolationIsLeftOutOfIt)
{
    TestEffect effect;
    effect.setIndexedParameter(TestEffect::gain, 0.2f);
    EXPECT_FALSE(effect.nonInterpolatedSet); // no interpolation runs

    // A position of 0.5 stands for an interpolation in progress. A write now marks the parameter
    // as non-interpolated and sets the summary flag, and it leaves other parameters such as delay
    // unmarked.
    effect.interpolationPosition = 0.5f;
    effect.setIndexedParameter(TestEffect::gain, 0.3f);
    EXPECT_TRUE(effect.nonInterpolatedSet);
    EXPECT_EQ(effect.nonInterpolated[TestEffect::gain], 1);
    EXPECT_EQ(effect.nonInterpolated[TestEffect::delay], 0);

    // InitNonInterpolatedParameters clears both the per-parameter marks and the summary flag.
    effect.InitNonInterpolatedParameters();
    EXPECT_FALSE(effect.nonInterpolatedSet);
    EXPECT_EQ(effect.nonInterpolated[TestEffect::gain], 0);
    effect.interpolationPosition = 1.0f;
}

TEST(ParameterModel, RemoteControlHidesMetaAndAgitationParameters)
{
    // getIndexedParameterName is overridden to return one settable name for every index, so
    // visibility is decided by the name alone.
    struct NamedEffect : TestEffect
    {
        // Background work is stopped while the overriding name lookup and its name field still
        // exist; by the time the base destructor runs, both are gone.
        ~NamedEffect() override { stopBackgroundActivity(); }
        juce::String name;
        juce::String getIndexedParameterName(int) override { return name; }
    } effect;

    // The cases show that matching ignores letter case, blanks around the name and a blank inside
    // "Super Slider", and that both agitation spellings are hidden. "Presets" stays visible, so
    // "preset" must match the whole name.
    const std::pair<const char*, bool> cases[] = {
        { "Preset", false },       { " preset ", false },   { "SuperSlider", false }, { "Super Slider", false },
        { "SUPERSLIDER", false },  { "InterSpeed", false }, { "LoadSpeed", false },   { "Load Speed", false },
        { "Vantrel Agit", false }, { "agitation", false },  { "Delay", true },        { "Presets", true },
        { "Gain", true },
    };
    for (const auto& [name, visible] : cases)
    {
        effect.name = name;
        EXPECT_EQ(effect.getParameterVisibility(0), visible) << "'" << name << "'";
    }
}

TEST(ParameterModel, ResetRestoresEveryDefault)
{
    TestEffect effect;
    // Every parameter is moved to 0.9 so that each one differs from its default before the reset.
    for (int i = 0; i < TestEffect::numParams; ++i)
        effect.setIndexedParameter(i, 0.9f);
    effect.resetStateInformation();
    for (int i = 0; i < TestEffect::numParams; ++i)
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(i), effect.getIndexedDefaultValue(i)) << i;
}

TEST(ParameterModel, CurrentParameterNameFollowsTheLastWrite)
{
    TestEffect effect;
    // The name is empty before any write, and after a notifying write to delay it becomes "Delay".
    EXPECT_EQ(effect.getCurrentParameterName(), "");
    effect.setParameterNotifyingHost(TestEffect::delay, 0.5f);
    EXPECT_EQ(effect.getCurrentParameterName(), "Delay");
}

//==================================================================================================
// Undo and redo

struct UndoTest : ::testing::Test
{
    // The fixture builds a new effect for each TEST_F case, so every undo history starts empty.
    TestEffect effect;
    float value(int i) { return effect.getIndexedParameter(i); }
};

TEST_F(UndoTest, UndoAndRedoStepThroughWholeGestures)
{
    // The plain write records no history. The two gestures then leave four entries, two per
    // gesture, with undoIndex on the last one (3). Undoing the gain gesture still brings back the
    // 0.1 that the plain write left.
    effect.setIndexedParameter(TestEffect::gain, 0.1f);
    gesture(effect, TestEffect::gain, 0.4f);
    gesture(effect, TestEffect::delay, 0.9f);
    EXPECT_EQ(effect.undoList.size(), 4);
    EXPECT_EQ(effect.undoIndex, 3);

    ASSERT_TRUE(effect.undo());
    EXPECT_FLOAT_EQ(value(TestEffect::delay), 0.25f);
    EXPECT_FLOAT_EQ(value(TestEffect::gain), 0.4f);
    ASSERT_TRUE(effect.undo());
    EXPECT_FLOAT_EQ(value(TestEffect::gain), 0.1f);
    // After two undos nothing is left: canUndo is false and a further undo returns false.
    EXPECT_FALSE(effect.canUndo());
    EXPECT_FALSE(effect.undo());

    ASSERT_TRUE(effect.redo());
    EXPECT_FLOAT_EQ(value(TestEffect::gain), 0.4f);
    ASSERT_TRUE(effect.redo());
    EXPECT_FLOAT_EQ(value(TestEffect::delay), 0.9f);
    EXPECT_FALSE(effect.canRedo());
    EXPECT_FALSE(effect.redo());
    // Redoing both gestures moves the index back to the last entry, 3, where it started.
    EXPECT_EQ(effect.undoIndex, 3);
}

TEST_F(UndoTest, ANewGestureAfterAnUndoDropsTheRedoTail)
{
    gesture(effect, TestEffect::gain, 0.4f);
    gesture(effect, TestEffect::delay, 0.9f);
    // Undoing the delay gesture and then making a new gain gesture replaces the delay entries. The
    // list stays at four, redo has nothing to apply, and delay keeps its pre-gesture 0.25.
    effect.undo();
    gesture(effect, TestEffect::gain, 0.7f);
    EXPECT_EQ(effect.undoList.size(), 4);
    EXPECT_FALSE(effect.redo());
    EXPECT_FLOAT_EQ(value(TestEffect::delay), 0.25f);
}

TEST_F(UndoTest, AGestureOnThePresetSelectorOrSuperSliderClearsTheHistory)
{
    // The second pass starts from the history the first pass cleared, so it shows that clearing
    // happens for each meta parameter on its own.
    for (int meta : { (int) TestEffect::preset, (int) TestEffect::superSlider })
    {
        gesture(effect, TestEffect::gain, 0.4f);
        gesture(effect, meta, 0.5f);
        EXPECT_FALSE(effect.canUndo());
        EXPECT_FALSE(effect.canRedo());
        EXPECT_EQ(effect.undoList.size(), 0);
    }
}

TEST_F(UndoTest, UnfinishedGesturesAreUndoneTogether)
{
    effect.setIndexedParameter(TestEffect::gain, 0.1f);
    effect.setIndexedParameter(TestEffect::delay, 0.2f);
    // Two gestures are begun and never ended. One undo restores both parameters to their values
    // before the begins and leaves undoIndex at -1.
    effect.beginParameterChangeGesture(TestEffect::gain);
    effect.setParameterNotifyingHost(TestEffect::gain, 0.5f);
    effect.beginParameterChangeGesture(TestEffect::delay);
    effect.setParameterNotifyingHost(TestEffect::delay, 0.6f);

    ASSERT_TRUE(effect.undo());
    EXPECT_FLOAT_EQ(value(TestEffect::gain), 0.1f);
    EXPECT_FLOAT_EQ(value(TestEffect::delay), 0.2f);
    EXPECT_EQ(effect.undoIndex, -1);
}

TEST_F(UndoTest, UndoReportsGesturesToTheHostAndRecordsNothing)
{
    HostListener host;
    effect.getParameters()[TestEffect::gain]->addListener(&host);
    gesture(effect, TestEffect::gain, 0.4f);
    // Clearing the changes here drops the notifications from the recorded gesture. The single
    // change left afterwards is the undo's own write of gain's earlier 0.5.
    host.changes.clear();

    effect.undo();
    // Each counter is 2: one gesture from the recorded edit and one that undo reports around its
    // write. The history stays at two entries, so undo records nothing itself.
    EXPECT_EQ(host.gestureBegins, 2);
    EXPECT_EQ(host.gestureEnds, 2);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_FLOAT_EQ(host.changes[0].second, 0.5f);
    EXPECT_EQ(effect.undoList.size(), 2);
    EXPECT_EQ(effect.getCurrentParameterName(), "Gain");
    effect.getParameters()[TestEffect::gain]->removeListener(&host);
}
