#pragma once

#include "MyLauncher.h"

#include <juce_core/juce_core.h>

#include <functional>

/**
    An effect's manual and how it is opened. The manuals are PDF files in the folder
    "Documentation/Zarq Tools" of the system's common application data folder, one in French and
    one in English, named by the effect; the French one is chosen for a French-speaking user when
    it is there, the English one otherwise. A missing manual opens nothing. Message thread only.
*/
class MyManual
{
public:
    MyManual(juce::String frenchFileName, juce::String englishFileName);

    /** The manuals' folder: <common application data>/Documentation/Zarq Tools. */
    static juce::File defaultFolder();

    /** The user's language as the locale settings give it ("fr", "de", "fra"...): on Linux the
        language part of LC_ALL, LC_MESSAGES or LANG, the first that is set; elsewhere JUCE's. */
    static juce::String userLanguage();
    /** Language part of a locale name: "fr_CA.UTF-8@euro" gives "fr"; "C" and "POSIX" give "". */
    static juce::String languageOfLocale(const juce::String& locale);
    /** "fr", "fra" or "fre", in any case. */
    static bool isFrench(const juce::String& language);
    /** The argument vector that opens `file` with the desktop's opener (no shell involved). */
    static juce::StringArray openCommand(const juce::File& file);

    /** The manual to open from `folder` for `language`; a non-existent file when there is none. */
    juce::File choose(const juce::File& folder, const juce::String& language) const;
    /** Opens the manual of the user's language from `folder` through `opener`; nothing when it
        is missing. */
    void open();

    const juce::String frenchFileName;
    const juce::String englishFileName;

    /** Where the manuals are looked for and how one is opened; tests replace them. */
    juce::File folder = defaultFolder();
    std::function<bool(const juce::StringArray& arguments)> opener;

private:
    MyLauncher launcher;

    JUCE_DECLARE_NON_COPYABLE(MyManual)
};
