// Shared routines that the Level tick and the other shared routines call but
// whose bodies are written with the rest of them: each does nothing until then.
#include "game/events/level/routines.h"

void release_player(Frames&) {}
void run_effects50_player_step(Frames&) {}
void run_effects50_routine(Frames&) {}
void run_snap_camera_into_limits(Frames&) {}
void run_refresh_map_screen(Frames&) {}
void run_type_whole_text_level(Frames&) {}
void run_load_map_status(Frames&) {}
void run_reset_player_state(Frames&) {}
void freeze_player(Frames&) {}
void finale_routine_a(Frames&) {}
void run_play_music(Frames&) {}
