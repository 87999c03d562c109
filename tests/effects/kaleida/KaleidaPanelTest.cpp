// The Kaleida editor and panel on the effect itself, under a display (xvfb-run): opening sizes,
// the layout of the rows at two sizes, what each widget writes and inside which gestures (the
// pitches with Shift, the pad, the agitation group's knobs and texts, presets, tempo sync), the
// host's highlight and query, the fragment views' feed at every tick, keys, and the OSC light
// outliving no panel.

#include "KaleidaEditorTestSupport.h"
#include "KaleidaParameters.h"

#include "engine/MyValueFunctions.h"

#include "../../editor/EditorTestSupport.h"
#include "MessageLoop.h"
#include "PanelPicture.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace zarqtest;

namespace
{
// Registering the environment at static initialisation keeps it active for every test in the
// binary. The pointer is kept only so that the call runs.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

// These modifier flags are passed both to the click helpers and to ScopedModifiers.
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int command = juce::ModifierKeys::commandModifier;

void clickCentre(juce::Component& c, int modifiers = 0)
{
    // The click lands on the exact centre of the component's own bounds.
    clickAt(c, (float) c.getWidth() * 0.5f, (float) c.getHeight() * 0.5f, modifiers);
}

/** A knob dragged 100 pixels up. */
void dragUp(juce::Component& c)
{
    // The drag goes from y 16 to y −84, which is 100 pixels upward.
    dragAlong(c, { 16.0f, 16.0f }, { { 16.0f, -84.0f } });
}

/** A value text pressed, dragged one step up (`up`) or down, released. */
void dragText(juce::Component& label, bool up)
{
    // The press, drag and release are sent straight to the label. The 6-pixel move from y 100 to
    // 94 or 106 is what the tests treat as a single step.
    label.mouseDown(mouseAt(label, 10, 100, pressed()));
    // `pressed()` keeps the button held during the drag. The release carries no pressed state.
    label.mouseDrag(mouseAt(label, 10, up ? 94.0f : 106.0f, pressed()));
    label.mouseUp(mouseAt(label, 10, up ? 94.0f : 106.0f));
}

using Find = std::function<juce::Component&(KaleidaComponent&)>;

/** `log` without writes that repeat the two writes before them: the pad writes both axes each
    time either axis moves, so one move of both writes the pair twice. */
std::vector<std::string> withoutRepeatedWrites(const std::vector<std::string>& log)
{
    // Example: "begin 5, begin 7, set 7, set 5, set 7, set 5, end 5, end 7". At the second "set
    // 7", the current entry equals the second-to-last kept entry and the next entry equals the
    // last kept one, so that pair is skipped. The result matches the pad's expected log.
    std::vector<std::string> kept;
    for (size_t i = 0; i < log.size(); ++i)
    {
        // The `i + 1` bound means the last entry is never dropped. The final inequality keeps two
        // identical writes in a row, such as "set 8, set 8".
        const bool repeat = i + 1 < log.size() && kept.size() >= 2 && log[i].rfind("set ", 0) == 0
                            && log[i] == kept[kept.size() - 2] && log[i + 1] == kept.back() && log[i] != log[i + 1];
        if (repeat)
            ++i;
        else
            kept.push_back(log[i]);
    }
    return kept;
}

bool anyStartsWith(const std::vector<std::string>& calls, const std::string& prefix)
{
    // `rfind(prefix, 0)` can only match at position 0, so this is a prefix test.
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0)
            return true;
    return false;
}
// This macro fills the first two fields of a case: the widget's name as a string, and a lambda
// returning that member from the panel.
#define WIDGET(member) #member, [](KaleidaComponent& p) -> juce::Component& { return *p.member; }
} // namespace

//==================================================================================================
// Opening and layout

