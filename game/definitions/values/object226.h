#pragma once
// Object226: help icons, told apart by their kind.
#include "game/definitions/object_type_table.h"

inline constexpr int kHelpIconList = type_list("Object226");

inline constexpr int kHelpIconKind = 0;
inline constexpr int kHelpIconIndex = 1;  // a button prompt's place in its row when made
inline constexpr int kHelpIconClock = 2;  // a button prompt's clock, to kPromptShown
inline constexpr int kHelpIconRow = 4;
inline constexpr double kHelpIconPrompt = 2;  // the kind of a menu's button prompt
inline constexpr double kPromptShown = 20;
