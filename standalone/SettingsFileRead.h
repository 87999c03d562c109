#pragma once

#include <juce_core/juce_core.h>

/**
    Reads a settings file in JUCE's XML properties format (a PROPERTIES element of VALUE
    elements, as SettingsFileSave writes it) through one open (OpenedFile): whatever takes the
    name before or after, a named pipe included, is never opened again by name, so nothing here
    can wait on a pipe. The binary format of JUCE's PropertiesFile was never written by this
    project; such a file counts as unreadable.
*/
namespace SettingsFileRead
{
enum class Outcome
{
    read,         ///< the values are in `values`
    missing,      ///< nothing of that name
    leadsNowhere, ///< a symbolic link to nothing (its target missing, or a loop of links)
    notAFile,     ///< a named pipe, a socket, a device or a folder
    unreadable    ///< a file that could not be read (no permission) or is no settings file
};

struct Result
{
    Outcome outcome = Outcome::missing;
    juce::StringPairArray values { false }; ///< keys told apart by case, as the properties do
};

Result read(const juce::File& file);
} // namespace SettingsFileRead
