// The Belvox editor and panel on the effect itself, under a display (xvfb-run): opening sizes, the
// layout at the designed size and enlarged, the widgets in their order, the one-step changes of
// the value labels, keys per build, the host's highlight and parameter queries, and screenshots
// of the panel written beside the test binary for a person to look at.

#include "BelvoxPanelTestEffect.h"
#include "BelvoxParameters.h"

#include "../../editor/EditorTestSupport.h"
#include "MessageLoop.h"
#include "PanelPicture.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zarqtest;

namespace
{
// Registers the X error handler environment with GoogleTest while globals are initialised, so it
// is in place before any test opens a window; GoogleTest owns the object from then on, and the
// pointer is kept only so that the call runs.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

// The command modifier, which JUCE maps to Ctrl outside macOS; the Ctrl-step and key tests hold or
// send it.
constexpr int command = juce::ModifierKeys::commandModifier;

// Tests on this fixture reach the effect through `effect`, its editor through `editor` and the
// editor's panel through `panel()`, with the effect's `log` member given to the fixture.
struct BelvoxEditorTest : OpenEditorFixture<BelvoxPanelTestEffect, BelvoxEditor, &BelvoxPanelTestEffect::log>
{
};
} // namespace

//==================================================================================================
// Opening and resizing

TEST(BelvoxEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    // One opening case: the size stored in the effect before the editor opens, and the size the
    // editor must take.
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    // The rule these rows trace: a stored size above 4000 in either direction is replaced by the
    // panel's 580 x 380, and any other size has each side raised to at least the panel's. For 300
    // x 2000 the width rises to 580 and the height of 2000 stays; for 5000 x 200 the width passes
    // 4000, so both become 580 x 380.
    const Case cases[] = {
        { 0, 0, 580, 380 },       // never opened
        { 300, 300, 580, 380 },   // smaller than the panel
        { 300, 2000, 580, 2000 }, // width raised, height kept
        { 5000, 200, 580, 380 },  // above 4000: both replaced
        { 700, 300, 700, 380 },   // height raised
        { 900, 600, 900, 600 },
    };
    // A fresh effect for each case, so no stored size carries over from the case before.
    for (const auto& c : cases)
    {
        BelvoxPanelTestEffect effect;
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        auto editor = effect.openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // Opening writes the size it chose back into the effect's stored fields, so a later save
        // keeps the raised size and not the stored one.
        EXPECT_EQ(effect.editorWidth, c.width);
        EXPECT_EQ(effect.editorHeight, c.height);
        // The panel always fills the whole editor, however large the editor is.
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
        // The panel's own size fields and the designed size stay at 580 x 380 whatever size the
        // editor opens at.
        EXPECT_EQ(editor->panelWidth, 580);
        EXPECT_EQ(editor->panelHeight, 380);
        EXPECT_EQ(editor->getDesignedWidth(), 580);
        EXPECT_EQ(editor->getDesignedHeight(), 380);
        ASSERT_NE(editor->getResizeCorner(), nullptr);
        // The resize corner is 12 pixels square in the bottom-right corner: for 900 x 600 it sits
        // at (888, 588).
        EXPECT_EQ(editor->getResizeCorner()->getBounds(), juce::Rectangle<int>(c.width - 12, c.height - 12, 12, 12));
        // The editor resizes through its own bounds constrainer, which is what keeps the minimum
        // checked in the next test.
        EXPECT_EQ(editor->getConstrainer(), &editor->getBoundsConstrainer());
    }
}

TEST_F(BelvoxEditorTest, ResizingStoresTheUnscaledSizeAndNeverGoesBelowThePanel)
{
    // At scale 1 the stored size equals the size set, and the panel is stretched to match.
    editor->setSize(870, 570);
    EXPECT_EQ(effect.editorWidth, 870);
    EXPECT_EQ(effect.editorHeight, 570);
    EXPECT_EQ(panel().getBounds(), juce::Rectangle<int>(0, 0, 870, 570));

    auto& corner = *editor->getResizeCorner();
    // Dragging the corner 1000 pixels up and left asks for a negative size, and the constrainer
    // stops it at the panel's 580 x 380.
    dragAlong(asComponent(corner), { 6.0f, 6.0f }, { { -1000.0f, -1000.0f } });
    EXPECT_EQ(editor->getWidth(), 580);
    EXPECT_EQ(editor->getHeight(), 380);
}

