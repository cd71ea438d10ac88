// The tower's and the mountain's groups: the groups of their enemy kinds,
// then their set pieces.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/npc.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/tower_mountain.h"
#include "game/events/vocabulary/area_groups.h"
#include "game/events/vocabulary/vocabulary.h"

namespace area_groups_cpp {

// The stars over a stunned elite float this far above its origin.
constexpr int kStarsAboveElite = 64;

// The tower tests the elites' flag itself; the other kinds test their own.
void update_elites_while_on(Frames& frames) {
    if (flag(frames, LevelFlag::kTowerElites)) update_enemy_type_27(frames);
}

// The pods never move: the shared movement leaves them alone.
void update_pods(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& pod) { set_value(pod, kNpcEnabled, 0); });
    update_enemy_type_30(frames);
}

constexpr EnemyTypeGroup kTowerKinds[] = {
    {kTowerWatchmanNpc, update_enemy_type_25},
    {kTowerCrawlerNpc, update_enemy_type_26},
    {kTowerEliteNpc, update_elites_while_on},
};

constexpr EnemyTypeGroup kMountainKinds[] = {
    {kMountainOrbitingEyeNpc, update_enemy_type_28},
    {kMountainChargingEyeNpc, update_enemy_type_29},
    {kMountainPodNpc, update_pods},
};

constexpr GatedGroup kMountainSetPieces[] = {
    {LevelFlag::kDarkCaveFight, run_mountain_creature_boss_fight},
    {LevelFlag::kOmegaSequence, run_omega_sequence},
};

// The stars over a stunned elite follow it; stars whose elite is gone stay.
void update_tower_effects_type_minus232(Frames& frames, Sprite& stars) {
    narrow(frames, kEliteList, value_equals(kNEliteOwnerId, value(stars, kEffectsVariable4)), [&] {
        const FrameObject& elite = *frames.list(kEliteList).first_selected();
        stars.set_position(elite.get_x(), elite.get_y() - kStarsAboveElite);
    });
}

}  // namespace area_groups_cpp

void run_tower_encounters(Frames& frames) {
    using namespace area_groups_cpp;
    run_area_group(frames, kTowerKinds, {});
    if (room_entry(frames)) set_flag(frames, LevelFlag::kSilverFight, false);
    narrow_each_counted(frames, kEffectsList, value_equals(kEffectsType, kStarsEffect),
                        [&](Sprite& stars) { update_tower_effects_type_minus232(frames, stars); });
    if (flag(frames, LevelFlag::kSilverFight)) run_silver_boss_fight(frames);
}

void run_mountain_encounters(Frames& frames) {
    using namespace area_groups_cpp;
    run_area_group(frames, kMountainKinds, {});
    // The Omega sequence keeps running while a room starts.
    if (room_entry(frames)) set_flag(frames, LevelFlag::kDarkCaveFight, false);
    run_gated_groups(frames, kMountainSetPieces);
}
