// The reward of beaten enemies in stack quads: a bonus for the damage past
// the beaten line, the cap, the payout and the "Overstun" that marks a
// bonus. The dead enemies' drops and the beaten soldiers' kinds share it.
#include <algorithm>
#include <cmath>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/events/level/level.h"

namespace overkill_quads_cpp {

// The bonus needs "health" this far below the line.
constexpr double kOverkillMargin = 20;
constexpr double kDamagePerQuad = 3.5;
constexpr double kHealthPerScale = 150;
constexpr double kMaxQuads = 20;

bool is_main_character(Frames& frames) { return value(player_controller(frames), kMotherCharacter) == 0; }

void show_overstun(Frames& frames, const Sprite& first, double quads_before) {
    if (value(first, kNpcQuads) > quads_before && is_main_character(frames)) {
        call_spawn_effects(frames, kHudLayerName, first.exact_x, first.exact_y - enemy_half_height(first),
                           "Animation,Overstun,#MoveDir,-90,#MoveSpeed,50,#Opacity,500,#SubOpacity,500");
    }
}

}  // namespace overkill_quads_cpp

void pay_overkill_quads(Frames& frames, double beaten) {
    using namespace overkill_quads_cpp;
    ObjectList& npcs = frames.list(kNpcList);
    Sprite* first_overkill = nullptr;
    each_selected(npcs, [&](Sprite& npc) {
        if (value(npc, kNpcQuads) <= 0 || value(npc, kNpcHealth) >= beaten - kOverkillMargin) return;
        if (first_overkill == nullptr) {
            first_overkill = &npc;
            set_global(frames, kGlobalCounter, value(npc, kNpcQuads));
        }
        const float overkill = event_div_single(beaten - value(npc, kNpcHealth), kDamagePerQuad);
        const float scale = event_div_single(value(npc, kNpcMaxHealth) - beaten, kHealthPerScale);
        add_value(npc, kNpcQuads, std::trunc(overkill) * scale);
    });
    if (first_overkill != nullptr) show_overstun(frames, *first_overkill, global(frames, kGlobalCounter));
    Sprite* payer = nullptr;
    each_selected(npcs, [&](Sprite& npc) {
        if (value(npc, kNpcQuads) > kMaxQuads) set_value(npc, kNpcQuads, kMaxQuads);
        if (payer == nullptr && value(npc, kNpcQuads) > 0) payer = &npc;
    });
    if (payer != nullptr) {
        call_update_stack_slots_all_npc(frames, payer->exact_x, payer->exact_y - enemy_half_height(*payer),
                                        std::clamp(value(*payer, kNpcQuads), 0.0, kMaxQuads));
    }
}

void run_filter_low_npcs(Frames& frames) {
    if (!flag(frames, LevelFlag::kSharedRoutines) || !overkill_quads_cpp::is_main_character(frames)) return;
    pay_overkill_quads(frames, kBeatenHealth);
}
