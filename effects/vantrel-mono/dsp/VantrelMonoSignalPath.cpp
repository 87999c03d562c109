/*
 * A mono spatialiser. It reads channel 0, writes it into a circular delay line, and moves one
 * virtual source toward the pad's target, with glides and a circular motion layered on top. The
 * wet signal is spread over the speaker layout picked for the output count, and the dry part goes
 * to the layout's dry channels. After each block the source position is published through atomics
 * for the editor. The layout comes from prepare, so process follows it.
 */
#include "VantrelMonoSignalPath.h"

#include "dsp/VantrelTables.h"

#include "engine/NormalisedValue.h"

#include <algorithm>

// Sizing the line here gives process a buffer even before prepare runs.
VantrelMonoSignalPath::VantrelMonoSignalPath()
{
    line.assign((size_t) getLineLength(), 0.0f);
}

void VantrelMonoSignalPath::prepare(double hostRate, int numOutputs)
{
    // The line is cleared and the write index restarted only when prepareRate reports true. The
    // speaker layout is rebuilt on every call.
    if (prepareRate(hostRate))
    {
        line.assign((size_t) getLineLength(), 0.0f);
        writeIndex = 0;
    }
    speakers = VantrelMonoSpeakers::forOutputs(numOutputs);
}

void VantrelMonoSignalPath::setXPos(float v) noexcept
{
    // Maps 0..1 onto -1..1, so 0 gives -1, 0.5 gives 0 and 1 gives 1. setTarget takes both axes,
    // so each setter passes the other axis's last target.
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
    // With no channel or no frame, the buffers and the state stay as they were.
    if (numChannels < 1 || numFrames < 1)
        return;

    const auto& t = VantrelTables::get();
    const auto b = forBlock(bypassed);
    // The write index wraps by masking. For example, with mask 1023, index 1023 steps to 0.
    VantrelSource::LineStep at { writeIndex, b.mask, b.length };
    // Channels past maxChannels are not written in the loop; they are zero-filled after it.
    const int written = std::min(numChannels, VantrelMonoSpeakers::maxChannels);
    float* const input = channels[0];

    // Locals for the block: the stores into the line and the channels cannot touch them.
    VantrelSource s = source;
    VantrelGlides g = glides;
    const VantrelMonoSpeakers layout = speakers;
    float* const samples = line.data();

    for (int n = 0; n < numFrames; ++n)
    {
        const float in = input[n];

        s.follow(b.followingCoefficient);
        g.step(b);
        s.place(VantrelTables::entry(g.phase), b.circleAmplitude, t);

        // The index moves before the read, so each frame's input lands in a fresh slot.
        at.w = (at.w + 1) & at.mask;
        const float heard = s.hear(in, samples, at, g.variation, b.amplitudeVariation, g.mix * b.linearGain, t);
        const float wet = g.mix * heard;

        // Cleared every frame, so a channel with neither dry feed nor speaker gets silence.
        // Speakers add with += so two speakers on one channel sum.
        float out[VantrelMonoSpeakers::maxChannels] = {};
        const float dry = (1.0f - g.mix) * in;
        for (int k = 0; k < layout.numDryChannels; ++k)
            out[layout.dryChannels[(size_t) k]] = dry;
        const float x = s.x(), y = s.y(), level = s.level();
        for (int k = 0; k < layout.numSpeakers; ++k)
        {
            const auto& speaker = layout.speakers[(size_t) k];
            // A speaker's share is the source level times its closeness on each axis, so it falls
            // off with distance in x and in y.
            out[speaker.channel] +=
                wet * (level * VantrelSource::closeness(x, speaker.x) * VantrelSource::closeness(y, speaker.y));
        }

        for (int ch = 0; ch < written; ++ch)
            channels[ch][n] = out[ch];
    }

    for (int ch = written; ch < numChannels; ++ch)
        std::fill(channels[ch], channels[ch] + numFrames, 0.0f);

    // The block's locals become the state the next block starts from.
    source = s;
    glides = g;
    writeIndex = at.w;
    publishPosition();
}

void VantrelMonoSignalPath::publishPosition() noexcept
{
    // Relaxed stores carry single values only. X maps -1..1 onto 0..1. Y is flipped, so y = 1
    // shows as 0 and y = -1 shows as 1.
    shownX.store(source.x() * 0.5f + 0.5f, std::memory_order_relaxed);
    shownY.store(0.5f - source.y() * 0.5f, std::memory_order_relaxed);
}

// A null pointer skips that axis.
void VantrelMonoSignalPath::getPosition(float* x, float* y) const noexcept
{
    if (x != nullptr)
        *x = shownX.load(std::memory_order_relaxed);
    if (y != nullptr)
        *y = shownY.load(std::memory_order_relaxed);
}
