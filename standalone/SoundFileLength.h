#pragma once

#include "OpenedFile.h"
#include "WaveLayout.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

/** The frames a sound file really holds. A WAV or AIFF file cut short (a copy that stopped, a
    recorder that died) keeps the length its header announced; JUCE's readers then deliver
    silence for the frames that are missing, and a player would play on through it. A WAV file
    whose writer died before it brought the header up to its data announces fewer frames than
    it holds (none at all, often); JUCE's readers then stop early. WaveLayout tells which bytes
    are sound: the player plays those (through WaveSoundStream, under true sizes, so that no size
    the file states reaches JUCE's reader), and the recorder continues after them.

    Every file is opened once (OpenedFile) and read through that open: a named pipe, whenever it
    took the name, is never waited on. */
namespace SoundFileLength
{
/** The layout of the RIFF or RF64 WAVE file `file`, of frames of `frameBytes` bytes (0: as its
    format says); none when it is not a regular file or not such a file. */
std::optional<WaveLayout> waveData(const juce::File& file, int frameBytes);
/** The same for a file opened already. */
std::optional<WaveLayout> waveData(const OpenedFile& file, int frameBytes);

/** `reader`'s length, less the frames of `file` that are not on disk; for a WAV file, the frames
    of sound as WaveLayout reads them. Formats whose data this cannot locate (compressed ones) keep
    the reader's length. */
juce::int64 framesPresent(const juce::File& file, const juce::AudioFormatReader& reader);

/** A reader of `file` that reads the frames present; null when the file is not a regular file,
    cannot be read or holds no frame. */
std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormatManager& formats, const juce::File& file);
} // namespace SoundFileLength
