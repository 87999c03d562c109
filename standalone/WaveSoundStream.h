#pragma once

#include "OpenedFile.h"
#include "WaveLayout.h"

#include <memory>

/** The sound that WaveLayout found in a WAVE file, as a stream of a plain WAVE file: the file's
    format chunk and a data chunk under sizes that are true, then the file's frames of sound and
    nothing else. A reader of it reads those frames only, whatever sizes the file states and
    whatever follows its sound (a second data chunk, a tag); null when the format chunk cannot
    be read. */
std::unique_ptr<juce::InputStream> createWaveSoundStream(const OpenedFile& file, const WaveLayout& layout);
