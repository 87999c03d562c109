// What the Lumeria panel does when the user touches it, and how it follows the effect: the band
// edges that never cross, the pads' two parameters, the command buttons' press and release, the
// switches, selectors and preset strip, the agitation group, the value labels' steps, and a
// refresh that touches only what changed. Through an effect that records its gestures and writes.

#include "LumeriaEditorTestSupport.h"

#include "editor/MyAgitSelectorBinding.h"
#include "engine/MyValueFunctions.h"

#include "../../editor/EditorTestSupport.h"
#include "MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace zarqtest;
using namespace LumeriaParam;

namespace
{
using Entries = std::vector<std::string>;

// Presses and releases at the component's middle, for buttons and selectors where only the click
// counts, not where it lands.
void clickCentre(juce::Component& c)
{
    clickAt(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.5f);
}

/** A knob dragged 100 pixels up. */
void dragUp(juce::Component& c)
{
    // The drag starts at (16, 16) and ends at (16, -84), 100 pixels higher; the knob tests below
    // expect the value to rise from this.
    dragAlong(c, { 16.0f, 16.0f }, { { 16.0f, -84.0f } });
}

/** One step of a value label's vertical drag: up (+1) or down (-1). */
void stepLabel(juce::Component& label, int direction)
{
    // The press is at y = 100 and the drag goes to 94 for +1 or 106 for -1, released there. The
    // sync test below expects exactly one inc or dec per call, so this 6-pixel move counts as one
    // step.
    label.mouseDown(mouseAt(label, 10, 100, pressed()));
    label.mouseDrag(mouseAt(label, 10, 100.0f - 6.0f * (float) direction, pressed()));
    label.mouseUp(mouseAt(label, 10, 100.0f - 6.0f * (float) direction));
}

std::string set(int index, float value)
{
    // Formats like the effect's log with four decimals, e.g. set(3, 0.25f) gives "set 3 0.2500".
    // Comparisons are exact strings, so an expected value only matches if it rounds to the same
    // four digits.
    return "set " + std::to_string(index) + " " + juce::String(value, 4).toStdString();
}

std::string begin(int index)
{
    return "begin " + std::to_string(index);
}

std::string end(int index)
{
    return "end " + std::to_string(index);
}

/** The value one text step of `step` gives from `text`, read back by `parse`. */
float stepped(const juce::String& text, void (*step)(char*, bool), float (*parse)(char*, float*))
{
    // The zeroed 18-byte buffer with at most 17 bytes copied always leaves a terminator, even for
    // a longer text. The step edits the text in place and the parser reads the result back; its
    // second output is not used.
    char buffer[18] = {};
    std::strncpy(buffer, text.toRawUTF8(), sizeof(buffer) - 1);
    step(buffer, false);
    float unused = 0.0f;
    return parse(buffer, &unused);
}
} // namespace

//==================================================================================================
// Band edges and pads

