#include "FileWriteAccess.h"

#include "FileKinds.h"

#include <cerrno>
#include <unistd.h>

namespace
{
/** access(2) rather than File::hasWriteAccess(), which says yes to any process running as root:
    the kernel answers for the capabilities the process may use (a root whose override of file
    permissions was dropped is refused like any user). errno is EROFS on a read-only file system. */
bool mayWrite(const juce::File& f, int mode)
{
    return access(f.getFullPathName().toRawUTF8(), mode) == 0;
}
} // namespace

namespace FileWriteAccess
{
juce::String whyNot(const juce::File& requested)
{
    // A save replaces a link that leads nowhere (its folder unmounted, say) with a plain file.
    if (FileKinds::isLink(requested) && ! requested.exists())
        return "it is a link that leads nowhere (" + requested.getLinkedTarget().getFullPathName() + ")";
    // A save goes to the file a link leads to (SettingsFileSave), in that file's folder.
    const auto file = FileKinds::standsFor(requested);
    if (FileKinds::isSpecialFile(file))
        return "it is not a regular file (a named pipe, a socket or a device)";
    if (file.isDirectory())
        return "a folder has its name";
    const auto folder = file.getParentDirectory();
    auto existing = folder;
    while (! existing.exists() && existing.getParentDirectory() != existing)
        existing = existing.getParentDirectory();
    const auto named = "its folder " + folder.getFullPathName();
    const auto notCreatable = named + " cannot be created: ";
    if (! existing.isDirectory())
        return notCreatable + (existing == folder ? "a file has its name" : existing.getFullPathName() + " is a file");
    if (! mayWrite(existing, W_OK | X_OK))
    {
        const juce::String why = errno == EROFS ? " is on a read-only file system" : " is not writable";
        return existing == folder ? named + why : notCreatable + existing.getFullPathName() + why;
    }
    if (file.existsAsFile() && ! mayWrite(file, W_OK))
        return "the file is read-only";
    return {};
}
} // namespace FileWriteAccess
