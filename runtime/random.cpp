/*
 * Steps the shared seed and scales its bits to n without a modulo.
 */
#include "runtime/random.h"

std::uint32_t random_seed = 0;

int random(int n) {
    random_seed = random_seed * 214013u + 2531011u;
    const std::int64_t bits = (random_seed >> 16) & 0x7fff;
    return static_cast<int>((static_cast<std::int64_t>(n) * bits) >> 15);
}
