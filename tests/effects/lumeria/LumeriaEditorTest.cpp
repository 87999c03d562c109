// The Lumeria editor: its opening size, every widget's place at the designed and at other sizes,
// the painted panel, the host's highlight and parameter-under-mouse query, the edge sliders
// stopping at each other, the size an older record takes while the editor is open, the OSC light
// outliving no panel, and an idle editor repainting nothing. On the effect itself under a display (xvfb-run).

#include "LumeriaEditorTestSupport.h"

#include "../../editor/EditorTestSupport.h"
#include "MessageLoop.h"
#include "PanelPicture.h"
#include "TempFolder.h"
#include "TolerantXErrors.h"
#include "editor/MyOscLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace zarqtest;
using namespace LumeriaParam;

namespace
{
// gtest takes ownership of the registered environment and runs its SetUp before the first test and
// its TearDown after the last. Assigning the result to a namespace-scope constant makes the
// registration happen during static initialisation, before main runs the tests.
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);
using Rect = juce::Rectangle<int>;
} // namespace

//==================================================================================================
// Opening size

TEST(LumeriaEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    // The stored size is written straight into the effect's editorWidth and editorHeight before
    // the editor opens. The expected size is what the editor must take from it.
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    // The panel's designed 497 x 454 is the floor. For example, a stored 600 x 300 keeps its
    // width, because 600 is above 497, and has its height raised from 300 to 454.
    const Case cases[] = {
        { 0, 0, 497, 454 },      // never opened
        { 5000, 700, 497, 454 }, // above 4000: both replaced
        { 600, 300, 600, 454 },  // the height raised
        { 300, 600, 497, 600 },  // the width raised
        { 800, 700, 800, 700 },
    };
    for (const auto& c : cases)
    {
        // A fresh effect is made for each case, because opening an editor writes its size back
        // into editorWidth and editorHeight. A reused effect would carry the previous case's size
        // into the next one.
        RecordingLumeria effect;
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        // ASSERT_NE returns from the test on a null editor, so the later lines never dereference
        // it.
        auto editor = openEditorOf<LumeriaEditor>(effect);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), c.width) << c.storedWidth << " x " << c.storedHeight;
        EXPECT_EQ(editor->getHeight(), c.height) << c.storedWidth << " x " << c.storedHeight;
        // The panel always fills the whole editor, whatever size the editor takes.
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
        EXPECT_EQ(editor->getDesignedWidth(), 497);
        EXPECT_EQ(editor->getDesignedHeight(), 454);
        // The written-back size is the corrected one. The 5000 x 700 case stores 497 x 454, not
        // the value it started with.
        EXPECT_EQ(effect.editorWidth, c.width) << "the effect keeps the size the editor took";
        // An older program record converted now takes the panel's size.
        EXPECT_EQ(editor->getUIWidth(), c.width);
        EXPECT_EQ(editor->getUIHeight(), c.height);
    }
}

// The fixture supplies an open editor, its effect and panel(); this test resizes that one editor.
TEST_F(LumeriaEditorTest, ResizingNeverGoesBelowThePanelsSizeAndTheStoredSizeFollows)
{
    // A size below the minimum is asked for. The test then checks only the constrainer's limits,
    // not the size the editor actually ended up with.
    editor->setSize(300, 200);
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE(constrainer, nullptr);
    EXPECT_EQ(constrainer->getMinimumWidth(), 497);
    EXPECT_EQ(constrainer->getMinimumHeight(), 454);

    // Above the minimum, the new size reaches the panel, the effect's stored size and the UI size
    // all at once.
    editor->setSize(640, 520);
    EXPECT_EQ(panel().getBounds(), Rect(0, 0, 640, 520));
    EXPECT_EQ(effect.editorWidth, 640);
    EXPECT_EQ(effect.editorHeight, 520);
    EXPECT_EQ(editor->getUIWidth(), 640);
}

//==================================================================================================
// Layout