TEST_F(LumeriaEditorTest, AChannelsHighAndLowSlidersStopAtEachOtherAndSendTheHeldValue)
{
    // Each case moves one edge past its partner: a press at 0.2 of the width takes High under Low
    // (0.45), and one at 0.9 takes Low over High (0.65).
    struct Case
    {
        const char* what;
        std::function<MyJuceSlider&(LumeriaComponent&)> moved;
        std::function<MyJuceSlider&(LumeriaComponent&)> other;
        int index;
        float pressAt; // fraction of the width
    };
    const Case cases[] = {
        { "left High below Low", [](LumeriaComponent& p) -> MyJuceSlider& { return *p.leftHighSlider; },
          [](LumeriaComponent& p) -> MyJuceSlider& { return *p.leftLowSlider; }, lHigh, 0.2f },
        { "left Low above High", [](LumeriaComponent& p) -> MyJuceSlider& { return *p.leftLowSlider; },
          [](LumeriaComponent& p) -> MyJuceSlider& { return *p.leftHighSlider; }, lLow, 0.9f },
        { "right High below Low", [](LumeriaComponent& p) -> MyJuceSlider& { return *p.rightHighSlider; },
          [](LumeriaComponent& p) -> MyJuceSlider& { return *p.rightLowSlider; }, rHigh, 0.2f },
        { "right Low above High", [](LumeriaComponent& p) -> MyJuceSlider& { return *p.rightLowSlider; },
          [](LumeriaComponent& p) -> MyJuceSlider& { return *p.rightHighSlider; }, rLow, 0.9f },
    };
    for (const auto& c : cases)
    {
        // Both channels are reset each round, Low first, because an earlier case leaves an edge
        // where it stopped; after the first case left High sits at 0.45.
        for (int channel : { 0, channelStride })
        {
            effect.setParameterNotifyingHost(lLow + channel, 0.45f);
            effect.setParameterNotifyingHost(lHigh + channel, 0.65f);
        }
        // The refresh makes the sliders show the reset edges, so the partner slider's value read
        // next is the 0.45 or 0.65 just written.
        editor->updateParametersFromFilter();
        auto& slider = c.moved(panel());
        const float held = (float) c.other(panel()).getValue();
        // The log is emptied after the reset, and writes are recorded only around the click, so
        // only the click's own gesture and writes are counted.
        effect.log.clear();
        effect.recordWrites = true;
        clickAt(slider, (float) slider.getWidth() * c.pressAt, 8.0f);
        effect.recordWrites = false;

        EXPECT_EQ(slider.getValue(), held) << c.what;
        const auto entries = effect.entriesOn(c.index);
        // Begin, at least one write, then end. Every write in between must be the held value, so
        // the slider never sends a crossing value, even for a moment.
        ASSERT_GE(entries.size(), 3u) << c.what;
        EXPECT_EQ(entries.front(), begin(c.index)) << c.what;
        EXPECT_EQ(entries.back(), end(c.index)) << c.what;
        for (size_t i = 1; i + 1 < entries.size(); ++i)
            EXPECT_EQ(entries[i], set(c.index, held)) << c.what;
        EXPECT_NEAR(effect.getIndexedParameter(c.index), held, 1e-6f) << c.what;
    }

    // Between the other edge and its end a slider moves freely.
    auto& high = *panel().leftHighSlider;
    // After the loop the left edges are back at Low 0.45, High 0.65, since the last two cases
    // touch only the right channel. A press at 0.9 is above Low, so High follows the mouse.
    clickAt(high, (float) high.getWidth() * 0.9f, 8.0f);
    EXPECT_GT(high.getValue(), 0.8);
    EXPECT_NEAR(effect.getIndexedParameter(lHigh), (float) high.getValue(), 1e-6f);
}

