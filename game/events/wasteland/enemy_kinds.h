#pragma once
// What the wasteland's three enemy kinds share inside this directory: the
// NPC a drawn body belongs to, a hurt NPC's red shake and the contact damage
// of kinds 7 and 8 (the body's shake round its NPC is the enemies' own,
// enemies.h).
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace wasteland_enemies {

// set_up(npc) for each selected NPC whose "set" is 1 (a placed one).
template <typename SetUp>
void set_up_placed(Frames& frames, SetUp&& set_up) {
    std::vector<Sprite*> placed;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        if (value(npc, kNpcSet) == 1) placed.push_back(&npc);
    });
    for (Sprite* npc : placed) set_up(frames, *npc);
}

// A kind's group on the NPCs of its kind: `living` on those with health
// left while the kind's Level flag is on, then `dying` on the others.
void run_kind_group(Frames& frames, LevelFlag gate, void (*living)(Frames&), void (*dying)(Frames&));

// The dying body of a dead NPC at "vulnerable" -100 or below: shaking round
// it at twice its image, white, on layer "Front", held on its frame; the
// NPC's stars go, and the body too from -110 on.
void place_dying_companion(Frames& frames, Sprite& body, const Sprite& npc);

// A hit box of 10 on the player when the player stands within 20 pixels
// of the NPC's x, from 64 above the NPC to 8 short of the player's height
// below it, while the player is not invincible and the NPC is alive,
// hurtful and not stomped.
void hurt_player_on_contact(Frames& frames, const Sprite& npc);

}  // namespace wasteland_enemies
