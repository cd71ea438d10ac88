// Groups of the rooms code that are not written yet: each does nothing
// until the rooms code replaces it.
#include "game/events/rooms/rooms.h"

void update_room_weather(Frames&) {}
void update_tremors(Frames&) {}
void update_night_overlay(Frames&) {}
void check_room_debug_keys(Frames&) {}
void expire_waitingpause(Frames&) {}
void expire_lock_press(Frames&) {}
void expire_hoproll(Frames&) {}
void order_linked_objects(Frames&, Sprite&) {}
void update_object35_group(Frames&) {}
void run_room_entry_once(Frames&) {}
void place_border_marker_x(Frames&) {}
void update_room_ambience(Frames&) {}
void update_player_death(Frames&) {}
