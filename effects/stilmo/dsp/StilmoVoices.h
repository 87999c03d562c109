#pragma once

#include "engine/SurroundGains.h"

#include <cstdint>

#include <emmintrin.h>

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
        a layout writes (the others are not heard; a new layout snaps), then takeSumGains. */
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

    /** After a capture length change: loops at their begins, other voices wrapped into 0..L. */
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
                SharedRandom& random) noexcept;

    // For the state, the view and tests.
    double position(int k) const noexcept { return pos[k]; }
    /** p brought into 0 .. L: positions that differ by L read the same frames. */
    static double withinCapture(double p, int64_t length) noexcept;
    /** A position from outside (a loaded state), brought into 0 .. L: positions that differ by L
        read the same frames, and the renderer relies on positions never being negative. */
    void setPosition(int k, double p, int64_t length) noexcept;
    double speed(int k) const noexcept { return speeds[k]; }
    double begin(int k) const noexcept { return begins[k]; }
    double end(int k) const noexcept { return ends[k]; }
    float level(int k) const noexcept { return env[k]; }
    bool isActive(int k) const noexcept { return active[k] != 0; }
    const AmplSurround& targetPlace(int k, int channel) const noexcept { return target[channel][k]; }
    const AmplSurround& currentPlace(int k, int channel) const noexcept { return current[channel][k]; }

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

