// The Stilmo editor and panel on the effect itself, under a display (xvfb-run): opening sizes,
// the widgets' places, what the panel does when the user touches it (the waveform view's window,
// the phase buttons, value labels, the agitation group) as gestures and writes through a
// recording effect, the refresh, the view's feed, the host's highlight and parameter queries,
// and the OSC light outliving the editor.

#include "StilmoComponent.h"
#include "StilmoParameters.h"
#include "StilmoTestSupport.h"

#include "../../editor/EditorTestSupport.h"
#include "../GestureRecording.h"
#include "../OpenEditorFixture.h"
#include "MessageLoop.h"
#include "PanelPicture.h"
#include "TolerantXErrors.h"
#include "editor/MyOscLight.h"
#include "editor/MyPanelEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace zarqtest;
using namespace StilmoParam;

namespace
{
// gtest takes ownership of the registered environment and runs its SetUp before the first test of
// the program and its TearDown after the last; the pointer is kept only so the registration
// happens during static initialisation.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

using StilmoEditor = MyPanelEditor<StilmoComponent>;

/** Stilmo recording gestures and writes, and the sync steps it is asked for. */
class StilmoPanelTestEffect : public PanelRecording<Stilmo>
{
public:
    // stilmoInfo receives the negation of the flag, so the default of true passes false; the
    // stereo-slider test below builds both variants through this flag.
    explicit StilmoPanelTestEffect(bool stereo = true) : PanelRecording<Stilmo>(stilmoInfo(! stereo)) {}
    // A derived destructor runs before the base class destructors, so background activity is
    // stopped while this object, its log and its sync overrides are still whole.
    ~StilmoPanelTestEffect() override { stopBackgroundActivity(); }

    // Logs "incsync N" before the real step, in the same "word index" form as the recorded
    // gestures, so entriesOf and exact log comparisons treat it alike.
    void IncSync(int index) override
    {
        log.push_back("incsync " + std::to_string(index));
        Stilmo::IncSync(index);
    }
    // The mirror of IncSync: "decsync N" is logged, then Stilmo's own step runs.
    void DecSync(int index) override
    {
        log.push_back("decsync " + std::to_string(index));
        Stilmo::DecSync(index);
    }

    // Each test in this file opens its editor through this, so the editor is always built on this
    // recording effect.
    std::unique_ptr<StilmoEditor> openEditor() { return openEditorOf<StilmoEditor>(*this); }
};

// The fixture is given the effect type, the editor type and a pointer to the log member; tests in
// it use effect, editor, panel() and the click, drag and settle helpers.
struct StilmoPanelTest : OpenEditorFixture<StilmoPanelTestEffect, StilmoEditor, &StilmoPanelTestEffect::log>
{
    /** The log's entries about `indices` only. */
    std::vector<std::string> entriesOf(std::initializer_list<int> indices) const
    {
        // Entries keep their log order because the outer loop walks the log. Each entry's text
        // after its first space is compared with every index, so with indices {7, 8}, "set 7" and
        // "end 8" are kept and "set 70" is not. An entry with no space is compared whole, since
        // npos + 1 wraps to 0.
        std::vector<std::string> kept;
        for (const auto& entry : effect.log)
            for (int i : indices)
                if (entry.substr(entry.find(' ') + 1) == std::to_string(i))
                    kept.push_back(entry);
        return kept;
    }
};

// Passed as the modifier argument of clickAt to make a Shift-click.
constexpr int shift = juce::ModifierKeys::shiftModifier;
} // namespace

//==================================================================================================
// Opening and layout

TEST(StilmoEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    // Stored sizes are int64_t, as the effect's editorWidth and editorHeight are assigned from
    // them below.
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    // Expected results: a stored 0 x 0 or any side above 4000 gives the panel's 570 x 383; a
    // stored size below that is raised side by side, so 700 x 300 becomes 700 x 383 and 900 x 600
    // is kept.
    const Case cases[] = {
        { 0, 0, 570, 383 },     // never opened
        { 5000, 900, 570, 383 }, // above 4000: both replaced
        { 400, 300, 570, 383 }, // smaller than the panel
        { 700, 300, 700, 383 }, // height raised
        { 900, 600, 900, 600 },
    };
    for (const auto& c : cases)
    {
        // A fresh effect per case, so the size stored back by one case never reaches the next.
        StilmoPanelTestEffect effect;
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        auto editor = effect.openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // The opened size is written back into the effect, so a reopening starts from it.
        EXPECT_EQ(effect.editorWidth, c.width) << "stored back";
        EXPECT_EQ(effect.editorHeight, c.height) << "stored back";
        // The panel fills the whole editor at each opening size.
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
        // The constrainer's minimum is the designed 570 x 383, which is why smaller stored sizes
        // are raised.
        EXPECT_EQ(editor->getConstrainer()->getMinimumWidth(), 570);
        EXPECT_EQ(editor->getConstrainer()->getMinimumHeight(), 383);
    }
}

