// The Vantrel panel on the effect itself, under a display (xvfb-run): every widget's bounds at
// the designed and an enlarged size, the pad's gestures and feed, the value labels, keys, host
// highlight and the parameter-under-mouse query, through an effect that records its gestures.

#include "VantrelEditorTestSupport.h"

#include "../../editor/EditorTestSupport.h"
#include "MessageLoop.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// Modifier flags kept as plain ints so they can be passed as the `extra` of click and the
// `modifiers` of key, and combined with | when needed.
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int alt = juce::ModifierKeys::altModifier;

// Presses and releases at one point with no drag between. The down event is built with
// pressed(extra), while the up event carries only `extra`, so the release reports the modifiers
// without a held button.
void click(juce::Component& c, float x, float y, int extra = 0)
{
    c.mouseDown(mouseAt(c, x, y, pressed(extra)));
    c.mouseUp(mouseAt(c, x, y, juce::ModifierKeys(extra)));
}

// A key press with no text character, so the panel can only go by the key code and the modifiers;
// the tests below send both 'Z' and 'z'.
juce::KeyPress key(int code, int modifiers = 0)
{
    return juce::KeyPress(code, juce::ModifierKeys(modifiers), 0);
}
} // namespace

//==================================================================================================
// Layout

TEST_F(VantrelEditorTest, EveryWidgetTakesItsBoundsAtTheDesignedAndAtAnEnlargedSize)
{
    using Rect = juce::Rectangle<int>;
    auto& p = panel();
    struct Case
    {
        const char* what;
        juce::Component* widget;
        Rect designed; // 550 x 380
        Rect enlarged; // 825 x 570
    };
    // Fixed widgets first; the row widgets are appended below from the row table. At 825 x 570 the
    // right-hand column moves by 825 - 550 = 275 (cadreLabel 400 to 675) and the bottom strip by
    // 570 - 380 = 190 (undo 266 to 456), while the gain and mix sliders widen by 275, from 143 to
    // 418.
    std::vector<Case> cases = {
        { "cadreValeurs", p.cadreValeurs.get(), { 258, 1, 206, 284 }, { 533, 1, 206, 474 } },
        { "cadreLabel", p.cadreLabel.get(), { 400, 6, 59, 274 }, { 675, 6, 59, 464 } },
        { "cadreDisplay", p.cadreDisplay.get(), { 1, 1, 257, 284 }, { 1, 1, 532, 474 } },
        { "preset strip", p.presets.get(), { 469, 6, 50, 144 }, { 744, 6, 50, 144 } },
        { "interpolation slider", p.interSpeedSlider.get(), { 527, 6, 16, 144 }, { 802, 6, 16, 144 } },
        { "interpolation value", p.interSpeedLabel.get(), { 469, 157, 50, 14 }, { 744, 157, 50, 14 } },
        { "M", p.loadSpeedButton.get(), { 524, 157, 20, 14 }, { 799, 157, 20, 14 } },
        { "group selector", p.agitGroupSelector.get(), { 469, 181, 75, 14 }, { 744, 181, 75, 14 } },
        { "depth knob", p.agitDepthKnob.get(), { 468, 198, 32, 32 }, { 743, 198, 32, 32 } },
        { "speed knob", p.agitSpeedKnob.get(), { 512, 198, 32, 32 }, { 787, 198, 32, 32 } },
        { "depth value", p.agitDepthLabel.get(), { 467, 230, 37, 14 }, { 742, 230, 37, 14 } },
        { "speed value", p.agitSpeedLabel.get(), { 508, 230, 38, 14 }, { 783, 230, 38, 14 } },
        { "Off/On", p.agitationButton.get(), { 469, 248, 75, 14 }, { 744, 248, 75, 14 } },
        { "undo", p.undoButton.get(), { 470, 266, 36, 14 }, { 745, 456, 36, 14 } },
        { "redo", p.redoButton.get(), { 508, 266, 36, 14 }, { 783, 456, 36, 14 } },
        { "gain caption", p.gainCaption.get(), { 11, 11, 32, 14 }, { 11, 11, 32, 14 } },
        { "gain slider", p.gainSlider.get(), { 45, 12, 143, 12 }, { 45, 12, 418, 12 } },
        { "gain value", p.gainLabel.get(), { 199, 11, 47, 14 }, { 474, 11, 47, 14 } },
        { "gain agit", p.gainAgit.get(), { 246, 11, 8, 14 }, { 521, 11, 8, 14 } },
        { "mix caption", p.mixCaption.get(), { 11, 31, 32, 14 }, { 11, 31, 32, 14 } },
        { "mix slider", p.mixSlider.get(), { 45, 32, 143, 12 }, { 45, 32, 418, 12 } },
        { "mix value", p.mixLabel.get(), { 199, 31, 47, 14 }, { 474, 31, 47, 14 } },
        { "mix agit", p.mixAgit.get(), { 246, 31, 8, 14 }, { 521, 31, 8, 14 } },
        { "pad", p.pad.get(), { 5, 52, 249, 208 }, { 5, 52, 524, 398 } },
        { "X pos caption", p.xPosCaption.get(), { 11, 266, 32, 14 }, { 11, 456, 32, 14 } },
        { "X pos value", p.xPosLabel.get(), { 56, 266, 47, 14 }, { 56, 456, 47, 14 } },
        { "X pos agit", p.xPosAgit.get(), { 103, 266, 8, 14 }, { 103, 456, 8, 14 } },
        { "Y pos caption", p.yPosCaption.get(), { 162, 266, 32, 14 }, { 437, 456, 32, 14 } },
        { "Y pos value", p.yPosLabel.get(), { 199, 266, 47, 14 }, { 474, 456, 47, 14 } },
        { "Y pos agit", p.yPosAgit.get(), { 246, 266, 8, 14 }, { 521, 456, 8, 14 } },
        { "super-preset cells", p.superPreset.get(), { 7, 292, 535, 13 }, { 7, 482, 810, 13 } },
        { "super slider", p.superSlider.get(), { 9, 307, 531, 16 }, { 9, 497, 806, 16 } },
        { "Save", p.saveButton.get(), { 430, 332, 64, 14 }, { 705, 522, 64, 14 } },
        { "Load", p.loadButton.get(), { 430, 348, 64, 14 }, { 705, 538, 64, 14 } },
        { "Midi", p.midiButton.get(), { 430, 364, 64, 14 }, { 705, 554, 64, 14 } },
        { "OSC", p.oscButton.get(), { 463, 364, 31, 14 }, { 738, 554, 31, 14 } },
        { "About", p.logoButton.get(), { 501, 332, 47, 46 }, { 776, 522, 47, 46 } },
        { "documentation", p.manualButton.get(), { 0, 334, 158, 46 }, { 0, 524, 158, 46 } },
        { "MIDI panel", p.midiPanel.get(), { 149, 328, 274, 52 }, { 286, 518, 274, 52 } },
        { "OSC panel", p.oscPanel.get(), { 149, 328, 274, 52 }, { 286, 518, 274, 52 } },
    };
    // Rows at round((H - 96) k): 24, 63, 99, 138, 176, 215, 253 and 40, 105, 165, 230, 294, 359, 422.
    const int designedRows[] = { 24, 63, 99, 138, 176, 215, 253 };
    // One factor per row fits both sizes. Row 0: 24 / 284 and 40 / 474 are both near 0.0845. Row
    // 6: 253 x 474 / 284 = 422.3, which rounds to 422.
    const int enlargedRows[] = { 40, 105, 165, 230, 294, 359, 422 };
    // Both arrays hold seven rows, so indexing them relies on numRows being at most seven.
    for (int r = 0; r < VantrelComponent::numRows; ++r)
    {
        const int a = designedRows[r], b = enlargedRows[r];
        const int sliderShift = r == 0 ? 1 : 0; // the first row's slider one pixel to the right
        // Every row widget is placed from its row's y. The caption sits 10 above it, the slider 2
        // below, and the value and agit 1 below. Row 0 at the designed size gives a caption at y
        // 14 and a slider at y 26.
        cases.push_back({ "row caption", p.getRowCaption(r), { 267, a - 10, 110, 14 }, { 542, b - 10, 110, 14 } });
        cases.push_back({ "row slider", p.getRowSlider(r), { 269 + sliderShift, a + 2, 127, 12 },
                          { 544 + sliderShift, b + 2, 127, 12 } });
        cases.push_back({ "row value", p.getRowLabel(r), { 402, a + 1, 48, 14 }, { 677, b + 1, 48, 14 } });
        cases.push_back({ "row agit", p.getRowAgit(r), { 450, a + 1, 8, 14 }, { 725, b + 1, 8, 14 } });
    }

    // Checks the designed layout first, as the fixture's editor opens at 550 x 380 here. After
    // setSize the same widgets must sit at the enlarged bounds.
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->getBounds(), c.designed) << c.what << " at 550 x 380";
    // 1.5 times the designed size both ways; the panel lays itself out again before the second
    // pass reads the bounds.
    editor->setSize(825, 570);
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->getBounds(), c.enlarged) << c.what << " at 825 x 570";
}