TEST(KaleidaEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSizeAndWritesItBack)
{
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    // Each row gives the stored size the editor finds, followed by the size it should open at.
    const Case cases[] = {
        { 0, 0, 560, 380 },      // never opened
        { 5000, 600, 560, 380 }, // wider than 4000: both replaced
        { 400, 300, 560, 380 },  // below the panel: both raised
        { 700, 300, 700, 380 },  // height raised
        { 900, 600, 900, 600 },
    };
    for (const auto& c : cases)
    {
        // Each case uses a fresh effect, so one stored size cannot leak into the next case.
        RecordingKaleida effect;
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        auto editor = openEditorOf<KaleidaEditor>(effect);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // The size the editor opens at is written back into the effect, including when the stored
        // value was zero or rejected.
        EXPECT_EQ(effect.editorWidth, c.width);
        EXPECT_EQ(effect.editorHeight, c.height);
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
        EXPECT_EQ(editor->getPanel().getName(), "KaleidaComponent");
        ASSERT_NE(editor->getResizeCorner(), nullptr);
        EXPECT_EQ(editor->getConstrainer(), &editor->getBoundsConstrainer());
        // The constrainer's minimum is the panel's designed size, 560 × 380.
        EXPECT_EQ(editor->getConstrainer()->getMinimumWidth(), 560);
        EXPECT_EQ(editor->getConstrainer()->getMinimumHeight(), 380);
    }
}

TEST_F(KaleidaPanelTest, RowsFollowTheHeightAndTheWidgetsTakeTheirPlacesAtTwoSizes)
{
    struct Placed
    {
        const char* widget;
        Find find;
        juce::Rectangle<int> at560x380, at900x600;
    };
    const std::vector<Placed> placed = {
        { WIDGET(cadreValeurs), { 248, 0, 226, 285 }, { 588, 0, 226, 505 } },
        { WIDGET(cadreLabel), { 408, 42, 60, 235 }, { 748, 42, 60, 455 } },
        { WIDGET(cadreDisplay), { 1, 1, 247, 284 }, { 1, 1, 587, 504 } },
        { WIDGET(gainSlider), { 33, 8, 147, 12 }, { 33, 8, 487, 12 } },
        { WIDGET(mixLabel), { 186, 23, 49, 14 }, { 526, 23, 49, 14 } },
        { WIDGET(mixAgit), { 235, 23, 8, 14 }, { 575, 23, 8, 14 } },
        { WIDGET(pad), { 6, 44, 237, 237 }, { 6, 44, 577, 457 } },
        { WIDGET(kaleidaViewLeft), { 258, 6, 209, 15 }, { 598, 6, 209, 15 } },
        { WIDGET(kaleidaViewRight), { 258, 22, 209, 15 }, { 598, 22, 209, 15 } },
        { WIDGET(pauseButton), { 323, 259, 81, 14 }, { 663, 459, 81, 14 } },
        { WIDGET(pauseCaption), { 258, 259, 63, 14 }, { 598, 459, 63, 14 } },
        { WIDGET(agitGroupSelector), { 479, 180, 75, 14 }, { 819, 180, 75, 14 } },
        { WIDGET(undoButton), { 481, 266, 36, 14 }, { 821, 486, 36, 14 } },
        { WIDGET(redoButton), { 519, 266, 36, 14 }, { 859, 486, 36, 14 } },
        { WIDGET(midiPanel), { 153, 328, 274, 52 }, { 323, 548, 274, 52 } },
        { WIDGET(oscButton), { 473, 364, 31, 14 }, { 813, 584, 31, 14 } },
        { WIDGET(superSlider), { 9, 307, 541, 16 }, { 9, 527, 881, 16 } },
    };
    // Row heights at the two sizes. The tenth entry is the pause row, checked separately below.
    const int rows380[] = { 47, 71, 94, 117, 140, 164, 187, 211, 236, 259 };
    const int rows600[] = { 50, 96, 140, 185, 229, 275, 320, 366, 414, 459 };
    // Nine caption widths, one for each row the loop visits. The loop therefore relies on numRows
    // − 1 being nine.
    const int captionWidths[] = { 56, 56, 56, 62, 61, 69, 56, 56, 63 };

    for (bool enlarged : { false, true })
    {
        editor->setSize(enlarged ? 900 : 560, enlarged ? 600 : 380);
        // 340 is 900 − 560. Widgets anchored to the right side move across by exactly that amount,
        // while those on the left stay put.
        const int dw = enlarged ? 340 : 0;
        for (const auto& p : placed)
            EXPECT_EQ(p.find(panel()).getBounds(), enlarged ? p.at900x600 : p.at560x380) << p.widget;
        // The last row is left out here because it holds the pause button and caption, not a
        // slider row.
        for (int r = 0; r < KaleidaComponent::numRows - 1; ++r)
        {
            const int y = enlarged ? rows600[r] : rows380[r];
            EXPECT_EQ(panel().rowCaption(r)->getBounds(), juce::Rectangle<int>(258 + dw, y, captionWidths[r], 14)) << r;
            EXPECT_EQ(panel().rowSlider(r)->getBounds(), juce::Rectangle<int>(323 + dw, y, 81, 14)) << r;
            EXPECT_EQ(panel().rowLabel(r)->getBounds(), juce::Rectangle<int>(409 + dw, y, 50, 14)) << r;
            EXPECT_EQ(panel().rowAgit(r)->getBounds(), juce::Rectangle<int>(459 + dw, y, 8, 14)) << r;
        }
        EXPECT_EQ(panel().pauseButton->getY(), enlarged ? rows600[9] : rows380[9]);
        // The views' pictures are rescaled to the views.
        EXPECT_EQ(panel().kaleidaViewLeft->getDisplayImage().getBounds(), panel().kaleidaViewLeft->getLocalBounds());
    }
}

