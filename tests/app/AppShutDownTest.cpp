/*
 * Tests what closing the window writes to the settings file. The first test changes gain, loop,
 * mode and speed through the window. It then clears the global settings so key order comes only
 * from the write, and checks the order and value of every key. The second test starts from a
 * truncated settings file and checks three things: the window starts with defaults, a fresh valid
 * file is written, and the broken text is kept in a ".settings.bad" copy.
 */
#include "AppWindowFixture.h"

#include "MessageLoop.h"

using namespace zarqtest;

TEST_F(AppWindowTest, ClosingWritesEveryKeyInOrder)
{
    const auto voice = soundFile("voice.wav", 3.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    settings().setValue("windowX", 40);
    settings().setValue("windowY", 50);
    settings().setValue("bitsOption", 2);
    settings().setValue("TimeOnCursor", true);
    openWindow();
    window().actionListenerCallback("Gain 0.500000");
    player().soundEditor.setLoop(0.5, 1.5, true);
    // Mode 1 is expected back as playMode "2" in the written file.
    content().newMode(1);
    window().setVariableSpeed(-1.25f);
    // Taken before closing, since the written windowX and windowY must match it.
    const auto position = window().getPosition();
    // Keys the file already holds keep their place in it: start from none to see the order.
    window().getGlobalSettings()->clear();
    auto written = closeWindow();

    const juce::StringArray order { "windowX", "windowY", "LiveInput", "Gain", "RecentFiles", "CurrentFiles",
                                    "BeginLoop", "EndLoop", "audioSetup", "fileOption", "bitsOption",
                                    "splitFiles", "srMode", "srQuality", "playMode", "variableSpeed",
                                    "TimeOnCursor", "TimeOnMouse", "filterState" };
    EXPECT_EQ(written->getAllProperties().getAllKeys().joinIntoString(" "), order.joinIntoString(" "));
    EXPECT_EQ(written->getIntValue("windowX"), position.x);
    EXPECT_EQ(written->getIntValue("windowY"), position.y);
    EXPECT_EQ(written->getValue("LiveInput"), "0");
    EXPECT_FLOAT_EQ((float) written->getDoubleValue("Gain"), 0.5f);
    EXPECT_EQ(written->getValue("CurrentFiles"), voice.getFullPathName());
    EXPECT_TRUE(written->getValue("RecentFiles").contains(voice.getFullPathName()));
    EXPECT_DOUBLE_EQ(written->getDoubleValue("BeginLoop"), 0.5);
    EXPECT_DOUBLE_EQ(written->getDoubleValue("EndLoop"), 1.5);
    EXPECT_NE(written->getXmlValue("audioSetup"), nullptr);
    // fileOption and TimeOnMouse were never set, so their defaults 2 and 1 are written.
    EXPECT_EQ(written->getValue("fileOption"), "2");
    EXPECT_EQ(written->getValue("bitsOption"), "2");
    EXPECT_EQ(written->getValue("srMode"), "1");
    EXPECT_EQ(written->getValue("playMode"), "2");
    EXPECT_FLOAT_EQ((float) written->getDoubleValue("variableSpeed"), -1.25f);
    EXPECT_EQ(written->getValue("TimeOnCursor"), "1");
    EXPECT_EQ(written->getValue("TimeOnMouse"), "1");
    // The effect state is written as a long encoded text, over 1000 characters.
    EXPECT_GT(written->getValue("filterState").length(), 1000);
}

TEST_F(AppWindowTest, AnUnreadableSettingsFileIsKeptAndTheWindowStartsWithDefaults)
{
    const auto file = StoredSettings::fileFor(displayName);
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    // Truncated XML, so loading fails partway through a value.
    ASSERT_TRUE(file.replaceWithText("<PROPERTIES><VALUE name=\"Gain\" val="));
    StoredSettings::getInstance()->init(displayName);
    // init reports the failure instead of throwing or stopping.
    EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isNotEmpty());
    openWindow();
    EXPECT_EQ(window().getName(), "Zarq Tolvane");
    EXPECT_FLOAT_EQ(streamer().getGain(), 0.8f);
    auto written = closeWindow();
    EXPECT_TRUE(written->isValidFile());
    EXPECT_EQ(written->getValue("CurrentFiles"), "");
    // The broken file is kept unchanged under the ".settings.bad" extension.
    EXPECT_EQ(file.withFileExtension("settings.bad").loadFileAsString(), "<PROPERTIES><VALUE name=\"Gain\" val=");
}