TEST_F(VantrelEditorTest, RowsHoldTheirParametersAndTheHiddenPartsStayHidden)
{
    auto& p = panel();
    // Row order as the panel builds it. Indices 10 and 11, the pad's X and Y (see the gesture test
    // below), have no row.
    const int rowParameters[] = { 5, 6, 7, 8, 9, 12, 13 };
    const char* captions[] = { "amplitude variation", "vantrel variation", "following time", "circle amplitude",
                               "circle frequency",    "channel separation", "channel phase" };
    for (int r = 0; r < VantrelComponent::numRows; ++r)
    {
        // The slider and the value label of a row answer the same index, so the host's
        // parameter-under-mouse query is the same on either.
        EXPECT_EQ(p.getControlParameterIndex(*p.getRowSlider(r)), rowParameters[r]) << r;
        EXPECT_EQ(p.getControlParameterIndex(*p.getRowLabel(r)), rowParameters[r]) << r;
        EXPECT_EQ(p.getRowCaption(r)->getText(), captions[r]);
        // The label starts out showing the effect's own text for the current value, not a
        // formatting of its own.
        EXPECT_EQ(p.getRowLabel(r)->getText(), effect.getIndexedParameterText(rowParameters[r])) << r;
    }
    // Lower-case first letter: the panel renames the pad, whose own default name is
    // "VantrelControl".
    EXPECT_EQ(p.pad->getName(), "vantrelControl");
    EXPECT_TRUE(p.pad->isStereoMode());
    EXPECT_FALSE(p.midiPanel->isVisible());
    EXPECT_FALSE(p.oscPanel->isVisible());
    EXPECT_FALSE(p.oscButton->isVisible());
}

