#pragma once
// Object165: foreground pieces of a room, kept in front of what a scene adds
// behind them.
#include "game/definitions/object_type_table.h"
inline constexpr int kForegroundList = type_list("Object165");
