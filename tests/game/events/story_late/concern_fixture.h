#pragma once
// Area "concern" through its root: the shared routines open (scene loads,
// checkpoints, effects and sounds need them), the parameter strings' keys
// made, the scene arrays in place, and the animations its rooms name.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace concern_fixture {

using story_middle_fixture::animation;

class ConcernTest : public story_middle_fixture::StoryFixture {
protected:
    ConcernTest()
        : StoryFixture("concern", run_story_concern,
                       {{kTileList, {animation("8", 100), animation("9", 100)}},
                        {kEffectsList, {animation("Default", 70), animation("Stars", 2)}},
                        {kBlack2List, {animation("Default", 1), animation("Anger", 12)}},
                        {kRobinList, {animation("Idle", 1), animation("Lean", 8)}}}) {
        set_flag(frames, LevelFlag::kGameplay, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        make_scene_arrays();
        player().set_position(0, 0);
    }

    Sprite& prop(double kind, int x = 0, int y = 0) {
        Sprite& o = place(kObject162List, x, y);
        set_value(o, kObject162Kind, kind);
        return o;
    }
    bool cutscene_started(double n) { return w.has(kCutsceneNo) && w.number(kCutsceneNo) == n; }
    // Keys written as numbers or texts, whatever was there before.
    void put(StoreKey k, double x) {
        p.remove(k);
        p.insert(k, x);
    }
    void put_working(StoreKey k, double x) {
        w.remove(k);
        w.insert(k, x);
    }
    // The instances made since the last commit that stand on that layer.
    std::vector<Sprite*> made_on(int list, int layer) {
        std::vector<Sprite*> out;
        for (Sprite* s : made(list)) {
            if (layer_index_of(*s) == layer) out.push_back(s);
        }
        return out;
    }
};

}  // namespace concern_fixture