//==================================================================================================
// The pad

TEST_F(VantrelEditorTest, DraggingThePadWritesXThenYInsideGesturesOnBoth)
{
    auto& pad = *panel().pad;
    // Drags right and upward, from (60, 50) to (80, 40). On a 249 x 208 pad both points are still
    // left of and above the centre.
    pad.mouseDown(mouseAt(pad, 60.0f, 50.0f, pressed()));
    pad.mouseDrag(mouseAt(pad, 80.0f, 40.0f, pressed()));
    pad.mouseUp(mouseAt(pad, 80.0f, 40.0f));
    settle();
    // X opens its gesture before Y and both close in that same order, each write landing inside
    // its own begin and end.
    EXPECT_EQ(effect.gestures, (std::vector<std::string> { "begin 10", "begin 11", "end 10", "end 11" }));
    EXPECT_NEAR(effect.getIndexedParameter(VantrelParam::xPos), (float) pad.getXValue(), 1e-6f);
    EXPECT_NEAR(effect.getIndexedParameter(VantrelParam::yPos), (float) pad.getYValue(), 1e-6f);
    EXPECT_LT(pad.getXValue(), 0.5) << "left of the centre";
    // Screen y grows downward, but the pad's Y value grows upward, so a press above the middle
    // gives more than 0.5.
    EXPECT_GT(pad.getYValue(), 0.5) << "above the centre: y is 1 at the top";

    // Alt-click goes back to the defaults of X pos and Y pos.
    effect.gestures.clear();
    // Alt at (10, 10) is far from the defaults, so a change shows that the reset happened and not
    // a plain click.
    click(pad, 10.0f, 10.0f, alt);
    settle();
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(VantrelParam::xPos), effect.getIndexedDefaultValue(VantrelParam::xPos));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(VantrelParam::yPos), effect.getIndexedDefaultValue(VantrelParam::yPos));
    // Only the first gesture is checked: the reset begins with X, like the drag.
    EXPECT_EQ(effect.gestures.front(), "begin 10");
}

