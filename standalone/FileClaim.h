#pragma once

#include <juce_core/juce_core.h>

/**
    An exclusive claim on a file, between processes and within one (an advisory lock of the
    file's own, which the system drops when the process ends, however it ends), held while the
    object lives. A take that writes into a copy claims it, so that the start of another instance
    does not take a copy that is still being written for one that a crash left behind.
*/
class FileClaim
{
public:
    enum class Open
    {
        existing, ///< the file must exist
        createNew ///< the file must not exist; it is created empty
    };

    /** Claims `file`; isHeld() is false when the file could not be opened as `how` asks or
        someone holds a claim on it. */
    FileClaim(const juce::File& file, Open how);
    ~FileClaim();

    bool isHeld() const noexcept { return descriptor >= 0; }

private:
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE(FileClaim)
};
