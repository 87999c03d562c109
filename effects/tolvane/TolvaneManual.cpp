/*
 * Locates and opens the Tolvane manual. choose picks the French or English file in a folder by the
 * user's language. userLanguage reads that language from the locale variables on Linux and BSD,
 * and from JUCE elsewhere. openCommand builds the argument vector for the desktop opener.
 */
#include "TolvaneManual.h"

#include <cstdlib>

juce::File TolvaneManual::defaultFolder()
{
    return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
        .getChildFile("Documentation")
        .getChildFile("Zarq Tools");
}

juce::String TolvaneManual::languageOfLocale(const juce::String& locale)
{
    // Cuts off the codeset, the modifier, and a territory joined by '_' or '-', so "pt-BR" gives
    // "pt". An empty locale gives "".
    auto language = locale.upToFirstOccurrenceOf(".", false, false)
                        .upToFirstOccurrenceOf("@", false, false)
                        .upToFirstOccurrenceOf("_", false, false)
                        .upToFirstOccurrenceOf("-", false, false)
                        .trim();
    // These locales name no language; the empty result makes isFrench false, so the English manual
    // is chosen.
    if (language == "C" || language == "POSIX")
        return {};
    return language;
}

juce::String TolvaneManual::userLanguage()
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE answers with the language's full name here ("French"); the locale variables carry the
    // code, in the order the C library reads them for messages.
    for (auto* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv(name))
            if (*value != 0)
                return languageOfLocale(juce::String::fromUTF8(value));
    // With none of the three variables set, or all of them empty, the language is "" and the
    // English manual is chosen.
    return {};
#else
    return juce::SystemStats::getUserLanguage();
#endif
}

bool TolvaneManual::isFrench(const juce::String& language)
{
    return language.equalsIgnoreCase("fr") || language.equalsIgnoreCase("fra") || language.equalsIgnoreCase("fre");
}

juce::File TolvaneManual::choose(const juce::File& folder, const juce::String& language)
{
    const auto french = folder.getChildFile(frenchFileName);
    // Only the French file is checked for existence; the English path is returned unchecked, so
    // the result may not exist.
    if (isFrench(language) && french.existsAsFile())
        return french;
    return folder.getChildFile(englishFileName);
}

juce::StringArray TolvaneManual::openCommand(const juce::File& file)
{
#if JUCE_MAC
    // The path travels as one argument, so spaces in it need no quoting.
    return { "open", file.getFullPathName() };
#else
    return { "xdg-open", file.getFullPathName() };
#endif
}
