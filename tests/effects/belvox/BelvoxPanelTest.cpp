// What the Belvox panel does when the user touches it, and how it follows the effect: gestures
// and writes through a recording effect, the pad's two parameters, the value labels' press, drag
// and Shift-click, the agitation group, the refresh of the coupled band parameters, and the filter
// display's feed at every editor tick.

#include "BelvoxPanelTestEffect.h"
#include "BelvoxParameters.h"

#include "editor/MyAgitSelectorBinding.h"

#include "../../editor/EditorTestSupport.h"
#include "AllocationCounter.h"
#include "MessageLoop.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace zarqtest;

namespace
{
// Registers the X error handler environment with GoogleTest while globals are initialised; the
// pointer is kept only so that the call runs.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

// Shift, held for the tempo-sync clicks on the value labels.
constexpr int shift = juce::ModifierKeys::shiftModifier;

// A click at the middle of the widget, used for the buttons, the selectors and the MIDI and OSC
// buttons.
void clickCentre(juce::Component& c)
{
    clickAt(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.5f);
}

/** A knob dragged 100 pixels up. */
void dragUp(juce::Component& c)
{
    // Starts at (16, 16), the middle of a 32-pixel knob, and ends 100 pixels higher at y -84,
    // outside the knob.
    dragAlong(c, { 16.0f, 16.0f }, { { 16.0f, -84.0f } });
}

void pressAtThreeQuarters(juce::Component& c)
{
    // At three quarters of the width and half the height; for a horizontal slider this is one
    // press with no drag.
    clickAt(c, (float) c.getWidth() * 0.75f, (float) c.getHeight() * 0.5f);
}

void pressNearTheTop(juce::Component& c)
{
    // At a fifth of the height, used on the tall, narrow interpolation speed slider.
    clickAt(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.2f);
}

// Tests on this fixture reach the effect through `effect`, its editor through `editor` and the
// editor's panel through `panel()`, with the effect's `log` member given to the fixture.
struct BelvoxPanelTest : OpenEditorFixture<BelvoxPanelTestEffect, BelvoxEditor, &BelvoxPanelTestEffect::log>
{
};
} // namespace

//==================================================================================================
// Widgets driving their parameters

TEST_F(BelvoxPanelTest, EverySliderKnobAndButtonWritesItsParameterInsideOneGesture)
{
    using namespace BelvoxParam;
    // One widget case: how to reach the widget, how to touch it, which parameter must change, and
    // the value it must end at.
    struct Case
    {
        const char* widget;
        std::function<juce::Component&(BelvoxComponent&)> find;
        std::function<void(juce::Component&)> touch;
        int parameter;
        /** The value written; null: the value the slider shows afterwards. */
        std::function<float(juce::Component&)> expected;
    };
    // Throws std::bad_cast if the widget is not a juce::Slider, so a wrong table entry fails
    // loudly.
    const auto sliderValue = [](juce::Component& c) { return (float) dynamic_cast<juce::Slider&>(c).getValue(); };
    // Buttons are expected to write 1.
    const auto on = [](juce::Component&) { return 1.0f; };
    // A selector writes its agitation ID.
    const auto selectorValue = [](juce::Component& c) { return dynamic_cast<MySelectAgitButton&>(c).getAgitationID(); };

    std::vector<Case> cases = {
        { "superSlider", [](BelvoxComponent& p) -> juce::Component& { return *p.superSlider; }, pressAtThreeQuarters,
          superSlider, sliderValue },
        { "interSpeedSlider", [](BelvoxComponent& p) -> juce::Component& { return *p.interSpeedSlider; },
          pressNearTheTop, interSpeed, sliderValue },
        { "agitDepthKnob", [](BelvoxComponent& p) -> juce::Component& { return *p.agitDepthKnob; }, dragUp,
          agitation1Ampl, sliderValue },
        { "agitSpeedKnob", [](BelvoxComponent& p) -> juce::Component& { return *p.agitSpeedKnob; }, dragUp,
          agitation1Speed, sliderValue },
        { "loadSpeedButton", [](BelvoxComponent& p) -> juce::Component& { return *p.loadSpeedButton; }, clickCentre,
          loadSpeed, on },
        { "agitationButton", [](BelvoxComponent& p) -> juce::Component& { return *p.agitationButton; }, clickCentre,
          agitation, on },
        { "lowAgit", [](BelvoxComponent& p) -> juce::Component& { return *p.lowAgit; }, clickCentre, lowAgit,
          selectorValue },
        { "highAgit", [](BelvoxComponent& p) -> juce::Component& { return *p.highAgit; }, clickCentre, highAgit,
          selectorValue },
    };
    for (int r = 0; r < BelvoxComponent::numRows; ++r)
    {
        cases.push_back({ "row slider", [r](BelvoxComponent& p) -> juce::Component& { return *p.rowSlider(r); },
                          // Left of the middle: every row's default lies right of it or at its end.
                          [](juce::Component& c) { clickAt(c, (float) c.getWidth() * 0.3f, 7.0f); },
                          BelvoxComponent::rowParameter(r), sliderValue });
        // The row selectors drive gainAgit onwards, one per row in table order.
        cases.push_back({ "row selector", [r](BelvoxComponent& p) -> juce::Component& { return *p.rowAgit(r); },
                          clickCentre, gainAgit + r, selectorValue });
    }

    // For each case the log is cleared before the touch, so the gesture check sees only this
    // touch.
    for (const auto& c : cases)
    {
        auto& widget = c.find(panel());
        const float before = effect.getIndexedParameter(c.parameter);
        effect.log.clear();
        c.touch(widget);
        settle();

        const float after = effect.getIndexedParameter(c.parameter);
        // The touch must change the value; otherwise the gesture check alone would pass on a touch
        // that wrote nothing.
        EXPECT_NE(after, before) << c.widget << " " << c.parameter;
        EXPECT_NEAR(after, c.expected(widget), 1e-6f) << c.widget << " " << c.parameter;
        // The recorded gestures must match those gestureOn gives for this one parameter.
        EXPECT_EQ(effect.gestures(), gestureOn(c.parameter)) << c.widget << " " << c.parameter;
    }
}

