#pragma once
// The per-tick event tree of frame "Level": its root with the steps that
// commit new instances between them, the group dispatcher below it, the
// gameplay and area dispatch, the player and scene roots, the camera and
// minimap, and the small per-tick services the tree runs (safe position,
// subtractive fade, display key, input ramps).
class Frames;

// The root, once per tick: a fixed list of gated steps, each followed by a
// commit of the instances created in it.
void run_level_events(Frames& frames);
// The top-level groups, in a fixed order; never commits.
void run_level_groups(Frames& frames);
// Effects that follow the view or orbit a centre; each works on the
// `Effects` selection its caller leaves.
void update_view_overlay_fades(Frames& frames);
void update_orbit_effects(Frames& frames);
void move_orbit_effects(Frames& frames);
void grow_orbit_radius(Frames& frames);

// Gameplay and the area groups: the enemies, mechanics and level objects,
// and the encounters of every area whose key the tick selects.
void run_gameplay_groups(Frames& frames);
void run_area_groups(Frames& frames);
void select_area_group(Frames& frames);
void select_area_blockrock(Frames& frames);
void select_area_wasteland(Frames& frames);
void select_area_isilugar(Frames& frames);
void select_area_shockwood(Frames& frames);
void select_area_tower(Frames& frames);
void select_area_mountain(Frames& frames);
void select_area_concern(Frames& frames);
void select_area_cityone(Frames& frames);
void select_area_concernb(Frames& frames);
void select_area_finale(Frames& frames);

// The playable character's groups, and the scripted scenes of the current
// area and room.
void run_player_groups(Frames& frames);
void run_room_scenes(Frames& frames);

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
// The map cell (15 to a row, from 1) of a position in the room.
int map_cell_at(Frames& frames, double x, double y);

// The last safe place of the player, kept for the events that put it back.
void init_safe_position(Frames& frames);
void update_safe_position(Frames& frames);
// The player controller is on the ground ("air" 0) and overlaps no object
// of the obstacle group.
bool player_on_safe_ground(Frames& frames);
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
