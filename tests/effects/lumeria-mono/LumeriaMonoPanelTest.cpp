// The Lumeria mono editor and panel on the effect itself under a display (xvfb-run): opening and
// resized sizes, widget places, the pad, the agitation group, the label steps and Shift-click,
// the preset strip, host highlights and the refresh of every value.

#include "LumeriaMonoComponent.h"
#include "TickedLumeriaMono.h"

#include "../../editor/EditorTestSupport.h"
#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "TolerantXErrors.h"
#include "editor/MyOscLight.h"
#include "editor/MyPanelEditor.h"
#include "engine/MyValueFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace zarqtest;
namespace P = LumeriaMonoParam;

namespace
{
using LumeriaMonoEditor = MyPanelEditor<LumeriaMonoComponent>;

// Modifier flags for clickAt and ScopedModifiers; juce's command modifier is Ctrl off macOS.
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;

/** Lumeria mono recording the change gestures; the agitator thread does nothing. */
class RecordingLumeriaMono : public GestureRecording<TickedLumeriaMono>
{
public:
    // Stops background activity in the most derived destructor, so it ends before any base-class
    // part is destroyed.
    ~RecordingLumeriaMono() override { stopBackgroundActivity(); }
    // An empty agitator callback, so values change only through the tests' own calls and
    // before/after comparisons stay exact.
    void threadCallback() override {}

    using MyEffect::editorHeight;
    using MyEffect::editorWidth;

    // Snapshot of all P::count parameter values by index, used to check that a drag left other
    // parameters alone.
    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < P::count; ++i)
            v.push_back(getIndexedParameter(i));
        return v;
    }
};

// Gives each test the effect, editor and panel() used below; gtest builds a new fixture for every
// TEST_F.
struct LumeriaMonoPanelTest : OpenEditorFixture<RecordingLumeriaMono, LumeriaMonoEditor>
{
};

/** What one text step of `step` makes of parameter `index`'s text. */
float steppedValue(MyEffect& e, int index, void (*step)(char*, bool), bool big)
{
    // Copies at most 17 chars of the parameter's current text into a zeroed buffer and applies one
    // step to it. The result is then parsed, giving the value a label step is expected to reach.
    char text[kMaxValueText] = {};
    std::strncpy(text, e.getIndexedParameterText(index).toRawUTF8(), 17);
    step(text, big);
    // The text is always read back with the agitation amplitude parser, whatever `index` is.
    return AgitationAmplStrToFloat(text, nullptr);
}
} // namespace

// A stored size of 0 x 0, or one wider than 4000, opens at the panel's 480 x 380. Any other stored
// size has each side raised to at least the panel's, so 600 x 300 opens at 600 x 380.
TEST(LumeriaMonoEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    installTolerantXErrorHandler();
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    const Case cases[] = {
        { 0, 0, 480, 380 },      // never opened
        { 5000, 500, 480, 380 }, // above 4000: the panel's size
        { 600, 300, 600, 380 },  // the height raised
        { 300, 500, 480, 500 },  // the width raised
    };
    for (const auto& c : cases)
    {
        RecordingLumeriaMono effect;
        // The stored size is set before opening, because the editor takes its size as it opens.
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        auto editor = openEditorOf<LumeriaMonoEditor>(effect);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // The panel must fill the editor at every opening size.
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
    }
}

