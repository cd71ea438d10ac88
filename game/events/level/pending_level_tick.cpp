// Shared routines that the Level tick runs every tick and that are written
// with the other shared routines: each does nothing until then.
#include "game/events/level/level_tick.h"

void update_checkpoint_and_map_icons(Frames&) {}
void update_music_state(Frames&) {}
void init_tremor_keys(Frames&) {}
void run_debug_keys(Frames&) {}
