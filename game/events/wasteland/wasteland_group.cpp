// The wasteland's group: the groups of its three enemy kinds, then its two
// fights.
#include "game/definitions/values/npc.h"
#include "game/events/vocabulary/vocabulary.h"
#include "game/events/wasteland/wasteland.h"

namespace wasteland_group_cpp {

struct KindGroup {
    double type;
    void (*run)(Frames&);
};

constexpr KindGroup kKindGroups[] = {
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
    for (const KindGroup& group : kKindGroups) {
        narrow(frames, kNpcList, value_equals(kNpcType, group.type), [&] { group.run(frames); });
    }
    // A fight never carries on into a room that is just starting: a scene
    // must switch it on again.
    if (global(frames, kGlobalRoomStarted) == 0.0) {
        for (const GatedGroup& fight : kFights) set_flag(frames, fight.gate, false);
    }
    run_gated_groups(frames, kFights);
}
