// Least bodies of the room-loading steps that the rest of the rooms code
// carries out: exits, doors and transitions, the room cover and carried
// objects, saved games, marker commands, object rows and area settings.
// Each does nothing until its code replaces it here.
#include "game/events/rooms/rooms.h"

void find_exit_room(Frames&) {}
void return_to_previous_room(Frames&) {}
void place_player_at_exit(Frames&) {}
void switch_minimap_area(Frames&) {}
void load_area_map_on_entry(Frames&) {}
void apply_room_transition(Frames&) {}
void play_door_sound(Frames&) {}
void cover_and_fence_room(Frames&) {}
void place_global_objects(Frames&) {}
void restore_saved_state(Frames&) {}
void restore_party_characters(Frames&) {}
void apply_room_marker(Frames&, Sprite&) {}
void spawn_room_objects(Frames&) {}
void apply_area_settings(Frames&) {}
