// The kit's widget bindings on the test effect: what a host listening to the effect sees of each
// widget's gestures, the refresh from the changed flags (which never reaches the host), the host
// highlight and the parameter-under-mouse query.

#include "EditorTestSupport.h"
#include "MessageLoop.h"
#include "TestPanel.h"

#include "MyBoundParameter.h"
#include "MyJucePopup.h"
#include "MyJuceSimpleTextButton.h"
#include "MyMomentaryButtonBinding.h"
#include "MyParameterBindings.h"
#include "MyPopupBinding.h"
#include "MySlider2DBinding.h"
#include "MySliderBinding.h"
#include "MyToggleButtonBinding.h"
#include "MyValueLabelBinding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zarqtest;

namespace
{
/** What a host hears from the effect: "begin i", "value i", "end i", in order. */
struct HostListener : juce::AudioProcessorListener
{
    // Each callback appends one string so a test can compare the whole ordered sequence. The float
    // value is dropped, and only the parameter index is kept.
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
    {
        events.push_back("value " + std::to_string(index));
    }
    // Changes to the processor as a whole are not part of the recorded sequence.
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back("begin " + std::to_string(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back("end " + std::to_string(index));
    }
    std::vector<std::string> events;
};

/** The test effect, recording the sync switches it is asked for. */
struct SyncRecordingEffect : EditorTestEffect
{
    // Records every requested (index, on) pair and reports success without switching any sync
    // state, so a test can check exactly which switches were asked for.
    bool SetSyncMode(int index, bool on) override
    {
        syncRequests.push_back({ index, on });
        return true;
    }
    std::vector<std::pair<int, bool>> syncRequests;
};

using P = TestEffect::Param;

// Builds one widget of each kind, binds each to a test-effect parameter, and runs one refresh
// before attaching the host listener, so every test starts with clear changed flags and an empty
// host log.
struct BindingTest : ::testing::Test
{
    BindingTest()
    {
        // The casts give the brace list a single element type, so one loop can add widgets of
        // different classes.
        for (juce::Component* c : { (juce::Component*) &slider, (juce::Component*) &label, (juce::Component*) &pad,
                                    (juce::Component*) &button, (juce::Component*) &popup, (juce::Component*) &knob })
            holder.addAndMakeVisible(c);
        slider.setBounds(0, 0, 200, 20);
        label.setBounds(0, 30, 60, 16);
        pad.setBounds(0, 50, 100, 100);
        button.setBounds(0, 160, 40, 14);
        popup.setBounds(0, 180, 60, 14);
        // The knob test drags 100 pixels upward from the centre, which this drag style turns into
        // a value change.
        knob.setSliderStyle(juce::Slider::RotaryVerticalDrag);
        knob.setBounds(0, 200, 32, 32);
        button.setParams("off", "on", true, true);
        // With three items, the popup's choices map onto 0, 0.5 and 1. Item 3 writes 1.0, and a
        // value of 0.5 shows index 1.
        for (auto* item : { "a", "b", "c" })
            popup.addItemText(item);
        // A syncable label turns a shift-click into a SetSyncMode request (see the shift-click
        // test).
        label.setSyncable(true);

        // The host sees these parameters by index: gain 0, delay 1, loadSpeed 5, agitation 6, and
        // the pad's interSpeed 4 and agitSpeed 7.
        bindings.add<MySliderBinding>(editor, slider, P::gain);
        bindings.add<MyValueLabelBinding>(editor, label, P::delay);
        bindings.add<MySlider2DBinding>(editor, pad, P::interSpeed, P::agitSpeed);
        bindings.add<MyToggleButtonBinding>(editor, button, P::loadSpeed);
        bindings.add<MyPopupBinding>(editor, popup, P::agitation);
        // The knob shows the parameter of the group chosen elsewhere: gain or delay.
        bindings.add<MySliderBinding>(editor, knob, MyBoundParameter({ P::gain, P::delay }, [this] { return group; }));

        // The engine sets up its changed flags, all set, at the first write; one pass reads them.
        effect.setParameterNotifyingHost(P::gain, effect.getIndexedParameter(P::gain));
        // Reading the flags here, before the listener is attached, keeps the setup write and this
        // refresh out of every test's host log.
        bindings.refresh(effect);
        effect.addListener(&host);
    }
    // Members are destroyed after this body runs and host goes before effect, so the listener is
    // removed first to leave the effect no dangling listener.
    ~BindingTest() override { effect.removeListener(&host); }

