/*
 * Wraps one POSIX descriptor that is kept only when it refers to a regular file. The constructor
 * opens without blocking, checks the kind of file with fstat, and records an outcome plus errno
 * for errorText. Reads and writes go through pread and pwrite at explicit positions, so the shared
 * file offset never matters. copyTo is built on these calls, and createInputStream hands out a
 * duplicated descriptor that the stream owns. Moves pass the descriptor on and leave the source at
 * -1, so only one object closes it.
 */
#include "OpenedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
int flagsFor(OpenedFile::Access access)
{
    // Without blocking: the open of a named pipe would wait for its other end. The descriptor
    // is looked at before anything else is done with it.
    constexpr int always = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (access)
    {
        case OpenedFile::Access::read:
            return always | O_RDONLY;
        case OpenedFile::Access::readWrite:
            return always | O_RDWR;
        case OpenedFile::Access::writeOnly:
            return always | O_WRONLY;
        case OpenedFile::Access::createNew:
            // O_EXCL never follows a link: a link that leads nowhere is no free name.
            return always | O_RDWR | O_CREAT | O_EXCL;
    }
    // Reached only for a value outside the enum.
    return always | O_RDONLY;
}

// Any error not listed, such as EACCES, becomes refused; errorText still reports the exact errno
// text.
OpenedFile::Outcome outcomeOf(int error)
{
    switch (error)
    {
        case ENOENT:
        case ENOTDIR:
            return OpenedFile::Outcome::missing;
        case EEXIST:
            return OpenedFile::Outcome::exists;
        case EISDIR:
        case ENXIO: // a socket, or a pipe with no reader opened for writing
            return OpenedFile::Outcome::notAFile;
        default:
            return OpenedFile::Outcome::refused;
    }
}

/** A stream over a descriptor of its own, read at its own position. */
class DescriptorInputStream final : public juce::InputStream
{
public:
    explicit DescriptorInputStream(int fd) : descriptor(fd) {}
    ~DescriptorInputStream() override { ::close(descriptor); }

    juce::int64 getTotalLength() override
    {
        struct stat st {};
        return ::fstat(descriptor, &st) == 0 ? (juce::int64) st.st_size : -1;
    }

    // The size is read again on each call, so a file that grows while it is being read is noticed.
    // A failed fstat gives -1, which counts as exhausted.
    bool isExhausted() override { return position >= getTotalLength(); }
    juce::int64 getPosition() override { return position; }

    bool setPosition(juce::int64 newPosition) override
    {
        if (newPosition < 0)
            return false; // no place in the file: never read as its start
        position = newPosition;
        return true;
    }

    int read(void* destination, int maxBytes) override
    {
        auto* bytes = static_cast<char*>(destination);
        int total = 0;
        if (maxBytes <= 0)
            return 0;
        while (total < maxBytes)
        {
            // Loops over short reads. Zero at end of file, or an error other than EINTR, ends the
            // read with the bytes gathered so far.
            const auto n = ::pread(descriptor, bytes + total, (size_t) (maxBytes - total), (off_t) position);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            total += (int) n;
            position += n;
        }
        return total;
    }

private:
    const int descriptor;
    juce::int64 position = 0;
};
} // namespace

OpenedFile::OpenedFile(const juce::File& file, Access access)
{
    // The mode is used only by createNew, where O_CREAT makes a file, and the process umask still
    // applies to it.
    const int fd = ::open(file.getFullPathName().toRawUTF8(), flagsFor(access), 0644);
    if (fd < 0)
    {
        openError = errno;
        result = outcomeOf(openError);
        return;
    }
    struct stat st {};
    // When fstat fails, openError stays 0, so errorText reports "not a regular file" through the
    // notAFile outcome.
    if (::fstat(fd, &st) != 0 || ! S_ISREG(st.st_mode))
    {
        ::close(fd);
        result = Outcome::notAFile;
        return;
    }
    // Reads and writes of a regular file never block; the flag is taken off all the same, so that
    // no write ever returns short for it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    descriptor = fd;
    result = Outcome::opened;
}

