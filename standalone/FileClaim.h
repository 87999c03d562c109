#pragma once

#include <juce_core/juce_core.h>

/**
    An exclusive claim on a file, between processes and within one (an advisory lock of the
    file's own, which the system drops when the process ends, however it ends), held while the
    object lives. A running take claims the file it writes into, and an append take the record
    file its copy will replace: another instance then leaves both alone (its take goes beside
    them), and its start does not take a copy that is still being written for one that a crash
    left behind.
*/
class FileClaim
{
public:
    enum class Open
    {
        existing, ///< the file must exist
        createNew ///< the file must not exist; it is created empty
    };

    enum class Outcome
    {
        held,        ///< the claim is ours
        heldByOther, ///< someone holds a claim on the file
        exists,      ///< createNew: there is a file of that name already
        notOpened,   ///< the file could not be opened (missing, not readable, no folder, ...)
        notAFile     ///< the name holds something other than a regular file (a pipe, a device, ...)
    };

    /** Claims `file`, which must be a regular file (or a link to one): anything else is left
        alone, opened without blocking if at all. An existing file is opened for reading, or for
        writing when it cannot be read; one that the path no longer names once claimed (replaced
        meanwhile) is claimed anew, under what the path names now. */
    FileClaim(const juce::File& file, Open how);
    ~FileClaim();

    bool isHeld() const noexcept { return outcome == Outcome::held; }
    Outcome getOutcome() const noexcept { return outcome; }
    /** What the system said when the file could not be opened or created. */
    juce::String getError() const;

private:
    int descriptor = -1;
    int openError = 0;
    Outcome outcome = Outcome::notOpened;

    JUCE_DECLARE_NON_COPYABLE(FileClaim)
};
