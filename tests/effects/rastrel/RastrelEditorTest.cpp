// The Rastrel editor on the effect itself, under a display (xvfb-run): opening sizes, resizing and
// the zoom, a size restored from a chunk, the host's highlight colours, one-step changes, keys per
// build, the meter feed on every tick, opening and closing while audio runs, and screenshots of
// the panel written beside the test binary for a person to look at.

#include "RastrelEditorTestSupport.h"

#include "SineThroughEffect.h"
#include "PanelPicture.h"
#include "TolerantXErrors.h"

#include <limits>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

constexpr int command = juce::ModifierKeys::commandModifier;

/** The process-wide zoom for one scope. */
struct ScopedDesktopScale
{
    // Sets the process-wide juce scale factor for as long as this object lives.
    explicit ScopedDesktopScale(float scale) { juce::Desktop::getInstance().setGlobalScaleFactor(scale); }
    // Restores 1.0 rather than the scale in force before, so nesting two of these leaves the outer
    // scope at 1.0.
    ~ScopedDesktopScale() { juce::Desktop::getInstance().setGlobalScaleFactor(1.0f); }
};
} // namespace

//==================================================================================================
// Opening and resizing

TEST(RastrelEditorOpening, OpensAtTheStoredSizeRaisedToThePanelsOrAtThePanelsSize)
{
    // The stored pair is what the effect holds before the editor opens; width and height are both
    // the size the editor must open at and the size it must write back.
    struct Case
    {
        int64_t storedWidth, storedHeight;
        int width, height;
    };
    // The rule traced by these rows: if either stored dimension is zero, negative or above 4000,
    // both become the panel's 580 x 377. Otherwise each dimension is raised to the panel's
    // separately, so 300 x 2000 opens at 580 x 2000. 4000 itself is kept, so the limit is
    // inclusive.
    const Case cases[] = {
        { 0, 0, 580, 377 },       // a new instance
        { 5000, 900, 580, 377 },  // above 4000: both replaced
        { -20, 700, 580, 377 },   // negative: both replaced
        { 300, 300, 580, 377 },   // smaller than the panel
        { 300, 2000, 580, 2000 }, // width raised, the height kept
        { 700, 300, 700, 377 },   // height raised
        { 900, 600, 900, 600 },   // larger than the panel: kept
        { 4000, 600, 4000, 600 },
    };
    for (const auto& c : cases)
    {
        RecordingRastrel effect;
        effect.editorWidth = c.storedWidth;
        effect.editorHeight = c.storedHeight;
        auto editor = openRastrelEditor(effect);
        ASSERT_NE(editor, nullptr);
        const auto what = std::to_string(c.storedWidth) + " x " + std::to_string(c.storedHeight);
        EXPECT_EQ(editor->getWidth(), c.width) << what;
        EXPECT_EQ(editor->getHeight(), c.height) << what;
        // Opening writes the corrected size back into the effect, so a later save stores what was
        // shown rather than what was loaded.
        EXPECT_EQ(effect.editorWidth, c.width) << what << ": the corrected size is stored";
        EXPECT_EQ(effect.editorHeight, c.height) << what;
        EXPECT_EQ(editor->getPanel().getBounds(), editor->getLocalBounds());
        EXPECT_EQ(editor->panelWidth, 580);
        EXPECT_EQ(editor->panelHeight, 377);
        // The designed size stays the panel's 580 x 377 whatever size the editor opened at.
        EXPECT_EQ(editor->getDesignedWidth(), 580) << "the standalone window's minimum";
        EXPECT_EQ(editor->getDesignedHeight(), 377);
        ASSERT_NE(editor->getResizeCorner(), nullptr);
        // The resize corner is a 12 x 12 square flush with the bottom-right edge, placed anew for
        // each opened size; for example, 900 x 600 puts it at (888, 588).
        EXPECT_EQ(editor->getResizeCorner()->getBounds(), juce::Rectangle<int>(c.width - 12, c.height - 12, 12, 12));
        // The constrainer handed to the host is the editor's own, so the host cannot shrink the
        // editor below the panel's size.
        EXPECT_EQ(editor->getConstrainer(), &editor->getBoundsConstrainer());
        EXPECT_EQ(editor->getBoundsConstrainer().getMinimumWidth(), 580);
        EXPECT_EQ(editor->getBoundsConstrainer().getMinimumHeight(), 377);
    }
}