TEST_F(LumeriaEditorTest, EveryWidgetTakesItsBoundsFromThePanelsWidthAndHeight)
{
    auto& p = panel();
    struct Case
    {
        const char* what;
        juce::Component* widget;
        // M is the channel height, (H - 96) / 2. At 454 that gives 358 / 2 = 179; at 700 it gives
        // 604 / 2 = 302.
        Rect designed; // 497 x 454: M = 179
        Rect enlarged; // 800 x 700: M = 302
    };
    // At 800 x 700 the width grows by 303 and the height by 246. Widgets anchored right move 303
    // (the preset strip goes from 416 to 719), and channel widgets move by M's growth of 123.
    // Bottom widgets move 246 (undo goes from 342 to 588). The MIDI and OSC panels move 152, about
    // half of 303. Left-anchored labels such as the left centre value do not move.
    const Case cases[] = {
        { "left frame", p.leftFrame.get(), { 1, 1, 410, 179 }, { 1, 1, 713, 302 } },
        { "right frame", p.rightFrame.get(), { 1, 180, 410, 179 }, { 1, 303, 713, 302 } },
        { "cadreLabelLeft", p.cadreLabelLeft.get(), { 351, 116, 52, 56 }, { 654, 239, 52, 56 } },
        { "cadreLabelRight", p.cadreLabelRight.get(), { 351, 295, 52, 56 }, { 654, 541, 52, 56 } },
        { "left pad", p.leftPad.get(), { 27, 24, 319, 94 }, { 27, 24, 622, 217 } },
        { "left band", p.leftBand.get(), { 27, 119, 319, 12 }, { 27, 242, 622, 12 } },
        { "left High", p.leftHighSlider.get(), { 27, 135, 319, 16 }, { 27, 258, 622, 16 } },
        { "left Low", p.leftLowSlider.get(), { 27, 155, 319, 16 }, { 27, 278, 622, 16 } },
        { "left gain", p.leftGainSlider.get(), { 369, 22, 16, 87 }, { 672, 22, 16, 210 } },
        { "left centre value", p.leftCenterLabel.get(), { 88, 6, 51, 14 }, { 88, 6, 51, 14 } },
        { "left bandwidth value", p.leftBandWidthLabel.get(), { 239, 6, 49, 14 }, { 542, 6, 49, 14 } },
        { "left gain value", p.leftGainLabel.get(), { 354, 118, 40, 14 }, { 657, 241, 40, 14 } },
        { "left High value", p.leftHighLabel.get(), { 354, 134, 48, 17 }, { 657, 257, 48, 17 } },
        { "left pass/reject", p.leftPassReject.get(), { 300, 6, 46, 14 }, { 603, 6, 46, 14 } },
        { "left centre agit", p.leftCenterAgit.get(), { 139, 6, 8, 14 }, { 139, 6, 8, 14 } },
        { "left band agit", p.leftBandAgit.get(), { 288, 6, 8, 14 }, { 591, 6, 8, 14 } },
        { "left gain agit", p.leftGainAgit.get(), { 395, 118, 8, 14 }, { 698, 241, 8, 14 } },
        { "LEFT", p.leftCaption.get(), { 10, 35, 13, 86 }, { 10, 35, 13, 209 } },
        { "left LP", p.leftLowCaption.get(), { 5, 155, 24, 15 }, { 5, 278, 24, 15 } },
        { "right pad", p.rightPad.get(), { 27, 204, 319, 91 }, { 27, 327, 622, 214 } },
        { "right band", p.rightBand.get(), { 27, 296, 319, 12 }, { 27, 542, 622, 12 } },
        { "right High", p.rightHighSlider.get(), { 27, 314, 319, 16 }, { 27, 560, 622, 16 } },
        { "right Low", p.rightLowSlider.get(), { 27, 333, 319, 16 }, { 27, 579, 622, 16 } },
        { "right gain", p.rightGainSlider.get(), { 369, 202, 16, 85 }, { 672, 325, 16, 208 } },
        { "right centre value", p.rightCenterLabel.get(), { 90, 186, 50, 14 }, { 90, 309, 50, 14 } },
        { "right gain value", p.rightGainLabel.get(), { 354, 296, 40, 14 }, { 657, 542, 40, 14 } },
        { "right pass/reject", p.rightPassReject.get(), { 300, 186, 46, 14 }, { 603, 309, 46, 14 } },
        { "right band agit", p.rightBandAgit.get(), { 289, 186, 8, 14 }, { 592, 309, 8, 14 } },
        { "RIGHT", p.rightCaption.get(), { 10, 214, 13, 86 }, { 10, 337, 13, 209 } },
        { "preset strip", p.presets.get(), { 416, 6, 50, 144 }, { 719, 6, 50, 144 } },
        { "interpolation slider", p.interSpeedSlider.get(), { 474, 6, 16, 144 }, { 777, 6, 16, 144 } },
        { "interpolation value", p.interSpeedLabel.get(), { 416, 157, 50, 14 }, { 719, 157, 50, 14 } },
        { "M", p.loadSpeedButton.get(), { 472, 157, 20, 14 }, { 775, 157, 20, 14 } },
        { "group selector", p.agitGroupSelector.get(), { 416, 180, 75, 14 }, { 719, 180, 75, 14 } },
        { "depth knob", p.agitDepthKnob.get(), { 415, 196, 32, 32 }, { 718, 196, 32, 32 } },
        { "speed knob", p.agitSpeedKnob.get(), { 459, 196, 32, 32 }, { 762, 196, 32, 32 } },
        { "depth value", p.agitDepthLabel.get(), { 414, 228, 37, 14 }, { 717, 228, 37, 14 } },
        { "speed value", p.agitSpeedLabel.get(), { 455, 228, 38, 14 }, { 758, 228, 38, 14 } },
        { "Off/On", p.agitationButton.get(), { 416, 246, 75, 14 }, { 719, 246, 75, 14 } },
        { "L->R", p.copyLeftButton.get(), { 416, 266, 36, 14 }, { 719, 266, 36, 14 } },
        { "R->L", p.copyRightButton.get(), { 455, 266, 36, 14 }, { 758, 266, 36, 14 } },
        { "Link", p.linkButton.get(), { 416, 286, 36, 14 }, { 719, 286, 36, 14 } },
        { "Flip", p.flipButton.get(), { 455, 286, 36, 14 }, { 758, 286, 36, 14 } },
        { "mix caption", p.mixCaption.get(), { 416, 310, 24, 14 }, { 719, 310, 24, 14 } },
        { "mix value", p.mixLabel.get(), { 442, 311, 41, 14 }, { 745, 311, 41, 14 } },
        { "mix agit", p.mixAgit.get(), { 483, 311, 8, 14 }, { 786, 311, 8, 14 } },
        { "mix slider", p.mixSlider.get(), { 416, 326, 75, 16 }, { 719, 326, 75, 16 } },
        { "undo", p.undoButton.get(), { 416, 342, 36, 14 }, { 719, 588, 36, 14 } },
        { "redo", p.redoButton.get(), { 455, 342, 36, 14 }, { 758, 588, 36, 14 } },
        { "super-preset cells", p.superPreset.get(), { 8, 366, 482, 13 }, { 8, 612, 785, 13 } },
        { "super slider", p.superSlider.get(), { 10, 381, 478, 16 }, { 10, 627, 781, 16 } },
        { "manual", p.manualButton.get(), { 0, 408, 158, 46 }, { 0, 654, 158, 46 } },
        { "About", p.logoButton.get(), { 448, 406, 47, 46 }, { 751, 652, 47, 46 } },
        { "Save", p.saveButton.get(), { 377, 406, 64, 14 }, { 680, 652, 64, 14 } },
        { "Load", p.loadButton.get(), { 377, 422, 64, 14 }, { 680, 668, 64, 14 } },
        { "Midi", p.midiButton.get(), { 377, 438, 64, 14 }, { 680, 684, 64, 14 } },
        { "OSC", p.oscButton.get(), { 410, 438, 31, 14 }, { 713, 684, 31, 14 } },
        { "MIDI panel", p.midiPanel.get(), { 101, 402, 274, 52 }, { 253, 648, 274, 52 } },
        { "OSC panel", p.oscPanel.get(), { 101, 402, 274, 52 }, { 253, 648, 274, 52 } },
    };
    // The fixture's editor starts at the designed size, so the first pass checks the unscaled
    // layout.
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->getBounds(), c.designed) << c.what << " at 497 x 454";
    // The same widget objects are checked again after one resize, so the layout must be recomputed
    // from the new size rather than kept from opening.
    editor->setSize(800, 700);
    for (const auto& c : cases)
        EXPECT_EQ(c.widget->getBounds(), c.enlarged) << c.what << " at 800 x 700";
}

