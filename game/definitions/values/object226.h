#pragma once
// Object226: help icons, told apart by their kind.
#include "game/definitions/object_type_table.h"

inline constexpr int kHelpIconList = type_list("Object226");

inline constexpr int kHelpIconKind = 0;
