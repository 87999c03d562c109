#pragma once

#include <cstdint>

/** Table construction and lookup shared by the FFT's files. */
namespace rastrel::fft
{
/** Cosine table of order M: entry i = cos(2 pi i / N) for i = 0 .. N/4 (entry N/4 exactly 0);
    the sines come from the same table read backwards, sin(2 pi i / N) = entry N/4 - i. */
void fftCosInit(long M, float* table);

/** Bit-reverse table of half-order h = M / 2: its 2^(h-1) entries are their own h - 1 lowest bits
    reversed (one entry 0 when M < 4). */
void fftBRInit(long M, std::int16_t* table);

float* cosineTableOf(long M);
std::int16_t* bitReverseTableOf(long halfOrder);
} // namespace rastrel::fft
