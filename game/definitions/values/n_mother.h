#pragma once
// N_Mother (137): Mother, the city's boss, as her fight and its scenes
// place her.
#include "game/definitions/object_type_table.h"

inline constexpr int kNMotherList = type_list("N_Mother");
