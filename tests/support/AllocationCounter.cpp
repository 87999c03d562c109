// Replaces the global allocation functions of every test binary with counting ones. Nothing is
// counted unless the calling thread holds an AllocationCounter.

#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    #define ZARQ_COUNT_MALLOC 0
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
        #define ZARQ_COUNT_MALLOC 0
    #endif
#endif
#if ! defined(ZARQ_COUNT_MALLOC)
    #if defined(__GLIBC__)
        #define ZARQ_COUNT_MALLOC 1
    #else
        #define ZARQ_COUNT_MALLOC 0
    #endif
#endif

namespace
{
// Plain thread-local storage of the executable: reading it allocates nothing, so the malloc
// replacements may touch it from the first call on.
// initial-exec: never resolved through __tls_get_addr, which could itself allocate.
[[gnu::tls_model("initial-exec")]] thread_local bool countingThisThread = false;
[[gnu::tls_model("initial-exec")]] thread_local long allocationsThisThread = 0;

inline void countOne() noexcept
{
    if (countingThisThread)
        ++allocationsThisThread;
}
} // namespace

#if ZARQ_COUNT_MALLOC
// glibc's own implementations, which the replacements below forward to.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void __libc_free(void*);

namespace
{
void* rawAllocate(std::size_t size) noexcept { return __libc_malloc(size); }
void rawFree(void* p) noexcept { __libc_free(p); }
} // namespace

// A program that replaces malloc replaces free, calloc and realloc with it, so that every block
// goes back to the allocator that made it.
extern "C"
{
void* malloc(std::size_t size)
{
    countOne();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    countOne();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    countOne();
    return __libc_realloc(p, size);
}

void free(void* p)
{
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    countOne();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    countOne();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    countOne();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr && size != 0)
        return ENOMEM;
    *result = p;
    return 0;
}
}
#else
namespace
{
void* rawAllocate(std::size_t size) noexcept { return std::malloc(size); }
void rawFree(void* p) noexcept { std::free(p); }
} // namespace
#endif

namespace
{
void* allocate(std::size_t size)
{
    countOne();
    if (void* p = rawAllocate(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateNoThrow(std::size_t size) noexcept
{
    countOne();
    return rawAllocate(size == 0 ? 1 : size);
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNoThrow(size); }
void operator delete(void* p) noexcept { rawFree(p); }
void operator delete[](void* p) noexcept { rawFree(p); }
void operator delete(void* p, std::size_t) noexcept { rawFree(p); }
void operator delete[](void* p, std::size_t) noexcept { rawFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { rawFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { rawFree(p); }

namespace zarqtest
{
AllocationCounter::AllocationCounter()
{
    allocationsThisThread = 0;
    countingThisThread = true;
}

AllocationCounter::~AllocationCounter() { countingThisThread = false; }

long AllocationCounter::count() const noexcept { return allocationsThisThread; }

bool AllocationCounter::countsMalloc() noexcept { return ZARQ_COUNT_MALLOC != 0; }
} // namespace zarqtest