namespace
{
using Find = std::function<juce::Component&(StilmoComponent&)>;
// Expands to two initialisers, the member's name as a string for failure messages and a finder
// that dereferences that member of the panel, so each table row reads name, rectangle.
#define WIDGET(member) #member, [](StilmoComponent& p) -> juce::Component& { return *p.member; }

// One expected placement: the widget's name, how to reach it in the panel, and its bounds in panel
// coordinates.
struct Placed
{
    const char* widget;
    Find find;
    juce::Rectangle<int> at570x383;
};
} // namespace

TEST_F(StilmoPanelTest, EveryWidgetTakesItsPlaceAtTheDesignedSize)
{
    // Bounds at the designed 570 x 383 size, checked one by one against getBounds.
    const Placed placed[] = {
        { WIDGET(cadreDisplay), { 1, 1, 483, 209 } },
        { WIDGET(cadreValeurs), { 1, 210, 483, 78 } },
        { WIDGET(rightFrame), { 242, 210, 242, 78 } },
        { WIDGET(rightLabelFrame), { 426, 213, 53, 71 } },
        { WIDGET(mixLabel), { 426, 270, 45, 14 } },
        { WIDGET(leftFrame), { 1, 210, 241, 78 } },
        { WIDGET(leftLabelFrame), { 183, 213, 55, 71 } },
        { WIDGET(gainLabel), { 184, 270, 45, 14 } },
        { WIDGET(presets), { 489, 6, 50, 144 } },
        { WIDGET(interSpeedSlider), { 547, 6, 16, 144 } },
        { WIDGET(loadSpeedButton), { 544, 157, 20, 14 } },
        { WIDGET(interSpeedLabel), { 489, 157, 50, 14 } },
        { WIDGET(superPreset), { 7, 295, 555, 13 } },
        { WIDGET(superSlider), { 9, 310, 551, 16 } },
        { WIDGET(beginLabel), { 39, 179, 49, 14 } },
        { WIDGET(endLabel), { 39, 193, 49, 14 } },
        { WIDGET(pitchLabel), { 184, 213, 45, 14 } },
        { WIDGET(pitchOffsetLabel), { 184, 231, 45, 14 } },
        { WIDGET(randomPitchLabel), { 184, 249, 45, 14 } },
        { WIDGET(randomDurLabel), { 426, 231, 45, 14 } },
        { WIDGET(loopsLabel), { 426, 213, 45, 14 } },
        { WIDGET(stereoLabel), { 426, 249, 45, 14 } },
        { WIDGET(gainSlider), { 71, 271, 108, 12 } },
        { WIDGET(mixSlider), { 305, 271, 118, 12 } },
        { WIDGET(pitchSlider), { 71, 214, 107, 12 } },
        { WIDGET(pitchOffsetSlider), { 71, 232, 107, 12 } },
        { WIDGET(randomPitchSlider), { 71, 250, 107, 12 } },
        { WIDGET(randomDurSlider), { 305, 231, 118, 12 } },
        { WIDGET(loopsSlider), { 305, 214, 118, 12 } },
        { WIDGET(stereoSlider), { 305, 249, 118, 12 } },
        { WIDGET(holdButton), { 193, 185, 111, 14 } },
        { WIDGET(resetPhasesButton), { 106, 185, 80, 14 } },
        { WIDGET(randomPhasesButton), { 311, 185, 80, 14 } },
        { WIDGET(saveButton), { 450, 335, 64, 14 } },
        { WIDGET(loadButton), { 450, 351, 64, 14 } },
        { WIDGET(agitDepthKnob), { 488, 198, 32, 32 } },
        { WIDGET(agitationButton), { 489, 248, 75, 14 } },
        { WIDGET(agitDepthLabel), { 487, 230, 37, 14 } },
        { WIDGET(agitSpeedKnob), { 532, 198, 32, 32 } },
        { WIDGET(agitSpeedLabel), { 528, 230, 38, 14 } },
        { WIDGET(beginCaption), { 7, 179, 34, 14 } },
        { WIDGET(endCaption), { 8, 193, 31, 14 } },
        { WIDGET(gainCaption), { 6, 270, 32, 14 } },
        { WIDGET(mixCaption), { 245, 270, 32, 14 } },
        { WIDGET(pitchCaption), { 7, 213, 32, 14 } },
        { WIDGET(pitchOffsetCaption), { 7, 231, 55, 14 } },
        { WIDGET(randomPitchCaption), { 7, 249, 63, 14 } },
        { WIDGET(randomDurCaption), { 245, 230, 57, 14 } },
        { WIDGET(loopsCaption), { 245, 213, 53, 14 } },
        { WIDGET(stereoCaption), { 245, 248, 60, 14 } },
        { WIDGET(beginAgit), { 88, 179, 8, 14 } },
        { WIDGET(endAgit), { 88, 193, 8, 14 } },
        { WIDGET(gainAgit), { 229, 270, 8, 14 } },
        { WIDGET(mixAgit), { 471, 270, 8, 14 } },
        { WIDGET(pitchAgit), { 229, 213, 8, 14 } },
        { WIDGET(offsetAgit), { 229, 231, 8, 14 } },
        { WIDGET(randomPitchAgit), { 229, 249, 8, 14 } },
        { WIDGET(randomDurAgit), { 471, 231, 8, 14 } },
        { WIDGET(loopsAgit), { 471, 213, 8, 14 } },
        { WIDGET(stereoAgit), { 471, 249, 8, 14 } },
        { WIDGET(view), { 6, 6, 474, 169 } },
        { WIDGET(logoButton), { 521, 335, 47, 46 } },
        { WIDGET(midiPanel), { 160, 331, 274, 52 } },
        { WIDGET(agitGroupSelector), { 489, 181, 75, 14 } },
        { WIDGET(centerLabel), { 426, 179, 46, 14 } },
        { WIDGET(durationLabel), { 426, 193, 46, 14 } },
        { WIDGET(centerCaption), { 391, 179, 38, 14 } },
        { WIDGET(widthCaption), { 392, 193, 35, 14 } },
        { WIDGET(centerAgit), { 472, 179, 8, 14 } },
        { WIDGET(durationAgit), { 472, 193, 8, 14 } },
        { WIDGET(midiButton), { 450, 367, 64, 14 } },
        { WIDGET(oscButton), { 483, 367, 31, 14 } },
        { WIDGET(oscPanel), { 160, 331, 274, 52 } },
        { WIDGET(undoButton), { 490, 270, 36, 14 } },
        { WIDGET(redoButton), { 528, 270, 36, 14 } },
        { WIDGET(manualButton), { 0, 337, 158, 46 } },
    };
    // The table only holds at the designed size, so the fixture must open there.
    ASSERT_EQ(editor->getWidth(), 570);
    for (const auto& p : placed)
        EXPECT_EQ(p.find(panel()).getBounds(), p.at570x383) << p.widget;

    // Enlarged: the two groups share the width left of the preset column (P 356, Q 357 at 800).
    editor->setSize(800, 500);
    // From 570 x 383 to 800 x 500 adds 230 to the width and 117 to the height: the view grows from
    // 474 x 169 to 704 x 286, and the two frames span 483 + 230 = 713, split 356 and 357. The MIDI
    // panel moves right by 115, half the added width, and down by the full 117.
    const Placed enlarged[] = {
        { WIDGET(view), { 6, 6, 704, 286 } },
        { WIDGET(gainSlider), { 71, 388, 223, 12 } },
        { WIDGET(mixSlider), { 420, 388, 233, 12 } },
        { WIDGET(pitchLabel), { 299, 330, 45, 14 } },
        { WIDGET(holdButton), { 193, 302, 341, 14 } },
        { WIDGET(rightFrame), { 357, 327, 357, 78 } },
        { WIDGET(leftFrame), { 1, 327, 356, 78 } },
        { WIDGET(randomPhasesButton), { 541, 302, 80, 14 } },
        { WIDGET(centerLabel), { 656, 296, 46, 14 } },
        { WIDGET(undoButton), { 720, 387, 36, 14 } },
        { WIDGET(midiPanel), { 275, 448, 274, 52 } },
    };
    // The rectangle field named for the designed size holds the enlarged rectangles here.
    for (const auto& p : enlarged)
        EXPECT_EQ(p.find(panel()).getBounds(), p.at570x383) << p.widget << " at 800 x 500";
}

