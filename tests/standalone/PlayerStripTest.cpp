// The player strip: what each control sends, how the window's updates show, the meters, the file
// drop target and the hint shown without a file.

#include "../editor/EditorTestSupport.h"
#include "ComponentPlayer.h"
#include "MessageLoop.h"
#include "PlayerTestSupport.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// Records each mode and speed reported through the listener, in the order the calls arrive.
struct ListenerLog : myComponentPlayerListener
{
    void newMode(int mode) override { modes.push_back(mode); }
    void newVariableSpeed(float v) override { speeds.push_back(v); }
    std::vector<int> modes;
    std::vector<float> speeds;
};

struct PlayerStrip : ::testing::Test
{
    // The 800×80 bounds are what the layout figures below rely on; for example, 787 is 800 less 13
    // for two meters.
    PlayerStrip()
    {
        strip.setBounds(0, 0, 800, 80);
        strip.addActionListener(&actions);
        strip.componentPlayerListener = &listener;
    }

    // Drains the queue first so that messages left over from earlier steps are not counted. It
    // then clears the log, runs the action and drains again, which collects the asynchronous
    // action messages it caused.
    juce::StringArray messagesAfter(const std::function<void()>& action)
    {
        EXPECT_TRUE(drainMessageQueue());
        actions.messages.clear();
        action();
        EXPECT_TRUE(drainMessageQueue());
        return actions.messages;
    }

    // true builds the strip with its mode popup and speed controls, which the test with false
    // shows are hidden otherwise.
    ComponentPlayer strip { true };
    ActionLog actions;
    ListenerLog listener;
};

// A pixel counts as yellow when red and green are above 200 and blue is below 80; the tests take
// this as the sign that the hint is drawn in the area.
bool hasYellowPixel(const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt(x, y);
            if (c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() < 80)
                return true;
        }
    return false;
}
} // namespace

TEST_F(PlayerStrip, WithoutAFileTheHintShowsAndTheTransportIsHidden)
{
    // A two-second file, which is why the editor's length reads 2.0 once it is opened.
    ThumbnailOfFile file(2.0);
    const auto transportShown = [this] {
        return std::vector<bool> { strip.beginButton.isVisible(), strip.startButton.isVisible(),
                                   strip.loopButton.isVisible() };
    };
    EXPECT_EQ(strip.getHintText(), "Drop an audio file in this area");
    EXPECT_TRUE(hasYellowPixel(snapshot(strip), { 50, 12, 150, 14 }));
    EXPECT_EQ(transportShown(), std::vector<bool>(3, false));
    EXPECT_FALSE(strip.modePopup.isVisible());
    // Recording needs no file: its toggle and status show from the start; sync never does.
    EXPECT_TRUE(strip.recordButton.isVisible());
    EXPECT_TRUE(strip.statusText.isVisible());
    EXPECT_FALSE(strip.syncButton.isVisible());

    strip.openFile(file.file);
    EXPECT_FALSE(hasYellowPixel(snapshot(strip), { 50, 12, 150, 14 }));
    EXPECT_EQ(transportShown(), std::vector<bool>(3, true));
    EXPECT_TRUE(strip.modePopup.isVisible());
    EXPECT_FALSE(strip.syncButton.isVisible());
    EXPECT_DOUBLE_EQ(strip.soundEditor.getLength(), 2.0);

    // Clearing the file hides the transport again, but the mode popup stays visible.
    strip.clearCurrentFile();
    EXPECT_TRUE(hasYellowPixel(snapshot(strip), { 50, 12, 150, 14 }));
    EXPECT_EQ(transportShown(), std::vector<bool>(3, false));
    EXPECT_TRUE(strip.modePopup.isVisible());
}

TEST(PlayerStripWithoutSpeedControls, HidesTheModePopupAndTheSpeedControls)
{
    ThumbnailOfFile file(1.0);
    ComponentPlayer strip(false);
    strip.openFile(file.file);
    EXPECT_FALSE(strip.modePopup.isVisible());
    EXPECT_FALSE(strip.speedSlider.isVisible());
    EXPECT_FALSE(strip.speedField.isVisible());
}

