#pragma once
// The story roots of the late areas through their root: the shared
// routines open (scene loads, checkpoints, effects and sounds need them),
// the parameter strings' keys made, the scene arrays in place, and the
// animations each area's rooms name.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace late_story_fixture {

using story_middle_fixture::animation;

class LateStoryTest : public story_middle_fixture::StoryFixture {
protected:
    LateStoryTest(const char* area, void (*root)(Frames&), std::initializer_list<level_frame::TypeAnimations> content)
        : StoryFixture(area, root, content) {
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
    // The instances made since the last commit that stand on that layer.
    std::vector<Sprite*> made_on(int list, int layer) {
        std::vector<Sprite*> out;
        for (Sprite* s : made(list)) {
            if (layer_index_of(*s) == layer) out.push_back(s);
        }
        return out;
    }
};

}  // namespace late_story_fixture
