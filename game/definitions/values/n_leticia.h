#pragma once
// N_Leticia (244): Leticia's sprite in the scenes.
#include "game/definitions/object_type_table.h"

inline constexpr int kLeticiaList = type_list("N_Leticia");