TEST_F(LumeriaEditorTest, TheChannelHeightIsHalfTheUpperPartRoundedHalfToEven)
{
    // Each case pairs an editor height with the channel height the layout must use for it.
    struct Case
    {
        // m is the rounded channel height. Plain integer division would give 179 for 455 and 180
        // for 457, so the cases tell the two apart.
        int height, m;
    };
    // (H - 96) / 2: 179.5 and 180.5 both round to 180; 181.5 to 182.
    for (const auto& c : { Case { 455, 180 }, Case { 457, 180 }, Case { 459, 182 }, Case { 456, 180 } })
    {
        // Only the height changes, so every difference below comes from m alone.
        editor->setSize(497, c.height);
        const int m = c.m;
        EXPECT_EQ(panel().leftFrame->getBounds(), Rect(1, 1, 410, m)) << c.height;
        // These offsets match the designed table at m = 179. The left band sits at 179 - 60 = 119,
        // the right band at 358 - 62 = 296 and the right Low slider at 358 - 25 = 333.
        EXPECT_EQ(panel().leftBand->getBounds(), Rect(27, m - 60, 319, 12)) << c.height;
        EXPECT_EQ(panel().rightBand->getBounds(), Rect(27, 2 * m - 62, 319, 12)) << c.height;
        EXPECT_EQ(panel().rightLowSlider->getBounds(), Rect(27, 2 * m - 25, 319, 16)) << c.height;
    }
}