TEST(BelvoxEditorOpening, TheUsersSizeSurvivesASaveAndRestoreAndARestoreKeepsTheOpeningRule)
{
    // Four chunks: the whole state and the current program at 870 x 570, then two program chunks
    // holding sizes the opening rule would replace.
    juce::MemoryBlock whole, current, small, huge;
    {
        // In its own scope, so this effect and its editor are destroyed before the restore below.
        BelvoxPanelTestEffect effect;
        auto editor = effect.openEditor();
        editor->setSize(870, 570);
        effect.getStateInformation(whole);
        effect.getCurrentProgramStateInformation(current);
        // Sizes no editor opens at: below the panel, and wider than 4000.
        editor->setSize(300, 200);
        effect.getCurrentProgramStateInformation(small);
        editor->setSize(5000, 900);
        effect.getCurrentProgramStateInformation(huge);
    }

    // The whole state is restored before the editor opens, so the opening rule sees 870 x 570,
    // keeps it and opens at that size.
    BelvoxPanelTestEffect restored;
    restored.setStateInformation(whole.getData(), (int) whole.getSize());
    auto editor = restored.openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 870);
    EXPECT_EQ(editor->getHeight(), 570);

    // A restore while the editor is open shows the size the editor would open at.
    struct Case
    {
        // A reference to one of the chunks saved above, and the size the open editor must show
        // once that chunk is restored.
        const juce::MemoryBlock& chunk;
        int width, height;
    };
    // 300 x 200 has both sides raised to 580 x 380, 5000 x 900 is wider than 4000 and becomes 580
    // x 380, and the 870 x 570 chunk is kept as it is.
    for (const auto& c : { Case { small, 580, 380 }, Case { huge, 580, 380 }, Case { current, 870, 570 } })
    {
        restored.setCurrentProgramStateInformation(c.chunk.getData(), (int) c.chunk.getSize());
        // The size is checked only after the message queue drains, so the restore may resize the
        // editor through a posted message.
        ASSERT_TRUE(drainMessageQueue());
        EXPECT_EQ(editor->getWidth(), c.width);
        EXPECT_EQ(editor->getHeight(), c.height);
    }
}

//==================================================================================================
// Layout

