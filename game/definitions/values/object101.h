#pragma once
// Object101: the armed agent of the desert boss fight.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject101List = type_list("Object101");
