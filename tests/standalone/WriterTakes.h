#pragma once

// What the tests of the record writer share: feeding a take and stopping it as the user does.

#include "MyAudioWriter.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace zarqtest
{
/** Feeds `frames` frames of rampSample shifted by `offset` to a running take, in device-sized blocks. */
inline void pushRamp(MyAudioWriter& writer, int frames, int offset, int block = 512)
{
    const int channels = writer.getNumChannels();
    juce::AudioBuffer<float> buffer(channels, block);
    for (int start = 0; start < frames; start += block)
    {
        const int n = juce::jmin(block, frames - start);
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < n; ++k)
                buffer.setSample(c, k, rampSample(c, start + k + offset));
        writer.push(buffer.getArrayOfReadPointers(), n);
    }
}

/** A device's thread: pushes `blocks` blocks of `block` frames to a take, one every `period` by
    the clock whether or not anything is written; frame i of channel c is sample(c, i). */
class DeviceFeeder
{
public:
    DeviceFeeder(MyAudioWriter& writer, int blocks, int block, std::chrono::microseconds period,
                 SampleAt sample = rampSample)
        : thread([&writer, blocks, block, period, sample = std::move(sample), this] {
              juce::AudioBuffer<float> buffer(writer.getNumChannels(), block);
              auto next = std::chrono::steady_clock::now();
              for (int i = 0; i < blocks; ++i)
              {
                  for (int c = 0; c < buffer.getNumChannels(); ++c)
                      for (int k = 0; k < block; ++k)
                          buffer.setSample(c, k, sample(c, (juce::int64) i * block + k));
                  writer.push(buffer.getArrayOfReadPointers(), block);
                  pushedBlocks = i + 1;
                  next += period;
                  std::this_thread::sleep_until(next);
              }
          })
    {
    }
    ~DeviceFeeder() { join(); }
    void join()
    {
        if (thread.joinable())
            thread.join();
    }

    /** Blocks pushed so far. */
    std::atomic<int> pushedBlocks { 0 };

private:
    std::thread thread;
};

/** True when frames [from, from + n) of `contents` hold rampSample shifted by `offset`. */
inline ::testing::AssertionResult holdsTake(const SoundFileContents& contents, int from, int n, int offset, float tolerance = 0.0f)
{
    if (! contents.ok)
        return ::testing::AssertionFailure() << "unreadable file";
    if (contents.samples.getNumSamples() < from + n)
        return ::testing::AssertionFailure() << "only " << contents.samples.getNumSamples() << " frames";
    for (int c = 0; c < contents.samples.getNumChannels(); ++c)
        for (int k = 0; k < n; ++k)
            if (std::abs(contents.samples.getSample(c, from + k) - rampSample(c, k + offset)) > tolerance)
                return ::testing::AssertionFailure() << "channel " << c << " frame " << from + k;
    return ::testing::AssertionSuccess();
}

/** Runs `during` whenever a take's file is about to be opened, for as long as it lives: what the
    device does while a slow disk holds the opening. */
class WhileOpening
{
public:
    explicit WhileOpening(std::function<void()> during) { MyAudioWriter::beforeOpening() = std::move(during); }
    ~WhileOpening() { MyAudioWriter::beforeOpening() = nullptr; }
};

/** Holds the writing thread of every take back from its next round of writing until released,
    for at most `limitMs`: the FIFO fills as if the disk or the computer could not keep up. */
class WritingGate
{
public:
    explicit WritingGate(int limitMs = 10000)
    {
        MyAudioWriter::beforeEachRound() = [this, limitMs] {
            reached = true;
            if (! open.wait(limitMs))
                timedOut = true;
        };
    }
    ~WritingGate()
    {
        open.signal();
        MyAudioWriter::beforeEachRound() = nullptr;
    }
    void release() { open.signal(); }

    std::atomic<bool> reached { false }, timedOut { false };

private:
    juce::WaitableEvent open { true };
};
} // namespace zarqtest
