#pragma once

#include "engine/MyRingBuffers.h"

#include <memory>

namespace rastrel
{
/**
    Power spectrum of the newest N samples of a signal fed block by block.

    The audio thread appends samples (fillBuffer: no allocation, no lock, one pass); the message
    thread asks for a spectrum (getSpectrum). Between them a one-channel history ring of 65536
    samples with atomic indices; when nobody asks, it fills and further samples are dropped until
    the next getSpectrum.

    All analysers share the process-wide FFT tables: the first to be built creates those of its
    order, the last to go releases them all, under the FFT's table lock.
*/
class ComputeFFT
{
public:
    static constexpr long minLength = 32;
    static constexpr long maxLength = 32768;
    static constexpr unsigned int historyLength = 65536;

    /** length: N, a power of two from 32 to 32768; anything else throws std::invalid_argument.
        Throws std::bad_alloc when the FFT tables cannot be built. */
    explicit ComputeFFT(long length);
    ~ComputeFFT();

    ComputeFFT(const ComputeFFT&) = delete;
    ComputeFFT& operator=(const ComputeFFT&) = delete;

    /** Appends count samples of one channel (audio thread). */
    void fillBuffer(const float* samples, long count) noexcept;

    /** Appends count frames of (left + right)·0.5 (audio thread). */
    void fillBuffer(const float* left, const float* right, long count) noexcept;

    /**
        Hann-windowed power spectrum of the newest N samples (message thread): bins 0 .. N/2 - 1,
        bin k > 0 = |Xk|^2, bin 0 = X0^2 + X(N/2)^2. Unscaled: a full-scale sine at a bin centre
        gives about (N/4)^2. Empties the ring; with fewer than N new samples since the last call
        the older ones fill the rest. The buffer stays valid until the next call.
    */
    float* getSpectrum();

    long getLength() const noexcept { return length; }

private:
    void put(const float* samples, unsigned int count) noexcept;

    const long length;
    const long order;
    std::unique_ptr<float[]> window;
    std::unique_ptr<float[]> work;
    std::unique_ptr<float[]> power;
    std::unique_ptr<float[]> mix;
    MyRingBuffers history;
};
} // namespace rastrel