TEST_F(VantrelEditorTest, TypedPositionMovesTheBallAtTheNextRefreshAndTheTickFeedsTheSources)
{
    auto& p = panel();
    // X pos runs from -1 to 1, so typing 0.50 stores the normalised (0.5 + 1) / 2 = 0.75.
    p.xPosLabel->setText("0.50", juce::sendNotificationSync);
    EXPECT_NEAR(effect.getIndexedParameter(VantrelParam::xPos), 0.75f, 1e-4f);
    // The pad only picks up the parameter on this refresh; the label write alone leaves the ball
    // in place.
    editor->updateParametersFromFilter();
    EXPECT_NEAR(p.pad->getXValue(), 0.75, 1e-4);

    // Every tick shows where the processor says the sources are.
    effect.positions[0] = 0.5f;
    effect.positions[1] = 0.5f;
    effect.positions[2] = 0.0f;
    effect.positions[3] = 1.0f;
    // The tick reads the positions and feeds the pad. Source 2 at y = 1 lands at the bottom: 1 x
    // 192 + 8 - 4 = 196.
    editor->timerCallback();
    EXPECT_EQ(p.pad->getSourceCorner(1), juce::Point<float>(120.5f, 100.0f));
    EXPECT_EQ(p.pad->getSourceCorner(2), juce::Point<float>(4.0f, 196.0f));
}

//==================================================================================================
// Value labels, keys, highlight, query

TEST_F(VantrelEditorTest, ShiftClickTogglesTempoSyncOnlyOnTheSyncableLabels)
{
    auto& p = panel();
    // Following time can be tempo synced, so one shift-click turns sync on and a second turns it
    // off.
    click(*p.followingTimeLabel, 10, 7, shift);
    settle();
    EXPECT_TRUE(effect.GetSyncMode(VantrelParam::followingTime));
    click(*p.followingTimeLabel, 10, 7, shift);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(VantrelParam::followingTime));

    effect.gestures.clear();
    // Gain has no sync mode. The shift-click is expected to leave sync off and to record the
    // gestures gestureOn gives for gain.
    click(*p.gainLabel, 10, 7, shift);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(VantrelParam::gain));
    EXPECT_EQ(effect.gestures, gestureOn(VantrelParam::gain));
}

TEST_F(VantrelEditorTest, CtrlZAndCtrlYReturnWhatUndoAndRedoDid)
{
    auto& p = panel();
    // Nothing has been changed yet, so undo has nothing to do and the key counts as not handled.
    EXPECT_FALSE(p.keyPressed(key('Z', command))) << "nothing to undo";
    // A press at x 100 on the gain slider changes gain, which gives undo one step to take back.
    p.gainSlider->mouseDown(mouseAt(*p.gainSlider, 100.0f, 6.0f, pressed()));
    p.gainSlider->mouseUp(mouseAt(*p.gainSlider, 100.0f, 6.0f));
    settle();
    const float changed = effect.getIndexedParameter(VantrelParam::gain);
    EXPECT_FALSE(p.keyPressed(key('Z'))) << "without Ctrl";
    // Lower-case z with Ctrl undoes just as well; the return value is true because the undo
    // changed something.
    EXPECT_TRUE(p.keyPressed(key('z', command)));
    EXPECT_NE(effect.getIndexedParameter(VantrelParam::gain), changed);
    EXPECT_TRUE(p.keyPressed(key('Y', command)));
    EXPECT_EQ(effect.getIndexedParameter(VantrelParam::gain), changed);
    // Ctrl + is not taken as zoom, and the editor's scale stays at 1.
    EXPECT_FALSE(p.keyPressed(key('+', command))) << "no zoom keys";
    EXPECT_FLOAT_EQ(editor->getScale(), 1.0f);
}

TEST_F(VantrelEditorTest, HighlightOfThePositionLightsItsValueLabelNotThePad)
{
    auto& p = panel();
    const auto none = juce::Colours::transparentBlack;
    // The last argument picks the colour: 0 lights red, 3 yellow and 2 light green in this test.
    // The position is shown on its value labels, not on the pad.
    editor->SetControlHighliteInfo(VantrelParam::xPos, 1, 0);
    editor->SetControlHighliteInfo(VantrelParam::yPos, 1, 3);
    EXPECT_EQ(p.xPosLabel->getHighlightColour(), juce::Colours::red);
    EXPECT_EQ(p.yPosLabel->getHighlightColour(), juce::Colours::yellow);
    EXPECT_EQ(p.pad->getHighlightColour(), none);

    // All agitation groups share one speed label, so group 3's speed lights the same label that
    // groups 1 and 2 would.
    editor->SetControlHighliteInfo(VantrelParam::agitation3Speed, 1, 2);
    EXPECT_EQ(p.agitSpeedLabel->getHighlightColour(), juce::Colours::lightgreen);

    // Past the last parameter, or negative: nothing lights.
    for (long index : { 35L, 60L, -1L })
        editor->SetControlHighliteInfo(index, 1, 1);
    // After the out-of-range calls with colour 1, no label has been lit.
    for (auto* label : { p.gainLabel.get(), p.mixLabel.get(), p.interSpeedLabel.get(), p.agitDepthLabel.get() })
        EXPECT_EQ(label->getHighlightColour(), none) << label->getTooltip();
    for (int r = 0; r < VantrelComponent::numRows; ++r)
        EXPECT_EQ(p.getRowLabel(r)->getHighlightColour(), none) << r;
}

