// Every allocation (operator new and the framework's HeapBlock alike) and every
// mutex lock is counted: pthread_mutex_lock is replaced by a counting wrapper
// around the next one, and so is the malloc family around glibc's own, unless a
// sanitizer owns the heap; then its allocation hook counts instead.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HALVERN_SANITIZER_OWNS_THE_HEAP 1
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));
#else
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
}
#endif

namespace
{
std::atomic<bool> counting { false };
std::atomic<std::size_t> allocationCount { 0 };
std::atomic<std::size_t> lockCount { 0 };

void countAllocation()
{
    if (counting.load (std::memory_order_relaxed))
        allocationCount.fetch_add (1, std::memory_order_relaxed);
}

#if HALVERN_SANITIZER_OWNS_THE_HEAP
void onAllocation (const volatile void*, std::size_t) { countAllocation(); }
void onRelease (const volatile void*) {}
#endif
} // namespace

extern "C"
{
#if ! HALVERN_SANITIZER_OWNS_THE_HEAP
    void* malloc (std::size_t size)
    {
        countAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        countAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size)
    {
        countAllocation();
        return __libc_realloc (pointer, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }
#endif

    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        using Lock = int (*) (pthread_mutex_t*);
        static const auto real = reinterpret_cast<Lock> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
        if (counting.load (std::memory_order_relaxed))
            lockCount.fetch_add (1, std::memory_order_relaxed);
        return real (mutex);
    }
}

AllocationCounter::AllocationCounter()
{
#if HALVERN_SANITIZER_OWNS_THE_HEAP
    [[maybe_unused]] static const int hooks = __sanitizer_install_malloc_and_free_hooks (onAllocation, onRelease);
#endif
    allocationCount = 0;
    lockCount = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

std::size_t AllocationCounter::allocations() const { return allocationCount.load(); }

std::size_t AllocationCounter::locks() const { return lockCount.load(); }
