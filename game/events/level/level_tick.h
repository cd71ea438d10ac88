#pragma once
// What frame "Level"'s event tree (level_dispatch/) runs each tick besides
// its dispatchers: the camera and minimap, and the small per-tick services
// (safe position, subtractive fade, display key, input ramps).
#include <string>

class Frames;

// The camera follows the player within the limits of the room's camera
// zones, bobs and shakes, and requests the view; the minimap marks the
// screen-sized cell the player is in.
void update_camera_and_minimap(Frames& frames);
void compute_map_cell(Frames& frames);
void mark_minimap_cell(Frames& frames);
void update_camera_zones(Frames& frames);
void check_camera_zone(Frames& frames);
void limit_camera(Frames& frames);
void enter_map_cell(Frames& frames);
void follow_player(Frames& frames);
void set_default_camera_limits(Frames& frames);
void apply_forced_camera_position(Frames& frames);
void slide_camera(Frames& frames);
void update_camera_shake(Frames& frames);
// The camera zones (camera_zones.cpp), called once per token of the level
// controller's string 4 (Level flags 2 and 28, global 37 = 1) with the
// token ("cell+zone") and its 1-based index in `Frames::foreach_index`; a
// zone handler ends the loop by setting `Frames::foreach_stop` to 1.
void apply_camera_zone(Frames& frames, const std::string& zone_text);
void extend_camera_zone(Frames& frames, const std::string& zone_text);
// The map cell (15 to a row, from 1) of a position in the room.
int map_cell_at(Frames& frames, double x, double y);

// The last safe place of the player, kept for the events that put it back.
void init_safe_position(Frames& frames);
void update_safe_position(Frames& frames);
// The player controller is on the ground ("air" 0) and overlaps no object
// of the obstacle group.
bool player_on_safe_ground(Frames& frames);
// The player controller's "x" takes the player's x, unless the player
// overlaps solid ground (qualifier group 272): the x that the movers which
// push the player sideways put it back to (player_safe_x.cpp).
void store_player_x_if_clear(Frames& frames);
// The subtractive fade toward its goal, and the "Subtractive" layer it drives.
void update_fade(Frames& frames);
void step_fade(Frames& frames);
void finish_fade_down(Frames& frames);
void finish_fade_up(Frames& frames);
// Developer mode's display key (frame "START" runs it too).
void check_display_hotkeys(Frames& frames);
// Signed tick counters of the held directions, run by the input group.
void ramp_directional_input(Frames& frames);

// Shared routines the tree runs every tick: the checkpoint and map-icon
// keys, the music group, the tremor keys, and the developer keys.
void update_checkpoint_and_map_icons(Frames& frames);
void update_music_state(Frames& frames);
void init_tremor_keys(Frames& frames);
void run_debug_keys(Frames& frames);
// Developer keys (developer_quad_keys.cpp), every tick of developer mode:
// F5 adds twenty quads to the player's reserve and throws twenty quad
// pieces from the mouse, F6 writes the checkpoint save.
void run_developer_quad_and_save_keys(Frames& frames);
// One quad piece thrown from the mouse on layer "Front", at a random
// speed, direction, angle and frame.
void spawn_debug_quad(Frames& frames);
