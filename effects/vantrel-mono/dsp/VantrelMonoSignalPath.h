#pragma once

#include "VantrelMonoSpeakers.h"

#include "dsp/VantrelGlides.h"
#include "dsp/VantrelSettings.h"
#include "dsp/VantrelSource.h"

#include <atomic>
#include <cstdint>
#include <vector>

/**
    One virtual source on a plane around the listener at the origin (x -1 left .. +1 right, y -1
    back .. +1 front), fed by one input channel. The source circles around its base point, follows
    a moved base point with a one-pole lag, is heard through one delay line whose length grows
    with its distance (4 samples at the listener), is attenuated by that distance, and is spread
    over the speakers of the output count (VantrelMonoSpeakers) by its closeness to each. The wet
    signal is scaled by the smoothed mix twice (once after the line, once per speaker feed), the
    dry input by 1 - mix. Gain, Mix, the variations, Following Time, Circle Amplitude and Circle
    Frequency, the rate rules and their getters are VantrelSettings', shared with Vantrel.

    Threads: the setters, prepare() and process() belong to the audio thread (the processor hands
    values over at the top of a block); prepare() may replace the line and must not overlap
    process(). getPosition() may be called from any thread. process() allocates nothing and takes
    no lock, whatever the block length.
*/
class VantrelMonoSignalPath : public VantrelSettings
{
public:
    /** A silent line of 16384 samples, conversions at 44100 Hz, eight-speaker layout. */
    VantrelMonoSignalPath();

    /**
        Rates at or below 22000 Hz (or unusable ones) keep the line and the stored rate and convert
        at 44100 Hz; a rate other than the stored one replaces the line (16384 samples up to
        48 kHz, 32768 up to 96 kHz, else 65536), which starts silent. The following coefficient
        and the circle step are recomputed for the conversion rate. `numOutputs` chooses the
        speakers. Smoothed values, the circle and the source's place carry over.
    */
    void prepare(double hostRate, int numOutputs);

    /**
        Processes `numFrames` frames in place: channel 0 is the input, channels 0 to
        `numChannels` - 1 receive the outputs of the layout chosen by prepare() (a channel beyond
        the layout's is written silent). Any block length. `bypassed`: the mix glides to 0 (the
        dry input) at 0.0005 a sample and back when it ends; the line and the motion keep running.
    */
    void process(float* const* channels, int numChannels, int numFrames, bool bypassed) noexcept;

    // Normalised values of this path's own parameters, clipped to 0..1 (NaN read as 0).
    /** Target x = (v - 0.5)·2 plane units. */
    void setXPos(float v) noexcept;
    /** Target y = (v - 0.5)·2 plane units. */
    void setYPos(float v) noexcept;

    /** Where the last processed sample left the source, in pad units: x = X·0.5 + 0.5,
        y = 0.5 - Y·0.5 (front up). (0.5, 0.5) before the first block. Any thread. */
    void getPosition(float* x, float* y) const noexcept;

private:
    void publishPosition() noexcept;

    VantrelSource source;
    std::vector<float> line; ///< getLineLength() samples
    VantrelMonoSpeakers speakers = VantrelMonoSpeakers::forOutputs(VantrelMonoSpeakers::maxChannels);

    float xTarget = 0.0f, yTarget = 0.0f;
    VantrelGlides glides;
    uint64_t writeIndex = 0;

    std::atomic<float> shownX { 0.5f };
    std::atomic<float> shownY { 0.5f };
};
