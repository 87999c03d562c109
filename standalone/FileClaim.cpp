#include "FileClaim.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
int openForClaim(const char* path, FileClaim::Open how)
{
    if (how == FileClaim::Open::createNew)
        return ::open(path, O_RDONLY | O_CLOEXEC | O_CREAT | O_EXCL, 0644);
    // Without blocking: the open of a named pipe would wait for its other end. What was opened
    // is looked at before it is locked.
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A write-only file can be claimed too: a lock needs a descriptor, not read access.
    return descriptor >= 0 || errno != EACCES ? descriptor : ::open(path, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
}

bool isRegular(int descriptor)
{
    struct stat st {};
    return ::fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode);
}

/** Whether `path` still names the file open as `descriptor`. */
bool pathNames(const char* path, int descriptor)
{
    struct stat opened {}, named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(path, &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}
} // namespace

FileClaim::FileClaim(const juce::File& file, Open how)
{
    const auto path = file.getFullPathName();
    // A file replaced between the open and the lock (a take that stopped put its copy in its
    // place) is claimed again under what the path names now; a few rounds settle any such race.
    for (int round = 0; round < 8; ++round)
    {
        descriptor = openForClaim(path.toRawUTF8(), how);
        if (descriptor < 0)
        {
            openError = errno;
            outcome = how == Open::createNew && errno == EEXIST ? Outcome::exists : Outcome::notOpened;
            return;
        }
        if (! isRegular(descriptor))
        {
            ::close(descriptor);
            descriptor = -1;
            outcome = Outcome::notAFile;
            return;
        }
        // flock, not fcntl: its locks belong to the open file, so a second claim in the same
        // process is refused too, and closing another descriptor of the file does not drop this one.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            ::close(descriptor);
            descriptor = -1;
            outcome = Outcome::heldByOther;
            return;
        }
        if (pathNames(path.toRawUTF8(), descriptor))
        {
            outcome = Outcome::held;
            return;
        }
        ::close(descriptor);
        descriptor = -1;
        if (how == Open::createNew)
            break; // made and replaced at once: someone else's
    }
    outcome = Outcome::heldByOther;
}

juce::String FileClaim::getError() const
{
    return openError != 0 ? juce::String(std::strerror(openError)) : juce::String();
}

FileClaim::~FileClaim()
{
    if (descriptor >= 0)
        ::close(descriptor);
}
