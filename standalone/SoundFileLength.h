#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

/** The frames a sound file really holds. A WAV or AIFF file cut short (a copy that stopped, a
    recorder that died) keeps the length its header announced; JUCE's readers then deliver
    silence for the frames that are missing, and a player would play on through it. */
namespace SoundFileLength
{
/** `reader`'s length, less the frames of `file` that are not on disk. Formats whose data this
    cannot locate (compressed ones) keep the reader's length. */
juce::int64 framesPresent(const juce::File& file, const juce::AudioFormatReader& reader);

/** A reader of `file` limited to the frames present; null when the file cannot be read or
    holds no frame. */
std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormatManager& formats, const juce::File& file);
} // namespace SoundFileLength
