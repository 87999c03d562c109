/*
 * Reads and writes the standalone window's settings keys and decodes the stored effect state.
 * Reading goes through StoredValue's range-checked readers, which fall back to each key's default.
 * Reading and writing are not symmetric: "LiveInput" is only written, "audioSetup" and
 * "filterState" are written only when set and are never read by `read`, and the loop keys are
 * written only while a file is current.
 */
#include "AppSettings.h"

#include "MyValueFunctions.h"
#include "StoredValue.h"

#include <limits>

double AppSettings::defaultGain()
{
    // The default is whatever Gain24StrToFloat returns for the text "0"; `value` is passed only as
    // its second argument and is not used afterwards.
    char zero[] = "0";
    float value = 0.0f;
    return (double) Gain24StrToFloat(zero, &value);
}

AppSettings AppSettings::read(const juce::PropertySet& settings)
{
    using namespace StoredValue;
    // Window positions are limited only to ±INT_MAX, so in practice a missing or unreadable value
    // is the only thing that falls back to `centred`.
    constexpr int anyInt = std::numeric_limits<int>::max();
    AppSettings s;
    s.windowX = readInt(settings, "windowX", centred, -anyInt, anyInt);
    s.windowY = readInt(settings, "windowY", centred, -anyInt, anyInt);
    s.fileOption = readInt(settings, "fileOption", 2, 0, 2);
    s.bitsOption = readInt(settings, "bitsOption", 0, 0, 2);
    s.splitFiles = readBool(settings, "splitFiles", false);
    s.srMode = readBool(settings, "srMode", true);
    s.srQuality = readInt(settings, "srQuality", 1, 0, 1);
    // playMode is checked against the allowed choices 0 and 2, and 0 is the fallback.
    s.playMode = readChoice(settings, "playMode", 0, { 0, 2 });
    s.variableSpeed = readDouble(settings, "variableSpeed", 1.0, -2.0, 2.0);
    // The recent and current file strings are taken raw, with no check; the current file lives
    // under the key "CurrentFiles", the same key that write uses.
    s.recentFiles = settings.getValue("RecentFiles");
    s.currentFile = settings.getValue("CurrentFiles");
    constexpr double anyLength = std::numeric_limits<double>::max();
    // The loop points are only kept non-negative; nothing here checks that begin comes before end.
    s.beginLoop = readDouble(settings, "BeginLoop", 0.0, 0.0, anyLength);
    s.endLoop = readDouble(settings, "EndLoop", 1.0, 0.0, anyLength);
    s.gain = readDouble(settings, "Gain", defaultGain(), 0.0, 1.0);
    s.timeOnCursor = readBool(settings, "TimeOnCursor", false);
    s.timeOnMouse = readBool(settings, "TimeOnMouse", true);
    return s;
}

void AppSettings::write(juce::PropertySet& settings) const
{
    settings.setValue("windowX", windowX);
    settings.setValue("windowY", windowY);
    settings.setValue("LiveInput", liveInput);
    settings.setValue("Gain", gain);
    settings.setValue("RecentFiles", recentFiles);
    settings.setValue("CurrentFiles", currentFile);
    if (currentFile.isNotEmpty())
    {
        settings.setValue("BeginLoop", beginLoop);
        settings.setValue("EndLoop", endLoop);
    }
    if (audioSetup != nullptr)
        settings.setValue("audioSetup", audioSetup.get());
    settings.setValue("fileOption", fileOption);
    settings.setValue("bitsOption", bitsOption);
    settings.setValue("splitFiles", splitFiles);
    settings.setValue("srMode", srMode ? 1 : 0);
    settings.setValue("srQuality", srQuality);
    settings.setValue("playMode", playMode);
    settings.setValue("variableSpeed", variableSpeed);
    settings.setValue("TimeOnCursor", timeOnCursor);
    settings.setValue("TimeOnMouse", timeOnMouse);
    if (hasFilterState)
        settings.setValue("filterState", filterState);
}

juce::MemoryBlock AppSettings::readFilterState(const juce::PropertySet& settings)
{
    // The text is trimmed first, so a value made only of whitespace counts as missing and gives an
    // empty block.
    const auto text = settings.getValue("filterState").trim();
    if (text.isEmpty())
        return {};
    juce::MemoryOutputStream standard;
    // Standard Base64 is tried first. Only if that fails is JUCE's MemoryBlock encoding tried, and
    // text that neither accepts gives an empty block.
    if (juce::Base64::convertFromBase64(standard, text))
        return standard.getMemoryBlock();
    juce::MemoryBlock juceForm;
    if (juceForm.fromBase64Encoding(text))
        return juceForm;
    return {};
}
