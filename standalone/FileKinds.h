#pragma once

#include <juce_core/juce_core.h>

/**
    What a name in the file system holds, looked at before anything opens it.

    The recorder, the player and the settings read and write regular files only: opening a named
    pipe waits for a writer (or a reader) that may never come, and a socket or a device is no
    sound file either. And a name that holds anything, a link that leads nowhere included, is
    not free: a file created there would go through the link, or fail.
*/
namespace FileKinds
{
/** Something is at `file`'s name: a file of any kind, a folder, a link (one that leads nowhere
    too). */
bool nameTaken(const juce::File& file);

/** A regular file, directly or through links. */
bool isRegularFile(const juce::File& file);

/** A named pipe, a socket or a device, directly or through links: neither a regular file nor a
    folder. (JUCE's File::isDirectory() takes a socket or a block device for a folder.) */
bool isSpecialFile(const juce::File& file);

/** Whether `file` is a symbolic link (whatever it leads to). */
bool isLink(const juce::File& file);

/** The file a take writes into and replaces for `file`: `file` itself, or, when it is a link
    that leads to a regular file, that file, so that the link stays and keeps leading to it. */
juce::File standsFor(const juce::File& file);
} // namespace FileKinds
