#include "VantrelMonoSignalPath.h"

#include "dsp/VantrelTables.h"

#include "engine/NormalisedValue.h"

#include <algorithm>
#include <cmath>

namespace
{
inline float closeness(float a, float b) noexcept
{
    return 1.0f - std::min(std::fabs(a - b), 1.0f);
}
} // namespace

VantrelMonoSignalPath::VantrelMonoSignalPath()
{
    source.allocateLine(settings.lineLength());
}

void VantrelMonoSignalPath::prepare(double hostRate, int numOutputs)
{
    if (settings.prepare(hostRate))
    {
        source.allocateLine(settings.lineLength());
        writeIndex = 0;
    }
    speakers = VantrelMonoSpeakers::forOutputs(numOutputs);
}

void VantrelMonoSignalPath::setXPos(float v) noexcept
{
    xTarget = (sanitiseNormalised(v) - 0.5f) * 2.0f;
    source.setTarget(xTarget, yTarget);
}

void VantrelMonoSignalPath::setYPos(float v) noexcept
{
    yTarget = (sanitiseNormalised(v) - 0.5f) * 2.0f;
    source.setTarget(xTarget, yTarget);
}

void VantrelMonoSignalPath::process(float* const* channels, int numChannels, int numFrames, bool bypassed) noexcept
{
    if (numChannels < 1 || numFrames < 1)
        return;

    const auto& t = VantrelTables::get();
    const float mixTo = bypassed ? 0.0f : settings.mixTarget();
    const float c = settings.followingCoefficient();
    const float radius = settings.circleAmplitude();
    const float gain = settings.linearGain();
    const float av = settings.amplitudeVariation();
    const float variation = settings.vantrelVariation();
    const float increment = settings.phaseIncrement();
    VantrelSource::LineStep line { writeIndex, (uint64_t) settings.lineLength() - 1,
                                   (float) settings.lineLength() };

    const int written = std::min(numChannels, VantrelMonoSpeakers::maxChannels);
    float* const input = channels[0];

    for (int n = 0; n < numFrames; ++n)
    {
        const float in = input[n];

        source.follow(c);
        smoothedVariation += (variation - smoothedVariation) * VantrelSettings::variationGlide;
        smoothedMix += (mixTo - smoothedMix) * VantrelSettings::mixGlide;

        phase = VantrelTables::wrap(phase + increment);
        source.place(VantrelTables::entry(phase), radius, t);

        line.w = (line.w + 1) & line.mask;
        const float wet = smoothedMix * source.hear(in, line, smoothedVariation, av, smoothedMix * gain, t);

        float out[VantrelMonoSpeakers::maxChannels] = {};
        const float dry = (1.0f - smoothedMix) * in;
        for (int k = 0; k < speakers.numDryChannels; ++k)
            out[speakers.dryChannels[(size_t) k]] = dry;
        const float x = source.x(), y = source.y(), level = source.level();
        for (int k = 0; k < speakers.numSpeakers; ++k)
        {
            const auto& s = speakers.speakers[(size_t) k];
            out[s.channel] += wet * (level * closeness(x, s.x) * closeness(y, s.y));
        }

        for (int ch = 0; ch < written; ++ch)
            channels[ch][n] = out[ch];
    }

    for (int ch = written; ch < numChannels; ++ch)
        std::fill(channels[ch], channels[ch] + numFrames, 0.0f);

    writeIndex = line.w;
    publishPosition();
}

void VantrelMonoSignalPath::publishPosition() noexcept
{
    shownX.store(source.x() * 0.5f + 0.5f, std::memory_order_relaxed);
    shownY.store(0.5f - source.y() * 0.5f, std::memory_order_relaxed);
}

void VantrelMonoSignalPath::getPosition(float* x, float* y) const noexcept
{
    if (x != nullptr)
        *x = shownX.load(std::memory_order_relaxed);
    if (y != nullptr)
        *y = shownY.load(std::memory_order_relaxed);
}
