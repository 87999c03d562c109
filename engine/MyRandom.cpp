#include "MyRandom.h"

#include <atomic>

namespace
{
constexpr std::uint64_t fallbackSeed = 0x9E3779B97F4A7C15ull;

std::uint64_t splitMix64(std::uint64_t x) noexcept
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Constant-initialised, so first use on a thread runs no constructor; 0 means "not seeded yet".
thread_local std::uint64_t threadState = 0;

std::atomic<std::uint64_t> threadSeedCounter { 0x2545F4914F6CDD1Dull };

std::uint64_t xorshiftStep(std::uint64_t& s) noexcept
{
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 0x2545F4914F6CDD1Dull;
}

// Scrambles the seed so that small or similar seeds still start far apart.
std::uint64_t stateFromSeed(std::uint64_t seed) noexcept
{
    const auto s = splitMix64(seed);
    return s != 0 ? s : fallbackSeed;
}

float toUnit(std::uint64_t bits) noexcept
{
    // Top 24 bits fill a float mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f);
}

std::uint64_t& threadGenerator() noexcept
{
    if (threadState == 0)
    {
        const auto ticket = threadSeedCounter.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed);
        threadState = stateFromSeed(ticket ^ reinterpret_cast<std::uintptr_t>(&threadState));
    }
    return threadState;
}
} // namespace

MyRandom::MyRandom(std::uint64_t seed) noexcept
{
    setSeed(seed);
}

void MyRandom::setSeed(std::uint64_t seed) noexcept
{
    state = stateFromSeed(seed);
}

std::uint64_t MyRandom::nextBits() noexcept
{
    return xorshiftStep(state);
}

float MyRandom::next() noexcept
{
    return toUnit(nextBits());
}

float SharedRandom::next() noexcept
{
    return toUnit(splitMix64(count.fetch_add(1, std::memory_order_relaxed)));
}

float Rand() noexcept
{
    return toUnit(xorshiftStep(threadGenerator()));
}

float RandC() noexcept
{
    return Rand() - 0.5f;
}

void SetRandSeed(std::uint64_t seed) noexcept
{
    threadState = stateFromSeed(seed);
}
