#pragma once

#include "LumeriaFilterMemories.h"

struct CoefsLumeria;

/**
    One channel of the Lumeria band filter, built from an 8th-order elliptic low-pass cascade and
    an 8th-order elliptic high-pass cascade read from CoefsLumeria, row by row as their smoothed
    row indices glide, and a chain of eight one-pole low-passes:
        pass:   x -> low-pass at the High row -> high-pass at the Low row -> chain
        reject: high-pass at the High row on x, plus the chain on the low-pass at the Low row
    with x = gain × input and output = (1 - mix) × input + mix × filtered.

    Rows: an edge value v (0..1) is the row 3 + v (K - 3), K the row ceiling of the rate, so that
    at any rate the top edge sits at 22050 Hz scaled by rate / 44100 (K = 511 up to 44.1 kHz).
    Per sample the gain glides by 0.005, each row by 0.001 and the mix by 0.0005 of the remaining
    distance; the chain's coefficient is the low-pass row target / 512.

    Arithmetic: sections and chain in double precision, smoothers in float. Two channels given the
    same mix values hold the same smoothed mix sample for sample. processPair() runs the two
    channels of a stereo pair together, in the lanes of vectors, with the same results. One
    channel alone runs the stages of successive samples side by side, again with the same results.

    A non-finite input sample would stay in the section memories for good: the caller's guard
    (silenceNonFiniteSamples) keeps it out, and should one get in anyway, process() clears the
    memories at the end of that block, so only that block carries it.

    Thread contract: one thread sets the values and processes (the processor copies its parameter
    values in at the top of a block). Nothing here allocates or locks; the tables are built by the
    constructor.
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

    /** The row ceiling K at a host rate: 511 up to 44100 Hz (and for a rate that is not a finite
        positive number), trunc(ln 1000 / ln(rate / 44.1) × 511) above: 504 at 48 kHz, 459 at
        96 kHz, 421 at 192 kHz. */
    static int rowCeiling(double sampleRate) noexcept;

    /** Takes the rate's row ceiling, re-derives both row targets from the edges set last and
        clears the section and chain memories. The smoothed rows, gain and mix keep their values
        and glide to the new targets. */
    void prepare(double sampleRate) noexcept;

    /** Clears the section and chain memories only. */
    void reset() noexcept;

    /** `numFrames` samples of `input` into `output` (the same buffer allowed). */
    void process(const float* input, float* output, int numFrames) noexcept;

    /** a.process(inputA, outputA) and b.process(inputB, outputB) at once, with the same results,
        bit for bit (the two channels of a stereo pair). `a` and `b` are different channels. */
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

    int getRowCeiling() const noexcept { return rowCeilingK; }
    float getHighRowTarget() const noexcept { return highRow; }
    float getLowRowTarget() const noexcept { return lowRow; }
    float getSmoothedLowPassRow() const noexcept { return lowPassRow; }
    float getSmoothedHighPassRow() const noexcept { return highPassRow; }
    float getSmoothedGain() const noexcept { return gain; }

private:
    static constexpr float gainGlide = 0.005f;
    static constexpr float rowGlide = 0.001f;
    static constexpr float mixGlide = 0.0005f;
    static constexpr float chainScale = 1.0f / 512.0f;

    /** Blocks shorter than this take run(), longer ones runStaggered(). */
    static constexpr int shortestStaggeredBlock = 8;

    // Pass: the low-pass sits at the High edge, the high-pass at the Low edge; reject swaps them.
    float lowPassTarget() const noexcept { return rejecting ? lowRow : highRow; }
    float highPassTarget() const noexcept { return rejecting ? highRow : lowRow; }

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

    const CoefsLumeria& tables;

    // Targets.
    float highEdge, lowEdge;
    float highRow = 400.0f, lowRow = 100.0f;
    float gainTarget = 0.0f;
    float mixTarget = 0.0f;
    bool rejecting = false;
    int rowCeilingK = highestRow;

    // Smoothed values.
    float gain = 0.0f;
    float mix = 0.0f;
    float lowPassRow, highPassRow;

    lumeria::FilterMemories<double> memories {};
};
