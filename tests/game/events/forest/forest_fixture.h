#pragma once
// The forest's tests on the scene fixture (the Level layers by name, the
// player, the camera, the reference object and the level controller), in
// area "wood" with "sh_shockwood" at 1, the level and gameplay groups on
// and sound effects off.
#include <gtest/gtest.h>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/forest/forest.h"

namespace forest_test {

class ForestFixture : public cutscene_test::SceneFixture {
public:
    ForestFixture() {
        level_frame::install_test_content({
            {kPartList, level_frame::still_animations({"Default"}, 20)},
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kObject162List, level_frame::still_animations({"Default", "Heart"}, 20)},
            {kMinaList, level_frame::still_animations({"Default", "Walk"}, 20)},
            {kRobinList, level_frame::still_animations({"Default", "Idle", "Walk"}, 20)},
        });
        set_string(*controller, kLevelControllerStrArea, "wood");
        working(frames).insert(kShockwood, 1);
        working(frames).insert(kBaseFxVolume, 0);
        set_global(frames, kGlobalRoomStarted, 1);
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kSharedRoutines}) {
            set_flag(frames, f, true);
        }
        for (LevelFlag f : {LevelFlag::kPullMachine, LevelFlag::kCarverFight, LevelFlag::kStealth}) {
            set_flag(frames, f, false);
        }
        frames.loop_count = 10;
    }
    ~ForestFixture() { level_frame::install_test_content(); }

    Sprite* npc(double type, int x = 0, int y = 0) {
        Sprite* n = make(kNpcList, x, y);
        set_value(*n, kNpcType, type);
        return n;
    }
};

}  // namespace forest_test
