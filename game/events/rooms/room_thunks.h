#pragma once
// The lists that room code names here. The call thunks it uses are those of
// the routines' own directories (game/events/level/call_thunks.h).
#include "game/events/level/level.h"

inline constexpr int kObject142List = type_list("Object142");
inline constexpr int kObject162List = type_list("Object162");
inline constexpr int kObject220List = type_list("Object220");