TEST_F(StilmoPanelTest, TheOscButtonAndPanelStayHiddenAndTheMidiPanelOpensFromItsButton)
{
    // Both OSC widgets stay hidden from opening, and the MIDI panel waits for its button.
    EXPECT_FALSE(panel().oscButton->isVisible());
    EXPECT_FALSE(panel().oscPanel->isVisible());
    EXPECT_FALSE(panel().midiPanel->isVisible());
    // A click at (10, 7) inside the MIDI button; settle lets the panel finish the show before it
    // is checked.
    clickAt(*panel().midiButton, 10, 7);
    settle();
    EXPECT_TRUE(panel().midiPanel->isVisible());
    EXPECT_FALSE(panel().oscPanel->isVisible());
    // The panel reports Ctrl+Z as not handled by its keyPressed.
    EXPECT_FALSE(panel().keyPressed(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0)));
}

//==================================================================================================
// The waveform view

TEST_F(StilmoPanelTest, MovingTheViewsWindowWritesCenterThenDurationInsideOneGestureOnEach)
{
    // recordWrites makes the effect log each parameter write as "set N" beside the gestures'
    // "begin N" and "end N".
    auto& view = *panel().view;
    effect.recordWrites = true;
    effect.log.clear();
    const float w = (float) view.getWidth(), h = (float) view.getHeight();
    // One drag from the view's middle through two points, moving left and up.
    dragAlong(view, { w * 0.5f, h * 0.5f }, { { w * 0.4f, h * 0.45f }, { w * 0.3f, h * 0.4f } });
    effect.recordWrites = false;

    // Only center (7) and duration (8) are kept, in log order.
    const auto entries = entriesOf({ center, duration });
    // Two begins, at least one pair of writes and two ends make six entries at the least.
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 2),
              (std::vector<std::string> { "begin 7", "begin 8" }));
    EXPECT_EQ(std::vector<std::string>(entries.end() - 2, entries.end()),
              (std::vector<std::string> { "end 7", "end 8" }));
    // Between the gestures, writes come in pairs, center first, then duration.
    const std::vector<std::string> writes(entries.begin() + 2, entries.end() - 2);
    ASSERT_EQ(writes.size() % 2, 0u);
    for (size_t i = 0; i < writes.size(); i += 2)
    {
        EXPECT_EQ(writes[i], "set 7") << i;
        EXPECT_EQ(writes[i + 1], "set 8") << i;
    }
    // After the drag, each parameter holds the value the view reports for its window.
    EXPECT_NEAR(effect.getIndexedParameter(center), view.getCenter(), 1e-6f);
    EXPECT_NEAR(effect.getIndexedParameter(duration), view.getDuree(), 1e-6f);

    // Begin and End follow in the effect; the refresh shows them, and the window stays.
    const int selX = view.getSelX(), selWidth = view.getSelWidth();
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().beginLabel->getText(), effect.getIndexedParameterText(begin));
    EXPECT_EQ(panel().endLabel->getText(), effect.getIndexedParameterText(end));
    EXPECT_EQ(panel().centerLabel->getText(), effect.getIndexedParameterText(center));
    EXPECT_EQ(panel().durationLabel->getText(), effect.getIndexedParameterText(duration));
    EXPECT_NEAR(view.getSelX(), selX, 1);
    EXPECT_NEAR(view.getSelWidth(), selWidth, 1);
}

