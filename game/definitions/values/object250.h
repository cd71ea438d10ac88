#pragma once
// Object250: the companions of the wasteland enemy types 7 and 8.
#include "game/definitions/object_type_table.h"

inline constexpr int kCompanionList = type_list("Object250");

inline constexpr int kCompanionOwner = 3;  // the owner's "id"
inline constexpr int kCompanionState = 21;
inline constexpr int kCompanionValueW = 22;
