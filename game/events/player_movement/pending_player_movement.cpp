// Placeholders until the code of the player character's movement and world is written:
// each does nothing.
#include "game/events/player_movement/player_movement.h"

void update_player_damage(Frames&) {}
void update_player_movement(Frames&) {}
void update_player_world(Frames&) {}
void place_player_sprites(Frames&) {}
void update_pause_request(Frames&) {}
void update_pause_lock(Frames&) {}
void apply_camera_zone(Frames&) {}
void extend_camera_zone(Frames&) {}