TEST_F(StilmoPanelTest, BeginAndEndChangedByTheHostMoveTheViewsWindowAtTheRefresh)
{
    auto& view = *panel().view;
    // The host writes end before begin, and the refresh below is what carries both into the view.
    effect.setParameterNotifyingHost(end, 0.75f);
    effect.setParameterNotifyingHost(begin, 0.25f);
    editor->updateParametersFromFilter();
    const auto w = (float) view.getWidth();
    // The window's left edge is begin times the view width, rounded: at a width of 474, 0.25 gives
    // 118.5 + 0.5, so 119.
    EXPECT_EQ(view.getSelX(), (int) (0.25f * w + 0.5f));
    EXPECT_NEAR(view.getSelWidth(), (int) (0.5f * w + 0.5f), 1);
    EXPECT_EQ(panel().beginLabel->getText(), effect.getIndexedParameterText(begin));
    EXPECT_EQ(panel().durationLabel->getText(), effect.getIndexedParameterText(duration));
    // The refresh only reads parameters; no gesture is opened.
    EXPECT_TRUE(effect.gestures().empty()) << "a refresh writes nothing back";
}

TEST_F(StilmoPanelTest, TheEditorTickGivesTheViewTheHoldStateAndTheVoices)
{
    auto& view = *panel().view;
    // The voices count the view receives is checked against getNumLoop at this loops value.
    effect.setParameterNotifyingHost(loops, 0.0f); // the fewest voices: 2
    effect.setParameterNotifyingHost(hold, 0.0f);
    // The editor's timer tick is called directly, so the view's hold flag and phase count follow
    // without waiting.
    editor->timerCallback();
    EXPECT_FALSE(view.held);
    EXPECT_EQ(view.getNumPhases(), effect.getNumLoop());

    effect.setParameterNotifyingHost(hold, 1.0f);
    editor->timerCallback();
    EXPECT_TRUE(view.held);
}

