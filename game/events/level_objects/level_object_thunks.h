#pragma once
// The call thunks of the level-wide objects and effect emitters: the
// routine, the layer form and the lists selected whole during the call are
// in the name, as for every thunk (game/events/level/call_thunks.h).
#include "game/definitions/object_types.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"

// Rockets and Frown projectiles: spawns and sounds with the solids selected.
inline constexpr auto& call_spawn_effects_all_effects_object272 =
    call_thunk_detail::spawn_effects<kEffectsList, kGroupObstacles>;
inline constexpr auto& call_spawn_effects_n_all_effects_object272 =
    call_thunk_detail::spawn_effects_n<kEffectsList, kGroupObstacles>;
inline constexpr auto& call_spawn_hitbox_all_object220_effects =
    call_thunk_detail::spawn_hitbox<type_list("Object220"), kEffectsList>;
inline constexpr auto& call_play_sound_all_effects_object272 =
    call_thunk_detail::play_sound<kEffectsList, kGroupObstacles>;

// Effect emitters.
inline constexpr auto& call_play_sound_all_randoms = call_thunk_detail::play_sound<kRandomsList>;
inline constexpr auto& call_play_sound_on_channel_all_randoms = call_thunk_detail::play_sound_on_channel<kRandomsList>;
inline constexpr auto& call_spawn_effects_all_randoms = call_thunk_detail::spawn_effects<kRandomsList>;
inline constexpr auto& call_spawn_effects_n_all_effects_object179 =
    call_thunk_detail::spawn_effects_n<kEffectsList, type_list("Object179")>;
