#pragma once
// Object265: the credits table (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kCreditsList = type_list("Object265");