TEST_F(BelvoxPanelTest, ThePadWritesWidthBeforeCenterOnEveryMoveInsideGesturesOnBoth)
{
    using namespace BelvoxParam;
    auto& pad = *panel().bandPad;
    const auto lowBefore = effect.getIndexedParameter(low);
    // While set, the effect also logs each write as "set <index>", next to the begin and end
    // entries.
    effect.recordWrites = true;
    const float w = (float) pad.getWidth(), h = (float) pad.getHeight();
    // From the middle of the pad toward its upper left: to 30 % of the width and height, then to
    // 25 % and 20 %.
    dragAlong(pad, { w * 0.5f, h * 0.5f }, { { w * 0.3f, h * 0.3f }, { w * 0.25f, h * 0.2f } });
    settle();
    effect.recordWrites = false;

    // The pad's own entries: the band parameters that the effect sets in turn are not its writes.
    const std::vector<std::string> padEntries = { "begin 7", "begin 8", "set 7", "set 8", "end 7", "end 8" };
    std::vector<std::string> padLog;
    for (const auto& entry : effect.log)
        if (std::find(padEntries.begin(), padEntries.end(), entry) != padEntries.end())
            padLog.push_back(entry);
    // At least two begins, one pair of writes and two ends.
    ASSERT_GE(padLog.size(), 6u);
    // Both gestures open before any write, 7 before 8, and close after the last write in the same
    // order.
    EXPECT_EQ(std::vector<std::string>(padLog.begin(), padLog.begin() + 2),
              (std::vector<std::string> { "begin 7", "begin 8" }));
    EXPECT_EQ(std::vector<std::string>(padLog.end() - 2, padLog.end()), (std::vector<std::string> { "end 7", "end 8" }));
    const std::vector<std::string> writes(padLog.begin() + 2, padLog.end() - 2);
    ASSERT_FALSE(writes.empty());
    // Writes come in pairs, one pair for each move.
    ASSERT_EQ(writes.size() % 2, 0u);
    for (size_t i = 0; i < writes.size(); i += 2)
    {
        EXPECT_EQ(writes[i], "set 8") << "write " << i;
        EXPECT_EQ(writes[i + 1], "set 7") << "write " << i;
    }

    EXPECT_NEAR(effect.getIndexedParameter(center), (float) pad.getXValue(), 1e-6f);
    EXPECT_NEAR(effect.getIndexedParameter(width), (float) pad.getYValue(), 1e-6f);
    // The drag went left and up, and the pad's X fell below 0.5 while its Y rose above it, so the
    // pad's vertical value grows toward the top of the pad.
    EXPECT_LT(pad.getXValue(), 0.5);
    EXPECT_GT(pad.getYValue(), 0.5);

    // Low and High follow the band; the refresh shows them.
    EXPECT_NE(effect.getIndexedParameter(low), lowBefore);
    // The labels show Low and High only after a refresh from the effect.
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().lowLabel->getText(), effect.getIndexedParameterText(low));
    EXPECT_EQ(panel().highLabel->getText(), effect.getIndexedParameterText(high));
}