TEST_F(LumeriaEditorTest, APadWritesBandWidthThenCenterInsideGesturesOpenedOnCenterThenBandWidth)
{
    // Each pad drives two parameters: its horizontal value is the channel's Center, its vertical
    // value the BandWidth.
    for (auto [pad, x, y] : { std::make_tuple(panel().leftPad.get(), lCenter, lBandWidth),
                              std::make_tuple(panel().rightPad.get(), rCenter, rBandWidth) })
    {
        effect.log.clear();
        effect.recordWrites = true;
        const float w = (float) pad->getWidth(), h = (float) pad->getHeight();
        dragAlong(*pad, { w * 0.5f, h * 0.5f }, { { w * 0.3f, h * 0.3f }, { w * 0.25f, h * 0.2f } });
        effect.recordWrites = false;

        // Keeps only this pad's gestures and writes, dropping any other entries the drag may
        // cause.
        Entries padLog;
        const auto bx = begin(x), by = begin(y), ex = end(x), ey = end(y);
        const auto sx = "set " + std::to_string(x) + " ", sy = "set " + std::to_string(y) + " ";
        for (const auto& entry : effect.log)
            if (entry == bx || entry == by || entry == ex || entry == ey || entry.rfind(sx, 0) == 0
                || entry.rfind(sy, 0) == 0)
                padLog.push_back(entry);
        // Six is the least possible: two begins, one pair of writes and two ends.
        ASSERT_GE(padLog.size(), 6u);
        EXPECT_EQ(Entries(padLog.begin(), padLog.begin() + 2), (Entries { bx, by }));
        EXPECT_EQ(Entries(padLog.end() - 2, padLog.end()), (Entries { ex, ey }));
        // Between the opening and closing pairs, writes come in pairs, BandWidth (the y parameter)
        // before Center (the x parameter). The loop stops short of the two closing entries.
        for (size_t i = 2; i + 2 < padLog.size(); i += 2)
        {
            EXPECT_EQ(padLog[i].rfind(sy, 0), 0u) << "write " << i << ": " << padLog[i];
            EXPECT_EQ(padLog[i + 1].rfind(sx, 0), 0u) << "write " << i << ": " << padLog[i + 1];
        }
        EXPECT_NEAR(effect.getIndexedParameter(x), (float) pad->getXValue(), 1e-6f);
    }
}

//==================================================================================================
// Buttons, selectors, preset strip

TEST_F(LumeriaEditorTest, ButtonsWriteTheirParameterInsideGesturesAndCommandsSendOneThenZero)
{
    struct Case
    {
        const char* what;
        std::function<juce::Component&(LumeriaComponent&)> find;
        int index;
        Entries expected;
    };
    // A command button opens two gestures, 1 on press and 0 on release. A toggle opens one gesture
    // with its new state.
    const auto command = [](int i) {
        return Entries { begin(i), set(i, 1.0f), end(i), begin(i), set(i, 0.0f), end(i) };
    };
    const auto toggled = [](int i, float v) { return Entries { begin(i), set(i, v), end(i) }; };
    // The cases share one effect and are not reset, so "Link on" and "Link off" depend on their
    // order: the second click on the same button turns Link back off.
    const Case cases[] = {
        { "Flip", [](LumeriaComponent& p) -> juce::Component& { return *p.flipButton; }, flip, command(flip) },
        { "L->R", [](LumeriaComponent& p) -> juce::Component& { return *p.copyLeftButton; }, copyLeftToRight,
          command(copyLeftToRight) },
        { "R->L", [](LumeriaComponent& p) -> juce::Component& { return *p.copyRightButton; }, copyRightToLeft,
          command(copyRightToLeft) },
        { "Link on", [](LumeriaComponent& p) -> juce::Component& { return *p.linkButton; }, LumeriaParam::link,
          toggled(LumeriaParam::link, 1.0f) },
        { "Link off", [](LumeriaComponent& p) -> juce::Component& { return *p.linkButton; }, LumeriaParam::link,
          toggled(LumeriaParam::link, 0.0f) },
        { "left reject", [](LumeriaComponent& p) -> juce::Component& { return *p.leftPassReject; }, lReject,
          toggled(lReject, 1.0f) },
        { "right reject", [](LumeriaComponent& p) -> juce::Component& { return *p.rightPassReject; }, rReject,
          toggled(rReject, 1.0f) },
        { "M", [](LumeriaComponent& p) -> juce::Component& { return *p.loadSpeedButton; }, loadSpeed,
          toggled(loadSpeed, 1.0f) },
        { "agitation on", [](LumeriaComponent& p) -> juce::Component& { return *p.agitationButton; }, agitation,
          toggled(agitation, 1.0f) },
    };
    for (const auto& c : cases)
    {
        effect.log.clear();
        effect.recordWrites = true;
        clickCentre(c.find(panel()));
        effect.recordWrites = false;
        EXPECT_EQ(effect.entriesOn(c.index), c.expected) << c.what;
    }
    // The left pass/reject button was toggled on by its case. It still has "pass" as its button
    // text and keeps "reject" in onText.
    EXPECT_EQ(panel().leftPassReject->getButtonText(), "pass");
    EXPECT_EQ(panel().leftPassReject->onText, "reject");
}

