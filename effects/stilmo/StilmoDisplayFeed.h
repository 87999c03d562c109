#pragma once

/**
    What the Stilmo panel's waveform view reads from the effect at every editor tick. The effect
    implements it; the panel reaches it through MyEffect, never through the processor's class.
    Message thread.
*/
class StilmoDisplayFeed
{
public:
    virtual ~StilmoDisplayFeed() = default;

    /** The capture's 1024 envelope points (0..1, oldest first) into `points`. */
    virtual void getWave(float* points) const noexcept = 0;
    /** The places of the playing voices as fractions of the capture (128 floats), and how many
        of them play. */
    virtual const float* getPhases() noexcept = 0;
    virtual int getNumLoop() const noexcept = 0;
};
