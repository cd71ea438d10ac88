#pragma once
// What the mountain's three enemy kinds (types 28, 29 and 30) share inside
// this directory: the set-up of the newly placed NPCs and the narrowing of
// the NPC list to each picture's own NPC.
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

// fn(picture, npc) for every instance of the picture list, in list order,
// with the NPC list narrowed to the selected NPCs whose "id" is the
// picture's D and for which keep(npc) holds, npc the first of them; a
// picture with none is passed over. Each picture's NPCs are found by one
// index of the NPC selection, not by narrowing the whole list for each.
template <typename Keep, typename Fn>
void each_with_own_npc(Frames& frames, int pictures, Keep&& keep, Fn&& fn) {
    NarrowingByValue npcs(frames, kNpcList, kNpcId);
    each_instance(frames, pictures, [&](Sprite& picture) {
        npcs.narrow(value(picture, kEnemyBodyNpcId), keep, [&] { fn(picture, first_selected_of(frames, kNpcList)); });
    });
}
template <typename Fn>
void each_with_own_npc(Frames& frames, int pictures, Fn&& fn) {
    each_with_own_npc(frames, pictures, [](const Sprite&) { return true; }, fn);
}

}  // namespace mountain_enemies
