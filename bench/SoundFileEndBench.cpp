// Where a WAV file's sound ends, found by the recorder (its layout, before an append take) and by
// the player (a reader of the sound), for a file whose header counts no frame, as its writer
// leaves it when it dies before the first header update: a 10 MB file and a 2 GB one, each of
// silence that takes no room on the disk, a second of loud sound and a title chunk at the end.
// The time should not grow with the file.

#include "SoundFileLength.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
/** The file of `bytes` bytes of sound, written once into a temp folder, removed at exit. */
class UncountedFiles
{
public:
    ~UncountedFiles() { folder.deleteRecursively(); }

    juce::File get(juce::int64 bytes)
    {
        auto file = folder.getChildFile(juce::String(bytes) + ".wav");
        if (! file.existsAsFile() && folder.createDirectory())
            write(file, bytes);
        return file;
    }

private:
    static void write(const juce::File& file, juce::int64 bytes)
    {
        juce::MemoryOutputStream head;
        head.write("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x80\xbb\0\0\0\xee\x02\0\x04\0\x10\0data\0\0\0\0", 44);
        juce::MemoryOutputStream loud;
        for (int i = 0; i < 48000 * 2; ++i)
            loud.writeShort((short) ((i * 7919) % 60000 - 30000));
        juce::MemoryOutputStream title;
        title.write("LIST\x12\0\0\0INFOINAM\x06\0\0\0Title\0", 26);
        const int fd = ::open(file.getFullPathName().toRawUTF8(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        const auto loudAt = 44 + bytes - (juce::int64) loud.getDataSize();
        const bool ok = ::pwrite(fd, head.getData(), head.getDataSize(), 0) == (ssize_t) head.getDataSize()
                        && ::pwrite(fd, loud.getData(), loud.getDataSize(), loudAt) == (ssize_t) loud.getDataSize()
                        && ::pwrite(fd, title.getData(), title.getDataSize(), 44 + bytes) == (ssize_t) title.getDataSize();
        ::close(fd);
        if (! ok)
            file.deleteFile();
    }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("zarq-bench-end", "");
};

UncountedFiles& files()
{
    static UncountedFiles made;
    return made;
}

void RecorderFindsTheSoundsEnd(benchmark::State& state)
{
    const auto bytes = state.range(0) << 20;
    const auto file = files().get(bytes);
    juce::int64 frames = 0;
    for (auto _ : state)
    {
        const auto layout = SoundFileLength::waveData(file, 4);
        frames = layout ? layout->frames : -1;
        benchmark::DoNotOptimize(frames);
    }
    if (frames != bytes / 4)
        state.SkipWithError("the sound was not found whole");
}

void PlayerFindsTheSoundsEnd(benchmark::State& state)
{
    const auto bytes = state.range(0) << 20;
    const auto file = files().get(bytes);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    juce::int64 frames = 0;
    for (auto _ : state)
    {
        const auto reader = SoundFileLength::createReader(formats, file);
        frames = reader != nullptr ? reader->lengthInSamples : -1;
        benchmark::DoNotOptimize(frames);
    }
    if (frames != bytes / 4)
        state.SkipWithError("the sound was not found whole");
}
} // namespace

// Sizes in MiB: 10 MB and 2 GB.
BENCHMARK(RecorderFindsTheSoundsEnd)->Arg(10)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayerFindsTheSoundsEnd)->Arg(10)->Arg(2048)->Unit(benchmark::kMicrosecond);
