/*
 * Mounts a size-limited tmpfs at a folder, records why when it cannot, and offers remount
 * read-only, free-space queries and filling to an exact free size. isMounted gates unmounting and
 * remounting, and fillLeaving relies on freeBytes before and after writing.
 */
#include "SmallFileSystem.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace zarqtest
{
SmallFileSystem::SmallFileSystem(const juce::File& at, int kilobytes) : folder(at)
{
    // A failed Result from createDirectory stops the mount and leaves a reason.
    if (! folder.createDirectory())
    {
        whyNot = "cannot create " + folder.getFullPathName();
        return;
    }
    // 64 KiB gives "size=64k,mode=0755".
    const auto options = "size=" + juce::String(kilobytes) + "k,mode=0755";
    // nosuid and nodev are kept here and repeated on remount, since a remount replaces the flags.
    if (::mount("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_NOSUID | MS_NODEV, options.toRawUTF8()) != 0)
    {
        whyNot = "cannot mount a small file system (needs root): " + juce::String(std::strerror(errno));
        return;
    }
    // Set only after success, so the destructor and makeReadOnly leave an unmounted folder alone.
    isMounted = true;
}

SmallFileSystem::~SmallFileSystem()
{
    // Lazily: a child that still has a file open there lets go of it when it ends.
    if (isMounted)
        ::umount2(folder.getFullPathName().toRawUTF8(), MNT_DETACH);
}

bool SmallFileSystem::makeReadOnly()
{
    return isMounted
           && ::mount(nullptr, folder.getFullPathName().toRawUTF8(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                      nullptr)
                  == 0;
}

juce::int64 SmallFileSystem::freeBytes() const
{
    struct statvfs info {};
    // -1 when the path cannot be queried.
    if (::statvfs(folder.getFullPathName().toRawUTF8(), &info) != 0)
        return -1;
    // Blocks free to unprivileged users times the fragment size: 16 blocks of 4096 give 65536.
    return (juce::int64) info.f_bavail * (juce::int64) info.f_frsize;
}

bool SmallFileSystem::fillLeaving(juce::int64 bytes, const juce::String& name)
{
    const auto toFill = freeBytes() - bytes;
    // Asking to leave more than is free fails without writing anything.
    if (toFill < 0)
        return false;
    juce::FileOutputStream out(folder.getChildFile(name));
    if (out.failedToOpen())
        return false;
    const juce::MemoryBlock block(4096, true);
    // 65536 free leaving 4096 writes 61440 bytes, 15 zeroed blocks of 4096; the last write is
    // clipped to what is left.
    for (juce::int64 left = toFill; left > 0; left -= (juce::int64) block.getSize())
        if (! out.write(block.getData(), (size_t) juce::jmin(left, (juce::int64) block.getSize())))
            return false;
    out.flush();
    // The file system must report exactly the bytes asked for, so `bytes` has to be a whole number
    // of blocks.
    return out.getStatus().wasOk() && freeBytes() == bytes;
}
} // namespace zarqtest
