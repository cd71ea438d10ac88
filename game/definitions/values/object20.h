#pragma once
// Object20: the overlay text holders that developer mode shows.
#include "game/definitions/object_type_table.h"

inline constexpr int kOverlayTextList = type_list("Object20");
