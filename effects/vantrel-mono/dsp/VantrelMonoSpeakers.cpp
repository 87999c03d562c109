/*
 * Keeps one constant speaker row per output count it supports and returns a copy of the row that
 * matches the count. Each row gives every speaker's place on the plane and the output channel it
 * feeds, how many speakers are in use, and the dry channels, of which the first numDryChannels
 * count. Array entries past these counts are zero-filled.
 */
#include "VantrelMonoSpeakers.h"

namespace
{
using Speakers = VantrelMonoSpeakers;

// Speaker numbers in the comments are the layouts' own; the rows list them in channel order.
constexpr Speakers eight { { { { -0.27f, 0.65f, 0 },     // 0
                               { 0.27f, 0.65f, 1 },      // 1
                               { -0.65f, 0.27f, 2 },     // 6
                               { 0.65f, 0.27f, 3 },      // 7
                               { -0.65f, -0.27f, 4 },    // 2
                               { 0.65f, -0.27f, 5 },     // 5
                               { -0.27f, -0.65f, 6 },    // 3
                               { 0.27f, -0.65f, 7 } } }, // 4
                           8,
                           { 0, 1 },
                           2 };

// Five to seven outputs share these places; the dry input goes to the centre speaker's channel.
constexpr Speakers sixOutputs { { { { -0.35f, 0.62f, 0 },  // 0
                                    { 0.35f, 0.62f, 1 },   // 1
                                    { 0.0f, 0.707f, 2 },   // 2
                                    { -0.66f, -0.34f, 4 }, // 3
                                    { 0.66f, -0.34f, 5 },  // 4
                                    {} } },
                                5,
                                { 2, 0 },
                                1 };

// Same places as the six-output row but with no LFE gap: channels run 0 to 4, and the centre
// speaker, listed last here, takes channel 4 and the dry input.
constexpr Speakers fiveOutputs { { { { -0.35f, 0.62f, 0 },  // 0
                                     { 0.35f, 0.62f, 1 },   // 1
                                     { -0.66f, -0.34f, 2 }, // 3
                                     { 0.66f, -0.34f, 3 },  // 4
                                     { 0.0f, 0.707f, 4 },   // 2
                                     {} } },
                                 5,
                                 { 4, 0 },
                                 1 };

// The four corners at ±0.5 put each speaker about 0.707 from the listener, the same distance as
// the stereo pair.
constexpr Speakers four { { { { -0.5f, 0.5f, 0 },    // 0
                              { 0.5f, 0.5f, 1 },     // 1
                              { -0.5f, -0.5f, 2 },   // 3
                              { 0.5f, -0.5f, 3 } } }, // 4
                          4,
                          { 0, 1 },
                          2 };

constexpr Speakers stereo { { { { -0.707f, 0.0f, 0 }, { 0.707f, 0.0f, 1 } } }, 2, { 0, 1 }, 2 };

// Both speakers feed channel 0, and the dry input goes there only once (numDryChannels 1), so a
// single output hears both sides summed.
constexpr Speakers summed { { { { -0.707f, 0.0f, 0 }, { 0.707f, 0.0f, 0 } } }, 2, { 0, 0 }, 1 };
} // namespace

VantrelMonoSpeakers VantrelMonoSpeakers::forOutputs(int numOutputs) noexcept
{
    switch (numOutputs)
    {
        case 2: return stereo;
        case 4: return four;
        case 5: return fiveOutputs;
        case 6: return sixOutputs;
        case 8: return eight;
        // Counts 1, 3, 7 and above 8 land here, and so do zero and negative counts.
        default: return summed;
    }
}
