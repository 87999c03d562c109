#pragma once

/**
    What the Rastrel panel's level meter and spectrum display read from the effect at every editor
    tick. The effect implements it; the panel reaches it through MyEffect, never through the
    processor's class. Message thread.
*/
class RastrelDisplayFeed
{
public:
    virtual ~RastrelDisplayFeed() = default;

    /** The wet level: -1 when no block ran since the last call, else (20 log10 peak, or -50 for
        silence) / 50 + 1, clipped to 0..1. */
    virtual float getVuMeter() = 0;
    /** The power of the output's newest bins, `*count` of them; null when there is none. The buffer
        stays valid until the next call. */
    virtual float* getSpectrum(long* count) = 0;
};