namespace
{
using Find = std::function<juce::Component&(BelvoxComponent&)>;

// One widget's expected bounds: its name for failure messages, how to reach it on the panel, and
// its rectangle at the designed size and at 1.5 times that size.
struct Placed
{
    const char* widget;
    Find find;
    juce::Rectangle<int> at580x380;
    juce::Rectangle<int> at870x570;
};

// Expands to two initialisers: the member's name as a string and a lambda that dereferences that
// member of the panel.
#define WIDGET(member) #member, [](BelvoxComponent& p) -> juce::Component& { return *p.member; }

std::vector<Placed> placements()
{
    // Enlarging from 580 x 380 to 870 x 570 adds 290 pixels of width and 190 of height. The
    // right-hand column moves right by 290 and keeps its size, the bottom rows move down by 190,
    // the pad grows from 275 x 216 to 565 x 406, and the MIDI and OSC panels move by only 145,
    // half the extra width.
    std::vector<Placed> placed = {
        { WIDGET(cadreValeurs), { 286, 1, 208, 284 }, { 576, 1, 208, 474 } },
        { WIDGET(cadreLabel), { 436, 6, 54, 275 }, { 726, 6, 54, 465 } },
        { WIDGET(cadreDisplay), { 1, 1, 285, 284 }, { 1, 1, 575, 474 } },
        { WIDGET(presets), { 499, 6, 50, 144 }, { 789, 6, 50, 144 } },
        { WIDGET(interSpeedSlider), { 561, 6, 16, 144 }, { 851, 6, 16, 144 } },
        { WIDGET(interSpeedLabel), { 499, 157, 50, 14 }, { 789, 157, 50, 14 } },
        { WIDGET(loadSpeedButton), { 554, 157, 20, 14 }, { 844, 157, 20, 14 } },
        { WIDGET(agitGroupSelector), { 499, 181, 75, 14 }, { 789, 181, 75, 14 } },
        { WIDGET(agitDepthKnob), { 498, 198, 32, 32 }, { 788, 198, 32, 32 } },
        { WIDGET(agitSpeedKnob), { 542, 198, 32, 32 }, { 832, 198, 32, 32 } },
        { WIDGET(agitDepthLabel), { 497, 230, 37, 14 }, { 787, 230, 37, 14 } },
        { WIDGET(agitSpeedLabel), { 538, 230, 38, 14 }, { 828, 230, 38, 14 } },
        { WIDGET(agitationButton), { 499, 248, 75, 14 }, { 789, 248, 75, 14 } },
        { WIDGET(undoButton), { 500, 265, 36, 14 }, { 790, 455, 36, 14 } },
        { WIDGET(redoButton), { 538, 265, 36, 14 }, { 828, 455, 36, 14 } },
        { WIDGET(bandPad), { 6, 6, 275, 216 }, { 6, 6, 565, 406 } },
        { WIDGET(belvoxView), { 6, 223, 275, 36 }, { 6, 413, 565, 36 } },
        { WIDGET(lowCaption), { 15, 264, 32, 14 }, { 15, 454, 32, 14 } },
        { WIDGET(lowLabel), { 41, 264, 48, 14 }, { 41, 454, 48, 14 } },
        { WIDGET(lowAgit), { 89, 264, 8, 14 }, { 89, 454, 8, 14 } },
        { WIDGET(highCaption), { 192, 264, 32, 14 }, { 482, 454, 32, 14 } },
        { WIDGET(highLabel), { 223, 264, 50, 14 }, { 513, 454, 50, 14 } },
        { WIDGET(highAgit), { 273, 264, 8, 14 }, { 563, 454, 8, 14 } },
        { WIDGET(superPreset), { 7, 292, 565, 13 }, { 7, 482, 855, 13 } },
        { WIDGET(superSlider), { 9, 307, 561, 16 }, { 9, 497, 851, 16 } },
        { WIDGET(saveButton), { 460, 332, 64, 14 }, { 750, 522, 64, 14 } },
        { WIDGET(loadButton), { 460, 348, 64, 14 }, { 750, 538, 64, 14 } },
        { WIDGET(midiButton), { 460, 364, 64, 14 }, { 750, 554, 64, 14 } },
        { WIDGET(oscButton), { 493, 364, 31, 14 }, { 783, 554, 31, 14 } },
        { WIDGET(logoButton), { 531, 332, 47, 46 }, { 821, 522, 47, 46 } },
        { WIDGET(manualButton), { 0, 334, 158, 46 }, { 0, 524, 158, 46 } },
        { WIDGET(midiPanel), { 161, 328, 274, 52 }, { 306, 518, 274, 52 } },
        { WIDGET(oscPanel), { 161, 328, 274, 52 }, { 306, 518, 274, 52 } },
    };

    // The rows, top to bottom: caption width, and the row's top at both heights.
    const int captionWidths[] = { 32, 32, 62, 73, 73, 63, 60, 66 };
    // Row tops at 380 pixels high; at 570 they are spread further apart while the row height stays
    // at 14.
    const int tops380[] = { 13, 48, 84, 120, 155, 190, 225, 261 };
    const int tops570[] = { 21, 79, 140, 200, 258, 316, 375, 435 };
    // Four entries per row are appended after the fixed widgets, always in the order caption,
    // slider, value and selector. Captions start at x 286, sliders at 356, values at 437 and
    // selectors at 482, and every one of these moves right by 290 when enlarged. The three arrays
    // have eight entries each, one per row.
    for (int r = 0; r < BelvoxComponent::numRows; ++r)
    {
        const int a = tops380[r], b = tops570[r];
        placed.push_back({ "row caption", [r](BelvoxComponent& p) -> juce::Component& { return *p.rowCaption(r); },
                           { 286, a, captionWidths[r], 14 }, { 576, b, captionWidths[r], 14 } });
        placed.push_back({ "row slider", [r](BelvoxComponent& p) -> juce::Component& { return *p.rowSlider(r); },
                           { 356, a, 76, 14 }, { 646, b, 76, 14 } });
        placed.push_back({ "row value", [r](BelvoxComponent& p) -> juce::Component& { return *p.rowLabel(r); },
                           { 437, a, 45, 14 }, { 727, b, 45, 14 } });
        placed.push_back({ "row selector", [r](BelvoxComponent& p) -> juce::Component& { return *p.rowAgit(r); },
                           { 482, a, 8, 14 }, { 772, b, 8, 14 } });
    }
    return placed;
}
} // namespace

