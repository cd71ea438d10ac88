// The shielders' group: each shielder's steps in their fixed order, the
// shield's side by its facing, and the shotgun blasts that strike a shield.
#include "game/definitions/values/effects.h"
#include "game/events/third_area/isi_soldiers.h"
#include "game/events/vocabulary/overlap_marks.h"

namespace shielder_group_cpp {

// The "weakangle" of a shield facing left, or not turned yet; the helper of
// the enemies sets the right-facing side.
constexpr double kShieldFacingLeft = 5;

// Each step is one for-each loop over the selected shielders.
void each_shielder(Frames& frames, void (*step)(Frames&, Sprite&)) {
    each_selected_counted(frames, frames.list(kNpcList), [&](Sprite& npc) { step(frames, npc); });
}
// The same for a step that selects each shielder's sprites.
void each_shielder(Frames& frames, void (*step)(Frames&, Sprite&, SelectingByValue&)) {
    SelectingByValue shielders(frames, kShielderList, kShielderNpcId);
    each_selected_counted(frames, frames.list(kNpcList), [&](Sprite& npc) { step(frames, npc, shielders); });
}

// A blast marks itself spent on the tick it newly touches a shield; while
// one overlap lasts that is every second tick.
void strike_shields_with_blasts(Frames& frames) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, kShotgunShotEffect), [&] {
        SelectionScope shielders(frames.selection_stack, frames.list(kNpcList));
        if (!edge_overlap(frames, kEffectsList, kNpcList, OverlapMark::kShielderBlast)) return;
        each_selected(frames.list(kEffectsList), [](Sprite& blast) { set_value(blast, kEffectsVariable6, 1); });
    });
}

}  // namespace shielder_group_cpp

void update_enemy_type_19(Frames& frames) {
    using namespace shielder_group_cpp;
    narrow_each_counted(frames, kNpcList, value_equals(kNpcSet, 1), [&](Sprite& npc) { init_enemy_type_19(frames, npc); });
    {
        SelectingByValue shielders(frames, kShielderList, kShielderNpcId);
        narrow_each_counted(
            frames, kNpcList,
            [](const Sprite& npc) { return value(npc, kNpcStompable) == kStompableYes && value(npc, kNpcHealth) > kBeatenHealth; },
            [&](Sprite& npc) { update_enemy_type_19_shielder(frames, npc, shielders); });
    }
    each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcWeakAngle, kShieldFacingLeft); });
    set_npc_weakangle_where_direction_1(frames);
    each_shielder(frames, hurt_player_on_enemy_type_19);
    each_shielder(frames, place_enemy_type_19_shielder);
    each_shielder(frames, update_enemy_type_19_defeat);
    strike_shields_with_blasts(frames);
}
