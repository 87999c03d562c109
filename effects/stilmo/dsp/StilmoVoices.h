#pragma once

#include "engine/SurroundGains.h"

#include <cstdint>

class SharedRandom;

/**
    The 128 loop voices of the Stilmo effect. Voice k reads the held capture at its position
    pos[k] (samples from the write index, kept in double) moving by speed[k] per sample, loops
    between its begin and end under a linear envelope (fade in from a restart, fade out when it
    passes its end), and on each restart draws a new loop from Begin, End and Random Dur and a new
    place among the outputs. Places glide toward their targets on a fixed grid of samples.

    Audio thread only, apart from construction. The tables are redrawn at the top of a block
    (StilmoSignalPath), so every draw happens in sample order on the audio thread: with the same
    seed, the same values and the same input, the output does not depend on the host's blocks.
*/
class StilmoVoices
{
public:
    static constexpr int numVoices = 128;
    static constexpr int numSlots = 8;
    /** Samples between two glide steps of the places. */
    static constexpr int glideGrid = 64;

    /** What the voices draw from, fixed for a block. Fractions of the capture for the loop. */
    struct Draws
    {
        float begin = 0.0f;
        float end = 1.0f;
        /** Random Dur as set (0: every loop is exactly Begin..End) and its width as a fraction. */
        float randomDur = 0.0f;
        float width = 0.0f;
        int64_t length = 1024;
        float pitch = 0.0f;
        float pitchOffset = 0.0f;
        float randomPitch = 0.0f;
        float stereo = 1.0f;
        int outputs = 2;
        bool stereoInput = false;
    };

    StilmoVoices() noexcept { reset(1024); }

    /** Every voice silent, inactive, at position 0 with speed 1 and the loop 0..L - 1024; no
        loops; every place in the centre (slot 1). */
    void reset(int64_t length) noexcept;

    /** Fade steps per sample: +up for a fade-in, -up for a fade-out (applies from the next fade). */
    void setEnvelopeStep(float up) noexcept;
    float envelopeStep() const noexcept { return up; }

    // Tables, for the voices below the loop count (drawBegins, drawEnds, drawSpeeds) or all 128
    // (drawPlaces). The voices keep playing; a loop change reaches them at their next turn.
    void drawBegins(const Draws& d, SharedRandom& random) noexcept;
    void drawEnds(const Draws& d, SharedRandom& random) noexcept;
    void drawSpeeds(const Draws& d, SharedRandom& random) noexcept;
    void drawPlaces(const Draws& d, SharedRandom& random) noexcept;
    /** The places jump to their targets (a new output layout). */
    void snapPlaces() noexcept;
    /** One glide step of the places toward their targets, for the gains of the `numSums` wet sums
        a layout writes (the others are not heard; a new layout snaps), each moved gain taken
        into its sum as takeSumGains would. */
    void glidePlaces(int numSums, bool stereoInput) noexcept;
    /** Sets the per-voice gains of the wet sums a layout writes from the current places. */
    void takeSumGains(int numSums, bool stereoInput) noexcept;

    /** The number of loops, 0..128. New voices get new tables and places and start from their
        begin with a fade-in (a voice still fading out finishes its fade first); voices above the
        count fade out and stop. */
    void setLoopCount(int n, const Draws& d, SharedRandom& random) noexcept;
    int loopCount() const noexcept { return loops; }

    /** The voices the renderer visits: one more than the highest voice that is active or not yet
        silent. Counted at the top of a block. */
    int countSounding() noexcept;
    int sounding() const noexcept { return numSounding; }

    /** After a capture length change: loops at their begins, other voices wrapped into 0..L; a
        position a state just restored (with the capture it belongs to) stays. */
    void moveToBegins(int64_t length) noexcept;

    /** A phase request: every sounding voice fades out over `frames` samples without restarting. */
    void startPhaseFade(int frames) noexcept;
    /** The end of that block: the voices move to their begins (reset) or a random place in their
        loop (random, which wins when both are asked) and fade in over `frames` samples. */
    void endPhaseFade(bool reset, bool random, int frames, SharedRandom& generator) noexcept;
    bool isPhaseFading() const noexcept { return phaseFading; }

    /**
        One sample of every sounding voice: moves, runs the envelope, restarts voices whose
        fade-out ended, reads the capture's frames (StilmoCapture's layout: one channel, or two
        interleaved for a stereo input, and the guard frame) at (w + floor(p)) & mask with linear
        interpolation and adds each voice times its sum gains into sums[0 .. numSums - 1].
    */
    template <int numSums, bool stereoInput>
    void render(const float* frames, uint64_t w, uint64_t mask, float* sums, const Draws& d,
                SharedRandom& random) noexcept; // StilmoVoiceRender.h

    // For the state, the view and tests.
    double position(int k) const noexcept { return pos[k]; }
    /** p brought into 0 .. L: positions that differ by L read the same frames. */
    static double withinCapture(double p, int64_t length) noexcept;
    /** A position from outside (a loaded state), brought into 0 .. L: positions that differ by L
        read the same frames, and the renderer relies on positions never being negative. A voice
        that a loop count change then starts resumes there rather than at its begin. */
    void setPosition(int k, double p, int64_t length) noexcept;
    /** The restored positions have been taken up (the top of a block, after the loop count). */
    void forgetRestoredPositions() noexcept;
    double speed(int k) const noexcept { return speeds[k]; }
    double begin(int k) const noexcept { return begins[k]; }
    double end(int k) const noexcept { return ends[k]; }
    float level(int k) const noexcept { return env[k]; }
    bool isActive(int k) const noexcept { return active[k] != 0; }
    const AmplSurround& targetPlace(int k, int channel) const noexcept { return target[channel][k]; }

private:
    static constexpr int lanes = 4;

    void restart(int k, const Draws& d, SharedRandom& random) noexcept;
    void drawPlace(int k, const Draws& d, SharedRandom& random) noexcept;
    /** The rare turns of voices k .. k + 3 whose lanes are set in `turning`: a fade-out that
        ended (silence, and a restart when active) or a loop end reached at full level. */
    void turn(int k, int turning, const Draws& d, SharedRandom& random) noexcept;

    // Voice k is lane k % 4 of group k / 4 wherever the renderer reads four voices at once.
    alignas(32) double pos[numVoices];
    alignas(32) double speeds[numVoices];
    alignas(32) double begins[numVoices];
    alignas(32) double ends[numVoices];
    alignas(16) float env[numVoices];
    alignas(16) float steps[numVoices];
    /** -1 for an active voice, 0 for one that fades out and stops. */
    alignas(16) int32_t active[numVoices];
    /** Set by setPosition until the next block has taken the position up. */
    bool restoredPosition[numVoices] = {};
    /** [0] the left (or only) channel's places, [1] the right channel's. */
    AmplSurround target[2][numVoices];
    AmplSurround current[2][numVoices];
    /** Gain of voice k in wet sum s (see takeSumGains): [s][k] for a mono input, [s][2k + c] for
        channel c of a stereo input, so four gains load at once either way. */
    alignas(16) float sumGains[numSlots][2 * numVoices];

    int loops = 0;
    int numSounding = 0;
    float up = 0.002f;
    bool phaseFading = false;
};
