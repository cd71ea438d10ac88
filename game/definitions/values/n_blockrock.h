#pragma once
// N_Blockrock (95): Blockrock, a scene character of the concern's meeting.
#include "game/definitions/object_type_table.h"

inline constexpr int kBlockrockList = type_list("N_Blockrock");
