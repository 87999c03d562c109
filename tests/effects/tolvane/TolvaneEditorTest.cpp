// The Tolvane editor and panel on the effect itself, under a display (xvfb-run): opening sizes,
// resizing, every widget driving its parameter through synthesised mouse events, the refresh
// from outside changes, keys per build, host highlight, the manual button, and screenshots of the
// panel written beside the test binary for a person to look at.

#include "TickedTolvane.h"
#include "TolvaneComponent.h"
#include "TolvaneParameters.h"

#include "editor/MyAgitSelectorBinding.h"
#include "editor/MyPanelEditor.h"
#include "editor/MyManual.h"
#include "editor/MyOscLight.h"

#include "../../editor/EditorTestSupport.h"
#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "MessageLoop.h"
#include "SineThroughEffect.h"
#include "PanelPicture.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace zarqtest;

namespace
{
using TolvaneEditor = MyPanelEditor<TolvaneComponent>;

// Registered during static initialisation, so it is in place before any test runs; gtest takes
// ownership of the environment, and the pointer is kept only so the call has somewhere to go.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

// Modifier flags for ScopedModifiers and for key(); command is the Ctrl key on this platform.
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;

/** Tolvane that records the change gestures it is told about, and takes OSC requests directly. */
class RecordingTolvane : public GestureRecording<TickedTolvane>
{
public:
    RecordingTolvane() = default;
    // The format is set before any editor opens; the standalone value turns on the panel's own
    // keys.
    explicit RecordingTolvane(DeliverableInfo::Format format) { deliverable.format = format; }
    // The most derived class stops the engine's threads before anything is torn down.
    ~RecordingTolvane() override { stopBackgroundActivity(); }

    /** The tests step interpolation and agitation by hand (step, stepToEnd); the agitator thread,
        which the engine timer starts while a test runs the message loop, does nothing. */
    void threadCallback() override {}

    // Feeds an OSC message straight into the effect's handler, with no socket in between.
    void receiveOsc(const juce::OSCMessage& message) { oscMessageReceived(message); }

    // Every parameter value in index order, used to prove that an action left all of them as they
    // were.
    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < kNumParameters; ++i)
            v.push_back(getIndexedParameter(i));
        return v;
    }
};

/** A mouse event at `pos` whose press was at `down` (for drags). */
juce::MouseEvent dragEvent(juce::Component& c, juce::Point<float> down, juce::Point<float> pos, juce::ModifierKeys mods)
{
    // All three times are the same instant; the last argument tells whether the mouse moved since
    // the press, false when down equals pos, and the click count is 1.
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, pos, mods, juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                            now, down, now, 1, down != pos);
}

/** Press and release at (x, y), a click. */
void click(juce::Component& c, float x, float y, int extra = 0)
{
    // The press carries pressed(extra) while the release carries only the bare extra modifiers,
    // the pair a real click sends.
    c.mouseDown(mouseAt(c, x, y, pressed(extra)));
    c.mouseUp(mouseAt(c, x, y, juce::ModifierKeys(extra)));
}

/** Press at `from`, drag to `to`, release there. */
void drag(juce::Component& c, juce::Point<float> from, juce::Point<float> to)
{
    // All three events keep the press point at from, so the widget sees a drag of to minus from.
    c.mouseDown(dragEvent(c, from, from, pressed()));
    c.mouseDrag(dragEvent(c, from, to, pressed()));
    c.mouseUp(dragEvent(c, from, to, {}));
}

std::unique_ptr<TolvaneEditor> openEditor(MyEffect& effect)
{
    return openEditorOf<TolvaneEditor>(effect);
}

// The tests below reach the recording effect, its open editor and the panel through effect, editor
// and panel().
struct EditorTest : OpenEditorFixture<RecordingTolvane, TolvaneEditor>
{
};
} // namespace

//==================================================================================================
// Opening and resizing

TEST(TolvaneEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    // 580 x 380 is the panel's designed size: a stored size is raised to at least that, while a
    // width above 4000 or a negative one replaces both sides, so { -20, 700 } opens at 380 high,
    // not 700.
    const Case cases[] = {
        { 0, 0, 580, 380 },       // never opened
        { 300, 2000, 580, 2000 }, // width raised, height kept
        { 5000, 200, 580, 380 },  // above 4000: both replaced
        { -20, 700, 580, 380 },   // negative: both replaced
        { 700, 300, 700, 380 },   // height raised
        { 900, 600, 900, 600 },
    };
    for (const auto& c : cases)
    {
        RecordingTolvane effect;
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        auto editor = openEditor(effect);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // At every opening size the panel fills the whole editor.
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
        EXPECT_EQ(editor->panelWidth, 580);
        EXPECT_EQ(editor->panelHeight, 380);
        ASSERT_NE(editor->getResizeCorner(), nullptr);
        // The corner is a 12-pixel square at the bottom right: for 900 x 600 it sits at (888,
        // 588).
        EXPECT_EQ(editor->getResizeCorner()->getBounds(), juce::Rectangle<int>(c.width - 12, c.height - 12, 12, 12));
        // The editor hands out its own bounds constrainer, the one whose minimum the corner drag
        // test below hits.
        EXPECT_EQ(editor->getConstrainer(), &editor->getBoundsConstrainer());
    }
}

TEST_F(EditorTest, EveryResizeStoresTheUnscaledSizeAndLaysThePanelOut)
{
    // 870 x 570 is one and a half times the designed 580 x 380.
    editor->setSize(870, 570);
    EXPECT_EQ(effect.editorWidth, 870);
    EXPECT_EQ(effect.editorHeight, 570);
    EXPECT_EQ(panel().getBounds(), juce::Rectangle<int>(0, 0, 870, 570));
    // The right block follows the right edge, the bottom strip the bottom edge.
    EXPECT_EQ(panel().windowSlider->getBounds(), juce::Rectangle<int>(870 - 237, 364 + 25, 87, 14));
    EXPECT_EQ(panel().midiButton->getBounds(), juce::Rectangle<int>(870 - 120, 570 - 16, 64, 14));
}