//==================================================================================================
// Painting

TEST_F(LumeriaEditorTest, ThePanelRendersAtItsDesignedSizeAndEnlargedWithEveryAreaInPlace)
{
    // Each case renders one size and names the PNG kept for that size.
    for (const auto& c : { PanelPictureCase { 497, 454, "lumeria-panel.png" },
                           PanelPictureCase { 800, 700, "lumeria-panel-800x700.png" } })
    {
        editor->setSize(c.width, c.height);
        // The widgets are refreshed from the effect before the snapshot, so the picture shows
        // current values rather than whatever the opening left.
        editor->updateParametersFromFilter();
        const auto image = snapshot(*editor);
        ASSERT_EQ(image.getWidth(), c.width);
        const int w = c.width, h = c.height;
        // Truncating division is exact here, since 454 - 96 and 700 - 96 are both even. The
        // rounding tested above does not come into play.
        const int m = (h - 96) / 2;

        // Ground, the two light channel frames, the black label frames, the bottom separator.
        EXPECT_EQ(image.getPixelAt(w - 86, 100), juce::Colour(0xFF4E4E56));
        // Every probe is placed relative to w, h and m, so the same checks hold at both sizes.
        EXPECT_EQ(image.getPixelAt(3, 10), juce::Colour(0xFFEDEDED));
        EXPECT_EQ(image.getPixelAt(3, m + 10), juce::Colour(0xFFEDEDED));
        // Point (1, m) is the bottom-left pixel of the left frame's rectangle (1, 1, 410, m). It
        // shows the ground colour, because the frame's edge pixel is not painted light.
        EXPECT_EQ(image.getPixelAt(1, m), juce::Colour(0xFF4E4E56)) << "the frames' one-pixel border";
        // At 497 x 454 this is (352, 170), inside cadreLabelLeft's rectangle (351, 116, 52, 56).
        EXPECT_EQ(image.getPixelAt(w - 145, m - 9), juce::Colours::black);
        EXPECT_EQ(image.getPixelAt(w - 145, 2 * m - 9), juce::Colours::black);
        EXPECT_EQ(image.getPixelAt(w / 3, h - 51), juce::Colour(0xFF8996A0));
        // The probe two pixels right of the ground probe lands on the column. At 497 the ground
        // probe is at x = 411, just past the frame's last column at 410, and this one is at x =
        // 413.
        EXPECT_EQ(image.getPixelAt(w - 84, 100), juce::Colour(0xFFBCBCC2)) << "the right-hand column's face";

        // The pads show their picture; the band views the band picture with the stopped part
        // black (the default band passes between its edges).
        const auto pad = panel().leftPad->getBounds();
        // The probe is three pixels in from the pad's left edge at half its height. It must not be
        // black, so some picture was drawn there.
        EXPECT_NE(image.getPixelAt(pad.getX() + 3, pad.getY() + pad.getHeight() / 2), juce::Colours::black);
        for (auto* band : { panel().leftBand.get(), panel().rightBand.get() })
        {
            const auto r = band->getBounds();
            // The probe lies midway between Low and High, read as fractions of the band's width.
            // For example, Low 0.25 and High 0.75 on the left band (x 27, width 319) give 27 +
            // (int) 159.5 = 186.
            const int passX = r.getX() + (int) ((band->getLow() + band->getHigh()) * 0.5f * (float) r.getWidth());
            EXPECT_NE(image.getPixelAt(passX, r.getCentreY()), juce::Colours::black) << "inside the band";
            // The probes one pixel inside each end of the band fall in the stopped part, which is
            // painted black.
            EXPECT_EQ(image.getPixelAt(r.getX() + 1, r.getCentreY()), juce::Colours::black) << "below Low";
            EXPECT_EQ(image.getPixelAt(r.getRight() - 2, r.getCentreY()), juce::Colours::black) << "above High";
        }
        // The title at the bottom centre.
        EXPECT_TRUE(brightPixelInRow(image, h - 25, w / 2 - 50, w / 2 + 50));

        // The picture is written out for a person to look at; a failed write stops the test here.
        ASSERT_TRUE(keepPictureBesideTheTests(image, c.file));
    }
}

