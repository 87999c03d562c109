#pragma once

// StilmoVoices::render, the inner loop of the Stilmo signal path, for the file that runs it.
//
// Four voices at a time in SSE2 lanes, in voice order, sample after sample: positions in double
// (two pairs), levels, steps and sum gains in floats. The rare turns (a fade-out that ended, a
// loop end reached) leave the lanes for StilmoVoices::turn, in voice order, so the random draws
// of restarts come in the same order whatever the host's blocks.

#include "StilmoVoices.h"

#include <emmintrin.h>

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