TEST(RastrelEditorOpening, AResizeAtTwiceTheZoomStoresThePanelsOwnSize)
{
    // Held in a scope so the scale returns to 1.0 even when an ASSERT below leaves the test early.
    ScopedDesktopScale zoom(2.0f);
    RecordingRastrel effect;
    auto editor = openRastrelEditor(effect);
    ASSERT_FLOAT_EQ(editor->getScale(), 2.0f);
    // 1160 x 754 is exactly twice the panel. The effect stores the size divided by the zoom, while
    // the panel fills the editor's own 1160 x 754 bounds.
    editor->setSize(1160, 754);
    EXPECT_EQ(effect.editorWidth, 580);
    EXPECT_EQ(effect.editorHeight, 377);
    EXPECT_EQ(editor->getPanel().getBounds(), juce::Rectangle<int>(0, 0, 1160, 754));
}

TEST(RastrelEditorOpening, ASizeRestoredFromAChunkReachesTheOpenEditorThroughTheOpeningRule)
{
    // Width and height go into the saved chunk; shownW and shownH are what the already open editor
    // must take once that chunk is loaded.
    struct Case
    {
        int width, height;     // set in the saved program
        int shownW, shownH;    // the open editor at scale 1
    };
    const Case cases[] = {
        { 870, 565, 870, 565 },
        { 300, 200, 580, 377 },  // below the panel: raised
        { 5000, 900, 580, 377 }, // beyond the opening limit: the panel's size
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock chunk;
        {
            RecordingRastrel source;
            source.editorWidth = c.width;
            source.editorHeight = c.height;
            source.getCurrentProgramStateInformation(chunk);
        }
        RecordingRastrel effect;
        auto editor = openRastrelEditor(effect);
        // The chunk is loaded after the editor is open, so the open editor must resize itself
        // through the same raise-or-replace rule used at opening.
        effect.setCurrentProgramStateInformation(chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ(editor->getWidth(), c.shownW) << c.width << " x " << c.height;
        EXPECT_EQ(editor->getHeight(), c.shownH) << c.width << " x " << c.height;
    }
}

TEST(RastrelEditorOpening, OpeningAndClosingWhileAudioRunsLeavesTheAudioUndisturbed)
{
    RecordingRastrel effect;
    effect.prepareToPlay(48000.0, 256);
    zarqtest::SineThroughEffect audio(effect);

    // The audio keeps running through the effect across all 20 rounds, while each round builds and
    // destroys a fresh editor.
    for (int round = 0; round < 20; ++round)
    {
        auto editor = openRastrelEditor(effect);
        ASSERT_NE(editor, nullptr);
        editor->addToDesktop(0);
        editor->setVisible(true);
        // Each round sets a different resonance, from 0 up to 0.76, so every editor opens on a
        // changed value.
        effect.setParameterNotifyingHost(RastrelParam::masterResonance, 0.04f * (float) round);
        const long blocksBefore = audio.blocksProcessed();
        // Waiting for at least one new block means each editor is open while audio is actually
        // processed.
        ASSERT_TRUE(runMessageLoopUntil([&] { return audio.blocksProcessed() > blocksBefore; }));
        // The engine's ticks feed the meter while the editor is open.
        ASSERT_TRUE(letTimersFire(50, 2));
        // While open, the editor is the effect's active editor; destroying it must clear that link
        // before the next round opens another.
        EXPECT_EQ(effect.getActiveEditor(), editor.get());
        editor.reset();
        EXPECT_EQ(effect.getActiveEditor(), nullptr);
    }

    audio.stop();
    // The wait in each round guarantees at least one block per round; finite outputs show that
    // opening and closing did not corrupt the signal.
    EXPECT_GT(audio.blocksProcessed(), 20);
    EXPECT_TRUE(audio.everyOutputFinite());
    effect.releaseResources();
}

//==================================================================================================
// Host highlight colours

TEST_F(RastrelEditorTest, TheHostsHighlightColourMapsOntoTheKitsFourColours)
{
    struct Case
    {
        juce::Colour host;
        juce::Colour shown;
    };
    // Red and yellow map to themselves, blue becomes cornflower blue and green light green.
    // Orange, which is not among the four, falls back to red.
    const Case cases[] = {
        { juce::Colours::red, juce::Colours::red },
        { juce::Colours::blue, juce::Colours::cornflowerblue },
        { juce::Colours::green, juce::Colours::lightgreen },
        { juce::Colours::yellow, juce::Colours::yellow },
        { juce::Colours::orange, juce::Colours::red },
    };
    for (const auto& c : cases)
    {
        // The fields are the parameter index, whether to highlight, and the host's colour. Index
        // frequency1 + 1 must land on the second frequency label.
        editor->setControlHighlight({ RastrelParam::frequency1 + 1, true, c.host });
        EXPECT_EQ(panel().frequencyLabels[1]->getHighlightColour(), c.shown) << c.host.toString();
    }
    // Turning the highlight off clears it to transparent black whatever colour comes with the
    // request.
    editor->setControlHighlight({ RastrelParam::frequency1 + 1, false, juce::Colours::red });
    EXPECT_EQ(panel().frequencyLabels[1]->getHighlightColour(), juce::Colours::transparentBlack);
}

TEST_F(RastrelEditorTest, AHighlightRequestShowsAHiddenPanel)
{
    panel().setVisible(false);
    // With arguments 1 and 0 the gain label turns red, and the request must also make the hidden
    // panel visible again.
    editor->SetControlHighliteInfo(RastrelParam::gain, 1, 0);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().gainLabel->getHighlightColour(), juce::Colours::red);
}

