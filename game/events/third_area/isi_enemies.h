#pragma once
// What the third area's enemy kinds share inside this directory: a drawn
// body's owners (the NPCs whose "id" is the body's link value), the dying
// body's shake, and the hit box that their touch makes on the player.
#include "game/definitions/creators.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/random.h"

namespace isi_enemies {

// The selected NPCs narrowed to the body's owners; fn() runs on that
// narrowed selection when it holds any. Returns whether it did.
template <typename Fn>
bool with_owners(Frames& frames, const FrameObject& body, int link, Fn&& fn) {
    return narrow(frames, kNpcList, value_equals(kNpcId, value(body, link)), std::forward<Fn>(fn));
}

// with_owners for one body after another in a loop over bodies, each from
// the NPC selection that `owners` (on kNpcList by kNpcId) saved, at its
// cost: n bodies cost n log n, not n * n. Between two calls the NPC
// selection is the last body's, so the loop must not read it.
template <typename Fn>
bool with_owners(NarrowingByValue& owners, const FrameObject& body, int link, Fn&& fn) {
    return owners.narrow(value(body, link), std::forward<Fn>(fn));
}

// fn(body) for every instance of the body list, in list order, with its
// owners selected; a body with none among the selected NPCs is passed over.
template <typename Fn>
void each_body_with_owners(Frames& frames, int bodies, int link, Fn&& fn) {
    each_instance_with_matches(frames, bodies, link, kNpcList, kNpcId, std::forward<Fn>(fn));
}

// The NPC's bodies selected from the whole body list (select_where by the
// NPC's "id"), by the one index that a loop over the NPCs shares: `bodies`
// on the body list by its link value.
template <typename Act>
bool with_bodies(SelectingByValue& bodies, const Sprite& npc, Act&& act) {
    return bodies.select(value(npc, kNpcId), std::forward<Act>(act));
}

// fn(npc) for each selected NPC.
template <typename Fn>
void each_owner(Frames& frames, Fn&& fn) {
    each_selected(frames.list(kNpcList), std::forward<Fn>(fn));
}

// The first selected NPC (the body's first owner inside with_owners).
inline Sprite& first_owner(Frames& frames) { return static_cast<Sprite&>(*frames.list(kNpcList).first_selected()); }

// A new body of the NPC made by `creator` at its ("x", "y"), truncated, on
// layer "Sprites", at the back of it, with the NPC's "id" in value `link`.
template <typename Creator>
Sprite& make_body(Frames& frames, Creator creator, const Sprite& npc, int link) {
    Sprite& body = spawn_at(frames, creator, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(body, link, value(npc, kNpcId));
    body.move_to_back();
    return body;
}

// The facing toward the player's side, right when level with it.
inline double facing_toward(double from_x, double to_x) {
    const double s = sign_of(to_x - from_x);
    return s == 0 ? 1 : s;
}

// A hit box on the player, `size` pixels square, with that damage.
inline void hit_player_with_box(Frames& frames, double damage, double size) {
    Sprite& box = hit_player(frames, damage);
    box.set_width(static_cast<float>(size));
    box.set_height(static_cast<float>(size));
}

// A body's state value and the timer of its state, in sixtieths of a
// second, that starts again at 0 in each new state.
struct StateClock {
    int state;
    int timer;
    double state_of(const FrameObject& body) const { return value(body, state); }
    double time(const FrameObject& body) const { return value(body, timer); }
    void enter(FrameObject& body, double next) const {
        set_value(body, state, next);
        set_value(body, timer, 0);
    }
    void advance(FrameObject& body) const { add_value(body, timer, sixtieths()); }
};

// The dying bodies of dead NPCs, with the dead NPCs selected: each instance
// of the body list, in list order, while an owner (an NPC whose "id" is its
// value `link`) is at "vulnerable" -100 or below, shakes round the first
// such owner, white, on layer "Front", showing "Hurt"; it goes from -110 on.
void shake_dead_enemy_bodies(Frames& frames, int bodies, int link);

}  // namespace isi_enemies
