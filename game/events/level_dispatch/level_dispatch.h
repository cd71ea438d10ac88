#pragma once
// The top of frame "Level"'s event code: the frame's handlers, the per-tick
// event tree with its group dispatchers, the area dispatch and the player
// and scene roots. Only this directory reaches the story and area
// directories; frame_classes.cpp binds the frame to the handlers here.
class Frames;
class Sprite;

// Frame "Level" handlers (level_glue.cpp).
void start_level_frame(Frames& frames);
void run_level_tick(Frames& frames);
// The animation-finished triggers, each handed one instance on every tick
// before the level events: the companion's final-area animation, the player
// sprite's swing, a scene actor's hand-over to its next animation, and the
// effects that end with their animation (animation_finished.cpp).
void on_mina_animation_finished(Frames& frames, Sprite& mina);
void on_player_animation_finished(Frames& frames, Sprite& player);
void on_actor_animation_finished(Frames& frames, Sprite& actor);
void on_effect_animation_finished(Frames& frames, Sprite& effect);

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

// The story group: the demo rules, and the story root of the current area
// with the rules every area shares (story_root.cpp).
void run_story(Frames& frames);

// The playable character's groups, and the scripted scenes of the current
// area and room.
void run_player_groups(Frames& frames);
void run_room_scenes(Frames& frames);
