#pragma once
// N_Darland (30): Darland, a scene character of the concern's meeting.
#include "game/definitions/object_type_table.h"

inline constexpr int kDarlandList = type_list("N_Darland");