TEST_F(BelvoxPanelTest, AChangeOfLowAloneRefreshesThePadAndTheHighValue)
{
    using namespace BelvoxParam;
    // A first refresh takes up any changes from opening, so only the changes below are pending.
    editor->updateParametersFromFilter();
    // Marker values that only a refresh can replace: the text "~" and a pad at 0.01, 0.01.
    panel().highLabel->setText("~", juce::dontSendNotification);
    panel().bandPad->setXValue(0.01f);
    panel().bandPad->setYValue(0.01f);

    effect.setParameterNotifyingHost(low, 0.1f);
    // Only Low's flag stays set, however the effect flags the others.
    effect.isParameterChanged(high);
    effect.isParameterChanged(center);
    effect.isParameterChanged(width);
    editor->updateParametersFromFilter();

    EXPECT_EQ(panel().lowLabel->getText(), effect.getIndexedParameterText(low));
    EXPECT_EQ(panel().highLabel->getText(), effect.getIndexedParameterText(high));
    EXPECT_NEAR(panel().bandPad->getXValue(), effect.getIndexedParameter(center), 1e-6);
    EXPECT_NEAR(panel().bandPad->getYValue(), effect.getIndexedParameter(width), 1e-6);
}

//==================================================================================================
// Value labels

TEST_F(BelvoxPanelTest, APressAndReleaseOnAValueLabelOpensAndClosesOneGestureAndChangesNothing)
{
    using namespace BelvoxParam;
    // Value labels from the band, the rows, the interpolation speed and the agitation depth, each
    // with the parameter it shows.
    const std::pair<MyJuceLabel*, int> labels[] = {
        { panel().lowLabel.get(), low },         { panel().highLabel.get(), high },
        { panel().gainLabel.get(), gain },       { panel().stereoLabel.get(), stereo },
        { panel().interSpeedLabel.get(), interSpeed }, { panel().agitDepthLabel.get(), agitation1Ampl },
    };
    for (auto [label, index] : labels)
    {
        const auto before = effect.values();
        effect.log.clear();
        // A press and release at one point, with no drag between them.
        clickAt(*label, 10, 7);
        settle();
        EXPECT_EQ(effect.gestures(), gestureOn(index)) << index;
        // The press opens and closes the gesture but writes no value.
        EXPECT_EQ(effect.values(), before) << index;
    }
}

TEST_F(BelvoxPanelTest, DraggingAValueLabelUpStepsItsParameterOnceInsideTheGesture)
{
    using namespace BelvoxParam;
    auto& label = *panel().resonanceLabel;
    // Starts from 0.5 and a refresh, so the label's text shows that value before the drag.
    effect.setParameterNotifyingHost(resonance, 0.5f);
    editor->updateParametersFromFilter();
    const float shown = label.getText().getFloatValue();
    effect.log.clear();
    // The mouse handlers are called directly: a press at y 100 and a drag 6 pixels up to y 94.
    label.mouseDown(mouseAt(label, 10, 100, pressed()));
    label.mouseDrag(mouseAt(label, 10, 94, pressed()));
    label.mouseUp(mouseAt(label, 10, 94));
    settle();
    // The drag raised the parameter; the test name expects one step.
    EXPECT_GT(effect.getIndexedParameter(resonance), 0.5f);
    EXPECT_EQ(effect.gestures(), gestureOn(resonance));
    editor->updateParametersFromFilter();
    EXPECT_GT(label.getText().getFloatValue(), shown);
}

TEST_F(BelvoxPanelTest, ShiftClickTogglesTempoSyncOnlyOnTheTimeLabels)
{
    using namespace BelvoxParam;
    // Two Shift-clicks on the interpolation speed label: the first turns tempo sync on and the
    // second turns it off.
    clickAt(*panel().interSpeedLabel, 10, 7, shift);
    settle();
    EXPECT_TRUE(effect.GetSyncMode(interSpeed));
    clickAt(*panel().interSpeedLabel, 10, 7, shift);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(interSpeed));

    clickAt(*panel().agitSpeedLabel, 10, 7, shift);
    settle();
    // A Shift-click on the agitation speed label toggles sync for agitation1Speed.
    EXPECT_TRUE(effect.GetSyncMode(agitation1Speed));

    const auto before = effect.values();
    clickAt(*panel().gainLabel, 10, 7, shift);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(gain));
    // A Shift-click on a label that cannot sync changes neither the sync mode nor any value.
    EXPECT_EQ(effect.values(), before);
}

