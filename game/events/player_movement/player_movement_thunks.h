#pragma once
// The call thunks of the player's code, on the thunk families of
// game/events/level/call_thunks.h: the sound thunks with their lists, the
// channel sound, the Randoms and Effects spawners, the stack-slot query and
// the array-row writer of the elevator table.
#include <string>

#include "game/events/level/level.h"
#include "runtime/value.h"

inline constexpr auto& call_play_sound_all_npc = call_thunk_detail::play_sound<kNpcList>;
inline constexpr auto& call_play_sound_all_effects = call_thunk_detail::play_sound<kEffectsList>;
inline constexpr auto& call_play_sound_all_object162 = call_thunk_detail::play_sound<type_list("Object162")>;
inline constexpr auto& call_play_sound_all_object272 = call_thunk_detail::play_sound<kGroupObstacles>;
inline constexpr auto& call_play_sound_all_object219 = call_thunk_detail::play_sound<type_list("Object219")>;
inline constexpr auto& call_play_sound_all_n_mina = call_thunk_detail::play_sound<type_list("N_Mina")>;

// The channel counted from 1; no list selected.
inline constexpr auto& call_play_sound_on_channel = call_thunk_detail::play_sound_on_channel<>;

// A Randoms of "type" 5 on the named layer; no list selected.
inline constexpr auto& call_spawn_randoms = call_thunk_detail::spawn_randoms<>;
inline constexpr auto& call_spawn_effects_all_effects = call_thunk_detail::spawn_effects<kEffectsList>;
inline constexpr auto& call_spawn_effects_n_all_effects = call_thunk_detail::spawn_effects_n<kEffectsList>;

// The layer given as a Value (a name or an index); number 5 tells the
// spawner so.
inline void call_spawn_randoms_by_layer_value(Frames& f, const Value& layer, double x, double y,
                                              const std::string& parameters, double by_value) {
    call_routine(f, kSpawnRandoms, f.find_layer_by_value(layer), x, y, parameters, by_value);
}

// Leaves in global 11 the number of active stack slots that hold the item.
inline constexpr auto& call_refresh_stack_slots = call_thunk_detail::refresh_stack_slots<>;

inline void call_store_array_row_all_object162(Frames& f, double columns, double row, double layer, double n4,
                                               double n5, double n6, double n7, const std::string& s8,
                                               const std::string& s9, double n10, double n11) {
    call_routine<type_list("Object162")>(f, kStoreArrayRow, columns, row, layer, n4, n5, n6, n7, s8, s9, n10, n11);
}
