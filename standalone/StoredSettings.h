#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

/**
    The process-wide holder of the application's settings file:
    $XDG_CONFIG_HOME (else ~/.config)/Zarq/<display name>.settings, JUCE's XML properties format.
    Earlier builds kept it in ~/Zarq/ (JUCE's own default on Linux); init() moves a file found
    there to the new place once, when the new place has none.

    A file that exists but cannot be read is never overwritten: init() moves it aside as
    "<display name>.settings.bad", starts from an empty (default) set, says so on stderr and keeps
    a notice for the window to show. A name that holds no regular file (a named pipe, a socket,
    a device, a link to one), here or at the former place, is never moved or replaced: the
    defaults are used, it is told the same way, and nothing is written to that name. The file
    is read through one open that never waits (SettingsFileRead), so a pipe that takes the name
    at any moment is told rather than waited on. A link that leads nowhere (into a folder not
    mounted yet, say) is told the same way and left as it is: the defaults are used, and nothing
    is saved through it until it leads to a file, whose values this run did not set are then
    kept.

    The file is written when the instance is deleted, and changes made while it lives a few
    seconds after they are made. A file that cannot be written (its folder not writable or not
    creatable, a read-only file system, the file marked read-only, a failed save) is told once a
    run: at init() through getWriteProblem(), later through onWriteProblem, which the periodic
    check calls when the folder stops being writable or a save fails; at the last save, when
    nobody is left to tell, on stderr. Each notice also goes to stderr. The settings held stay
    in use whatever happens to the file, and a read-only file is left as it is. A save is
    written whole beside the file and replaces it only once all of it reached the disk
    (SettingsFileSave): a disk that fills keeps the old file.
    Message thread only.
*/
class StoredSettings : private juce::Timer
{
public:
    StoredSettings() = default;
    ~StoredSettings() override;

    JUCE_DECLARE_SINGLETON(StoredSettings, false)

    /** Opens (or starts) the settings file of `applicationName`; replaces a file opened before. */
    void init(const juce::String& applicationName);
    /** The values. Its own file is none: JUCE neither reads nor saves it by name. */
    juce::PropertiesFile* getProps() const noexcept { return props.get(); }
    /** The settings file the values are saved to (a link stays the link); none when nothing is
        written (no regular file at its name, an unreadable file that could not be moved aside). */
    const juce::File& getFile() const noexcept { return file; }

    /** Non-empty after init() found an unreadable file: what happened, for the user. */
    const juce::String& getLoadProblem() const noexcept { return loadProblem; }
    /** Non-empty after init() found that the file cannot be written: why, for the user. */
    const juce::String& getWriteProblem() const noexcept { return writeProblem; }
    /** Called with what happened, once a run and never from init() or the destructor, when the
        file turns out not writable later on. */
    std::function<void(const juce::String& text)> onWriteProblem;

    /** How often the file is checked and pending changes are saved. */
    static constexpr int checkIntervalMs = 3000;

    /** The file options of `applicationName`'s settings. */
    static juce::PropertiesFile::Options optionsFor(const juce::String& applicationName);
    /** $XDG_CONFIG_HOME (else ~/.config) / Zarq / <applicationName>.settings; a relative
        XDG_CONFIG_HOME counts as unset. */
    static juce::File fileFor(const juce::String& applicationName);
    /** Where earlier builds kept the file: ~/Zarq/<applicationName>.settings */
    static juce::File formerFileFor(const juce::String& applicationName);

private:
    /** Creates `props` for `applicationName` and reads the file, setting `file` and the load
        problem. */
    void open(const juce::String& applicationName);
    /** Takes up the file earlier builds left at `former` when `file` holds nothing: its values
        are held and the file is moved to `file`. False when what was moved there cannot be read. */
    bool takeFormerFile(const juce::File& former);
    /** Moves `former` to `file`; across file systems by saving the values read there, when they
        were (`valuesRead`). */
    bool moveFormerFile(const juce::File& former, bool valuesRead);
    /** Moves the unreadable `file` aside as ".settings.bad", setting the load problem. */
    void keepUnreadableFile();
    /** Saves what is pending, when the file can be written, and deletes `props`. */
    void close();
    /** Why the file cannot be written now (saving what is pending, when it can), empty when
        all is well. */
    juce::String checkAndSave();
    /** The notice for `reason`, said on stderr; empty when one was given this run already. */
    juce::String noteWriteProblem(const juce::String& reason, const juce::String& consequence);
    void timerCallback() override;

    std::unique_ptr<juce::PropertiesFile> props;
    /** Where the values are saved; none when nothing is written. */
    juce::File file;
    /** `file` was a link that led nowhere at init(): nothing was read, and the file it comes to
        lead to is read before the first save through it. */
    bool waitsForLinkTarget = false;
    juce::String loadProblem, writeProblem;
    bool writeProblemTold = false;

    JUCE_DECLARE_NON_COPYABLE(StoredSettings)
};
