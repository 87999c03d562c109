// Seeded mutations of WAVE files, sizes above all: whatever a file states, the layout reader, the
// player and the recorder stay inside the file and their buffers (the AddressSanitizer tree checks
// that, with its undefined-behaviour checks), and what they find lies within the file.
#include "MyAudioWriter.h"
#include "SoundFileLength.h"
#include "SoundFiles.h"
#include "WaveLayout.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace zarqtest;

namespace
{
// Sample rate of the generated seeds and of the writer that appends to mutated files.
constexpr double rate = 48000.0;

// Writes `v` in host byte order at offset `at`; a field that would run past the end is left as it
// is, so a mutation aimed at a cut file changes nothing.
void put32(juce::MemoryBlock& bytes, size_t at, juce::uint32 v)
{
    // For a 10-byte block, a field at 6 is written but one at 7 is not.
    if (at + 4 <= bytes.getSize())
        bytes.copyFrom(&v, (int) at, 4);
}

void put64(juce::MemoryBlock& bytes, size_t at, juce::uint64 v)
{
    if (at + 8 <= bytes.getSize())
        bytes.copyFrom(&v, (int) at, 8);
}

/** Files to mutate: what recorders, editors and taggers leave. */
std::vector<juce::MemoryBlock> seeds(const TempFolder& folder)
{
    // Three plain stereo WAVs of 300 frames at 16, 24 and 32 bits, each kept only when both
    // writing and loading succeed, then two files built from the 16-bit one.
    std::vector<juce::MemoryBlock> made;
    const auto file = folder.file("seed.wav");
    for (const int bits : { 16, 24, 32 })
    {
        juce::MemoryBlock bytes;
        if (writeSoundFile(file, rate, 2, 300, bits) && file.loadFileAsData(bytes))
            made.push_back(bytes);
    }
    // `start` is the offset of the first frame, so `start - 4` is the data chunk's size field;
    // without a layout only the plain seeds are returned.
    const auto sixteen = WaveLayout::read(*std::make_unique<juce::MemoryInputStream>(made[0], false), 0);
    if (! sixteen)
        return made;
    // 300 stereo 16-bit frames are the 1200 bytes copied into the RF64 seed.
    const auto* sound = static_cast<const char*>(made[0].getData()) + sixteen->start;
    // A header of none, then frames, a title and a tag block.
    auto list = made[0];
    // The header now announces no frames although they still follow it.
    put32(list, (size_t) sixteen->start - 4, 0);
    // 8 header bytes plus the 10 bytes of "INFOabcdef", which the header's size of 10 covers: 18
    // in all.
    list.append("LIST\x0a\0\0\0INFOabcdef", 18);
    // A trailing 128-byte block that is zero after its three letters.
    juce::MemoryBlock tag(128, true);
    tag.copyFrom("TAG", 0, 3);
    list.append(tag.getData(), tag.getSize());
    made.push_back(list);
    // RF64, its sizes in "ds64".
    juce::MemoryOutputStream rf64;
    // The 32-bit size is all ones, so the real sizes come from the 28-byte "ds64" chunk: three
    // 64-bit values and a 32-bit count, written next.
    rf64.write("RF64\xff\xff\xff\xffWAVEds64\x1c\0\0\0", 20);
    // RIFF size: 4 for "WAVE", 36 for "ds64" with its header, 24 for "fmt ", 8 for the data header
    // and 1200 sound bytes.
    rf64.writeInt64(4 + 36 + 24 + 8 + 1200);
    rf64.writeInt64(1200);
    // 300 frames, then a table count of zero.
    rf64.writeInt64(300);
    rf64.writeInt(0);
    rf64.write("fmt \x10\0\0\0\x01\0\x02\0\x80\xbb\0\0\0\xee\x02\0\x04\0\x10\0", 24);
    // The data size is also all ones, leaving it to "ds64".
    rf64.write("data\xff\xff\xff\xff", 8);
    rf64.write(sound, 1200);
    made.push_back(rf64.getMemoryBlock());
    return made;
}

/** Offsets of the size fields of every chunk header in `bytes` (and of "ds64"'s 64-bit sizes). */
std::vector<size_t> sizeFields(const juce::MemoryBlock& bytes, std::vector<size_t>& wideFields)
{
    // Offset 4 is the RIFF or RF64 size; chunks begin at 12, after the 12-byte file header.
    std::vector<size_t> fields { 4 };
    const auto* p = static_cast<const unsigned char*>(bytes.getData());
    for (size_t at = 12; at + 8 <= bytes.getSize();)
    {
        fields.push_back(at + 4);
        // Three 64-bit sizes follow the 8-byte "ds64" header, at 8, 16 and 24 from the chunk's
        // start.
        if (std::memcmp(p + at, "ds64", 4) == 0)
            wideFields.insert(wideFields.end(), { at + 8, at + 16, at + 24 });
        const auto size = (size_t) (p[at + 4] | (p[at + 5] << 8) | (p[at + 6] << 16) | ((size_t) p[at + 7] << 24));
        // A size larger than the whole file, such as RF64's all-ones field, ends the walk, so it
        // never jumps past the end; the fields found so far are kept.
        if (size > bytes.getSize())
            break;
        // Chunks are padded to even length: a 9-byte chunk moves the walk 8 + 9 + 1 = 18 bytes on.
        at += 8 + size + (size & 1);
    }
    return fields;
}

// Applies 1 to 4 mutations, each of seven kinds, to a copy of `seed`.
juce::MemoryBlock mutate(const juce::MemoryBlock& seed, std::mt19937& random)
{
    // Boundary sizes: zero, small odd values and values near 2^31 and 2^32, where sums with
    // offsets wrap.
    static constexpr juce::uint32 sizes32[] = { 0, 1, 3, 7, 8, 0x7ffff000u, 0x7fffffffu, 0x80000000u,
                                                0xfffffff0u, 0xfffffff8u, 0xfffffffeu, 0xffffffffu };
    static constexpr juce::uint64 sizes64[] = { 0, 1, 0xffffffffull, 1ull << 32, 1ull << 62, 0x7ffffffffffffff0ull,
                                                0x7fffffffffffffffull, 1ull << 63, ~0ull };
    static constexpr const char* names[] = { "data", "LIST", "fmt ", "ds64", "TAG", "ID3\x03", "JUNK", "fact" };
    auto bytes = seed;
    std::vector<size_t> wide;
    const auto fields = sizeFields(bytes, wide);
    // Uniform over [0, n - 1]; `n` must not be zero.
    auto pick = [&](size_t n) { return (size_t) std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const int mutations = 1 + (int) pick(4);
    for (int m = 0; m < mutations && bytes.getSize() > 0; ++m)
    {
        // Always below the current size, since the loop runs only on a nonempty block.
        const auto at = pick(bytes.getSize());
        switch (pick(7))
        {
            case 0:
                put32(bytes, fields[pick(fields.size())], sizes32[pick(std::size(sizes32))]);
                break;
            case 1:
                // A size at the file's own length or up to 63 below it, so a chunk ends just
                // inside or just past the end.
                put32(bytes, fields[pick(fields.size())], (juce::uint32) (bytes.getSize() - pick(64)));
                break;
            case 2:
                if (! wide.empty())
                    put64(bytes, wide[pick(wide.size())], sizes64[pick(std::size(sizes64))]);
                break;
            case 3:
                bytes[at] = (char) pick(256);
                break;
            case 4:
                // May leave an empty block, which ends the loop.
                bytes.setSize(at);
                break;
            case 5:
            {
                const char* name = names[pick(std::size(names))];
                // The four bytes are pulled back so they fit: in a 10-byte block, `at` 8 becomes
                // 6; a block under 4 bytes gets only as many bytes as it has, at 0.
                bytes.copyFrom(name, (int) juce::jmin(at, bytes.getSize() - juce::jmin(bytes.getSize(), (size_t) 4)),
                               (int) juce::jmin((size_t) 4, bytes.getSize()));
                break;
            }
            default:
                // Appends a prefix of random length of the seed after what is there.
                bytes.append(seed.getData(), pick(seed.getSize()));
                break;
        }
    }
    return bytes;
}

::testing::AssertionResult liesInside(const std::optional<WaveLayout>& layout, juce::int64 total)
{
    // Finding no layout passes; the check is only that a found one lies inside.
    if (! layout)
        return ::testing::AssertionSuccess();
    if (layout->start < 12 || layout->start > total || layout->frames < 0 || layout->soundEnd() > total)
        return ::testing::AssertionFailure() << "sound at " << layout->start << ", " << layout->frames
                                             << " frames of " << layout->frameBytes << " bytes, in " << total << " bytes";
    return ::testing::AssertionSuccess();
}
} // namespace

// With a fixed seed, a failure comes back at the same input index, which SCOPED_TRACE reports.
TEST(SoundFileFuzz, MutatedWaveFilesAreReadWithinTheFileByTheLayoutThePlayerAndTheRecorder)
{
    TempFolder folder;
    const auto all = seeds(folder);
    std::mt19937 random(20261215);
    const auto file = folder.file("mutated.wav");
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // Reads are limited to files of at most 8 channels and to pieces of 4096 frames, so they fit
    // this buffer.
    juce::AudioBuffer<float> block(8, 4096);
    constexpr int inputs = 4000, appendEvery = 25;
    for (int i = 0; i < inputs; ++i)
    {
        const auto bytes = mutate(all[(size_t) i % all.size()], random);
        SCOPED_TRACE(i);
        const auto total = (juce::int64) bytes.getSize();
        juce::MemoryInputStream in(bytes, false);
        ASSERT_TRUE(liesInside(WaveLayout::read(in, 0), total));
        ASSERT_TRUE(liesInside(WaveLayout::read(in, 4), total));

        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        if (const auto reader = SoundFileLength::createReader(formats, file))
        {
            // At least one byte per channel, even when `bitsPerSample` is under 8.
            const auto frameBytes = (juce::int64) reader->numChannels * (juce::int64) juce::jmax(1u, reader->bitsPerSample / 8);
            // Two channels at 16 bits take 4 bytes a frame, so 300 frames need 1200 bytes.
            ASSERT_LE(reader->lengthInSamples * frameBytes, total) << "no frame the file does not hold";
            if (reader->numChannels <= 8)
                for (juce::int64 at = 0; at < reader->lengthInSamples; at += 4096)
                    reader->read(&block, 0, (int) juce::jmin((juce::int64) 4096, reader->lengthInSamples - at), at, true, true);
        }

        // Only every 25th input, 160 of the 4000, goes through an append take.
        if (i % appendEvery != 0)
            continue;
        // An append take leaves the sound it continues as it was.
        const auto before = SoundFileLength::waveData(file, 4);
        MyAudioWriter writer(file, rate, 2);
        writer.setRecordMode(MyAudioWriter::append);
        if (writer.startRecord())
        {
            pushRamp(writer, 100, 0);
            writer.stopRecord();
        }
        // The earlier sound is compared only when the writer still records into `file` and reports
        // no problem.
        const bool inPlace = writer.getRecordFile() == file && writer.popTakeProblem().isEmpty();
        if (inPlace && before && before->frames > 0)
        {
            juce::MemoryBlock now;
            file.loadFileAsData(now);
            // The file must still reach the old sound's end before memcmp reads that far.
            ASSERT_GE((juce::int64) now.getSize(), before->soundEnd());
            EXPECT_EQ(std::memcmp(static_cast<const char*>(now.getData()) + before->start,
                                  static_cast<const char*>(bytes.getData()) + before->start, (size_t) (before->soundEnd() - before->start)),
                      0)
                << "the earlier sound, bit for bit";
        }
        // Files beside it whose names begin "mutated (" are deleted, so none carries over to the
        // next input.
        for (const auto& f : folder.get().findChildFiles(juce::File::findFiles, false, "mutated (*"))
            f.deleteFile();
    }
}