TEST_F(BelvoxEditorTest, EveryWidgetTakesItsPlaceAtTheDesignedSizeAndEnlarged)
{
    // The same table is checked at the designed size and then enlarged, each time after an
    // explicit resize.
    for (bool enlarged : { false, true })
    {
        editor->setSize(enlarged ? 870 : 580, enlarged ? 570 : 380);
        int r = 0;
        for (const auto& p : placements())
        {
            // Each entry gives the rectangle for the size of this pass.
            const auto expected = enlarged ? p.at870x570 : p.at580x380;
            // The failure message names the widget and the size, and adds a number counted from
            // the entries whose name begins with 'r'.
            EXPECT_EQ(p.find(panel()).getBounds(), expected)
                << p.widget << (p.widget[0] == 'r' ? " " + std::to_string(r++ / 4 % BelvoxComponent::numRows) : "")
                << (enlarged ? " at 870 x 570" : " at 580 x 380");
        }
        // The pictures follow the sizes of the pad and of the display.
        EXPECT_EQ(panel().belvoxView->getDisplayImage().getBounds(), panel().belvoxView->getLocalBounds());
    }
}

TEST_F(BelvoxEditorTest, ThePanelHoldsItsWidgetsInTableOrderWithTheRowsOfTheirParameters)
{
    auto& p = panel();
    // All 65 children in the order the panel adds them. Here the row widgets appear under their
    // named members, such as gainSlider, rather than through rowSlider(r).
    const std::vector<juce::Component*> order = {
        p.cadreValeurs.get(),   p.cadreLabel.get(),     p.cadreDisplay.get(),    p.presets.get(),
        p.interSpeedSlider.get(), p.interSpeedLabel.get(), p.loadSpeedButton.get(), p.superPreset.get(),
        p.superSlider.get(),    p.bandPad.get(),        p.belvoxView.get(),      p.lowLabel.get(),
        p.highLabel.get(),      p.gainSlider.get(),     p.mixSlider.get(),       p.filtersSlider.get(),
        p.curveSlider.get(),    p.randomSlider.get(),   p.rateSlider.get(),      p.resonanceSlider.get(),
        p.stereoSlider.get(),   p.gainLabel.get(),      p.mixLabel.get(),        p.filtersLabel.get(),
        p.curveLabel.get(),     p.randomLabel.get(),    p.rateLabel.get(),       p.resonanceLabel.get(),
        p.stereoLabel.get(),    p.saveButton.get(),     p.loadButton.get(),      p.agitDepthKnob.get(),
        p.agitationButton.get(), p.agitDepthLabel.get(), p.agitSpeedKnob.get(),  p.agitSpeedLabel.get(),
        p.lowCaption.get(),     p.highCaption.get(),    p.gainCaption.get(),     p.mixCaption.get(),
        p.filtersCaption.get(), p.curveCaption.get(),   p.randomCaption.get(),   p.rateCaption.get(),
        p.resonanceCaption.get(), p.stereoCaption.get(), p.lowAgit.get(),        p.highAgit.get(),
        p.gainAgit.get(),       p.mixAgit.get(),        p.filtersAgit.get(),     p.curveAgit.get(),
        p.randomAgit.get(),     p.rateAgit.get(),       p.resonanceAgit.get(),   p.stereoAgit.get(),
        p.logoButton.get(),     p.midiPanel.get(),      p.agitGroupSelector.get(), p.midiButton.get(),
        p.oscButton.get(),      p.oscPanel.get(),       p.undoButton.get(),      p.redoButton.get(),
        p.manualButton.get(),
    };
    // The exact count is checked first, so a child added or removed fails here before the loop
    // below compares order by index.
    ASSERT_EQ(p.getNumChildComponents(), 65);
    // Compared index by index; the message counts widgets from 1.
    for (int i = 0; i < 65; ++i)
        EXPECT_EQ(p.getChildComponent(i), order[(size_t) i]) << "widget " << i + 1;

    // Rows, top to bottom: the parameter, the caption and the tooltip of slider and value.
    struct Row
    {
        int parameter;
        const char* caption;
        const char* tooltip;
    };
    using namespace BelvoxParam;
    // Rows top to bottom; each row's parameter must also be what rowParameter(r) returns for it.
    const Row rows[] = {
        { gain, "gain", "output gain" },
        { mix, "mix", "dry/wet" },
        { filterCount, "nr of filters", "number of resonant filters" },
        { distribution, "distrib curve", "frequency distribution of resonant filters" },
        { BelvoxParam::random, "random factor", "random variation of filters frequencies" },
        { sampleHoldRate, "S&H rate", "speed of random variation" },
        { resonance, "resonance", "filter resonance" },
        { stereo, "mono/stereo", "stereo width" },
    };
    for (int r = 0; r < BelvoxComponent::numRows; ++r)
    {
        EXPECT_EQ(BelvoxComponent::rowParameter(r), rows[r].parameter) << r;
        EXPECT_EQ(p.rowCaption(r)->getText(), rows[r].caption) << r;
        EXPECT_EQ(p.rowSlider(r)->getTooltip(), rows[r].tooltip) << r;
        EXPECT_EQ(p.rowLabel(r)->getTooltip(), rows[r].tooltip) << r;
        EXPECT_EQ(editor->getControlParameterIndex(*p.rowSlider(r)), rows[r].parameter) << r;
        EXPECT_EQ(editor->getControlParameterIndex(*p.rowLabel(r)), rows[r].parameter) << r;
        // The selectors answer their agitation parameters, which start two after lowAgit: row 0,
        // gain, answers lowAgit + 2. So the agitation parameters run Low, High and then the eight
        // rows in order.
        EXPECT_EQ(editor->getControlParameterIndex(*p.rowAgit(r)), lowAgit + 2 + r) << r;
    }
    EXPECT_EQ(p.getName(), "BelvoxComponent");
    EXPECT_EQ(p.belvoxView->getName(), "belvoxView");
    for (int r = 0; r < BelvoxComponent::numRows; ++r)
        EXPECT_TRUE(p.rowAgit(r)->getButtonText().isEmpty()) << "selectors show only their colour";
    EXPECT_FALSE(p.midiPanel->isVisible());
    EXPECT_FALSE(p.oscPanel->isVisible());
    EXPECT_FALSE(p.oscButton->isVisible());
    // Only the two time labels, the interpolation speed and the agitation speed, can be switched
    // to tempo sync.
    EXPECT_TRUE(p.interSpeedLabel->isSyncable());
    EXPECT_TRUE(p.agitSpeedLabel->isSyncable());
    EXPECT_FALSE(p.gainLabel->isSyncable());
}

