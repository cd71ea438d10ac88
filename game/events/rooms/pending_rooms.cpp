// The parts of the rooms code that are not built yet: each logs that once
// and does nothing else until the rooms code replaces it here.
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/pending.h"

// Steps of room loading: exits, doors and transitions, the room cover and
// carried objects, saved games, marker commands, object rows and area
// settings.
void find_exit_room(Frames& frames) { pending(frames, "find_exit_room"); }
void return_to_previous_room(Frames& frames) { pending(frames, "return_to_previous_room"); }
void place_player_at_exit(Frames& frames) { pending(frames, "place_player_at_exit"); }
void switch_minimap_area(Frames& frames) { pending(frames, "switch_minimap_area"); }
void load_area_map_on_entry(Frames& frames) { pending(frames, "load_area_map_on_entry"); }
void apply_room_transition(Frames& frames) { pending(frames, "apply_room_transition"); }
void play_door_sound(Frames& frames) { pending(frames, "play_door_sound"); }
void cover_and_fence_room(Frames& frames) { pending(frames, "cover_and_fence_room"); }
void place_global_objects(Frames& frames) { pending(frames, "place_global_objects"); }
void restore_saved_state(Frames& frames) { pending(frames, "restore_saved_state"); }
void restore_party_characters(Frames& frames) { pending(frames, "restore_party_characters"); }
void apply_room_marker(Frames& frames, Sprite&) { pending(frames, "apply_room_marker"); }
void spawn_enemy_row(Frames& frames) { pending(frames, "spawn_enemy_row"); }
void create_room_object(Frames& frames) { pending(frames, "create_room_object"); }
void apply_area_settings(Frames& frames) { pending(frames, "apply_area_settings"); }

// Groups of the rooms code.
void update_room_weather(Frames& frames) { pending(frames, "update_room_weather"); }
void update_tremors(Frames& frames) { pending(frames, "update_tremors"); }
void update_night_overlay(Frames& frames) { pending(frames, "update_night_overlay"); }
void check_room_debug_keys(Frames& frames) { pending(frames, "check_room_debug_keys"); }
void update_object35_group(Frames& frames) { pending(frames, "update_object35_group"); }
void run_room_entry_once(Frames& frames) { pending(frames, "run_room_entry_once"); }
void place_border_marker_x(Frames& frames) { pending(frames, "place_border_marker_x"); }
void update_room_ambience(Frames& frames) { pending(frames, "update_room_ambience"); }
void update_player_death(Frames& frames) { pending(frames, "update_player_death"); }
