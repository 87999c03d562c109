#pragma once

#include <cstdint>

/**
    What the Stilmo panel's waveform view reads from the effect at every editor tick. The effect
    implements it; the panel reaches it through MyEffect, never through the processor's class.
    Message thread.
*/
class StilmoDisplayFeed
{
public:
    virtual ~StilmoDisplayFeed() = default;

    /** The latest `count` envelope points (0..1, oldest first) into `points`. */
    virtual void getWave(float* points, int64_t count, bool latest) = 0;
    /** The places of the playing voices as fractions of the capture buffer, and their number. */
    virtual const float* getPhases() = 0;
    virtual int getNumLoop() = 0;
};