TEST_F(KaleidaPanelTest, ThePanelHoldsItsWidgetsInTableOrderWithTheSidePanelsAndOscButtonHidden)
{
    auto& p = panel();
    // The child count and the indices below pin the order in which the panel adds its widgets.
    ASSERT_EQ(p.getNumChildComponents(), 74);
    EXPECT_EQ(p.getChildComponent(0), p.cadreValeurs.get());
    // The interpolation-time text comes with its slider, so the pad and views are one further up.
    EXPECT_EQ(p.getChildComponent(5), p.interSpeedLabel.get());
    EXPECT_EQ(p.getChildComponent(29), p.pad.get());
    EXPECT_EQ(p.getChildComponent(30), p.kaleidaViewLeft.get());
    EXPECT_EQ(p.getChildComponent(31), p.kaleidaViewRight.get());
    EXPECT_EQ(p.getChildComponent(63), p.pauseButton.get());
    EXPECT_EQ(p.getChildComponent(73), p.oscPanel.get());
    EXPECT_EQ(p.kaleidaViewLeft->getName(), "kaleidaViewLeft");
    EXPECT_EQ(p.kaleidaViewRight->getName(), "kaleidaViewRight");
    EXPECT_EQ(p.pad->getName(), "new component");
    EXPECT_EQ(p.pauseButton->getTooltip(), "agitation on/off");
    EXPECT_EQ(p.oscButton->getTooltip(), "midi configuration");
    EXPECT_EQ(p.agitGroupSelector->getTooltip(), "output panning of the selected player");
    EXPECT_EQ(p.randomPitchLabel->getTooltip(), "random pitch variation ");
    EXPECT_FALSE(p.midiPanel->isVisible());
    EXPECT_FALSE(p.oscPanel->isVisible());
    EXPECT_FALSE(p.oscButton->isVisible());
}

TEST_F(KaleidaPanelTest, ThePanelRendersAtItsDesignedSizeAndEnlargedWithEveryAreaInPlace)
{
    for (const auto& c : { PanelPictureCase { 560, 380, "kaleida-panel.png" },
                           PanelPictureCase { 840, 570, "kaleida-panel-1.5x.png" } })
    {
        editor->setSize(c.width, c.height);
        // The refresh runs before the snapshot so that widgets show the effect's current values.
        editor->updateParametersFromFilter();
        const auto image = snapshot(*editor);
        ASSERT_EQ(image.getWidth(), c.width);
        const int w = c.width, h = c.height;

        // Ground, the light value frame, the black value column, the bottom separator.
        EXPECT_EQ(image.getPixelAt(w - 86, 100), juce::Colour(0xFF4E4E56));
        EXPECT_EQ(image.getPixelAt(w - 310, h - 100), juce::Colour(0xFFEDEDED));
        EXPECT_EQ(image.getPixelAt(w - 150, h - 110), juce::Colours::black);
        EXPECT_EQ(image.getPixelAt(w / 3, h - 51), juce::Colour(0xFF8996A0));
        // The pad's picture, and both views showing theirs through the whole window they open on.
        const auto& pad = *panel().pad;
        EXPECT_NE(image.getPixelAt(pad.getX() + 20, pad.getY() + 20), juce::Colours::black);
        for (const auto* view : { panel().kaleidaViewLeft.get(), panel().kaleidaViewRight.get() })
            EXPECT_NE(image.getPixelAt(view->getX() + 100, view->getY() + 7), juce::Colours::black);
        // The title at the bottom centre.
        EXPECT_TRUE(brightPixelInRow(image, h - 25, w / 2 - 60, w / 2 + 60));

        // The picture is saved beside the tests for inspection, and the save must succeed.
        ASSERT_TRUE(keepPictureBesideTheTests(image, c.file));
    }
}

