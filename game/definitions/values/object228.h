#pragma once
// Object228: the tweak table (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kTweakList = type_list("Object228");

// Columns, one row per tweak id (row 1 the empty tweak).
inline constexpr int kTweakOwned = 1;
inline constexpr int kTweakName = 2;          // its name's dialogue line
inline constexpr int kTweakDescription = 3;   // its description's dialogue line
inline constexpr int kTweakEquipped = 4;      // copies in stack slots
inline constexpr int kTweakListPosition = 5;  // its row in the tweak screen's list, from 0
inline constexpr int kTweakRecipe = 6;        // to kTweakRecipeEnd: a component id each, 0 none
inline constexpr int kTweakRecipeEnd = 9;
