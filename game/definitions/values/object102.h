#pragma once
// Object102: the panel style sprite, whose frames the styled panels copy.
#include "game/definitions/object_type_table.h"

inline constexpr int kPanelStyleList = type_list("Object102");