TEST_F(PlayerStrip, EachButtonSendsItsMessage)
{
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    struct Row
    {
        const char* action;
        juce::Button& button;
        int modifiers;
        const char* message;
    };
    // The rows run in order on one strip, so each "on" click leaves the toggle on and the next
    // "off" row turns it off again, with Ctrl changing only the message sent.
    const Row rows[] = {
        { "begin", strip.beginButton, 0, "Begin" },
        { "start on", strip.startButton, 0, "Start" },
        { "start off", strip.startButton, 0, "Pause" },
        { "start on with Ctrl", strip.startButton, ctrl, "Start&Record" },
        { "start off with Ctrl", strip.startButton, ctrl, "Pause&Record" },
        { "loop on", strip.loopButton, 0, "LoopOn" },
        { "loop off", strip.loopButton, 0, "LoopOff" },
        { "bypass on", strip.bypassButton, 0, "ByPassOn" },
        { "bypass off", strip.bypassButton, 0, "ByPassOff" },
        { "record on", strip.recordButton, 0, "RecordOn" },
        { "record off", strip.recordButton, 0, "RecordOff" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.action);
        ScopedModifiers mods(row.modifiers);
        const auto sent = messagesAfter([&] { row.button.triggerClick(); });
        EXPECT_EQ(sent, juce::StringArray { row.message });
    }
}

TEST_F(PlayerStrip, ItsShortcutsAreSpaceLAndB)
{
    // Space, L and B are registered; record has no R shortcut.
    EXPECT_TRUE(strip.startButton.isRegisteredForShortcut(juce::KeyPress(' ')));
    EXPECT_TRUE(strip.loopButton.isRegisteredForShortcut(juce::KeyPress('L')));
    EXPECT_TRUE(strip.beginButton.isRegisteredForShortcut(juce::KeyPress('B')));
    EXPECT_FALSE(strip.recordButton.isRegisteredForShortcut(juce::KeyPress('R')));
}

TEST_F(PlayerStrip, TheGainSliderSendsItsValueWithSixDecimals)
{
    // The value is sent with six decimals: 0.8 becomes "Gain 0.800000".
    const auto sent = messagesAfter([this] { strip.gainSlider.setValue(0.8, juce::sendNotificationSync); });
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], "Gain 0.800000");
}

TEST_F(PlayerStrip, TheViewsLoopIsSentInSecondsWithATrailingBlank)
{
    ThumbnailOfFile file(10.0);
    strip.openFile(file.file);
    // Seconds are written to six significant digits with a trailing space: 1.2345678 becomes
    // 1.23457, 9.87654321 becomes 9.87654, and 2.0 becomes plain "2".
    const std::pair<std::pair<double, double>, const char*> rows[] = {
        { { 2.0, 8.0 }, "Loop 2 8 " },
        { { 1.2345678, 9.87654321 }, "Loop 1.23457 9.87654 " },
    };
    for (const auto& [loop, message] : rows)
    {
        // The pair is copied into l because C++17 lambdas cannot capture structured bindings.
        const auto sent = messagesAfter([&, l = loop] { strip.soundEditor.setLoop(l.first, l.second, true); });
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0], message);
    }
}

TEST_F(PlayerStrip, OnlyPositionRequestsOfTheViewAreForwarded)
{
    const auto sent = messagesAfter([this] {
        // Of the messages the strip hears, only "Position" ones are forwarded; "Begin" is dropped.
        strip.actionListenerCallback("Position 1.5");
        strip.actionListenerCallback("Begin");
    });
    EXPECT_EQ(sent, juce::StringArray { "Position 1.5" });
}

TEST_F(PlayerStrip, TheZoomBarChoosesTheShownPartOfTheView)
{
    ThumbnailOfFile file(10.0);
    strip.openFile(file.file);
    auto& bar = strip.zoomControl;
    // Dragging from the left edge to the bar's middle in a 10-second file moves the shown start to
    // about 5 s while the end stays at 10 s. The view changes asynchronously, hence the wait on
    // the message loop.
    bar.mouseMove(mouseAt(bar, 0.0f, 2.0f));
    bar.mouseDown(mouseAt(bar, 0.0f, 2.0f, pressed()));
    bar.mouseDrag(mouseAt(bar, (float) bar.getWidth() / 2.0f, 2.0f, pressed()));
    ASSERT_TRUE(runMessageLoopUntil([&] { return strip.soundEditor.getDisplayStart() > 0.0; }));
    EXPECT_NEAR(strip.soundEditor.getDisplayStart(), 5.0, 0.02);
    EXPECT_DOUBLE_EQ(strip.soundEditor.getDisplayEnd(), 10.0);
}

