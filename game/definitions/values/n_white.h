#pragma once
// N_White (262): a character Mina takes as her target while "makeminashoot" is 1.
#include "game/definitions/object_type_table.h"

inline constexpr int kWhiteList = type_list("N_White");