    /** Lets the label's queued messages arrive, up to `event` at the host. */
    bool hostHears(const std::string& event)
    {
        // Checks only the latest event, so a match that has already been followed by other events
        // does not count. It gives up after 3 s.
        return runMessageLoopUntil(
            [&] { return ! host.events.empty() && host.events.back() == event; }, 3000);
    }

    SyncRecordingEffect effect;
    TestEditor editor { effect };
    HostListener host;
    juce::Component holder;
    MyJuceSlider slider { "slider" };
    MyJuceLabel label { "label", "" };
    MyJuceSlider2D pad { "pad" };
    MyJuceSimpleTextButton button { "button" };
    MyJucePopup popup { "popup", "" };
    juce::Slider knob { "knob" };
    // The knob's MyBoundParameter lambda reads this at each use, so changing it retargets the knob
    // without rebinding.
    int group = 0;
    // Declared last so it is destroyed first, before the widgets its bindings are attached to.
    MyParameterBindings bindings;
};
} // namespace

//==================================================================================================
// Gestures as the host sees them

TEST_F(BindingTest, ASliderDragReachesTheHostAsBeginThenEveryValueThenEnd)
{
    // The press at x 150 of a 200-pixel slider writes one value, and the drag to x 50 writes
    // another. That gives two value events and a final value below 0.5.
    slider.mouseDown(mouseAt(slider, 150.0f, 10.0f, pressed()));
    slider.mouseDrag(mouseAt(slider, 50.0f, 10.0f, pressed()));
    slider.mouseUp(mouseAt(slider, 50.0f, 10.0f));

    EXPECT_EQ(host.events, (std::vector<std::string> { "begin 0", "value 0", "value 0", "end 0" }));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(P::gain), (float) slider.getValue());
    EXPECT_LT(slider.getValue(), 0.5);
}

TEST_F(BindingTest, APadGestureOpensAndClosesBothParametersXFirstAndWritesXThenY)
{
    pad.mouseDown(mouseAt(pad, 25.0f, 20.0f, pressed()));
    pad.mouseUp(mouseAt(pad, 25.0f, 20.0f));

    // The minimum is one begin pair, one value pair and one end pair: six events.
    ASSERT_GE(host.events.size(), 6u);
    const auto n = host.events.size();
    EXPECT_EQ(host.events[0], "begin 4");
    EXPECT_EQ(host.events[1], "begin 7");
    EXPECT_EQ(host.events[n - 2], "end 4");
    EXPECT_EQ(host.events[n - 1], "end 7");
    // Every middle pair must be x then y: the pad writes both parameters per move, always in that
    // order.
    for (size_t i = 2; i + 2 < n; i += 2)
    {
        EXPECT_EQ(host.events[i], "value 4") << i;
        EXPECT_EQ(host.events[i + 1], "value 7") << i;
    }
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(P::interSpeed), (float) pad.getXValue());
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(P::agitSpeed), (float) pad.getYValue());
}

TEST_F(BindingTest, ALabelDragStepsThroughTheEditorInsideOneGesture)
{
    // Starts delay from a known 0.5, and clears the event that this write produced.
    effect.setParameterNotifyingHost(P::delay, 0.5f);
    host.events.clear();

    // 12 pixels up: two steps, each one the editor's IncrParametre (0.05 on the test editor).
    label.mouseDown(mouseAt(label, 10, 100, pressed()));
    label.mouseDrag(mouseAt(label, 10, 94, pressed()));
    label.mouseDrag(mouseAt(label, 10, 88, pressed()));
    label.mouseUp(mouseAt(label, 10, 88));
    // The label delivers its changes through queued messages, so the test waits for the closing
    // event before comparing the log.
    ASSERT_TRUE(hostHears("end 1"));

    EXPECT_EQ(host.events, (std::vector<std::string> { "begin 1", "value 1", "value 1", "end 1" }));
    // Two steps of 0.05 from 0.5: 0.5 + 0.05 + 0.05 = 0.6.
    EXPECT_NEAR(effect.getIndexedParameter(P::delay), 0.6f, 1e-6f);
}

