#pragma once
// Object56: the dialogue lines that announce the key items, comma-separated
// (a TextHolder).
#include "game/definitions/object_type_table.h"

inline constexpr int kKeyItemLinesList = type_list("Object56");
