#pragma once
// The call thunks of the shared routines: one name per combination of
// routine, layer form and selected lists, so that a call site is one call.
// call_<routine>[_n][_all_<lists>]: _n takes the layer as an index instead
// of a name; the lists after _all_ are selected whole during the call, in
// that order. Each family below writes its routine's positions; the names
// after it only choose the lists.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/routine_call.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/value.h"

namespace call_thunk_detail {

template <int... L>
void play_sound(Frames& f, double sound, double ratio, double pan_x, double volume_db) {
    call_routine<L...>(f, kPlaySound, sound, ratio, pan_x, volume_db);
}
template <int... L>
void play_sound_on_channel(Frames& f, double sound, double ratio, double pan_x, double volume_db, double channel) {
    call_routine<L...>(f, kPlaySoundOnChannel, sound, ratio, pan_x, volume_db, channel);
}
template <int... L>
void spawn_effects(Frames& f, const std::string& layer, double x, double y, const std::string& parameters) {
    call_routine<L...>(f, kSpawnEffects, layer_index(f, layer), x, y, parameters);
}
template <int... L>
void spawn_effects_n(Frames& f, int layer, double x, double y, const std::string& parameters) {
    call_routine<L...>(f, kSpawnEffects, layer, x, y, parameters);
}
template <int... L>
void spawn_randoms(Frames& f, const std::string& layer, double x, double y, const std::string& parameters) {
    call_routine<L...>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
template <int... L>
void spawn_randoms_n(Frames& f, int layer, double x, double y, const std::string& parameters) {
    call_routine<L...>(f, kSpawnRandoms, layer, x, y, parameters);
}
template <int... L>
void spawn_hitbox(Frames& f, const std::string& layer, double x, double y, const std::string& parameters) {
    call_routine<L...>(f, kSpawnHitbox, layer_index(f, layer), x, y, parameters);
}
template <int... L>
void update_stack_slots(Frames& f, double x, double y, double quads) {
    call_routine<L...>(f, kUpdateStackSlots, x, y, quads);
}
template <int... L>
void refresh_stack_slots(Frames& f, double item) {
    call_routine<L...>(f, kRefreshStackSlots, item);
}
template <int... L>
void update_music(Frames& f, double track, double passed_on, double ramp_rate, double second_ramp) {
    call_routine<L...>(f, kUpdateMusic, track, passed_on, ramp_rate, second_ramp);
}
template <int... L>
void play_track(Frames& f, double track) {
    call_routine<L...>(f, kPlayTrack, track);
}
template <int... L>
void parry(Frames& f, double x, double y) {
    call_routine<L...>(f, kParry, x, y);
}
template <int... L>
void spawn_explosion(Frames& f, double x, double y) {
    call_routine<L...>(f, kSpawnExplosion, x, y);
}
template <int... L>
void set_corner_state(Frames& f, double corner) {
    call_routine<L...>(f, kSetCornerState, corner);
}
template <int... L>
void set_corner_move(Frames& f, double corner, double n2, double n3, double n4, double n5, double n6, double n7,
                     double n8, double mode) {
    call_routine<L...>(f, kSetCornerMove, corner, n2, n3, n4, n5, n6, n7, n8, mode);
}
template <int... L>
void bezier_point(Frames& f, double t, double x1, double y1, double x2, double y2, double x3, double y3) {
    call_routine<L...>(f, kBezierPoint, t, x1, y1, x2, y2, x3, y3);
}
template <int... L>
void spawn_corner_smoke(Frames& f, double actor) {
    call_routine<L...>(f, kSpawnCornerSmoke, actor);
}
template <int... L>
void spawn_subtractive_effect(Frames& f, double x, double y, double scale) {
    call_routine<L...>(f, kSpawnSubtractiveEffect, x, y, scale);
}
// The animation number travels as its decimal text in string 5.
template <int... L>
void spawn_forest_objects(Frames& f, double repetitions, const std::string& layer, double x, double y, int animation,
                          double n6, double n7) {
    call_routine<L...>(f, kSpawnForestObjects, repetitions, layer_index(f, layer), x, y, int_to_string(animation), n6,
                       n7);
}
template <int... L>
void spawn_kind11_effect_pair(Frames& f, double n1, double n2, double n3, double n4) {
    call_routine<L...>(f, kSpawnKind11EffectPair, n1, n2, n3, n4);
}
template <int... L>
void show_achievement_notice(Frames& f, const std::string& name) {
    call_routine<L...>(f, kShowAchievementNotice, name);
}

}  // namespace call_thunk_detail

// The three-position impact reads numbers 4 and 5 as 0.
inline void call_spawn_impact_short(Frames& f, double x, double y, double n3) {
    call_routine(f, kSpawnImpact, x, y, n3);
}
inline void call_spawn_impact(Frames& f, double x, double y, double n3, double n4, double n5) {
    call_routine(f, kSpawnImpact, x, y, n3, n4, n5);
}
// Without the option, number 2 is 0: the player's "cutscene" value is not restored.
inline void call_start_cutscene(Frames& f, double scene) { call_routine(f, kStartCutscene, scene); }
inline void call_start_cutscene_with_option(Frames& f, double scene, double restore) {
    call_routine(f, kStartCutscene, scene, restore);
}
inline void call_store_credit_row(Frames& f, double n1, double n2, double n3, double n4, double n5, double n6) {
    call_routine(f, kStoreCreditRow, n1, n2, n3, n4, n5, n6);
}

inline constexpr auto& call_play_sound_all_n_royal = call_thunk_detail::play_sound<type_list("N_Royal")>;
inline constexpr auto& call_play_sound_all_demo_n_royal = call_thunk_detail::play_sound<kDemoList, type_list("N_Royal")>;
inline constexpr auto& call_play_sound_all_demo_object162 = call_thunk_detail::play_sound<kDemoList, type_list("Object162")>;
inline constexpr auto& call_play_sound_all_demo_n_fitzroy = call_thunk_detail::play_sound<kDemoList, type_list("N_Fitzroy")>;
inline constexpr auto& call_play_sound_all_npc_demo = call_thunk_detail::play_sound<kNpcList, kDemoList>;
inline constexpr auto& call_play_sound_all_object69_npc = call_thunk_detail::play_sound<type_list("Object69"), kNpcList>;
inline constexpr auto& call_play_sound_all_n_corner = call_thunk_detail::play_sound<type_list("N_Corner")>;
inline constexpr auto& call_play_sound_all_npc_n_corner_demo = call_thunk_detail::play_sound<kNpcList, type_list("N_Corner"), kDemoList>;
inline constexpr auto& call_play_sound_all_npc_n_corner_demo_effects = call_thunk_detail::play_sound<kNpcList, type_list("N_Corner"), kDemoList, kEffectsList>;
inline constexpr auto& call_play_sound_all_object100_npc_object162 = call_thunk_detail::play_sound<type_list("Object100"), kNpcList, type_list("Object162")>;
inline constexpr auto& call_play_sound_all_npc_object162 = call_thunk_detail::play_sound<kNpcList, type_list("Object162")>;
inline constexpr auto& call_play_sound_all_npc_object272 = call_thunk_detail::play_sound<kNpcList, kGroupObstacles>;
inline constexpr auto& call_play_sound_all_npc_effects_object162 = call_thunk_detail::play_sound<kNpcList, kEffectsList, type_list("Object162")>;
inline constexpr auto& call_play_sound_all_object241 = call_thunk_detail::play_sound<type_list("Object241")>;
inline constexpr auto& call_play_sound_all_object100_npc = call_thunk_detail::play_sound<type_list("Object100"), kNpcList>;
inline constexpr auto& call_play_sound_all_npc_randoms = call_thunk_detail::play_sound<kNpcList, kRandomsList>;
inline constexpr auto& call_play_sound_all_object248_npc_randoms = call_thunk_detail::play_sound<type_list("Object248"), kNpcList, kRandomsList>;
inline constexpr auto& call_play_sound_all_npc_object5 = call_thunk_detail::play_sound<kNpcList, type_list("Object5")>;
inline constexpr auto& call_play_sound_all_npc_n_mina = call_thunk_detail::play_sound<kNpcList, type_list("N_Mina")>;
inline constexpr auto& call_play_sound_all_npc_object247 = call_thunk_detail::play_sound<kNpcList, type_list("Object247")>;
inline constexpr auto& call_play_sound_all_object248_npc = call_thunk_detail::play_sound<type_list("Object248"), kNpcList>;
inline constexpr auto& call_play_sound_all_n_controller = call_thunk_detail::play_sound<type_list("N_Controller")>;
inline constexpr auto& call_play_sound_all_n_controller_object246 = call_thunk_detail::play_sound<type_list("N_Controller"), type_list("Object246")>;
inline constexpr auto& call_play_sound_all_object272_n_controller = call_thunk_detail::play_sound<kGroupObstacles, type_list("N_Controller")>;
inline constexpr auto& call_play_sound_all_npc_object6 = call_thunk_detail::play_sound<kNpcList, type_list("Object6")>;
inline constexpr auto& call_play_sound_all_object69_n_controller = call_thunk_detail::play_sound<type_list("Object69"), type_list("N_Controller")>;
inline constexpr auto& call_play_sound_all_object69_npc_n_controller = call_thunk_detail::play_sound<type_list("Object69"), kNpcList, type_list("N_Controller")>;
inline constexpr auto& call_play_sound_all_npc_object167 = call_thunk_detail::play_sound<kNpcList, type_list("Object167")>;
inline constexpr auto& call_play_sound_all_npc_object246 = call_thunk_detail::play_sound<kNpcList, type_list("Object246")>;
inline constexpr auto& call_play_sound_all_effects_n_controller = call_thunk_detail::play_sound<kEffectsList, type_list("N_Controller")>;
inline constexpr auto& call_play_sound_all_n_hazardarmor = call_thunk_detail::play_sound<type_list("N_HazardArmor")>;
inline constexpr auto& call_play_sound_all_npc_n_hazardarmor = call_thunk_detail::play_sound<kNpcList, type_list("N_HazardArmor")>;

inline constexpr auto& call_play_sound_on_channel_all_demo = call_thunk_detail::play_sound_on_channel<kDemoList>;
inline constexpr auto& call_play_sound_on_channel_all_demo_n_fitzroy = call_thunk_detail::play_sound_on_channel<kDemoList, type_list("N_Fitzroy")>;
inline constexpr auto& call_play_sound_on_channel_all_object69 = call_thunk_detail::play_sound_on_channel<type_list("Object69")>;
inline constexpr auto& call_play_sound_on_channel_all_effects = call_thunk_detail::play_sound_on_channel<kEffectsList>;
inline constexpr auto& call_play_sound_on_channel_all_npc_n_corner_demo = call_thunk_detail::play_sound_on_channel<kNpcList, type_list("N_Corner"), kDemoList>;
inline constexpr auto& call_play_sound_on_channel_all_npc_randoms = call_thunk_detail::play_sound_on_channel<kNpcList, kRandomsList>;
inline constexpr auto& call_play_sound_on_channel_all_npc = call_thunk_detail::play_sound_on_channel<kNpcList>;
inline constexpr auto& call_play_sound_on_channel_all_object223 = call_thunk_detail::play_sound_on_channel<type_list("Object223")>;
inline constexpr auto& call_play_sound_on_channel_all_effects_object162 = call_thunk_detail::play_sound_on_channel<kEffectsList, type_list("Object162")>;
inline constexpr auto& call_play_sound_on_channel_all_object91_object162 = call_thunk_detail::play_sound_on_channel<type_list("Object91"), type_list("Object162")>;

inline constexpr auto& call_spawn_effects_all_demo = call_thunk_detail::spawn_effects<kDemoList>;
inline constexpr auto& call_spawn_effects_all_demo_n_fitzroy = call_thunk_detail::spawn_effects<kDemoList, type_list("N_Fitzroy")>;
inline constexpr auto& call_spawn_effects_all_npc_demo = call_thunk_detail::spawn_effects<kNpcList, kDemoList>;
inline constexpr auto& call_spawn_effects_all_object69 = call_thunk_detail::spawn_effects<type_list("Object69")>;
inline constexpr auto& call_spawn_effects_all_npc = call_thunk_detail::spawn_effects<kNpcList>;
inline constexpr auto& call_spawn_effects_all_npc_n_corner_demo = call_thunk_detail::spawn_effects<kNpcList, type_list("N_Corner"), kDemoList>;
inline constexpr auto& call_spawn_effects_all_npc_n_corner_demo_effects = call_thunk_detail::spawn_effects<kNpcList, type_list("N_Corner"), kDemoList, kEffectsList>;
inline constexpr auto& call_spawn_effects_all_npc_object162 = call_thunk_detail::spawn_effects<kNpcList, type_list("Object162")>;
inline constexpr auto& call_spawn_effects_all_npc_effects_object162 = call_thunk_detail::spawn_effects<kNpcList, kEffectsList, type_list("Object162")>;
inline constexpr auto& call_spawn_effects_all_object100_npc = call_thunk_detail::spawn_effects<type_list("Object100"), kNpcList>;
inline constexpr auto& call_spawn_effects_all_effects_object162 = call_thunk_detail::spawn_effects<kEffectsList, type_list("Object162")>;
inline constexpr auto& call_spawn_effects_all_object91_object162 = call_thunk_detail::spawn_effects<type_list("Object91"), type_list("Object162")>;
inline constexpr auto& call_spawn_effects_all_object246 = call_thunk_detail::spawn_effects<type_list("Object246")>;
inline constexpr auto& call_spawn_effects_all_object69_npc = call_thunk_detail::spawn_effects<type_list("Object69"), kNpcList>;

inline constexpr auto& call_spawn_effects_n_all_object69 = call_thunk_detail::spawn_effects_n<type_list("Object69")>;
inline constexpr auto& call_spawn_effects_n_all_npc = call_thunk_detail::spawn_effects_n<kNpcList>;
inline constexpr auto& call_spawn_effects_n_all_object100_npc_object162 = call_thunk_detail::spawn_effects_n<type_list("Object100"), kNpcList, type_list("Object162")>;
inline constexpr auto& call_spawn_effects_n_all_npc_object162 = call_thunk_detail::spawn_effects_n<kNpcList, type_list("Object162")>;
inline constexpr auto& call_spawn_effects_n_all_npc_effects_object162 = call_thunk_detail::spawn_effects_n<kNpcList, kEffectsList, type_list("Object162")>;
inline constexpr auto& call_spawn_effects_n_all_object241 = call_thunk_detail::spawn_effects_n<type_list("Object241")>;

inline constexpr auto& call_spawn_randoms_all_n_corner = call_thunk_detail::spawn_randoms<type_list("N_Corner")>;
inline constexpr auto& call_spawn_randoms_all_effects = call_thunk_detail::spawn_randoms<kEffectsList>;
inline constexpr auto& call_spawn_randoms_all_npc_object162 = call_thunk_detail::spawn_randoms<kNpcList, type_list("Object162")>;
inline constexpr auto& call_spawn_randoms_all_object246 = call_thunk_detail::spawn_randoms<type_list("Object246")>;
inline constexpr auto& call_spawn_randoms_all_npc = call_thunk_detail::spawn_randoms<kNpcList>;

inline constexpr auto& call_spawn_randoms_n_all_npc_object162 = call_thunk_detail::spawn_randoms_n<kNpcList, type_list("Object162")>;
inline constexpr auto& call_spawn_randoms_n_all_npc = call_thunk_detail::spawn_randoms_n<kNpcList>;

inline constexpr auto& call_spawn_hitbox_all_npc_object162 = call_thunk_detail::spawn_hitbox<kNpcList, type_list("Object162")>;
inline constexpr auto& call_spawn_hitbox_all_npc = call_thunk_detail::spawn_hitbox<kNpcList>;

inline constexpr auto& call_update_stack_slots_all_object220 = call_thunk_detail::update_stack_slots<type_list("Object220")>;
inline constexpr auto& call_update_stack_slots_all_demo = call_thunk_detail::update_stack_slots<kDemoList>;
inline constexpr auto& call_update_stack_slots_all_object162 = call_thunk_detail::update_stack_slots<type_list("Object162")>;
inline constexpr auto& call_update_stack_slots_all_npc_randoms = call_thunk_detail::update_stack_slots<kNpcList, kRandomsList>;
inline constexpr auto& call_update_stack_slots_all_npc = call_thunk_detail::update_stack_slots<kNpcList>;
inline constexpr auto& call_update_stack_slots_all_npc_object162 = call_thunk_detail::update_stack_slots<kNpcList, type_list("Object162")>;
inline constexpr auto& call_update_stack_slots_all_object241 = call_thunk_detail::update_stack_slots<type_list("Object241")>;

inline constexpr auto& call_refresh_stack_slots_all_object100_npc = call_thunk_detail::refresh_stack_slots<type_list("Object100"), kNpcList>;

inline constexpr auto& call_update_music_all_object69 = call_thunk_detail::update_music<type_list("Object69")>;
inline constexpr auto& call_update_music_all_effects = call_thunk_detail::update_music<kEffectsList>;
inline constexpr auto& call_update_music_all_npc = call_thunk_detail::update_music<kNpcList>;
inline constexpr auto& call_update_music_all_object69_npc_n_controller = call_thunk_detail::update_music<type_list("Object69"), kNpcList, type_list("N_Controller")>;

inline constexpr auto& call_play_track_all_demo = call_thunk_detail::play_track<kDemoList>;
inline constexpr auto& call_play_track_all_npc = call_thunk_detail::play_track<kNpcList>;

inline constexpr auto& call_parry_all_effects_randoms = call_thunk_detail::parry<kEffectsList, kRandomsList>;
inline constexpr auto& call_parry_all_object100_npc_randoms = call_thunk_detail::parry<type_list("Object100"), kNpcList, kRandomsList>;
inline constexpr auto& call_parry_all_object248_npc_randoms = call_thunk_detail::parry<type_list("Object248"), kNpcList, kRandomsList>;
inline constexpr auto& call_parry_all_npc_randoms_object5 = call_thunk_detail::parry<kNpcList, kRandomsList, type_list("Object5")>;
inline constexpr auto& call_parry_all_npc_randoms_object6 = call_thunk_detail::parry<kNpcList, kRandomsList, type_list("Object6")>;

inline constexpr auto& call_spawn_explosion_all_npc_n_corner_demo = call_thunk_detail::spawn_explosion<kNpcList, type_list("N_Corner"), kDemoList>;
inline constexpr auto& call_spawn_explosion_all_npc_object5 = call_thunk_detail::spawn_explosion<kNpcList, type_list("Object5")>;
inline constexpr auto& call_spawn_explosion_all_object248_npc = call_thunk_detail::spawn_explosion<type_list("Object248"), kNpcList>;
inline constexpr auto& call_spawn_explosion_all_npc_object6 = call_thunk_detail::spawn_explosion<kNpcList, type_list("Object6")>;
inline constexpr auto& call_spawn_explosion_all_npc_object250 = call_thunk_detail::spawn_explosion<kNpcList, type_list("Object250")>;

inline constexpr auto& call_set_corner_state_all_n_corner = call_thunk_detail::set_corner_state<type_list("N_Corner")>;
inline constexpr auto& call_set_corner_state_all_npc_n_corner_demo = call_thunk_detail::set_corner_state<kNpcList, type_list("N_Corner"), kDemoList>;
inline constexpr auto& call_set_corner_state = call_thunk_detail::set_corner_state<>;

inline constexpr auto& call_set_corner_move_all_demo = call_thunk_detail::set_corner_move<kDemoList>;
inline constexpr auto& call_set_corner_move_all_npc_n_corner_demo = call_thunk_detail::set_corner_move<kNpcList, type_list("N_Corner"), kDemoList>;

inline constexpr auto& call_bezier_point_all_n_corner = call_thunk_detail::bezier_point<type_list("N_Corner")>;
inline constexpr auto& call_bezier_point_all_npc = call_thunk_detail::bezier_point<kNpcList>;

inline constexpr auto& call_spawn_corner_smoke_all_npc_n_corner_demo = call_thunk_detail::spawn_corner_smoke<kNpcList, type_list("N_Corner"), kDemoList>;
inline constexpr auto& call_spawn_corner_smoke_all_npc_n_corner_demo_effects = call_thunk_detail::spawn_corner_smoke<kNpcList, type_list("N_Corner"), kDemoList, kEffectsList>;

inline constexpr auto& call_spawn_subtractive_effect_all_object100_npc = call_thunk_detail::spawn_subtractive_effect<type_list("Object100"), kNpcList>;

inline constexpr auto& call_spawn_forest_objects_all_object162 = call_thunk_detail::spawn_forest_objects<type_list("Object162")>;

inline constexpr auto& call_spawn_kind11_effect_pair_all_npc_effects_n_controller = call_thunk_detail::spawn_kind11_effect_pair<kNpcList, kEffectsList, type_list("N_Controller")>;

inline constexpr auto& call_show_achievement_notice_all_npc = call_thunk_detail::show_achievement_notice<kNpcList>;
inline constexpr auto& call_show_achievement_notice = call_thunk_detail::show_achievement_notice<>;

// Scene scripts by name, one to three (load_scene_scripts reads strings 1
// to count).
inline void call_load_scene_scripts_1(Frames& f, const std::string& a) { call_routine(f, kLoadSceneScripts, a); }
inline void call_load_scene_scripts_2(Frames& f, const std::string& a, const std::string& b) {
    call_routine(f, kLoadSceneScripts, a, b);
}
inline void call_load_scene_scripts_3(Frames& f, const std::string& a, const std::string& b, const std::string& c) {
    call_routine(f, kLoadSceneScripts, a, b, c);
}
inline void call_checkpoint_blow_door(Frames& f, double door, double blocks) {
    call_routine(f, kCheckpointBlowDoor, door, blocks);
}