TEST_F(EditorTest, ShiftDraggingTheCornerKeepsThePanelsProportionsAndFreeDraggingDoesNot)
{
    auto& corner = *editor->getResizeCorner();
    {
        // Shift is held only for this first drag and released before the free drags below.
        ScopedModifiers held(shift);
        // From 580 x 380, 290 pixels right and 10 down: width 870, and with the proportions held
        // the height follows the width to 570, not 390.
        drag(corner, { 6.0f, 6.0f }, { 6.0f + 290.0f, 6.0f + 10.0f });
    }
    EXPECT_NEAR((double) editor->getWidth() / editor->getHeight(), 580.0 / 380.0, 0.005);
    EXPECT_EQ(editor->getWidth(), 870);
    EXPECT_EQ(effect.editorWidth, editor->getWidth());
    EXPECT_EQ(effect.editorHeight, editor->getHeight());

    // A free drag takes each axis on its own: 870 - 100 = 770 wide and 570 + 40 = 610 high, so the
    // ratio is lost.
    drag(corner, { 6.0f, 6.0f }, { 6.0f - 100.0f, 6.0f + 40.0f });
    EXPECT_EQ(editor->getWidth(), 770);
    EXPECT_EQ(editor->getHeight(), 570 + 40);

    // Far past the origin the size stops at the designed 580 x 380, the constrainer's minimum.
    drag(corner, { 6.0f, 6.0f }, { 6.0f - 1000.0f, 6.0f - 1000.0f });
    EXPECT_EQ(editor->getWidth(), 580) << "never below the panel's designed size";
    EXPECT_EQ(editor->getHeight(), 380);
}

TEST(TolvaneEditorOpening, TheSizeGivenByTheUserSurvivesASaveAndRestore)
{
    // The whole state is taken at 870 x 570 and the current program's state at 700 x 500, so each
    // restore shows which one it applied.
    juce::MemoryBlock whole, current;
    {
        RecordingTolvane effect;
        auto editor = openEditor(effect);
        editor->setSize(870, 570);
        effect.getStateInformation(whole);
        editor->setSize(700, 500);
        effect.getCurrentProgramStateInformation(current);
    }

    RecordingTolvane restored;
    // The state is restored before any editor exists; the editor opened next reads the stored
    // size.
    restored.setStateInformation(whole.getData(), (int) whole.getSize());
    {
        auto editor = openEditor(restored);
        EXPECT_EQ(editor->getWidth(), 870);
        EXPECT_EQ(editor->getHeight(), 570);

        // A restore while the editor is open resizes it.
        restored.setCurrentProgramStateInformation(current.getData(), (int) current.getSize());
        EXPECT_EQ(editor->getWidth(), 700);
        EXPECT_EQ(editor->getHeight(), 500);
    }
}

TEST(TolvaneEditorOpening, OpeningAndClosingWhileAudioRunsLeavesTheAudioUndisturbed)
{
    RecordingTolvane effect;
    effect.prepareToPlay(48000.0, 256);
    // The sine player runs blocks through the effect on its own audio thread until stop() is
    // called.
    zarqtest::SineThroughEffect audio(effect);

    for (int round = 0; round < 25; ++round)
    {
        auto editor = openEditor(effect);
        ASSERT_NE(editor, nullptr);
        editor->addToDesktop(0);
        editor->setVisible(true);
        // A different feedback value each round, 0.0 up to 0.48, so each open editor also has a
        // change to pick up.
        effect.setParameterNotifyingHost(TolvaneParam::feedback, 0.02f * (float) round);
        // The audio thread runs blocks while this editor is open.
        const long blocksBefore = audio.blocksProcessed();
        // Waiting for at least one new block makes every editor's lifetime overlap running audio.
        ASSERT_TRUE(runMessageLoopUntil([&] { return audio.blocksProcessed() > blocksBefore; }));
        // Pending messages are handled while the editor still exists, before it is destroyed.
        ASSERT_TRUE(drainMessageQueue());
        EXPECT_EQ(effect.getActiveEditor(), editor.get());
        editor.reset();
        // Destroying the editor must clear the effect's pointer to it.
        EXPECT_EQ(effect.getActiveEditor(), nullptr);
    }

    audio.stop();
    EXPECT_GT(audio.blocksProcessed(), 25);
    // No output sample may be NaN or infinite.
    EXPECT_TRUE(audio.everyOutputFinite());
    effect.releaseResources();
}

//==================================================================================================
// Widgets driving their parameters

