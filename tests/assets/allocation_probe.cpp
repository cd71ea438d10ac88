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

// Every other form of new (arrays, nothrow) ends up here in the standard
// library; delete stays the standard one, which frees what malloc gave.
void* operator new(std::size_t size) {
    allocation_probe::note(size);
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
