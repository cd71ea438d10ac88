#pragma once
// Object261: the dialogue table (an Array), a row per dialogue line.
#include "game/definitions/object_type_table.h"

inline constexpr int kDialogueTableList = type_list("Object261");
