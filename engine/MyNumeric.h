#pragma once

#include "MyRandom.h"

#include <atomic>
#include <cstdint>

/** Sample rate (Hz) used by rate-dependent value conversions; one per process, 44100 until set. */
extern std::atomic<float> fSampleRate;

/** Length in samples of the delay buffers that delay conversions address; one per process, 0 until set. */
extern std::atomic<std::int64_t> BufferSize;

/** Largest text, terminator included, that mySprintf and the value-text functions write. */
constexpr int kMaxValueText = 64;

void SetUtilSampleRate(long rate);
void SetBufferSize(long samples);

/**
    x limited to lo..hi. A NaN x gives lo and infinities give the nearer bound, so a value
    from outside never reaches a table index or the DSP as a non-finite number.
*/
float Clip(float lo, float hi, float x) noexcept;

/** Normalised x mapped onto min..max: x * (max - min) + min. */
double ConvertRange(double x, double min, double max) noexcept;

/**
    v of the range min..max mapped back to 0..1, not clamped.
    The sentinels 2147483647 and 2147483648 give 1 and 0.
*/
float ConvertToFloat(double v, double min, double max) noexcept;

/** Item index 0..n-1 of an n-item choice for normalised x (clipped to 0..1 first). */
int FloatToIndexPopup(float x, int n) noexcept;

/**
    printf-style formatting of one float (passed as a double), always with a point as the
    decimal separator whatever the process locale; the first "," of the result becomes ".".
    Writes at most kMaxValueText characters including the terminator.
*/
void mySprintf(char* text, const char* format, float x);

/** scanf-style read of one float, always with a point as the decimal separator; returns the count read. */
int mySscanf(const char* text, const char* format, float* x);