//==================================================================================================
// Edits

TEST_F(KaleidaPanelTest, EachWidgetWritesItsParametersInOrderInsideItsGestures)
{
    using namespace KaleidaParam;
    struct Case
    {
        const char* what;
        Find find;
        int modifiers;
        std::function<void(juce::Component&)> touch;
        // An empty log marks a drag case. Its many writes are checked through the gestures alone.
        std::vector<std::string> log;
    };
    // The click lands at 30% of the width. The plain initial-pitch case clicks at 70% instead, so
    // it writes a different value.
    const auto click = [](juce::Component& c) { clickAt(c, (float) c.getWidth() * 0.3f, (float) c.getHeight() * 0.5f); };
    const std::vector<Case> cases = {
        // Shift also sets the other pitch to the same value; the gesture names the dragged one.
        { "initial pitch with Shift", [](KaleidaComponent& p) -> juce::Component& { return *p.initialPitchSlider; },
          shift, click, { "begin 8", "set 8", "set 9", "end 8" } },
        { "final pitch with Shift", [](KaleidaComponent& p) -> juce::Component& { return *p.finalPitchSlider; },
          shift, click, { "begin 9", "set 9", "set 8", "end 9" } },
        { "initial pitch", [](KaleidaComponent& p) -> juce::Component& { return *p.initialPitchSlider; }, 0,
          [](juce::Component& c) { clickAt(c, (float) c.getWidth() * 0.7f, (float) c.getHeight() * 0.5f); },
          { "begin 8", "set 8", "end 8" } },
        { "fragment with Shift", [](KaleidaComponent& p) -> juce::Component& { return *p.fragmentSlider; }, shift,
          click, { "begin 5", "set 5", "end 5" } },
        // The pad opens Fragment (y) first, writes Delay (x) then Fragment, closes Fragment first.
        { "pad", [](KaleidaComponent& p) -> juce::Component& { return *p.pad; }, 0,
          [](juce::Component& c) { clickAt(c, (float) c.getWidth() * 0.3f, (float) c.getHeight() * 0.2f); },
          { "begin 5", "begin 7", "set 7", "set 5", "end 5", "end 7" } },
        { "pause", [](KaleidaComponent& p) -> juce::Component& { return *p.pauseButton; }, 0,
          [](juce::Component& c) { clickCentre(c); }, { "begin 29", "set 29", "end 29" } },
        { "memory recall", [](KaleidaComponent& p) -> juce::Component& { return *p.loadSpeedButton; }, 0,
          [](juce::Component& c) { clickCentre(c); }, { "begin 14", "set 14", "end 14" } },
        { "agitation switch", [](KaleidaComponent& p) -> juce::Component& { return *p.agitationButton; }, 0,
          [](juce::Component& c) { clickCentre(c); }, { "begin 17", "set 17", "end 17" } },
        { "stereo selector", [](KaleidaComponent& p) -> juce::Component& { return *p.stereoAgit; }, 0,
          [](juce::Component& c) { clickCentre(c); }, { "begin 28", "set 28", "end 28" } },
        { "speed knob", [](KaleidaComponent& p) -> juce::Component& { return *p.agitSpeedKnob; }, 0, dragUp, {} },
    };
    for (const auto& c : cases)
    {
        auto& widget = c.find(panel());
        // `gestures` is cleared before every case, but the effect's values are not. The checks
        // after the loop see what all the cases left behind.
        effect.gestures.clear();
        effect.recordWrites = true;
        {
            // The modifiers are held only while the widget is touched. The inner block releases
            // them before settle() runs the posted messages.
            ScopedModifiers held(c.modifiers);
            c.touch(widget);
        }
        settle();
        effect.recordWrites = false;
        if (! c.log.empty())
        {
            // Only the pad writes its pair twice, so filtering repeats leaves every other log
            // unchanged.
            EXPECT_EQ(withoutRepeatedWrites(effect.gestures), c.log) << c.what;
            continue;
        }
        // A drag writes many times: one gesture around the writes of the dragged parameter.
        ASSERT_GE(effect.gestures.size(), 3u) << c.what;
        EXPECT_EQ(effect.gesturesOnly(), gestureOn(agitation1Speed)) << c.what;
    }

    // The pause switch went on; the pad shows the values it wrote.
    EXPECT_EQ(effect.getIndexedParameter(KaleidaParam::pause), 1.0f);
    EXPECT_NEAR(effect.getIndexedParameter(delay), panel().pad->getXValue(), 1e-6);
    EXPECT_NEAR(effect.getIndexedParameter(fragment), panel().pad->getYValue(), 1e-6);
}

