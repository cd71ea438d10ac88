#pragma once
// The call thunks of the player's tools, of rooms and of the event code
// that calls the same routines: one name per routine, layer form and lists
// selected during the call, on the thunk families of
// game/events/level/call_thunks.h and the families below, which add the
// layer given as a Value (_v) and the routines those families lack.
//
// The slots each layout writes: Spawn numbers 1 to 3 (layer index, x, y),
// string 4 and number 5 = 0, count 4; Spawn with fifth number the same with
// number 5 given, count 5; Hit box as Spawn with number 5 left alone; Forest
// numbers 1 to 4, string 5 (the animation), numbers 6 and 7, count 7; Sound
// numbers 1 to 4 and number 5 = 0, count 4; Numbers k numbers 1 to k, count
// k; None only the count 0.
#include <string>

#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/events/level/level.h"
#include "game/events/rooms/pending_services.h"
#include "runtime/value.h"

namespace room_thunk_detail {

template <int... L>
void respawn_player(Frames& f, double character) {
    call_routine<L...>(f, kRespawnPlayer, character);
}
// A string Value names a layer, a number is its index.
template <int... L>
void spawn_effects_v(Frames& f, const Value& layer, double x, double y, const std::string& parameters, double fifth) {
    call_routine<L...>(f, kSpawnEffects, f.find_layer_by_value(layer), x, y, parameters, fifth);
}
// The animation travels by name in string 5.
template <int... L>
void spawn_forest_objects_v(Frames& f, double repetitions, const Value& layer, double x, double y,
                            const std::string& animation, double n6, double n7) {
    call_routine<L...>(f, kSpawnForestObjects, repetitions, f.find_layer_by_value(layer), x, y, animation, n6, n7);
}
template <int... L>
void set_music_channels(Frames& f, double track1, double track2, double track3, double track4) {
    call_routine<L...>(f, kSetMusicChannels, track1, track2, track3, track4);
}
template <int... L>
void unlock_music(Frames& f) {
    call_routine<L...>(f, kUnlockMusic);
}
template <int... L>
void save_game_level(Frames& f, double slot) {
    call_routine<L...>(f, kSaveGameLevel, slot);
}
template <int... L>
void end_pause(Frames& f, double n1, double n2, double n3) {
    call_routine<L...>(f, kEndPause, n1, n2, n3);
}

}  // namespace room_thunk_detail

inline constexpr auto& call_respawn_player = room_thunk_detail::respawn_player<>;

inline constexpr auto& call_spawn_effects = call_thunk_detail::spawn_effects<>;
inline constexpr auto& call_spawn_effects_v = room_thunk_detail::spawn_effects_v<>;
inline constexpr auto& call_spawn_effects_all_object162 = call_thunk_detail::spawn_effects<kObject162List>;
inline constexpr auto& call_spawn_effects_n_all_object162 = call_thunk_detail::spawn_effects_n<kObject162List>;
inline constexpr auto& call_spawn_effects_all_object142 = call_thunk_detail::spawn_effects<kObject142List>;
inline constexpr auto& call_spawn_effects_all_object142_object272 = call_thunk_detail::spawn_effects<kObject142List, kGroupObstacles>;
inline constexpr auto& call_spawn_effects_all_object220 = call_thunk_detail::spawn_effects<kHudItemList>;
inline constexpr auto& call_spawn_effects_n_all_object220 = call_thunk_detail::spawn_effects_n<kHudItemList>;
inline constexpr auto& call_spawn_effects_all_npc_n_ash = call_thunk_detail::spawn_effects<kNpcList, type_list("N_Ash")>;
inline constexpr auto& call_spawn_effects_all_npc_object142 = call_thunk_detail::spawn_effects<kNpcList, kObject142List>;
inline constexpr auto& call_spawn_effects_all_object220_object162 = call_thunk_detail::spawn_effects<kHudItemList, kObject162List>;
inline constexpr auto& call_spawn_effects_all_object272 = call_thunk_detail::spawn_effects<kGroupObstacles>;

inline constexpr auto& call_spawn_randoms_all_object162 = call_thunk_detail::spawn_randoms<kObject162List>;
inline constexpr auto& call_spawn_randoms_n_all_object162 = call_thunk_detail::spawn_randoms_n<kObject162List>;
inline constexpr auto& call_spawn_randoms_all_object220 = call_thunk_detail::spawn_randoms<kHudItemList>;
inline constexpr auto& call_spawn_randoms_all_object272 = call_thunk_detail::spawn_randoms<kGroupObstacles>;

inline constexpr auto& call_spawn_hitbox_all_npc_n_ash = call_thunk_detail::spawn_hitbox<kNpcList, type_list("N_Ash")>;

inline constexpr auto& call_spawn_forest_objects = call_thunk_detail::spawn_forest_objects<>;
inline constexpr auto& call_spawn_forest_objects_v = room_thunk_detail::spawn_forest_objects_v<>;

inline constexpr auto& call_spawn_subtractive_effect_all_object142 = call_thunk_detail::spawn_subtractive_effect<kObject142List>;

inline constexpr auto& call_set_music_channels = room_thunk_detail::set_music_channels<>;
inline constexpr auto& call_update_music = call_thunk_detail::update_music<>;
inline constexpr auto& call_update_music_all_object162 = call_thunk_detail::update_music<kObject162List>;
inline constexpr auto& call_play_track = call_thunk_detail::play_track<>;
inline constexpr auto& call_play_track_all_object162 = call_thunk_detail::play_track<kObject162List>;
inline constexpr auto& call_unlock_music_all_object162 = room_thunk_detail::unlock_music<kObject162List>;

inline constexpr auto& call_save_game_level = room_thunk_detail::save_game_level<>;
inline constexpr auto& call_end_pause_all_object220 = room_thunk_detail::end_pause<kHudItemList>;

inline constexpr auto& call_update_stack_slots = call_thunk_detail::update_stack_slots<>;
inline constexpr auto& call_refresh_stack_slots_all_object142 = call_thunk_detail::refresh_stack_slots<kObject142List>;
inline constexpr auto& call_refresh_stack_slots_all_object220 = call_thunk_detail::refresh_stack_slots<kHudItemList>;
inline constexpr auto& call_refresh_stack_slots_all_npc = call_thunk_detail::refresh_stack_slots<kNpcList>;

inline constexpr auto& call_play_sound = call_thunk_detail::play_sound<>;
inline constexpr auto& call_play_sound_all_object142 = call_thunk_detail::play_sound<kObject142List>;
inline constexpr auto& call_play_sound_all_object142_object162 = call_thunk_detail::play_sound<kObject142List, kObject162List>;
inline constexpr auto& call_play_sound_all_object142_object272 = call_thunk_detail::play_sound<kObject142List, kGroupObstacles>;
inline constexpr auto& call_play_sound_all_object220 = call_thunk_detail::play_sound<kHudItemList>;
inline constexpr auto& call_play_sound_all_object235_demo = call_thunk_detail::play_sound<type_list("Object235"), kDemoList>;
inline constexpr auto& call_play_sound_all_npc_object142 = call_thunk_detail::play_sound<kNpcList, kObject142List>;
inline constexpr auto& call_play_sound_all_n_elro3 = call_thunk_detail::play_sound<type_list("N_Elro3")>;
