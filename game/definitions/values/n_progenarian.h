#pragma once
// N_Progenarian (58): the Progenarian of the desert camp's last scene.
#include "game/definitions/object_type_table.h"

inline constexpr int kProgenarianList = type_list("N_Progenarian");
