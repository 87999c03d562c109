#pragma once

/**
    What the Vantrel panel's source pad reads from the effect at every editor tick. The effect
    implements it; the panel reaches it through MyEffect, never through the processor's class.
*/
class VantrelDisplayFeed
{
public:
    virtual ~VantrelDisplayFeed() = default;

    /** Positions of the two sources that the last processed sample left, in pad units (0..1, y
        downwards). Any thread. */
    virtual void GetPosition(float* x1, float* y1, float* x2, float* y2) = 0;
};
