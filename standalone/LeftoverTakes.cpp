#include "LeftoverTakes.h"

#include "FileClaim.h"
#include "FileKinds.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <utility>
#include <vector>

namespace
{
/** The copy name numbered `n`, as JUCE's getNonexistentSibling() numbered them in earlier builds. */
juce::File copyNamed(const juce::File& recordFile, int n)
{
    auto name = recordFile.getFileName();
    if (n > 1)
        name << (juce::CharacterFunctions::isDigit(name.getLastCharacter()) ? "_" : "") << n;
    return recordFile.getSiblingFile(name + ".part");
}

juce::File recoveredNamed(const juce::File& recordFile, int n)
{
    const auto extension = recordFile.hasFileExtension("") ? juce::String(".wav") : recordFile.getFileExtension();
    return recordFile.getSiblingFile(recordFile.getFileNameWithoutExtension() + " (recovered"
                                     + (n > 1 ? " " + juce::String(n) : juce::String()) + ")" + extension);
}

/** Renames `from` to `to` unless `to` exists: another instance may be keeping a copy aside at the
    same moment, under the same free name. */
bool moveUnlessTaken(const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName(), target = to.getFullPathName();
    if (renameat2(AT_FDCWD, source.toRawUTF8(), AT_FDCWD, target.toRawUTF8(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot refuse to replace: as close as it allows.
    return ! FileKinds::nameTaken(to) && from.moveFileTo(to);
}

/** Moves `copy` to the first free "(recovered)" name; the file it is kept in. */
juce::File moveAside(const juce::File& copy, const juce::File& recordFile)
{
    for (int n = 1; n < 10000; ++n)
    {
        const auto target = recoveredNamed(recordFile, n);
        if (FileKinds::nameTaken(target))
            continue;
        if (moveUnlessTaken(copy, target))
            return target;
        if (! FileKinds::nameTaken(target))
            break; // not taken meanwhile: the copy cannot move
    }
    return copy;
}
} // namespace

namespace LeftoverTakes
{
int copyNumber(const juce::File& file, const juce::File& recordFile)
{
    if (file.getParentDirectory() != recordFile.getParentDirectory())
        return 0;
    const auto name = file.getFileName(), prefix = recordFile.getFileName();
    if (! name.startsWith(prefix) || ! name.endsWith(".part"))
        return 0;
    auto number = name.substring(prefix.length(), name.length() - 5);
    if (number.isEmpty())
        return 1;
    if (number.startsWithChar('_') && juce::CharacterFunctions::isDigit(prefix.getLastCharacter()))
        number = number.substring(1);
    if (number.isEmpty() || ! number.containsOnly("0123456789") || number.startsWithChar('0'))
        return 0;
    return number.getIntValue() >= 2 && copyNamed(recordFile, number.getIntValue()) == file ? number.getIntValue() : 0;
}

juce::Array<juce::File> keepAside(const juce::File& recordFile)
{
    juce::Array<juce::File> kept;
    // An earlier build made the copy beside the file the record file's link led to.
    const auto target = FileKinds::standsFor(recordFile);
    for (const auto& file : { recordFile, target })
    {
        std::vector<std::pair<int, juce::File>> copies;
        for (const auto& found : file.getParentDirectory().findChildFiles(juce::File::findFiles, false, "*.part"))
            // Copies are regular files the takes made; a pipe, a link or a device of such a name is
            // left where it is, unopened.
            if (const int n = copyNumber(found, file); n > 0 && ! FileKinds::isLink(found) && FileKinds::isRegularFile(found))
                copies.emplace_back(n, found);
        std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& copy : copies)
        {
            const FileClaim claim(copy.second, FileClaim::Open::existing);
            if (claim.isHeld()) // else a running take writes into it
                kept.add(moveAside(copy.second, file));
        }
        if (target == recordFile)
            break;
    }
    return kept;
}

juce::String message(const juce::File& recordFile, const juce::Array<juce::File>& kept)
{
    juce::String text = kept.size() == 1 ? "A take appended to " : juce::String(kept.size()) + " takes appended to ";
    text << recordFile.getFullPathName() << " did not reach it.\n" << recordFile.getFileName()
         << " keeps its earlier content. The earlier content with the take, up to where it ended, "
         << (kept.size() == 1 ? "is" : "are") << " kept in";
    for (const auto& file : kept)
        text << "\n" << file.getFullPathName();
    return text;
}
} // namespace LeftoverTakes
