#pragma once
// The services of the player character's movement and world that the other event directories call.
class Frames;

// The player's damage, movement and world-interaction groups, each for one tick.
void update_player_damage(Frames& frames);
void update_player_movement(Frames& frames);
void update_player_world(Frames& frames);

// Keeps the player sprite and the companions at the player controller.
void place_player_sprites(Frames& frames);

// The pause-request and pause-lock groups, each for one tick.
void update_pause_request(Frames& frames);
void update_pause_lock(Frames& frames);

// Camera-zone tokens of the level controller's string 4: the token index is
// `Frames::foreach_index`, set by the loop that runs them; apply_camera_zone
// ends that loop by setting `Frames::foreach_stop`.
void apply_camera_zone(Frames& frames);
void extend_camera_zone(Frames& frames);
