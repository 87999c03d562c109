/*
 * Finds and opens an effect's manual. choose returns the French file in the given folder for a
 * French language when that file exists, and the English path otherwise. userLanguage reads the
 * language code from the locale variables on Linux and BSD, and from JUCE elsewhere. open passes
 * the desktop opener's argument vector to the opener function, which by default starts it through
 * the owned launcher.
 */
#include "MyManual.h"

#include <cstdlib>

MyManual::MyManual(juce::String french, juce::String english)
    : frenchFileName(std::move(french)), englishFileName(std::move(english))
{
    // The default opener captures this, so it must not be called after the manual is destroyed;
    // the launcher keeps the started process until it ends.
    opener = [this](const juce::StringArray& arguments) { return launcher.launch(arguments); };
}

juce::File MyManual::defaultFolder()
{
    return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
        .getChildFile("Documentation")
        .getChildFile("Zarq Tools");
}

juce::String MyManual::languageOfLocale(const juce::String& locale)
{
    // Cuts at each separator in turn: "fr_CA.UTF-8@euro" loses ".UTF-8@euro" at the dot, finds no
    // "@", then loses "_CA", leaving "fr".
    auto language = locale.upToFirstOccurrenceOf(".", false, false)
                        .upToFirstOccurrenceOf("@", false, false)
                        .upToFirstOccurrenceOf("_", false, false)
                        .upToFirstOccurrenceOf("-", false, false)
                        .trim();
    // The C and POSIX locales name no language, so they give an empty string, which isFrench
    // rejects.
    if (language == "C" || language == "POSIX")
        return {};
    return language;
}

juce::String MyManual::userLanguage()
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE answers with the language's full name here ("French"); the locale variables carry the
    // code, in the order the C library reads them for messages.
    for (auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv(name))
            if (*value != 0)
                return languageOfLocale(juce::String::fromUTF8(value));
    return {};
#else
    return juce::SystemStats::getUserLanguage();
#endif
}

bool MyManual::isFrench(const juce::String& language)
{
    return language.equalsIgnoreCase("fr") || language.equalsIgnoreCase("fra") || language.equalsIgnoreCase("fre");
}

juce::File MyManual::choose(const juce::File& from, const juce::String& language) const
{
    const auto french = from.getChildFile(frenchFileName);
    if (isFrench(language) && french.existsAsFile())
        return french;
    // The English path is returned whether or not that file exists; open checks existence before
    // handing it to the opener.
    return from.getChildFile(englishFileName);
}

void MyManual::open()
{
    const auto manual = choose(folder, userLanguage());
    if (manual.existsAsFile() && opener)
        opener(openCommand(manual));
}

juce::StringArray MyManual::openCommand(const juce::File& file)
{
#if JUCE_MAC
    return { "open", file.getFullPathName() };
#else
    return { "xdg-open", file.getFullPathName() };
#endif
}