// Growing from 480 x 380 to 640 x 500 adds 160 x 120. The pad and horizontal sliders widen by 160,
// and the pad and vertical sliders also grow 120 taller. Right-hand widgets move 160 right, bottom
// ones move 120 down, the top-left labels stay put, and the MIDI panel moves 80 right, half the
// widening.
TEST_F(LumeriaMonoPanelTest, AResizeIsStoredAsItIsAndEveryWidgetFollowsTheNewSize)
{
    auto& p = panel();
    using Rect = juce::Rectangle<int>;
    struct Case
    {
        const char* what;
        juce::Component* widget;
        Rect designed, enlarged; // 480 x 380, then 640 x 500
    };
    const Case cases[] = {
        { "pad", p.pad.get(), { 20, 33, 292, 199 }, { 20, 33, 452, 319 } },
        { "band view", p.bandView.get(), { 20, 233, 292, 13 }, { 20, 353, 452, 13 } },
        { "High slider", p.highSlider.get(), { 22, 249, 289, 16 }, { 22, 369, 449, 16 } },
        { "Low slider", p.lowSlider.get(), { 22, 265, 289, 16 }, { 22, 385, 449, 16 } },
        { "gain slider", p.gainSlider.get(), { 326, 33, 16, 195 }, { 486, 33, 16, 315 } },
        { "dry/wet slider", p.mixSlider.get(), { 364, 33, 16, 195 }, { 524, 33, 16, 315 } },
        { "center value", p.centerLabel.get(), { 84, 11, 51, 14 }, { 84, 11, 51, 14 } },
        { "bandwidth value", p.bandWidthLabel.get(), { 200, 11, 50, 14 }, { 360, 11, 50, 14 } },
        { "low value", p.lowLabel.get(), { 316, 266, 75, 14 }, { 476, 386, 75, 14 } },
        { "pass/reject", p.passRejectButton.get(), { 262, 11, 51, 14 }, { 422, 11, 51, 14 } },
        { "mix selector", p.mixAgit.get(), { 383, 233, 8, 14 }, { 543, 353, 8, 14 } },
        { "undo", p.undoButton.get(), { 399, 266, 36, 14 }, { 559, 386, 36, 14 } },
        { "redo", p.redoButton.get(), { 438, 266, 36, 14 }, { 598, 386, 36, 14 } },
        { "M", p.loadSpeedButton.get(), { 455, 157, 20, 14 }, { 615, 157, 20, 14 } },
        { "super cells", p.superPreset.get(), { 8, 292, 465, 13 }, { 8, 412, 625, 13 } },
        { "MIDI panel", p.midiPanel.get(), { 84, 328, 274, 52 }, { 164, 448, 274, 52 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->getBounds(), c.designed) << c.what;

    editor->setSize(640, 500);
    // The new size reaches the effect exactly as set, without clamping.
    EXPECT_EQ(effect.editorWidth, 640);
    EXPECT_EQ(effect.editorHeight, 500);
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->getBounds(), c.enlarged) << c.what;
    // The OSC button exists but stays hidden at the new size.
    EXPECT_FALSE(p.oscButton->isVisible());
}

TEST_F(LumeriaMonoPanelTest, ThePadWritesCenterThenBandWidthInsideGesturesOnBoth)
{
    auto& pad = *panel().pad;
    const float w = (float) pad.getWidth(), h = (float) pad.getHeight();
    // Drags from the pad's centre to 30 % of its width and height.
    dragAlong(pad, { w * 0.5f, h * 0.5f }, { { w * 0.3f, h * 0.3f } });
    settle();
    // Both gestures open before either closes, so center (7) and bandWidth (8) change inside one
    // overlapping pair.
    EXPECT_EQ(effect.gestures, (std::vector<std::string> { "begin 7", "begin 8", "end 7", "end 8" }));
    EXPECT_NEAR(effect.getIndexedParameter(P::center), (float) pad.getXValue(), 1e-6f);
    EXPECT_NEAR(effect.getIndexedParameter(P::bandWidth), (float) pad.getYValue(), 1e-6f);
    // The pad as a whole reports center as its parameter.
    EXPECT_EQ(editor->getControlParameterIndex(pad), P::center);
    // The effect moved the edges; the next refresh shows them.
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().highLabel->getText(), effect.getIndexedParameterText(P::high));
    EXPECT_NEAR(panel().lowSlider->getValue(), effect.getIndexedParameter(P::low), 1e-6);
}

// After one refresh, the gain slider and label are overwritten behind the panel's back. A second
// refresh, with no new host value, must still restore 0.3 and the effect's text, so a refresh
// cannot skip a value whose flag is clear.
TEST_F(LumeriaMonoPanelTest, EveryRefreshShowsEveryValueWhetherOrNotItsFlagIsSet)
{
    effect.setParameterNotifyingHost(P::gain, 0.3f);
    editor->updateParametersFromFilter();
    // The widget is moved behind the panel's back; its flag was read already.
    panel().gainSlider->setValue(0.9, juce::dontSendNotification);
    panel().gainLabel->setText("x", juce::dontSendNotification);
    editor->updateParametersFromFilter();
    EXPECT_NEAR(panel().gainSlider->getValue(), 0.3, 1e-6);
    EXPECT_EQ(panel().gainLabel->getText(), effect.getIndexedParameterText(P::gain));
}

