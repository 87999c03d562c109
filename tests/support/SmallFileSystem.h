#pragma once

#include "TempFolder.h"

#include <juce_core/juce_core.h>

namespace zarqtest
{
/** A file system of `kilobytes` KiB (tmpfs) mounted at a folder, for what happens when a disk
    fills; unmounted at the end of scope. Mounting needs root (or CAP_SYS_ADMIN): mounted() says
    whether it worked, and why not when it did not. */
class SmallFileSystem
{
public:
    /** Mounts it at `at`, which is created when missing. */
    SmallFileSystem(const juce::File& at, int kilobytes);
    ~SmallFileSystem();

    bool mounted() const { return isMounted; }
    const juce::String& problem() const { return whyNot; }
    const juce::File& get() const { return folder; }

    /** Fills it with a file named `name` until `bytes` (a multiple of the page size) are left. */
    bool fillLeaving(juce::int64 bytes, const juce::String& name = "filler");
    /** Mounts it again read-only: what it holds stays, nothing can be written there any more. */
    bool makeReadOnly();
    /** What is left of it. */
    juce::int64 freeBytes() const;

private:
    juce::File folder;
    juce::String whyNot;
    bool isMounted = false;
};
} // namespace zarqtest