//==================================================================================================
// The host's highlight and query

TEST_F(LumeriaEditorTest, TheHostsHighlightFramesTheWidgetsOfItsParameterAndNothingAbove36)
{
    auto& p = panel();
    // Each widget kind keeps its highlight in its own member, and transparentBlack means no frame.
    // A component of none of the four kinds always counts as unlit.
    const auto lit = [](juce::Component* c) {
        if (auto* slider = dynamic_cast<MyJuceSlider*>(c))
            return slider->getSliderLook().highlightColour != juce::Colours::transparentBlack;
        if (auto* label = dynamic_cast<MyJuceLabel*>(c))
            return label->getHighlightColour() != juce::Colours::transparentBlack;
        if (auto* strip = dynamic_cast<MyJucePresets*>(c))
            return strip->getHighlightColour() != juce::Colours::transparentBlack;
        if (auto* button = dynamic_cast<MyTextButtonBase*>(c))
            return button->highlightColour != juce::Colours::transparentBlack;
        return false;
    };
    // Every case checks this whole list, so a highlight that lands on a wrong widget fails as
    // surely as a missing one.
    std::vector<juce::Component*> all = { p.presets.get(), p.superSlider.get(), p.leftCenterLabel.get(),
                                          p.leftPad.get(), p.leftPassReject.get(), p.copyLeftButton.get(),
                                          p.agitDepthLabel.get(), p.agitSpeedLabel.get(), p.leftHighSlider.get(),
                                          p.leftHighLabel.get(), p.rightBandAgit.get() };
    struct Case
    {
        int index;
        std::vector<juce::Component*> framed;
    };
    // Each case pairs a host parameter index with the widgets it must frame. Index 40 is above 36,
    // so it must frame nothing.
    const Case cases[] = {
        { 0, { p.presets.get() } },
        { 1, { p.superSlider.get() } },
        { 5, { p.leftHighSlider.get(), p.leftHighLabel.get() } },
        { 7, { p.leftCenterLabel.get() } }, // never the pad
        { 9, { p.leftPassReject.get() } },
        { 17, { p.copyLeftButton.get() } },
        { 27, { p.rightBandAgit.get() } },
        { 33, { p.agitDepthLabel.get() } }, // group 4's depth, whatever group is shown
        { 40, {} },
    };
    for (const auto& c : cases)
    {
        // The second argument is 1 here and 0 at the clearing call below. After the 0 call no
        // watched widget may stay framed.
        editor->SetControlHighliteInfo(c.index, 1, 1);
        for (auto* widget : all)
        {
            const bool expected = std::find(c.framed.begin(), c.framed.end(), widget) != c.framed.end();
            EXPECT_EQ(lit(widget), expected) << "index " << c.index << " " << widget->getName();
        }
        editor->SetControlHighliteInfo(c.index, 0, 1);
        for (auto* widget : all)
            EXPECT_FALSE(lit(widget)) << "cleared " << c.index;
    }
}