namespace
{
/** How a widget is touched: the action, then what the widget itself shows afterwards. */
struct WidgetCase
{
    const char* widget;
    // Looks the widget up again in whichever panel is passed in.
    std::function<juce::Component&(TolvaneComponent&)> find;
    std::function<void(juce::Component&)> touch;
    // The parameter index the widget should write after being touched.
    int parameter;
    /** Expected value, or a negative number: "the value the widget shows". */
    float expected;
};

juce::Slider& sliderOf(juce::Component& c)
{
    // Throws std::bad_cast for anything but a slider; it is reached only for cases with a negative
    // expected value, which are all sliders or knobs.
    return dynamic_cast<juce::Slider&>(c);
}

/** Press on a horizontal slider at three quarters of its width. */
void pressAtThreeQuarters(juce::Component& c)
{
    click(c, (float) c.getWidth() * 0.75f, (float) c.getHeight() * 0.5f);
}

/** Press near the top of a vertical slider. */
void pressNearTheTop(juce::Component& c)
{
    click(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.2f);
}

/** A knob dragged 100 pixels up. */
void dragUp(juce::Component& c)
{
    // From (16, 16) up to (16, -84), a vertical drag of 100 pixels.
    drag(c, { 16.0f, 16.0f }, { 16.0f, 16.0f - 100.0f });
}

void clickCentre(juce::Component& c)
{
    click(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.5f);
}

std::vector<WidgetCase> widgetCases()
{
    using namespace TolvaneParam;
    // Buttons expect 1.0, switched on; sliders and knobs expect whatever value they show after the
    // touch.
    std::vector<WidgetCase> cases = {
        { "superSlider", [](TolvaneComponent& p) -> juce::Component& { return *p.superSlider; }, pressAtThreeQuarters,
          TolvaneParam::superSlider, -1.0f },
        { "interSpeedSlider", [](TolvaneComponent& p) -> juce::Component& { return *p.interSpeedSlider; },
          pressNearTheTop, interSpeed, -1.0f },
        { "agitDepthKnob", [](TolvaneComponent& p) -> juce::Component& { return *p.agitDepthKnob; }, dragUp,
          agitation1Ampl, -1.0f },
        { "agitSpeedKnob", [](TolvaneComponent& p) -> juce::Component& { return *p.agitSpeedKnob; }, dragUp,
          agitation1Speed, -1.0f },
        { "detectorButton", [](TolvaneComponent& p) -> juce::Component& { return *p.detectorButton; }, clickCentre,
          pitchDetector, 1.0f },
        { "loadSpeedButton", [](TolvaneComponent& p) -> juce::Component& { return *p.loadSpeedButton; }, clickCentre,
          loadSpeed, 1.0f },
        { "agitationButton", [](TolvaneComponent& p) -> juce::Component& { return *p.agitationButton; }, clickCentre,
          agitation, 1.0f },
    };
    // Rows 3 to 19 give 17 sliders, each on its own row parameter, and 17 selectors on parameters
    // 27 to 43.
    for (int i = 3; i <= 19; ++i)
    {
        cases.push_back({ "row slider", [i](TolvaneComponent& p) -> juce::Component& { return *p.getRowSlider(i); },
                          pressAtThreeQuarters, i, -1.0f });
        // A selector click switches agitation on in group 1: selector value 7/7.
        cases.push_back({ "row selector", [i](TolvaneComponent& p) -> juce::Component& { return *p.getRowAgit(i); },
                          clickCentre, i + 24, 1.0f });
    }
    return cases;
}
} // namespace

TEST_F(EditorTest, EverySliderKnobAndButtonWritesItsParameterInsideOneGesture)
{
    for (const auto& c : widgetCases())
    {
        auto& widget = c.find(panel());
        const float before = effect.getIndexedParameter(c.parameter);
        effect.gestures.clear();
        c.touch(widget);
        // settle() lets queued updates land before the effect is read; a parameter already at its
        // expected value would fail the not-equal check below.
        settle();

        const float after = effect.getIndexedParameter(c.parameter);
        const float expected = c.expected >= 0.0f ? c.expected : (float) sliderOf(widget).getValue();
        EXPECT_NE(after, before) << c.widget << " " << c.parameter;
        EXPECT_NEAR(after, expected, 1e-6f) << c.widget << " " << c.parameter;
        // Exactly the begin and end that gestureOn builds for this parameter, and none on any
        // other.
        EXPECT_EQ(effect.gestures, gestureOn(c.parameter)) << c.widget << " " << c.parameter;
        // The panel must map the widget back to the same parameter, the index the host highlight
        // uses.
        EXPECT_EQ(panel().getControlParameterIndex(widget), c.parameter) << c.widget;
    }
}

TEST_F(EditorTest, DraggingThePadWritesTransposeThenDifferenceInsideGesturesOnBoth)
{
    auto& pad = *panel().transposePad;
    // One click a quarter across and 0.4 down: x sets transpose, y sets transposeDifference.
    click(pad, (float) pad.getWidth() * 0.25f, (float) pad.getHeight() * 0.4f);
    settle();
    EXPECT_NEAR(effect.getIndexedParameter(TolvaneParam::transpose), (float) pad.getXValue(), 1e-6f);
    EXPECT_NEAR(effect.getIndexedParameter(TolvaneParam::transposeDifference), (float) pad.getYValue(), 1e-6f);
    EXPECT_LT(pad.getXValue(), 0.5);
    EXPECT_GT(pad.getYValue(), 0.4);
    // 21 and 22 are transpose and transposeDifference: both gestures open before either closes.
    EXPECT_EQ(effect.gestures, (std::vector<std::string> { "begin 21", "begin 22", "end 21", "end 22" }));
    EXPECT_EQ(panel().getControlParameterIndex(pad), TolvaneParam::transpose);

    // The transpositions follow from the pad; the refresh moves their rows.
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().transpose1Label->getText(), effect.getIndexedParameterText(TolvaneParam::transpose1));
    EXPECT_NEAR(panel().transpose2Slider->getValue(), effect.getIndexedParameter(TolvaneParam::transpose2), 1e-6);
}

TEST_F(EditorTest, DraggingAValueLabelUpStepsItsParameterUpInsideOneGesture)
{
    // The interSpeed label is dragged like the others, though it answers -1 for its parameter
    // index.
    std::vector<std::pair<MyJuceLabel*, int>> labels = { { panel().interSpeedLabel.get(), TolvaneParam::interSpeed },
                                                         { panel().agitDepthLabel.get(), TolvaneParam::agitation1Ampl },
                                                         { panel().agitSpeedLabel.get(), TolvaneParam::agitation1Speed } };
    for (int i = 3; i <= 19; ++i)
        labels.push_back({ panel().getRowLabel(i), i });

    for (auto [label, index] : labels)
    {
        // Each label starts from 0.5 and a refresh, so it shows that value before the drag.
        effect.setParameterNotifyingHost(index, 0.5f);
        editor->updateParametersFromFilter();
        effect.gestures.clear();
        // 12 pixels up: two steps of the small size.
        label->mouseDown(mouseAt(*label, 10, 100, pressed()));
        label->mouseDrag(mouseAt(*label, 10, 94, pressed()));
        label->mouseDrag(mouseAt(*label, 10, 88, pressed()));
        label->mouseUp(mouseAt(*label, 10, 88));
        settle();
        EXPECT_GT(effect.getIndexedParameter(index), 0.5f) << index;
        EXPECT_EQ(effect.gestures, gestureOn(index)) << index;
        // Only the interSpeed label answers -1; every other label answers its own parameter.
        EXPECT_EQ(panel().getControlParameterIndex(*label), index == TolvaneParam::interSpeed ? -1 : index);
    }
}

