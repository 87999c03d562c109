/*
 * Holds the process-wide sample rate and delay-buffer length, small clamping and range
 * conversions, and locale-independent formatting and parsing of one float. mySprintf and mySscanf
 * wrap each C library call in a ScopedClassicLocale, so the calling thread uses the "C" locale
 * only for that one call.
 */
#include "MyNumeric.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

std::atomic<float> fSampleRate { 44100.0f };
std::atomic<std::int64_t> BufferSize { 0 };

namespace
{
locale_t classicLocale() noexcept
{
    // Created once, on first use, as a function-local static. A null result from newlocale makes
    // ScopedClassicLocale leave the thread's locale alone.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

/**
    Switches only the calling thread to the "C" locale for one printf/scanf call, so a host
    that sets a comma-decimal locale process-wide cannot change the texts (uselocale takes
    no lock and allocates nothing).
*/
class ScopedClassicLocale
{
public:
    ScopedClassicLocale() noexcept
    {
        if (const auto loc = classicLocale())
            previous = uselocale(loc);
    }

    ~ScopedClassicLocale()
    {
        if (previous != static_cast<locale_t>(nullptr))
            uselocale(previous);
    }

    ScopedClassicLocale(const ScopedClassicLocale&) = delete;
    ScopedClassicLocale& operator=(const ScopedClassicLocale&) = delete;

private:
    // Stays null unless uselocale has switched the thread, so the destructor restores only what
    // the constructor changed.
    locale_t previous = static_cast<locale_t>(nullptr);
};
} // namespace

void SetUtilSampleRate(long rate)
{
    fSampleRate = static_cast<float>(rate);
}

void SetBufferSize(long samples)
{
    BufferSize = static_cast<std::int64_t>(samples);
}

float Clip(float lo, float hi, float x) noexcept
{
    if (!(x >= lo)) // also catches NaN
        return lo;
    if (hi < x)
        return hi;
    return x;
}

double ConvertRange(double x, double min, double max) noexcept
{
    return x * (max - min) + min;
}

float ConvertToFloat(double v, double min, double max) noexcept
{
    if (v == 2147483647.0)
        return 1.0f;
    if (v == 2147483648.0)
        return 0.0f;
    return static_cast<float>((v - min) / (max - min));
}

int FloatToIndexPopup(float x, int n) noexcept
{
    // Rounds to the nearest item. For n = 4, x = 0.5 gives 3 * 0.5 + 0.5 = 2.0, item 2, and x =
    // 0.49 gives 1.97, item 1. n = 1 always gives 0.
    const float position = static_cast<float>(n - 1) * Clip(0.0f, 1.0f, x) + 0.5f;
    return static_cast<int>(position);
}

void mySprintf(char* text, const char* format, float x)
{
    if (text == nullptr)
        return;

    char buffer[kMaxValueText];
    buffer[0] = '\0';

    if (format != nullptr)
    {
        ScopedClassicLocale classic;
        if (std::snprintf(buffer, sizeof(buffer), format, static_cast<double>(x)) < 0)
            buffer[0] = '\0';
    }

    // Only the first comma is replaced, and a comma written by the format itself is replaced as
    // well.
    if (char* comma = std::strchr(buffer, ','))
        *comma = '.';

    std::memcpy(text, buffer, std::strlen(buffer) + 1);
}

int mySscanf(const char* text, const char* format, float* x)
{
    if (text == nullptr || format == nullptr || x == nullptr)
        return 0;

    ScopedClassicLocale classic;
    const int count = std::sscanf(text, format, x);
    return count < 0 ? 0 : count; // EOF on an empty text counts as nothing read
}
