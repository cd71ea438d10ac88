#pragma once
// Object220: HUD items and a few level objects, told apart by their kind
// (value 3), by which each HUD group finds its items. Value 10 means one
// thing to button prompts and another to the skip prompt.
#include "game/definitions/object_type_table.h"

inline constexpr int kHudItemList = type_list("Object220");

inline constexpr int kHudItemKind = 3;
inline constexpr int kHudItemBoxNumber = 10;  // a button prompt's: the box it belongs to
inline constexpr int kHudItemViewWidth = 10;  // the skip prompt's: the view width it was made for
inline constexpr int kHudItemConfirmed = 12;  // the skip prompt's: 1 once confirmed
inline constexpr int kHudItemColour = 16;     // the boss bar's: 1 for the pale bar
inline constexpr int kHudItemCount = 21;      // the boss bar's segments; a heart's index
