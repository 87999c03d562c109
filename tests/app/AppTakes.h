#pragma once

// What the tests of the built TolvaneApp's takes share: the record button, the record options,
// and reading back what the record folder holds.

#include "BuiltTolvaneApp.h"
#include "ComponentFilter.h"
#include "ComponentPlayer.h"
#include "SoundFileLength.h"
#include "SoundFiles.h"
#include "StandaloneFilterWindow.h"
#include "StoredSettings.h"
#include "WavFloatHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace zarqtest
{
inline constexpr juce::int64 headerBytes = (juce::int64) WavFloatHeader::size;

/** Where the player strip's record button is in the main window: the strip lies under the menu bar. */
inline juce::Point<int> recordButtonInWindow()
{
    ComponentPlayer strip(true);
    strip.setSize(800, ComponentFilter::normalPlayerHeight);
    return strip.recordButton.getBounds().getCentre() + juce::Point<int>(0, StandaloneFilterWindow::menuBarHeight);
}

/** The frames `sox --i` counts in `file`; -1 when sox is not installed. */
inline juce::int64 soxFrames(const juce::File& file)
{
    juce::ChildProcess sox;
    if (! sox.start(juce::StringArray { "sox", "--i", "-s", file.getFullPathName() }))
        return -1;
    const auto output = sox.readAllProcessOutput();
    return sox.waitForProcessToFinish(20000) && sox.getExitCode() == 0 ? output.trim().getLargeIntValue() : -2;
}

inline juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

/** A digest (64-bit FNV-1a over 8-byte words) of the first `bytes` bytes of the WAV file `file`'s
    sound data, read in blocks: a file of a gigabyte is never held in memory. Any change of a
    single word changes it. None when the file holds fewer bytes. */
inline std::optional<juce::uint64> soundDigest(const juce::File& file, juce::int64 bytes)
{
    const auto layout = SoundFileLength::waveData(file, 0);
    juce::FileInputStream in(file);
    if (! layout || ! in.openedOk() || layout->start + bytes > in.getTotalLength() || ! in.setPosition(layout->start))
        return std::nullopt;
    juce::uint64 digest = 14695981039346656037ull;
    std::vector<char> block(1 << 20);
    for (juce::int64 left = bytes; left > 0;)
    {
        const auto n = (int) juce::jmin(left, (juce::int64) block.size());
        if (in.read(block.data(), n) != n)
            return std::nullopt;
        for (int at = 0; at < n; at += 8)
        {
            juce::uint64 word = 0;
            std::memcpy(&word, block.data() + at, (size_t) juce::jmin(8, n - at));
            digest = (digest ^ word) * 1099511628211ull;
        }
        left -= n;
    }
    return digest;
}

/** The frames of `file` as the player reads them; -1 when it reads none. */
inline juce::int64 playerLength(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto reader = SoundFileLength::createReader(formats, file);
    return reader != nullptr ? reader->lengthInSamples : -1;
}

/** Frames [0, frames) of `contents` are the ramp writeSoundFile wrote. */
inline ::testing::AssertionResult startsWithRamp(const SoundFileContents& contents, int frames)
{
    if (! contents.ok || contents.samples.getNumSamples() < frames)
        return ::testing::AssertionFailure() << (contents.ok ? contents.samples.getNumSamples() : -1) << " frames";
    for (int c = 0; c < contents.samples.getNumChannels(); ++c)
        for (int k = 0; k < frames; ++k)
            if (contents.samples.getSample(c, k) != rampSample(c, k))
                return ::testing::AssertionFailure() << "channel " << c << " frame " << k;
    return ::testing::AssertionSuccess();
}

/** The WAV file `file` (any name) announces as many frames as it holds, and they are more than
    `atLeast`; read as a copy under a name the readers know. */
inline ::testing::AssertionResult readsWithATrueHeader(const juce::File& file, juce::int64 atLeast, const TempFolder& scratch)
{
    const auto readable = scratch.file("readable.wav");
    if (! file.copyFileTo(readable))
        return ::testing::AssertionFailure() << "no " << file.getFullPathName();
    if (auto header = hasATrueHeader(readable); ! header)
        return header;
    const auto present = readSoundFile(readable).samples.getNumSamples();
    if (present <= atLeast)
        return ::testing::AssertionFailure() << "only " << present << " frames";
    return ::testing::AssertionSuccess();
}

/** The size of `file` once it has not changed for 800 ms (a take that stopped has been drained);
    -1 when it still changes after the default timeout. */
inline juce::int64 settledSize(const juce::File& file)
{
    auto size = file.getSize();
    auto since = juce::Time::getMillisecondCounter();
    const bool settled = waitUntil([&] {
        if (const auto now = file.getSize(); now != size)
        {
            size = now;
            since = juce::Time::getMillisecondCounter();
        }
        return juce::Time::getMillisecondCounter() - since >= 800;
    });
    return settled ? size : -1;
}

/** The built TolvaneApp on a private JACK server, HOME in a temp folder, its takes started and
    stopped with the real pointer on the record button (a suite named "AppChild..." gets the
    x_pointer and jack_server locks of tests/ResourceLocks.cmake). */
class AppChildTakes : public BuiltTolvaneAppOnJack
{
protected:
    /** The record mode and sample format of the next starts, as the options dialog stores them. */
    void storeRecordOptions(int fileOption, int bitsOption)
    {
        juce::PropertiesFile settings(settingsFile(), StoredSettings::optionsFor("Zarq Tolvane"));
        settings.setValue("fileOption", fileOption);
        settings.setValue("bitsOption", bitsOption);
        ASSERT_TRUE(settings.save());
    }

    juce::File settingsFile() const { return home.file(".config/Zarq/Zarq Tolvane.settings"); }
    juce::File recordFile() const { return home.file("Music/Zarq/Zarq Tolvane record.wav"); }
    /** The take beside the record file, numbered `n`. */
    juce::File numbered(int n) const
    {
        return recordFile().getSiblingFile("Zarq Tolvane record (" + juce::String(n) + ").wav");
    }
    /** The copy of the record file that append takes of earlier builds wrote into. */
    juce::File earlierBuildsCopy() const { return recordFile().getSiblingFile("Zarq Tolvane record.wav.part"); }

    std::unique_ptr<ChildApp> start(const juce::StringArray& launcher = {})
    {
        auto child = ChildApp::startUntilUp(tolvaneApp, home.get(), tolvaneUp, {}, true, launcher);
        EXPECT_TRUE(child->started());
        EXPECT_TRUE(waitUntil(tolvaneUp)) << child->standardError();
        return child;
    }

    /** Waits until `file` holds `frames` frames of sound data (header aside). */
    static bool holdsOnDisk(const juce::File& file, juce::int64 frames, int frameBytes)
    {
        return waitUntil([&] { return file.getSize() >= headerBytes + frames * frameBytes; });
    }
};
} // namespace zarqtest