TEST_F(EditorTest, TypingIntoAValueLabelSetsItsParameterWithoutAGesture)
{
    // With a synchronous notification the label's change handler writes the parameter before the
    // assertion; "25" in percent gives 0.25.
    panel().periodicAmplLabel->setText("25", juce::sendNotificationSync);
    EXPECT_NEAR(effect.getIndexedParameter(TolvaneParam::periodicAmplitude), 0.25f, 1e-4f);

    // The knobs' labels follow the group shown: group 3 types into "Agitation 3 Ampl".
    panel().agitGroupSelector->menuItemChosen(3);
    settle();
    panel().agitDepthLabel->setText("50", juce::sendNotificationSync);
    EXPECT_NEAR(effect.getIndexedParameter(TolvaneParam::agitation3Ampl),
                effect.getIndexedParameterValueFromText(TolvaneParam::agitation3Ampl, "50"), 1e-6f);
    EXPECT_EQ(effect.getIndexedParameterText(TolvaneParam::agitation3Ampl), "50.0 %");
    // Group 1's amplitude keeps its starting 0, so the typing went only to the group shown.
    EXPECT_EQ(effect.getIndexedParameter(TolvaneParam::agitation1Ampl), 0.0f);

    // A text without a number is refused and the parameter keeps its value.
    panel().periodicAmplLabel->setText("abc", juce::sendNotificationSync);
    EXPECT_NEAR(effect.getIndexedParameter(TolvaneParam::periodicAmplitude), 0.25f, 1e-4f);
    // Neither the accepted nor the refused text opened a gesture.
    EXPECT_TRUE(effect.gestures.empty());
}

TEST_F(EditorTest, TheGroupSelectorChoosesWhichAgitationParametersTheKnobsDrive)
{
    struct Case
    {
        int menuItem, ampl, speed;
    };
    // Menu items 1 to 4 drive amplitude 24, 44, 45, 46 and speed 25, 47, 48, 49; group 1 comes
    // last, so the panel ends on it.
    for (const auto& c : { Case { 2, 44, 47 }, Case { 3, 45, 48 }, Case { 4, 46, 49 }, Case { 1, 24, 25 } })
    {
        const auto valuesBefore = effect.values();
        panel().agitGroupSelector->menuItemChosen(c.menuItem);
        settle();
        EXPECT_EQ(effect.values(), valuesBefore) << "choosing a group changes no parameter";
        EXPECT_EQ(effect.getAgitationGroup(), c.menuItem - 1);

        // The group's parameters are set from outside, then the refresh must move the knobs to
        // them.
        effect.setParameterNotifyingHost(c.ampl, 0.3f);
        effect.setParameterNotifyingHost(c.speed, 0.6f);
        editor->updateParametersFromFilter();
        EXPECT_NEAR(panel().agitDepthKnob->getValue(), 0.3, 1e-6);
        EXPECT_NEAR(panel().agitSpeedKnob->getValue(), 0.6, 1e-6);
        EXPECT_EQ(panel().agitDepthLabel->getText(), effect.getIndexedParameterText(c.ampl));
        EXPECT_EQ(panel().getControlParameterIndex(*panel().agitDepthKnob), c.ampl);
        EXPECT_EQ(panel().getControlParameterIndex(*panel().agitSpeedLabel), c.speed);

        effect.gestures.clear();
        // The knob drag writes into the chosen group's amplitude, inside one gesture.
        dragUp(*panel().agitDepthKnob);
        EXPECT_EQ(effect.gestures, gestureOn(c.ampl));
        EXPECT_NEAR(effect.getIndexedParameter(c.ampl), (float) panel().agitDepthKnob->getValue(), 1e-6f);
    }
}

TEST_F(EditorTest, WaveformPresetsAndSuperPresetCellsGoToTheEffect)
{
    panel().waveformSelector->menuItemChosen(3); // "triangle", item 2 of 5
    settle();
    // 0.5 matches index 2 of 0 to 4 spread over 0 to 1 in steps of 0.25.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TolvaneParam::modulationWaveform), 0.5f);
    EXPECT_EQ(effect.gestures, gestureOn(TolvaneParam::modulationWaveform));
    EXPECT_EQ(panel().getControlParameterIndex(*panel().waveformSelector), TolvaneParam::modulationWaveform);

    // A plain click on the sixteenth cell writes 1.0 to Preset, on the first cell 0.
    auto& strip = *panel().presets;
    // The last cell comes first, so the later click on the first cell is a change from 1.0 back to
    // 0.
    for (const auto& [cell, value] : { std::pair<int, float> { 15, 1.0f }, std::pair<int, float> { 0, 0.0f } })
    {
        effect.gestures.clear();
        const auto centre = strip.getCellBounds(cell).getCentre();
        click(strip, centre.x, centre.y);
        settle();
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TolvaneParam::preset), value) << cell;
        EXPECT_EQ(effect.gestures, gestureOn(TolvaneParam::preset)) << cell;
    }

    // Dragging a super-preset cell down steps its preset; the effect takes all eight cells.
    auto& cells = *panel().superPreset;
    const auto before = effect.getSuperState(3);
    const auto centre = cells.getCellBounds(3).getCentre();
    // Ten pixels down from the centre of cell 3.
    drag(cells, centre, centre.translated(0.0f, 10.0f));
    settle();
    EXPECT_NE(effect.getSuperState(3), before);
    // All eight cells, not only the one dragged, must agree between widget and effect.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(effect.getSuperState(k), cells.GetState(k)) << k;
}

TEST_F(EditorTest, UndoAndRedoButtonsFollowTheHistoryAndActOnTheEffect)
{
    editor->updateParametersFromFilter();
    // A fresh effect has no history, so both buttons start disabled.
    EXPECT_FALSE(panel().undoButton->isEnabled());
    EXPECT_FALSE(panel().redoButton->isEnabled());

    pressAtThreeQuarters(*panel().feedbackSlider);
    const float changed = effect.getIndexedParameter(TolvaneParam::feedback);
    editor->updateParametersFromFilter();
    ASSERT_TRUE(panel().undoButton->isEnabled());

    clickCentre(*panel().undoButton);
    // Undo returns feedback to 0, the value it had when the test started.
    EXPECT_EQ(effect.getIndexedParameter(TolvaneParam::feedback), 0.0f);
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().feedbackSlider->getValue(), 0.0);
    ASSERT_TRUE(panel().redoButton->isEnabled());

    clickCentre(*panel().redoButton);
    // Redo brings back exactly the value the press wrote.
    EXPECT_EQ(effect.getIndexedParameter(TolvaneParam::feedback), changed);
}

