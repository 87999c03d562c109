#pragma once

#include <juce_core/juce_core.h>

/** Whether a file can be written the way SettingsFileSave writes it: a new file in its
    folder (created first when missing) renamed over the old one, or over the regular file a
    link leads to. A pipe, a socket or a device is never replaced, nor a link that leads nowhere. */
namespace FileWriteAccess
{
/** Why `file` cannot be written ("its folder /x is not writable"), empty when it can. A file
    that exists but is read-only counts as not writable, although a rename could replace it:
    the user marked it so. */
juce::String whyNot(const juce::File& file);
} // namespace FileWriteAccess