template <int numSums, bool stereoInput>
void StilmoVoices::render(const float* frames, uint64_t w, uint64_t mask, float* sums, const Draws& d,
                          SharedRandom& random) noexcept
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i wrap = _mm_set1_epi32((int32_t) mask);
    const __m128i start = _mm_set1_epi32((int32_t) (w & mask));
    __m128 acc[numSums];
    for (int n = 0; n < numSums; ++n)
        acc[n] = zero;

    const bool fadingForPhase = phaseFading;
    const int groups = (numSounding + lanes - 1) / lanes;
    for (int g = 0; g < groups; ++g)
    {
        const int k = g * lanes;
        __m128 e = _mm_load_ps(env + k);
        const __m128 act = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(active + k)));
        const __m128 live = _mm_or_ps(_mm_cmpneq_ps(e, zero), act);
        if (_mm_movemask_ps(live) == 0)
            continue;
        const __m128 s = _mm_load_ps(steps + k);

        __m128d p0 = _mm_add_pd(_mm_load_pd(pos + k), _mm_load_pd(speeds + k));
        __m128d p1 = _mm_add_pd(_mm_load_pd(pos + k + 2), _mm_load_pd(speeds + k + 2));

        int turning = 0;
        if (fadingForPhase)
        {
            // Fading for a phase request: no restart and no end test.
            e = _mm_max_ps(zero, _mm_min_ps(one, _mm_add_ps(e, _mm_and_ps(s, live))));
        }
        else
        {
            // Live voices below full level fade; the others keep their level (1, or 0 when silent).
            const __m128 fading = _mm_and_ps(_mm_cmpneq_ps(e, one), live);
            if (_mm_movemask_ps(fading) != 0)
            {
                e = _mm_min_ps(_mm_add_ps(e, _mm_and_ps(s, fading)), one);
                turning = _mm_movemask_ps(_mm_cmplt_ps(e, zero));
            }
            // Live and not fading: at full level, where the end test runs.
            const __m128 steady = _mm_andnot_ps(fading, live);
            if (_mm_movemask_ps(steady) != 0)
            {
                const __m128d out0 =
                    _mm_or_pd(_mm_cmpge_pd(p0, _mm_load_pd(ends + k)), _mm_cmplt_pd(p0, _mm_load_pd(begins + k)));
                const __m128d out1 = _mm_or_pd(_mm_cmpge_pd(p1, _mm_load_pd(ends + k + 2)),
                                               _mm_cmplt_pd(p1, _mm_load_pd(begins + k + 2)));
                const __m128 outside = _mm_shuffle_ps(_mm_castpd_ps(out0), _mm_castpd_ps(out1), _MM_SHUFFLE(2, 0, 2, 0));
                const __m128 stopped = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(act), _mm_setzero_si128()));
                turning |= _mm_movemask_ps(_mm_and_ps(steady, _mm_or_ps(outside, stopped)));
            }
        }
        _mm_store_pd(pos + k, p0);
        _mm_store_pd(pos + k + 2, p1);
        _mm_store_ps(env + k, e);
        if (turning != 0)
        {
            turn(k, turning, d, random);
            p0 = _mm_load_pd(pos + k);
            p1 = _mm_load_pd(pos + k + 2);
            e = _mm_load_ps(env + k);
        }

        // Positions are never negative, so truncation is floor(p). A sounding voice stays within
        // a few L; a silent one in a group that sounds moves on unheard, and whatever its index
        // it is masked into the capture.
        const __m128i whole0 = _mm_cvttpd_epi32(p0);
        const __m128i whole1 = _mm_cvttpd_epi32(p1);
        const __m128 fraction = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(p0, _mm_cvtepi32_pd(whole0))),
                                              _mm_cvtpd_ps(_mm_sub_pd(p1, _mm_cvtepi32_pd(whole1))));
        alignas(16) uint32_t i[lanes];
        _mm_store_si128(reinterpret_cast<__m128i*>(i),
                        _mm_and_si128(_mm_add_epi32(start, _mm_unpacklo_epi64(whole0, whole1)), wrap));

        // Frames i and i + 1 of each voice lie side by side (the guard frame follows the last).
        if constexpr (stereoInput)
        {
            const __m128 x0 = _mm_loadu_ps(frames + 2 * (size_t) i[0]);
            const __m128 x1 = _mm_loadu_ps(frames + 2 * (size_t) i[1]);
            const __m128 x2 = _mm_loadu_ps(frames + 2 * (size_t) i[2]);
            const __m128 x3 = _mm_loadu_ps(frames + 2 * (size_t) i[3]);
            // Voices 0 and 1 as L0 R0 L1 R1, then voices 2 and 3.
            const __m128 a01 = _mm_movelh_ps(x0, x1);
            const __m128 b01 = _mm_movehl_ps(x1, x0);
            const __m128 a23 = _mm_movelh_ps(x2, x3);
            const __m128 b23 = _mm_movehl_ps(x3, x2);
            const __m128 v01 = _mm_mul_ps(_mm_add_ps(a01, _mm_mul_ps(_mm_sub_ps(b01, a01), _mm_unpacklo_ps(fraction, fraction))),
                                          _mm_unpacklo_ps(e, e));
            const __m128 v23 = _mm_mul_ps(_mm_add_ps(a23, _mm_mul_ps(_mm_sub_ps(b23, a23), _mm_unpackhi_ps(fraction, fraction))),
                                          _mm_unpackhi_ps(e, e));
            const float* gains = &sumGains[0][2 * (size_t) k];
            for (int n = 0; n < numSums; ++n, gains += 2 * numVoices)
                acc[n] = _mm_add_ps(acc[n], _mm_add_ps(_mm_mul_ps(v01, _mm_load_ps(gains)),
                                                       _mm_mul_ps(v23, _mm_load_ps(gains + 4))));
        }
        else
        {
            const auto pair = [frames](uint32_t at) { return reinterpret_cast<const __m64*>(frames + at); };
            const __m128 x01 = _mm_loadh_pi(_mm_loadl_pi(zero, pair(i[0])), pair(i[1]));
            const __m128 x23 = _mm_loadh_pi(_mm_loadl_pi(zero, pair(i[2])), pair(i[3]));
            const __m128 a = _mm_shuffle_ps(x01, x23, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 b = _mm_shuffle_ps(x01, x23, _MM_SHUFFLE(3, 1, 3, 1));
            const __m128 v = _mm_mul_ps(_mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), fraction)), e);
            const float* gains = &sumGains[0][(size_t) k];
            for (int n = 0; n < numSums; ++n, gains += 2 * numVoices)
                acc[n] = _mm_add_ps(acc[n], _mm_mul_ps(v, _mm_load_ps(gains)));
        }
    }
    for (int n = 0; n < numSums; ++n)
    {
        alignas(16) float a[lanes];
        _mm_store_ps(a, acc[n]);
        sums[n] = (a[0] + a[1]) + (a[2] + a[3]);
    }
}
