#include "RealFft.h"

#include "RealFftStages.h"
#include "RealFftTables.h"

#include <cstddef>

namespace rastrel
{
namespace
{
/** The complex transform of a row of order M >= 5 and its split into the real spectrum. */
void transformLongRow(float* row, long M, const float* cosineTable, const std::int16_t* bitReverseTable)
{
    using namespace fft;
    const long a = M - 1;
    constexpr long stride = 2; // e^(-2 pi i / (N/2)) is every second entry of the order-M table
    constexpr long recursionFrom = 13;

    scbitrevR2(row, a, bitReverseTable, 0.5f);

    // One stage of radix 2 or 4 leaves a number of radix-2 steps that radix-8 stages cover.
    long span = 2;
    switch ((M - 2) % 3)
    {
        case 1: bfR2(row, a); span = 4; break;
        case 2: bfR4(row, a, 2); span = 8; break;
        default: break;
    }
    const long stages = (M - 2) / 3;
    if (M < recursionFrom)
        bfstages(row, a, cosineTable, stride, span, stages);
    else
        fftrecurs(row, a, cosineTable, stride, span, stages);

    frstage(row, M, cosineTable);
}

void rffts1(float* data, long M, long rows, const float* cosineTable, const std::int16_t* bitReverseTable)
{
    const std::size_t n = std::size_t { 1 } << M;
    for (long r = 0; r < rows; ++r)
    {
        float* row = data + static_cast<std::size_t>(r) * n;
        switch (M)
        {
            case 0: break;
            case 1:
            {
                const float x0 = row[0], x1 = row[1];
                row[0] = x0 + x1;
                row[1] = x0 - x1;
                break;
            }
            case 2:
            {
                const float s02 = row[0] + row[2], s13 = row[1] + row[3];
                const float d02 = row[0] - row[2], d31 = row[3] - row[1];
                row[0] = s02 + s13;
                row[1] = s02 - s13;
                row[2] = d02;
                row[3] = d31;
                break;
            }
            case 3: fft::rfft4pt(row); break;
            case 4: fft::rfft8pt(row); break;
            default: transformLongRow(row, M, cosineTable, bitReverseTable); break;
        }
    }
}
} // namespace

void rffts(float* data, long M, long rows)
{
    // Orders below 5 use closed forms and no table (they may not be built).
    if (M < 5)
    {
        rffts1(data, M, rows, nullptr, nullptr);
        return;
    }
    rffts1(data, M, rows, fft::cosineTableOf(M), fft::bitReverseTableOf((M - 1) / 2));
}
} // namespace rastrel
