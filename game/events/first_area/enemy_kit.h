#pragma once
// What the six enemy types of this area share inside this directory: the
// driver's shape, the pairing of a body with its NPC, the body's placement,
// the marks of a hurt enemy, and the smoke and markers they raise.
//
// An enemy is an NPC and a drawn body whose value kEnemyBodyNpcId is the
// NPC's "id". A type's driver sees only the NPCs of its type; its kind
// root runs for the living ones while the type's group is on, its dying
// step for the dead ones.
#include <span>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemies.h"
#include "game/events/first_area/first_area.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/color.h"
#include "runtime/random.h"

namespace enemy_kit {

// ---------------------------------------------------------------------------
// The driver: the kind root for the living NPCs while the gate is set (after
// `every_living`, which runs whatever the gate), the dying step while any
// NPC of the type is dead.
void run_enemy_driver(Frames& frames, LevelFlag gate, void (*kind_root)(Frames&), void (*dying)(Frames&),
                      void (*every_living)(Frames&) = nullptr);

// set_up(npc) for every selected NPC whose "set" is 1, after raising it to 2.
void set_up_placed(Frames& frames, void (*set_up)(Frames&, Sprite&));

// The body's NPC: the selected NPCs narrowed to those whose "id" is the
// body's value kEnemyBodyNpcId; fn(first of them) runs on that narrowed
// selection. Returns whether the body has one.
template <typename Fn>
bool with_npc(Frames& frames, const FrameObject& body, Fn&& fn) {
    const double id = value(body, kEnemyBodyNpcId);
    return narrow(frames, kNpcList, value_equals(kNpcId, id),
                  [&] { fn(static_cast<Sprite&>(*frames.list(kNpcList).first_selected())); });
}

// with_npc for one body after another in a loop over bodies, each from the
// NPC selection that `npcs` (on kNpcList by kNpcId) saved, at its cost: n
// bodies cost n log n, not n * n. Between two calls the NPC selection is the
// last body's, so the loop must not read it.
template <typename Fn>
bool with_npc(Frames& frames, NarrowingByValue& npcs, const FrameObject& body, Fn&& fn) {
    return npcs.narrow(value(body, kEnemyBodyNpcId), [&] { fn(first_selected_of(frames, kNpcList)); });
}

// fn() with only this instance of its list selected; the list's selection
// comes back after.
template <typename Fn>
void with_only(Frames& frames, int list, const FrameObject& only, Fn&& fn) {
    select_where<FrameObject>(frames, list, [&](const FrameObject& o) { return &o == &only; }, fn);
}

// A new body of the NPC, made by `creator` at the NPC's ("x", "y" + dy),
// truncated, on the layer, with the NPC's "id".
template <typename Creator>
Sprite& make_body(Frames& frames, Creator creator, const Sprite& npc, double dy, int layer) {
    Sprite& body = spawn_at(frames, creator, value(npc, kNpcX), value(npc, kNpcY) + dy, layer);
    set_value(body, kEnemyBodyNpcId, value(npc, kNpcId));
    return body;
}

// Just behind the player's sprite in z-order (where there is one).
void put_behind_player(Frames& frames, FrameObject& object);

// The NPC's "width" and "height", and its own size to match.
void size_npc(Sprite& npc, double width, double height);


// ---------------------------------------------------------------------------
// Placement.

// The body at the NPC's ("x", "y") rounded, halves up, moved by (dx, dy).
void place_on_npc(Sprite& body, const Sprite& npc, double dx, double dy);
// The same plus a shake of up to `reach` pixels either way, the vertical
// offset drawn first.
void shake_on_npc(Sprite& body, const Sprite& npc, double dx, double dy, int reach);
// Twice its image, scaled as the NPC's own size stands to its "width" and
// "height", and mirrored by its "direction" when asked; untinted.
void size_body(Sprite& body, const Sprite& npc, bool mirrored);

inline constexpr Color kRed{255, 0, 0, 255};
inline constexpr int kBodySmallShake = 4;

// ---------------------------------------------------------------------------
// Effects.

// A puff of "Smoke 1" on layer "Sprites" at (x, y), truncated, its image
// scaled by `scale`, moving at `speed` in `direction`.
Sprite& spawn_smoke(Frames& frames, double x, double y, double scale, double speed, double direction);
// The size of the heavy puffs: 3.5 to 4.5 times the image, drawn.
double heavy_puff_scale();
// The pink of the chargers' smoke.
inline constexpr Color kChargerSmoke{255, 160, 253, 255};
// A burst held on frame 12 of its animation at (x, y), fading by `fade`.
void spawn_burst(Frames& frames, double x, double y, double fade);

// Any landing, not only an attack's: an NPC in the air remembers it in its
// "variable"; back on the ground, each body of such an NPC shakes the view,
// thuds through `sound` and raises four puffs of `puff`.
using PlaySound = void (*)(Frames&, double sound, double ratio, double pan_x, double volume_db);
void thud_on_landing(Frames& frames, int bodies, PlaySound sound, void (*puff)(Frames&, const Sprite& body));

// ---------------------------------------------------------------------------
// Binding by kind-49 Object162s (the enemy controllers), for types 1 and 4.

// Every free controller within 32 pixels of the NPC binds it: the NPC drops
// kind 5, the controller keeps its "id" and stands just behind the player.
void bind_to_nearby_markers(Frames& frames, const Sprite& body, Sprite& npc);
// While a controller holds the NPC: it is immune and its bodies pulse blue
// with the controllers' phases; a controller whose state turned positive
// lets go, and the NPC takes the kind's list again, or `stunned_list` when
// stunned(body) holds for one of its bodies.
void run_binding_check(Frames& frames, Sprite& npc, int bodies, bool (*stunned)(const FrameObject&),
                       const char* stunned_list);

}  // namespace enemy_kit

// The kind roots, run by their drivers.
void run_enemy_type_1_kind(Frames& frames);
void run_enemy_type_2_kind(Frames& frames);
void run_enemy_type_3_kind(Frames& frames);
void run_enemy_type_4_kind(Frames& frames);
void run_enemy_type_5_kind(Frames& frames);
void run_enemy_type_6_kind(Frames& frames);
// The charger's timed states (state 2, 5 and 6), each on one body with its
// NPC selected.
void run_charger_charge(Frames& frames, Sprite& body, Sprite& npc);
void run_charger_stun(Frames& frames, Sprite& body, Sprite& npc);
void run_charger_dive(Frames& frames, Sprite& body, Sprite& npc);
