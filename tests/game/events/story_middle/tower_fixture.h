#pragma once
// The rooms of area "tower" through its root: the shared routines open (the
// dashes and the table rows need them), the parameter strings' keys made,
// sound effects on, the scene arrays in place, and the tile sets and
// animations the rooms name.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace tower_fixture {

using story_middle_fixture::animation;

class TowerRoomTest : public story_middle_fixture::StoryFixture {
protected:
    TowerRoomTest()
        : StoryFixture("tower", run_story_tower,
                       {{kTileList,
                         {animation("3", 60), animation("4", 120), animation("5", 100), animation("6", 60),
                          animation("8", 100)}},
                        {kEffectsList, {animation("Default", 60), animation("Default2", 60), animation("Get Bullets", 8)}},
                        {kEliteList, {animation("Stand", 1), animation("Hurt", 1)}},
                        {kObject162List, {animation("Default", 20)}},
                        {kDemoList, {animation("Default", 8)}}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        init_parameter_keys(frames);
        w.insert(kBaseFxVolume, 1);
        make_scene_arrays();
        player().set_position(0, 0);
    }

    // The instances of the list not destroyed, made ones included.
    std::vector<Sprite*> live(int list) {
        std::vector<Sprite*> out;
        each_instance(frames, list, [&](Sprite& s) {
            if (!is_destroyed(s)) out.push_back(&s);
        });
        for (Sprite* s : made(list)) {
            if (!is_destroyed(*s)) out.push_back(s);
        }
        return out;
    }
    bool cutscene_started(double n) const { return working(const_cast<Frames&>(frames)).number(kCutsceneNo) == n; }
    const std::string& interact() { return string(player_sprite(frames), kRobinStrInteract); }
};

}  // namespace tower_fixture
