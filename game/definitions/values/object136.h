#pragma once
// Object136: props of the rooms, kept on the collision layer while the
// epilogue's paired fight runs.
#include "game/definitions/object_type_table.h"

inline constexpr int kObject136List = type_list("Object136");
