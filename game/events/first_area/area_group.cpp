// The first area's group: the drivers of the enemy types present, then the
// three set pieces.
#include "game/definitions/values/npc.h"
#include "game/events/first_area/first_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace area_group_cpp {

constexpr EnemyTypeDriver kDrivers[] = {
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

void run_blockrock_group(Frames& frames, std::span<const EnemyTypeDriver> drivers,
                         std::span<const GatedGroup> set_pieces) {
    for (const EnemyTypeDriver& driver : drivers) {
        narrow(frames, kNpcList, value_equals(kNpcType, driver.type), [&] { driver.run(frames); });
    }
    // A set piece never carries on into a room that is just starting: its
    // flag must be set again.
    if (global(frames, kGlobalRoomStarted) == 0.0) {
        for (const GatedGroup& piece : set_pieces) set_flag(frames, piece.gate, false);
    }
    run_gated_groups(frames, set_pieces);
}

void run_blockrock_encounters(Frames& frames) {
    using namespace area_group_cpp;
    run_blockrock_group(frames, kDrivers, kSetPieces);
}