TEST_F(BindingTest, ALabelBoundWithoutGesturesStepsThroughTheEditorWithNoGestureAround)
{
    MyJuceLabel stepper("stepper", "");
    MyParameterBindings local;
    // stepper is declared before local, so the binding is destroyed before its widget.
    // withoutGestures drops the begin and end around the steps.
    local.add<MyValueLabelBinding>(editor, stepper, P::delay).withoutGestures();
    effect.setParameterNotifyingHost(P::delay, 0.5f);
    host.events.clear();

    stepper.mouseDown(mouseAt(stepper, 10, 100, pressed()));
    stepper.mouseDrag(mouseAt(stepper, 10, 94, pressed()));
    stepper.mouseUp(mouseAt(stepper, 10, 94));
    // The release is the last message the label sends; once it is delivered, every one is.
    ASSERT_TRUE(runMessageLoopUntil([&] { return stepper.getChangeKind() == MyJuceLabel::release; }, 3000));

    // One 6-pixel drag is one step, which gives one value event with no begin or end around it.
    EXPECT_EQ(host.events, (std::vector<std::string> { "value 1" }));
    // One step of 0.05 from 0.5.
    EXPECT_NEAR(effect.getIndexedParameter(P::delay), 0.55f, 1e-6f);
}

TEST_F(BindingTest, AShiftClickOnASyncableLabelSwitchesSyncWithoutAGestureAndTypedTextNeedsNone)
{
    label.mouseDown(mouseAt(label, 10, 8, pressed(juce::ModifierKeys::shiftModifier)));
    label.mouseUp(mouseAt(label, 10, 8, juce::ModifierKeys(juce::ModifierKeys::shiftModifier)));
    // The sync request also travels through the label's queued messages, so the test waits for it
    // to arrive.
    ASSERT_TRUE(runMessageLoopUntil([&] { return ! effect.syncRequests.empty(); }, 3000));
    // Exactly one request: delay switched on, and nothing else.
    EXPECT_EQ(effect.syncRequests, (std::vector<std::pair<int, bool>> { { P::delay, true } }));

    // A synchronous notification applies the typed text at once, with no message loop needed.
    label.setText("0.3", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(P::delay), 0.3f);
    // The single value event comes from the typed text. The shift-click added no events, gesture
    // or otherwise.
    EXPECT_EQ(host.events, (std::vector<std::string> { "value 1" }));
}

TEST_F(BindingTest, AButtonClickAndAPopupChoiceAreEachOneCompleteGesture)
{
    // Records the starting state so the test holds whichever way loadSpeed starts.
    const bool wasOn = effect.getIndexedParameter(P::loadSpeed) != 0.0f;
    ASSERT_EQ(button.getToggleState(), wasOn);
    asComponent(button).mouseDown(mouseAt(button, 5, 5, pressed()));
    asComponent(button).mouseUp(mouseAt(button, 5, 5));
    EXPECT_EQ(host.events, (std::vector<std::string> { "begin 5", "value 5", "end 5" }));
    EXPECT_NE(button.getToggleState(), wasOn);
    // A toggle writes 1.0 for on and 0.0 for off.
    EXPECT_EQ(effect.getIndexedParameter(P::loadSpeed), wasOn ? 0.0f : 1.0f);

    host.events.clear();
    popup.menuItemChosen(3); // the last of three items: 1.0
    // The popup's choice reaches the effect through the message loop, so the test waits for the
    // gesture to close.
    ASSERT_TRUE(hostHears("end 6"));
    EXPECT_EQ(host.events, (std::vector<std::string> { "begin 6", "value 6", "end 6" }));
    EXPECT_EQ(effect.getIndexedParameter(P::agitation), 1.0f);
}

TEST_F(BindingTest, AMomentaryButtonHoldsItsParameterAtOneFromPressToReleaseInOneGesture)
{
    MyJuceSimpleTextButton push("push");
    holder.addAndMakeVisible(push);
    push.setBounds(50, 160, 40, 14);
    push.setParams("push", "push", false, true);
    {
        // Scoped to this block so the binding can be destroyed while its button is still held
        // down.
        MyMomentaryButtonBinding binding(editor, push, P::loadSpeed);
        asComponent(push).mouseDown(mouseAt(push, 5, 5, pressed()));
        EXPECT_EQ(host.events, (std::vector<std::string> { "begin 5", "value 5" }));
        // The press opens the gesture and writes 1, but no end arrives until release.
        EXPECT_EQ(effect.getIndexedParameter(P::loadSpeed), 1.0f) << "held at 1 while pressed";

        asComponent(push).mouseUp(mouseAt(push, 5, 5));
        EXPECT_EQ(host.events, (std::vector<std::string> { "begin 5", "value 5", "value 5", "end 5" }));
        EXPECT_EQ(effect.getIndexedParameter(P::loadSpeed), 0.0f);

        // Pressed when the panel closes: the value falls and the gesture closes all the same.
        host.events.clear();
        // Pressed again, and left pressed as the binding goes out of scope at the closing brace.
        asComponent(push).mouseDown(mouseAt(push, 5, 5, pressed()));
    }
    // Destroying the binding while pressed wrote the release value and closed the gesture, just as
    // a mouse-up would.
    EXPECT_EQ(host.events, (std::vector<std::string> { "begin 5", "value 5", "value 5", "end 5" }));
    EXPECT_EQ(effect.getIndexedParameter(P::loadSpeed), 0.0f);
}

