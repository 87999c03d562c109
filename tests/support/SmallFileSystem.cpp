#include "SmallFileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zarqtest
{
SmallFileSystem::SmallFileSystem(const juce::File& at, int kilobytes) : folder(at)
{
    if (! folder.createDirectory())
    {
        whyNot = "cannot create " + folder.getFullPathName();
        return;
    }
    const auto options = "size=" + juce::String(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV, options.toRawUTF8()) != 0)
    {
        whyNot = "cannot mount a small file system (needs root): " + juce::String(std::strerror(errno));
        return;
    }
    isMounted = true;
}

SmallFileSystem::~SmallFileSystem()
{
    // Lazily: a child that still has a file open there lets go of it when it ends.
    if (isMounted)
        ::umount2(folder.getFullPathName().toRawUTF8(), MNT_DETACH);
}

bool SmallFileSystem::fill(const juce::String& name)
{
    const int descriptor = ::open(folder.getChildFile(name).getFullPathName().toRawUTF8(),
                                  O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    char block[4096] = {};
    bool full = false;
    for (;;)
    {
        const auto n = ::write(descriptor, block, sizeof(block));
        if (n < 0)
        {
            full = errno == ENOSPC;
            break;
        }
    }
    // What is left is less than a block: a byte at a time takes the rest.
    while (full && ::write(descriptor, block, 1) == 1)
    {
    }
    ::close(descriptor);
    return full;
}
juce::int64 SmallFileSystem::freeBytes() const
{
    struct statvfs info {};
    if (::statvfs(folder.getFullPathName().toRawUTF8(), &info) != 0)
        return -1;
    return (juce::int64) info.f_bavail * (juce::int64) info.f_frsize;
}

bool SmallFileSystem::fillLeaving(juce::int64 bytes, const juce::String& name)
{
    const auto toFill = freeBytes() - bytes;
    if (toFill < 0)
        return false;
    juce::FileOutputStream out(folder.getChildFile(name));
    if (out.failedToOpen())
        return false;
    const juce::MemoryBlock block(4096, true);
    for (juce::int64 left = toFill; left > 0; left -= (juce::int64) block.getSize())
        if (! out.write(block.getData(), (size_t) juce::jmin(left, (juce::int64) block.getSize())))
            return false;
    out.flush();
    return out.getStatus().wasOk() && freeBytes() == bytes;
}
} // namespace zarqtest
