#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Saves a properties file in JUCE's XML properties format, as PropertiesFile::save() does, but
    sees every write that fails: JUCE's own save lets a last piece that reached the disk only in
    part (a disk that fills) pass, and a cut file then replaces the good one. The file is written
    whole to a new file beside it (created, never opened by a name something else holds), synced,
    and only then renamed over the old one, which stays as it was whenever anything fails; the
    old one is never opened. A link to a regular file stays a link: the file it leads to is
    replaced. A link that leads nowhere is never replaced, nor anything made through it. The file
    keeps its mode, and its owner where this process may give it. */
namespace SettingsFileSave
{
/** Writes `props` to `file`; clears its pending changes when all of it reached the disk. */
bool save(juce::PropertiesFile& props, const juce::File& file);
} // namespace SettingsFileSave