TEST_F(BindingTest, AnEnableRuleIsAppliedAtEveryRefreshPassWhateverTheFlags)
{
    MyJuceSlider ruled("ruled");
    holder.addAndMakeVisible(ruled);
    bool allowed = false;
    MyParameterBindings set;
    // The rule captures allowed by reference and is evaluated at each refresh, so flipping the
    // bool takes effect on the next pass.
    set.add<MySliderBinding>(editor, ruled, P::gain).enabledWhen([&allowed] { return allowed; });

    set.refresh(effect);
    EXPECT_FALSE(ruled.isEnabled());
    allowed = true;
    // The first pass already consumed every flag, yet the enable rule is still re-evaluated.
    set.refresh(effect); // no flag set now
    EXPECT_TRUE(ruled.isEnabled());
    // Enabling or disabling a widget writes nothing to the host.
    EXPECT_TRUE(host.events.empty());
}

TEST_F(BindingTest, AKnobOnAChosenGroupWritesTheParameterOfTheGroupShownNow)
{
    // Group 1 comes first, then 0, so the second gesture proves the knob follows a group change
    // made between gestures.
    for (int g : { 1, 0 })
    {
        group = g;
        host.events.clear();
        knob.mouseDown(mouseAt(knob, 16, 16, pressed()));
        // The drag goes 100 pixels up from the knob's centre, which is enough to change the value
        // and produce at least one value event.
        knob.mouseDrag(mouseAt(knob, 16, -84, pressed()));
        knob.mouseUp(mouseAt(knob, 16, -84));
        // Group 1 means delay (index 1), and group 0 means gain (index 0).
        const auto index = std::to_string(g == 1 ? P::delay : P::gain);
        ASSERT_GE(host.events.size(), 3u) << g;
        EXPECT_EQ(host.events.front(), "begin " + index);
        EXPECT_EQ(host.events[1], "value " + index);
        EXPECT_EQ(host.events.back(), "end " + index);
    }
}

TEST_F(BindingTest, ABindingGoneBeforeItsWidgetLeavesTheWidgetTalkingToNobody)
{
    MyJuceSlider other("other");
    holder.addAndMakeVisible(other);
    other.setBounds(0, 240, 200, 20);
    {
        MyParameterBindings scoped;
        // The binding dies at the end of this block while the slider lives on.
        scoped.add<MySliderBinding>(editor, other, P::gain);
    }
    other.mouseDown(mouseAt(other, 150.0f, 10.0f, pressed()));
    other.mouseUp(mouseAt(other, 150.0f, 10.0f));
    // A press and release on the slider after that reach no host at all.
    EXPECT_TRUE(host.events.empty());
}

//==================================================================================================
// Refresh

TEST_F(BindingTest, TheRefreshShowsOnlyChangedParametersAndNeverReachesTheHost)
{
    // These writes set the changed flags for gain, loadSpeed and agitation. Delay's flag stays
    // clear.
    effect.setParameterNotifyingHost(P::gain, 0.8f);
    effect.setParameterNotifyingHost(P::loadSpeed, 1.0f);
    effect.setParameterNotifyingHost(P::agitation, 0.5f);
    host.events.clear();
    // A marker text that is not a value shows whether the refresh touched the label.
    label.setText("~", juce::dontSendNotification);
    // The undo count is compared afterwards to show that a refresh adds no undo entries.
    const int undoEntries = effect.undoList.size();

    bindings.refresh(effect);
    EXPECT_DOUBLE_EQ(slider.getValue(), (double) 0.8f);
    // The knob is on group 0 and so shows gain. Gain's flag updates it too.
    EXPECT_DOUBLE_EQ(knob.getValue(), (double) 0.8f) << "group 0 shows gain";
    EXPECT_TRUE(button.getToggleState());
    // 0.5 on a three-item popup is the middle item, index 1.
    EXPECT_EQ(popup.getCurrentIndex(), 1);
    EXPECT_EQ(label.getText(), "~") << "delay did not change";
    EXPECT_TRUE(host.events.empty()) << "a refresh never writes back";
    EXPECT_EQ(effect.undoList.size(), undoEntries);

    // The flags were read once: the next pass touches nothing.
    slider.setValue(0.123);
    bindings.refresh(effect);
    // The value set on the slider survives the second pass, so the gain flag was not left set.
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.123);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(BindingTest, AFlagOnOneCoupledParameterRefreshesTheWidgetsOfAll)
{
    // After coupling, a flag on either gain or delay refreshes the widgets of both.
    bindings.couple({ P::gain, P::delay });
    effect.setParameterNotifyingHost(P::gain, 0.25f);
    label.setText("~", juce::dontSendNotification);
    bindings.refresh(effect);
    // Only gain was written, yet the delay label now shows the effect's text for delay.
    EXPECT_EQ(label.getText(), effect.getIndexedParameterText(P::delay));

    // Both flags were read: nothing is left for the next pass.
    label.setText("~", juce::dontSendNotification);
    // Both flags were consumed by the previous pass, so the marker stays.
    bindings.refresh(effect);
    EXPECT_EQ(label.getText(), "~");
}

