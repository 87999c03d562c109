#include "StoredSettings.h"

#include "FileKinds.h"
#include "FileWriteAccess.h"
#include "SettingsFileSave.h"

#include <cstdlib>
#include <iostream>

JUCE_IMPLEMENT_SINGLETON(StoredSettings)

namespace
{
const char* const goesOn = "The application goes on with the settings it has; changes are kept only if the file can "
                           "be written when it quits";

/** For a named pipe, a socket or a device at the settings name: opening it could wait forever for
    a writer, and moving or replacing it would take it from whoever made it. */
juce::String notRegularText(const juce::File& file)
{
    return "The settings file " + file.getFullPathName()
           + " is not a regular file (a named pipe, a socket or a device).\nIt is left as it is";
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
    if (props->getFile() != juce::File() && props->needsToBeSaved())
        if (const auto reason = checkAndSave(); reason.isNotEmpty())
            noteWriteProblem(reason, "The changes of this run are not kept");
    // JUCE's own last save would go round the check (and write over a read-only file).
    props->setNeedsToBeSaved(false);
    props.reset();
}

juce::String StoredSettings::checkAndSave()
{
    auto reason = FileWriteAccess::whyNot(props->getFile());
    if (reason.isEmpty() && props->needsToBeSaved() && ! SettingsFileSave::save(*props))
        reason = "saving it failed (is the disk full?)";
    return reason;
}

juce::String StoredSettings::noteWriteProblem(const juce::String& reason, const juce::String& consequence)
{
    if (writeProblemTold)
        return {};
    writeProblemTold = true;
    const auto text = "The settings file " + props->getFile().getFullPathName() + " cannot be written: " + reason
                      + ".\n" + consequence + ".";
    std::cerr << text.replaceCharacter('\n', ' ') << std::endl;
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

void StoredSettings::moveFormerFile(const juce::File& former, const juce::File& file)
{
    if (file.exists() || ! FileKinds::isRegularFile(former) || former == file)
        return;
    if (! file.getParentDirectory().createDirectory() || ! former.moveFileTo(file))
    {
        std::cerr << "The settings file " << former.getFullPathName() << " could not be moved to "
                  << file.getFullPathName() << "; it is read from where it is." << std::endl;
        return;
    }
    // The old folder goes once the last application has moved its file out of it (removing a
    // folder that still holds anything fails and leaves it as it is).
    if (const auto folder = former.getParentDirectory(); ! folder.isSymbolicLink())
        folder.deleteFile();
}

void StoredSettings::init(const juce::String& applicationName)
{
    stopTimer();
    close();
    loadProblem.clear();
    writeProblem.clear();
    writeProblemTold = false;
    open(applicationName);
    if (props->getFile() == juce::File())
        return; // never written, which the load problem says
    if (const auto reason = FileWriteAccess::whyNot(props->getFile()); reason.isNotEmpty())
        writeProblem = noteWriteProblem(reason, goesOn);
    startTimer(checkIntervalMs);
}

void StoredSettings::open(const juce::String& applicationName)
{
    auto options = optionsFor(applicationName);
    // Saved by this holder, which sees a save fail; JUCE's own timed save ignores a failure.
    options.millisecondsBeforeSaving = -1;
    const auto file = fileFor(applicationName);
    const auto former = formerFileFor(applicationName);
    if (FileKinds::isSpecialFile(file))
    {
        loadProblem = notRegularText(file) + ", the defaults are used and the file is not written.";
        std::cerr << loadProblem.replaceCharacter('\n', ' ') << std::endl;
        auto readOnly = options;
        readOnly.doNotSave = true;
        props = std::make_unique<juce::PropertiesFile>(juce::File(), readOnly);
        return;
    }
    if (! file.exists() && FileKinds::isSpecialFile(former))
    {
        // Nothing to read there; the run's settings go to the new place as usual.
        loadProblem = notRegularText(former) + " and the defaults are used.";
        std::cerr << loadProblem.replaceCharacter('\n', ' ') << std::endl;
    }
    moveFormerFile(former, file);
    if (! file.exists() && FileKinds::isRegularFile(former))
    {
        // Not movable (a read-only home, say): its values are read and written to the new place.
        props = std::make_unique<juce::PropertiesFile>(file, options);
        auto readOnly = options;
        readOnly.doNotSave = true;
        const juce::PropertiesFile old(former, readOnly);
        if (old.isValidFile())
        {
            props->addAllPropertiesFrom(old);
            return;
        }
    }
    props = std::make_unique<juce::PropertiesFile>(file, options);
    if (props->isValidFile())
        return;

    // An unreadable file would be overwritten at exit: keep it for the user, start from defaults.
    props.reset();
    const auto kept = file.withFileExtension("settings.bad");
    const bool keptIsFree = ! FileKinds::isSpecialFile(kept) && kept.deleteFile();
    if (! keptIsFree || ! file.moveFileTo(kept))
    {
        loadProblem = "The settings file " + file.getFullPathName()
                      + " cannot be read or moved aside.\nThe defaults are used and the file is not written.";
        auto readOnly = options;
        readOnly.doNotSave = true;
        props = std::make_unique<juce::PropertiesFile>(juce::File(), readOnly);
    }
    else
    {
        loadProblem = "The settings file " + file.getFullPathName() + " cannot be read.\nIt was kept as "
                      + kept.getFullPathName() + " and the defaults are used.";
        props = std::make_unique<juce::PropertiesFile>(file, options);
    }
    std::cerr << loadProblem.replaceCharacter('\n', ' ') << std::endl;
}
