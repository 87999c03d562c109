/*
 * Tests the editor shell through TestEditor on an EditorTestEffect. It covers the engine timer's
 * ticks and refresh, the tooltip window's lifetime (driven by pointer events fed to window peers),
 * the clamping of stored sizes, zoom steps, typed parameter text, and the swap of the default
 * look-and-feel.
 */
#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "TestPanel.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
struct EditorTest : ::testing::Test
{
    // The zoom tests change the desktop's global scale, which is process-wide, so it is reset
    // after each test.
    void TearDown() override { juce::Desktop::getInstance().setGlobalScaleFactor(1.0f); }
    EditorTestEffect effect;
};

/** The pointer at `p` as a window's peer reports it, in that window's coordinates. */
void pointerIn(juce::ComponentPeer& peer, juce::Point<int> p)
{
    // Empty modifiers make this a plain pointer move with no button down.
    peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), {},
                          juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                          juce::Time::currentTimeMillis());
}
} // namespace

TEST_F(EditorTest, TheEngineTimerTicksTheActiveEditorAndRefreshesItAfterAChange)
{
    // The test owns the editor; editorBeingDeleted at the end tells the effect before the
    // unique_ptr destroys it.
    std::unique_ptr<juce::AudioProcessorEditor> created(effect.createEditorIfNeeded());
    auto* editor = dynamic_cast<TestEditor*>(created.get());
    ASSERT_NE(editor, nullptr);

    // Ticks arrive from a timer on the message thread, so the loop must run for them to happen.
    ASSERT_TRUE(runMessageLoopUntil([&] { return editor->ticks >= 2; }));

    const int before = editor->panel.refreshes;
    effect.setParameterNotifyingHost(TestEffect::gain, 0.8f);
    // The refresh arrives asynchronously, so the message loop runs again until the panel counts
    // one more refresh than before.
    effect.updateEditor();
    ASSERT_TRUE(runMessageLoopUntil([&] { return editor->panel.refreshes > before; }));
    EXPECT_FLOAT_EQ((float) editor->panel.gainSlider.getValue(), 0.8f);

    effect.editorBeingDeleted(created.get());
}

TEST_F(EditorTest, TheTooltipWindowExistsOnlyWhileThePointerIsOverAWindowOfTheProcess)
{
    TestEditor editor(effect);
    editor.setTopLeftPosition(40, 40);
    // On the desktop the editor gets a peer, which the pointer events go through.
    editor.addToDesktop(0);
    editor.setVisible(true);
    auto* peer = editor.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto pointerAt = [peer](juce::Point<int> p) { pointerIn(*peer, p); };
    const auto slider = editor.panel.gainSlider.getBounds().getCentre();
    const auto label = editor.panel.delayLabel.getBounds().getCentre();
    const juce::Point<int> outside { -30, -30 };

    EXPECT_EQ(editor.getTooltipWindow(), nullptr) << "nobody points at the editor yet";

    pointerAt(slider);
    auto* window = editor.getTooltipWindow();
    ASSERT_NE(window, nullptr) << "the pointer entered a widget";

    pointerAt(label);
    EXPECT_EQ(editor.getTooltipWindow(), window) << "from one widget to the next the same window serves";

    pointerAt(outside);
    EXPECT_EQ(editor.getTooltipWindow(), nullptr) << "left for no window of this process";

    pointerAt(label);
    EXPECT_NE(editor.getTooltipWindow(), nullptr) << "back over the editor";

    // A window the editor opens (a dialog) serves tips too, and leaving it is leaving as well.
    juce::Component dialog;
    // Beyond the editor's right edge (40 + 500 = 540), so the two windows do not overlap.
    dialog.setBounds(700, 40, 200, 100);
    dialog.addToDesktop(0);
    dialog.setVisible(true);
    ASSERT_NE(dialog.getPeer(), nullptr);
    pointerIn(*dialog.getPeer(), { 50, 50 });
    EXPECT_NE(editor.getTooltipWindow(), nullptr) << "over the dialog";
    pointerIn(*dialog.getPeer(), outside);
    EXPECT_EQ(editor.getTooltipWindow(), nullptr) << "left the dialog for no window of this process";
    pointerIn(*dialog.getPeer(), { 50, 50 });
    EXPECT_NE(editor.getTooltipWindow(), nullptr) << "back over the dialog";
    pointerIn(*dialog.getPeer(), outside);
}

TEST_F(EditorTest, TheTooltipWindowServesTheWholeWindowTheEditorIsIn)
{
    // A standalone application's window: its own controls below the editor.
    juce::Component window;
    window.setBounds(40, 40, 600, 600);
    TestEditor editor(effect);
    window.addAndMakeVisible(editor);
    window.addToDesktop(0);
    window.setVisible(true);
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    const auto pointerAt = [peer](juce::Point<int> p) { pointerIn(*peer, p); };
    // Keeps (300, 590) below the editor but still inside the 600-pixel window.
    ASSERT_LT(editor.getBottom(), 580);

    pointerAt({ 300, 590 });
    EXPECT_NE(editor.getTooltipWindow(), nullptr) << "over the window, below the editor";
    pointerAt({ -30, -30 });
    EXPECT_EQ(editor.getTooltipWindow(), nullptr);
}

