#include "VantrelSignalPath.h"

#include "VantrelTables.h"
#include "VantrelValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double lowestOwnRate = 22000.0; // at or below it the conversions run at 44100 Hz
constexpr float substituteRate = 44100.0f;
constexpr int64_t constructionLineLength = 16384;

constexpr float variationGlide = 0.0001f;
constexpr float mixGlide = 0.0005f;
constexpr float distanceGlide = 0.0001f;
constexpr float levelGlide = 0.001f;
constexpr float shortestDelay = 4.0f;

constexpr int lastEntry = VantrelTables::size - 1;
constexpr float tableLength = (float) VantrelTables::size;

/** One wrap each way, as the circle never moves more than a table length per sample. */
inline float wrapPhase(float p) noexcept
{
    if (p >= tableLength)
        p -= tableLength;
    if (p < 0.0f)
        p += tableLength;
    return p;
}

/** Table entry of a wrapped phase: one that rounds up to the table length is entry 0. */
inline int phaseEntry(float p) noexcept
{
    const int i = (int) p;
    return i >= VantrelTables::size ? 0 : i;
}

inline float closeness(float a, float b) noexcept
{
    return 1.0f - std::min(std::fabs(a - b), 1.0f);
}
} // namespace

VantrelSignalPath::VantrelSignalPath()
{
    lineLength = constructionLineLength;
    allocateLines();
    sources[0].x = -0.5f;
    sources[1].x = 0.5f;
    publishPositions();
    recomputeRateDependent();
    setGain(0.0f);
}

int64_t VantrelSignalPath::lineLengthForRate(double rate) noexcept
{
    if (rate <= 48000.0)
        return 16384;
    if (rate <= 96000.0)
        return 32768;
    return 65536;
}

void VantrelSignalPath::prepare(double hostRate)
{
    if (! std::isfinite(hostRate) || hostRate <= lowestOwnRate)
    {
        conversionRate = substituteRate;
    }
    else
    {
        conversionRate = (float) (long) hostRate;
        if (hostRate != storedRate)
        {
            storedRate = hostRate;
            lineLength = lineLengthForRate(hostRate);
            allocateLines();
            writeIndex = 0;
        }
    }
    recomputeRateDependent();
}

void VantrelSignalPath::allocateLines()
{
    for (auto& s : sources)
        s.line.assign((size_t) lineLength, 0.0f);
}

void VantrelSignalPath::recomputeRateDependent() noexcept
{
    setFollowingTime(followingTime);
    setCircleFrequency(circleFrequency);
}

void VantrelSignalPath::setGain(float v) noexcept
{
    float g = 0.0f;
    FloatToGainVantrelDSP(v, &g);
    linearGain = 2.0f * g;
}

void VantrelSignalPath::setFollowingTime(float v) noexcept
{
    followingTime = v;
    FloatToSpeedVantrelDSP(v, &followingCoefficient, conversionRate);
}

void VantrelSignalPath::setCircleFrequency(float v) noexcept
{
    circleFrequency = v;
    float rate = 0.0f;
    FloatToHzVantrelDSP(v, &rate, conversionRate);
    phaseIncrement = 2048.0f * rate;
}

void VantrelSignalPath::setXPos(float v) noexcept
{
    xPos = v;
    updateTargets();
}

void VantrelSignalPath::setYPos(float v) noexcept
{
    yPos = v;
    updateTargets();
}

void VantrelSignalPath::setSeparation(float v) noexcept
{
    separation = v;
    updateTargets();
}

void VantrelSignalPath::updateTargets() noexcept
{
    sources[0].targetX = 2.0f * (xPos - 0.5f * separation - 0.5f);
    sources[1].targetX = 2.0f * (xPos + 0.5f * separation - 0.5f);
    sources[0].targetY = sources[1].targetY = 2.0f * (yPos - 0.5f);
}

