#pragma once

#include <juce_core/juce_core.h>

/**
    Where the Tolvane manual is and how it is opened. The manuals are PDF files in the folder
    "Documentation/Zarq Tools" of the system's common application data folder, one in French and
    one in English; the French one is chosen for a French-speaking user when it is there, the
    English one otherwise. A missing manual opens nothing.
*/
class TolvaneManual
{
public:
    static constexpr const char* frenchFileName = "Zarq Tools Orvell_Fr.pdf";
    static constexpr const char* englishFileName = "Zarq Tools Orvell_Eng.pdf";

    /** The manuals' folder: <common application data>/Documentation/Zarq Tools. */
    static juce::File defaultFolder();

    /** The user's language as the locale settings give it ("fr", "de", "fra"...): on Linux the
        language part of LC_ALL, LC_MESSAGES or LANG, the first that is set; elsewhere JUCE's. */
    static juce::String userLanguage();
    /** Language part of a locale name: "fr_CA.UTF-8@euro" gives "fr"; "C" and "POSIX" give "". */
    static juce::String languageOfLocale(const juce::String& locale);
    /** "fr", "fra" or "fre", in any case. */
    static bool isFrench(const juce::String& language);

    /** The manual to open from `folder` for `language`; a non-existent file when there is none. */
    static juce::File choose(const juce::File& folder, const juce::String& language);

    /** The argument vector that opens `file` with the desktop's opener (no shell involved). */
    static juce::StringArray openCommand(const juce::File& file);
};
