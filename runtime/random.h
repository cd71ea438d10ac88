#pragma once
// The one random generator that all code shares: a 32-bit linear
// congruential seed, seeded from the clock at start-up. Every draw advances
// the seed once, so the order of draws is part of the game's behaviour.
#include <cstdint>

extern std::uint32_t random_seed;

// 0 to n - 1 for n above 0: n times the 15 bits 16 to 30 of the advanced
// seed, divided by 32768. The product is taken in 64 bits, so a large n
// from data cannot overflow; for n up to 65537 the result is the 32-bit one.
int random(int n);