TEST_F(KaleidaPanelTest, ShiftHeldDuringAPitchDragKeepsBothPitchesEqualAtEveryStep)
{
    using namespace KaleidaParam;
    auto& slider = *panel().initialPitchSlider;
    effect.recordWrites = true;
    ScopedModifiers held(shift);
    dragAlong(slider, { 10.0f, 7.0f }, { { 30.0f, 7.0f }, { 60.0f, 7.0f } });
    settle();
    EXPECT_EQ(effect.gesturesOnly(), gestureOn(initialPitch));
    // Between the gesture's begin and end: "set 8", "set 9" for every step.
    const std::vector<std::string> writes(effect.gestures.begin() + 1, effect.gestures.end() - 1);
    ASSERT_GE(writes.size(), 4u);
    // An even count means every initial-pitch write is followed by its final-pitch twin.
    ASSERT_EQ(writes.size() % 2, 0u);
    for (size_t i = 0; i < writes.size(); i += 2)
    {
        EXPECT_EQ(writes[i], "set 8") << i;
        EXPECT_EQ(writes[i + 1], "set 9") << i;
    }
    EXPECT_EQ(effect.getIndexedParameter(finalPitch), effect.getIndexedParameter(initialPitch));
    EXPECT_NEAR(effect.getIndexedParameter(initialPitch), slider.getValue(), 1e-6);
}

TEST_F(KaleidaPanelTest, TheAgitationGroupChoosesWhatTheKnobsAndTextsDriveAndStep)
{
    using namespace KaleidaParam;
    // "Agitation 3" is group index 2: amplitude 31, speed 34.
    panel().agitGroupSelector->menuItemChosen(3);
    settle();
    // The refresh runs before the control-index queries below, which then reflect the new group.
    editor->updateParametersFromFilter();
    ASSERT_EQ(effect.getAgitationGroup(), 2);
    EXPECT_EQ(editor->getControlParameterIndex(*panel().agitDepthKnob), agitation3Ampl);
    EXPECT_EQ(editor->getControlParameterIndex(*panel().agitSpeedLabel), agitation3Speed);

    effect.gestures.clear();
    effect.recordWrites = true;
    dragUp(*panel().agitDepthKnob);
    effect.recordWrites = false;
    EXPECT_EQ(effect.gesturesOnly(), gestureOn(agitation3Ampl));
    // Entry 0 is the begin, so entry 1 is the first write, and it goes to index 31.
    EXPECT_EQ(effect.gestures[1], "set 31");

    // One step down on the depth text: the amplitude family's step, inside the text's gesture.
    effect.setParameterNotifyingHost(agitation3Ampl, 0.5f);
    // This builds the expected text by applying the same coarse-free step to the current text.
    // Copying 17 characters into an 18-byte zeroed buffer keeps the terminator.
    char expected[18] = {};
    std::strncpy(expected, effect.getIndexedParameterText(agitation3Ampl).toRawUTF8(), 17);
    DecAgitationAmpl(expected, false);
    effect.gestures.clear();
    dragText(*panel().agitDepthLabel, false);
    settle();
    // Exact equality with one gesture means the text step made no other begin, write or end.
    EXPECT_EQ(effect.gestures, gestureOn(agitation3Ampl));
    EXPECT_EQ(effect.getIndexedParameterText(agitation3Ampl), juce::String(expected));
    EXPECT_LT(effect.getIndexedParameter(agitation3Ampl), 0.5f);

    // "Agitation 2": the knobs show 30 and 33 from the next refresh on.
    effect.setParameterNotifyingHost(agitation2Ampl, 0.25f);
    effect.setParameterNotifyingHost(agitation2Speed, 0.75f);
    // This refresh still shows group 3. The new group's values appear only on the refresh after
    // the choice.
    editor->updateParametersFromFilter();
    panel().agitGroupSelector->menuItemChosen(2);
    settle();
    editor->updateParametersFromFilter();
    EXPECT_NEAR(panel().agitDepthKnob->getValue(), 0.25, 1e-6);
    EXPECT_NEAR(panel().agitSpeedKnob->getValue(), 0.75, 1e-6);
    EXPECT_EQ(panel().agitSpeedLabel->getText(), effect.getIndexedParameterText(agitation2Speed));
}

