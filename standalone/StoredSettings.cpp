#include "StoredSettings.h"

#include <cstdlib>
#include <iostream>

JUCE_IMPLEMENT_SINGLETON(StoredSettings)

StoredSettings::~StoredSettings()
{
    props.reset(); // writes pending changes
    clearSingletonInstance();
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
    if (file.exists() || ! former.existsAsFile() || former == file)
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
    loadProblem.clear();
    const auto options = optionsFor(applicationName);
    const auto file = fileFor(applicationName);
    const auto former = formerFileFor(applicationName);
    moveFormerFile(former, file);
    if (! file.exists() && former.existsAsFile())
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
    kept.deleteFile();
    if (! file.moveFileTo(kept))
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
