/*
 * Works out which host application loaded the effect by testing its executable path against an
 * ordered rule table, and turns the resulting id into a display name. hostIdFromPath takes the
 * file name once through fileNameOf, then walks hostRules from top to bottom. Each rule picks the
 * full path or the file name and one of four string tests. The first rule that matches gives the
 * id, and no match gives 0. getHostDescription indexes hostNames by that id, so the two tables
 * must stay in step over ids 0..51.
 */
#include "MyPluginHostType.h"

namespace
{
enum class Text
{
    path,
    name
};

enum class Test
{
    contains,
    containsCaseSensitive,
    startsWith,
    startsWithCaseSensitive
};

// One table entry: which text to test, how to test it, the pattern, and the id returned on a
// match. The id doubles as an index into hostNames.
struct HostRule
{
    Text text;
    Test test;
    const char* pattern;
    int id;
};

// Order matters: specific variants come before their stem ("Nuendo 3" before "Nuendo"), and
// the short stems "Live", "Max" and "Rack" match anywhere in the file name.
const HostRule hostRules[] = {
    { Text::path, Test::contains, "Final Cut Pro.app", 15 },
    { Text::path, Test::contains, "Final Cut Pro Trial.app", 15 },
    { Text::path, Test::contains, "Live 6.", 1 },
    { Text::path, Test::contains, "Live 7.", 2 },
    { Text::path, Test::contains, "Live 8.", 3 },
    { Text::name, Test::contains, "Live", 4 },
    { Text::name, Test::contains, "Adobe Premiere", 6 },
    { Text::name, Test::contains, "Audition", 5 },
    { Text::name, Test::containsCaseSensitive, "Logic", 7 },
    { Text::name, Test::contains, "Pro Tools", 13 },
    { Text::name, Test::contains, "Nuendo 3", 34 },
    { Text::name, Test::contains, "Nuendo 4", 35 },
    { Text::name, Test::contains, "Nuendo 5", 36 },
    { Text::name, Test::contains, "Nuendo", 37 },
    { Text::name, Test::contains, "Cubase 4", 25 },
    { Text::name, Test::contains, "Cubase 5", 26 },
    { Text::name, Test::contains, "Cubase 6", 28 },
    { Text::name, Test::contains, "Cubase 7", 29 },
    { Text::path, Test::contains, "Cubase 8.app", 30 },
    { Text::path, Test::contains, "Cubase 8.5.app", 31 },
    { Text::path, Test::contains, "Cubase 9.app", 32 },
    { Text::name, Test::contains, "Cubase", 33 },
    { Text::path, Test::contains, "Wavelab 7", 40 },
    { Text::path, Test::contains, "Wavelab 8", 41 },
    { Text::name, Test::contains, "Wavelab", 42 },
    { Text::name, Test::contains, "WaveBurner", 49 },
    { Text::path, Test::contains, "Digital Performer", 14 },
    { Text::name, Test::contains, "reaper", 22 },
    { Text::path, Test::contains, "Studio One", 44 },
    { Text::name, Test::startsWith, "Waveform", 47 },
    { Text::path, Test::contains, "Tracktion 3", 45 },
    { Text::name, Test::contains, "Tracktion", 46 },
    { Text::name, Test::contains, "Renoise", 23 },
    { Text::name, Test::contains, "Resolve", 12 },
    { Text::name, Test::startsWithCaseSensitive, "Bitwig", 9 },
    { Text::name, Test::contains, "Max", 51 },
    { Text::name, Test::contains, "Usine", 50 },
    { Text::name, Test::contains, "Rack", 21 },
    { Text::name, Test::contains, "RX7", 17 },
};

// Index = host id. Ids 8 and 47 are deliberately shown as "Unknown".
const char* const hostNames[] = {
    "Unknown",
    "Ableton Live 6",
    "Ableton Live 7",
    "Ableton Live 8",
    "Ableton Live",
    "Adobe Audition",
    "Adobe Premiere",
    "Apple Logic",
    "Unknown",
    "Bitwig Studio",
    "Cakewalk Sonar 8",
    "Cakewalk Sonar",
    "DaVinci Resolve",
    "ProTools",
    "DigitalPerformer",
    "Final Cut",
    "FruityLoops",
    "iZotope RX7",
    "Magix Samplitude",
    "Pyramix",
    "Muse Receptor",
    "Rack",
    "Reaper",
    "Renoise",
    "SADiE",
    "Steinberg Cubase 4",
    "Steinberg Cubase 5",
    "Steinberg Cubase 5 Bridged",
    "Steinberg Cubase 6",
    "Steinberg Cubase 7",
    "Steinberg Cubase 8",
    "Steinberg Cubase 8.5",
    "Steinberg Cubase 9",
    "Steinberg Cubase",
    "Steinberg Nuendo 3",
    "Steinberg Nuendo 4",
    "Steinberg Nuendo 5",
    "Steinberg Nuendo",
    "Steinberg Wavelab 5",
    "Steinberg Wavelab 6",
    "Steinberg Wavelab 7",
    "Steinberg Wavelab 8",
    "Steinberg Wavelab",
    "Steinberg TestHost",
    "Studio One",
    "Tracktion 3",
    "Tracktion",
    "Unknown",
    "VBVSTScanner",
    "WaveBurner",
    "Usine",
    "Max",
};

// Counted from the array so that getHostDescription's bound follows the table. The static_assert
// fails the build when a name is added or removed without the id range changing with it.
constexpr int numHostNames = (int) (sizeof(hostNames) / sizeof(hostNames[0]));
static_assert(numHostNames == 52, "one name per host id 0..51");

bool matches(const HostRule& rule, const juce::String& path, const juce::String& name)
{
    // Path rules see the whole text and name rules only its last component; for "/opt/x/Nuendo 4"
    // a name rule sees just "Nuendo 4".
    const juce::String& text = rule.text == Text::path ? path : name;
    const juce::String pattern(rule.pattern);

    switch (rule.test)
    {
        // All tests except the two case-sensitive ones ignore case, so "reaper" matches "REAPER",
        // while "Logic" does not match "logic".
        case Test::contains:                return text.containsIgnoreCase(pattern);
        case Test::containsCaseSensitive:   return text.contains(pattern);
        case Test::startsWith:              return text.startsWithIgnoreCase(pattern);
        case Test::startsWithCaseSensitive: return text.startsWith(pattern);
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

/** The last component of a '/'-separated path, ignoring trailing separators (as juce::File does). */
juce::String fileNameOf(const juce::String& path)
{
    auto trimmed = path;
    // The length > 1 bound keeps a lone "/" from being trimmed to nothing. "/a/Host.app/" becomes
    // "/a/Host.app" here and "Host.app" below.
    while (trimmed.length() > 1 && trimmed.endsWithChar('/'))
        trimmed = trimmed.dropLastCharacters(1);

    // With no '/' in the text, JUCE returns the whole text, so a bare file name passes through
    // unchanged.
    return trimmed.fromLastOccurrenceOf("/", false, false);
}
} // namespace

MyPluginHostType::MyPluginHostType() : type(getHostType())
{
}

int MyPluginHostType::getHostType()
{
    const auto hostPath = juce::File::getSpecialLocation(juce::File::hostApplicationPath);
    return hostIdFromPath(hostPath.getFullPathName());
}

int MyPluginHostType::hostIdFromPath(const juce::String& path)
{
    const auto name = fileNameOf(path);

    // Worked case: for the name "Nuendo 4", "Nuendo 3" and every earlier rule fail, and "Nuendo 4"
    // returns 35 before the stem "Nuendo" could give 37.
    for (const auto& rule : hostRules)
        if (matches(rule, path, name))
            return rule.id;

    return 0;
}

const char* MyPluginHostType::getHostDescription() const noexcept
{
    // Id 0 takes this branch too, as does any id given to the int constructor that lies outside
    // the table.
    if (type < 1 || type >= numHostNames)
        return "Unknown";

    return hostNames[type];
}