TEST_F(KaleidaPanelTest, PresetCellsTheTextBoxAndTheSuperCellsGoToTheEffect)
{
    using namespace KaleidaParam;
    auto& strip = *panel().presets;
    const auto cell = strip.getCellBounds(7).getCentre();

    effect.recordWrites = true;
    clickAt(strip, cell.x, cell.y);
    settle();
    effect.recordWrites = false;
    EXPECT_EQ(effect.gestures, (std::vector<std::string> { "begin 0", "set 0", "end 0" }));
    // Cell 7 writes 7/15 ≈ 0.4667, so the cells are spread over 0..1 in fifteenths.
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(preset), 7.0f / 15.0f);
    // The write itself selects the preset (mode 0); the strip asks for no recall mode.
    for (const auto& call : effect.calls)
        EXPECT_TRUE(call.rfind("preset ", 0) != 0 || call == "preset 7 0") << call;

    // With a modifier the strip asks for a recall mode instead, without a gesture.
    effect.gestures.clear();
    effect.calls.clear();
    // With the command modifier held, the first call names preset 7 with a mode other than 0.
    clickAt(strip, cell.x, cell.y, command);
    settle();
    ASSERT_FALSE(effect.calls.empty());
    EXPECT_EQ(effect.calls[0].rfind("preset 7 ", 0), 0u) << effect.calls[0];
    EXPECT_NE(effect.calls[0], "preset 7 0");
    EXPECT_TRUE(effect.gestures.empty());

    effect.calls.clear();
    const auto box = strip.getTextBoxBounds().getCentre();
    // A click on the text box only stops the interpolation. It neither selects a preset nor opens
    // a gesture.
    clickAt(strip, box.x, box.y);
    settle();
    ASSERT_FALSE(effect.calls.empty());
    EXPECT_EQ(effect.calls[0], "stop");
    EXPECT_FALSE(anyStartsWith(effect.calls, "preset "));
    EXPECT_TRUE(effect.gestures.empty());

    auto& cells = *panel().superPreset;
    const auto before = effect.getSuperState(3);
    const auto c3 = cells.getCellBounds(3).getCentre();
    // A 10-pixel vertical drag on cell 3 must change that cell's state in the effect.
    dragAlong(cells, c3, { c3.translated(0.0f, 10.0f) });
    settle();
    EXPECT_NE(effect.getSuperState(3), before);
    // All eight cells must agree between the widget and the effect, not just the dragged one.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(effect.getSuperState(k), cells.GetState(k)) << k;
}

TEST_F(KaleidaPanelTest, ShiftClickTogglesSyncOnlyOnTheTwoTimeTextsAndSyncedTextsStepTheNoteValue)
{
    using namespace KaleidaParam;
    // Shift on a time text switches sync on directly, with no gesture and no write.
    clickAt(*panel().interSpeedLabel, 10, 7, shift);
    settle();
    EXPECT_TRUE(effect.GetSyncMode(interSpeed));
    EXPECT_TRUE(effect.gestures.empty());

    clickAt(*panel().agitSpeedLabel, 10, 7, shift);
    settle();
    EXPECT_TRUE(effect.GetSyncMode(agitation1Speed));

    // Another text: an ordinary gesture, no sync.
    const auto before = effect.values();
    clickAt(*panel().gainLabel, 10, 7, shift);
    settle();
    EXPECT_EQ(effect.gestures, gestureOn(gain));
    EXPECT_FALSE(effect.GetSyncMode(gain));
    EXPECT_EQ(effect.values(), before);

    // Synced: a drag steps the note value, not the time.
    effect.calls.clear();
    dragText(*panel().interSpeedLabel, true);
    settle();
    dragText(*panel().agitSpeedLabel, false);
    settle();
    // One step up on the first text and one down on the second reach IncSync and DecSync with
    // these indices.
    EXPECT_EQ(effect.calls, (std::vector<std::string> { "inc sync 2", "dec sync 16" }));
}

TEST_F(KaleidaPanelTest, AgitationMenuMessagesAreWrittenWithoutAGesture)
{
    panel().stereoAgit->menuItemChosen(3);
    settle();
    // The menu choice writes the widget's own agitation id as the parameter value.
    EXPECT_NEAR(effect.getIndexedParameter(KaleidaParam::stereoAgit), panel().stereoAgit->getAgitationID(), 1e-5f);
    EXPECT_TRUE(effect.gestures.empty());
}

