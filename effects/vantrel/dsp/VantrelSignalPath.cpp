/*
 * Runs the two-source stereo effect: each input channel feeds its own delay line, which one moving
 * source hears, and each source's output is spread onto both speakers by its closeness to them.
 * The position setters only move the sources' targets. process() glides the sources toward those
 * targets, places them on the circle from the shared phase (the second offset by Phase), writes
 * and reads the lines, and mixes wet with dry. It then stores the new state and publishes the
 * positions for the editor. prepare() replaces the lines only when the rate settings require it.
 */
#include "VantrelSignalPath.h"

#include "VantrelTables.h"

#include "engine/NormalisedValue.h"

namespace
{
/** What a source carries to the left and the right speaker: its level × its closeness to each. */
struct SpeakerWeights
{
    float left, right;
};

inline SpeakerWeights weightsOf(const VantrelSource& s) noexcept
{
    // Closeness in y to the speaker line at 0, times the source's level, scales both sides; each
    // side then multiplies in the closeness in x to its own speaker at -speakerX or +speakerX.
    const float yWeight = VantrelSource::closeness(s.y(), 0.0f) * s.level();
    return { VantrelSource::closeness(s.x(), -VantrelSignalPath::speakerX) * yWeight,
             VantrelSource::closeness(s.x(), VantrelSignalPath::speakerX) * yWeight };
}
} // namespace

VantrelSignalPath::VantrelSignalPath()
{
    allocateLines();
    // Start positions in the -1..1 plane, published at once so getPosition has values before the
    // first block.
    sources[0].setPosition(-0.5f, 0.0f);
    sources[1].setPosition(0.5f, 0.0f);
    publishPositions();
}

void VantrelSignalPath::prepare(double hostRate)
{
    if (prepareRate(hostRate))
    {
        allocateLines();
        // The new lines are silent and may have a different length, so the write index restarts at
        // 0 to stay within them.
        writeIndex = 0;
    }
}

void VantrelSignalPath::allocateLines()
{
    for (auto& line : lines)
        line.assign((size_t) getLineLength(), 0.0f);
}

void VantrelSignalPath::setXPos(float v) noexcept
{
    xPos = sanitiseNormalised(v);
    updateTargets();
}

void VantrelSignalPath::setYPos(float v) noexcept
{
    yPos = sanitiseNormalised(v);
    updateTargets();
}

void VantrelSignalPath::setSeparation(float v) noexcept
{
    separation = sanitiseNormalised(v);
    updateTargets();
}

void VantrelSignalPath::setPhase(float v) noexcept
{
    // Centred on 0.5: 0.5 gives no offset, while 0 and 1 give minus or plus half a table between
    // the two sources on the circle.
    phaseOffset = (sanitiseNormalised(v) - 0.5f) * (float) tableSize;
}

void VantrelSignalPath::updateTargets() noexcept
{
    // Maps 0..1 onto -1..1 and sets the sources apart by the separation around xPos; xPos 0.5 with
    // separation 0.5 gives x targets of -0.5 and 0.5.
    const float y = 2.0f * (yPos - 0.5f);
    sources[0].setTarget(2.0f * (xPos - 0.5f * separation - 0.5f), y);
    sources[1].setTarget(2.0f * (xPos + 0.5f * separation - 0.5f), y);
}

void VantrelSignalPath::process(const float* in0, const float* in1, float* out0, float* out1, int numFrames,
                                bool bypassed) noexcept
{
    const auto& t = VantrelTables::get();
    const auto b = forBlock(bypassed);
    VantrelSource::LineStep line { writeIndex, b.mask, b.length };

    // Locals for the block: the stores into lines and outputs cannot touch them.
    VantrelSource s1 = sources[0];
    VantrelSource s2 = sources[1];
    VantrelGlides g = glides;
    float* const line1 = lines[0].data();
    float* const line2 = lines[1].data();

    for (int n = 0; n < numFrames; ++n)
    {
        const float x0 = in0[n];
        // A null second input feeds silence to the second source.
        const float x1 = in1 != nullptr ? in1[n] : 0.0f;

        // The order each sample is: glide the base points, advance the shared glides, then place
        // each source on the circle from the new phase.
        s1.follow(b.followingCoefficient);
        s2.follow(b.followingCoefficient);
        g.step(b);
        s1.place(VantrelTables::entry(g.phase), b.circleAmplitude, t);
        s2.place(VantrelTables::entry(VantrelTables::wrap(g.phase + phaseOffset)), b.circleAmplitude, t);

        // One write index, shared by both lines, advances once a frame and wraps through the mask,
        // since the length is a power of two.
        line.w = (line.w + 1) & line.mask;
        // The wet level follows the gliding mix, so mix changes and bypass both fade with a time
        // constant of about 2000 samples.
        const float scale = g.mix * b.linearGain;
        const float o1 = s1.hear(x0, line1, line, g.variation, b.amplitudeVariation, scale, t);
        const float o2 = s2.hear(x1, line2, line, g.variation, b.amplitudeVariation, scale, t);
        const auto w1 = weightsOf(s1);
        const auto w2 = weightsOf(s2);

        // The dry input stays on its own channel, while each source's wet output goes to both
        // sides by its weights.
        const float dry = 1.0f - g.mix;
        out0[n] = dry * x0 + w1.left * o1 + w2.left * o2;
        out1[n] = dry * x1 + w1.right * o1 + w2.right * o2;
    }

    // Copies the block's state back so the next block continues from it.
    sources[0] = s1;
    sources[1] = s2;
    glides = g;
    writeIndex = line.w;
    publishPositions();
}

void VantrelSignalPath::publishPositions() noexcept
{
    // Maps the -1..1 plane onto 0..1 for display, with y flipped so that +1 shows as 0; the
    // relaxed stores impose no order between the four values.
    shownPosition[0].store(sources[0].x() * 0.5f + 0.5f, std::memory_order_relaxed);
    shownPosition[1].store(0.5f - sources[0].y() * 0.5f, std::memory_order_relaxed);
    shownPosition[2].store(sources[1].x() * 0.5f + 0.5f, std::memory_order_relaxed);
    shownPosition[3].store(0.5f - sources[1].y() * 0.5f, std::memory_order_relaxed);
}

void VantrelSignalPath::getPosition(float* x1, float* y1, float* x2, float* y2) const noexcept
{
    // A null pointer skips its value, so a caller can ask for only some of the coordinates.
    float* out[] = { x1, y1, x2, y2 };
    for (int k = 0; k < 4; ++k)
        if (out[k] != nullptr)
            *out[k] = shownPosition[k].load(std::memory_order_relaxed);
}
