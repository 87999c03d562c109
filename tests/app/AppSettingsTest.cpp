/*
 * Tests AppSettings, which reads a juce::PropertySet into typed fields, writes them back in a
 * fixed order, and decodes a stored effect state. storedRun builds a set with every key valid and
 * none at its default. expectStoredRun checks each field against that set, and valueOf returns one
 * field as a double so table rows can compare any key. The tests cover defaults for an empty set,
 * a single bad value falling back alone, values at the edges of the ranges, the write order, and
 * base64 decoding.
 */
#include "AppSettings.h"

#include <gtest/gtest.h>

namespace
{
/** A settings set as a run leaves it: every key valid and none at its default. */
juce::PropertySet storedRun()
{
    juce::PropertySet s;
    s.setValue("windowX", 120);
    s.setValue("windowY", 80);
    s.setValue("fileOption", 1);
    s.setValue("bitsOption", 2);
    s.setValue("splitFiles", true);
    // srMode is stored as the text "0", and expectStoredRun expects it to read back as false.
    s.setValue("srMode", "0");
    s.setValue("srQuality", "0");
    s.setValue("playMode", 2);
    s.setValue("variableSpeed", -1.5);
    s.setValue("RecentFiles", "/a.wav\n/b.wav");
    s.setValue("CurrentFiles", "/a.wav");
    s.setValue("BeginLoop", 0.25);
    s.setValue("EndLoop", 1.75);
    s.setValue("Gain", 0.5);
    s.setValue("TimeOnCursor", true);
    s.setValue("TimeOnMouse", false);
    return s;
}

// Checks every field except the one named by except; an empty except checks them all. RecentFiles
// is not checked here.
void expectStoredRun(const AppSettings& s, const juce::String& except)
{
    // Generic lambda, so one check serves int, bool, double and String fields alike.
    auto check = [&](const char* key, auto actual, auto expected) {
        if (except != key)
        {
            EXPECT_EQ(actual, expected) << key << " was lost";
        }
    };
    check("windowX", s.windowX, 120);
    check("windowY", s.windowY, 80);
    check("fileOption", s.fileOption, 1);
    check("bitsOption", s.bitsOption, 2);
    check("splitFiles", s.splitFiles, true);
    check("srMode", s.srMode, false);
    check("srQuality", s.srQuality, 0);
    check("playMode", s.playMode, 2);
    check("variableSpeed", s.variableSpeed, -1.5);
    check("CurrentFiles", s.currentFile, juce::String("/a.wav"));
    check("BeginLoop", s.beginLoop, 0.25);
    check("EndLoop", s.endLoop, 1.75);
    check("Gain", s.gain, 0.5);
    check("TimeOnCursor", s.timeOnCursor, true);
    check("TimeOnMouse", s.timeOnMouse, false);
}

// Bools come back as 0 or 1. A key not listed fails the test and gives 0.
double valueOf(const AppSettings& s, const juce::String& key)
{
    if (key == "windowX") return s.windowX;
    if (key == "windowY") return s.windowY;
    if (key == "fileOption") return s.fileOption;
    if (key == "bitsOption") return s.bitsOption;
    if (key == "splitFiles") return s.splitFiles;
    if (key == "srMode") return s.srMode;
    if (key == "srQuality") return s.srQuality;
    if (key == "playMode") return s.playMode;
    if (key == "variableSpeed") return s.variableSpeed;
    if (key == "BeginLoop") return s.beginLoop;
    if (key == "EndLoop") return s.endLoop;
    if (key == "Gain") return s.gain;
    if (key == "TimeOnCursor") return s.timeOnCursor;
    if (key == "TimeOnMouse") return s.timeOnMouse;
    ADD_FAILURE() << "no key " << key;
    return 0.0;
}
} // namespace

// Gain defaults to 0.8, which the message calls 0 dB.
TEST(AppSettingsRead, AnEmptyFileGivesEveryKeyItsDefault)
{
    const auto s = AppSettings::read(juce::PropertySet());
    EXPECT_EQ(s.windowX, -100);
    EXPECT_EQ(s.windowY, -100);
    EXPECT_EQ(s.fileOption, 2);
    EXPECT_EQ(s.bitsOption, 0);
    EXPECT_FALSE(s.splitFiles);
    EXPECT_TRUE(s.srMode);
    EXPECT_EQ(s.srQuality, 1);
    EXPECT_EQ(s.playMode, 0);
    EXPECT_EQ(s.variableSpeed, 1.0);
    EXPECT_TRUE(s.recentFiles.isEmpty());
    EXPECT_TRUE(s.currentFile.isEmpty());
    EXPECT_EQ(s.beginLoop, 0.0);
    EXPECT_EQ(s.endLoop, 1.0);
    EXPECT_FLOAT_EQ((float) s.gain, 0.8f) << "0 dB";
    EXPECT_FALSE(s.timeOnCursor);
    EXPECT_TRUE(s.timeOnMouse);
}

TEST(AppSettingsRead, AStoredRunComesBackWhole)
{
    expectStoredRun(AppSettings::read(storedRun()), {});
}

