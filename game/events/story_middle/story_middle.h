#pragma once
// What the story code of the middle areas offers the other directories.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/n_leticia.h"
#include "game/events/level/call_thunks.h"

class Frames;

// The story roots of the areas "isi", "wood" and "tower", each run by the
// area dispatch while its area is the current one.
void run_story_isi(Frames& frames);
void run_story_wood(Frames& frames);
void run_story_tower(Frames& frames);
// The Royal's summon scene, run with the N_Royal selection narrowed to the
// instances showing animation "Summon".
void run_summon_scene(Frames& frames);
// Every talk point linked to something (its value 12 above 0) back at rest,
// as a closing dialogue box; the selection is left as it was.
void reset_object88_states(Frames& frames);

// Sounds with Fitzroy's sprites, or Leticia's sprites and the scene actors,
// selected during the call.
inline constexpr auto& call_play_sound_all_n_fitzroy = call_thunk_detail::play_sound<kFitzroyList>;
inline constexpr auto& call_play_sound_all_n_leticia_demo = call_thunk_detail::play_sound<kLeticiaList, kDemoList>;

// The corner fighters' moves and smoke, with the N_Corner selection kept.
inline void call_set_corner_move_all_n_corner(Frames& f, double fighter, double speed, double x0, double y0, double x1,
                                              double y1, double x2, double y2, double mode) {
    call_routine<type_list("N_Corner")>(f, kSetCornerMove, fighter, speed, x0, y0, x1, y1, x2, y2, mode);
}
inline void call_spawn_corner_smoke_all_n_corner(Frames& f, double fighter) {
    call_routine<type_list("N_Corner")>(f, kSpawnCornerSmoke, fighter);
}
// A sound and a Randoms burst with the effects and the type-162 objects
// selected during the call.
inline constexpr auto& call_play_sound_all_effects_object162 =
    call_thunk_detail::play_sound<kEffectsList, type_list("Object162")>;
inline void call_spawn_randoms_all_effects_object162(Frames& f, const std::string& layer, double x, double y,
                                                     const std::string& parameters) {
    call_routine<kEffectsList, type_list("Object162")>(f, kSpawnRandoms, layer_index(f, layer), x, y, parameters);
}
