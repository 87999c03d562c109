#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/**
    The process-wide holder of the application's settings file:
    $XDG_CONFIG_HOME (else ~/.config)/Zarq/<display name>.settings, JUCE's XML properties format.
    Earlier builds kept it in ~/Zarq/ (JUCE's own default on Linux); init() moves a file found
    there to the new place once, when the new place has none.

    A file that exists but cannot be read is never overwritten: init() moves it aside as
    "<display name>.settings.bad", starts from an empty (default) set, says so on stderr and keeps
    a notice for the window to show. The file is written when the instance is deleted.
    Message thread only.
*/
class StoredSettings
{
public:
    StoredSettings() = default;
    ~StoredSettings();

    JUCE_DECLARE_SINGLETON(StoredSettings, false)

    /** Opens (or starts) the settings file of `applicationName`; replaces a file opened before. */
    void init(const juce::String& applicationName);
    juce::PropertiesFile* getProps() const noexcept { return props.get(); }

    /** Non-empty after init() found an unreadable file: what happened, for the user. */
    const juce::String& getLoadProblem() const noexcept { return loadProblem; }

    /** The file options of `applicationName`'s settings. */
    static juce::PropertiesFile::Options optionsFor(const juce::String& applicationName);
    /** $XDG_CONFIG_HOME (else ~/.config) / Zarq / <applicationName>.settings; a relative
        XDG_CONFIG_HOME counts as unset. */
    static juce::File fileFor(const juce::String& applicationName);
    /** Where earlier builds kept the file: ~/Zarq/<applicationName>.settings */
    static juce::File formerFileFor(const juce::String& applicationName);

private:
    /** Moves a file left at the former place to `file` when `file` does not exist yet. */
    static void moveFormerFile(const juce::File& former, const juce::File& file);

    std::unique_ptr<juce::PropertiesFile> props;
    juce::String loadProblem;

    JUCE_DECLARE_NON_COPYABLE(StoredSettings)
};