//==================================================================================================
// Buttons, labels and the agitation group

TEST_F(StilmoPanelTest, ResetPhasesHeldDownKeepsItsParameterAtOneUntilTheRelease)
{
    // mouseDown and mouseUp are sent straight to the component, rather than through a click, so
    // the state between press and release can be checked.
    for (auto [button, index] : { std::pair { panel().resetPhasesButton.get(), (int) resetPhases },
                                  std::pair { panel().randomPhasesButton.get(), (int) randomPhases } })
    {
        // Index as text, to build the exact expected log entries.
        const auto n = std::to_string(index);
        effect.recordWrites = true;
        effect.log.clear();
        effect.written.clear();
        // The press opens the gesture and writes 1 at once.
        asComponent(*button).mouseDown(mouseAt(*button, 10, 7, pressed()));
        editor->updateParametersFromFilter(); // a refresh while held writes nothing
        // Only the press's begin and write are logged, though a refresh ran while the button was
        // held.
        EXPECT_EQ(effect.log, (std::vector<std::string> { "begin " + n, "set " + n })) << n;

        asComponent(*button).mouseUp(mouseAt(*button, 10, 7));
        effect.recordWrites = false;
        // The release writes again, then closes the gesture: one begin, two writes, one end.
        EXPECT_EQ(effect.log, (std::vector<std::string> { "begin " + n, "set " + n, "set " + n, "end " + n })) << n;
        // The two writes are 1 at the press and 0 at the release.
        EXPECT_EQ(effect.written, (std::vector<std::pair<int, float>> { { index, 1.0f }, { index, 0.0f } })) << n;
    }
}

TEST_F(StilmoPanelTest, TheHoldTheRecallAndTheAgitationSwitchEachWriteInOneGesture)
{
    for (auto [button, index] : { std::pair { panel().holdButton.get(), (int) hold },
                                  std::pair { panel().loadSpeedButton.get(), (int) loadSpeed },
                                  std::pair { panel().agitationButton.get(), (int) agitation } })
    {
        // Read before the click, to know which way the toggle should go.
        const float before = effect.getIndexedParameter(index);
        effect.log.clear();
        clickAt(*button, 10, 7);
        settle();
        EXPECT_EQ(effect.gestures(), gestureOn(index)) << index;
        // A value above 0.5 toggles to 0, any other to 1.
        EXPECT_EQ(effect.getIndexedParameter(index), before > 0.5f ? 0.0f : 1.0f) << index;
    }
}

TEST_F(StilmoPanelTest, AShiftClickTogglesSyncOnlyOnTheSyncableLabelsAndIsAGestureElsewhere)
{
    // Duration follows the tempo: the Shift-click switches its sync and opens no gesture.
    const bool syncBefore = effect.GetSyncMode(duration);
    // durationLabel takes the Shift-click as a sync switch.
    clickAt(*panel().durationLabel, 10, 7, shift);
    settle();
    EXPECT_NE(effect.GetSyncMode(duration), syncBefore);
    EXPECT_TRUE(effect.gestures().empty());

    // Begin does not: the Shift-click is an ordinary press and release.
    effect.log.clear();
    // The same Shift-click on beginLabel opens and closes one gesture, and begin's sync stays off.
    clickAt(*panel().beginLabel, 10, 7, shift);
    settle();
    EXPECT_EQ(effect.gestures(), gestureOn(begin));
    EXPECT_FALSE(effect.GetSyncMode(begin));
}

