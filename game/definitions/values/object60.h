#pragma once
// Object60: the picture of the mountain's pod (NPC type 30); its value D
// (kEnemyBodyNpcId) is its NPC's "id".
#include "game/definitions/object_type_table.h"

inline constexpr int kPodPictureList = type_list("Object60");
