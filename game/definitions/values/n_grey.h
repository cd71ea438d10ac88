#pragma once
// N_Grey (110): Grey, the concern's scene character whose death smokes.
#include "game/definitions/object_type_table.h"

inline constexpr int kGreyList = type_list("N_Grey");
