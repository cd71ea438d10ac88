#pragma once
// N_Lawrence (97): the sword fighter of the second stronghold's swordbirds
// fight, the sprite that shows its boss.
#include "game/definitions/object_type_table.h"

inline constexpr int kLawrenceList = type_list("N_Lawrence");
