// The first area's group: the drivers of the enemy types present, then the
// three set pieces.
#include "game/definitions/values/npc.h"
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/area_groups.h"
#include "game/events/vocabulary/vocabulary.h"

namespace area_group_cpp {

constexpr EnemyTypeGroup kDrivers[] = {
    {kBlockrockWalker, update_enemy_type_1},  {kBlockrockCrawler, update_enemy_type_2},
    {kBlockrockDropper, update_enemy_type_3}, {kBlockrockCharger, update_enemy_type_4},
    {kBlockrockRoller, update_enemy_type_5},  {kBlockrockFlyer, update_enemy_type_6},
};

constexpr GatedGroup kSetPieces[] = {
    {LevelFlag::kFightersScene, run_fighters_scene},
    {LevelFlag::kBlockrockBossFight, run_blockrock_boss_fight},
    {LevelFlag::kHideAndShootChase, run_hide_and_shoot_chase},
};

}  // namespace area_group_cpp

void run_blockrock_encounters(Frames& frames) {
    using namespace area_group_cpp;
    run_area_group(frames, kDrivers, kSetPieces);
}
