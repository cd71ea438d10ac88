#pragma once
// Object175: platforms, the ground a dive stops at, and the lids of
// liftable boxes.
#include "game/definitions/object_type_table.h"

inline constexpr int kPlatformList = type_list("Object175");

inline constexpr int kLidOwner = 0;  // a lid: the id of its box; the ground of a carrier: its link
inline constexpr int kPlatformMoving = 1;
inline constexpr int kPlatformCarries = 2;
