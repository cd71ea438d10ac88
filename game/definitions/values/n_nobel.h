#pragma once
// N_Nobel (96): Nobel, a scene character of the concern; drawn with a shader
// effect that the rooms of its scenes switch off.
#include "game/definitions/object_type_table.h"

inline constexpr int kNobelList = type_list("N_Nobel");
