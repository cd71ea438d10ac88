#pragma once
// The routines of frame "Level" that events of every directory call, with
// the width each reads (how many number positions a call fills, zeros
// included). A routine entry tests the groups that enclose each of the
// routine's definitions and runs those whose gates are open.
#include "game/events/level/routine_call.h"

class Frames;

// Frame "Level" handlers.
void start_level_frame(Frames& frames);
void run_level_tick(Frames& frames);

// Parameter-string spawners and editors (parameter_strings.cpp).
void spawn_effects(Frames& frames);
void spawn_npc(Frames& frames);
void spawn_randoms(Frames& frames);
void edit_effects(Frames& frames);
void spawn_hitbox(Frames& frames);
// The keys the spawners keep their reading state in, each made when absent.
void init_parameter_keys(Frames& frames);

// Shared routines.
void run_play_sound(Frames& frames);
void run_play_sound_on_channel_level(Frames& frames);
void run_update_stack_slots(Frames& frames);
void run_refresh_stack_slots_level(Frames& frames);
void run_update_music(Frames& frames);
void run_play_track(Frames& frames);
void run_parry(Frames& frames);
void run_spawn_explosion(Frames& frames);
void run_spawn_impact(Frames& frames);
void run_start_cutscene(Frames& frames);
void run_set_corner_state(Frames& frames);
void run_set_corner_move(Frames& frames);
void run_bezier_point(Frames& frames);
void run_spawn_corner_smoke(Frames& frames);
void run_spawn_subtractive_effect(Frames& frames);
void run_spawn_forest_objects(Frames& frames);
void run_spawn_kind11_effect_pair(Frames& frames);
void run_store_credit_row(Frames& frames);
void run_show_achievement_notice(Frames& frames);

// Shared routines that the Level tick runs with the parameter count at 0.
void release_player(Frames& frames);
void run_effects50_player_step(Frames& frames);
void run_effects50_routine(Frames& frames);
void run_snap_camera_into_limits(Frames& frames);
void run_refresh_map_screen(Frames& frames);
// And those the other shared routines run.
void run_type_whole_text_level(Frames& frames);
void run_load_map_status(Frames& frames);
void run_reset_player_state(Frames& frames);
void freeze_player(Frames& frames);
void finale_routine_a(Frames& frames);
void run_play_music(Frames& frames);

inline constexpr Routine kPlaySound{run_play_sound, 5};
inline constexpr Routine kPlaySoundOnChannel{run_play_sound_on_channel_level, 5};
inline constexpr Routine kSpawnEffects{spawn_effects, 5};
inline constexpr Routine kSpawnNpc{spawn_npc, 4};
inline constexpr Routine kSpawnRandoms{spawn_randoms, 5};
inline constexpr Routine kEditEffects{edit_effects, 2};
inline constexpr Routine kSpawnHitbox{spawn_hitbox, 4};
inline constexpr Routine kUpdateStackSlots{run_update_stack_slots, 3};
inline constexpr Routine kRefreshStackSlots{run_refresh_stack_slots_level, 1};
inline constexpr Routine kUpdateMusic{run_update_music, 4};
inline constexpr Routine kPlayTrack{run_play_track, 1};
inline constexpr Routine kParry{run_parry, 2};
inline constexpr Routine kSpawnExplosion{run_spawn_explosion, 2};
inline constexpr Routine kSpawnImpact{run_spawn_impact, 5};
inline constexpr Routine kStartCutscene{run_start_cutscene, 2};
inline constexpr Routine kSetCornerState{run_set_corner_state, 1};
inline constexpr Routine kSetCornerMove{run_set_corner_move, 9};
inline constexpr Routine kBezierPoint{run_bezier_point, 7};
inline constexpr Routine kSpawnCornerSmoke{run_spawn_corner_smoke, 1};
inline constexpr Routine kSpawnSubtractiveEffect{run_spawn_subtractive_effect, 3};
inline constexpr Routine kSpawnForestObjects{run_spawn_forest_objects, 7};
inline constexpr Routine kSpawnKind11EffectPair{run_spawn_kind11_effect_pair, 4};
inline constexpr Routine kStoreCreditRow{run_store_credit_row, 6};
inline constexpr Routine kShowAchievementNotice{run_show_achievement_notice, 1};
