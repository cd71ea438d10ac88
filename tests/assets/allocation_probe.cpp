#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_probe {
namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest_request{0};

void note(std::size_t size) {
    if (!watching.load(std::memory_order_relaxed)) {
        return;
    }
    std::size_t seen = largest_request.load(std::memory_order_relaxed);
    while (size > seen && !largest_request.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

}  // namespace

Watch::Watch() {
    largest_request.store(0);
    watching.store(true);
}

Watch::~Watch() { watching.store(false); }

std::size_t Watch::largest() const { return largest_request.load(); }

}  // namespace allocation_probe

// Every form of new and delete but the aligned ones, so that what one of
// them allocates is freed by its partner whichever way the program pairs
// them (a sanitizer's own operators would take the forms left out, and
// report malloc freed by its delete).
void* operator new(std::size_t size) {
    allocation_probe::note(size);
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocation_probe::note(size);
    return std::malloc(size != 0 ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

// Out of line: the compiler would otherwise see free() take what new gave
// and warn.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
