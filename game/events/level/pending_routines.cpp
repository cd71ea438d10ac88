// Routines of frame "Level" whose bodies are not written yet. Each does
// nothing until the code that owns it replaces it here:
//   start_level_frame, run_level_tick: the Level tick (issue L1);
//   the other entries and spawn_hitbox: the routines that only their
//   callers describe (issue L3).
#include "game/events/level/routines.h"

void start_level_frame(Frames&) {}
void run_level_tick(Frames&) {}

void spawn_hitbox(Frames&) {}
void run_play_sound(Frames&) {}
void run_play_sound_on_channel_level(Frames&) {}
void run_update_stack_slots(Frames&) {}
void run_refresh_stack_slots_level(Frames&) {}
void run_play_track(Frames&) {}
void run_parry(Frames&) {}
void run_spawn_explosion(Frames&) {}
void run_spawn_impact(Frames&) {}
void run_start_cutscene(Frames&) {}
void run_set_corner_state(Frames&) {}
void run_set_corner_move(Frames&) {}
void run_bezier_point(Frames&) {}
void run_spawn_corner_smoke(Frames&) {}
void run_spawn_subtractive_effect(Frames&) {}
void run_spawn_forest_objects(Frames&) {}
void run_spawn_kind11_effect_pair(Frames&) {}
void run_show_achievement_notice(Frames&) {}
