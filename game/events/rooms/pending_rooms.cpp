// The animation-finished triggers are not written yet: nothing reacts to
// an animation's end until the rooms code replaces these.
#include "game/events/rooms/rooms.h"

void on_mina_animation_finished(Frames&, Sprite&) {}
void on_player_animation_finished(Frames&, Sprite&) {}
void on_actor_animation_finished(Frames&, Sprite&) {}
void on_effect_animation_finished(Frames&, Sprite&) {}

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