TEST_F(LumeriaEditorTest, SelectorsWriteTheirAgitationInAGestureAndTheirMenuMessageWithout)
{
    // Pairs each agitation selector with the parameter it writes.
    const std::pair<MySelectAgitButton*, int> selectors[] = {
        { panel().leftCenterAgit.get(), leftCenterAgit }, { panel().leftBandAgit.get(), leftBandAgit },
        { panel().rightCenterAgit.get(), rightCenterAgit }, { panel().rightBandAgit.get(), rightBandAgit },
        { panel().mixAgit.get(), mixAgit },               { panel().leftGainAgit.get(), leftGainAgit },
        { panel().rightGainAgit.get(), rightGainAgit },
    };
    for (auto [selector, index] : selectors)
    {
        effect.log.clear();
        effect.recordWrites = true;
        clickCentre(*selector);
        effect.recordWrites = false;
        EXPECT_EQ(effect.entriesOn(index), (Entries { begin(index), set(index, selector->getAgitationID()), end(index) }))
            << index;
        // A non-zero ID shows the click chose an agitation, so the write checked above is not a
        // zero left from before.
        EXPECT_NE(selector->getAgitationID(), 0.0f) << index;
    }

    // The binding is found through the panel's binding table for the mix selector. A menu message
    // is then delivered straight to it.
    auto* binding = dynamic_cast<MyAgitSelectorBinding*>(panel().bindings.find(*panel().mixAgit));
    ASSERT_NE(binding, nullptr);
    effect.log.clear();
    binding->actionListenerCallback("ChangeAgitation 28 0.285714");
    // The value written is the last field of the message. This path writes without opening a
    // gesture, unlike the click above.
    EXPECT_NEAR(effect.getIndexedParameter(mixAgit), 0.285714f, 1e-5f);
    EXPECT_TRUE(effect.gestures().empty());
}

TEST_F(LumeriaEditorTest, ThePresetStripsModesReachTheEffect)
{
    struct Case
    {
        int action, cell;
        Entries expected;
    };
    // Loading cell 5 writes the preset parameter as 5/15, logged as 0.3333. The other actions
    // reach RecordingLumeria's SetPreset with modes 1 to 3, or its StopInterpolation.
    const Case cases[] = {
        { MyJucePresets::actionLoad, 5, { begin(preset), set(preset, (float) (5.0 / 15.0)), end(preset) } },
        { MyJucePresets::actionSave, 3, { "preset 3 1" } },
        { MyJucePresets::actionReset, 7, { "preset 7 2" } },
        { MyJucePresets::actionLoadAndMark, 9, { "preset 9 3" } },
        { MyJucePresets::actionStopInterpolation, 2, { "stop" } },
    };
    for (const auto& c : cases)
    {
        effect.log.clear();
        effect.recordWrites = true;
        auto& strip = *panel().presets;
        // The strip's last action and cell are set directly, and the change message is sent
        // synchronously, so the panel reacts before recording is turned off.
        strip.lastAction = c.action;
        strip.lastPreset = c.cell;
        strip.sendSynchronousChangeMessage();
        effect.recordWrites = false;

        Entries entries;
        for (const auto& entry : effect.log)
            if (entry.rfind("preset", 0) == 0 || entry == "stop" || entry.rfind(begin(preset), 0) == 0
                || entry.rfind("set 0 ", 0) == 0 || entry.rfind(end(preset), 0) == 0)
                entries.push_back(entry);
        // Loading a preset writes the program's values after the preset parameter, and the effect
        // goes on from the strip's call: only the strip's own entries, first, count here.
        if (c.action == MyJucePresets::actionLoad)
            entries = effect.entriesOn(preset);
        // Only the leading entries are compared, so whatever the effect writes after the strip's
        // call does not count. A shorter list still fails.
        entries.resize(std::min(entries.size(), c.expected.size()));
        EXPECT_EQ(entries, c.expected) << "action " << c.action;
    }
}

