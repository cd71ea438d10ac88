#pragma once
// What the mountain's three enemy kinds (types 28, 29 and 30) share inside
// this directory: the set-up of the newly placed NPCs and the narrowing of
// the NPC list to a picture's own NPC.
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mountain_enemies {

// set_up(npc) for each selected NPC whose "set" is 1, after its "set" is 2.
template <typename SetUp>
void set_up_new_enemies(Frames& frames, SetUp&& set_up) {
    std::vector<Sprite*> placed;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (value(npc, kNpcSet) == 1) placed.push_back(&npc);
    });
    for (Sprite* npc : placed) {
        set_value(*npc, kNpcSet, 2);
        set_up(*npc);
    }
}

// With the NPC list narrowed to the NPCs whose "id" is the picture's D and
// for which keep(npc) holds, fn(first of them) when any remains.
template <typename Keep, typename Fn>
void with_own_npc(Frames& frames, const FrameObject& picture, Keep&& keep, Fn&& fn) {
    const double id = value(picture, kEnemyBodyNpcId);
    narrow(frames, kNpcList, [&](const Sprite& npc) { return value(npc, kNpcId) == id && keep(npc); },
           [&] { fn(*static_cast<Sprite*>(frames.list(kNpcList).first_selected())); });
}
template <typename Fn>
void with_own_npc(Frames& frames, const FrameObject& picture, Fn&& fn) {
    with_own_npc(frames, picture, [](const Sprite&) { return true; }, fn);
}

}  // namespace mountain_enemies
