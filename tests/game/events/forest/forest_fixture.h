#pragma once
// The forest's tests on the scene fixture (the Level layers by name, the
// player, the camera, the reference object and the level controller), in
// area "wood" with "sh_shockwood" at 1, the level and gameplay groups on
// and sound effects off.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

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

// Animations of these names, 20 frames each that stand still, so that a
// test sets the frame an instance shows.
inline std::vector<Animation> animations(std::initializer_list<const char*> names) {
    std::vector<Animation> list;
    for (const char* name : names) list.push_back(level_frame::placeholder_animation(name, 20, 0, 1));
    return list;
}

class ForestFixture : public cutscene_test::SceneFixture {
public:
    ForestFixture() {
        level_frame::install_test_content({
            {kPartList, animations({"Default"})},
            {kNpcList, animations({"Default"})},
            {kObject162List, animations({"Default", "Heart"})},
            {kMinaList, animations({"Default", "Walk"})},
            {kRobinList, animations({"Default", "Idle", "Walk"})},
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

    // An instance of the list made by its type's creator, in its lists at once.
    Sprite* make(int list, double x, double y, int layer = kLayerSprites) {
        return add(static_cast<Sprite*>(create_object_by_id(list, double_to_int(x), double_to_int(y))), layer);
    }
    Sprite* npc(double type, double x = 0, double y = 0) {
        Sprite* n = make(kNpcList, x, y);
        set_value(*n, kNpcType, type);
        return n;
    }

    // The instances of the list made since the last commit.
    std::vector<Sprite*> made(int list) const {
        std::vector<Sprite*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list) out.push_back(static_cast<Sprite*>(o));
        }
        return out;
    }
};

}  // namespace forest_test
