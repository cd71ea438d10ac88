#pragma once
// N_Silver (17): Silver, the tower's watchman, whose boss fight the story
// places.
#include "game/definitions/object_type_table.h"

inline constexpr int kSilverList = type_list("N_Silver");
