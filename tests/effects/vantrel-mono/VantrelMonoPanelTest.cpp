// The Vantrel mono editor and panel on the effect itself under a display (xvfb-run): opening
// sizes, widget places, the agitation group, host highlights, the pad's feed and the OSC light.

#include "VantrelMonoComponent.h"
#include "VantrelMonoTestSupport.h"

#include "../../editor/EditorTestSupport.h"
#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "TolerantXErrors.h"
#include "editor/MyOscLight.h"
#include "editor/MyPanelEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zarqtest;
namespace P = VantrelMonoParam;

namespace
{
using VantrelMonoEditor = MyPanelEditor<VantrelMonoComponent>;

/** Vantrel mono recording the change gestures; the agitator thread does nothing. */
class RecordingVantrelMono : public GestureRecording<TestedVantrelMono>
{
public:
    // Stops background activity in the most-derived destructor, before the base parts are
    // destroyed.
    ~RecordingVantrelMono() override { stopBackgroundActivity(); }
    // The thread does nothing, so no parameter changes during a test except through the gestures
    // under test.
    void threadCallback() override {}

    // Takes a snapshot of every indexed parameter, used to check afterwards which ones a gesture
    // changed.
    std::vector<float> values()
    {
        std::vector<float> v;
        for (int i = 0; i < P::count; ++i)
            v.push_back(getIndexedParameter(i));
        return v;
    }
};

struct VantrelMonoPanelTest : OpenEditorFixture<RecordingVantrelMono, VantrelMonoEditor>
{
};
} // namespace

TEST(VantrelMonoEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    installTolerantXErrorHandler();
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    // With nothing stored, or a width above 4000, the panel's 520 x 380 applies. Otherwise each
    // side is raised to at least the panel's, so 400 x 600 becomes 520 x 600.
    const Case cases[] = {
        { 0, 0, 520, 380 },      // never opened
        { 700, 500, 700, 500 },
        { 5000, 500, 520, 380 }, // above 4000: the panel's size
        { 400, 600, 520, 600 },  // the width raised
    };
    for (const auto& c : cases)
    {
        RecordingVantrelMono effect;
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        auto editor = openEditorOf<VantrelMonoEditor>(effect);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // At every size the panel fills the editor exactly.
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
    }
}

TEST_F(VantrelMonoPanelTest, WidgetsTakeTheirPlacesAtTheDesignedSize)
{
    using Rect = juce::Rectangle<int>;
    auto& p = panel();
    struct Case
    {
        const char* what;
        juce::Component* widget;
        Rect designed; // 520 x 380; rows at round(285 f): 47, 96, 144, 192, 240
    };
    // Bounds at the designed 520 x 380 size. The value labels sit to the left of their 8-pixel
    // selectors.
    const Case cases[] = {
        { "pad", p.pad.get(), { 4, 51, 220, 209 } },
        { "gain slider", p.gainSlider.get(), { 42, 8, 115, 16 } },
        { "gain value", p.gainLabel.get(), { 162, 9, 48, 14 } },
        { "X value", p.xPosLabel.get(), { 44, 264, 48, 14 } },
        { "Y value", p.yPosLabel.get(), { 168, 264, 48, 14 } },
        { "amplitude variation", p.amplitudeVariationSlider.get(), { 237, 46, 130, 16 } },
        { "circle frequency value", p.circleFrequencyLabel.get(), { 371, 240, 50, 14 } },
        { "circle frequency selector", p.circleFreqAgit.get(), { 421, 240, 8, 14 } },
        { "X selector", p.xPosAgit.get(), { 92, 264, 8, 14 } },
        { "undo", p.undoButton.get(), { 439, 266, 36, 14 } },
        { "MIDI panel", p.midiPanel.get(), { 124, 328, 274, 52 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->getBounds(), c.designed) << c.what;
    // The mono effect shows the pad in mono mode, and the OSC button stays hidden.
    EXPECT_FALSE(p.pad->isStereoMode());
    EXPECT_FALSE(p.oscButton->isVisible());
}

TEST_F(VantrelMonoPanelTest, TheThirdAgitationGroupsKnobAndLabelDriveParameter26)
{
    auto& p = panel();
    // Choosing the third group, then settling and refreshing from the effect, rebinds the shared
    // knob and label before the drag.
    p.agitGroupSelector->menuItemChosen(3); // "Agitation 3"
    settle();
    editor->updateParametersFromFilter();
    const auto before = effect.values();
    // Dragging 100 px upward must record a gesture on agitation 3 only and raise it above 0, while
    // agitation 1 keeps its earlier value.
    dragAlong(*p.agitDepthKnob, { 16.0f, 16.0f }, { { 16.0f, -84.0f } });
    EXPECT_EQ(effect.gestures, gestureOn(P::agitation3Ampl));
    EXPECT_GT(effect.getIndexedParameter(P::agitation3Ampl), 0.0f);
    EXPECT_EQ(effect.getIndexedParameter(P::agitation1Ampl), before[P::agitation1Ampl]);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitDepthLabel), P::agitation3Ampl);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitSpeedKnob), P::agitation3Speed);
}

