// The forest's group: the roots of the enemy types present, then the three
// set pieces.
#include "game/events/forest/forest.h"
#include "game/events/vocabulary/area_groups.h"

namespace area_group_cpp {

constexpr EnemyTypeGroup kEnemyTypes[] = {
    {kShockwoodFloater, update_enemy_type_20},   {kShockwoodRouteRider, update_enemy_type_21},
    {kShockwoodCrawler, update_enemy_type_22},   {kShockwoodPounder, update_enemy_type_23},
    {kShockwoodRingRacer, update_enemy_type_24}, {kShockwoodTurret, update_enemy_type_31},
};

constexpr GatedGroup kSetPieces[] = {
    {LevelFlag::kPullMachine, run_pull_machine_scene},
    {LevelFlag::kCarverFight, run_carver_machine_fight},
    {LevelFlag::kStealth, run_stealth_sequence},
};

}  // namespace area_group_cpp

void run_shockwood_encounters(Frames& frames) {
    using namespace area_group_cpp;
    run_area_group(frames, kEnemyTypes, kSetPieces);
}
