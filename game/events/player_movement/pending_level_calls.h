#pragma once
// Routines of frame "Level" that the player's code calls and that the
// shared-routine code does not declare yet; pending_level_calls.cpp holds
// bodies that do nothing until that code lands.
#include "game/events/level/routine_call.h"

class Frames;

void run_reset_player_state(Frames& frames);
void freeze_player(Frames& frames);
void release_player(Frames& frames);
void run_load_map_status(Frames& frames);
// Numbers 1 to 7, strings 8 and 9, numbers 10 and 11.
void run_store_array_row(Frames& frames);

inline constexpr Routine kStoreArrayRow{run_store_array_row, 11};