namespace
{
/** What one source contributes to one sample. */
struct Heard
{
    float left, right, sample;
};

/** Distance, level, delay and speaker weights of source `s` at its current position; writes
    `input` into its line at `w` and reads the delayed sample. */
inline Heard hear(float x, float y, float& distance, float& level, float* line, float input, uint64_t w,
                  uint64_t mask, float length, float variation, float amplitudeVariation, float scale,
                  const VantrelTables& t) noexcept
{
    const int di = std::min((int) ((x * x + y * y) * 2048.0f), lastEntry);
    const float d = t.root[(size_t) di];
    distance += (d - distance) * distanceGlide;

    const int li = std::min((int) (d * amplitudeVariation * tableLength), lastEntry);
    level += (t.attenuation[(size_t) li] - level) * levelGlide;

    float delay = std::max(variation * distance * length + 1.0f, shortestDelay);
    if (delay >= length)
        delay = length - 1.0f;

    const float yWeight = closeness(y, 0.0f) * level;
    Heard h;
    h.left = closeness(x, -VantrelSignalPath::speakerX) * yWeight;
    h.right = closeness(x, VantrelSignalPath::speakerX) * yWeight;

    line[w] = input;
    const auto r = VantrelSignalPath::readPosition(w, delay, length, mask);
    const float a = line[r.index];
    h.sample = (a + (line[(r.index + 1) & mask] - a) * r.fraction) * scale;
    return h;
}
} // namespace

void VantrelSignalPath::process(const float* in0, const float* in1, float* out0, float* out1, int numFrames,
                                bool bypassed) noexcept
{
    const auto& t = VantrelTables::get();
    const float mixTo = bypassed ? 0.0f : mixTarget;
    const uint64_t mask = (uint64_t) lineLength - 1;
    const float length = (float) lineLength;
    const float c = followingCoefficient;
    const float radius = circleAmplitude;
    const float gain = linearGain;
    const float av = amplitudeVariation;
    uint64_t w = writeIndex;

    Source& s1 = sources[0];
    Source& s2 = sources[1];
    float* line1 = s1.line.data();
    float* line2 = s2.line.data();

    for (int n = 0; n < numFrames; ++n)
    {
        const float x0 = in0[n];
        const float x1 = in1 != nullptr ? in1[n] : 0.0f;

        s1.baseX += (s1.targetX - s1.baseX) * c;
        s1.baseY += (s1.targetY - s1.baseY) * c;
        s2.baseX += (s2.targetX - s2.baseX) * c;
        s2.baseY += (s2.targetY - s2.baseY) * c;
        smoothedVariation += (vantrelVariation - smoothedVariation) * variationGlide;
        smoothedMix += (mixTo - smoothedMix) * mixGlide;

        phase1 = wrapPhase(phase1 + phaseIncrement);
        const float phase2 = wrapPhase(phase1 + phaseOffset);
        const int e1 = phaseEntry(phase1);
        const int e2 = phaseEntry(phase2);
        s1.x = t.sine[(size_t) e1] * radius + s1.baseX;
        s1.y = t.cosine[(size_t) e1] * radius + s1.baseY;
        s2.x = t.sine[(size_t) e2] * radius + s2.baseX;
        s2.y = t.cosine[(size_t) e2] * radius + s2.baseY;

        w = (w + 1) & mask;
        const float scale = smoothedMix * gain;
        const Heard h1 = hear(s1.x, s1.y, s1.distance, s1.level, line1, x0, w, mask, length, smoothedVariation, av,
                              scale, t);
        const Heard h2 = hear(s2.x, s2.y, s2.distance, s2.level, line2, x1, w, mask, length, smoothedVariation, av,
                              scale, t);

        const float dry = 1.0f - smoothedMix;
        out0[n] = dry * x0 + h1.left * h1.sample + h2.left * h2.sample;
        out1[n] = dry * x1 + h1.right * h1.sample + h2.right * h2.sample;
    }

    writeIndex = w;
    publishPositions();
}

void VantrelSignalPath::publishPositions() noexcept
{
    shownPosition[0].store(sources[0].x * 0.5f + 0.5f, std::memory_order_relaxed);
    shownPosition[1].store(0.5f - sources[0].y * 0.5f, std::memory_order_relaxed);
    shownPosition[2].store(sources[1].x * 0.5f + 0.5f, std::memory_order_relaxed);
    shownPosition[3].store(0.5f - sources[1].y * 0.5f, std::memory_order_relaxed);
}

void VantrelSignalPath::getPosition(float* x1, float* y1, float* x2, float* y2) const noexcept
{
    float* out[] = { x1, y1, x2, y2 };
    for (int k = 0; k < 4; ++k)
        if (out[k] != nullptr)
            *out[k] = shownPosition[k].load(std::memory_order_relaxed);
}
