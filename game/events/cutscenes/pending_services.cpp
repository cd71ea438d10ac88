// Routines of frame "Level" that the scenes call and that are not written
// yet; each does nothing until the code that owns it replaces it here
// (the shared routines, spawners and editors: issue L3; the music-channel
// routine: issue L2).
#include "game/events/cutscenes/pending_services.h"

void freeze_player(Frames&) {}
void release_player(Frames&) {}
void run_reset_player_state(Frames&) {}
void run_show_skip_prompt(Frames&) {}
void run_lock_music(Frames&) {}
void run_unlock_music(Frames&) {}

void spawn_demo(Frames&) {}
void edit_npc(Frames&) {}
void edit_demo(Frames&) {}
void edit_mother(Frames&) {}
void edit_robin(Frames&) {}
void edit_scroll(Frames&) {}
void spawn_area_box(Frames&) {}
void destroy_object246_by_value(Frames&) {}
void spawn_object88_on_named_layer(Frames&) {}
void mark_map_cell(Frames&) {}
void run_dynamic_create_npc(Frames&) {}

void run_show_boss_bar(Frames&) {}
void run_save_game_level(Frames&) {}
void run_set_music_channels(Frames&) {}
