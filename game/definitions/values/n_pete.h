#pragma once
// N_Pete (130): Pete's character sprite, who falls at the city's gate.
#include "game/definitions/object_type_table.h"

inline constexpr int kPeteList = type_list("N_Pete");
