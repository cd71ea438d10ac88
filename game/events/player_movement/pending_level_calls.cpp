// Bodies that do nothing, for the shared routines of frame "Level" that are
// not written yet; the code that writes them removes these.
#include "game/events/player_movement/pending_level_calls.h"

void run_reset_player_state(Frames&) {}
void freeze_player(Frames&) {}
void release_player(Frames&) {}
void run_load_map_status(Frames&) {}
void run_store_array_row(Frames&) {}