TEST_F(BelvoxEditorTest, AfterOpeningEveryValueShowsTheEffectsState)
{
    auto& p = panel();
    for (int r = 0; r < BelvoxComponent::numRows; ++r)
    {
        // Each row's value label and slider are compared with the effect's own text and normalised
        // value for that row's parameter.
        const int index = BelvoxComponent::rowParameter(r);
        EXPECT_EQ(p.rowLabel(r)->getText(), effect.getIndexedParameterText(index)) << index;
        // The slider holds a double and the parameter a float, hence the tolerance.
        EXPECT_NEAR(p.rowSlider(r)->getValue(), effect.getIndexedParameter(index), 1e-6) << index;
    }
    EXPECT_EQ(p.lowLabel->getText(), effect.getIndexedParameterText(BelvoxParam::low));
    EXPECT_EQ(p.highLabel->getText(), effect.getIndexedParameterText(BelvoxParam::high));
    // The pad's horizontal axis holds Center and its vertical axis holds Width.
    EXPECT_NEAR(p.bandPad->getXValue(), effect.getIndexedParameter(BelvoxParam::center), 1e-6);
    EXPECT_NEAR(p.bandPad->getYValue(), effect.getIndexedParameter(BelvoxParam::width), 1e-6);
    EXPECT_EQ(p.interSpeedLabel->getText(), effect.getIndexedParameterText(BelvoxParam::interSpeed));
    // Alt-click restores the defaults; the pad's are Center's and Width's.
    EXPECT_FLOAT_EQ(p.bandPad->defaultX, effect.getIndexedDefaultValue(BelvoxParam::center));
    EXPECT_FLOAT_EQ(p.bandPad->defaultY, effect.getIndexedDefaultValue(BelvoxParam::width));
    EXPECT_FLOAT_EQ(p.mixSlider->defaultValue, effect.getIndexedDefaultValue(BelvoxParam::mix));
}

//==================================================================================================
// One-step changes

