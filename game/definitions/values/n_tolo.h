#pragma once
// N_Tolo (168): Tolo's character sprite, steered by its "Demo" actor.
#include "game/definitions/object_type_table.h"

inline constexpr int kNToloList = type_list("N_Tolo");