//==================================================================================================
// One-step changes

TEST_F(RastrelEditorTest, OneStepChangesFollowTheParametersTextFamily)
{
    using namespace RastrelParam;

    // From the floor of the gain ("-96 dB") one step up is -95 dB, 1/96 of the range.
    effect.setParameterNotifyingHost(gain, 0.0f);
    editor->IncrParametre(gain);
    EXPECT_NEAR(effect.getIndexedParameter(gain), 1.0f / 96.0f, 1e-5f);
    // The text is checked as well as the value, so the step must land exactly on the next whole
    // decibel.
    EXPECT_EQ(effect.getIndexedParameterText(gain).trim(), "-95 dB");

    // A frequency at its floor (45 Hz) stays there.
    effect.setParameterNotifyingHost(frequency1, 0.0f);
    ASSERT_EQ(effect.getIndexedParameterText(frequency1).trim(), "45 Hz");
    // Stepping down at the floor clamps instead of wrapping or going below zero.
    editor->DecrParametre(frequency1);
    EXPECT_EQ(effect.getIndexedParameter(frequency1), 0.0f);

    // Stepping up and down again comes back, for each family the labels use.
    for (int index : std::initializer_list<int> { mix, gain, masterFrequency, frequency1 + 2, masterResonance, resonance1 + 4, masterLowPass,
                       lowPass1, agitation1Ampl, agitation3Ampl, agitation1Speed, agitation4Speed, interSpeed })
    {
        // Starting from the middle of the range leaves room for a step in both directions. The
        // text must come back exactly after one step up and one down, so each family's step is the
        // same size both ways.
        effect.setParameterNotifyingHost(index, 0.5f);
        const auto text = effect.getIndexedParameterText(index);
        editor->IncrParametre(index);
        EXPECT_NE(effect.getIndexedParameterText(index), text) << index;
        editor->DecrParametre(index);
        EXPECT_EQ(effect.getIndexedParameterText(index), text) << index;
    }
}

