#pragma once

#include "FileClaim.h"

#include <juce_core/juce_core.h>

#include <memory>

/**
    The copies that append takes write into when they continue a file found on disk, and what
    the next start does with one that a take left behind (the application ended during the take,
    or the take could not replace the file).

    A copy sits beside the record file as "<record file name>.part" or a numbered sibling
    ("<record file name>2.part", ...). Its writer claims it (FileClaim) while the take runs. At
    start-up every copy that no one claims is moved to a free "<record file stem> (recovered).wav"
    ("(recovered 2)", ...): a name that no take writes to, in any record mode, and that the next
    append take's copy cannot take either. The user is told once, as the copy no longer has a
    copy's name afterwards.
*/
namespace LeftoverTakes
{
struct Copy
{
    juce::File file;
    std::unique_ptr<FileClaim> claim; ///< null when no copy could be made
};

/** Creates the copy for a take continuing `recordFile` (empty, under the first free name) and
    claims it. */
Copy makeCopy(const juce::File& recordFile);

/** 1 for "<record file name>.part", n for its numbered sibling n; 0 for any other file. */
int copyNumber(const juce::File& file, const juce::File& recordFile);

/** Moves the copies beside `recordFile` that no one claims to free "(recovered)" names; returns
    where each is kept now, in the copies' order (a copy that could not be moved where it is). */
juce::Array<juce::File> keepAside(const juce::File& recordFile);

/** What the user is told about the copies `kept` for `recordFile`. */
juce::String message(const juce::File& recordFile, const juce::Array<juce::File>& kept);
} // namespace LeftoverTakes
