#pragma once
// The tower's and the mountain's tests on the scene fixture (the Level
// layers by name, the player, the camera, the reference object and the
// level controller), with both area keys at 1, the level, gameplay and
// routine groups on, the set pieces off and sound effects off.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/tower_mountain/tower_mountain.h"
#include "tests/support/view_flash.h"

namespace tower_mountain_test {

class TowerMountainFixture : public cutscene_test::SceneFixture {
public:
    TowerMountainFixture() {
        level_frame::install_test_content({
            {kPartList, level_frame::still_animations({"Default", "Eyethunk", "Omega", "Omega Eye", "Random"}, 20)},
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kSilverList, level_frame::still_animations({"Default", "Stumble", "Anger"}, 20)},
            {kDemoList, level_frame::still_animations({"Default", "Run"}, 20)},
            {kHudItemList, level_frame::still_animations({"Default", "Menu"}, 40)},
            // Frame 122, the highest an effect here shows, can be seen.
            {kEffectsList, level_frame::still_animations({"Default", "Blue Goo"}, 123)},
        });
        set_string(*controller, kLevelControllerStrArea, "tower");
        Store w = working(frames);
        w.insert(kTower, 1);
        w.insert(kMountain, 1);
        w.insert(kBaseFxVolume, 0);
        set_global(frames, kGlobalRoomStarted, 1);
        for (LevelFlag f : {LevelFlag::kSilverFight, LevelFlag::kDarkCaveFight, LevelFlag::kOmegaSequence}) {
            set_flag(frames, f, false);
        }
        frames.loop_count = 10;
    }
    ~TowerMountainFixture() { level_frame::install_test_content(); }

    Sprite* npc(double type, int x = 0, int y = 0) {
        Sprite* n = make(kNpcList, x, y, kLayerCollisions);
        set_value(*n, kNpcType, type);
        return n;
    }
    Sprite* part(double number, int x = 0, int y = 0) {
        Sprite* p = make(kPartList, x, y, kLayerSprites);
        set_value(*p, kCreaturePartNumber, number);
        return p;
    }
    // The next tick: its number, what the last one made joins its lists,
    // what it destroyed leaves them.
    void next_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    int count(int list) { return frames.list(list).instance_count(); }

    // The one flash over the view (type 16) made this tick, on the text
    // layer at the view, shown at `alpha`, with its opacity value and the
    // fade that takes from it; answers it.
    const Sprite* expect_one_view_flash(int alpha, double opacity, double fade) {
        std::vector<Sprite*> flashes;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == kEffectViewOverlay) flashes.push_back(e);
        }
        EXPECT_EQ(flashes.size(), 1u);
        if (flashes.size() != 1) return nullptr;
        const Sprite& flash = *flashes[0];
        EXPECT_EQ(flash.exact_x, view->exact_x);
        EXPECT_EQ(flash.exact_y, view->exact_y);
        EXPECT_EQ(flash.layer->name, "Text");
        EXPECT_EQ(flash.blend_color.a, alpha);
        level_frame::expect_view_flash(flash, opacity, fade);
        return &flash;
    }

    // The omega's climb and its late sections each shake the view by 6
    // every 0.3 s and by 4 every 0.511 s; when both are due the 4 is what
    // the view gets. `run` runs the section's routine once.
    template <typename Run>
    void expect_shakes_on_two_timers(Run run) {
        const struct {
            double at;
            double shake;
        } rows[] = {{0, 4}, {0.3, 6}, {0.511, 4}};
        for (const auto& r : rows) {
            frames.frame_time = 10 + r.at;
            shake_camera(frames, 0);
            run();
            EXPECT_EQ(value(camera(frames), kScrollShake), r.shake) << r.at;
        }
    }
};

}  // namespace tower_mountain_test
