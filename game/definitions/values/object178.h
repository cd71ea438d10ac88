#pragma once
// Object178: the buffer through which scene scripts load (an Array).
#include "game/definitions/object_type_table.h"

inline constexpr int kSceneBufferList = type_list("Object178");