TEST_F(RastrelEditorTest, AgitationAmplitudeStepsByATenthOfAPerCentOrOnePerCentWithCtrl)
{
    using namespace RastrelParam;
    for (int index : { agitation1Ampl, agitation3Ampl })
    {
        // Each pair is the modifiers held and the expected change of the shown percentage. Each
        // pass resets to 0.5, so the Ctrl pass does not start where the plain pass ended.
        for (const auto& [modifiers, step] : { std::pair<int, float> { 0, 0.1f }, std::pair<int, float> { command, 1.0f } })
        {
            effect.setParameterNotifyingHost(index, 0.5f);
            const float shown = effect.getIndexedParameterText(index).getFloatValue();
            ScopedModifiers held(modifiers);
            editor->DecrParametre(index);
            EXPECT_NEAR(effect.getIndexedParameterText(index).getFloatValue(), shown - step, 0.011f)
                << index << (modifiers != 0 ? " with Ctrl" : "");
        }
    }
}

TEST_F(RastrelEditorTest, AStepOnASyncedInterpolationTimeStepsItsNoteValueAndSetsNothing)
{
    using namespace RastrelParam;
    // With sync on, a step must move the note value or its count instead of the parameter, and
    // sync must stay switched on.
    ASSERT_TRUE(effect.SetSyncMode(interSpeed, true));
    const int note = effect.GetSyncNote(interSpeed);
    const int count = effect.GetSyncNombre(interSpeed);
    editor->IncrParametre(interSpeed);
    EXPECT_TRUE(effect.GetSyncNote(interSpeed) != note || effect.GetSyncNombre(interSpeed) != count);
    EXPECT_TRUE(effect.GetSyncMode(interSpeed));
}

TEST_F(RastrelEditorTest, StepsOnParametersWithoutATextFamilyChangeNothing)
{
    const auto before = effect.values();
    // These indices have no text family, and -1 lies outside the parameter list. Comparing the
    // whole value list catches a change to any parameter, not only the stepped one.
    for (long index : { 0L, 1L, 23L, 26L, 27L, 45L, 46L, 53L, -1L })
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
// Builds a key press with no text character, so only the key code and modifiers identify it.
juce::KeyPress key(int code, int modifiers = 0)
{
    return juce::KeyPress(code, juce::ModifierKeys(modifiers), 0);
}
} // namespace

TEST(RastrelPanelKeys, ThePlugInsLeaveEveryKeyToTheHost)
{
    RecordingRastrel effect;
    auto editor = openRastrelEditor(effect);
    auto& panel = editor->getPanel();
    // A click on the gain slider makes an undoable change, so Ctrl+Z would have something to act
    // on if the plug-in took it.
    click(*panel.gainSlider, 6, 20);
    ASSERT_TRUE(effect.canUndo());
    const float changed = effect.getIndexedParameter(RastrelParam::gain);
    for (const auto& k : { key('Z', command), key('Y', command), key('+', command),
                           key(juce::KeyPress::numberPadAdd, command), key('-', command) })
        EXPECT_FALSE(panel.keyPressed(k)) << k.getTextDescription();
    // The unchanged gain and the unchanged scale show that none of these keys acted inside the
    // plug-in.
    EXPECT_EQ(effect.getIndexedParameter(RastrelParam::gain), changed);
    EXPECT_FLOAT_EQ(editor->getScale(), 1.0f);
}