TEST_F(StilmoPanelTest, ADurationLabelStepWithSyncOnStepsTheSyncNote)
{
    // Sync is switched on, then a refresh lets the editor see it before the steps.
    ASSERT_TRUE(effect.SetSyncMode(duration, true));
    editor->updateParametersFromFilter();
    effect.log.clear();
    editor->IncrParametre(duration);
    editor->DecrParametre(duration);
    // The log holds only the two sync steps, so with sync on neither step wrote the parameter
    // through a logged gesture.
    EXPECT_EQ(effect.log, (std::vector<std::string> { "incsync 8", "decsync 8" }));

    // Without sync the step changes the time itself.
    ASSERT_TRUE(effect.SetSyncMode(duration, false));
    effect.log.clear();
    const auto text = effect.getIndexedParameterText(duration);
    editor->IncrParametre(duration);
    // With sync off no sync step is logged, and the shown text changes instead.
    EXPECT_TRUE(effect.log.empty());
    EXPECT_NE(effect.getIndexedParameterText(duration), text);
}

TEST_F(StilmoPanelTest, EveryStepOfAValueLabelMovesItsParameterUpOrDownThroughItsFamily)
{
    // Every value label family, including two agitation depths and two agitation speeds.
    const int stepped[] = { interSpeed, mix,         gain,        begin,          end,
                            center,     duration,    pitch,       pitchOffset,    randomPitch,
                            randomDur,  loops,       stereo,      agitation1Ampl, agitation2Ampl,
                            agitation1Speed, agitation4Speed };
    for (int index : stepped)
    {
        // Passes when sync can be switched off or was not on anyway, so unsyncable parameters run
        // through too.
        ASSERT_TRUE(effect.SetSyncMode(index, false) || ! effect.GetSyncMode(index));
        // A window in the middle of the buffer, so that every edge can move both ways.
        effect.setParameterNotifyingHost(end, 0.7f);
        effect.setParameterNotifyingHost(begin, 0.3f);
        // The window's own four parameters keep the values set above; any other starts at 0.5,
        // halfway, so a step can go either way.
        if (index != begin && index != end && index != center && index != duration)
            effect.setParameterNotifyingHost(index, 0.5f);
        const float before = effect.getIndexedParameter(index);
        editor->IncrParametre(index);
        const float up = effect.getIndexedParameter(index);
        // The failure message includes the shown text, which tells which step failed.
        EXPECT_GT(up, before) << index << " " << effect.getIndexedParameterText(index);
        editor->DecrParametre(index);
        EXPECT_LT(effect.getIndexedParameter(index), up) << index << " " << effect.getIndexedParameterText(index);
    }
}

TEST_F(StilmoPanelTest, TheShownAgitationGroupAddressesItsOwnParametersFromKnobsLabelsAndSteps)
{
    // Group 2 shows the third group's parameters, agitation3Ampl and agitation3Speed, as the
    // labels below confirm.
    effect.setAgitationGroup(2);
    // The flag makes the next refresh rebuild the group's controls.
    effect.setAgitationControlsChanged(true);
    editor->updateParametersFromFilter();
    EXPECT_EQ(panel().agitDepthLabel->getText(), effect.getIndexedParameterText(agitation3Ampl));
    EXPECT_EQ(panel().agitSpeedLabel->getText(), effect.getIndexedParameterText(agitation3Speed));

    effect.log.clear();
    // A drag from the knob's centre straight up by 100 pixels.
    dragAlong(*panel().agitDepthKnob, { 16.0f, 16.0f }, { { 16.0f, -84.0f } });
    settle();
    EXPECT_EQ(effect.gestures(), gestureOn(agitation3Ampl));
    EXPECT_GT(effect.getIndexedParameter(agitation3Ampl), 0.0f);

    effect.log.clear();
    clickAt(*panel().agitSpeedLabel, 10, 7);
    settle();
    EXPECT_EQ(effect.gestures(), gestureOn(agitation3Speed));

    // The host's parameter query also follows the shown group.
    EXPECT_EQ(editor->getControlParameterIndex(*panel().agitDepthKnob), (int) agitation3Ampl);
    EXPECT_EQ(editor->getControlParameterIndex(*panel().agitSpeedLabel), (int) agitation3Speed);
}

