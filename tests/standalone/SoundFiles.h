#pragma once

#include "TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <functional>

namespace zarqtest
{
/** Sample value of channel `c` at frame `i` of a generated file. */
using SampleAt = std::function<float(int c, juce::int64 i)>;

/** A value that identifies its channel and frame (exact in 16-bit), handy to spot misplaced frames. */
float rampSample(int c, juce::int64 i);

/** Writes a file of the format named by the extension (wav, aif, flac, ogg). */
bool writeSoundFile(const juce::File& file, double rate, int channels, juce::int64 frames, int bits,
                    const SampleAt& sample = rampSample);

struct SoundFileContents
{
    bool ok = false;
    double rate = 0.0;
    int bits = 0;
    bool isFloat = false;
    juce::AudioBuffer<float> samples;
};

/** Writes a WAV file of `frames` frames whose last `rampFrames` are rampSample(c, 0...) and the
    rest silence that takes no room on the disk (sparse), up to the most a RIFF file holds. */
bool writeLargeSoundFile(const juce::File& file, double rate, int channels, juce::int64 frames, int rampFrames, int bits = 16);

/** Makes the WAV file `file` `frames` frames long, its frames now the last ones and silence that
    takes no room on the disk (sparse) before them; its header stays as it is but for its sizes. */
bool growSoundFile(const juce::File& file, juce::int64 frames);

/** Cuts a WAV or AIFF file `frames` frames (plus `extraBytes`) into its sound data, as a copy
    that stopped would leave it: the header still announces the whole length. */
bool cutSoundData(const juce::File& file, int frameBytes, juce::int64 frames, int extraBytes = 0);

/** Reads a whole file with JUCE's basic formats. */
SoundFileContents readSoundFile(const juce::File& file);

/** Frames [from, from + n) of `file` as the player reads them (SoundFileLength::createReader). */
SoundFileContents framesOf(const juce::File& file, juce::int64 from, int n);

/** The frames of `file` as the player reads them; -1 when it reads none. */
juce::int64 lengthOf(const juce::File& file);

/** The WAV file `file` (any name) announces as many frames as it holds. */
::testing::AssertionResult hasATrueHeader(const juce::File& file);
} // namespace zarqtest
