#include "FileClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileClaim::FileClaim(const juce::File& file, Open how)
{
    const int flags = O_RDONLY | O_CLOEXEC | (how == Open::createNew ? O_CREAT | O_EXCL : 0);
    descriptor = ::open(file.getFullPathName().toRawUTF8(), flags, 0644);
    // flock, not fcntl: its locks belong to the open file, so a second claim in the same process
    // is refused too, and closing another descriptor of the file does not drop this one.
    if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(descriptor);
        descriptor = -1;
    }
}

FileClaim::~FileClaim()
{
    if (descriptor >= 0)
        ::close(descriptor);
}
