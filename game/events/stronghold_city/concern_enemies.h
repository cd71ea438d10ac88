#pragma once
// What the concern's four enemy kinds share inside this directory. Each is
// an NPC, which the shared enemy code moves and hurts, and a drawn body of
// its own type that holds its state; a body's owner value is its NPC's "id".
#include <algorithm>
#include <iterator>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/story_steps.h"
#include "game/events/vocabulary/vocabulary.h"

namespace concern_enemies {

// The kind's group: with the NPC selection narrowed to the kind's type,
// `update` runs when any is selected.
inline void run_kind(Frames& frames, double type, void (*update)(Frames&)) {
    narrow(frames, kNpcList, value_equals(kNpcType, type), [&] { update(frames); });
}

// "set" of an enemy once its kind has set it up.
inline constexpr double kConcernSetUp = 2;

// set_up(npc) for each selected NPC whose "set" is 1 (placed, and through
// the shared set-up), after raising it to 2.
template <typename SetUp>
void set_up_new(Frames& frames, SetUp&& set_up) {
    std::vector<Sprite*> fresh;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (value(npc, kNpcSet) == kEnemySetUp) fresh.push_back(&npc);
    });
    for (Sprite* npc : fresh) {
        set_value(*npc, kNpcSet, kConcernSetUp);
        set_up(*npc);
    }
}

// fn(npc) for each selected NPC in list order, with only that NPC selected
// and the body list narrowed, from whole, to its bodies; an NPC with no
// body is passed over. Both selections come back after each.
template <typename Fn>
void each_enemy_with_bodies(Frames& frames, int bodies, int owner, Fn&& fn) {
    std::vector<Sprite*> enemies;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { enemies.push_back(&npc); });
    // One index of each list for the pass, not both whole lists narrowed for
    // each enemy: a room crowded with one kind costs n log n, not n * n.
    NarrowingByValue by_id(frames, kNpcList, kNpcId);
    SelectingByValue own_bodies(frames, bodies, owner);
    for (Sprite* npc : enemies) {
        const double id = value(*npc, kNpcId);
        // A NaN "id" owns no body: there is nothing to do for it.
        if (id != id) continue;
        by_id.narrow(id, [&](const Sprite& o) { return &o == npc; }, [&] { own_bodies.select(id, [&] { fn(*npc); }); });
    }
}

// The selected instances of the list for which keep(instance) holds, in
// selection order.
template <typename Keep>
std::vector<Sprite*> selected_where(Frames& frames, int list, Keep&& keep) {
    std::vector<Sprite*> out;
    each_selected(frames.list(list), [&](Sprite& o) {
        if (keep(o)) out.push_back(&o);
    });
    return out;
}

// The bodies for which keep(body) holds, in their order.
template <typename Keep>
std::vector<Sprite*> where(const std::vector<Sprite*>& bodies, Keep&& keep) {
    std::vector<Sprite*> out;
    std::copy_if(bodies.begin(), bodies.end(), std::back_inserter(out), [&](const Sprite* b) { return keep(*b); });
    return out;
}

// The NPC's "width" and "height", and its own size to match.
inline void size_enemy(Sprite& npc, double width, double height) {
    set_value(npc, kNpcWidth, width);
    set_value(npc, kNpcHeight, height);
    npc.set_width(static_cast<float>(width));
    npc.set_height(static_cast<float>(height));
}

// The body at its NPC's ("x", "y"), each rounded, halves up.
inline void place_on_owner(FrameObject& body, const FrameObject& npc) {
    body.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
}

// The middle of an instance standing on its hot spot: its y less half its
// scaled height.
inline double centre_y(const Sprite& s) { return s.exact_y - enemy_half_height(s); }

// The contact damage of the concern's enemies.
inline constexpr double kContactDamage = 10;

}  // namespace concern_enemies
