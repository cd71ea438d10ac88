#pragma once
// Object265: the credits.
#include "game/definitions/object_type_table.h"

inline constexpr int kCreditsList = type_list("Object265");