TEST_F(LumeriaEditorTest, TheHostsQueryFindsTheParameterOfEachWidget)
{
    auto& p = panel();
    // Each widget is paired with the parameter index the host query must return. Widgets with no
    // parameter of their own (the band view, the caption and Save) must give -1.
    const std::pair<juce::Component*, int> cases[] = {
        { p.leftHighSlider.get(), lHigh },    { p.rightLowSlider.get(), rLow },   { p.superSlider.get(), superSlider },
        { p.interSpeedSlider.get(), interSpeed }, { p.mixSlider.get(), mix },     { p.leftGainSlider.get(), lGain },
        { p.rightGainSlider.get(), rGain },   { p.leftPad.get(), lCenter },       { p.rightPad.get(), rCenter },
        { p.leftPassReject.get(), lReject },  { p.rightPassReject.get(), rReject }, { p.copyLeftButton.get(), copyLeftToRight },
        { p.copyRightButton.get(), copyRightToLeft }, { p.linkButton.get(), LumeriaParam::link },
        { p.flipButton.get(), flip },         { p.loadSpeedButton.get(), loadSpeed }, { p.agitationButton.get(), agitation },
        { p.leftCenterAgit.get(), leftCenterAgit }, { p.rightGainAgit.get(), rightGainAgit },
        { p.leftBandWidthLabel.get(), lBandWidth }, { p.presets.get(), preset },
        { p.agitDepthKnob.get(), agitation1Ampl }, { p.agitSpeedLabel.get(), agitation1Speed },
        { p.leftBand.get(), -1 },             { p.leftCaption.get(), -1 },        { p.saveButton.get(), -1 },
    };
    for (auto [widget, index] : cases)
        EXPECT_EQ(editor->getControlParameterIndex(*widget), index) << widget->getName();

    // The knob and label shown follow the agitation group. Group 2 maps to the agitation3
    // parameters, just as the default group maps to agitation1. No editor refresh is done first,
    // so the query must read the current group itself.
    effect.setAgitationGroup(2);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitDepthKnob), agitation3Ampl);
    EXPECT_EQ(editor->getControlParameterIndex(*p.agitSpeedLabel), agitation3Speed);
}

//==================================================================================================
// The OSC light

TEST(LumeriaEditorOscLight, AnIdentifyRequestLightsTheHiddenButtonAndAClosedEditorIsNotCalledBack)
{
    // The effect outlives both editors, so the first light's switch-off can still run after its
    // panel has gone.
    RecordingLumeria effect;
    {
        // This editor lives only in the inner block and is destroyed before the second one opens.
        auto editor = openEditorOf<LumeriaEditor>(effect);
        ASSERT_NE(editor, nullptr);
        // The flag is a request that the editor consumes. After one refresh the button is red,
        // though still hidden, and the effect's flag has gone back to false.
        effect.setHighlightOSC(true);
        editor->updateParametersFromFilter();
        EXPECT_EQ(editor->getPanel().oscButton->highlightColour, juce::Colours::red);
        EXPECT_FALSE(editor->getPanel().oscButton->isVisible());
        EXPECT_FALSE(effect.isHighlightOSC());
    }
    // The first light's switch-off comes after its panel went and must find nothing to call. A
    // second light, started afterwards, goes off after the first one's time has passed.
    auto later = openEditorOf<LumeriaEditor>(effect);
    ASSERT_NE(later, nullptr);
    effect.setHighlightOSC(true);
    later->updateParametersFromFilter();
    auto& button = *later->getPanel().oscButton;
    EXPECT_EQ(button.highlightColour, juce::Colours::red);
    // The wait covers the light's whole duration plus 3000 ms of margin. During it, the first
    // light's pending switch-off also comes due and must do nothing.
    EXPECT_TRUE(runMessageLoopUntil([&] { return button.highlightColour == juce::Colours::transparentBlack; },
                                    MyOscLight::milliseconds + 3000));
}