TEST_F(EditorTest, AgitationMenuMessagesAreWrittenAndMalformedOnesIgnored)
{
    // The messages reach the panel through the binding of the selector that sends them.
    auto* binding = dynamic_cast<MyAgitSelectorBinding*>(panel().bindings.find(*panel().getRowAgit(9)));
    ASSERT_NE(binding, nullptr);
    // Command, parameter index, value: 0.285714 is 2/7.
    binding->actionListenerCallback("ChangeAgitation 33 0.285714");
    EXPECT_NEAR(effect.getIndexedParameter(33), 0.285714f, 1e-5f);

    const auto before = effect.values();
    // Refused in turn: no arguments, an index that is not a number, indices 51 and -1, and an
    // unknown command.
    for (const char* bad : { "ChangeAgitation", "ChangeAgitation x 0.5", "ChangeAgitation 51 0.5",
                             "ChangeAgitation -1 0.5", "SomethingElse 33 0.5" })
        binding->actionListenerCallback(bad);
    EXPECT_EQ(effect.values(), before);
}

TEST_F(EditorTest, ShiftClickOnASyncableLabelTogglesTempoSyncAndOnOthersOpensAGesture)
{
    // The first shift-click turns tempo sync on and the second turns it off again.
    click(*panel().delay1Label, 10, 7, shift);
    settle();
    EXPECT_TRUE(effect.GetSyncMode(TolvaneParam::delay1));
    click(*panel().delay1Label, 10, 7, shift);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(TolvaneParam::delay1));

    effect.gestures.clear();
    // transpose1 has no sync mode, so the same shift-click opens a gesture instead.
    click(*panel().transpose1Label, 10, 7, shift);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(TolvaneParam::transpose1));
    EXPECT_EQ(effect.gestures, gestureOn(TolvaneParam::transpose1));
}

TEST_F(EditorTest, TheMidiButtonOpensAndClosesMidiLearnAndItsMenuOpensTheOscSettings)
{
    // Each click of the MIDI button switches the learn panel and the effect's MIDI binding
    // together.
    clickCentre(*panel().midiButton);
    EXPECT_TRUE(panel().midiPanel->isVisible());
    EXPECT_TRUE(effect.isMidiBind());
    EXPECT_EQ(panel().midiPanel->getBounds(), juce::Rectangle<int>(165, 328, 274, 52));

    clickCentre(*panel().midiButton);
    EXPECT_FALSE(panel().midiPanel->isVisible());
    EXPECT_FALSE(effect.isMidiBind());

    // The menu shows the OSC panel; choosing MIDI then hides it and shows the learn panel, and the
    // OSC button is left hidden.
    panel().settingsMenuItemChosen(TolvaneComponent::menuOsc);
    EXPECT_TRUE(panel().oscPanel->isVisible());
    panel().settingsMenuItemChosen(TolvaneComponent::menuMidi);
    EXPECT_FALSE(panel().oscPanel->isVisible());
    EXPECT_TRUE(panel().midiPanel->isVisible());
    EXPECT_FALSE(panel().oscButton->isVisible());
}

//==================================================================================================
// Refresh from outside changes

namespace
{
// No value text is expected to read "~", so a label still showing it was not touched.
const juce::String sentinel("~");

/** Marks every value widget so that a refresh that touches it shows. */
void markAll(TolvaneComponent& p)
{
    // Sliders are set to 0.123 and labels to the sentinel; refreshedRows reads only the labels.
    for (int i = 3; i <= 19; ++i)
    {
        p.getRowLabel(i)->setText(sentinel, juce::dontSendNotification);
        p.getRowSlider(i)->setValue(0.123);
    }
    p.interSpeedLabel->setText(sentinel, juce::dontSendNotification);
    p.superSlider->setValue(0.123);
    p.agitDepthLabel->setText(sentinel, juce::dontSendNotification);
    p.agitSpeedLabel->setText(sentinel, juce::dontSendNotification);
}

/** Rows whose widgets the last refresh touched. */
std::vector<int> refreshedRows(TolvaneComponent& p)
{
    std::vector<int> rows;
    for (int i = 3; i <= 19; ++i)
        if (p.getRowLabel(i)->getText() != sentinel)
            rows.push_back(i);
    return rows;
}
} // namespace

TEST_F(EditorTest, ARefreshAfterAnOscOrUndoChangeUpdatesExactlyThatParametersWidgets)
{
    editor->updateParametersFromFilter();
    markAll(panel());

    // The message carries two floats, the parameter index and then its value.
    juce::OSCMessage message("/ZarqTools/updateParameterValue");
    message.addFloat32((float) TolvaneParam::gain1);
    message.addFloat32(0.25f);
    effect.receiveOsc(message);
    editor->updateParametersFromFilter();
    // Only gain1's row lost its sentinel; every other row was left as marked.
    EXPECT_EQ(refreshedRows(panel()), std::vector<int> { TolvaneParam::gain1 });
    EXPECT_EQ(panel().gain1Label->getText(), effect.getIndexedParameterText(TolvaneParam::gain1));
    EXPECT_NEAR(panel().gain1Slider->getValue(), 0.25, 1e-6);
    // The super slider still shows its mark, so a refresh leaves the widgets of unchanged
    // parameters alone.
    EXPECT_EQ(panel().superSlider->getValue(), 0.123);

    // The press is shown by a refresh before marking, so the undo is the only change left to show.
    pressAtThreeQuarters(*panel().randomAmplSlider);
    editor->updateParametersFromFilter();
    markAll(panel());
    ASSERT_TRUE(effect.undo());
    editor->updateParametersFromFilter();
    EXPECT_EQ(refreshedRows(panel()), std::vector<int> { TolvaneParam::randomAmplitude });
    EXPECT_EQ(panel().randomAmplSlider->getValue(), 0.0);
}

