/*
 * Counts the bytes this program holds on the heap by replacing the global operator new and delete
 * with malloc and free, keeping a running total and a high-water mark in atomics that the three
 * accessors read or reset.
 */
#include "bench/heap_usage.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace kanromo::bench {

namespace {

std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
    // Requests at least one byte, because malloc(0) may return null and a null result here is
    // reported as std::bad_alloc.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    // The usable size can exceed the request, and release subtracts the same usable size, so the
    // total returns exactly to its earlier value.
    std::size_t now = in_use += malloc_usable_size(p);
    std::size_t seen = peak.load();
    // Raises the peak only upward; a failed compare_exchange_weak reloads seen and retries while
    // another thread's larger value has not already covered now.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void release(void* p) {
    if (!p) return;
    in_use -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

std::size_t heap_in_use() { return in_use.load(); }
std::size_t heap_peak() { return peak.load(); }
void reset_heap_peak() { peak.store(in_use.load()); }

}  // namespace kanromo::bench

void* operator new(std::size_t size) { return kanromo::bench::allocate(size); }
void* operator new[](std::size_t size) { return kanromo::bench::allocate(size); }
void operator delete(void* p) noexcept { kanromo::bench::release(p); }
void operator delete[](void* p) noexcept { kanromo::bench::release(p); }
void operator delete(void* p, std::size_t) noexcept { kanromo::bench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { kanromo::bench::release(p); }
