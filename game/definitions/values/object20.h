#pragma once
// Object20: the overlay texts that developer mode shows.
#include "game/definitions/object_type_table.h"

inline constexpr int kOverlayTextList = type_list("Object20");