TEST_F(BelvoxEditorTest, OneStepChangesUseTheFamilyOfTheParameterAndCtrlForTheLargeStep)
{
    using namespace BelvoxParam;
    // One step case: the parameter, the text it is first set to, the direction and whether Ctrl is
    // held.
    struct Case
    {
        int index;
        const char* shown;      // text the parameter starts from
        bool up, big;
        float expected;         // normalised value after the step; negative: see `expectedText`
        const char* expectedText;
    };
    // Type has three choices stepped as 0, 0.5 and 1: up from low-pass gives 0.5, up from
    // high-pass stays at 1, and down from band-pass gives 0. The filter count, read as the range 2
    // to 64 mapped onto 0 to 1, takes a large step of 6 down: 32 becomes 26, which is (26 - 2) /
    // 62, about 0.387.
    const Case cases[] = {
        { type, "low-pass", true, false, 0.5f, nullptr },
        { type, "low-pass", true, true, 0.5f, nullptr },   // Ctrl changes nothing for Type
        { type, "high-pass", true, false, 1.0f, nullptr }, // already at the top
        { type, "band-pass", false, false, 0.0f, nullptr },
        { filterCount, "32", false, true, (26.0f - 2.0f) / 62.0f, nullptr },
    };
    for (const auto& c : cases)
    {
        // The start is set through the effect's own text reader, so each case begins from the text
        // named in the table.
        effect.setParameterNotifyingHost(c.index, effect.getIndexedParameterValueFromText(c.index, c.shown));
        // The trimmed text must read back as the start text; otherwise the expected value would be
        // wrong from the outset.
        ASSERT_EQ(effect.getIndexedParameterText(c.index).trim(), c.shown) << c.index;
        // Holds Ctrl for the length of the step when the case asks for the large step.
        ScopedModifiers held(c.big ? command : 0);
        if (c.up)
            editor->IncrParametre(c.index);
        else
            editor->DecrParametre(c.index);
        EXPECT_NEAR(effect.getIndexedParameter(c.index), c.expected, 1e-6f)
            << c.index << " from " << c.shown << (c.big ? " with Ctrl" : "");
    }

    // Steps in the unit the text shows: the agitation amplitude of any group by 0.1 %, the
    // interpolation time by 1 s with Ctrl, both ways.
    struct Stepped
    {
        int index;
        bool big;
        float step;
    };
    // One step up and then two down must land one step below the start, so the step is the same
    // size in both directions.
    for (const auto& c : { Stepped { agitation3Ampl, false, 0.1f }, Stepped { agitation1Ampl, false, 0.1f },
                           Stepped { interSpeed, true, 1.0f } })
    {
        effect.setParameterNotifyingHost(c.index, 0.5f);
        // The start is read in the unit the text shows, parsed as a number from the display text.
        const float shown = effect.getIndexedParameterText(c.index).getFloatValue();
        ScopedModifiers held(c.big ? command : 0);
        editor->IncrParametre(c.index);
        EXPECT_NEAR(effect.getIndexedParameterText(c.index).getFloatValue(), shown + c.step, 1e-3f) << c.index;
        editor->DecrParametre(c.index);
        editor->DecrParametre(c.index);
        EXPECT_NEAR(effect.getIndexedParameterText(c.index).getFloatValue(), shown - c.step, 1e-3f) << c.index;
    }

    // Indices the panel never steps change nothing.
    const auto before = effect.values();
    // Parameters the panel never steps, and the two indices outside the table, count and -1.
    for (int index : { (int) preset, (int) superSlider, (int) loadSpeed, (int) agitation, (int) lowAgit,
                       (int) stereoAgit, (int) count, -1 })
    {
        editor->IncrParametre(index);
        editor->DecrParametre(index);
    }
    EXPECT_EQ(effect.values(), before);
}

//==================================================================================================
// Keys

namespace
{
// A key press with the given modifiers and no text character.
juce::KeyPress key(int code, int modifiers = 0)
{
    return juce::KeyPress(code, juce::ModifierKeys(modifiers), 0);
}

/** A slider press at three quarters of its width: one undoable change. */
void pressAtThreeQuarters(juce::Component& c)
{
    // Pressed at y 7, the middle of a 14-pixel-high slider row.
    clickAt(c, (float) c.getWidth() * 0.75f, 7.0f);
}
} // namespace

TEST_F(BelvoxEditorTest, ThePlugInLeavesEveryKeyToTheHost)
{
    // A change is made first, so a Ctrl-Z that the panel took would have something to undo.
    pressAtThreeQuarters(*panel().resonanceSlider);
    const float changed = effect.getIndexedParameter(BelvoxParam::resonance);
    for (const auto& k : { key('Z', command), key('z', command), key('Y', command), key('+', command),
                           key(juce::KeyPress::numberPadAdd, command), key('-', command) })
        EXPECT_FALSE(panel().keyPressed(k)) << k.getTextDescription();
    // The value is unchanged, so none of the keys undid or redid anything.
    EXPECT_EQ(effect.getIndexedParameter(BelvoxParam::resonance), changed);
    // The scale is unchanged, so the zoom keys did nothing either.
    EXPECT_FLOAT_EQ(editor->getScale(), 1.0f);
}