// Each row overwrites one key of a full stored run with bad text. That key must fall back to its
// default and every other key must keep its stored value. For example, fileOption "3" or "-1"
// gives 2, and playMode "1" is refused although 0 and 2 are kept.
TEST(AppSettingsRead, OneBadKeyTakesItsDefaultAndNothingElseIsLost)
{
    struct Case
    {
        const char* key;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        { "windowX", "left", -100 },       { "windowY", "", -100 },        { "windowY", "12.5", -100 },
        { "fileOption", "3", 2 },          { "fileOption", "-1", 2 },      { "fileOption", "one", 2 },
        { "bitsOption", "7", 0 },          { "bitsOption", "1.5", 0 },     { "splitFiles", "maybe", 0 },
        { "srMode", "2", 1 },              { "srMode", "yes", 1 },         { "srQuality", "2", 1 },
        { "srQuality", "x", 1 },           { "playMode", "1", 0 },         { "playMode", "3", 0 },
        { "variableSpeed", "2.5", 1.0 },   { "variableSpeed", "-3", 1.0 }, { "variableSpeed", "nan", 1.0 },
        { "variableSpeed", "inf", 1.0 },   { "variableSpeed", "1e400", 1.0 }, { "Gain", "1.01", 0.8 },
        { "Gain", "-0.1", 0.8 },           { "Gain", "0,5", 0.8 },         { "Gain", "0.5dB", 0.8 },
        { "BeginLoop", "-1", 0.0 },        { "EndLoop", "end", 1.0 },      { "TimeOnCursor", "2", 0 },
        { "TimeOnMouse", "off", 1 },
    };
    for (const auto& c : cases)
    {
        auto stored = storedRun();
        // Stored as a String so the value is text, as it would be in a file.
        stored.setValue(c.key, juce::String(c.text));
        const auto s = AppSettings::read(stored);
        EXPECT_NEAR(valueOf(s, c.key), c.expected, 1e-6) << c.key << " = \"" << c.text << "\"";
        expectStoredRun(s, c.key);
    }
}

// Each row holds only its key. Range ends such as variableSpeed -2 and 2 and Gain 0 and 1 are
// kept, and " 2 " with spaces reads as 2.
TEST(AppSettingsRead, EdgeValuesInsideTheRangesAreKept)
{
    struct Case
    {
        const char* key;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        { "variableSpeed", "-2", -2.0 }, { "variableSpeed", " 2 ", 2.0 }, { "Gain", "0", 0.0 },
        { "Gain", "1", 1.0 },            { "srMode", "true", 1 },         { "splitFiles", "1", 1 },
        { "windowX", "-5000", -5000 },   { "bitsOption", "2", 2 },        { "playMode", "0", 0 },
    };
    for (const auto& c : cases)
    {
        juce::PropertySet stored;
        stored.setValue(c.key, juce::String(c.text));
        EXPECT_NEAR(valueOf(AppSettings::read(stored), c.key), c.expected, 1e-9) << c.key << " = " << c.text;
    }
}

// LiveInput, audioSetup and filterState are set by hand, so write has a value for each key. The
// key list must match in full and in order.
TEST(AppSettingsWrite, EveryKeyIsWrittenInTheFixedOrderWithSrModeAsANumber)
{
    auto s = AppSettings::read(storedRun());
    s.liveInput = true;
    s.audioSetup = std::make_unique<juce::XmlElement>("DEVICESETUP");
    s.filterState = "AAAA";
    s.hasFilterState = true;
    juce::PropertySet written;
    s.write(written);

    const juce::StringArray order { "windowX",   "windowY",      "LiveInput",   "Gain",       "RecentFiles",
                                    "CurrentFiles", "BeginLoop", "EndLoop",     "audioSetup", "fileOption",
                                    "bitsOption", "splitFiles",  "srMode",      "srQuality",  "playMode",
                                    "variableSpeed", "TimeOnCursor", "TimeOnMouse", "filterState" };
    EXPECT_EQ(written.getAllProperties().getAllKeys(), order);
    EXPECT_EQ(written.getValue("srMode"), "0");
    EXPECT_EQ(written.getValue("LiveInput"), "1");
    expectStoredRun(AppSettings::read(written), {});
}

// With no current file, write leaves the stored BeginLoop and EndLoop (0.25 and 1.75) rather than
// 9 and 10. filterState is absent because storedRun gave none.
TEST(AppSettingsWrite, WithoutAFileTheLoopOfTheLastFileIsKept)
{
    auto stored = storedRun();
    auto s = AppSettings::read(stored);
    s.currentFile.clear();
    s.beginLoop = 9.0;
    s.endLoop = 10.0;
    s.write(stored);
    EXPECT_EQ(stored.getValue("CurrentFiles"), "");
    EXPECT_EQ(stored.getDoubleValue("BeginLoop"), 0.25);
    EXPECT_EQ(stored.getDoubleValue("EndLoop"), 1.75);
    EXPECT_FALSE(stored.containsKey("filterState")) << "no effect, no state";
}

// A 300-byte chunk built from one byte of each i. Both standard Base64 and MemoryBlock's own
// encoding must decode to it, and empty or non-base64 text must give an empty block.
TEST(AppSettingsFilterState, StandardAndJuceBase64AreReadAndGarbageGivesNothing)
{
    juce::MemoryBlock chunk;
    for (int i = 0; i < 300; ++i)
        chunk.append(&i, 1);
    struct Case
    {
        juce::String text;
        bool decodes;
    };
    const Case cases[] = {
        { juce::Base64::toBase64(chunk.getData(), chunk.getSize()), true },
        { chunk.toBase64Encoding(), true },
        { "", false },
        { "!!not base64!!", false },
    };
    for (const auto& c : cases)
    {
        juce::PropertySet s;
        s.setValue("filterState", c.text);
        const auto read = AppSettings::readFilterState(s);
        if (c.decodes)
            EXPECT_EQ(read, chunk) << c.text;
        else
            EXPECT_EQ(read.getSize(), 0u) << c.text;
    }
}
