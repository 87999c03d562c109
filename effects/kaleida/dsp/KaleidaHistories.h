#pragma once

#include <cstdint>
#include <vector>

/**
    The four history rings of 131072 samples each: the main input's channels (written with the
    input plus the feedback) and a second source's. This effect declares no second input, so the
    second-source rings stay silent: a fragment that draws them plays silence.

    Allocated once by the constructor; nothing here allocates afterwards.
*/
class KaleidaHistories
{
public:
    static constexpr int64_t length = 131072;
    static constexpr int64_t mask = length - 1;

    KaleidaHistories();

    /** Silence in all four rings. */
    void clear() noexcept;

    float* mainLeft() noexcept { return rings[0].data(); }
    float* mainRight() noexcept { return rings[1].data(); }
    const float* secondLeft() const noexcept { return rings[2].data(); }
    const float* secondRight() const noexcept { return rings[3].data(); }

private:
    std::vector<float> rings[4];
};
