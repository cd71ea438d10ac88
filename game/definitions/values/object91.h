#pragma once
// Object91: a sprite of the house area whose "Ivory Color" animation gives
// off sparkles.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject91List = type_list("Object91");