// One editorTick carries the high, low and reject values to the band view, with no
// updateParametersFromFilter call.
TEST_F(LumeriaMonoPanelTest, TheBandViewShowsTheEdgesAndModeAtEveryTick)
{
    effect.setParameterNotifyingHost(P::high, 0.8f);
    effect.setParameterNotifyingHost(P::low, 0.2f);
    effect.setParameterNotifyingHost(P::reject, 1.0f);
    panel().editorTick();
    EXPECT_FLOAT_EQ(panel().bandView->getHigh(), 0.8f);
    EXPECT_FLOAT_EQ(panel().bandView->getLow(), 0.2f);
    EXPECT_TRUE(panel().bandView->isReject());
}

// Choosing group 3 rebinds the depth knob and the speed label to the agitation 3 parameters. Drags
// of 100 pixels upward then raise only those, each inside its own gesture.
TEST_F(LumeriaMonoPanelTest, AgitationThreeDrivesParameters19And22WithGestures)
{
    auto& p = panel();
    // Calls menuItemChosen directly, as if the menu had returned item 3.
    p.agitGroupSelector->menuItemChosen(3); // "Agitation 3"
    settle();
    editor->updateParametersFromFilter();
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitDepthKnob), P::agitation3Ampl);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitSpeedLabel), P::agitation3Speed);

    const auto before = effect.values();
    dragAlong(*p.agitDepthKnob, { 16.0f, 16.0f }, { { 16.0f, -84.0f } });
    EXPECT_EQ(effect.gestures, gestureOn(P::agitation3Ampl));
    EXPECT_GT(effect.getIndexedParameter(P::agitation3Ampl), 0.0f);
    // Group 1's depth must be left exactly as it was before the drag.
    EXPECT_EQ(effect.getIndexedParameter(P::agitation1Ampl), before[P::agitation1Ampl]);

    effect.gestures.clear();
    dragAlong(*p.agitSpeedKnob, { 16.0f, 16.0f }, { { 16.0f, -84.0f } });
    EXPECT_EQ(effect.gestures, gestureOn(P::agitation3Speed));
    EXPECT_GT(effect.getIndexedParameter(P::agitation3Speed), 0.0f);

    // A highlight of a group not shown still lights the agitation labels.
    editor->SetControlHighliteInfo(P::agitation2Speed, 1, 2);
    // Any colour other than transparent passes; the exact colour is not checked here.
    EXPECT_NE(p.agitSpeedLabel->getHighlightColour(), juce::Colours::transparentBlack);
}

// For a fine step and a Ctrl step from 0.5, the expected value is what DecAgitationAmpl makes of
// the current text. A 6-pixel downward drag on the depth label must land exactly on it, inside one
// gesture.
TEST_F(LumeriaMonoPanelTest, ADepthLabelStepLowersAgitation2AmplByTheFineOrWithCtrlTheCoarseStep)
{
    auto& p = panel();
    p.agitGroupSelector->menuItemChosen(2); // "Agitation 2"
    settle();
    for (bool big : { false, true })
    {
        effect.setParameterNotifyingHost(P::agitation2Ampl, 0.5f);
        editor->updateParametersFromFilter();
        const float expected = steppedValue(effect, P::agitation2Ampl, DecAgitationAmpl, big);
        // Confirms the step goes below 0.5, so the drag has a lower value to reach.
        ASSERT_LT(expected, 0.5f);
        effect.gestures.clear();
        {
            // The modifier stays held through the press, the drag, the release and the delivery of
            // queued messages.
            ScopedModifiers held(big ? command : 0);
            auto& label = *p.agitDepthLabel;
            label.mouseDown(mouseAt(label, 10, 100, pressed()));
            label.mouseDrag(mouseAt(label, 10, 106, pressed()));
            label.mouseUp(mouseAt(label, 10, 106));
            settle(); // the label's messages arrive queued, while the key is held
        }
        EXPECT_NEAR(effect.getIndexedParameter(P::agitation2Ampl), expected, 1e-6f) << (big ? "with Ctrl" : "");
        EXPECT_EQ(effect.gestures, gestureOn(P::agitation2Ampl));
    }
}