TEST(RastrelPanelKeys, TheApplicationUndoesRedoesAndZoomsWithCtrl)
{
    // The standalone format handles undo, redo and zoom keys itself, unlike the plug-in built by
    // default.
    RecordingRastrel effect(DeliverableInfo::Format::standalone);
    auto editor = openRastrelEditor(effect);
    auto& panel = editor->getPanel();

    // With nothing to undo, Ctrl+Z is reported as unused so it can pass on.
    EXPECT_FALSE(panel.keyPressed(key('Z', command))) << "nothing to undo: the key is not used";
    click(*panel.gainSlider, 6, 20);
    const float changed = effect.getIndexedParameter(RastrelParam::gain);
    EXPECT_FALSE(panel.keyPressed(key('Z'))) << "Z alone";
    // A lowercase letter with Ctrl still undoes, while Z without Ctrl is not taken.
    EXPECT_TRUE(panel.keyPressed(key('z', command)));
    EXPECT_NE(effect.getIndexedParameter(RastrelParam::gain), changed);
    EXPECT_TRUE(panel.keyPressed(key('Y', command)));
    EXPECT_EQ(effect.getIndexedParameter(RastrelParam::gain), changed);

    EXPECT_TRUE(panel.keyPressed(key('+', command)));
    EXPECT_NEAR(editor->getScale(), 1.1f, 1e-6f);
    // The editor's width follows the zoom, truncated: 580 x 1.1 gives 638.
    EXPECT_EQ(editor->getWidth(), (int) (580.0f * editor->getScale()));
    EXPECT_TRUE(panel.keyPressed(key(juce::KeyPress::numberPadSubtract, command)));
    EXPECT_NEAR(editor->getScale(), 1.0f, 1e-5f);
    EXPECT_FALSE(panel.keyPressed(key('-')));
    // Zooming changed the process-wide scale and no scoped object guards it here, so it is reset
    // by hand for the tests that follow.
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
}

TEST(RastrelPanelKeys, AtTheLargestZoomCtrlPlusIsUsedAndChangesNothing)
{
    ScopedDesktopScale zoom(4.0f);
    RecordingRastrel effect(DeliverableInfo::Format::standalone);
    auto editor = openRastrelEditor(effect);
    const auto size = editor->getBounds();
    // At the largest zoom, Ctrl+'+' is still consumed, so it does not reach anything else, but
    // neither the scale nor the bounds move.
    EXPECT_TRUE(editor->getPanel().keyPressed(key('+', command)));
    EXPECT_FLOAT_EQ(editor->getScale(), 4.0f);
    EXPECT_EQ(editor->getBounds(), size);
}

//==================================================================================================
// Meter feed

