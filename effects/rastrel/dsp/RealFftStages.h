#pragma once

#include <cstdint>

/**
    The stages of the real FFT. A row of N = 2^M reals is read as N/2 complex points and given a
    complex transform of order a = M - 1: a bit-reversed reorder fused with the first radix-2
    stage (which halves), one radix-2 or radix-4 stage so that the rest divide into radix-8
    stages, the radix-8 stages (recursively over eight sub-blocks for long rows, so inner stages
    stay in cache), and the split stage that turns the complex result into the real spectrum.
    Spans count complex points; a stride is the step through the cosine table of order M that
    gives one unit of e^(-2 pi i / 2^a).
*/
namespace rastrel::fft
{
/** Bit-reversed reorder of 2^a complex points, each pair landing at 2m, 2m + 1 combined as
    (z_p + z_(p + 2^(a-1)))·scale and (z_p - z_(p + 2^(a-1)))·scale. a >= 2. */
void scbitrevR2(float* data, long a, const std::int16_t* bitReverseTable, float scale);

/** Radix-2 stage from span 2 to span 4 (twiddles 1 and -i). */
void bfR2(float* data, long a);

/** Radix-4 stage from span 2 to span 8 (its twiddles 1, -i, e^(-i pi/4), e^(-3i pi/4) are
    constants, so `span` must be 2). */
void bfR4(float* data, long a, long span);

/** `stages` radix-8 stages over the whole block, span growing eightfold each time. */
void bfstages(float* data, long a, const float* cosineTable, long stride, long span, long stages);

/** The same stages, from complex order 12 on as eight recursive sub-transforms and one last stage. */
void fftrecurs(float* data, long a, const float* cosineTable, long stride, long span, long stages);

/** Turns the halved complex transform of a row of order M (M >= 3) into its packed real spectrum. */
void frstage(float* data, long M, const float* cosineTable);

/** Closed-form transform of 8 reals. */
void rfft4pt(float* data);

/** Closed-form transform of 16 reals. */
void rfft8pt(float* data);
} // namespace rastrel::fft