TEST(BelvoxPanelKeys, TheStandaloneApplicationUndoesRedoesAndZoomsWithCtrl)
{
    // The same effect built as the standalone application, where the panel handles undo, redo and
    // zoom keys itself.
    BelvoxPanelTestEffect effect(DeliverableInfo::Format::standalone);
    auto editor = effect.openEditor();
    ASSERT_NE(editor, nullptr);
    auto& panel = editor->getPanel();

    // With an empty history Ctrl-Z is not taken, so it can reach other handlers.
    EXPECT_FALSE(panel.keyPressed(key('Z', command))) << "nothing to undo";
    const float before = effect.getIndexedParameter(BelvoxParam::resonance);
    pressAtThreeQuarters(*panel.resonanceSlider);
    const float changed = effect.getIndexedParameter(BelvoxParam::resonance);
    ASSERT_NE(changed, before);

    EXPECT_FALSE(panel.keyPressed(key('Z'))) << "Z alone";
    // A lower-case z with Ctrl undoes, while a Z without the modifier is not taken.
    EXPECT_TRUE(panel.keyPressed(key('z', command)));
    EXPECT_EQ(effect.getIndexedParameter(BelvoxParam::resonance), before);
    EXPECT_TRUE(panel.keyPressed(key('Y', command)));
    EXPECT_EQ(effect.getIndexedParameter(BelvoxParam::resonance), changed);
    // A second Ctrl-Y finds nothing left to redo and is not taken.
    EXPECT_FALSE(panel.keyPressed(key('Y', command))) << "nothing to redo";

    // Zoom goes up in steps of 0.1 from 1.0: '+' or the keypad add with Ctrl gives 1.1 and then
    // 1.2, and two minus presses bring it back to 1.0.
    EXPECT_FALSE(panel.keyPressed(key('+')));
    EXPECT_TRUE(panel.keyPressed(key('+', command)));
    EXPECT_NEAR(editor->getScale(), 1.1f, 1e-6f);
    EXPECT_TRUE(panel.keyPressed(key(juce::KeyPress::numberPadAdd, command)));
    EXPECT_NEAR(editor->getScale(), 1.2f, 1e-5f);
    EXPECT_TRUE(panel.keyPressed(key(juce::KeyPress::numberPadSubtract, command)));
    EXPECT_TRUE(panel.keyPressed(key('-', command)));
    EXPECT_NEAR(editor->getScale(), 1.0f, 1e-5f);
    EXPECT_TRUE(panel.keyPressed(key('-', command))) << "at the lower limit the key is still taken";
    EXPECT_NEAR(editor->getScale(), 1.0f, 1e-5f);
    EXPECT_FALSE(panel.keyPressed(key('-')));
    EXPECT_FALSE(panel.keyPressed(key('Q', command)));
    // Resets the desktop's global scale factor, so tests that run after this one start unzoomed.
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
}

//==================================================================================================
// Host highlight and queries

TEST_F(BelvoxEditorTest, TheHostsHighlightLightsTheWidgetsOfItsParameter)
{
    using namespace BelvoxParam;
    auto& p = panel();
    struct Case
    {
        int index;
        // Reads the highlight colour from the widget that shows this parameter.
        std::function<juce::Colour()> shown;
    };
    // The amplitude of any agitation group lights the depth label, and the speed lights the speed
    // label.
    const Case cases[] = {
        { preset, [&] { return p.presets->getHighlightColour(); } },
        { superSlider, [&] { return p.superSlider->getSliderLook().highlightColour; } },
        { interSpeed, [&] { return p.interSpeedLabel->getHighlightColour(); } },
        { gain, [&] { return p.gainLabel->getHighlightColour(); } },
        { stereo, [&] { return p.stereoSlider->getSliderLook().highlightColour; } },
        { low, [&] { return p.lowLabel->getHighlightColour(); } },
        { high, [&] { return p.highLabel->getHighlightColour(); } },
        { loadSpeed, [&] { return p.loadSpeedButton->highlightColour; } },
        { agitation3Ampl, [&] { return p.agitDepthLabel->getHighlightColour(); } },
        { agitation1Speed, [&] { return p.agitSpeedLabel->getHighlightColour(); } },
        { agitation, [&] { return p.agitationButton->highlightColour; } },
        { lowAgit, [&] { return p.lowAgit->highlightColour; } },
        { stereoAgit, [&] { return p.stereoAgit->highlightColour; } },
    };
    for (const auto& c : cases)
    {
        // Lights the parameter in yellow through the highlight structure, then clears it with the
        // older call.
        editor->setControlHighlight({ c.index, true, juce::Colours::yellow });
        EXPECT_EQ(c.shown(), juce::Colours::yellow) << c.index;
        // Clearing leaves the widget transparent black.
        editor->SetControlHighliteInfo(c.index, 0, 0);
        EXPECT_EQ(c.shown(), juce::Colours::transparentBlack) << c.index;
    }

    // The pad's parameters, Type and indices outside the table light nothing.
    for (int index : { (int) center, (int) width, (int) type, 36, 99, -1 })
        editor->SetControlHighliteInfo(index, 1, 0);
    // After those calls the pad, and every widget in the table, must still be unlit.
    EXPECT_EQ(p.bandPad->getHighlightColour(), juce::Colours::transparentBlack);
    for (const auto& c : cases)
        EXPECT_EQ(c.shown(), juce::Colours::transparentBlack) << c.index;
}

