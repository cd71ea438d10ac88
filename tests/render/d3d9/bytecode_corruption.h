#pragma once
// Helpers for feeding the translator damaged bytecode: a buffer that ends right
// at an inaccessible page (a read past the end faults at once instead of going
// unnoticed), and a deterministic sweep of corruptions.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace bytecode_corruption {

class GuardedTokens {
public:
    explicit GuardedTokens(std::size_t capacity_tokens) {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        data_pages_ = (capacity_tokens * 4 + page_ - 1) / page_ + 1;
        void* base = mmap(nullptr, (data_pages_ + 1) * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                          -1, 0);
        if (base == MAP_FAILED) {
            return;
        }
        base_ = static_cast<std::uint8_t*>(base);
        mprotect(base_ + data_pages_ * page_, page_, PROT_NONE);
    }
    ~GuardedTokens() {
        if (base_) munmap(base_, (data_pages_ + 1) * page_);
    }
    GuardedTokens(const GuardedTokens&) = delete;
    GuardedTokens& operator=(const GuardedTokens&) = delete;

    bool ok() const { return base_ != nullptr; }

    // Copies the tokens so that the last one ends at the guard page.
    const std::uint32_t* place(const std::uint32_t* tokens, std::size_t count) {
        std::uint8_t* end = base_ + data_pages_ * page_;
        std::uint32_t* at = reinterpret_cast<std::uint32_t*>(end - count * 4);
        if (count) std::memcpy(at, tokens, count * 4);
        return at;
    }

private:
    std::size_t page_ = 0;
    std::size_t data_pages_ = 0;
    std::uint8_t* base_ = nullptr;
};

// Calls visit with every corrupted variant of program: each token with each
// single bit flipped, replaced by a few telling values, and by pseudo-random
// values from a fixed seed.
inline void sweep(const std::vector<std::uint32_t>& program,
                  const std::function<void(const std::vector<std::uint32_t>&)>& visit) {
    const std::uint32_t replacements[] = {0u,          0xFFFFFFFFu, 0x0000FFFFu, 0x7FFFFFFEu, 0x0000FFFEu,
                                          0x0F000001u, 0x8FFFFFFFu, 0x80000000u, 0xA0E407FFu, 0x1F00001Fu};
    std::uint32_t seed = 0x2545F491u;
    std::vector<std::uint32_t> damaged = program;
    for (std::size_t at = 0; at < program.size(); ++at) {
        for (int bit = 0; bit < 32; ++bit) {
            damaged[at] = program[at] ^ (1u << bit);
            visit(damaged);
        }
        for (std::uint32_t value : replacements) {
            damaged[at] = value;
            visit(damaged);
        }
        for (int k = 0; k < 8; ++k) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            damaged[at] = seed;
            visit(damaged);
        }
        damaged[at] = program[at];
    }
}

}  // namespace bytecode_corruption
