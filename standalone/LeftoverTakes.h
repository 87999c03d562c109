#pragma once

#include <juce_core/juce_core.h>


/**
    The copies that append takes of earlier builds wrote into when they continued a file found on
    disk, and what a start does with one that such a take left behind (the application ended
    during the take, or the take could not replace the file). Takes append in place now; a copy
    left by an earlier build is still found.

    A copy sits beside the file it was made for (the record file, or the file the record file's
    link leads to) as "<file name>.part" or a numbered sibling ("<file name>2.part", ...). Its
    writer claimed it (FileClaim) while the take ran. At start-up every copy that no one claims is
    moved to a free "<record file stem> (recovered).wav" ("(recovered 2)", ...) beside it: a name
    that no take writes to, in any record mode. The user is told once, as the copy no longer has
    a copy's name afterwards.
*/
namespace LeftoverTakes
{
/** 1 for "<record file name>.part", n for its numbered sibling n; 0 for any other file. */
int copyNumber(const juce::File& file, const juce::File& recordFile);

/** Moves the copies beside `recordFile`, and beside the file it leads to when it is a link, that
    no one claims to free "(recovered)" names; returns where each is kept now, in the copies'
    order (a copy that could not be moved where it is). */
juce::Array<juce::File> keepAside(const juce::File& recordFile);

/** What the user is told about the copies `kept` for `recordFile`. */
juce::String message(const juce::File& recordFile, const juce::Array<juce::File>& kept);
} // namespace LeftoverTakes
