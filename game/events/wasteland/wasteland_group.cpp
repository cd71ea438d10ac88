// The wasteland's group: the groups of its three enemy kinds, then its two
// fights.
#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/area_groups.h"
#include "game/events/vocabulary/vocabulary.h"
#include "game/events/wasteland/wasteland.h"

namespace wasteland_group_cpp {

constexpr EnemyTypeGroup kKindGroups[] = {
    {kWastelandSpitter, update_enemy_type_7},
    {kWastelandBombThrower, update_enemy_type_8},
    {kWastelandFlier, update_enemy_type_10},
};

constexpr GatedGroup kFights[] = {
    {LevelFlag::kKibukaBossFight, run_kibuka_boss_fight},
    {LevelFlag::kHelicopterBossFight, run_helicopter_boss_fight},
};

}  // namespace wasteland_group_cpp

void run_wasteland_encounters(Frames& frames) {
    using namespace wasteland_group_cpp;
    run_area_group(frames, kKindGroups, kFights);
}
