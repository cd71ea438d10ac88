// Least bodies of the services in pending_services.h: each does nothing
// until the code that owns it replaces it here.
#include "game/events/rooms/pending_services.h"

void run_load_story_checkpoint(Frames&) {}
void release_player(Frames&) {}
void run_fill_table_array(Frames&) {}
void run_fill_tweak_table(Frames&) {}
void run_respawn_player(Frames&) {}
void run_set_music_channels(Frames&) {}
void run_unlock_music(Frames&) {}
void run_save_game_level(Frames&) {}
void run_end_pause(Frames&) {}
void ramp_directional_input(Frames&) {}

void call_refresh_stack_slots(Frames&, double) {}
void call_play_sound_on_channel(Frames&, double, double, double, double, double) {}
void call_play_sound_all_npc(Frames&, double, double, double, double) {}
void call_play_sound_all_object162(Frames&, double, double, double, double) {}
void call_play_sound_all_object272(Frames&, double, double, double, double) {}
void call_play_sound_all_effects(Frames&, double, double, double, double) {}
void call_play_sound_all_n_mina(Frames&, double, double, double, double) {}
void call_spawn_randoms(Frames&, const std::string&, double, double, const std::string&) {}