TEST_F(PlayerStrip, ATypedSpeedIsClippedToTheSlidersRange)
{
    // A typed speed is mapped onto the slider: 1.5 gives 0.875, 9 clips to 1.0, -9 to 0.0, and
    // both "0" and the non-number "speed" give 0.5.
    const std::pair<const char*, float> rows[] = {
        { "1.5", 0.875f }, { "9", 1.0f }, { "-9", 0.0f }, { "0", 0.5f }, { "speed", 0.5f },
    };
    for (const auto& [typed, value] : rows)
    {
        listener.speeds.clear();
        // Qualifying setText with juce::Label calls Label's own version directly, with no virtual
        // dispatch to the field's class.
        strip.speedField.juce::Label::setText(typed, juce::sendNotificationSync);
        ASSERT_EQ(listener.speeds.size(), 1u) << typed;
        EXPECT_FLOAT_EQ(listener.speeds[0], value) << typed;
    }
}

TEST_F(PlayerStrip, DraggingTheSpeedFieldStepsTheSpeed)
{
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    struct Row
    {
        const char* gesture;
        double slider;
        float dy;
        int modifiers;
        float sent;
    };
    // Six pixels up is one step of 0.005, and with Ctrl one step of 0.05; from 0.999 the step is
    // clipped to 1.0.
    const Row rows[] = {
        { "one step up", 0.5, -6.0f, 0, 0.505f },
        { "one step down", 0.5, 6.0f, 0, 0.495f },
        { "one big step up with Ctrl", 0.5, -6.0f, ctrl, 0.55f },
        { "clipped at the top", 0.999, -6.0f, 0, 1.0f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.gesture);
        strip.speedSlider.setValue(row.slider, false);
        ASSERT_TRUE(drainMessageQueue());
        listener.speeds.clear();
        ScopedModifiers mods(row.modifiers);
        auto& field = strip.speedField;
        asComponent(field).mouseDown(mouseAt(field, 10.0f, 20.0f, pressed(row.modifiers)));
        asComponent(field).mouseDrag(mouseAt(field, 10.0f, 20.0f + row.dy, pressed(row.modifiers)));
        asComponent(field).mouseUp(mouseAt(field, 10.0f, 20.0f + row.dy));
        ASSERT_TRUE(drainMessageQueue());
        // Press and release report the slider's value unchanged; the step in between moves it.
        ASSERT_EQ(listener.speeds.size(), 3u);
        EXPECT_FLOAT_EQ(listener.speeds[0], (float) row.slider);
        EXPECT_NEAR(listener.speeds[1], row.sent, 1e-6f);
        EXPECT_FLOAT_EQ(listener.speeds[2], (float) row.slider);
    }
}

TEST_F(PlayerStrip, TheWindowsUpdatesShowWithoutSendingAnything)
{
    // These updates set the controls' state without sending any button message.
    strip.updateStartButton(true);
    strip.updateRecordButton(true);
    strip.setRecordTime("take.wav 00:01");
    EXPECT_TRUE(strip.startButton.getToggleState());
    EXPECT_TRUE(strip.recordButton.getToggleState());
    EXPECT_EQ(strip.statusText.getText(), "take.wav 00:01");

    strip.updateVariableSpeed(1.5f);
    EXPECT_DOUBLE_EQ(strip.speedSlider.getValue(), 0.875);
    EXPECT_EQ(strip.speedField.getText(), " 1.500");
    strip.updateGain(0.8f);
    EXPECT_EQ(strip.gainText.getText().trim(), "0 dB");
    ASSERT_TRUE(drainMessageQueue());
    // The speed and gain follow the player: their own change notices reach the window again.
    EXPECT_EQ(actions.messages, juce::StringArray { "Gain 0.800000" });
    ASSERT_EQ(listener.speeds.size(), 1u);
    EXPECT_FLOAT_EQ(listener.speeds[0], 0.875f);

    actions.messages.clear();
    // Repeating values the strip already shows changes nothing, so nothing is sent.
    strip.updateStartButton(true);
    strip.updateGain(0.8f);
    ASSERT_TRUE(drainMessageQueue());
    EXPECT_TRUE(actions.messages.isEmpty());
}