OpenedFile::~OpenedFile()
{
    close();
}

// The source is left at -1 so its destructor closes nothing.
OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), openError(other.openError), result(other.result)
{
}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept
{
    // Without this check, a self-move would close the descriptor it is about to keep.
    if (this != &other)
    {
        close();
        descriptor = std::exchange(other.descriptor, -1);
        openError = other.openError;
        result = other.result;
    }
    return *this;
}

void OpenedFile::close() noexcept
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

juce::String OpenedFile::errorText() const
{
    if (result == Outcome::notAFile)
        return "not a regular file";
    // A successfully opened file gives an empty string.
    return openError != 0 ? juce::String(std::strerror(openError)) : juce::String();
}

juce::int64 OpenedFile::size() const
{
    struct stat st {};
    return descriptor >= 0 && ::fstat(descriptor, &st) == 0 ? (juce::int64) st.st_size : -1;
}

bool OpenedFile::readAt(juce::int64 position, void* destination, size_t bytes) const
{
    if (position < 0)
        return false;
    auto* out = static_cast<char*>(destination);
    while (bytes > 0)
    {
        const auto n = ::pread(descriptor, out, bytes, (off_t) position);
        if (n < 0 && errno == EINTR)
            continue;
        // Reaching end of file before all bytes are read counts as failure, though the destination
        // may already be partly filled.
        if (n <= 0)
            return false;
        out += n;
        bytes -= (size_t) n;
        position += n;
    }
    return true;
}

bool OpenedFile::writeAt(juce::int64 position, const void* source, size_t bytes)
{
    const auto* in = static_cast<const char*>(source);
    while (bytes > 0)
    {
        const auto n = ::pwrite(descriptor, in, bytes, (off_t) position);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is treated as failure so the loop cannot spin forever.
        if (n <= 0)
            return false;
        in += n;
        bytes -= (size_t) n;
        position += n;
    }
    return true;
}

bool OpenedFile::truncate(juce::int64 length)
{
    return descriptor >= 0 && ::ftruncate(descriptor, (off_t) length) == 0;
}

bool OpenedFile::sync()
{
    return descriptor >= 0 && ::fsync(descriptor) == 0;
}

bool OpenedFile::isUnnamed() const
{
    struct stat st {};
    // A link count of 0 means the file was deleted or replaced under its name while this
    // descriptor stayed open.
    return descriptor >= 0 && ::fstat(descriptor, &st) == 0 && st.st_nlink == 0;
}

bool OpenedFile::copyTo(OpenedFile& destination) const
{
    const auto total = size();
    if (total < 0 || ! destination.isOpen())
        return false;
    // Copies in 1 MiB blocks starting at offset 0. Example: 2.5 MiB goes as 1, 1 and 0.5 MiB, and
    // a longer destination keeps its bytes past that size.
    std::vector<char> block((size_t) 1 << 20);
    for (juce::int64 position = 0; position < total;)
    {
        const auto n = (size_t) juce::jmin((juce::int64) block.size(), total - position);
        if (! readAt(position, block.data(), n) || ! destination.writeAt(position, block.data(), n))
            return false;
        position += (juce::int64) n;
    }
    // Success is reported only after the destination has been flushed to disk.
    return destination.sync();
}

OpenedFile::Identity OpenedFile::identity() const
{
    struct stat st {};
    if (descriptor < 0 || ::fstat(descriptor, &st) != 0)
        return {};
    // The device and inode pair names the file itself, whatever path it was reached by.
    return { (juce::uint64) st.st_dev, (juce::uint64) st.st_ino };
}

std::unique_ptr<juce::InputStream> OpenedFile::createInputStream() const
{
    if (descriptor < 0)
        return {};
    // The stream gets its own descriptor, so it can outlive this object and closes only its copy.
    // Because it reads with pread, the shared offset is never touched.
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return {};
    return std::make_unique<DescriptorInputStream>(copy);
}