// Shift-clicks toggle the sync mode of agitation 1's speed on, then off, without any gesture. A
// 6-pixel upward drag on the interpolation-time label then raises it above 1/15, also without a
// gesture.
TEST_F(LumeriaMonoPanelTest, ShiftClickOnTheAgitationSpeedLabelTogglesSyncWithoutAGesture)
{
    auto& label = *panel().agitSpeedLabel;
    // Clicks at (10, 7) inside the label with Shift held.
    clickAt(label, 10, 7, shift);
    settle();
    EXPECT_TRUE(effect.GetSyncMode(P::agitation1Speed));
    EXPECT_TRUE(effect.gestures.empty());
    clickAt(label, 10, 7, shift);
    settle();
    EXPECT_FALSE(effect.GetSyncMode(P::agitation1Speed));

    // The interpolation-time label steps and opens no gesture; typing into it does nothing.
    effect.gestures.clear();
    auto& time = *panel().interSpeedLabel;
    time.mouseDown(mouseAt(time, 10, 100, pressed()));
    time.mouseDrag(mouseAt(time, 10, 94, pressed()));
    time.mouseUp(mouseAt(time, 10, 94));
    settle();
    EXPECT_GT(effect.getIndexedParameter(P::interSpeed), 1.0f / 15.0f);
    EXPECT_TRUE(effect.gestures.empty());
}

// A plain click on cell 5 sets the preset parameter to 5/15 inside one gesture. A command click
// instead stores the current state in working preset 5: state 1 and the gain 0.25 set just before,
// with no gesture.
TEST_F(LumeriaMonoPanelTest, APlainClickOnPresetCell5RecallsItInAGestureAndACtrlClickStoresIt)
{
    auto& strip = *panel().presets;
    const auto centre = strip.getCellBounds(5).getCentre();
    clickAt(strip, centre.x, centre.y);
    settle();
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(P::preset), 5.0f / 15.0f);
    EXPECT_EQ(effect.gestures, gestureOn(P::preset));

    effect.gestures.clear();
    // The gain is changed first, so the stored gain shows the store captured the current values.
    effect.setParameterNotifyingHost(P::gain, 0.25f);
    clickAt(strip, centre.x, centre.y, command); // the store modifier
    settle();
    EXPECT_TRUE(effect.gestures.empty());
    EXPECT_EQ(effect.workingPresets[5].state, 1);
    EXPECT_FLOAT_EQ(effect.workingPresets[5].gain, 0.25f);
}

// The third argument 0 gives red and 1 gives cornflower blue in these checks. Highlighting center
// lights its label but never the pad, and index 24 lights none of the eight labels.
TEST_F(LumeriaMonoPanelTest, HostHighlightsLightTheirWidgetsCenterItsLabelOnlyAndAbove23Nothing)
{
    auto& p = panel();
    const auto none = juce::Colours::transparentBlack;
    editor->SetControlHighliteInfo(P::center, 1, 0);
    EXPECT_EQ(p.centerLabel->getHighlightColour(), juce::Colours::red);
    EXPECT_EQ(p.pad->getHighlightColour(), none);
    // A second argument of 0 switches the highlight off again.
    editor->SetControlHighliteInfo(P::center, 0, 0);
    EXPECT_EQ(p.centerLabel->getHighlightColour(), none);

    editor->SetControlHighliteInfo(P::agitation3Ampl, 1, 1);
    EXPECT_EQ(p.agitDepthLabel->getHighlightColour(), juce::Colours::cornflowerblue);
    editor->SetControlHighliteInfo(P::agitation3Ampl, 0, 1);

    editor->SetControlHighliteInfo(24, 1, 1);
    for (auto* label : { p.centerLabel.get(), p.bandWidthLabel.get(), p.gainLabel.get(), p.highLabel.get(),
                         p.lowLabel.get(), p.mixLabel.get(), p.agitDepthLabel.get(), p.agitSpeedLabel.get() })
        EXPECT_EQ(label->getHighlightColour(), none) << label->getTooltip();
}

// setHighlightOSC lights the hidden OSC button red on the next refresh, and a timer later clears
// it. The second half closes the editor while that switch-off is still pending, then lets timers
// fire.
TEST_F(LumeriaMonoPanelTest, TheHiddenOscButtonLightsOnAnIdentifyRequestAndTheSwitchOffOutlivesNoPanel)
{
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().oscButton->highlightColour, juce::Colours::red);
    // The message loop runs until the colour has returned to transparent.
    EXPECT_TRUE(runMessageLoopUntil([&] { return panel().oscButton->highlightColour == juce::Colours::transparentBlack; }));

    // Closed within the two seconds: the delayed switch-off finds no panel and does nothing.
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    // Destroys the editor and its panel while the switch-off is still pending.
    editor.reset();
    // letTimersFire must return true after letting timers run for MyOscLight::milliseconds with
    // the panel already gone.
    EXPECT_TRUE(letTimersFire(MyOscLight::milliseconds, 1));
}