TEST_F(EditorTest, ARefreshAfterAPresetRecallShowsEveryChangedValueAndNeverWritesBack)
{
    editor->updateParametersFromFilter();
    markAll(panel());

    const auto before = effect.values();
    // Sets the strip's fields and sends its change message synchronously, as a load of preset
    // index 5, shown as "Load 6".
    panel().presets->lastPreset = 5;
    panel().presets->lastAction = MyJucePresets::actionLoad;
    panel().presets->sendSynchronousChangeMessage();
    // stepToEnd carries the recall's interpolation to the recalled values.
    effect.stepToEnd();
    const auto recalled = effect.values();

    effect.gestures.clear();
    // The refresh must not add to the undo history either.
    const bool couldUndo = effect.canUndo();
    editor->updateParametersFromFilter();
    EXPECT_EQ(effect.values(), recalled) << "a refresh never writes back";
    EXPECT_TRUE(effect.gestures.empty());
    EXPECT_EQ(effect.canUndo(), couldUndo);

    int changedRows = 0;
    for (int i = 3; i <= 19; ++i)
    {
        if (recalled[(size_t) i] == before[(size_t) i])
            continue;
        ++changedRows;
        EXPECT_EQ(panel().getRowLabel(i)->getText(), effect.getIndexedParameterText(i)) << i;
        EXPECT_NEAR(panel().getRowSlider(i)->getValue(), recalled[(size_t) i], 1e-6) << i;
    }
    EXPECT_GT(changedRows, 3) << "preset 6 differs from preset 1";
    EXPECT_EQ(panel().presets->getText(), "Load 6");

    // Nothing changed since: the next refresh touches no row.
    markAll(panel());
    editor->updateParametersFromFilter();
    EXPECT_TRUE(refreshedRows(panel()).empty());
}

TEST_F(EditorTest, TheOscActivityLightGoesOffAfterTwoSecondsAndOutlivesNoPanel)
{
    // The refresh takes the flag: the light turns red and the effect's flag is cleared.
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().oscButton->highlightColour, juce::Colours::red);
    EXPECT_FALSE(effect.isHighlightOSC());
    // The loop runs until MyOscLight's delay has passed and the light is transparent again.
    EXPECT_TRUE(runMessageLoopUntil([&] { return panel().oscButton->highlightColour == juce::Colours::transparentBlack; }));

    // Closed within the two seconds: the delayed switch-off finds no panel and does nothing.
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    editor.reset();
    // A timer of the same delay started after the switch-off comes due after it.
    EXPECT_TRUE(letTimersFire(MyOscLight::milliseconds, 1));
}

//==================================================================================================
// One-step changes

TEST_F(EditorTest, OneStepChangesUseTheFamilyOfTheParameterAndCtrlForTheLargeStep)
{
    struct Case
    {
        long index;
        bool big;
        // Large steps need the command modifier; the families differ, for example 0.1 and 1 for
        // transpositions, 1 and 6 for gains.
        float step; // in the unit the value text shows
    };
    const Case cases[] = {
        { TolvaneParam::transpose1, false, 0.1f },        { TolvaneParam::transpose1, true, 1.0f },
        { TolvaneParam::periodicAmplitude, false, 1.0f }, { TolvaneParam::periodicAmplitude, true, 5.0f },
        { TolvaneParam::agitation3Ampl, false, 0.1f },    { TolvaneParam::agitation1Ampl, false, 0.1f },
        { TolvaneParam::agitation1Ampl, true, 1.0f },     { TolvaneParam::periodicPhase, true, 5.0f },
        { TolvaneParam::gain2, false, 1.0f },             { TolvaneParam::gain2, true, 6.0f },
        { TolvaneParam::interSpeed, false, 0.1f },        { TolvaneParam::agitation4Speed, true, 1.0f },
    };
    for (const auto& c : cases)
    {
        // Starting at 0.5 leaves room for a step in either direction.
        effect.setParameterNotifyingHost((int) c.index, 0.5f);
        const float start = effect.getIndexedParameter((int) c.index);
        const float shown = effect.getIndexedParameterText((int) c.index).getFloatValue();
        ScopedModifiers held(c.big ? command : 0);
        editor->IncrParametre(c.index);
        // The 0.011 tolerance absorbs the rounding of the shown text.
        EXPECT_NEAR(effect.getIndexedParameterText((int) c.index).getFloatValue(), shown + c.step, 0.011f)
            << c.index << (c.big ? " big" : "");
        editor->DecrParametre(c.index);
        // The decrement must undo the increment within 2e-3 of the normalised value.
        EXPECT_NEAR(effect.getIndexedParameter((int) c.index), start, 2e-3f) << c.index;
    }

    // Indices without a step family change nothing.
    const auto before = effect.values();
    // Indices with no step family, including -1 and 51, must leave every parameter as it was.
    for (long index : { 0L, 1L, 20L, 21L, 26L, 30L, 50L, 51L, -1L })
        editor->IncrParametre(index);
    EXPECT_EQ(effect.values(), before);
}

TEST_F(EditorTest, AStepOnATempoSyncedDelayStepsItsNoteValue)
{
    // With sync on, a step moves the note value or the note count instead of the time.
    ASSERT_TRUE(effect.SetSyncMode(TolvaneParam::delay1, true));
    const int note = effect.GetSyncNote(TolvaneParam::delay1);
    const int count = effect.GetSyncNombre(TolvaneParam::delay1);
    editor->IncrParametre(TolvaneParam::delay1);
    // Either the note or the count may change, depending on where the step lands.
    EXPECT_TRUE(effect.GetSyncNote(TolvaneParam::delay1) != note || effect.GetSyncNombre(TolvaneParam::delay1) != count);
    EXPECT_TRUE(effect.GetSyncMode(TolvaneParam::delay1));
}

//==================================================================================================
// Host highlight