TEST_F(RastrelEditorTest, EveryTickFeedsTheMeterAndANegativeOrUnreadableLevelLeavesIt)
{
    struct Case
    {
        float level;
        float shown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows run in order against one meter: 0.5 is shown, -1 and NaN leave it at 0.5, then 0
    // and 1 are shown, and -0.2 leaves it at 1.
    const Case cases[] = { { 0.5f, 0.5f }, { -1.0f, 0.5f }, { nan, 0.5f }, { 0.0f, 0.0f }, { 1.0f, 1.0f }, { -0.2f, 1.0f } };
    for (const auto& c : cases)
    {
        effect.levels.push_back(c.level);
        editor->timerCallback();
        EXPECT_EQ(panel().vuMeter->getLevel(), c.shown) << c.level;
        // A peak below zero means no peak line is drawn, on every tick.
        EXPECT_LT(panel().vuMeter->getPeak(), 0.0f) << "no peak line";
    }
}

TEST_F(RastrelEditorTest, AfterAudioTheMeterShowsTheOutputLevel)
{
    effect.prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 512; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample(ch, i, 0.5f * std::sin(0.07f * (float) i));
    // One block of a sine with amplitude 0.5, which peaks at about -6 dBFS.
    effect.processBlock(buffer, midi);
    editor->timerCallback();
    EXPECT_GT(panel().vuMeter->getLevel(), 0.5f) << "-6 dB on a 50 dB scale";
    effect.releaseResources();
}

TEST_F(RastrelEditorTest, EveryTickHandsTheOutputSpectrumToTheDisplay)
{
    // Dry output (Mix 0): a sine at 5512.5 Hz lies at bin 2048 of the 8192, a quarter of the way
    // along the linear axis.
    effect.setParameterNotifyingHost(RastrelParam::mix, 0.0f);
    effect.prepareToPlay(44100.0, 512);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    // Phase step per sample. 5512.5 Hz is an eighth of 44100, a quarter of the 22050 Hz Nyquist
    // frequency, so 8192 bins put it at bin 2048. The absolute sample index keeps the sine
    // continuous across blocks.
    const double step = juce::MathConstants<double>::twoPi * 5512.5 / 44100.0;
    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < 512; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample(ch, i, 0.5f * (float) std::sin(step * (block * 512 + i)));
        effect.processBlock(buffer, midi);
    }
    editor->timerCallback();

    const auto& display = *panel().fftDisplay;
    // On the linear axis every column is a point, and the loudest point has the smallest y among
    // the inner points.
    ASSERT_EQ(display.getPointCount(), display.getWidth());
    int loudest = 1;
    for (int k = 1; k + 1 < display.getPointCount(); ++k)
        if (display.getLeftY(k) < display.getLeftY(loudest))
            loudest = k;
    EXPECT_NEAR(display.getX(loudest), display.getWidth() / 4.0f, 1.5f);
    EXPECT_LT(display.getLeftY(loudest), display.getHeight() / 4.0f);
    EXPECT_GT(display.getLeftY(10), display.getHeight() / 2.0f) << "far from the sine, far down";
    effect.releaseResources();
}

//==================================================================================================
// Pictures for a person to look at

TEST_F(RastrelEditorTest, ThePanelRendersAtItsDesignedSizeAndEnlargedWithEveryAreaInPlace)
{
    using zarqtest::PanelPictureCase;
    for (const auto& c : { PanelPictureCase { 580, 377, "rastrel-panel.png" },
                           PanelPictureCase { 870, 565, "rastrel-panel-1.5x.png" } })
    {
        // Each size is set and the controls are refreshed from the effect before the snapshot is
        // taken.
        editor->setSize(c.width, c.height);
        editor->updateParametersFromFilter();
        const auto image = snapshot(*editor);
        ASSERT_EQ(image.getWidth(), c.width);
        const int w = c.width, h = c.height;

        // Ground, the light upper and lower frames, the black value columns, the separator.
        EXPECT_EQ(image.getPixelAt(w - 86, 100), juce::Colour(0xFF4E4E56));
        EXPECT_EQ(image.getPixelAt(108, 100), juce::Colour(0xFFEDEDED));
        // One pixel inside the left edge of that label lands in a black value column.
        EXPECT_EQ(image.getPixelAt(panel().cadreLabelRes->getX() + 1, h - 100), juce::Colours::black);
        EXPECT_EQ(image.getPixelAt(w / 3, h - 51), juce::Colour(0xFF8996A0));
        // The spectrum display shows its picture, not the plain ground under it.
        const auto display = panel().fftDisplay->getBounds();
        // Neither the ground colour nor black here means the display's picture is drawn over the
        // area.
        EXPECT_NE(image.getPixelAt(display.getCentreX(), display.getY() + 10), juce::Colour::fromRGB(17, 31, 66));
        EXPECT_NE(image.getPixelAt(display.getCentreX(), display.getY() + 10), juce::Colours::black);
        // The title is drawn at the bottom centre.
        EXPECT_TRUE(zarqtest::brightPixelInRow(image, h - 27, w / 2 - 60, w / 2 + 60));

        // The image is written beside the test binary, and a failed write fails the test.
        ASSERT_TRUE(zarqtest::keepPictureBesideTheTests(image, c.file));
    }
}
