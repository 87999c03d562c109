#pragma once

namespace zarqtest
{
/** Counts the heap allocations the calling thread makes while it lives: every form of operator
    new and, where the counter can see them, malloc, calloc, realloc, posix_memalign,
    aligned_alloc and memalign (JUCE's HeapBlock, and so AudioBuffer, allocates through malloc).
    Other threads are not counted. One counter per thread at a time.

    The test binaries replace the global allocation functions with counting ones that forward to
    the C library's own entry points. Under AddressSanitizer or ThreadSanitizer the sanitizer
    runtime owns malloc, so there only operator new is counted (countsMalloc() is false). */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    long count() const noexcept;

    /** True when the malloc family is counted in this build. */
    static bool countsMalloc() noexcept;

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
};
} // namespace zarqtest