TEST_F(EditorTest, TheHostsHighlightColourMapsOntoTheKitsFourColours)
{
    struct Case
    {
        juce::Colour host;
        juce::Colour shown;
    };
    // Blue and green map to lighter shades, red and yellow to themselves, and orange to red.
    const Case cases[] = {
        { juce::Colours::red, juce::Colours::red },
        { juce::Colours::blue, juce::Colours::cornflowerblue },
        { juce::Colours::green, juce::Colours::lightgreen },
        { juce::Colours::yellow, juce::Colours::yellow },
        { juce::Colours::orange, juce::Colours::red },
    };
    for (const auto& c : cases)
    {
        editor->setControlHighlight({ TolvaneParam::delay2, true, c.host });
        EXPECT_EQ(panel().delay2Label->getHighlightColour(), c.shown);
    }
    // With highlighting off the label is transparent whatever colour is passed.
    editor->setControlHighlight({ TolvaneParam::delay2, false, juce::Colours::red });
    EXPECT_EQ(panel().delay2Label->getHighlightColour(), juce::Colours::transparentBlack);

    // Through the effect, as the engine passes it on; the knobs' label lights for every group.
    editor->SetControlHighliteInfo(TolvaneParam::agitation4Speed, 1, 2);
    EXPECT_EQ(panel().agitSpeedLabel->getHighlightColour(), juce::Colours::lightgreen);
    editor->SetControlHighliteInfo(TolvaneParam::modulationWaveform, 1, 3);
    EXPECT_EQ(panel().waveformSelector->getHighlightColour(), juce::Colours::yellow);
    editor->SetControlHighliteInfo(TolvaneParam::windowAgit, 1, 1);
    EXPECT_EQ(panel().windowAgit->highlightColour, juce::Colours::cornflowerblue);
    editor->SetControlHighliteInfo(TolvaneParam::preset, 1, 0);
    EXPECT_EQ(panel().presets->getHighlightColour(), juce::Colours::red);
    for (long index : { 21L, 22L, 51L, -3L })
        editor->SetControlHighliteInfo(index, 1, 0); // no widget: nothing, and no crash
}

TEST_F(EditorTest, ComponentsThatDriveNoParameterAnswerMinusOne)
{
    // A caption, two buttons, the panel itself and a display drive no parameter.
    for (juce::Component* c : { (juce::Component*) panel().interSpeedLabel.get(), (juce::Component*) panel().gain1Caption.get(),
                                (juce::Component*) panel().saveButton.get(), (juce::Component*) panel().logoButton.get(),
                                (juce::Component*) &panel(), (juce::Component*) panel().cadreDisplay.get() })
        EXPECT_EQ(editor->getControlParameterIndex(*c), -1) << c->getName();
    // The presets strip answers 0, not -1.
    EXPECT_EQ(editor->getControlParameterIndex(*panel().presets), 0);
}

//==================================================================================================
// Keys

namespace
{
juce::KeyPress key(int code, int modifiers = 0)
{
    // The key carries no text character, only its code and modifiers.
    return juce::KeyPress(code, juce::ModifierKeys(modifiers), 0);
}
} // namespace

TEST(TolvanePanelKeys, ThePlugInLeavesEveryKeyToTheHost)
{
    RecordingTolvane effect;
    auto editor = openEditor(effect);
    auto& panel = editor->getPanel();
    pressAtThreeQuarters(*panel.feedbackSlider);
    const float changed = effect.getIndexedParameter(TolvaneParam::feedback);
    // In a plug-in build every one of these keys is refused, so the host receives it; the value
    // and the scale stay unchanged.
    for (const auto& k : { key('Z', command), key('z', command), key('Y', command), key('+', command),
                           key(juce::KeyPress::numberPadAdd, command), key('-', command) })
        EXPECT_FALSE(panel.keyPressed(k)) << k.getTextDescription();
    EXPECT_EQ(effect.getIndexedParameter(TolvaneParam::feedback), changed);
    EXPECT_FLOAT_EQ(editor->getScale(), 1.0f);
}

TEST(TolvanePanelKeys, TheStandaloneApplicationUndoesRedoesAndZoomsWithCtrl)
{
    RecordingTolvane effect(DeliverableInfo::Format::standalone);
    auto editor = openEditor(effect);
    auto& panel = editor->getPanel();
    ASSERT_TRUE(panel.isStandalone());

    // Ctrl-Z with an empty history is refused and so passes on.
    EXPECT_FALSE(panel.keyPressed(key('Z', command))) << "nothing to undo: the key is not used";
    pressAtThreeQuarters(*panel.feedbackSlider);
    const float changed = effect.getIndexedParameter(TolvaneParam::feedback);

    EXPECT_FALSE(panel.keyPressed(key('Z'))) << "Z alone";
    EXPECT_TRUE(panel.keyPressed(key('Z', command)));
    EXPECT_EQ(effect.getIndexedParameter(TolvaneParam::feedback), 0.0f);
    EXPECT_TRUE(panel.keyPressed(key('Y', command)));
    EXPECT_EQ(effect.getIndexedParameter(TolvaneParam::feedback), changed);
    EXPECT_FALSE(panel.keyPressed(key('Y', command))) << "nothing to redo";

    EXPECT_FALSE(panel.keyPressed(key('+')));
    EXPECT_TRUE(panel.keyPressed(key('+', command)));
    // Each Ctrl with plus adds 0.1 to the scale: 1.0, then 1.1, then 1.2; the two minus presses
    // bring it back to 1.0.
    EXPECT_NEAR(editor->getScale(), 1.1f, 1e-6f);
    EXPECT_TRUE(panel.keyPressed(key(juce::KeyPress::numberPadAdd, command)));
    EXPECT_NEAR(editor->getScale(), 1.2f, 1e-5f);
    EXPECT_TRUE(panel.keyPressed(key(juce::KeyPress::numberPadSubtract, command)));
    EXPECT_TRUE(panel.keyPressed(key('-', command)));
    EXPECT_NEAR(editor->getScale(), 1.0f, 1e-5f);
    EXPECT_FALSE(panel.keyPressed(key('-')));
    EXPECT_FALSE(panel.keyPressed(key('Q', command)));
    // The desktop scale factor is process-wide; resetting it keeps later tests at 1.0.
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
}

