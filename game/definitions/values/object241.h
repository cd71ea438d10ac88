/*
 * Resolves the blocks' type list at compile time and indexes two per-block values.
 */
#pragma once
// Object241: breakable blocks.
#include "game/definitions/object_type_table.h"

inline constexpr int kBreakableBlockList = type_list("Object241");

inline constexpr int kBreakableBlockTimer = 0;
inline constexpr int kBreakableBlockState = 1;