TEST_F(EditorTest, OpensAtTheStoredSizeButNeverSmallerThanThePanel)
{
    struct Case
    {
        // int64_t, so negative and out-of-range stored values can be given.
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    const Case cases[] = {
        { 0, 0, 500, 400 },         // never opened
        { -3, 900, 500, 400 },      // nonsense width: the panel's size, height too
        { 4001, 900, 500, 400 },    // beyond 4000
        { 300, 2000, 500, 2000 },   // too narrow: width raised, height kept
        { 800, 100, 800, 400 },     // too low: height raised
        { 640, 480, 640, 480 },     // kept
    };
    for (const auto& c : cases)
    {
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        TestEditor editor(effect);
        EXPECT_EQ(editor.getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor.getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // The panel fills the editor, and the 12 × 12 resize corner sits at its bottom right.
        EXPECT_EQ(editor.panel.getBounds(), editor.getLocalBounds());
        EXPECT_EQ(editor.getResizeCorner()->getBounds(),
                  juce::Rectangle<int>(c.width - 12, c.height - 12, 12, 12));
        // The corrected size is written back to the effect.
        EXPECT_EQ(effect.editorWidth, c.width);
        EXPECT_EQ(effect.editorHeight, c.height);
    }
}

TEST_F(EditorTest, ResizingStoresTheUnscaledSizeInTheEffectAndZeroSizesAreIgnored)
{
    TestEditor editor(effect);
    editor.setSize(700, 560);
    EXPECT_EQ(effect.editorWidth, 700);
    EXPECT_EQ(effect.editorHeight, 560);

    // Neither call changes the size, because a zero width or height is ignored.
    editor.setSize(0, 300);
    editor.setSize(300, 0);
    EXPECT_EQ(editor.getWidth(), 700);
    EXPECT_EQ(editor.getHeight(), 560);
}

TEST_F(EditorTest, ZoomStepsByATenthBetweenOneAndFourOnTheAccumulatedScale)
{
    TestEditor editor(effect);
    ASSERT_FLOAT_EQ(editor.getScale(), 1.0f);

    // Thirty float steps of 0.1 from 1.0 sum to just below 4.0, so a thirty-first is taken.
    float expected = 1.0f;
    for (int i = 0; i < 31; ++i)
    {
        editor.incrScale();
        // expected accumulates the same float additions as the editor, so both carry the same
        // rounding.
        expected += 0.1f;
        ASSERT_FLOAT_EQ(editor.getScale(), expected) << "step " << i + 1;
        ASSERT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), expected);
        // Scaled sizes are truncated toward zero by the int cast.
        EXPECT_EQ(editor.getWidth(), (int) (500.0f * expected));
        EXPECT_EQ(editor.getHeight(), (int) (400.0f * expected));
    }
    EXPECT_GT(editor.getScale(), 4.0f);

    // At or beyond 4.0 nothing moves, not even the desktop scale.
    juce::Desktop::getInstance().setGlobalScaleFactor(2.0f);
    editor.incrScale();
    EXPECT_FLOAT_EQ(editor.getScale(), expected);
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 2.0f);

    // Down again until the sum is no longer above 1.0 (it stops near 0.9).
    int steps = 0;
    // The step bound ends the loop even if decrScale never lowers the scale.
    while (editor.getScale() > 1.0f && steps < 100)
    {
        editor.decrScale();
        ++steps;
    }
    EXPECT_LT(editor.getScale(), 1.0f);
    EXPECT_GT(editor.getScale(), 0.85f);
    const float floor = editor.getScale();
    // At the floor a further step changes nothing.
    editor.decrScale();
    EXPECT_FLOAT_EQ(editor.getScale(), floor);
}

TEST_F(EditorTest, ZoomingKeepsTheStoredUnscaledSize)
{
    // Zooming changes the editor's size, but the stored size must stay at the unscaled 500 × 400.
    effect.editorWidth = 500;
    effect.editorHeight = 400;
    TestEditor editor(effect);
    for (int i = 0; i < 12; ++i)
    {
        editor.incrScale();
        ASSERT_EQ(effect.editorWidth, 500) << "after step " << i + 1;
        ASSERT_EQ(effect.editorHeight, 400) << "after step " << i + 1;
    }
}

TEST_F(EditorTest, TypedTextSetsTheClippedValueAndTextWithoutANumberIsRefused)
{
    TestEditor editor(effect);
    struct Case
    {
        const char* text;
        bool accepted;
        float value;
    };
    const Case cases[] = {
        { "0.75", true, 0.75f },
        { "7", true, 1.0f },  // clipped
        { "-2", true, 0.0f }, // clipped
        { "0.4", true, 0.4f },
        { "", false, 0.4f },  // refused: the value stays
        { "-", false, 0.4f },
        { ".", false, 0.4f },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(editor.setParameter(TestEffect::delay, c.text), c.accepted) << c.text;
        // The refused cases keep the 0.4 left by the case before them, so the order of cases
        // matters.
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), c.value) << c.text;
    }
    // Typed values must leave no undo entry.
    EXPECT_TRUE(effect.undoList.isEmpty()) << "typed entry opens no gesture";
}

TEST_F(EditorTest, TheEditorLookIsTheDefaultWhileOpenAndThePreviousOneComesBack)
{
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    {
        TestEditor first(effect);
        auto* firstLook = &juce::LookAndFeel::getDefaultLookAndFeel();
        EXPECT_NE(firstLook, &before);
        // The editor installs a look derived from LookAndFeel_V3.
        EXPECT_NE(dynamic_cast<juce::LookAndFeel_V3*>(firstLook), nullptr);
        {
            TestEditor second(effect);
            // Each editor installs a look of its own, and closing them in reverse order restores
            // the one before.
            EXPECT_NE(&juce::LookAndFeel::getDefaultLookAndFeel(), firstLook);
        }
        EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), firstLook);
    }
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
}