//==================================================================================================
// Manual

namespace
{
struct ManualFolder
{
    // Creates the folder, then writes a small stub PDF for each manual asked for; the destructor
    // removes the folder and everything in it.
    ManualFolder(bool french, bool english)
    {
        folder.createDirectory();
        if (french)
            folder.getChildFile(TolvaneComponent::frenchManual).replaceWithText("%PDF-1.4");
        if (english)
            folder.getChildFile(TolvaneComponent::englishManual).replaceWithText("%PDF-1.4");
    }
    ~ManualFolder() { folder.deleteRecursively(); }
    // Initialised before the constructor body runs, so the body turns this unique temporary path
    // into a directory.
    juce::File folder = juce::File::createTempFile("manuals");
};
} // namespace

TEST(TolvaneManual, TheFrenchManualIsForFrenchSpeakersWhenPresentTheEnglishOneOtherwise)
{
    struct Case
    {
        const char* language;
        bool french, english;
        const char* opened; // null: nothing
    };
    // French codes of two or three letters, in either case, pick French when it exists and English
    // otherwise; any other language, empty included, gets English; a missing English manual gives
    // nothing, even when French exists.
    const Case cases[] = {
        { "FRA", true, true, TolvaneComponent::frenchManual },  { "fre", true, true, TolvaneComponent::frenchManual },
        { "fr", true, true, TolvaneComponent::frenchManual },   { "de", true, true, TolvaneComponent::englishManual },
        { "fr", false, true, TolvaneComponent::englishManual }, { "en", true, false, nullptr },
        { "fr", false, false, nullptr },                       { "", true, true, TolvaneComponent::englishManual },
    };
    for (const auto& c : cases)
    {
        ManualFolder manuals(c.french, c.english);
        const MyManual manual(TolvaneComponent::frenchManual, TolvaneComponent::englishManual);
        const auto chosen = manual.choose(manuals.folder, c.language);
        // A null in the case means the chosen file must not exist.
        if (c.opened == nullptr)
            EXPECT_FALSE(chosen.existsAsFile()) << c.language;
        else
            EXPECT_EQ(chosen, manuals.folder.getChildFile(c.opened)) << c.language;
    }
    EXPECT_EQ(MyManual::defaultFolder(), juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
                                                  .getChildFile("Documentation/Zarq Tools"));
}

TEST_F(EditorTest, TheManualButtonOpensTheManualByArgumentVectorAndAMissingOneNothing)
{
    std::vector<juce::StringArray> opened;
    // The opener is replaced, so the arguments are recorded and no program starts.
    panel().manual.opener = [&](const juce::StringArray& arguments) {
        opened.push_back(arguments);
        return true;
    };
    {
        ManualFolder manuals(true, true);
        panel().manual.folder = manuals.folder;
        // A French locale for this block, so the French manual is the one chosen.
        ScopedLocale locale(nullptr, "fr_BE.UTF-8", "en_GB.UTF-8");
        clickCentre(*panel().manualButton);
        ASSERT_EQ(opened.size(), 1u);
        // xdg-open and the full path arrive as two separate arguments.
        const juce::StringArray expected { juce::String("xdg-open"),
                                          manuals.folder.getChildFile(TolvaneComponent::frenchManual).getFullPathName() };
        EXPECT_EQ(opened[0], expected);
    }
    {
        ManualFolder none(false, false);
        panel().manual.folder = none.folder;
        clickCentre(*panel().manualButton);
        // With no manual in the folder the opener is not called again.
        EXPECT_EQ(opened.size(), 1u);
    }
    // The manual button fills the bottom-left corner, 158 wide and 46 high.
    EXPECT_EQ(panel().manualButton->getBounds(), juce::Rectangle<int>(0, 380 - 46, 158, 46));
}

//==================================================================================================
// Pictures for a person to look at

TEST_F(EditorTest, ThePanelRendersAtItsDesignedSizeAndEnlargedWithEveryAreaInPlace)
{
    using zarqtest::PanelPictureCase;
    for (const auto& c : { PanelPictureCase { 580, 380, "tolvane-panel.png" },
                           PanelPictureCase { 870, 570, "tolvane-panel-1.5x.png" } })
    {
        // Set to the size first, then refreshed, so the snapshot shows current values laid out at
        // that size.
        editor->setSize(c.width, c.height);
        editor->updateParametersFromFilter();
        const auto image = snapshot(*editor);
        ASSERT_EQ(image.getWidth(), c.width);
        const int w = c.width, h = c.height;

        // Ground, the light value frame, the black label column and the bottom separator.
        EXPECT_EQ(image.getPixelAt(w - 86, 100), juce::Colour(0xFF4E4E56));
        EXPECT_EQ(image.getPixelAt(w - 300, h - 100), juce::Colour(0xFFEDEDED));
        EXPECT_EQ(image.getPixelAt(w - 147 + 1, 5 + 1).getRed(), 0);
        EXPECT_EQ(image.getPixelAt(w / 3, h - 51), juce::Colour(0xFF8996A0));
        // The pad shows its picture, not the plain dark ground under it.
        const auto pad = panel().transposePad->getBounds();
        // The colour compared against is the dark ground under the pad.
        EXPECT_NE(image.getPixelAt(pad.getX() + pad.getWidth() / 2, pad.getY() + 3), juce::Colour::fromRGB(32, 36, 35));
        // The knobs show their cap picture at full opacity, dark on the light frame.
        const auto knob = panel().agitDepthKnob->getBounds().getCentre();
        EXPECT_LT(image.getPixelAt(knob.x + 4, knob.y + 4).getBrightness(), 0.4f);
        // The title is drawn at the bottom centre.
        EXPECT_TRUE(zarqtest::brightPixelInRow(image, h - 25, w / 2 - 60, w / 2 + 60));

        // The picture is written beside the tests, and the test fails if it cannot be written.
        ASSERT_TRUE(zarqtest::keepPictureBesideTheTests(image, c.file));
    }
}
