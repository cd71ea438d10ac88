#pragma once
// The services of the second stronghold's final fight. Its root,
// run_ivory_beast_fight, is declared with the Level routines
// (game/events/level/routines.h): the area group that runs it lies in a
// peer directory.
#include "game/events/level/level.h"
