#pragma once
// Object259: the pieces of the map screen.
#include "game/definitions/object_type_table.h"

inline constexpr int kMapPieceList = type_list("Object259");

inline constexpr int kMapPieceKept = 9;  // not 0: the piece stays when the map is redrawn
