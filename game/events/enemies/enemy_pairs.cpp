// What the areas' enemies of a drawn body and an NPC share: the kind's
// weakness list, the stars over a stunned enemy and the body's removal.
#include <string>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/events/enemies/enemies.h"
#include "game/events/vocabulary/vocabulary.h"

namespace enemy_pairs_cpp {

bool removed(const FrameObject& npc) { return value(npc, kNpcVulnerable) <= kNpcVulnerableRemoved; }

}  // namespace enemy_pairs_cpp

void set_kind_weaknesses(Frames& frames, const char* list) { global_value(frames, kGlobalValueScratch27).set_string(list); }
const std::string& kind_weaknesses(Frames& frames) { return global_value(frames, kGlobalValueScratch27).text(); }

void reset_paired_npc_weaknesses(Frames& frames, FrameObject& body) {
    narrow_each(frames, kNpcList, value_equals(kNpcId, value(body, kEnemyBodyNpcId)), [&](Sprite& npc) {
        set_string(npc, kNpcStrWeaknesses, kind_weaknesses(frames));
    });
}

void remove_paired_stars(Frames& frames, FrameObject&) {
    ObjectList& npcs = frames.list(kNpcList);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kEnemyStarsEffect), [&] {
        narrow_each<FrameObject>(
            frames, kEffectsList,
            paired_with(npcs, [](const FrameObject& stars, const FrameObject& npc) {
                return value(stars, kEffectsMoveDir) == value(npc, kNpcId);
            }),
            [](FrameObject& stars) { stars.destroy(); });
    });
}

void destroy_if_npc_vulnerable_at_most_minus110(Frames& frames, FrameObject& object) {
    narrow(frames, kNpcList, enemy_pairs_cpp::removed, [&] { object.destroy(); });
}

void destroy_npc_effects_type_minus788(Frames& frames, FrameObject& object) {
    remove_paired_stars(frames, object);
    destroy_if_npc_vulnerable_at_most_minus110(frames, object);
}
