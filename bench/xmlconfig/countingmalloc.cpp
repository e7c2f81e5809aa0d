// The counting allocator: malloc and its relatives forward to glibc's own entry points and
// count the usable size of each block. Single counters, relaxed atomics: enough for the
// single-threaded benchmarks here.
#include "countingmalloc.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <malloc.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<std::size_t> gInUse{0};
std::atomic<std::size_t> gPeak{0};

void* counted(void* p) noexcept {
    if (p != nullptr) {
        const std::size_t now = gInUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) +
                                malloc_usable_size(p);
        std::size_t peak = gPeak.load(std::memory_order_relaxed);
        while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void uncount(void* p) noexcept {
    if (p != nullptr)
        gInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

} // namespace

namespace kovbench {

std::size_t bytesInUse() noexcept { return gInUse.load(std::memory_order_relaxed); }
std::size_t peakBytesInUse() noexcept { return gPeak.load(std::memory_order_relaxed); }
void resetPeak() noexcept { gPeak.store(gInUse.load(std::memory_order_relaxed)); }

} // namespace kovbench

extern "C" {

void* malloc(std::size_t size) { return counted(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) { return counted(__libc_calloc(count, size)); }

void* realloc(void* p, std::size_t size) {
    const std::size_t before = p != nullptr ? malloc_usable_size(p) : 0;
    void* const q = __libc_realloc(p, size);
    if (q == nullptr) {
        if (size == 0)
            gInUse.fetch_sub(before, std::memory_order_relaxed); // p was freed
        return nullptr;
    }
    gInUse.fetch_sub(before, std::memory_order_relaxed);
    return counted(q);
}

void free(void* p) {
    uncount(p);
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* const p = counted(__libc_memalign(alignment, size));
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) { return counted(__libc_memalign(4096, size)); }
}
