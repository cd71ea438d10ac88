// Shared routines that the Level tick calls but whose bodies are written
// with the other shared routines: each does nothing until then.
#include "game/events/level/routines.h"

void release_player(Frames&) {}
void run_effects50_player_step(Frames&) {}
void run_effects50_routine(Frames&) {}
void run_snap_camera_into_limits(Frames&) {}
void run_refresh_map_screen(Frames&) {}
