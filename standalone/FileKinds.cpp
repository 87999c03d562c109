/*
 * Classifies what a path names with stat and lstat, before anything opens it. Only the link checks
 * use lstat, so a dangling link still counts as a taken name. standsFor resolves only links that
 * end at a regular file.
 */
#include "FileKinds.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace FileKinds
{
bool nameTaken(const juce::File& file)
{
    struct stat st {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &st) == 0;
}

bool isRegularFile(const juce::File& file)
{
    struct stat st {};
    return ::stat(file.getFullPathName().toRawUTF8(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isSpecialFile(const juce::File& file)
{
    struct stat st {};
    return ::stat(file.getFullPathName().toRawUTF8(), &st) == 0 && ! S_ISREG(st.st_mode) && ! S_ISDIR(st.st_mode);
}

bool isLink(const juce::File& file)
{
    struct stat st {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &st) == 0 && S_ISLNK(st.st_mode);
}

juce::File standsFor(const juce::File& file)
{
    // Anything other than a link reaching a regular file is returned unchanged. If realpath fails,
    // the path also comes back as given.
    if (! isLink(file) || ! isRegularFile(file))
        return file;
    char resolved[PATH_MAX];
    if (::realpath(file.getFullPathName().toRawUTF8(), resolved) == nullptr)
        return file;
    return juce::File(juce::CharPointer_UTF8(resolved));
}
} // namespace FileKinds