TEST_F(BelvoxEditorTest, ThePadAnswersCenterAndWidgetsWithoutAParameterMinusOne)
{
    auto& p = panel();
    // The pad answers Center, not Width, although it drives both.
    EXPECT_EQ(editor->getControlParameterIndex(*p.bandPad), BelvoxParam::center);
    EXPECT_EQ(editor->getControlParameterIndex(*p.presets), BelvoxParam::preset);
    EXPECT_EQ(editor->getControlParameterIndex(*p.superSlider), BelvoxParam::superSlider);
    EXPECT_EQ(editor->getControlParameterIndex(*p.interSpeedSlider), BelvoxParam::interSpeed);
    EXPECT_EQ(editor->getControlParameterIndex(*p.lowLabel), BelvoxParam::low);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitationButton), BelvoxParam::agitation);
    // The interpolation speed label answers -1, although its slider answers the speed parameter,
    // while the row value labels answer their parameters.
    for (juce::Component* c : { (juce::Component*) p.interSpeedLabel.get(), (juce::Component*) p.belvoxView.get(),
                                (juce::Component*) p.superPreset.get(), (juce::Component*) p.agitGroupSelector.get(),
                                (juce::Component*) p.saveButton.get(), (juce::Component*) p.logoButton.get(),
                                (juce::Component*) p.manualButton.get(), (juce::Component*) p.lowCaption.get(),
                                (juce::Component*) &p })
        EXPECT_EQ(editor->getControlParameterIndex(*c), -1) << c->getName();
}

//==================================================================================================
// Pictures for a person to look at

TEST_F(BelvoxEditorTest, ThePanelRendersAtItsDesignedSizeAndEnlargedWithEveryAreaInPlace)
{
    using zarqtest::PanelPictureCase;
    for (const auto& c : { PanelPictureCase { 580, 380, "belvox-panel.png" },
                           PanelPictureCase { 870, 570, "belvox-panel-1.5x.png" } })
    {
        // The same editor is resized for each picture and not reopened.
        editor->setSize(c.width, c.height);
        // A refresh from the effect before the snapshot, so that the labels show the current
        // values.
        editor->updateParametersFromFilter();
        const auto image = snapshot(*editor);
        // The snapshot is taken at scale 1, so the image has the editor's own width.
        ASSERT_EQ(image.getWidth(), c.width);
        // The probes below are measured from the right and bottom edges, so the same points hold
        // at both sizes: w - 86 is 494 at 580 wide and 784 at 870 wide.
        const int w = c.width, h = c.height;

        // Ground, the light value frame, the black value column and the bottom separator.
        EXPECT_EQ(image.getPixelAt(w - 86, 100), juce::Colour(0xFF4E4E56));
        EXPECT_EQ(image.getPixelAt(w - 290, h - 100), juce::Colour(0xFFEDEDED));
        EXPECT_EQ(image.getPixelAt(w - 144, h - 101), juce::Colours::black);
        EXPECT_EQ(image.getPixelAt(w / 3, h - 51), juce::Colour(0xFF8996A0));
        // The pad and the display show their picture, not black.
        const auto pad = panel().bandPad->getBounds();
        // Three pixels inside the pad's left edge, at half its height.
        EXPECT_NE(image.getPixelAt(pad.getX() + 3, pad.getY() + pad.getHeight() / 2), juce::Colours::black);
        const auto view = panel().belvoxView->getBounds();
        EXPECT_NE(image.getPixelAt(view.getX() + 3, view.getY() + 5), juce::Colours::black);
        // The title is drawn at the bottom centre.
        EXPECT_TRUE(zarqtest::brightPixelInRow(image, h - 26, w / 2 - 50, w / 2 + 50));

        // Writes the picture beside the test binary; the test fails if the file cannot be written.
        ASSERT_TRUE(zarqtest::keepPictureBesideTheTests(image, c.file));
    }
}
