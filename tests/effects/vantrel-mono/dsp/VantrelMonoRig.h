#pragma once

#include "dsp/VantrelMonoSignalPath.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantrelmonotest
{
constexpr double pi = 3.14159265358979323846;
/** Gain value of 0 dB: the path's linear gain is then 2. */
constexpr float zeroDb = 8.0f / 9.0f;
/** What a channel holds before the path runs: never a value the path writes. */
constexpr float untouched = 12345.0f;

/** A path and the channels it processes in place; channel 0 carries the input. */
struct Rig
{
    std::unique_ptr<VantrelMonoSignalPath> path = std::make_unique<VantrelMonoSignalPath>();
    std::vector<std::vector<float>> channels;

    /** A path at `rate` with `outputs` channels; the source stands still where it is put (no
        circle, shortest following lag), full mix, 0 dB. */
    Rig(double rate, int outputs)
    {
        path->setCircleAmplitude(0.0f);
        path->setCircleFrequency(0.5f);
        path->setFollowingTime(0.0f);
        path->setMix(1.0f);
        path->setGain(zeroDb);
        path->prepare(rate, outputs);
        channels.resize((size_t) outputs);
    }

    /** Runs `input` through the path in blocks of `block` frames; the outputs stay in `channels`. */
    void render(const std::vector<float>& input, int block = 512, bool bypassed = false)
    {
        const int n = (int) input.size();
        channels[0] = input;
        for (size_t c = 1; c < channels.size(); ++c)
            channels[c].assign((size_t) n, untouched);
        std::vector<float*> pointers(channels.size());
        for (int start = 0; start < n; start += block)
        {
            for (size_t c = 0; c < channels.size(); ++c)
                pointers[c] = channels[c].data() + start;
            path->process(pointers.data(), (int) pointers.size(), std::min(block, n - start), bypassed);
        }
    }

    /** Silence long enough for every glide (variation and distance at 0.0001 a sample) to arrive. */
    void settle() { render(std::vector<float>(400000, 0.0f), 4096); }
};

/** Noise in -1..1 from a fixed seed. */
inline std::vector<float> noise(size_t n, uint32_t seed = 1)
{
    std::vector<float> v(n);
    for (auto& s : v)
    {
        seed = seed * 1664525u + 1013904223u;
        s = (float) (seed >> 8) / 8388608.0f - 1.0f;
    }
    return v;
}
} // namespace vantrelmonotest
