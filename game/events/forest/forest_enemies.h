#pragma once
// What the forest's six enemy types share inside this directory. Each is an
// NPC drawn by a body sprite of an object type of its own, made once when
// the shared enemy code has marked the NPC ("set" 1, then 2 here), linked
// to it by the NPC's "id" in the body's value kEnemyBodyNpcId, placed on it
// every tick, shaken red while the NPC is hurt, and ended with it. A type
// gives its differences as data: the body's list, creator and layer, and
// how the body ends.
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace forest_enemies {

// How a body ends. Most shake white from "vulnerable" -100 (moved to
// `dying_layer` unless it is kDyingInPlace, and to the front of their layer
// where the kind says so) and go at -110; the crawler's body goes as soon
// as its NPC has no health.
enum class BodyEnd { kDyingShake, kWithHealth };
inline constexpr int kDyingInPlace = -1;

struct BodyKind {
    int list;
    Sprite* (*create)(int, int);
    int layer;  // made on
    BodyEnd end;
    int dying_layer;
    bool dying_to_front;
};

// A living enemy: its "health" above 0.
inline bool alive(const Sprite& npc) { return value(npc, kNpcHealth) > 0; }

// set_up(npc) for each selected NPC whose "set" is 1, after its "set"
// becomes 2, in selection order.
template <typename SetUp>
void set_up_marked_enemies(Frames& frames, SetUp&& set_up) {
    std::vector<Sprite*> marked;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (value(npc, kNpcSet) == kEnemySetUp) marked.push_back(&npc);
    });
    for (Sprite* npc : marked) {
        set_value(*npc, kNpcSet, 2);
        set_up(*npc);
    }
}

// A new body for the NPC at its ("x", "y") truncated, on the kind's layer,
// with the NPC's "id"; it joins its list at the next commit.
Sprite& make_body(Frames& frames, const BodyKind& kind, const Sprite& npc);

// The body list narrowed to the NPC's bodies; act() runs when it holds any.
// `bodies` (on the body list by kEnemyBodyNpcId) is the one index that a
// loop over the NPCs shares: n NPCs cost n log n, not n * n.
template <typename Act>
bool with_bodies(NarrowingByValue& bodies, const Sprite& npc, Act&& act) {
    return bodies.narrow(value(npc, kNpcId), std::forward<Act>(act));
}

// fn(body, npc) for every instance of the body list, in list order, whose
// NPC is among the selected and alive, the first such NPC in selection
// order its npc; while fn runs the NPC selection is narrowed to the body's
// living NPCs, and it comes back after. The NPC selection is read once for
// all the bodies, as each_body_with_npc reads it.
template <typename Fn>
void each_body_with_living_npc(Frames& frames, int bodies, Fn&& fn) {
    NarrowingByValue owners(frames, kNpcList, kNpcId);
    each_instance(frames, bodies, [&](Sprite& body) {
        owners.narrow(value(body, kEnemyBodyNpcId), alive, [&] { fn(body, first_selected_of(frames, kNpcList)); });
    });
}

// The selected instances of a list for which keep(instance) holds, in
// selection order: the narrowed selection of a rule that walks them.
template <typename Keep>
std::vector<Sprite*> selected_where(ObjectList& objects, Keep&& keep) {
    std::vector<Sprite*> kept;
    each_selected(objects, [&](Sprite& o) {
        if (keep(o)) kept.push_back(&o);
    });
    return kept;
}

// The body at its NPC's ("x", "y") rounded plus the offset, tinted white
// (alpha kept); in the NPC's hurt window shaken by up to 8 pixels either way
// (the vertical offset drawn first) and tinted red instead.
void place_on_owner(Sprite& body, const Sprite& npc, double offset_x = 0, double offset_y = 0);
// The hurt shake alone, round the NPC's rounded ("x", "y") plus the offset.
void shake_if_hurt(Sprite& body, const Sprite& npc, double offset_x = 0, double offset_y = 0);

// The end of the body with its owner selected. Dying ("vulnerable" -100 or
// below): shaken as in the hurt window, white, moved by the kind, and
// destroyed from -110 on; returns whether it was dying, for what a type
// adds. A kWithHealth body goes once its NPC's "health" is 0 or below.
bool end_body(Frames& frames, const BodyKind& kind, Sprite& body, const Sprite& npc);

// The heading in degrees from one point to another, of integer-truncated
// coordinates, y first.
double heading_between(double from_x, double from_y, double to_x, double to_y);

// The hideouts and shield items (Object162 of kind 49) linked to the NPC,
// in list order.
std::vector<Sprite*> linked_hideouts(Frames& frames, const Sprite& npc);
// The free ones within 32 pixels of the NPC are linked to it and moved
// behind the player sprite; returns whether any was.
bool link_hideouts_in_reach(Frames& frames, const Sprite& npc);
// The shield of the NPC's linked hideouts, when it has any and the bodies
// are not empty: its "weaknesses" the hidden list; the k-th body tinted by
// the pulse of the k-th hideout, counting round them, (c, c, 255) with
// c = 192 + 32 * sin(2 * its pulse angle) truncated, alpha kept; and the
// hideouts asked to release it let it go, its "weaknesses" then `released`.
void shield_by_hideouts(Frames& frames, Sprite& npc, const std::vector<Sprite*>& bodies, const std::string& released);

}  // namespace forest_enemies
