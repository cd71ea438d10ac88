#pragma once
// The largest single allocation made through operator new while a watch is
// open. The test program replaces the global operator new to count them, so
// that a test can show that a record claiming a huge size never makes the
// loader allocate it.
#include <cstddef>

namespace allocation_probe {

class Watch {
public:
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Bytes of the largest request since the watch opened, on any thread.
    std::size_t largest() const;
};

}  // namespace allocation_probe
