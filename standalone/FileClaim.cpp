#include "FileClaim.h"

#include <sys/file.h>
#include <sys/stat.h>

namespace
{
OpenedFile openForClaim(const juce::File& file, FileClaim::Open how)
{
    switch (how)
    {
        case FileClaim::Open::createNew:
            return { file, OpenedFile::Access::createNew };
        case FileClaim::Open::existingReadWrite:
            return { file, OpenedFile::Access::readWrite };
        case FileClaim::Open::existing:
            break;
    }
    OpenedFile opened(file, OpenedFile::Access::read);
    // A write-only file can be claimed too: a lock needs a descriptor, not read access.
    if (opened.outcome() == OpenedFile::Outcome::refused)
        if (OpenedFile writable(file, OpenedFile::Access::writeOnly); writable.isOpen())
            return writable;
    return opened;
}

FileClaim::Outcome outcomeOf(const OpenedFile& opened)
{
    switch (opened.outcome())
    {
        case OpenedFile::Outcome::opened:
            return FileClaim::Outcome::held;
        case OpenedFile::Outcome::exists:
            return FileClaim::Outcome::exists;
        case OpenedFile::Outcome::notAFile:
            return FileClaim::Outcome::notAFile;
        case OpenedFile::Outcome::missing:
        case OpenedFile::Outcome::refused:
            break;
    }
    return FileClaim::Outcome::notOpened;
}

/** Whether `path` still names the file opened as `file`. */
bool pathNames(const juce::File& path, const OpenedFile& file)
{
    struct stat named {};
    const auto opened = file.identity();
    return ::stat(path.getFullPathName().toRawUTF8(), &named) == 0 && opened.device == (juce::uint64) named.st_dev
           && opened.inode == (juce::uint64) named.st_ino;
}
} // namespace

FileClaim::FileClaim(const juce::File& file, Open how)
{
    // A file replaced between the open and the lock (an earlier build's take put its copy in its
    // place) is claimed again under what the path names now; a few rounds settle any such race.
    for (int round = 0; round < 8; ++round)
    {
        opened = openForClaim(file, how);
        outcome = outcomeOf(opened);
        if (outcome != Outcome::held)
            return;
        // flock, not fcntl: its locks belong to the open file, so a second claim in the same
        // process is refused too, and closing another descriptor of the file does not drop this one.
        if (::flock(opened.getDescriptor(), LOCK_EX | LOCK_NB) != 0)
        {
            opened = OpenedFile();
            outcome = Outcome::heldByOther;
            return;
        }
        if (pathNames(file, opened))
            return;
        opened = OpenedFile();
        if (how == Open::createNew)
            break; // made and replaced at once: someone else's
    }
    outcome = Outcome::heldByOther;
}