TEST(StilmoPanelLayout, TheStereoSliderIsDisabledExactlyWhileTheEffectRunsMonoInAndOut)
{
    struct Case
    {
        // Passed to the effect's constructor, which passes its negation to stilmoInfo.
        bool stereoBuild;
        juce::AudioChannelSet output;
        bool enabled;
    };
    // Only a mono build with mono output disables the slider; a stereo output enables it in either
    // build.
    const Case cases[] = {
        { false, juce::AudioChannelSet::mono(), false },
        { false, juce::AudioChannelSet::stereo(), true },
        { true, juce::AudioChannelSet::stereo(), true },
    };
    for (const auto& c : cases)
    {
        StilmoPanelTestEffect effect(c.stereoBuild);
        auto layout = effect.getBusesLayout();
        // Output bus 0 is set to the case's channel set; the layout is asserted to be accepted.
        layout.getChannelSet(false, 0) = c.output;
        ASSERT_TRUE(effect.setBusesLayout(layout));
        effect.prepareToPlay(48000.0, 64);
        auto editor = effect.openEditor();
        ASSERT_NE(editor, nullptr);
        // Checked against the output's description so a failing case is named.
        EXPECT_EQ(editor->getPanel().stereoSlider->isEnabled(), c.enabled) << c.output.getDescription();
        // The stereo label stays enabled in every case.
        EXPECT_TRUE(editor->getPanel().stereoLabel->isEnabled());
        // The editor is destroyed before releaseResources.
        editor.reset();
        effect.releaseResources();
    }
}

//==================================================================================================
// The host's highlight and parameter queries

TEST_F(StilmoPanelTest, TheHostsHighlightLightsTheWidgetsOfItsParameterOnly)
{
    // Each case pairs an index with how to read the colour its widget shows.
    auto& p = panel();
    struct Case
    {
        int index;
        std::function<juce::Colour()> shown;
    };
    // stereo appears twice to check both its slider and its label; agitation1Ampl and
    // agitation3Ampl are both expected to light the one depth label.
    const Case cases[] = {
        { begin, [&] { return p.beginLabel->getHighlightColour(); } },
        { duration, [&] { return p.durationLabel->getHighlightColour(); } },
        { hold, [&] { return p.holdButton->highlightColour; } },
        { resetPhases, [&] { return p.resetPhasesButton->highlightColour; } },
        { agitation1Ampl, [&] { return p.agitDepthLabel->getHighlightColour(); } },
        { agitation3Ampl, [&] { return p.agitDepthLabel->getHighlightColour(); } },
        { stereo, [&] { return p.stereoSlider->getSliderLook().highlightColour; } },
        { stereo, [&] { return p.stereoLabel->getHighlightColour(); } },
        { centerAgit, [&] { return p.centerAgit->highlightColour; } },
    };
    for (const auto& c : cases)
    {
        // Lights the index in yellow through the structured call.
        editor->setControlHighlight({ c.index, true, juce::Colours::yellow });
        EXPECT_EQ(c.shown(), juce::Colours::yellow) << c.index;
        // Switches it off through the older call; a switched-off widget shows transparentBlack.
        editor->SetControlHighliteInfo(c.index, 0, 0);
        EXPECT_EQ(c.shown(), juce::Colours::transparentBlack) << c.index;
    }

    // Indices past the table light nothing.
    for (int index : { 40, 99, -1 })
        editor->SetControlHighliteInfo(index, 1, 0);
    // After the out-of-range calls every case is still dark.
    for (const auto& c : cases)
        EXPECT_EQ(c.shown(), juce::Colours::transparentBlack) << c.index;
}

TEST_F(StilmoPanelTest, TheHostsQueryFindsEachControlsParameterAndMinusOneForTheOthers)
{
    auto& p = panel();
    // The slider and label for stereo both map to stereo. The view, interSpeedLabel, centerLabel,
    // durationLabel, their agit markers, cadreDisplay and the panel itself all map to -1.
    const std::pair<juce::Component*, int> cases[] = {
        { p.superSlider.get(), superSlider },   { p.interSpeedSlider.get(), interSpeed },
        { p.gainSlider.get(), gain },           { p.mixSlider.get(), mix },
        { p.stereoSlider.get(), stereo },       { p.loopsSlider.get(), loops },
        { p.agitDepthKnob.get(), agitation1Ampl }, { p.agitSpeedLabel.get(), agitation1Speed },
        { p.holdButton.get(), hold },           { p.resetPhasesButton.get(), resetPhases },
        { p.randomPhasesButton.get(), randomPhases }, { p.loadSpeedButton.get(), loadSpeed },
        { p.agitationButton.get(), agitation }, { p.beginLabel.get(), begin },
        { p.endLabel.get(), end },              { p.pitchLabel.get(), pitch },
        { p.stereoLabel.get(), stereo },        { p.beginAgit.get(), beginAgit },
        { p.stereoAgit.get(), stereoAgit },     { p.presets.get(), preset },
        { p.view.get(), -1 },                   { p.interSpeedLabel.get(), -1 },
        { p.centerLabel.get(), -1 },            { p.durationLabel.get(), -1 },
        { p.centerAgit.get(), -1 },             { p.durationAgit.get(), -1 },
        { p.cadreDisplay.get(), -1 },           { &p, -1 },
    };
    // The component's name is in the failure message.
    for (auto [component, index] : cases)
        EXPECT_EQ(editor->getControlParameterIndex(*component), index) << component->getName();
}