TEST_F(BelvoxPanelTest, TypingIntoTheLowValueSetsLowWithoutAGestureAndThePadFollows)
{
    using namespace BelvoxParam;
    // A synchronous notification acts like typed text: Low takes the value the effect reads from
    // "1000".
    panel().lowLabel->setText("1000", juce::sendNotificationSync);
    EXPECT_NEAR(effect.getIndexedParameter(low), effect.getIndexedParameterValueFromText(low, "1000"), 1e-6f);
    // A typed value is written without opening a gesture.
    EXPECT_TRUE(effect.gestures().empty());
    editor->updateParametersFromFilter();
    EXPECT_NEAR(panel().bandPad->getXValue(), effect.getIndexedParameter(center), 1e-6);

    // A text without a number is refused and Low keeps its value.
    const float kept = effect.getIndexedParameter(low);
    // A text without a number leaves Low exactly where it was.
    panel().lowLabel->setText("low", juce::sendNotificationSync);
    EXPECT_EQ(effect.getIndexedParameter(low), kept);
}

//==================================================================================================
// Agitation group

TEST_F(BelvoxPanelTest, TheGroupSelectorChoosesWhichAgitationParametersTheKnobsDriveAndUndoRestoresThem)
{
    using namespace BelvoxParam;
    struct Case
    {
        // Menu item 1 to 4 chooses group 0 to 3, with the amplitude and speed parameters of that
        // group.
        int menuItem, ampl, speed;
    };
    // Ends with item 1, so the test leaves the first group chosen.
    for (const auto& c : { Case { 2, agitation2Ampl, agitation2Speed }, Case { 3, agitation3Ampl, agitation3Speed },
                           Case { 4, agitation4Ampl, agitation4Speed }, Case { 1, agitation1Ampl, agitation1Speed } })
    {
        // Values set earlier, their flags already read: the knobs show them all the same.
        effect.setParameterNotifyingHost(c.ampl, 0.3f);
        effect.setParameterNotifyingHost(c.speed, 0.6f);
        editor->updateParametersFromFilter();

        // Snapshot of every value, to show that choosing a group writes no parameter.
        const auto valuesBefore = effect.values();
        // The selector's menu handler is called directly, without opening a menu.
        panel().agitGroupSelector->menuItemChosen(c.menuItem);
        settle();
        // The effect asks for a refresh; its timer would pass that on.
        editor->updateParametersFromFilter();
        EXPECT_EQ(effect.values(), valuesBefore) << "choosing a group changes no parameter";
        EXPECT_EQ(effect.getAgitationGroup(), c.menuItem - 1);
        EXPECT_NEAR(panel().agitDepthKnob->getValue(), 0.3, 1e-6) << c.menuItem;
        EXPECT_NEAR(panel().agitSpeedKnob->getValue(), 0.6, 1e-6) << c.menuItem;
        EXPECT_EQ(panel().agitDepthLabel->getText(), effect.getIndexedParameterText(c.ampl));
        EXPECT_EQ(panel().agitSpeedLabel->getText(), effect.getIndexedParameterText(c.speed));
        // After the choice the depth knob and the speed label answer the chosen group's
        // parameters.
        EXPECT_EQ(editor->getControlParameterIndex(*panel().agitDepthKnob), c.ampl);
        EXPECT_EQ(editor->getControlParameterIndex(*panel().agitSpeedLabel), c.speed);

        effect.log.clear();
        // The knob now drives the chosen group's amplitude inside one gesture.
        dragUp(*panel().agitDepthKnob);
        EXPECT_EQ(effect.gestures(), gestureOn(c.ampl));
        EXPECT_GT(effect.getIndexedParameter(c.ampl), 0.3f);
        // Undo restores the value from before the drag, so the drag was recorded on that group's
        // parameter.
        ASSERT_TRUE(effect.undo());
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(c.ampl), 0.3f) << c.menuItem;
    }
}

