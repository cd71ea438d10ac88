#pragma once
// N_Mother (137): the city boss, riding its creature of Object69 parts.
#include "game/definitions/object_type_table.h"

inline constexpr int kNMotherList = type_list("N_Mother");