TEST_F(LumeriaEditorTest, AltClickRestoresEachSliderAndPadToItsParametersDefault)
{
    auto& p = panel();
    // Each slider is paired with the parameter whose default an Alt-click must restore.
    const std::pair<MyJuceSlider*, int> sliders[] = {
        { p.leftHighSlider.get(), lHigh },   { p.leftLowSlider.get(), lLow },       { p.rightHighSlider.get(), rHigh },
        { p.rightLowSlider.get(), rLow },    { p.mixSlider.get(), mix },            { p.leftGainSlider.get(), lGain },
        { p.rightGainSlider.get(), rGain },  { p.interSpeedSlider.get(), interSpeed }, { p.superSlider.get(), superSlider },
    };
    for (auto [slider, index] : sliders)
        EXPECT_EQ(slider->defaultValue, effect.getIndexedDefaultValue(index)) << index;
    // A pad carries two defaults: the centre on its X axis and the bandwidth on its Y axis.
    EXPECT_EQ(p.leftPad->defaultX, effect.getIndexedDefaultValue(lCenter));
    EXPECT_EQ(p.leftPad->defaultY, effect.getIndexedDefaultValue(lBandWidth));
    EXPECT_EQ(p.rightPad->defaultX, effect.getIndexedDefaultValue(rCenter));
    EXPECT_EQ(p.rightPad->defaultY, effect.getIndexedDefaultValue(rBandWidth));
}

TEST_F(LumeriaEditorTest, AnEdgeSliderMovedPastTheOtherEdgeOfItsChannelStopsThereAndWritesThat)
{
    auto& p = panel();
    // 'past' is a value beyond the other edge. Low is moved to 0.8, above High's 0.6, and High is
    // moved to 0.1, below Low's 0.4.
    struct Case
    {
        MyJuceSlider* slider;
        int moved, other;
        double past;
    };
    const Case cases[] = {
        { p.leftLowSlider.get(), lLow, lHigh, 0.8 },
        { p.leftHighSlider.get(), lHigh, lLow, 0.1 },
        { p.rightLowSlider.get(), rLow, rHigh, 0.8 },
        { p.rightHighSlider.get(), rHigh, rLow, 0.1 },
    };
    for (const auto& c : cases)
    {
        // The Lows go to 0 first, then the Highs to 0.6, then the Lows to 0.4. Whatever the
        // previous case left, no step puts a Low above its High.
        for (auto [index, value] : { std::pair { lLow, 0.0f }, { rLow, 0.0f }, { lHigh, 0.6f }, { rHigh, 0.6f },
                                     { lLow, 0.4f }, { rLow, 0.4f } })
            effect.setIndexedParameter(index, value);
        // The editor is refreshed so that each slider knows where the other edge stands.
        editor->updateParametersFromFilter();
        const float otherEdge = effect.getIndexedParameter(c.other);

        // For example, moving left Low to 0.8 while left High is 0.6 must leave both the slider
        // and lLow at exactly 0.6.
        c.slider->setValue(c.past, true, true);
        // Exact float equality holds because the stopped slider takes the other edge's own value.
        EXPECT_EQ((float) c.slider->getValue(), otherEdge) << c.moved;
        EXPECT_EQ(effect.getIndexedParameter(c.moved), otherEdge) << c.moved;

        // Between the edges the slider goes where it is moved.
        c.slider->setValue(0.5, true, true);
        EXPECT_EQ(c.slider->getValue(), 0.5) << c.moved;
        EXPECT_EQ(effect.getIndexedParameter(c.moved), 0.5f) << c.moved;
    }
}

