#pragma once
// The services of rooms, weather and ambience that the other event directories call.
#include <string>

class Frames;
class Sprite;

// The room switch (first step of every tick) and the room set-up.
void switch_room(Frames& frames);
void load_room(Frames& frames);

// The input group shared by both frames.
void update_input_state(Frames& frames);

// Tremors, the night overlay, the room's developer keys, warps and loot markers.
void update_tremors(Frames& frames);
void update_night_overlay(Frames& frames);
void check_room_debug_keys(Frames& frames);
void update_warps_and_loot_markers(Frames& frames);

// Each removes its working-store countdown once it is 0 or less.
void expire_waitingpause(Frames& frames);
void expire_lock_press(Frames& frames);
void expire_hoproll(Frames& frames);

// One linked object (`Object88`) of a for-each.
void order_linked_objects(Frames& frames, Sprite& linked);

// Numbered objects, the room's entry pass, the border marker, ambience and the player's death.
void update_object35_group(Frames& frames);
void run_room_entry_once(Frames& frames);
void place_border_marker_x(Frames& frames);
void update_room_ambience(Frames& frames);
void update_player_death(Frames& frames);

// Call thunks of the rooms' events into the shared routines: each fills the
// routine parameters and runs the routine's entry.
// The Level save writer for a slot (below 0: the checkpoint file).
void call_save_game_level(Frames& frames, double slot);
// The player reappears as the character of that number.
void call_respawn_player(Frames& frames, double character);
void call_update_music(Frames& frames, double track, double passed_on, double ramp_rate, double second_ramp);
void call_set_music_channels(Frames& frames, double n1, double n2, double n3, double n4);
void call_spawn_effects(Frames& frames, const std::string& layer, double x, double y, const std::string& parameters);
