#pragma once
// Object89: one of the types of the obstacle and solids groups.
#include "game/definitions/object_type_table.h"

inline constexpr int kObstacleList = type_list("Object89");