TEST_F(KaleidaPanelTest, ThePanelHandlesNoKey)
{
    // `before` is unused; ignoreUnused below only silences the warning.
    const auto before = effect.values();
    effect.setParameterNotifyingHost(KaleidaParam::mix, 0.3f);
    // None of these keys, including undo and redo with command, is taken by the panel. The value
    // written to mix stays as it was.
    for (const auto& key : { juce::KeyPress('z', juce::ModifierKeys::commandModifier, 0),
                             juce::KeyPress('y', juce::ModifierKeys::commandModifier, 0), juce::KeyPress('+'),
                             juce::KeyPress(juce::KeyPress::spaceKey), juce::KeyPress('a') })
        EXPECT_FALSE(panel().keyPressed(key)) << key.getTextDescription();
    EXPECT_EQ(effect.getIndexedParameter(KaleidaParam::mix), 0.3f);
    juce::ignoreUnused(before);
}

TEST_F(KaleidaPanelTest, TheRefreshShowsThePauseOnAboveHalfAndThePadFromItsRows)
{
    using namespace KaleidaParam;
    // The pause keeps any value a host writes: 0.3 is not paused, though it is not 0.
    for (const auto& [value, paused] : { std::pair { 0.3f, false }, std::pair { 0.7f, true }, std::pair { 0.5f, false },
                                         std::pair { 1.0f, true } })
    {
        effect.setParameterNotifyingHost(KaleidaParam::pause, value);
        editor->updateParametersFromFilter();
        EXPECT_EQ(panel().pauseButton->getToggleState(), paused) << value;
    }

    // Fragment moves the pad's y, Delay its x.
    effect.setParameterNotifyingHost(fragment, 0.2f);
    effect.setParameterNotifyingHost(delay, 0.9f);
    editor->updateParametersFromFilter();
    // The pad's y follows Fragment and its x follows Delay, and the Fragment slider shows the same
    // value.
    EXPECT_NEAR(panel().pad->getYValue(), 0.2, 1e-6);
    EXPECT_NEAR(panel().pad->getXValue(), 0.9, 1e-6);
    EXPECT_NEAR(panel().fragmentSlider->getValue(), 0.2, 1e-6);
    EXPECT_EQ(panel().delayLabel->getText(), effect.getIndexedParameterText(delay));
}

//==================================================================================================
// Host highlight and query

