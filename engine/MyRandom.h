#pragma once

#include <atomic>
#include <cstdint>

/**
    Small xorshift64* generator: no lock, no allocation, safe on the audio thread.

    Each instance holds its own 64-bit state; the free functions Rand() and RandC()
    use one generator per thread, so threads never share state.
*/
class MyRandom
{
public:
    /** Any seed is valid; equal seeds give equal sequences. */
    explicit MyRandom(std::uint64_t seed = 0x9E3779B97F4A7C15ull) noexcept;

    void setSeed(std::uint64_t seed) noexcept;

    /** Uniform in [0, 1), 24-bit resolution. */
    float next() noexcept;

    std::uint64_t nextBits() noexcept;

private:
    std::uint64_t state;
};

/**
    A generator that any number of threads may draw from at once, lock-free: draw k is a hash of
    the count k, so equal seeds give equal sequences (instances of an effect draw alike) while no
    two draws share a state that a second thread could tear. Every draw takes its own count, so
    threads drawing together get distinct draws of the one sequence. The signal paths take it by
    reference: what they draw depends only on the seed and the order of their draws, never on
    the host's block length.
*/
class SharedRandom
{
public:
    explicit SharedRandom(std::uint64_t seed = 0) noexcept : count(seed) {}

    /** Restarts the sequence; equal seeds give equal sequences. Any thread. */
    void setSeed(std::uint64_t seed) noexcept { count.store(seed, std::memory_order_relaxed); }

    /** Uniform in [0, 1), 24-bit resolution. */
    float next() noexcept;

private:
    std::atomic<std::uint64_t> count;
};

/** Uniform in [0, 1) from the calling thread's generator. */
float Rand() noexcept;

/** Rand() - 0.5: uniform in [-0.5, 0.5). */
float RandC() noexcept;

/** Reseeds the calling thread's generator (tests, reproducible runs). */
void SetRandSeed(std::uint64_t seed) noexcept;
