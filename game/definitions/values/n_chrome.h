#pragma once
// N_Chrome (148): Chrome, the desert's scene character.
#include "game/definitions/object_type_table.h"

inline constexpr int kChromeList = type_list("N_Chrome");