TEST_F(KaleidaPanelTest, TheHostFindsTheRowsParametersButNotTheInterpolationTextOrThePauseSwitch)
{
    using namespace KaleidaParam;
    struct Case
    {
        const char* widget;
        Find find;
        int index;
    };
    // A value of −1 means the host finds no parameter for that widget.
    const Case cases[] = {
        { WIDGET(presets), preset },          { WIDGET(superSlider), superSlider },
        { WIDGET(interSpeedSlider), interSpeed }, { WIDGET(interSpeedLabel), -1 },
        { WIDGET(pad), delay },               { WIDGET(fragmentLabel), fragment },
        { WIDGET(stereoSlider), stereo },     { WIDGET(agitDepthKnob), agitation1Ampl },
        { WIDGET(agitSpeedLabel), agitation1Speed }, { WIDGET(agitationButton), agitation },
        { WIDGET(loadSpeedButton), loadSpeed }, { WIDGET(gainAgit), gainAgit },
        { WIDGET(pauseButton), -1 },          { WIDGET(fragmentCaption), -1 },
        { WIDGET(kaleidaViewLeft), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor->getControlParameterIndex(c.find(panel())), c.index) << c.widget;

    // Delay lights its slider and text, not the pad.
    editor->SetControlHighliteInfo(delay, 1, 0);
    EXPECT_EQ(panel().delayLabel->getHighlightColour(), juce::Colours::red);
    EXPECT_EQ(panel().pad->getHighlightColour(), juce::Colours::transparentBlack);
    editor->SetControlHighliteInfo(KaleidaParam::pause, 1, 2);
    EXPECT_NE(panel().pauseButton->highlightColour, juce::Colours::transparentBlack);
    // Beyond the table nothing happens.
    editor->SetControlHighliteInfo(36, 1, 0);
    EXPECT_EQ(panel().fragmentLabel->getHighlightColour(), juce::Colours::transparentBlack);
    // A second argument of 0 clears the highlight that was set before.
    editor->SetControlHighliteInfo(delay, 0, 0);
    EXPECT_EQ(panel().delayLabel->getHighlightColour(), juce::Colours::transparentBlack);
}

//==================================================================================================
// Fragment views

TEST_F(KaleidaPanelTest, EachTickGivesEachViewItsChannelsFragmentAndShowsTheSecondSourceAsSilence)
{
    using Phase = RecordingKaleida::Phase;
    // The two fake fragments differ in every field, so a view fed the wrong channel would fail.
    effect.phases = std::array<Phase, 2> { Phase { 0.1f, 0.3f, 0.5f, true }, Phase { 0.2f, 0.6f, 0.25f, false } };
    // Calling the timer callback directly runs one tick without waiting on the message loop.
    editor->timerCallback();

    const auto& left = *panel().kaleidaViewLeft;
    const auto& right = *panel().kaleidaViewRight;
    EXPECT_EQ(left.getWindowStart(), 0.1f);
    EXPECT_EQ(left.getWindowEnd(), 0.3f);
    EXPECT_EQ(left.getEnvelope(), 0.5f);
    EXPECT_FALSE(left.isSilent());
    EXPECT_EQ(right.getWindowStart(), 0.2f);
    EXPECT_EQ(right.getWindowEnd(), 0.6f);
    EXPECT_EQ(right.getEnvelope(), 0.25f);
    // The right channel reports `false` for mainSource, which its view shows as silence.
    EXPECT_TRUE(right.isSilent());

    // The same fragments again repaint nothing.
    const int repaints = left.getValueRepaints() + right.getValueRepaints();
    editor->timerCallback();
    EXPECT_EQ(left.getValueRepaints() + right.getValueRepaints(), repaints);
    // Two ticks times two channels gives four queries, so the second tick still asked even though
    // it repainted nothing.
    EXPECT_EQ(effect.phaseQueries, 4);
}

TEST(KaleidaPanelFeed, WhileAudioPlaysTheViewsFollowTheFragmentsOfBothChannels)
{
    // The arguments passed to preparedKaleida are used as they stand.
    auto effect = preparedKaleida(false, 2, 2);
    ASSERT_NE(effect, nullptr);
    // Short fragments from anywhere within half the history: many start within the test, each at
    // another distance.
    effect->setParameterNotifyingHost(KaleidaParam::fragment, 0.02f);
    effect->setParameterNotifyingHost(KaleidaParam::delay, 0.5f);
    auto editor = openEditorOf<KaleidaEditor>(*effect);
    ASSERT_NE(editor, nullptr);
    auto& left = *editor->getPanel().kaleidaViewLeft;
    auto& right = *editor->getPanel().kaleidaViewRight;

    int changes = 0;
    float lastStart = left.getWindowStart();
    for (int i = 0; i < 40; ++i)
    {
        // Each round runs some audio and then one tick, so the views should follow whatever
        // fragment is current.
        runSine(*effect, 4);
        editor->timerCallback();
        float start = 0.0f, end = 0.0f, envelope = 0.0f;
        // The right channel is queried after the tick. With no audio run in between, its view
        // should hold the same values.
        const bool main = effect->getPhaseParam(1, &start, &end, &envelope);
        EXPECT_EQ(right.getWindowStart(), start);
        EXPECT_EQ(right.getWindowEnd(), end);
        EXPECT_EQ(right.isSilent(), ! main);
        // Counts the ticks on which the left view's start moved, to show that new fragments keep
        // arriving.
        changes += left.getWindowStart() != lastStart;
        lastStart = left.getWindowStart();
        EXPECT_LE(left.getWindowStart(), left.getWindowEnd());
        EXPECT_LE(left.getWindowEnd(), 1.0f);
    }
    EXPECT_GT(changes, 3) << "new fragments start while audio plays";
    // The editor is destroyed first, while the effect it was opened on still exists, and only then
    // are the effect's resources released.
    editor.reset();
    effect->releaseResources();
}

//==================================================================================================
// OSC light

TEST_F(KaleidaPanelTest, AnIdentifyRequestLightsTheHiddenOscButtonAndTheSwitchOffOutlivesNoPanel)
{
    // The shared check is called with this fixture's effect and editor.
    checkOscLightGoesOffAndOutlivesNoPanel();
}
