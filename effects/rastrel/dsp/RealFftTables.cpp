#include "RealFft.h"
#include "RealFftTables.h"

#include <cmath>
#include <cstddef>
#include <new>

namespace rastrel
{
namespace
{
constexpr long orderCount = 64;
constexpr long halfOrderCount = 32;

// Empty until fftInit builds an entry; plain pointers, see the lock contract in RealFft.h.
float* UtblArray[orderCount] = {};
std::int16_t* BRLowArray[halfOrderCount] = {};

std::int16_t* newBitReverseTable(long M)
{
    const long h = M / 2;
    const std::size_t entries = M < 4 ? 1 : std::size_t { 1 } << (h - 1);
    auto* table = new (std::nothrow) std::int16_t[entries];
    if (table != nullptr)
        fft::fftBRInit(M, table);
    return table;
}
} // namespace

namespace fft
{
void fftCosInit(long M, float* table)
{
    const std::size_t quarter = (std::size_t { 1 } << M) / 4;
    const double n = static_cast<double>(std::size_t { 1 } << M);
    constexpr double twoPi = 6.283185307179586476925;

    table[0] = 1.0f;
    if (M >= 3)
        for (std::size_t i = 1; i < quarter; ++i)
            table[i] = static_cast<float>(std::cos(twoPi * static_cast<double>(i) / n));
    table[quarter] = 0.0f; // for M <= 1 the table is this one entry
}

void fftBRInit(long M, std::int16_t* table)
{
    if (M < 4)
    {
        table[0] = 0;
        return;
    }
    const long bits = M / 2 - 1;
    for (long i = 0; i < (1L << bits); ++i)
    {
        long reversed = 0;
        for (long j = 0; j < bits; ++j)
            if ((i >> j) & 1)
                reversed |= 1L << (bits - 1 - j);
        table[i] = static_cast<std::int16_t>(reversed);
    }
}

float* cosineTableOf(long M)
{
    return UtblArray[M];
}

std::int16_t* bitReverseTableOf(long halfOrder)
{
    return BRLowArray[halfOrder];
}
} // namespace fft

int fftInit(long M)
{
    if (static_cast<unsigned long>(M) >= static_cast<unsigned long>(orderCount))
        return 1;
    if (UtblArray[M] != nullptr)
        return 0;

    int result = 0;
    // N/4 + 1 floats: the quarter wave and its end point.
    const std::size_t cosineEntries = (std::size_t { 1 } << M) / 4 + 1;
    UtblArray[M] = new (std::nothrow) float[cosineEntries];
    if (UtblArray[M] == nullptr)
        result = 2;
    else
        fft::fftCosInit(M, UtblArray[M]);
    if (M <= 1)
        return result;

    // The table of half-order M/2 is kept for the complex transform of order M; the real
    // transform reads the one of the complex transform below it, (M - 1)/2.
    if (BRLowArray[M / 2] == nullptr)
    {
        BRLowArray[M / 2] = newBitReverseTable(M);
        if (BRLowArray[M / 2] == nullptr)
            result = 2;
    }
    if (M <= 2)
        return result;

    if (BRLowArray[(M - 1) / 2] == nullptr)
    {
        BRLowArray[(M - 1) / 2] = newBitReverseTable(M - 1);
        if (BRLowArray[(M - 1) / 2] == nullptr)
            return 2;
    }
    return result;
}

void fftFree()
{
    for (long h = halfOrderCount - 1; h >= 0; --h)
    {
        delete[] BRLowArray[h];
        BRLowArray[h] = nullptr;
    }
    for (long M = orderCount - 1; M >= 0; --M)
    {
        delete[] UtblArray[M];
        UtblArray[M] = nullptr;
    }
}

const float* fftCosineTable(long M)
{
    return static_cast<unsigned long>(M) < static_cast<unsigned long>(orderCount) ? UtblArray[M] : nullptr;
}

std::mutex& fftTablesLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace rastrel
