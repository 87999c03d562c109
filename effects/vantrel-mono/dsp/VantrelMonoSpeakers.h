#pragma once

#include <array>

/**
    The speakers the mono moving source is spread over, by output count: where each stands on the
    plane (x -1 left .. +1 right, y -1 back .. +1 front), which output channel it feeds, and which
    channels carry the dry input. Channels of the count that no speaker feeds stay silent.

    Counts with a row of their own: 2, 4, 5, 6 (channel 3, the LFE, silent) and 8; from 5 to 7
    outputs the speakers share one set of places. Any other count (1, 3, 7, more than 8) has no
    channel order for its speakers: the two front speakers of the stereo row both feed channel 0.
*/
struct VantrelMonoSpeakers
{
    static constexpr int maxSpeakers = 8;
    static constexpr int maxChannels = 8;

    struct Speaker
    {
        float x, y;
        int channel;
    };

    std::array<Speaker, maxSpeakers> speakers {};
    int numSpeakers = 0;
    std::array<int, 2> dryChannels {};
    int numDryChannels = 0;

    static VantrelMonoSpeakers forOutputs(int numOutputs) noexcept;
};