TEST_F(LumeriaEditorTest, TheManualButtonOpensTheFamilyManualTheEnglishOneWhenNoFrenchIsThere)
{
    // Every argument list passed to the opener is recorded, and nothing is launched.
    std::vector<juce::StringArray> opened;
    panel().manual.opener = [&](const juce::StringArray& arguments) {
        opened.push_back(arguments);
        return true;
    };
    // Only the English manual is created in the temporary folder, so a French one cannot be found.
    TempFolder manuals;
    ASSERT_TRUE(manuals.file(LumeriaComponent::englishManual).create());
    panel().manual.folder = manuals.get();
    // With a French locale the button looks for the French manual first. It must fall back to the
    // English file.
    ScopedLocale locale(nullptr, "fr_FR.UTF-8", "fr_FR.UTF-8");
    const auto button = panel().manualButton->getLocalBounds().getCentre().toFloat();
    // The click lands at the centre of the button, in its own coordinates.
    clickAt(*panel().manualButton, button.x, button.y);
    // Exactly one open is expected: the fallback must not try a second file.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].contains(manuals.file(LumeriaComponent::englishManual).getFullPathName()));
}

//==================================================================================================
// Idle

TEST(LumeriaIdleEditor, AnOpenEditorRepaintsNothingWhileAudioRunsAndNothingChanges)
{
    // Painted whenever any part of the window is: it covers the whole editor, on top.
    struct PaintCounter : juce::Component
    {
        // Each paint adds one to the count.
        void paint(juce::Graphics&) override { ++paints; }
        int paints = 0;
    };
    // This is a plain effect, not the recording one, so its own timers run as they would in a
    // host.
    Lumeria effect(lumeriaInfo());
    effect.prepareToPlay(48000.0, 512);
    auto editor = openEditorOf<LumeriaEditor>(effect);
    ASSERT_NE(editor, nullptr);
    // The counter is declared after the editor, so it is destroyed first and leaves the editor
    // while the editor still exists.
    PaintCounter counter;
    // The overlay takes no clicks, so the editor's mouse handling is unchanged.
    counter.setInterceptsMouseClicks(false, false);
    editor->addAndMakeVisible(counter);
    counter.setBounds(editor->getLocalBounds());
    // The editor goes onto the real desktop, so the display's paints reach it and the counter.
    editor->setTopLeftPosition(40, 40);
    editor->addToDesktop(0);
    editor->setVisible(true);

    // Two channels of 512 samples match the block size given to prepareToPlay.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    // A fixed seed makes the noise, and so the audio path, the same on every run.
    juce::Random random(7);
    // Each tick processes one block of fresh noise in [-0.15, 0.15) and then lets the timers fire.
    // An ASSERT failure inside the lambda returns only from the lambda, not from the test.
    const auto runTicks = [&](int ticks) {
        for (int k = 0; k < ticks; ++k)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample(ch, i, 0.3f * (random.nextFloat() - 0.5f));
            effect.processBlock(buffer, midi);
            ASSERT_TRUE(letTimersFire(50, 1));
        }
    };
    // The opening's refresh and paints come first. Then ten engine ticks in a row with audio and
    // without a paint must come: an editor that repaints while nothing changes never gets there.
    // The display is shared with other tests' windows, whose coming and going can expose this one
    // once in a while (a paint it did not ask for), so a run of ten may start again.
    ASSERT_TRUE(runMessageLoopUntil([&] { return counter.paints > 0; }));
    // Any paint resets the count. Up to 80 ticks are tried for a run of ten quiet ones in a row.
    int quietTicks = 0;
    for (int k = 0; k < 80 && quietTicks < 10; ++k)
    {
        const int before = counter.paints;
        runTicks(1);
        // A tick counts as quiet only if the paint count did not change across it.
        quietTicks = counter.paints == before ? quietTicks + 1 : 0;
    }
    // quietTicks reaches 10 only if the loop ended by finding a full quiet run, not by running out
    // of its 80 ticks.
    EXPECT_EQ(quietTicks, 10) << "no ten engine ticks in a row with audio and no change went without a paint";

    // Halving the left High, and notifying the host, is a real change that the editor has to show.
    effect.setParameterNotifyingHost(lHigh, effect.getIndexedParameter(lHigh) * 0.5f);
    EXPECT_TRUE(runMessageLoopUntil([&] { return counter.paints > 0; })) << "a change is painted";
    // The resources are released to pair with prepareToPlay before the effect goes out of scope.
    effect.releaseResources();
}