//==================================================================================================
// Agitation group and value labels

TEST_F(LumeriaEditorTest, TheChosenGroupsDepthAndSpeedAreWhatTheKnobsAndLabelsShowAndEdit)
{
    // Group 3's depth and speed are set before the group is chosen, so the knobs can only show
    // them by following the selection.
    effect.setParameterNotifyingHost(agitation3Ampl, 0.3f);
    effect.setParameterNotifyingHost(agitation3Speed, 0.6f);
    editor->updateParametersFromFilter();

    // Menu item 3 selects group index 2, as the next check shows.
    panel().agitGroupSelector->menuItemChosen(3); // "Agitation 3"
    settle();
    editor->updateParametersFromFilter();
    EXPECT_EQ(effect.getAgitationGroup(), 2);
    EXPECT_NEAR(panel().agitDepthKnob->getValue(), 0.3, 1e-6);
    EXPECT_NEAR(panel().agitSpeedKnob->getValue(), 0.6, 1e-6);
    EXPECT_EQ(panel().agitDepthLabel->getText(), effect.getIndexedParameterText(agitation3Ampl));
    EXPECT_EQ(panel().agitSpeedLabel->getText(), effect.getIndexedParameterText(agitation3Speed));

    effect.log.clear();
    // The drag opens its gesture on group 3's depth, not on another group's, so the knob is bound
    // to the chosen group.
    dragUp(*panel().agitDepthKnob);
    EXPECT_EQ(effect.gestures(), gestureOn(agitation3Ampl));
    EXPECT_GT(effect.getIndexedParameter(agitation3Ampl), 0.3f);
    effect.log.clear();
    dragUp(*panel().agitSpeedKnob);
    EXPECT_EQ(effect.gestures(), gestureOn(agitation3Speed));
    effect.log.clear();
    // A click on the speed label opens a gesture on group 3's speed as well.
    clickAt(*panel().agitSpeedLabel, 10, 7);
    settle();
    EXPECT_EQ(effect.gestures(), gestureOn(agitation3Speed));
}

TEST_F(LumeriaEditorTest, ALabelStepGoesThroughItsParametersTextStepAndTheTimeLabelsFollowTheTempo)
{
    // "Agitation 2" shown: one step down on the depth label lowers group 2's depth by one text step.
    panel().agitGroupSelector->menuItemChosen(2);
    settle();
    effect.setParameterNotifyingHost(agitation2Ampl, 0.5f);
    editor->updateParametersFromFilter();
    // The expected value comes from the same text step: group 2's shown depth, stepped down once
    // by DecAgitationAmpl and parsed back. The test therefore doesn't depend on the step size.
    const float expected = stepped(effect.getIndexedParameterText(agitation2Ampl), DecAgitationAmpl,
                                   AgitationAmplStrToFloat);
    effect.log.clear();
    stepLabel(*panel().agitDepthLabel, -1);
    settle();
    EXPECT_NEAR(effect.getIndexedParameter(agitation2Ampl), expected, 1e-6f);
    EXPECT_LT(effect.getIndexedParameter(agitation2Ampl), 0.5f);
    EXPECT_EQ(effect.gestures(), gestureOn(agitation2Ampl));

    // The interpolation time in tempo sync steps its note value, and opens no gesture.
    ASSERT_TRUE(effect.SetSyncMode(interSpeed, true));
    editor->updateParametersFromFilter();
    effect.log.clear();
    stepLabel(*panel().interSpeedLabel, 1);
    settle();
    stepLabel(*panel().interSpeedLabel, -1);
    settle();
    EXPECT_EQ(effect.log, (Entries { "inc 2", "dec 2" }));

    // Typed text goes through the parameter's parser, without a gesture.
    effect.log.clear();
    // Synchronous notification makes the label write at once. The expected value comes from the
    // effect's own parser, so the gain law is not restated here.
    panel().leftGainLabel->setText("-6", juce::sendNotificationSync);
    EXPECT_NEAR(effect.getIndexedParameter(lGain), effect.getIndexedParameterValueFromText(lGain, "-6"), 1e-6f);
    EXPECT_TRUE(effect.gestures().empty());
}

