#pragma once

#include "SoundFiles.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

namespace zarqtest
{
/** Collects a broadcaster's action messages. */
struct ActionLog : juce::ActionListener
{
    void actionListenerCallback(const juce::String& message) override { messages.add(message); }
    juce::StringArray messages;
};

/** Counts a broadcaster's change messages. */
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

/** A thumbnail of a generated mono WAV file of `seconds` at 8 kHz, as the strip makes one. */
struct ThumbnailOfFile
{
    explicit ThumbnailOfFile(double seconds, const juce::String& name = "take.wav")
    {
        file = folder.file(name);
        writeSoundFile(file, 8000.0, 1, (juce::int64) (seconds * 8000.0), 16);
        formats.registerBasicFormats();
        thumbnail.setSource(new juce::FileInputSource(file, false));
    }

    TempFolder folder;
    juce::File file;
    juce::AudioFormatManager formats;
    juce::AudioThumbnailCache cache { 5 };
    juce::AudioThumbnail thumbnail { 1024, formats, cache };
};
} // namespace zarqtest
