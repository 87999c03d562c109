// MyAudioWriter: where a take goes, as the record mode and the files on the disk say.
#include "MyAudioWriter.h"

#include "FileClaim.h"
#include "FileKinds.h"
#include "FoundWaveHeader.h"
#include "SoundFileLength.h"
#include "TakeFileStream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{
juce::String describeFormat(int channels, int bits, bool isFloat, double rate)
{
    return juce::String(channels) + (channels == 1 ? " channel" : " channels") + " of " + juce::String(bits) + "-bit "
           + (isFloat ? "float" : "integer") + " at " + juce::String(juce::roundToInt(rate)) + " Hz";
}
} // namespace

bool MyAudioWriter::openWriterOn(std::unique_ptr<TakeFileStream> stream)
{
    closeWriter();
    // The writer writes its header at once: a found file's header is true from the take's start.
    auto* writer = format.createWriterFor(stream.get(), sampleRate, (unsigned int) writerChannels, writerBits, {}, 0);
    if (writer == nullptr)
        return false;
    takeStream = stream.release(); // the writer owns it now
    fileWriter.reset(writer);
    recordedFrames = 0;
    if (takeStream->allWritten())
        return true;
    whyNoStart = "its header could not be written";
    closeWriter();
    return false;
}

bool MyAudioWriter::openNewTake(juce::File file, bool replace)
{
    if (! file.getParentDirectory().createDirectory())
    {
        whyNoStart = "its folder could not be made";
        return false;
    }
    const auto asked = file;
    juce::String notReplaced;
    // Overwrite through a link replaces the file the link leads to, and the link stays.
    if (replace)
        file = FileKinds::standsFor(file);
    for (int round = 0; round < 10000; ++round)
    {
        if (replace && FileKinds::nameTaken(file))
        {
            // Overwrite replaces an earlier take: a regular file, never a pipe, a folder or a
            // link that leads nowhere, and never one that a take of another instance is writing:
            // that one is left to it.
            const FileClaim current(file, FileClaim::Open::existing);
            replace = false;
            if (! FileKinds::isLink(file) && current.getOutcome() != FileClaim::Outcome::notAFile
                && current.getOutcome() != FileClaim::Outcome::heldByOther
                && ::unlink(file.getFullPathName().toRawUTF8()) != 0)
            {
                // On a read-only disk behind a link, say: the take goes beside the record file.
                notReplaced = file.getFullPathName() + " could not be replaced (" + juce::String(std::strerror(errno)) + ")";
                file = asked;
            }
        }
        if (FileKinds::nameTaken(file))
        {
            file = firstFreeTakeName(file);
            continue;
        }
        // Created and claimed in one step: of two instances starting at once, one gets the
        // name and the other the next one.
        auto claim = std::make_unique<FileClaim>(file, FileClaim::Open::createNew);
        if (claim->isHeld())
        {
            if (! openWriterOn(std::make_unique<TakeFileStream>(std::move(claim))))
            {
                file.deleteFile();
                return false;
            }
            setTakeFile(file);
            framesBeforeTake = 0;
            if (notReplaced.isNotEmpty())
                tell(notReplaced + ": it stays as it is, and the take goes to " + file.getFullPathName() + ".");
            return true;
        }
        if (claim->getOutcome() != FileClaim::Outcome::exists)
        {
            whyNoStart = "the file could not be made (" + claim->getError() + ")";
            return false;
        }
        // Made meanwhile by someone else: theirs.
    }
    whyNoStart = "no free name was found beside it";
    return false;
}

bool MyAudioWriter::appendTake()
{
    // Opened for writing through any link: a link to a regular file stands for that file, and
    // the take writes into it.
    const auto file = getRecordFile();
    auto claim = std::make_unique<FileClaim>(file, FileClaim::Open::existingReadWrite);
    switch (claim->getOutcome())
    {
        case FileClaim::Outcome::held:
            return continueInPlace(std::move(claim));
        case FileClaim::Outcome::heldByOther:
            return goBeside("another take is being recorded into it");
        case FileClaim::Outcome::notAFile:
        case FileClaim::Outcome::exists:
            // A named pipe, a socket, a device or a folder: never a take's.
            return openNewTake(file, false);
        case FileClaim::Outcome::notOpened:
            break;
    }
    // Nothing there (or a link that leads nowhere, which is no free name either): a new take.
    if (claim->getErrorNumber() == ENOENT || claim->getErrorNumber() == ENOTDIR)
        return openNewTake(file, false);
    return goBeside("it cannot be opened for writing (" + claim->getError() + ")");
}

bool MyAudioWriter::continueInPlace(std::unique_ptr<FileClaim> claim)
{
    const int frameBytes = writerChannels * writerBits / 8;
    const auto layout = SoundFileLength::waveData(claim->getFile(), frameBytes);
    const auto why = layout ? whyNotContinued(*layout) : juce::String("it is no WAV file");
    if (why.isNotEmpty())
    {
        claim.reset();
        return goBeside(why);
    }
    if (! openWriterOn(std::make_unique<TakeFileStream>(std::move(claim), *layout)))
        return false;
    framesBeforeTake = layout->frames;
    return true;
}

juce::String MyAudioWriter::whyNotContinued(const WaveLayout& layout) const
{
    const int bits = writerBits;
    const bool isFloat = bits == 32;
    if (layout.coding != (isFloat ? 3 : 1) || layout.channels != writerChannels || layout.bitsPerSample != bits
        || layout.blockAlign != layout.frameBytes || (double) layout.sampleRate != sampleRate)
    {
        const auto theirs = layout.coding == 0 ? juce::String("sound of another coding")
                                               : describeFormat(layout.channels, layout.bitsPerSample, layout.coding == 3,
                                                                (double) layout.sampleRate);
        return "it holds " + theirs + ", and the take is " + describeFormat(writerChannels, bits, isFloat, sampleRate);
    }
    if (layout.chunksAfterSound)
        return "other data follows its sound (chunks or a tag), which the take would write over";
    const FoundWaveHeader header(layout);
    if (! header.canBeUpdated())
        return "its header has no room for the size of a longer take";
    if (layout.soundEnd() - layout.start + layout.frameBytes > header.maxDataBytes())
        return "it holds as much as its header can count (4 GB)";
    return {};
}

bool MyAudioWriter::goBeside(const juce::String& why)
{
    const auto file = getRecordFile();
    if (! openNewTake(file, false))
        return false;
    tell("The take could not be appended to " + file.getFullPathName() + ": " + why + ".\nIt goes to "
         + getRecordFile().getFullPathName() + ", and " + file.getFileName() + " stays as it is.");
    return true;
}

juce::File MyAudioWriter::firstFreeTakeName(const juce::File& file)
{
    // A name that holds anything is not free: a link that leads nowhere too.
    if (! FileKinds::nameTaken(file))
        return file;
    auto stem = file.getFileNameWithoutExtension().trimEnd();
    int number = 1;
    const int open = stem.lastIndexOfChar('(');
    if (stem.endsWithChar(')') && open >= 0)
    {
        const auto digits = stem.substring(open + 1, stem.length() - 1);
        if (digits.isNotEmpty() && digits.containsOnly("0123456789"))
        {
            number = digits.getIntValue();
            stem = stem.substring(0, open).trimEnd();
        }
    }
    juce::File candidate;
    do
        candidate = file.getSiblingFile(stem + " (" + juce::String(++number) + ")" + file.getFileExtension());
    while (FileKinds::nameTaken(candidate));
    return candidate;
}
