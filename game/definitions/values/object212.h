#pragma once
// Object212: help signs and pointer dots, told apart by their kind; kinds
// 60 to 62 belong to a room.
#include "game/definitions/object_type_table.h"

inline constexpr int kHelpSignList = type_list("Object212");

inline constexpr int kHelpSignKind = 0;
