#pragma once

/**
    What the Kaleida panel's fragment views read from the effect at every editor tick. The effect
    implements it; the panel reaches it through MyEffect, never through the processor's class.
    Any thread may call it; the values are for display only.
*/
class KaleidaDisplayFeed
{
public:
    virtual ~KaleidaDisplayFeed() = default;

    /** The fragment on show for output channel `channel` (0: left, else right): where it starts
        and ends as fractions 0..1 of the view (how far behind the write head), and the Envelope
        value 0..1. True when it reads the main input; false when it reads the second source,
        which the view shows as silence. Null pointers are skipped. */
    virtual bool getPhaseParam(int channel, float* start, float* end, float* envelope) const = 0;
};