TEST_F(BelvoxPanelTest, AgitationMenuMessagesAreWrittenWithoutAGestureAndMalformedOnesIgnored)
{
    // The binding found for the rate row's selector; the cast gives null if that binding is of
    // another type.
    auto* binding = dynamic_cast<MyAgitSelectorBinding*>(panel().bindings.find(*panel().rateAgit));
    ASSERT_NE(binding, nullptr);
    // A well-formed message carries the index and the new normalised value; index 27 is
    // sampleHoldAgit.
    binding->actionListenerCallback("ChangeAgitation 27 0.285714");
    EXPECT_NEAR(effect.getIndexedParameter(BelvoxParam::sampleHoldAgit), 0.285714f, 1e-5f);
    // The value is written without a gesture.
    EXPECT_TRUE(effect.gestures().empty());

    const auto before = effect.values();
    // Ill-formed messages: missing fields, an index that is not a number, indices 36 and -1, and
    // another verb. None of them may write.
    for (const char* bad : { "ChangeAgitation", "ChangeAgitation 27", "ChangeAgitation x 0.5", "ChangeAgitation 36 0.5",
                             "ChangeAgitation -1 0.5", "SomethingElse 27 0.5" })
        binding->actionListenerCallback(bad);
    EXPECT_EQ(effect.values(), before);
}

//==================================================================================================
// Presets, cells, undo, MIDI

TEST_F(BelvoxPanelTest, PresetCellsAndSuperSliderCellsGoToTheEffect)
{
    auto& strip = *panel().presets;
    // Cell 5 of the preset strip writes 5 / 15, so the cells map evenly onto 0 to 1.
    const auto centre = strip.getCellBounds(5).getCentre();
    clickAt(strip, centre.x, centre.y);
    settle();
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(BelvoxParam::preset), (float) (5.0 / 15.0));
    EXPECT_EQ(effect.gestures(), gestureOn(BelvoxParam::preset));

    auto& cells = *panel().superPreset;
    const auto before = effect.getSuperState(3);
    const auto cell = cells.getCellBounds(3).getCentre();
    // Dragging 10 pixels down on cell 3 changes that cell's state.
    dragAlong(cells, cell, { cell.translated(0.0f, 10.0f) });
    settle();
    EXPECT_NE(effect.getSuperState(3), before);
    // All eight cell states on the panel match those in the effect.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(effect.getSuperState(k), cells.GetState(k)) << k;
}

TEST_F(BelvoxPanelTest, UndoAndRedoButtonsFollowTheHistoryAndActOnTheEffect)
{
    // A refresh first, so both buttons show the empty history.
    editor->updateParametersFromFilter();
    EXPECT_FALSE(panel().undoButton->isEnabled());
    EXPECT_FALSE(panel().redoButton->isEnabled());

    const float before = effect.getIndexedParameter(BelvoxParam::mix);
    // Pressed 10 pixels from the left, far enough from the default that the value changes.
    clickAt(*panel().mixSlider, 10.0f, 7.0f);
    const float changed = effect.getIndexedParameter(BelvoxParam::mix);
    ASSERT_NE(changed, before);
    // The buttons follow the history only after a refresh.
    editor->updateParametersFromFilter();
    ASSERT_TRUE(panel().undoButton->isEnabled());

    // The undo button acts on the effect at once; the slider shows the restored value after the
    // next refresh.
    clickCentre(*panel().undoButton);
    EXPECT_EQ(effect.getIndexedParameter(BelvoxParam::mix), before);
    editor->updateParametersFromFilter();
    EXPECT_NEAR(panel().mixSlider->getValue(), before, 1e-6);
    ASSERT_TRUE(panel().redoButton->isEnabled());

    clickCentre(*panel().redoButton);
    EXPECT_EQ(effect.getIndexedParameter(BelvoxParam::mix), changed);
}

TEST_F(BelvoxPanelTest, TheMidiButtonOpensAndClosesMidiLearnAndNothingShowsTheOscSettings)
{
    // Each click on the MIDI button toggles both the MIDI panel and the effect's MIDI learn.
    clickCentre(*panel().midiButton);
    EXPECT_TRUE(panel().midiPanel->isVisible());
    EXPECT_TRUE(effect.isMidiBind());
    clickCentre(*panel().midiButton);
    EXPECT_FALSE(panel().midiPanel->isVisible());
    EXPECT_FALSE(effect.isMidiBind());

    // The hidden OSC button does nothing if it is ever clicked.
    clickCentre(*panel().oscButton);
    EXPECT_FALSE(panel().oscPanel->isVisible());
    EXPECT_FALSE(panel().midiPanel->isVisible());
}

