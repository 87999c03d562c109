#pragma once

#include "LumeriaFilterMemories.h"
#include "LumeriaRows.h"

#include <memory>

/**
    One channel of the Lumeria band filter, built from an 8th-order elliptic low-pass cascade and
    an 8th-order elliptic high-pass cascade read from the rate's LumeriaRows, row by row as their
    smoothed row indices glide, and a chain of eight one-pole low-passes:
        pass:   x -> low-pass at the High row -> high-pass at the Low row -> chain
        reject: high-pass at the High row on x, plus the chain on the low-pass at the Low row
    with x = gain × input and output = (1 - mix) × input + mix × filtered.

    Rows: a row sounds alike at every rate (LumeriaRows). An edge value v (0..1) is the row
    r0 + v (511 - r0), held within 3..511, where r0 is the row given to prepare(): 3 unless the
    values' texts name another row for 0 at the rate.
    Per sample the gain glides by 0.005, each row by 0.001 and the mix by 0.0005 of the remaining
    distance; the chain's coefficient is the rows' one at the low-pass row target (at 44.1 kHz the
    target / 512).

    Arithmetic: sections and chain in double precision, smoothers in float. Two channels given the
    same mix values hold the same smoothed mix sample for sample. processPair() runs the two
    channels of a stereo pair together, in the lanes of vectors, with the same results. One
    channel alone runs the stages of successive samples side by side, again with the same results.

    A non-finite input sample would stay in the section memories for good: the caller's guard
    (silenceNonFiniteSamples) keeps it out, and should one get in anyway, process() clears the
    memories at the end of that block, so only that block carries it.

    Thread contract: one thread sets the values and processes (the processor copies its parameter
    values in at the top of a block). Only the constructor and prepare() may allocate or lock (a
    rate's rows, lumeriaRowsAt()): call them off the audio thread.
*/
class LumeriaChannel
{
public:
    static constexpr int lowestRow = 3;
    static constexpr int highestRow = 511;

    /** Where the smoothed rows start at construction. The row targets start at 400 (High) and
        100 (Low); the smoothed gain and mix at 0. */
    struct StartRows
    {
        float lowPass = 100.0f;
        float highPass = 400.0f;
    };

    LumeriaChannel();
    explicit LumeriaChannel(StartRows start);

    /** Takes the rows of `sampleRate` (44.1 kHz's for a rate that is not a finite positive number)
        and `lowestEdgeRow`, the row of edge value 0 (held within 0..511; NaN as 0), re-derives
        both row targets from the edges set last and clears the section and chain memories. The
        smoothed rows, gain and mix keep their values and glide to the new targets. Not on the
        audio thread. */
    void prepare(double sampleRate, float lowestEdgeRow = (float) lowestRow);

    /** Clears the section and chain memories only. */
    void reset() noexcept;

    /** `numFrames` samples of `input` into `output` (the same buffer allowed). */
    void process(const float* input, float* output, int numFrames) noexcept;

    /** a.process(inputA, outputA) and b.process(inputB, outputB) at once, with the same results,
        bit for bit (the two channels of a stereo pair). `a` and `b` are different channels;
        prepared at different rates, they run one after the other. */
    static void processPair(LumeriaChannel& a, LumeriaChannel& b, const float* inputA, const float* inputB,
                            float* outputA, float* outputB, int numFrames) noexcept;

    /** The High and Low edges, normalised (clipped to 0..1, NaN as 0). High below Low is taken as
        it comes: in pass mode nothing then passes. */
    void setEdges(float high, float low) noexcept;
    /** Linear gain target (FloatToLmrGain of the Gain value), limited to 0..+12 dB's factor. */
    void setGain(float linearGain) noexcept;
    void setReject(bool reject) noexcept { rejecting = reject; }
    /** Mix target 0..1 (1 = filtered only); the smoothed mix glides to it. */
    void setMix(float target) noexcept;
    /** Sets the smoothed mix and its target at once (a program recall). */
    void setMixNow(float mix) noexcept;

    float getHighRowTarget() const noexcept { return highRow; }
    float getLowRowTarget() const noexcept { return lowRow; }
    float getSmoothedLowPassRow() const noexcept { return lowPassRow; }
    float getSmoothedHighPassRow() const noexcept { return highPassRow; }
    float getSmoothedGain() const noexcept { return gain; }

private:
    static constexpr float gainGlide = 0.005f;
    static constexpr float rowGlide = 0.001f;
    static constexpr float mixGlide = 0.0005f;

    /** Blocks shorter than this take run(), longer ones runStaggered(). */
    static constexpr int shortestStaggeredBlock = 8;

    // Pass: the low-pass sits at the High edge, the high-pass at the Low edge; reject swaps them.
    float lowPassTarget() const noexcept { return rejecting ? lowRow : highRow; }
    float highPassTarget() const noexcept { return rejecting ? highRow : lowRow; }
    /** The chain's coefficient for the block: at the low-pass row target. */
    double chainCoefficient() const noexcept { return rows->chainCoefficient(lowPassTarget()); }

    /** Sample after sample. */
    template <bool reject>
    void run(const float* input, float* output, int numFrames) noexcept;
    /** run()'s results, about twice as fast, from shortestStaggeredBlock samples on; without
        `gliding` only when settledFor() the block. */
    template <bool reject, bool gliding>
    void runStaggered(const float* input, float* output, int numFrames) noexcept;
    /** Whether no smoothed value would move in a block of `numFrames`. */
    bool settledFor(int numFrames) const noexcept;
    void deriveRows() noexcept;
    void clearMemoriesIfNotFinite() noexcept;

    /** Shared with every channel at the same rate; replaced by prepare() only. */
    std::shared_ptr<const LumeriaRows> rows;

    // Targets.
    float highEdge, lowEdge;
    float highRow = 400.0f, lowRow = 100.0f;
    float gainTarget = 0.0f;
    float mixTarget = 0.0f;
    bool rejecting = false;
    float lowestEdgeRow = (float) lowestRow;

    // Smoothed values.
    float gain = 0.0f;
    float mix = 0.0f;
    float lowPassRow, highPassRow;

    lumeria::FilterMemories<double> memories {};
};
