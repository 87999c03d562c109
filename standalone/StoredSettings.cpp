#include "StoredSettings.h"

#include "FileKinds.h"
#include "FileWriteAccess.h"
#include "SettingsFileRead.h"
#include "SettingsFileSave.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

JUCE_IMPLEMENT_SINGLETON(StoredSettings)

namespace
{
using Found = SettingsFileRead::Outcome;

const char* const goesOn = "The application goes on with the settings it has; changes are kept only if the file can "
                           "be written when it quits";

/** For a named pipe, a socket or a device at the settings name: opening it could wait forever for
    a writer, and moving or replacing it would take it from whoever made it. */
juce::String notRegularText(const juce::File& file)
{
    return "The settings file " + file.getFullPathName()
           + " is not a regular file (a named pipe, a socket or a device).\nIt is left as it is";
}

/** For a link into a folder that is not there (yet): a save would put a plain file in its place. */
juce::String leadsNowhereText(const juce::File& file)
{
    return "The settings file " + file.getFullPathName() + " is a link that leads nowhere ("
           + file.getLinkedTarget().getFullPathName()
           + ").\nIt is left as it is: the defaults are used, and the settings are not saved until it leads to a file.";
}

void sayOnStandardError(const juce::String& text)
{
    std::cerr << text.replaceCharacter('\n', ' ') << std::endl;
}

/** rename(2) only: JUCE's File::moveFileTo() falls back to copying, which opens the file by name
    again, and a pipe swapped in there would hold that open for good. */
bool renameWithoutCopy(const juce::File& from, const juce::File& to)
{
    return std::rename(from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

/** A folder at the name (JUCE's File::isDirectory() also says so of a socket or a device). */
bool holdsFolder(const juce::File& file)
{
    return ! FileKinds::isSpecialFile(file) && file.isDirectory();
}
} // namespace

StoredSettings::~StoredSettings()
{
    stopTimer();
    close();
    clearSingletonInstance();
}

void StoredSettings::close()
{
    if (props == nullptr)
        return;
    if (file != juce::File() && props->needsToBeSaved())
        if (const auto reason = checkAndSave(); reason.isNotEmpty())
            noteWriteProblem(reason, "The changes of this run are not kept");
    props.reset(); // JUCE's own last save does nothing: the PropertiesFile has no file
}

juce::String StoredSettings::checkAndSave()
{
    if (waitsForLinkTarget)
    {
        const auto found = SettingsFileRead::read(file);
        if (found.outcome == Found::leadsNowhere)
            return {}; // told at start
        if (found.outcome == Found::unreadable)
            return "the file it leads to cannot be read"; // not replaced: it may be half synced
        // This run started from defaults: what it set wins, the rest is kept from the file.
        auto& held = props->getAllProperties();
        for (int i = 0; i < found.values.size(); ++i)
            if (! held.containsKey(found.values.getAllKeys()[i]))
                held.set(found.values.getAllKeys()[i], found.values.getAllValues()[i]);
        waitsForLinkTarget = false;
    }
    auto reason = FileWriteAccess::whyNot(file);
    if (reason.isEmpty() && props->needsToBeSaved() && ! SettingsFileSave::save(*props, file))
        reason = "saving it failed (is the disk full?)";
    return reason;
}

juce::String StoredSettings::noteWriteProblem(const juce::String& reason, const juce::String& consequence)
{
    if (writeProblemTold)
        return {};
    writeProblemTold = true;
    const auto text = "The settings file " + file.getFullPathName() + " cannot be written: " + reason + ".\n"
                      + consequence + ".";
    sayOnStandardError(text);
    return text;
}

void StoredSettings::timerCallback()
{
    // The file is written at exit, when nobody can be told any more: a folder that stops being
    // writable while the application runs is found here, and so is a save that fails.
    if (const auto reason = checkAndSave(); reason.isNotEmpty())
        if (const auto text = noteWriteProblem(reason, goesOn); text.isNotEmpty() && onWriteProblem)
            onWriteProblem(text);
}

juce::PropertiesFile::Options StoredSettings::optionsFor(const juce::String& applicationName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = "settings";
    options.folderName = "Zarq";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File StoredSettings::fileFor(const juce::String& applicationName)
{
    // The XDG base directory rule: JUCE's default on Linux is ~/<folder name>, which is not it.
    const auto* configHome = std::getenv("XDG_CONFIG_HOME");
    const auto base = configHome != nullptr && juce::File::isAbsolutePath(configHome)
                          ? juce::File(configHome)
                          : juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config");
    return base.getChildFile("Zarq").getChildFile(applicationName + ".settings");
}

juce::File StoredSettings::formerFileFor(const juce::String& applicationName)
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
        .getChildFile("Zarq")
        .getChildFile(applicationName + ".settings");
}

void StoredSettings::init(const juce::String& applicationName)
{
    stopTimer();
    close();
    loadProblem.clear();
    writeProblem.clear();
    writeProblemTold = false;
    file = juce::File();
    waitsForLinkTarget = false;
    open(applicationName);
    if (file == juce::File())
        return; // never written, which the load problem says
    if (! waitsForLinkTarget)
        if (const auto reason = FileWriteAccess::whyNot(file); reason.isNotEmpty())
            writeProblem = noteWriteProblem(reason, goesOn);
    startTimer(checkIntervalMs);
}

void StoredSettings::open(const juce::String& applicationName)
{
    auto options = optionsFor(applicationName);
    // JUCE would read and write the file by name, and ignore a failed timed save: it gets no file,
    // the values are read here through one open (a pipe swapped in after any look at the name
    // can never make it wait) and this holder saves them.
    options.millisecondsBeforeSaving = -1;
    options.doNotSave = true;
    props = std::make_unique<juce::PropertiesFile>(juce::File(), options);

    const auto named = fileFor(applicationName);
    auto found = SettingsFileRead::read(named);
    if (found.outcome == Found::notAFile && ! holdsFolder(named))
    {
        loadProblem = notRegularText(named) + ", the defaults are used and the file is not written.";
        sayOnStandardError(loadProblem);
        return;
    }
    file = named;
    if (found.outcome == Found::leadsNowhere)
    {
        loadProblem = leadsNowhereText(named);
        sayOnStandardError(loadProblem);
        waitsForLinkTarget = true;
        return;
    }
    if (found.outcome == Found::read)
        props->getAllProperties().addArray(found.values);
    else if (found.outcome != Found::missing || ! takeFormerFile(formerFileFor(applicationName)))
        keepUnreadableFile(); // a folder at the name too
}

bool StoredSettings::takeFormerFile(const juce::File& former)
{
    const auto found = SettingsFileRead::read(former);
    if (found.outcome == Found::notAFile && FileKinds::isSpecialFile(former))
    {
        // Nothing to read there; the run's settings go to the new place as usual.
        loadProblem = notRegularText(former) + " and the defaults are used.";
        sayOnStandardError(loadProblem);
    }
    if (found.outcome != Found::read && found.outcome != Found::unreadable)
        return true;
    const bool read = found.outcome == Found::read;
    props->getAllProperties().addArray(found.values);
    if (! moveFormerFile(former, read))
    {
        std::cerr << "The settings file " << former.getFullPathName() << " could not be moved to "
                  << file.getFullPathName() << "; it is read from where it is." << std::endl;
        // Not movable (a read-only home, say): the values read are written to the new place.
        props->setNeedsToBeSaved(read);
        return true;
    }
    // The old folder goes once the last application has moved its file out of it (removing a
    // folder that still holds anything fails and leaves it as it is).
    if (const auto folder = former.getParentDirectory(); ! folder.isSymbolicLink())
        folder.deleteFile();
    return read;
}

bool StoredSettings::moveFormerFile(const juce::File& former, bool valuesRead)
{
    if (! file.getParentDirectory().createDirectory())
        return false;
    if (renameWithoutCopy(former, file))
        return true;
    // On another file system: the values read there are written to the new place instead of the
    // file being copied by name.
    return errno == EXDEV && valuesRead && SettingsFileSave::save(*props, file) && former.deleteFile();
}

void StoredSettings::keepUnreadableFile()
{
    // An unreadable file would be overwritten at exit: keep it for the user, start from defaults.
    const auto kept = file.withFileExtension("settings.bad");
    const bool keptIsFree = ! FileKinds::isSpecialFile(kept) && kept.deleteFile();
    if (! keptIsFree || ! renameWithoutCopy(file, kept))
    {
        loadProblem = "The settings file " + file.getFullPathName()
                      + " cannot be read or moved aside.\nThe defaults are used and the file is not written.";
        file = juce::File();
    }
    else
    {
        loadProblem = "The settings file " + file.getFullPathName() + " cannot be read.\nIt was kept as "
                      + kept.getFullPathName() + " and the defaults are used.";
    }
    sayOnStandardError(loadProblem);
}