//==================================================================================================
// Refresh

TEST_F(LumeriaEditorTest, ARefreshShowsWhatChangedOnlyAndAlwaysTheProgressCellsAndHistory)
{
    editor->updateParametersFromFilter();
    auto& p = panel();
    // Marks on the widgets that a refresh of nothing must leave alone.
    p.leftHighLabel->setText("~", juce::dontSendNotification);
    p.mixLabel->setText("~", juce::dontSendNotification);
    p.leftHighSlider->setValue(0.01);
    p.leftPassReject->setToggleState(true, juce::dontSendNotification);
    p.leftBand->setValues(0.1f, 0.2f, true);
    p.rightBand->setValues(0.1f, 0.2f, true);

    // Interpolation position and super state are not parameters. The refresh must still copy them:
    // progress 0.4 and super cell 3 in state 2.
    effect.interpolationPosition = 0.4f;
    effect.setSuperState(3, 2);
    editor->updateParametersFromFilter();

    EXPECT_EQ(p.leftHighLabel->getText(), "~");
    EXPECT_EQ(p.mixLabel->getText(), "~");
    EXPECT_EQ(p.leftHighSlider->getValue(), 0.01);
    EXPECT_TRUE(p.leftPassReject->getToggleState());
    EXPECT_EQ(p.leftBand->getLow(), 0.1f);
    EXPECT_TRUE(p.rightBand->isReject());
    EXPECT_FLOAT_EQ(p.presets->getProgress(), 0.4f);
    EXPECT_EQ(p.superPreset->GetState(3), 2);
    // No gesture has finished yet, so undo stays disabled.
    EXPECT_FALSE(p.undoButton->isEnabled());

    // A change of the left Low alone: the left channel's widgets and band view, not the right's.
    effect.beginParameterChangeGesture(lLow);
    effect.setParameterNotifyingHost(lLow, 0.3f);
    effect.endParameterChangeGesture(lLow);
    editor->updateParametersFromFilter();
    // Left High did not change, yet its label and slider are rewritten: a change on one edge
    // refreshes the whole channel's widgets.
    EXPECT_EQ(p.leftHighLabel->getText(), effect.getIndexedParameterText(lHigh));
    EXPECT_NEAR(p.leftHighSlider->getValue(), effect.getIndexedParameter(lHigh), 1e-6);
    EXPECT_FALSE(p.leftPassReject->getToggleState());
    EXPECT_EQ(p.leftBand->getLow(), effect.getIndexedParameter(lLow));
    EXPECT_EQ(p.leftBand->getHigh(), effect.getIndexedParameter(lHigh));
    EXPECT_FALSE(p.leftBand->isReject());
    EXPECT_TRUE(p.rightBand->isReject()) << "the right channel did not change";
    EXPECT_EQ(p.mixLabel->getText(), "~");
    EXPECT_TRUE(p.undoButton->isEnabled());

    // A right-channel change redraws the right band. Its Low replaces the 0.1 mark from the
    // effect's value.
    effect.setParameterNotifyingHost(rReject, 1.0f);
    editor->updateParametersFromFilter();
    EXPECT_TRUE(p.rightBand->isReject());
    EXPECT_EQ(p.rightBand->getLow(), effect.getIndexedParameter(rLow));
    EXPECT_TRUE(p.rightPassReject->getToggleState());
}
