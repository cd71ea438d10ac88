#pragma once
// Area "mountain" through its root: the shared routines open (scene loads,
// dashes, effects and checkpoints need them), the parameter strings' keys
// made, the scene arrays in place, and the tile sets and animations its
// rooms name.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace mountain_fixture {

using story_middle_fixture::animation;

class MountainTest : public story_middle_fixture::StoryFixture {
protected:
    MountainTest()
        : StoryFixture("mountain", run_story_mountain,
                       {{kTileList, {animation("a", 8), animation("4", 96), animation("1", 100), animation("5", 60), animation("6", 113)}},
                        {kEffectsList, {animation("Default", 70), animation("Alien Controller", 6), animation("Default2", 80)}},
                        {kSilverList, {animation("Default", 1), animation("Eye Stand", 3)}},
                        {kPartList, {animation("Kerthunk", 1), animation("Random", 2)}}}) {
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
    // A tick of the loop: the loop count and the frame time move on first,
    // as the every-N-seconds timers need.
    void game_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        tick();
    }
    bool cutscene_started(double n) { return w.has(kCutsceneNo) && w.number(kCutsceneNo) == n; }
    // The instances made since the last commit that stand on that layer.
    std::vector<Sprite*> made_on(int list, int layer) {
        std::vector<Sprite*> out;
        for (Sprite* s : made(list)) {
            if (layer_index_of(*s) == layer) out.push_back(s);
        }
        return out;
    }
};

}  // namespace mountain_fixture
