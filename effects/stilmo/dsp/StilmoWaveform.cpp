/*
 * Draws a 1024-point peak picture of the capture. add() folds each sample's magnitude into the
 * running peak until B samples are gathered; completePoint() then stores the peak in the ring and
 * bumps the written count. read() copies the ring oldest first, and rebuild() replays a whole
 * capture through add().
 */
#include "StilmoWaveform.h"

#include "StilmoCapture.h"

#include <algorithm>

StilmoWaveform::StilmoWaveform() noexcept
{
    for (auto& p : points)
        p.store(0.0f, std::memory_order_relaxed);
}

void StilmoWaveform::setInputLength(int64_t length) noexcept
{
    // Lengths below 1024 would give B = 0, so the floor of 1 closes a point every sample. L =
    // 131072 gives B = 128.
    perPoint = std::max<int64_t>(1, length / numPoints);
    gathered = 0;
    peak = 0.0f;
}

void StilmoWaveform::completePoint() noexcept
{
    const uint32_t n = written.load(std::memory_order_relaxed);
    points[n % numPoints].store(std::min(peak, 1.0f), std::memory_order_relaxed);
    written.store(n + 1, std::memory_order_release);
    gathered = 0;
    peak = 0.0f;
}

void StilmoWaveform::rebuild(const StilmoCapture& capture) noexcept
{
    gathered = 0;
    peak = 0.0f;
    if (! capture.isAllocated())
        return;
    const bool stereo = capture.numChannels() == 2;
    for (int64_t p = 0; p < capture.length(); ++p)
    {
        const auto i = (int64_t) ((capture.writeIndex() + (uint64_t) p) & capture.mask());
        add(stereo ? 0.5f * (capture.sample(0, i) + capture.sample(1, i)) : capture.sample(0, i));
    }
    // A remainder shorter than a point belongs to no point.
    gathered = 0;
    peak = 0.0f;
}

void StilmoWaveform::read(float* out) const noexcept
{
    if (out == nullptr)
        return;
    const uint32_t n = written.load(std::memory_order_acquire);
    for (uint32_t k = 0; k < (uint32_t) numPoints; ++k)
        out[k] = points[(n + k) % numPoints].load(std::memory_order_relaxed);
}
