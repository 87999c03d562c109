#include "ComputeFFT.h"

#include "RealFft.h"

#include "engine/ScopedFlushDenormals.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace rastrel
{
namespace
{
// Live analysers of the process; guarded by fftTablesLock() with the tables it decides on.
int compteurFFT = 0;

constexpr long mixLength = ComputeFFT::historyLength;

long orderOf(long length)
{
    if (length < ComputeFFT::minLength || length > ComputeFFT::maxLength || (length & (length - 1)) != 0)
        throw std::invalid_argument("ComputeFFT: the length must be a power of two from 32 to 32768");
    long order = 0;
    while ((1L << order) < length)
        ++order;
    return order;
}
} // namespace

ComputeFFT::ComputeFFT(long n)
    : length(n),
      order(orderOf(n)),
      window(std::make_unique<float[]>(static_cast<size_t>(n))),
      work(std::make_unique<float[]>(static_cast<size_t>(n))),
      power(std::make_unique<float[]>(static_cast<size_t>(n))),
      mix(std::make_unique<float[]>(static_cast<size_t>(mixLength))),
      history(historyLength, false)
{
    history.SetNumChannels(1);

    // Hann window shifted by half a sample: symmetric about N/2 - 1/2 and never exactly 0.
    constexpr double twoPi = 6.283185307179586476925;
    const double size = static_cast<double>(static_cast<float>(length));
    for (long i = 0; i < length; ++i)
        window[static_cast<size_t>(i)] =
            static_cast<float>((1.0 - std::cos((static_cast<double>(i) + 0.5) * twoPi / size)) * 0.5);

    // Built and counted together, so a destructor on another thread never frees tables that a
    // constructor has just found in place.
    const std::lock_guard<std::mutex> lock(fftTablesLock());
    if (fftInit(order) != 0)
        throw std::bad_alloc();
    ++compteurFFT;
}

ComputeFFT::~ComputeFFT()
{
    const std::lock_guard<std::mutex> lock(fftTablesLock());
    if (--compteurFFT == 0)
        fftFree();
}

void ComputeFFT::put(const float* samples, unsigned int count) noexcept
{
    // The ring only reads from the pointer.
    float* channels[] = { const_cast<float*>(samples) };
    history.Put(channels, count, false);
}

void ComputeFFT::fillBuffer(const float* samples, long count) noexcept
{
    if (count > 0)
        put(samples, static_cast<unsigned int>(std::min<long>(count, historyLength)));
}

void ComputeFFT::fillBuffer(const float* left, const float* right, long count) noexcept
{
    // Longer blocks go through the mix buffer in pieces; the ring drops what does not fit.
    for (long start = 0; start < count; start += mixLength)
    {
        const long n = std::min(mixLength, count - start);
        for (long i = 0; i < n; ++i)
            mix[static_cast<size_t>(i)] = (left[start + i] + right[start + i]) * 0.5f;
        put(mix.get(), static_cast<unsigned int>(n));
    }
}

float* ComputeFFT::getSpectrum()
{
    const ScopedFlushDenormals noDenormals;

    history.ForceLenght(length);
    float* destination[] = { work.get() };
    history.Get(destination, static_cast<unsigned int>(length), false);

    for (long i = 0; i < length; ++i)
        work[static_cast<size_t>(i)] *= window[static_cast<size_t>(i)];

    rffts(work.get(), order, 1);

    for (long k = 0; k < length / 2; ++k)
    {
        const float re = work[static_cast<size_t>(2 * k)];
        const float im = work[static_cast<size_t>(2 * k + 1)];
        power[static_cast<size_t>(k)] = re * re + im * im;
    }
    return power.get();
}
} // namespace rastrel
