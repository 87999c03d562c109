/*
 * Turns a position into speaker gains using table-driven rings. applyRing clips and scales p, sets
 * each speaker of the layout to the floor, finds the segment y falls in and writes the two
 * cross-fade gains over that floor. The public functions choose a layout from n and draw random
 * positions. CorrectAmplSurround scales gains that were already written.
 */
#include "SurroundGains.h"

#include "MyNumeric.h"
#include "MyRandom.h"

#include <initializer_list>

namespace
{
/**
    One ring layout: segment s covers scaled positions from bounds[s - 1] up to below bounds[s];
    inside it t = (y - offsets[s]) / divisor (the distance from the previous speaker) goes to
    gainT[s] and 1 - t to gainOneMinusT[s].
*/
struct RingLayout
{
    int numBounds;
    float scale;
    float bounds[8];
    float offsets[9];
    float divisors[9];
    int gainT[9];
    int gainOneMinusT[9];
    int numSpeakers;
    int speakers[8];
};

// For p = 0.3, y = 2.4 lies in segment 5 (bounds 1 to 3), so t = (2.4 - 1) / 2 = 0.7: gain 7 gets
// 0.7 and gain 2 gets 0.3. Segments 0 and 8 both pair gains 3 and 4, which closes the ring.
constexpr RingLayout octoLayout {
    8, 8.0f,
    { -7, -5, -3, -1, 1, 3, 5, 7 },
    { -9, -7, -5, -3, -1, 1, 3, 5, 7 },
    { 2, 2, 2, 2, 2, 2, 2, 2, 2 },
    { 3, 1, 6, 0, 2, 7, 5, 4, 3 },
    { 4, 3, 1, 6, 0, 2, 7, 5, 4 },
    8, { 0, 1, 2, 3, 4, 5, 6, 7 }
};

constexpr RingLayout quadLayout {
    4, 4.0f,
    { -3, -1, 1, 3 },
    { -5, -3, -1, 1, 3 },
    { 2, 2, 2, 2, 2 },
    { 3, 0, 2, 4, 3 },
    { 4, 3, 0, 2, 4 },
    4, { 0, 2, 3, 4 }
};

// The centre speaker (gain 1) sits at y = 0, so the two middle segments are one unit wide.
constexpr RingLayout fiveLayout {
    5, 4.0f,
    { -3, -1, 0, 1, 3 },
    { -5, -3, -1, 0, 1, 3 },
    { 2, 2, 1, 1, 2, 2 },
    { 3, 0, 1, 2, 4, 3 },
    { 4, 3, 0, 1, 2, 4 },
    5, { 0, 1, 2, 3, 4 }
};

void applyRing(const RingLayout& layout, float p, float* gains)
{
    const float y = layout.scale * Clip(-1.0f, 1.0f, p);

    // The floor is written first, so the two cross-fade writes replace it on their speakers. Gain
    // slots outside the layout's speaker list are not touched, such as slot 1 for the quad layout.
    for (int i = 0; i < layout.numSpeakers; ++i)
        gains[layout.speakers[i]] = kSurroundFloor;

    // When y is at or above the last bound, s ends at numBounds and picks the extra last entry,
    // the segment that closes the ring.
    int s = 0;
    while (s < layout.numBounds && y >= layout.bounds[s])
        ++s;

    const float t = (y - layout.offsets[s]) / layout.divisors[s];
    gains[layout.gainT[s]] = t;
    gains[layout.gainOneMinusT[s]] = 1.0f - t;
}

/** A position within +-width from a uniform draw u in [0, 1): 1 - 2u lies in (-1, 1]. */
float positionWithin(float width, float u)
{
    // With u in [0, 1), the result lies in (-width, width] after width is clipped to 0..1.
    return Clip(0.0f, 1.0f, width) * (1.0f - 2.0f * u);
}
} // namespace

void GetAmplOcto(float p, float* g0, float* g1, float* g2, float* g3, float* g4, float* g5, float* g6, float* g7)
{
    float gains[8];
    applyRing(octoLayout, p, gains);

    float* outputs[8] = { g0, g1, g2, g3, g4, g5, g6, g7 };
    for (int i = 0; i < 8; ++i)
        if (outputs[i] != nullptr)
            *outputs[i] = gains[i];
}

void GetAmplSurroundAt(float p, int n, AmplSurround* gains)
{
    if (gains == nullptr)
        return;

    float* g = gains->gains;
    // n of 5 to 7 takes the five-speaker layout. Any n below 4, zero and negatives included, takes
    // the plain pan, which writes only gains 0 and 2.
    if (n >= 8)
        applyRing(octoLayout, p, g);
    else if (n == 4)
        applyRing(quadLayout, p, g);
    else if (n >= 5)
        applyRing(fiveLayout, p, g);
    else
    {
        g[2] = (Clip(-1.0f, 1.0f, p) + 1.0f) / 2.0f;
        g[0] = 1.0f - g[2];
    }
}

void GetAmplSurround(float width, int n, AmplSurround* gains)
{
    GetAmplSurroundAt(positionWithin(width, Rand()), n, gains);
}

void GetAmplSSurround(float width, int n, AmplSurround* first, AmplSurround* second)
{
    GetAmplSurroundAt(positionWithin(width, Rand()), n, first);
    GetAmplSurroundAt(positionWithin(width, Rand()), n, second);
}

void GetAmplSurround(float width, int n, AmplSurround* gains, SharedRandom& random)
{
    GetAmplSurroundAt(positionWithin(width, random.next()), n, gains);
}

void GetAmplSSurround(float width, int n, AmplSurround* first, AmplSurround* second, SharedRandom& random)
{
    GetAmplSurroundAt(positionWithin(width, random.next()), n, first);
    GetAmplSurroundAt(positionWithin(width, random.next()), n, second);
}

void CorrectAmplSurround(AmplSurround* first, AmplSurround* second)
{
    // Every one of the eight slots is divided, including slots the layout never wrote; a null
    // record is skipped.
    for (AmplSurround* record : { first, second })
        if (record != nullptr)
            for (float& g : record->gains)
                g /= 1.414f;
}
