#pragma once
// What the mixer and the stream thread ask of a decoder: everything it
// delivers in blocks, then a seek and more. Bounded, so that a header that
// promises hours of sound cannot stall the fuzzer.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/decoder.h"

namespace fuzz {

inline void drain(Decoder& decoder) {
    if (!decoder.is_open()) {
        return;
    }
    std::vector<std::int16_t> block(4096);
    std::uint64_t delivered = 0;
    for (int round = 0; round < 2; ++round) {
        while (delivered < (std::uint64_t{1} << 22)) {
            const std::uint32_t got = decoder.read(block.data(), static_cast<std::uint32_t>(block.size()));
            if (got > block.size()) {
                std::abort();  // wrote past the buffer it was given
            }
            if (got == 0) {
                break;
            }
            delivered += got;
        }
        decoder.seek(0.25);
    }
}

}  // namespace fuzz
