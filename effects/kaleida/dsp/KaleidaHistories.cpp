/*
 * Allocates the four rings at full length once and silences them in place.
 */
#include "KaleidaHistories.h"

#include <algorithm>

KaleidaHistories::KaleidaHistories()
{
    for (auto& ring : rings)
        ring.assign((size_t) length, 0.0f);
}

void KaleidaHistories::clear() noexcept
{
    for (auto& ring : rings)
        std::fill(ring.begin(), ring.end(), 0.0f);
}
