#pragma once
// The fighters' fight on blocky room 5, started as the room scene starts it
// when the player skips the intro.
#include <gtest/gtest.h>

#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"

namespace fighters_scene_test {

using first_area_test::FirstAreaFixture;

// Blocky room 5 with the floor the story builds (24 pillars numbered from
// "b1pillars", a hanging base and a ground piece under each, the two end
// ramps) and the foe made by the room scene's start on a skipped intro.
class FightersSceneTest : public ::testing::Test, public FirstAreaFixture {
protected:
    // The first pillar's number.
    static constexpr double kFirstNumber = 1;

    FightersSceneTest() {
        set_string(*controller, kLevelControllerStrArea, "blocky");
        set_string(*controller, kLevelControllerStrRoom, "5+");
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
        set_flag(frames, LevelFlag::kMusic, false);
        set_flag(frames, LevelFlag::kBlockrockBossFight, false);
        set_flag(frames, LevelFlag::kHideAndShootChase, false);
        give_player_animations({"Idle", "Dive", "Scared", "Balance", "Flip", "Thump"});
        build_floor();
        start_on_skip();
    }

    void build_floor() {
        working(frames).insert(kFirstPillar, kFirstNumber);
        for (int k = 0; k < 24; ++k) {
            add_global(frames, kGlobalIdCounter, 1);
            const double id = global(frames, kGlobalIdCounter);
            const double x = 264 + 32 * k;
            Sprite* base = make(kObject162List, x, 800);
            set_value(*base, kObject162Kind, kObject162KindPillarBase);
            set_value(*base, kObject162Id, id);
            Sprite* top = make(kObject162List, x, 640, kLayerFront);
            set_value(*top, kObject162Kind, kObject162KindPillar);
            set_value(*top, kObject162Id, id);
            set_value(*top, kObject162PillarTargetY, 640);
            pillars.push_back(top);
            Sprite* ground = make(kSolidBlockList, x - 8, 640, kLayerFront);
            set_value(*ground, kSolidBlockOwner, id);
            ground->set_width(32);
            ground->set_height(176);
        }
        set_value(*make(kSolidBlockList, 264, 640, kLayerCollisions), kSolidBlockOwner, kSolidBlockLeftRamp);
        set_value(*make(kSolidBlockList, 1024, 656, kLayerCollisions), kSolidBlockOwner, kSolidBlockRightRamp);
    }

    // The room scene's start when the player skips its intro: the foe's
    // three instances, flag 46 set, the clock at 870 (and one step on). The
    // room scene is then switched off, so that a test sets the clock alone.
    void start_on_skip() {
        Sprite* prompt = make(kHudItemList, 0, 0, kLayerTop);
        set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(*prompt, kHudItemConfirmed, 1);
        set_value(*view, kReferenceSceneClock, 3);
        run_scene_blocky_5(frames);
        prompt->destroy();
        frames.process_destroy_queue();
        frames.commit_new_instances();
        set_flag(frames, LevelFlag::kRoomScenes, false);
        ASSERT_TRUE(flag(frames, LevelFlag::kFightersScene));
        foe = first_instance_where(frames, kBossControllerList, [](const Sprite&) { return true; });
        hurt_box = first_instance_where(frames, kNpcList, [](const Sprite&) { return true; });
        body = first_instance_where(frames, kObject162List, value_equals(kObject162Kind, kObject162KindFoeBody));
        ASSERT_NE(foe, nullptr);
        ASSERT_NE(hurt_box, nullptr);
        ASSERT_NE(body, nullptr);
    }

    // One tick: the room's scene while it runs, then the area group, between
    // the destroy pass and the commit.
    void tick() {
        ++frames.loop_count;
        frames.process_destroy_queue();
        if (flag(frames, LevelFlag::kRoomScenes)) run_scene_blocky_5(frames);
        run_blockrock_encounters(frames);
        frames.commit_new_instances();
    }
    double clock() { return value(*view, kReferenceSceneClock); }
    void set_clock(double t) { set_value(*view, kReferenceSceneClock, t); }
    void tick_until(double t, int limit = 2000) {
        for (int n = 0; n < limit && clock() < t; ++n) tick();
    }
    int count_effects(const char* animation) {
        int n = 0;
        each_instance(frames, kEffectsList, [&](const Sprite& e) { n += e.is_animation(animation) ? 1 : 0; });
        return n;
    }

    std::vector<Sprite*> pillars;
    Sprite* foe = nullptr;
    Sprite* hurt_box = nullptr;
    Sprite* body = nullptr;
};

}  // namespace fighters_scene_test