TEST_F(PlayerStrip, ThePopupFollowsThePlayersMode)
{
    struct Row
    {
        int playerMode;
        int shownItem;
        std::vector<int> calls;
    };
    // The rows depend on order: the second agrees with the first, so nothing is told; mode 1 then
    // shows item 0, which the popup already holds from the third row, so it too is not told.
    const Row rows[] = {
        { 2, 1, { 1 } },  // variable speed: "variable" is chosen and told
        { 2, 1, {} },     // agreeing: nothing
        { 0, 0, { 0 } },
        { 1, 0, {} },     // any other mode reads as normal
    };
    for (const auto& row : rows)
    {
        listener.modes.clear();
        strip.updatePlayMode(row.playerMode);
        EXPECT_EQ(strip.modePopup.getCurrentIndex(), row.shownItem) << row.playerMode;
        EXPECT_EQ(listener.modes, row.calls) << row.playerMode;
    }
    strip.componentPlayerListener = nullptr;
    // With no listener the popup still follows the mode.
    strip.updatePlayMode(2);  // no listener: skipped
    EXPECT_EQ(strip.modePopup.getCurrentText(), "variable");
}

TEST_F(PlayerStrip, ShowsOneMeterPerOutputUpToSixtyFour)
{
    // The shown meter count is clamped to 0..64. The strip is 6 pixels per meter plus 1 wide (two
    // meters give 13, leaving the editor 787), and the last shown meter always sits at x 794, five
    // pixels wide and 40 high.
    const std::pair<int, int> rows[] = { { 0, 0 }, { 2, 2 }, { 8, 8 }, { 100, 64 }, { 64, 64 }, { -3, 0 } };
    for (const auto& [count, shown] : rows)
    {
        strip.setNumChannels(count);
        int visible = 0;
        for (auto* meter : strip.meters)
            visible += meter->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, shown) << count;
        EXPECT_EQ(strip.getMeterStripWidth(), 6 * shown + 1) << count;
        EXPECT_EQ(strip.soundEditor.getWidth(), 800 - (6 * shown + 1)) << count;
        if (shown > 0)
        {
            EXPECT_EQ(strip.meters[shown - 1]->getBounds(), juce::Rectangle<int>(794, 0, 5, 40)) << count;
        }
    }
    strip.setNumChannels(2);
    strip.setVuMeter(1, 0.5f);
    // Index 5 is beyond the two shown meters and changes nothing; index 64 lies past the last of
    // the 64 meters.
    strip.setVuMeter(5, 0.5f);  // not shown: ignored
    strip.setVuMeter(64, 0.5f);
    EXPECT_FLOAT_EQ(strip.meters[1]->getLevel(), 0.5f);
    EXPECT_LT(strip.meters[1]->getPeak(), 0.0f);
    EXPECT_FLOAT_EQ(strip.meters[5]->getLevel(), 0.0f);
}

TEST_F(PlayerStrip, TheCurrentTimeMovesTheCursorAndTheZoomBarsLine)
{
    ThumbnailOfFile file(4.0);
    strip.openFile(file.file);
    // At 1 s in a 4-second file the zoom bar's line sits at 1/4 = 0.25; for a zero-length file it
    // stays at 0.
    strip.setCurrentTime(1.0f);
    EXPECT_DOUBLE_EQ(strip.soundEditor.currentTime, 1.0);
    EXPECT_DOUBLE_EQ(strip.zoomControl.position, 0.25);

    ThumbnailOfFile empty(0.0, "empty.wav");
    strip.openFile(empty.file);
    strip.setCurrentTime(1.0f);
    EXPECT_DOUBLE_EQ(strip.zoomControl.position, 0.0);
}

TEST_F(PlayerStrip, AcceptsDropsOfAudioFilesAndOpensTheFirst)
{
    // Only the first path decides, by its extension in any case (wav, flac or aiff). "/music/wav"
    // has no extension and an empty list is refused. Of a drop, only the first file is sent to
    // open, with its space left unquoted.
    const std::pair<juce::StringArray, bool> rows[] = {
        { { "/music/take.wav" }, true },
        { { "/music/TAKE.WAV" }, true },
        { { "/music/take.flac", "/notes.txt" }, true },
        { { "/music/take.aiff" }, true },
        { { "/notes.txt", "/music/take.wav" }, false },
        { { "/music/wav" }, false },
        { {}, false },
    };
    for (const auto& [files, accepted] : rows)
        EXPECT_EQ(strip.isInterestedInFileDrag(files), accepted) << files.joinIntoString(", ");

    const auto sent = messagesAfter([this] { strip.filesDropped({ "/music/a b.wav", "/music/c.wav" }, 10, 10); });
    EXPECT_EQ(sent, juce::StringArray { "Open /music/a b.wav" });
}

