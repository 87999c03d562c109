#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    A regular file, opened once and looked at through what was opened.

    Checking a name and then opening it again by that name leaves room for something else to
    take the name in between: a named pipe swapped in there would make the open wait for a writer
    for good. Here the name is opened once, without blocking, and the descriptor that came back
    is asked what it is; anything but a regular file is closed at once. Everything afterwards
    (reading, writing, the size, a lock) goes through that descriptor.

    The descriptor is closed with the object. Not copyable; movable.
*/
class OpenedFile
{
public:
    enum class Access
    {
        read,      ///< an existing file, for reading
        readWrite, ///< an existing file, for reading and writing
        writeOnly, ///< an existing file, for writing
        createNew  ///< a file that must not exist yet, created empty for reading and writing
    };

    enum class Outcome
    {
        opened,
        missing,  ///< nothing of that name (or a folder on its path is missing)
        exists,   ///< createNew: something has that name already (a link that leads nowhere too)
        notAFile, ///< a named pipe, a socket, a device or a folder
        refused   ///< the system refused (no permission, a read-only file system, ...): see error()
    };

    OpenedFile() = default;
    /** Opens `file` (through links) as `access` says. */
    OpenedFile(const juce::File& file, Access access);
    ~OpenedFile();
    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&& other) noexcept;

    bool isOpen() const noexcept { return descriptor >= 0; }
    Outcome outcome() const noexcept { return result; }
    /** The system's error number when the open failed (EACCES, EROFS, ...), else 0. */
    int error() const noexcept { return openError; }
    /** What the system said when the open failed. */
    juce::String errorText() const;
    int getDescriptor() const noexcept { return descriptor; }

    /** Its size in bytes now; -1 when it cannot be told. */
    juce::int64 size() const;
    /** Reads `bytes` bytes at `position`; false unless all of them were there. */
    bool readAt(juce::int64 position, void* destination, size_t bytes) const;
    /** Writes all of `bytes` bytes at `position`; false when any of them did not go. */
    bool writeAt(juce::int64 position, const void* source, size_t bytes);
    /** Cuts (or extends) the file to `length` bytes. */
    bool truncate(juce::int64 length);
    /** Puts what was written on the disk. */
    bool sync();

    /** Whether no name leads to the file any more (deleted while it was open). */
    bool isUnnamed() const;
    /** Writes everything the file holds into `destination`, from its start; false when any of it
        did not go. */
    bool copyTo(OpenedFile& destination) const;

    /** Identifies the file itself, whatever names lead to it. */
    struct Identity
    {
        juce::uint64 device = 0, inode = 0;
        bool operator==(const Identity& other) const noexcept { return device == other.device && inode == other.inode; }
    };
    Identity identity() const;

    /** A stream reading this file through its own descriptor (a duplicate of this one), with
        a position of its own; null when the file is not open. */
    std::unique_ptr<juce::InputStream> createInputStream() const;

private:
    void close() noexcept;

    int descriptor = -1;
    int openError = 0;
    Outcome result = Outcome::missing;

    JUCE_DECLARE_NON_COPYABLE(OpenedFile)
};
