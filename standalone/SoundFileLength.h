#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

/** The frames a sound file really holds. A WAV or AIFF file cut short (a copy that stopped, a
    recorder that died) keeps the length its header announced; JUCE's readers then deliver
    silence for the frames that are missing, and a player would play on through it. A WAV file
    whose writer died before it brought the header up to its data announces fewer frames than
    it holds (none at all, often); JUCE's readers then stop early. */
namespace SoundFileLength
{
/** Where the sound data of a WAV file lies. */
struct WaveData
{
    juce::int64 start = 0;           ///< byte offset of the first frame
    juce::int64 frames = 0;          ///< the whole frames of sound data on the disk
    juce::int64 announcedFrames = 0; ///< what the header announces
    /** Chunks follow the sound data: the bytes after its announced end are whole chunks. Else
        whatever follows it (that are not whole chunks) is sound data the header does not count
        yet, and counts in `frames`. */
    bool chunksAfterData = false;
    /** The file holds chunks besides its format, its sound data and padding (a title, markers,
        a broadcast extension), before or after the sound data. */
    bool otherChunks = false;
};

/** The sound data of the RIFF or RF64 WAVE file `file`, of frames of `frameBytes` bytes; none when
    it is not a regular file or not such a file. */
std::optional<WaveData> waveData(const juce::File& file, int frameBytes);

/** `reader`'s length, less the frames of `file` that are not on disk; for a WAV file, the frames
    on disk that follow the sound data's start, when the header under-counts them. Formats whose
    data this cannot locate (compressed ones) keep the reader's length. */
juce::int64 framesPresent(const juce::File& file, const juce::AudioFormatReader& reader);

/** A reader of `file` that reads the frames present; null when the file is not a regular file,
    cannot be read or holds no frame. */
std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormatManager& formats, const juce::File& file);
} // namespace SoundFileLength
