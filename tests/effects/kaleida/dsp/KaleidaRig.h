#pragma once

#include "dsp/KaleidaSignalPath.h"

#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kaleidatest
{
constexpr double pi = 3.14159265358979323846;
/** What a slot holds before the path runs: never a value the path writes. */
constexpr float untouched = 12345.0f;

/** A seeded path with its own output slots (eight, each its own memory). */
struct Rig
{
    explicit Rig(uint64_t seed = 1) : random(seed), path(random) {}

    SharedRandom random;
    KaleidaSignalPath path;
    std::array<std::vector<float>, 8> slots;

    /**
        Runs in0 (and in1 for two inputs) through the path in blocks of `block` frames; the slots
        are filled with `untouched` first. `eachBlock` (if set) runs after every block, with the
        index of the frame that follows it.
    */
    void render(const std::vector<float>& in0, const std::vector<float>* in1 = nullptr, int block = 512,
                const std::function<void(int)>& eachBlock = {})
    {
        const int n = (int) in0.size();
        for (auto& s : slots)
            s.assign((size_t) n, untouched);
        for (int start = 0; start < n; start += block)
        {
            float* pointers[8];
            for (int k = 0; k < 8; ++k)
                pointers[k] = slots[(size_t) k].data() + start;
            KaleidaSignalPath::Block b;
            b.in0 = in0.data() + start;
            b.in1 = in1 != nullptr ? in1->data() + start : nullptr;
            b.slots = pointers;
            b.numFrames = std::min(block, n - start);
            path.process(b);
            if (eachBlock)
                eachBlock(start + b.numFrames);
        }
    }

    /** Runs `frames` frames of silence one frame at a time, calling `eachFrame` after each. */
    void step(int frames, const std::function<void(int)>& eachFrame)
    {
        std::vector<float> zeros(1, 0.0f);
        float out[8][1];
        float* pointers[8];
        for (int k = 0; k < 8; ++k)
            pointers[k] = out[k];
        for (int f = 0; f < frames; ++f)
        {
            KaleidaSignalPath::Block b;
            b.in0 = zeros.data();
            b.slots = pointers;
            b.numFrames = 1;
            path.process(b);
            eachFrame(f);
        }
    }
};

/** A fragment start seen frame by frame: a voice's countdown set up again. */
struct Start
{
    int frame;
    int voice;
    int64_t distance;
    double ratio;
    bool mainSource;
};

/** The starts of `frames` frames of silence, one frame at a time. */
inline std::vector<Start> startsOver(Rig& rig, int frames)
{
    std::vector<Start> starts;
    int64_t before[4];
    for (int v = 0; v < 4; ++v)
        before[v] = rig.path.voice(v).countdown;
    rig.step(frames, [&](int f) {
        for (int v = 0; v < 4; ++v)
        {
            const KaleidaVoice& voice = rig.path.voice(v);
            if (voice.countdown > before[v])
                starts.push_back({ f, v, voice.distance, voice.ratio, voice.mainSource });
            before[v] = voice.countdown;
        }
    });
    return starts;
}

/** Every value lies within low..high (give or take `slack`) and the draws reach both ends of
    the range (within `reach` of its width). */
inline void expectWithinAndSpread(const std::vector<double>& values, double low, double high, double slack,
                                  double reach, const std::string& what)
{
    ASSERT_FALSE(values.empty()) << what;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    EXPECT_GE(*lowest, low - slack) << what;
    EXPECT_LE(*highest, high + slack) << what;
    EXPECT_LE(*lowest, low + reach * (high - low)) << what;
    EXPECT_GE(*highest, high - reach * (high - low)) << what;
}

/** Uniform noise of amplitude `amplitude`, from its own seed. */
inline std::vector<float> noise(int n, float amplitude, uint64_t seed = 5)
{
    MyRandom r(seed);
    std::vector<float> v((size_t) n);
    for (auto& x : v)
        x = amplitude * (2.0f * r.next() - 1.0f);
    return v;
}

inline std::vector<float> sine(int n, double hz, double rate, float amplitude = 0.5f)
{
    std::vector<float> v((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = amplitude * (float) std::sin(2.0 * pi * hz * i / rate);
    return v;
}

/** Frequency of a roughly periodic signal from its rising zero crossings in [from, to). */
inline double crossingFrequency(const std::vector<float>& x, int from, int to, double rate)
{
    int first = -1, last = -1, count = 0;
    for (int i = std::max(from, 1); i < to; ++i)
        if (x[(size_t) i - 1] < 0.0f && x[(size_t) i] >= 0.0f)
        {
            if (first < 0)
                first = i;
            last = i;
            ++count;
        }
    return count < 2 ? 0.0 : (count - 1) * rate / (last - first);
}

inline float peak(const std::vector<float>& x, int from, int to)
{
    float p = 0.0f;
    for (int i = from; i < to; ++i)
        p = std::max(p, std::fabs(x[(size_t) i]));
    return p;
}
} // namespace kaleidatest
