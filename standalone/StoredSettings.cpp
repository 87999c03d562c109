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
    // JUCE looks for XDG_CONFIG_HOME in user-dirs.dirs only; the environment decides here.
    const auto* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && juce::File::isAbsolutePath(configHome))
        return juce::File(configHome).getChildFile("Zarq").getChildFile(applicationName + ".settings");
    return optionsFor(applicationName).getDefaultFile();
}

void StoredSettings::init(const juce::String& applicationName)
{
    loadProblem.clear();
    const auto options = optionsFor(applicationName);
    const auto file = fileFor(applicationName);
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
