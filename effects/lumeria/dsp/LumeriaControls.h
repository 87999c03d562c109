#pragma once

#include "LumeriaChannel.h"

#include <array>

/**
    What one channel's parameter rows set on its LumeriaChannel (their DSP setters, with
    normalised values): Gain and Pass/Reject at once; High and Low are held, and applyMovedEdges
    gives a moved pair to the channel together, once after all of a block's setters.

    Audio thread, or where no block runs beside.
*/
class LumeriaChannelControls
{
public:
    /** `channel` outlives this. */
    explicit LumeriaChannelControls(LumeriaChannel& channel) noexcept : channel(&channel) {}

    void setGain(float v) noexcept;
    void setHigh(float v) noexcept { high = v; edgesMoved = true; }
    void setLow(float v) noexcept { low = v; edgesMoved = true; }
    void setReject(float v) noexcept { channel->setReject(v >= 0.5f); }

    /** The edges to the channel, if a setter moved one since the last call. */
    void applyMovedEdges() noexcept
    {
        if (! edgesMoved)
            return;
        edgesMoved = false;
        channel->setEdges(high, low);
    }

private:
    LumeriaChannel* channel;
    float high = 0.0f;
    float low = 0.0f;
    bool edgesMoved = false;
};

/** The DSP object of a Lumeria table with `NumChannels` channels: the Mix the block reads and each
    channel's controls. */
template <int NumChannels>
struct LumeriaControls
{
    /** Mix as last set (normalised). */
    float mix = 1.0f;
    std::array<LumeriaChannelControls, NumChannels> channels;

    void setMix(float v) noexcept { mix = v; }

    /** Channel `c`'s setter `set`, for the rows. */
    template <void (LumeriaChannelControls::*set)(float) noexcept, int c>
    void setOnChannel(float v) noexcept
    {
        (channels[c].*set)(v);
    }

    /** Each channel's moved edges, in channel order. */
    void applyMovedEdges() noexcept
    {
        for (auto& c : channels)
            c.applyMovedEdges();
    }
};
