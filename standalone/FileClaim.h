#pragma once

#include "OpenedFile.h"

#include <juce_core/juce_core.h>

/**
    An exclusive claim on a file, between processes and within one (an advisory lock of the
    file's own, which the system drops when the process ends, however it ends), held while the
    object lives. A running take claims the file it writes into: another instance then leaves it
    alone (its take goes beside it), and its start does not take a copy that an earlier build is
    still writing for one that a crash left behind.

    The claim is on the file it opened, and that open is the one a take writes through
    (getFile()): nothing opens the name again, so nothing swapped in at the name meanwhile is
    ever written into or waited on.
*/
class FileClaim
{
public:
    enum class Open
    {
        existing,          ///< the file must exist; opened for reading, or for writing when it cannot be read
        existingReadWrite, ///< the file must exist; opened for reading and writing
        createNew          ///< the file must not exist; it is created empty, for reading and writing
    };

    enum class Outcome
    {
        held,        ///< the claim is ours
        heldByOther, ///< someone holds a claim on the file
        exists,      ///< createNew: there is a file of that name already
        notOpened,   ///< the file could not be opened (missing, not readable, no folder, ...)
        notAFile     ///< the name holds something other than a regular file (a pipe, a device, ...)
    };

    /** Claims `file` (through links), which must be a regular file: anything else is left alone,
        opened without blocking if at all. One that the path no longer names once claimed
        (replaced meanwhile) is claimed anew, under what the path names now. */
    FileClaim(const juce::File& file, Open how);

    bool isHeld() const noexcept { return outcome == Outcome::held; }
    Outcome getOutcome() const noexcept { return outcome; }
    /** What the system said when the file could not be opened or created. */
    juce::String getError() const { return opened.errorText(); }
    /** The system's error number when it could not be opened or created, else 0. */
    int getErrorNumber() const noexcept { return opened.error(); }
    /** The file as opened: open while the claim is held. */
    OpenedFile& getFile() noexcept { return opened; }

private:
    OpenedFile opened;
    Outcome outcome = Outcome::notOpened;

    JUCE_DECLARE_NON_COPYABLE(FileClaim)
};