//==================================================================================================
// The OSC light

TEST(StilmoPanelOscLight, ALightStillRunningWhenTheEditorCloseFindsNothingToSwitchOff)
{
    StilmoPanelTestEffect effect;
    {
        auto editor = effect.openEditor();
        ASSERT_NE(editor, nullptr);
        // The refresh below consumes this flag and lights the OSC light.
        effect.setHighlightOSC(true);
        editor->updateParametersFromFilter();
        // The flag is cleared by the refresh once it has been passed on.
        EXPECT_FALSE(effect.isHighlightOSC()) << "the refresh took the flag";
    }
    // Past the switch-off of the deleted panel's button (the AddressSanitizer tree sees any touch).
    bool later = false;
    // The delay is the light's own time plus 200 ms, so the message loop runs past the moment the
    // light would switch off, after the editor is gone.
    juce::Timer::callAfterDelay(MyOscLight::milliseconds + 200, [&later] { later = true; });
    // runMessageLoopUntil must return true, meaning the delayed callback ran.
    EXPECT_TRUE(runMessageLoopUntil([&later] { return later; }));
}

//==================================================================================================
// Painting

TEST_F(StilmoPanelTest, ThePanelRendersAtItsDesignedSizeAndEnlargedWithEveryAreaInPlace)
{
    // 855 x 575 is 1.5 times 570 x 383, with 574.5 rounded up.
    for (const auto& c : { PanelPictureCase { 570, 383, "stilmo-panel.png" },
                           PanelPictureCase { 855, 575, "stilmo-panel-1.5x.png" } })
    {
        // Window 0.3 to 0.6 is set after each resize, then refresh and tick bring the panel up to
        // date before the snapshot.
        editor->setSize(c.width, c.height);
        effect.setParameterNotifyingHost(end, 0.6f);
        effect.setParameterNotifyingHost(begin, 0.3f);
        editor->updateParametersFromFilter();
        editor->timerCallback();
        const auto image = snapshot(*editor);
        ASSERT_EQ(image.getWidth(), c.width);
        const int w = c.width, h = c.height;

        // Ground, the light group faces, the black value columns and the bottom separator.
        EXPECT_EQ(image.getPixelAt(w - 86, 100), juce::Colour(0xFF4E4E56));
        // Probes are measured from the right and bottom edges, so the same areas are hit at both
        // sizes.
        EXPECT_EQ(image.getPixelAt(3, h - 100), juce::Colour(0xFFEDEDED));
        EXPECT_EQ(image.getPixelAt(w - 250, h - 138), juce::Colour(0xFFEDEDED));
        EXPECT_EQ(image.getPixelAt(w - 100, h - 101), juce::Colours::black);
        EXPECT_EQ(image.getPixelAt(w / 3, h - 51), juce::Colour(0xFF8996A0));
        // The view: the window's light inside it, dark shade outside (not held).
        const auto view = panel().view->getBounds();
        // 0.45 of the view's width lies inside the 0.3 to 0.6 window and 0.8 lies outside it.
        const int inside = view.getX() + (int) (0.45f * (float) view.getWidth());
        const int outside = view.getX() + (int) (0.8f * (float) view.getWidth());
        EXPECT_GT(image.getPixelAt(inside, view.getY() + 10).getBrightness(), 0.05f);
        EXPECT_EQ(image.getPixelAt(outside, view.getY() + 10), juce::Colours::black);
        // The title is drawn at the bottom centre.
        EXPECT_TRUE(brightPixelInRow(image, h - 26, w / 2 - 50, w / 2 + 50));

        // Each picture is kept beside the tests under its case's file name.
        ASSERT_TRUE(keepPictureBesideTheTests(image, c.file));
    }
}