TEST_F(PlayerStrip, LaysOutItsRowsFromBothEdges)
{
    ThumbnailOfFile file(1.0);
    strip.openFile(file.file);
    strip.setNumChannels(2);
    // With two meters: the editor is 35 high with the 5-pixel zoom bar under it, and the control
    // row starts at y 42. Left-hand controls run right from x 2; right-hand ones run left from 795
    // (cpu bar 758 + 37), each ending where the next begins, with a 4-pixel gap between gain
    // slider and cpu bar.
    EXPECT_EQ(strip.soundEditor.getBounds(), juce::Rectangle<int>(0, 0, 787, 35));
    EXPECT_EQ(strip.zoomControl.getBounds(), juce::Rectangle<int>(0, 35, 787, 5));
    EXPECT_EQ(strip.modePopup.getBounds(), juce::Rectangle<int>(2, 42, 44, 16));
    EXPECT_EQ(strip.beginButton.getBounds(), juce::Rectangle<int>(48, 42, 16, 16));
    EXPECT_EQ(strip.startButton.getBounds(), juce::Rectangle<int>(68, 42, 16, 16));
    EXPECT_EQ(strip.loopButton.getBounds(), juce::Rectangle<int>(88, 42, 24, 16));
    EXPECT_EQ(strip.cpuBar.getBounds(), juce::Rectangle<int>(758, 44, 37, 12));
    EXPECT_EQ(strip.gainSlider.getBounds(), juce::Rectangle<int>(697, 44, 57, 12));
    EXPECT_EQ(strip.gainText.getBounds(), juce::Rectangle<int>(657, 46, 40, 12));
    EXPECT_EQ(strip.bypassButton.getBounds(), juce::Rectangle<int>(617, 42, 40, 16));
    EXPECT_EQ(strip.speedField.getBounds(), juce::Rectangle<int>(2, 60, 44, 16));
    EXPECT_EQ(strip.speedSlider.getBounds(), juce::Rectangle<int>(52, 60, 740, 16));
    // The wide status text lies over the right-hand controls without hiding them from the mouse.
    strip.setVisible(true);
    for (juce::Component* c : { (juce::Component*) &strip.gainSlider, (juce::Component*) &strip.bypassButton,
                                (juce::Component*) &strip.recordButton })
        EXPECT_EQ(strip.getComponentAt(c->getBounds().getCentre()), c) << c->getName();
}

TEST_F(PlayerStrip, ItsImageButtonsShowTheDownPictureExactlyWhileOn)
{
    // For each image button: on must look different from off, pressing while off must look like
    // off, and hovering while on must look like on, so the picture follows the toggle state alone;
    // the state is reset afterwards.
    for (MyJuceTextButton* b : { &strip.beginButton, &strip.startButton, &strip.loopButton, &strip.recordButton })
    {
        SCOPED_TRACE(b->getName().toStdString());
        b->setVisible(true);
        ASSERT_TRUE(b->getNormalImage().isValid());
        ASSERT_TRUE(b->getDownImage().isValid());
        const auto picture = [b](bool on, juce::Button::ButtonState state) {
            b->setToggleState(on, juce::dontSendNotification);
            b->setState(state);
            return snapshot(*b);
        };
        const auto off = picture(false, juce::Button::buttonNormal);
        const auto on = picture(true, juce::Button::buttonNormal);
        const auto pressedOff = picture(false, juce::Button::buttonDown);
        const auto hoveredOn = picture(true, juce::Button::buttonOver);
        const auto same = [](const juce::Image& a, const juce::Image& c) {
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (a.getPixelAt(x, y) != c.getPixelAt(x, y))
                        return false;
            return true;
        };
        EXPECT_FALSE(same(off, on));
        EXPECT_TRUE(same(off, pressedOff));
        EXPECT_TRUE(same(on, hoveredOn));
        b->setState(juce::Button::buttonNormal);
    }
}