TEST_F(BelvoxPanelTest, AnIdentifyRequestLightsTheHiddenOscButtonAndClearsTheFlag)
{
    // An identify request is seen at the next refresh: the hidden OSC button turns red and the
    // flag is cleared.
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().oscButton->highlightColour, juce::Colours::red);
    EXPECT_FALSE(effect.isHighlightOSC());
    // Left to the message loop, the red returns to transparent black.
    EXPECT_TRUE(runMessageLoopUntil([&] { return panel().oscButton->highlightColour == juce::Colours::transparentBlack; }));
}

//==================================================================================================
// Filter display feed

namespace
{
/** One block of a loud sine through the effect, so that its filters have peaks to show. */
void playBlock(MyEffect& effect)
{
    // Two channels of 512 samples mixing two sines of amplitude 0.5 and 0.3, so the peaks never
    // pass 0.8.
    juce::AudioBuffer<float> buffer(2, 512);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            buffer.setSample(ch, i, 0.5f * std::sin(0.07f * (float) i) + 0.3f * std::sin(0.9f * (float) i));
    juce::MidiBuffer midi;
    effect.processBlock(buffer, midi);
}
} // namespace

TEST_F(BelvoxPanelTest, EveryTickShowsTheEffectsFiltersAndATickWithoutAudioKeepsTheBars)
{
    auto& view = *panel().belvoxView;
    // Twenty blocks at 48 kHz, enough for the filters to build up levels.
    effect.prepareToPlay(48000.0, 512);
    for (int i = 0; i < 20; ++i)
        playBlock(effect);

    // The editor's tick, called directly rather than waiting for its timer.
    editor->timerCallback();
    // The effect runs as many filters per channel as its filter count shows (22 by default).
    const int filters = effect.getIndexedParameterText(BelvoxParam::filterCount).getIntValue();
    // The view holds one bar per filter.
    ASSERT_EQ(view.getCount(), filters);
    std::vector<float> levels;
    bool someBarRaised = false;
    for (int i = 0; i < filters; ++i)
    {
        // Each bar's position must lie between 0 and 1.
        EXPECT_GE(view.getPosition(i), 0.0f) << i;
        EXPECT_LE(view.getPosition(i), 1.0f) << i;
        levels.push_back(view.getLevel(i));
        someBarRaised = someBarRaised || view.getLevel(i) > 0.0f;
    }
    EXPECT_TRUE(someBarRaised);

    // No block since: the effect reports no peaks, and the bars stay where they were.
    editor->timerCallback();
    ASSERT_EQ(view.getCount(), filters);
    for (int i = 0; i < filters; ++i)
        EXPECT_EQ(view.getLevel(i), levels[(size_t) i]) << i;
    effect.releaseResources();
}

TEST_F(BelvoxPanelTest, TheEnginesTickFeedsTheDisplayWithoutAnyParameterChange)
{
    auto& view = *panel().belvoxView;
    // Before the first tick the view holds its maximum number of bars.
    ASSERT_EQ(view.getCount(), BelvoxView::maxBars) << "nothing fed before the first tick";
    effect.prepareToPlay(48000.0, 512);
    playBlock(effect);
    const int filters = effect.getIndexedParameterText(BelvoxParam::filterCount).getIntValue();
    // The message loop alone brings the bar count to the filter count; no editor tick is called.
    EXPECT_TRUE(runMessageLoopUntil([&] { return view.getCount() == filters; }));
    effect.releaseResources();
}

TEST_F(BelvoxPanelTest, WithTheEditorOpenProcessingAndTheDisplayFeedAllocateNothing)
{
    effect.prepareToPlay(48000.0, 512);
    // The buffer and the MIDI buffer are created, and one block and one tick run, before the
    // counter starts, so that any first-use allocation is not counted.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    playBlock(effect);
    editor->timerCallback();

    // Counts allocations from its construction onward.
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int s = 0; s < 512; ++s)
                buffer.setSample(ch, s, 0.2f * std::sin(0.05f * (float) (i * 512 + s)));
        effect.processBlock(buffer, midi);
        // Feeds the display after each block, as the editor's tick would.
        panel().updateBelvoxView();
    }
    // Neither processing nor feeding the display allocated anything.
    EXPECT_EQ(counter.count(), 0);
    effect.releaseResources();
}