TEST_F(VantrelEditorTest, ThePadAndTheWidgetsWithoutAParameterAnswerMinusOne)
{
    auto& p = panel();
    // Each pointer is cast to juce::Component* so the braced list has a single element type.
    for (juce::Component* c : { (juce::Component*) p.pad.get(), (juce::Component*) p.interSpeedLabel.get(),
                                (juce::Component*) p.superPreset.get(), (juce::Component*) p.agitGroupSelector.get(),
                                (juce::Component*) p.saveButton.get(), (juce::Component*) &p })
        EXPECT_EQ(editor->getControlParameterIndex(*c), -1) << c->getName();
    // The position value labels and agit toggles answer their parameters, although the pad itself
    // answers -1.
    EXPECT_EQ(editor->getControlParameterIndex(*p.xPosLabel), VantrelParam::xPos);
    EXPECT_EQ(editor->getControlParameterIndex(*p.yPosLabel), VantrelParam::yPos);
    EXPECT_EQ(editor->getControlParameterIndex(*p.xPosAgit), VantrelParam::xPosAgit);
    EXPECT_EQ(editor->getControlParameterIndex(*p.yPosAgit), VantrelParam::yPosAgit);
}

TEST_F(VantrelEditorTest, AgitationMenuMessagesAreWrittenAndMalformedOnesIgnored)
{
    auto& selector = *panel().circleFreqAgit;
    const auto before = effect.values();
    // In order: no index, an index with no value, an index that is not a number, and a wrong first
    // word. None may change any parameter.
    for (const char* bad : { "ChangeAgitation", "ChangeAgitation 26", "ChangeAgitation x 0.5", "Other 26 0.5" })
    {
        selector.sendActionMessage(bad);
        settle();
        EXPECT_EQ(effect.values(), before) << bad;
    }
    // The well-formed message is "ChangeAgitation <index> <value>"; here it writes 0.5 to
    // parameter 26.
    selector.sendActionMessage("ChangeAgitation 26 0.5");
    settle();
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(VantrelParam::circleFreqAgit), 0.5f);
}

//==================================================================================================
// The pad follows the processor

TEST(VantrelPanelFeed, TheSourcesMoveOnThePadWhileAudioRunsWithACircle)
{
    // Installed before any window opens, so X errors under the virtual display do not end the
    // test.
    installTolerantXErrorHandler();
    auto effect = preparedVantrel(false, 2, 48000.0, 512);
    ASSERT_NE(effect, nullptr);
    // A circle with amplitude and frequency keeps the sources moving. The separation keeps the two
    // apart, which the first check relies on.
    effect->setParameterNotifyingHost(VantrelParam::circleAmplitude, 0.8f);
    effect->setParameterNotifyingHost(VantrelParam::circleFrequency, 0.8f);
    effect->setParameterNotifyingHost(VantrelParam::separation, 0.8f);
    auto editor = openVantrelEditor(*effect);
    ASSERT_NE(editor, nullptr);
    auto& pad = *editor->getPanel().pad;

    // The input is cleared to silence before each block; the test expects the sources to move
    // anyway.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    const auto play = [&](int blocks) {
        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            effect->processBlock(buffer, midi);
        }
    };
    // 20 blocks of 512 frames at 48 kHz, about 213 ms of audio, before the first tick reads the
    // positions.
    play(20);
    editor->timerCallback();
    const auto first1 = pad.getSourceCorner(1);
    const auto first2 = pad.getSourceCorner(2);
    EXPECT_NE(first1, first2) << "the separated sources are apart";
    // About another 107 ms, enough for both sources to have left their first corners.
    play(10);
    editor->timerCallback();
    EXPECT_NE(pad.getSourceCorner(1), first1);
    EXPECT_NE(pad.getSourceCorner(2), first2);
}

TEST_F(VantrelEditorTest, TheHiddenOscButtonLightsOnAnIdentifyRequestAndTheSwitchOffOutlivesNoPanel)
{
    checkOscLightGoesOffAndOutlivesNoPanel();
}
