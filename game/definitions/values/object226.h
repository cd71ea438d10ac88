#pragma once
// Object226: help icons, told apart by their kind.
#include "game/definitions/object_type_table.h"

inline constexpr int kHelpIconList = type_list("Object226");

inline constexpr int kHelpIconKind = 0;  // kHelpIconPrompt: the prompt and hint icons
// The key number of a prompt icon (its place in its row when made); a
// hint's creation index.
inline constexpr int kHelpIconKey = 1;
inline constexpr int kHelpIconAge = 2;   // a hint's age, a button prompt's clock to kPromptShown, in ticks
inline constexpr int kHelpIconRow = 4;   // the row from the top
// A help prompt's icon: its x from the sign's left edge and its press
// pattern (1 to 3); its prompt id is kHelpIconKey.
inline constexpr int kHelpIconOffsetX = 2;
inline constexpr int kHelpIconPattern = 3;
inline constexpr double kHelpIconPrompt = 2;  // the kind of a button prompt
inline constexpr double kPromptShown = 20;
