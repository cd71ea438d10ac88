// The third area's group: the groups of its enemy kinds, the dizzy stars
// over its beaten soldiers and shielders, then its boss fight and its
// scripted encounter.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_shielder.h"
#include "game/definitions/values/n_soldier.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/area_groups.h"
#include "game/events/vocabulary/vocabulary.h"

namespace isilugar_group_cpp {

constexpr double kStarsAbove = 64;

// The crawlers' group finds every one of them with "enabled" 0.
void update_crawlers(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcEnabled, 0); });
    update_enemy_type_14(frames);
}

void update_shielders(Frames& frames) {
    if (flag(frames, LevelFlag::kIsiShielders)) update_enemy_type_19(frames);
}

constexpr EnemyTypeGroup kKindGroups[] = {
    {kIsiBiter, update_enemy_type_12},   {kIsiWalker, update_enemy_type_13},   {kIsiCrawler, update_crawlers},
    {kIsiSpitter, update_enemy_type_16}, {kBarricadeNpc, update_enemy_type_17}, {kSoldierNpc, update_enemy_type_18},
    {kShielderNpc, update_shielders},
};

constexpr GatedGroup kSetPieces[] = {
    {LevelFlag::kIntiFight, run_inti_boss_fight},
    {LevelFlag::kWhiteEncounter, run_isilugar_mina_encounter},
};

// The marker over the first selected sprite of the list whose value `owner`
// is the marker's "variable4".
void follow(Frames& frames, Sprite& marker, int list, int owner) {
    narrow(frames, list, value_equals(owner, value(marker, kEffectsVariable4)), [&] {
        const FrameObject& sprite = *frames.list(list).first_selected();
        marker.set_position(sprite.exact_x, sprite.exact_y - kStarsAbove);
    });
}

}  // namespace isilugar_group_cpp

void update_isilugar_effects_type_minus232(Frames& frames, Sprite& marker) {
    using namespace isilugar_group_cpp;
    follow(frames, marker, kSoldierList, kSoldierNpcId);
    follow(frames, marker, kShielderList, kShielderNpcId);
}

void run_isilugar_encounters(Frames& frames) {
    using namespace isilugar_group_cpp;
    run_enemy_type_groups(frames, kKindGroups);
    switch_off_on_room_entry(frames, kSetPieces);
    narrow_each_counted(frames, kEffectsList, value_equals(kEffectsType, kStarsEffect),
                        [&](Sprite& marker) { update_isilugar_effects_type_minus232(frames, marker); });
    run_gated_groups(frames, kSetPieces);
}
