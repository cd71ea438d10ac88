#pragma once
// Object131: a pattern backdrop of looks 15 to 17, kept in front of its
// layer while the city's distant battle shows.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject131List = type_list("Object131");
