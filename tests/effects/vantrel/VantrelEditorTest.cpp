// The Vantrel editor: the opening size, resizing with the pad's proportions kept, and the one-step
// changes of the value labels, on the effect itself under a display (xvfb-run).

#include "VantrelEditorTestSupport.h"

#include "../../editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;

juce::MouseEvent dragEvent(juce::Component& c, juce::Point<float> down, juce::Point<float> pos, juce::ModifierKeys mods)
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, pos, mods, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                            now, down, now, 1, down != pos);
}

void drag(juce::Component& c, juce::Point<float> from, juce::Point<float> to)
{
    c.mouseDown(dragEvent(c, from, from, pressed()));
    c.mouseDrag(dragEvent(c, from, to, pressed()));
    c.mouseUp(dragEvent(c, from, to, {}));
}
} // namespace

TEST(VantrelEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    installTolerantXErrorHandler();
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    const Case cases[] = {
        { 0, 0, 550, 380 },       // never opened
        { 300, 300, 550, 380 },   // both raised
        { 5000, 200, 550, 380 },  // above 4000: both replaced
        { 825, 570, 825, 570 },
    };
    for (bool unit : { false, true })
        for (const auto& c : cases)
        {
            RecordingVantrel effect(unit);
            effect.editorWidth = c.storedWidth;
            effect.editorHeight = c.storedHeight;
            auto editor = openVantrelEditor(effect);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
            EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
            EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
            EXPECT_EQ(editor->panelWidth, 550);
            EXPECT_EQ(editor->panelHeight, 380);
            EXPECT_EQ(editor->getDesignedWidth(), 550) << "a standalone window's minimum";
            EXPECT_EQ(editor->getDesignedHeight(), 380);
            EXPECT_EQ(editor->getConstrainer(), &editor->getBoundsConstrainer());
        }
}

TEST_F(VantrelEditorTest, ShiftResizingKeepsThePadsProportionsAndThePanelsExtraSize)
{
    auto& constrainer = editor->getBoundsConstrainer();
    EXPECT_EQ(constrainer.getExtraWidth(), 550.0 - 249.0);
    EXPECT_EQ(constrainer.getExtraHeight(), 380.0 - 208.0);

    auto& corner = *editor->getResizeCorner();
    {
        ScopedModifiers held(shift);
        // The pad's own size again on both sides: exactly twice the pad beside the fixed extra.
        // The whole panel's proportions would make it 851 wide.
        drag(corner, { 6.0f, 6.0f }, { 6.0f + 249.0f, 6.0f + 208.0f });
    }
    const auto& pad = *editor->getPanel().pad;
    EXPECT_EQ(editor->getWidth(), 799);
    EXPECT_EQ(editor->getHeight(), 588);
    EXPECT_EQ(pad.getBounds(), juce::Rectangle<int>(5, 52, 498, 416));
    EXPECT_EQ(effect.editorWidth, editor->getWidth());
    EXPECT_EQ(effect.editorHeight, editor->getHeight());

    drag(corner, { 6.0f, 6.0f }, { 6.0f - 1000.0f, 6.0f - 1000.0f });
    EXPECT_EQ(editor->getWidth(), 550) << "never below the panel's designed size";
    EXPECT_EQ(editor->getHeight(), 380);
}

TEST_F(VantrelEditorTest, OneStepChangesFollowTheParametersFamily)
{
    struct Case
    {
        long index;
        bool up;
        bool ctrl;
        float start;    // normalised
        float expected; // normalised
    };
    const Case cases[] = {
        // Phase at 0 d: ten degrees, or one with Ctrl (the flag selects the smaller step).
        { VantrelParam::phase, true, false, 0.5f, 190.0f / 360.0f },
        { VantrelParam::phase, true, true, 0.5f, 181.0f / 360.0f },
        // X pos at -1.00 stays at the floor.
        { VantrelParam::xPos, false, false, 0.0f, 0.0f },
        // Y pos one step of 0.02 up from the centre, 0.05 with Ctrl.
        { VantrelParam::yPos, true, false, 0.5f, 0.51f },
        { VantrelParam::yPos, true, true, 0.5f, 0.525f },
    };
    for (const auto& c : cases)
    {
        effect.setParameterNotifyingHost((int) c.index, c.start);
        ScopedModifiers held(c.ctrl ? command : 0);
        if (c.up)
            editor->IncrParametre(c.index);
        else
            editor->DecrParametre(c.index);
        EXPECT_NEAR(effect.getIndexedParameter((int) c.index), c.expected, 1e-4f)
            << c.index << (c.up ? " up" : " down") << (c.ctrl ? " ctrl" : "");
    }

    // The agitation labels pass the selected group's index: group 2's speed steps by 0.1 s.
    effect.setParameterNotifyingHost(VantrelParam::agitation2Speed, 0.5f);
    const float shown = effect.getIndexedParameterText(VantrelParam::agitation2Speed).getFloatValue();
    editor->DecrParametre(VantrelParam::agitation2Speed);
    EXPECT_NEAR(effect.getIndexedParameterText(VantrelParam::agitation2Speed).getFloatValue(), shown - 0.1f, 0.011f);

    // Indices without a step family change nothing.
    const auto before = effect.values();
    for (long index : { 0L, 1L, 14L, 17L, 18L, 28L, 35L, -1L })
    {
        editor->IncrParametre(index);
        editor->DecrParametre(index);
    }
    EXPECT_EQ(effect.values(), before);
}

TEST_F(VantrelEditorTest, AStepOnATempoSyncedParameterStepsItsNoteValueInstead)
{
    ASSERT_TRUE(effect.SetSyncMode(VantrelParam::circleFrequency, true));
    const float value = effect.getIndexedParameter(VantrelParam::circleFrequency);
    editor->IncrParametre(VantrelParam::circleFrequency);
    EXPECT_EQ(effect.syncSteps, (std::vector<std::string> { "inc 9" }));
    editor->DecrParametre(VantrelParam::followingTime);
    EXPECT_EQ(effect.syncSteps.size(), 1u) << "following time is not synced";
    ASSERT_TRUE(effect.SetSyncMode(VantrelParam::followingTime, true));
    editor->DecrParametre(VantrelParam::followingTime);
    EXPECT_EQ(effect.syncSteps.back(), "dec 7");
    juce::ignoreUnused(value);
}
