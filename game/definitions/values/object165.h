#pragma once
// Object165: a pattern backdrop: the ground along the train ride's track,
// and a room's foreground pieces, kept in front of what a scene adds
// behind them.
#include "game/definitions/object_type_table.h"

inline constexpr int kForegroundList = type_list("Object165");