TEST_F(BindingTest, AltClickDefaultsComeFromTheEffect)
{
    // Copies each bound parameter's default from the effect into its widget. The pad gets both its
    // x and y defaults.
    bindings.takeDefaults();
    EXPECT_FLOAT_EQ(slider.defaultValue, effect.getIndexedDefaultValue(P::gain));
    EXPECT_FLOAT_EQ(pad.defaultX, effect.getIndexedDefaultValue(P::interSpeed));
    EXPECT_FLOAT_EQ(pad.defaultY, effect.getIndexedDefaultValue(P::agitSpeed));
}

//==================================================================================================
// Host highlight and query

TEST_F(BindingTest, TheHostHighlightLightsTheWidgetsOfItsParameterOnly)
{
    // The colour index picks the highlight colour: 1 cornflowerblue, 2 lightgreen, 3 yellow.
    bindings.highlight(P::delay, true, 2);
    EXPECT_EQ(label.getHighlightColour(), juce::Colours::lightgreen);
    // Highlighting delay leaves gain's slider dark: only the widgets of that parameter light up.
    EXPECT_EQ(slider.getSliderLook().highlightColour, juce::Colours::transparentBlack);

    bindings.highlight(P::gain, true, 1);
    EXPECT_EQ(slider.getSliderLook().highlightColour, juce::Colours::cornflowerblue);
    bindings.highlight(P::interSpeed, true, 3);
    EXPECT_EQ(pad.getHighlightColour(), juce::Colours::yellow);
    // Switching off clears the highlight whatever colour index comes with it.
    bindings.highlight(P::gain, false, 1);
    EXPECT_EQ(slider.getSliderLook().highlightColour, juce::Colours::transparentBlack);
    bindings.highlight(P::delay, false, 0);
    EXPECT_EQ(label.getHighlightColour(), juce::Colours::transparentBlack);

    // A widget that shows no highlight stays dark.
    // (A binding goes before its widget: local widgets get local bindings.)
    MyJuceSlider quiet("quiet");
    MyParameterBindings local;
    // withoutHighlight keeps this binding from painting any host highlight.
    local.add<MySliderBinding>(editor, quiet, P::superSlider).withoutHighlight();
    local.highlight(P::superSlider, true, 0);
    EXPECT_EQ(quiet.getSliderLook().highlightColour, juce::Colours::transparentBlack);
}

TEST_F(BindingTest, TheHostQueryAnswersEachWidgetsParameterAndMinusOneElsewhere)
{
    EXPECT_EQ(bindings.parameterIndexOf(slider), P::gain);
    EXPECT_EQ(bindings.parameterIndexOf(label), P::delay);
    EXPECT_EQ(bindings.parameterIndexOf(pad), P::interSpeed);
    EXPECT_EQ(bindings.parameterIndexOf(button), P::loadSpeed);
    EXPECT_EQ(bindings.parameterIndexOf(popup), P::agitation);
    EXPECT_EQ(bindings.parameterIndexOf(knob), P::gain);
    group = 1;
    EXPECT_EQ(bindings.parameterIndexOf(knob), P::delay);
    // A group number outside the list falls back to the first parameter, gain.
    group = 7; // outside the group list: the first
    EXPECT_EQ(bindings.parameterIndexOf(knob), P::gain);
    // The holder has no binding, so the query answers -1.
    EXPECT_EQ(bindings.parameterIndexOf(holder), -1);

    MyJuceLabel silent("silent", "");
    MyParameterBindings local;
    // The label is bound, but withoutHostQuery hides it from the query, which therefore answers
    // -1.
    local.add<MyValueLabelBinding>(editor, silent, P::interSpeed).withoutHostQuery();
    EXPECT_EQ(local.parameterIndexOf(silent), -1);
}