TEST_F(VantrelMonoPanelTest, HostHighlightsFrameTheirWidgetsAndLoadSpeedNone)
{
    auto& p = panel();
    const auto none = juce::Colours::transparentBlack;
    // The expectations show a third argument of 1 giving cornflower blue and 0 giving red.
    editor->SetControlHighliteInfo(P::agitation4Ampl, 1, 1);
    EXPECT_EQ(p.agitDepthLabel->getHighlightColour(), juce::Colours::cornflowerblue);
    editor->SetControlHighliteInfo(P::xPos, 1, 0);
    EXPECT_EQ(p.xPosLabel->getHighlightColour(), juce::Colours::red);
    EXPECT_EQ(p.pad->getHighlightColour(), none);

    // A highlight for loadSpeed leaves its button transparent.
    editor->SetControlHighliteInfo(P::loadSpeed, 1, 0);
    EXPECT_EQ(p.loadSpeedButton->highlightColour, none);
    // These indices must not light any of the labels checked below.
    for (long index : { 31L, -1L })
        editor->SetControlHighliteInfo(index, 1, 1);
    for (auto* label : { p.gainLabel.get(), p.mixLabel.get(), p.interSpeedLabel.get(), p.yPosLabel.get() })
        EXPECT_EQ(label->getHighlightColour(), none) << label->getTooltip();
    // The pad maps to no single parameter, so its index is -1.
    EXPECT_EQ(editor->getControlParameterIndex(*p.pad), -1);
}

TEST_F(VantrelMonoPanelTest, TheHiddenOscButtonLightsOnAnIdentifyRequestAndTheSwitchOffOutlivesNoPanel)
{
    // An identify request lights the hidden OSC button red, and the message loop then runs until
    // the light turns back to transparent.
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().oscButton->highlightColour, juce::Colours::red);
    EXPECT_TRUE(runMessageLoopUntil([&] { return panel().oscButton->highlightColour == juce::Colours::transparentBlack; }));

    // Closed within the two seconds: the delayed switch-off finds no panel and does nothing.
    effect.setHighlightOSC(true);
    editor->updateParametersFromFilter();
    editor.reset();
    // Succeeds if the timer fires after the editor is gone without touching the destroyed panel.
    EXPECT_TRUE(letTimersFire(MyOscLight::milliseconds, 1));
}

TEST(VantrelMonoPanelFeed, TheSourceMovesOnThePadWhileAudioRunsWithACircle)
{
    installTolerantXErrorHandler();
    auto effect = preparedVantrelMono(1, 2, 48000.0, 512);
    ASSERT_NE(effect, nullptr);
    // A nonzero circle amplitude and frequency make the source move even though the input is
    // silent.
    effect->setParameterNotifyingHost(P::circleAmplitude, 0.8f);
    effect->setParameterNotifyingHost(P::circleFrequency, 0.6f);
    auto editor = openEditorOf<VantrelMonoEditor>(*effect);
    ASSERT_NE(editor, nullptr);
    auto& pad = *editor->getPanel().pad;

    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    const auto play = [&](int blocks) {
        for (int b = 0; b < blocks; ++b)
        {
            // Each block is cleared first, so the pad's movement comes from the circle modulation,
            // not the audio.
            buffer.clear();
            effect->processBlock(buffer, midi);
        }
    };
    // 20 blocks of 512 at 48000 Hz come to about 213 ms. timerCallback() then carries the position
    // to the pad, and about 75 ms later corner 1 must have moved.
    play(20);
    editor->timerCallback();
    const auto first = pad.getSourceCorner(1);
    play(7);
    editor->timerCallback();
    EXPECT_NE(pad.getSourceCorner(1), first);
    // The editor is destroyed before the effect it observes.
    editor.reset();
}
