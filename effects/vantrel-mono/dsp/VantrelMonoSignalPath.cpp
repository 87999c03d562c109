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
    line.assign((size_t) settings.lineLength(), 0.0f);
}

void VantrelMonoSignalPath::prepare(double hostRate, int numOutputs)
{
    if (settings.prepare(hostRate))
    {
        line.assign((size_t) settings.lineLength(), 0.0f);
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
    VantrelSource::LineStep at { writeIndex, (uint64_t) settings.lineLength() - 1,
                                   (float) settings.lineLength() };

    const int written = std::min(numChannels, VantrelMonoSpeakers::maxChannels);
    float* const input = channels[0];

    // Locals for the block: the stores into the line and the channels cannot touch them.
    VantrelSource s = source;
    float* const samples = line.data();
    float phaseNow = phase;
    float variationNow = smoothedVariation;
    float mixNow = smoothedMix;
    const VantrelMonoSpeakers layout = speakers;

    for (int n = 0; n < numFrames; ++n)
    {
        const float in = input[n];

        s.follow(c);
        variationNow += (variation - variationNow) * VantrelSettings::variationGlide;
        mixNow += (mixTo - mixNow) * VantrelSettings::mixGlide;

        phaseNow = VantrelTables::wrap(phaseNow + increment);
        s.place(VantrelTables::entry(phaseNow), radius, t);

        at.w = (at.w + 1) & at.mask;
        const float wet = mixNow * s.hear(in, samples, at, variationNow, av, mixNow * gain, t);

        float out[VantrelMonoSpeakers::maxChannels] = {};
        const float dry = (1.0f - mixNow) * in;
        for (int k = 0; k < layout.numDryChannels; ++k)
            out[layout.dryChannels[(size_t) k]] = dry;
        const float x = s.x(), y = s.y(), level = s.level();
        for (int k = 0; k < layout.numSpeakers; ++k)
        {
            const auto& speaker = layout.speakers[(size_t) k];
            out[speaker.channel] += wet * (level * closeness(x, speaker.x) * closeness(y, speaker.y));
        }

        for (int ch = 0; ch < written; ++ch)
            channels[ch][n] = out[ch];
    }

    for (int ch = written; ch < numChannels; ++ch)
        std::fill(channels[ch], channels[ch] + numFrames, 0.0f);

    source = s;
    phase = phaseNow;
    smoothedVariation = variationNow;
    smoothedMix = mixNow;
    writeIndex = at.w;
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
