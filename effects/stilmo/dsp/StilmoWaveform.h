#pragma once

#include <atomic>
#include <cstdint>

class StilmoCapture;

/**
    The picture of the whole capture that the Stilmo panel draws: 1024 points, each the peak
    (largest absolute value, at most 1) of B = L / 1024 consecutive recorded samples, oldest
    first, on the position scale of the capture.

    Threads: add() runs on the audio thread, the only writer of the points and of the count of
    points written; read() runs on the message thread and writes nothing, so neither ever waits.
    A point being replaced while read() copies it shows either its old or its new peak.
    setInputLength() and the rebuild run while the audio thread is kept out (prepare, state load).
*/
class StilmoWaveform
{
public:
    static constexpr int numPoints = 1024;

    /** 1024 zero points, B = 32 until the capture length is set. */
    StilmoWaveform() noexcept;

    /** B = L / 1024 for a capture of `length` samples. The points stay until new samples replace
        them; a partly gathered point starts again. */
    void setInputLength(int64_t length) noexcept;
    int64_t samplesPerPoint() const noexcept { return perPoint; }

    /** One recorded sample. */
    void add(float x) noexcept
    {
        const float magnitude = x < 0.0f ? -x : x;
        if (magnitude > peak)
            peak = magnitude;
        if (++gathered >= perPoint)
            completePoint();
    }

    /** The picture of a whole capture, on its position scale (from the write index on), of the
        mean of its channels; every point is replaced. */
    void rebuild(const StilmoCapture& capture) noexcept;

    /** The newest 1024 points, oldest first. */
    void read(float* points) const noexcept;

private:
    void completePoint() noexcept;

    std::atomic<float> points[numPoints];
    /** Points written so far (wrapping); the newest is at (written - 1) % 1024. */
    std::atomic<uint32_t> written { 0 };
    int64_t perPoint = 32;
    int64_t gathered = 0;
    float peak = 0.0f;
};
