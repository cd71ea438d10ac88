#include <gtest/gtest.h>

#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/events/mechanics/mechanics.h"

namespace blocky_12_scenes_test {

using namespace cutscene_test;

class Blocky12Test : public ::testing::Test, public RoomSceneFixture {
public:
    Blocky12Test() {
        set_string(*controller, kLevelControllerStrArea, "blocky");
        set_string(*controller, kLevelControllerStrRoom, "12+");
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
    }
    void tick() override {
        ++frames.loop_count;
        frames.process_destroy_queue();
        if (flag(frames, LevelFlag::kRoomScenes)) run_scene_blocky_12(frames);
        frames.commit_new_instances();
    }
    int alive(int list) {
        int n = 0;
        each_instance(frames, list, [&](FrameObject& o) { n += (o.flags & FrameObject::kDestroyed) == 0; });
        return n;
    }
    Sprite* confirmed_skip() {
        Sprite* prompt = add(create_object_220(0, 0), 9);
        set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(*prompt, kHudItemConfirmed, 1);
        return prompt;
    }
    template <typename Keep>
    int count_where(int list, Keep keep) {
        int n = 0;
        each_instance(frames, list, [&](FrameObject& o) { n += (o.flags & FrameObject::kDestroyed) == 0 && keep(o); });
        return n;
    }
};

TEST_F(Blocky12Test, ASkippedAmbushHandsOverToTheFightOnTheNextTick) {
    arm(1);
    Sprite* boss = add(create_N_Controller(900, 300), 2);
    boss->set_visible(false);
    Sprite* barrier = add(create_object_162(1500, 600), 2);
    set_value(*barrier, kObject162Kind, kKindRoadblock);
    set_value(*barrier, kObject162RoadblockHomeX, 1500);
    tick();
    ASSERT_NE(first_actor(frames, 100), nullptr);
    ASSERT_NE(first_actor(frames, 25), nullptr);
    EXPECT_EQ(value(*first_actor(frames, 100), kDemoMoveX), value(*player, kMotherX) - 128);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);

    confirmed_skip();
    tick();
    EXPECT_EQ(clock(), 1151.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes)) << "the end waits for the next tick";
    EXPECT_TRUE(boss->is_visible());
    EXPECT_EQ(value(*barrier, kObject162RoadblockSpeed), -100.0);
    EXPECT_EQ(value(*barrier, kObject162RoadblockPreciseX), 1500.0);
    each_instance(frames, kHudItemList, [](FrameObject& p) { set_value(p, kHudItemConfirmed, 2); });

    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    EXPECT_EQ(value(*boss, kBlockrockBossStageTimer), 1.0);
    EXPECT_EQ(count_where(kSolidBlockList, value_equals(kSolidBlockTag, 990)), 2);
    EXPECT_EQ(count_where(kHudItemList, value_equals(kHudItemKind, kHudKindBossFrame)), 1) << "the boss bar";
    const Sprite* agent = first_instance_where<Sprite>(frames, kNpcList, value_equals(kNpcType, kMinaAgent));
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(value(*agent, kNpcNotEnemy), 1.0);
    frames.process_destroy_queue();
    EXPECT_EQ(first_actor(frames, 100), nullptr) << "the companion's actor goes";
    EXPECT_EQ(alive(kMinaList), 1) << "its sprite stays";
    EXPECT_EQ(value(*first_actor(frames, 25), kDemoDestroy), 1.0);
}

TEST_F(Blocky12Test, TheSoldierCarriesTheGlowAndItsSpeedsScaleWithGlobal53) {
    struct Case {
        double scale;
        double walk_in;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 133}}) {
        SCOPED_TRACE(c.scale);
        set_global(frames, kGlobalScalingMode, c.scale);
        arm(1);
        tick();
        Sprite* soldier = first_actor(frames, 25);
        set_clock(155);
        tick();
        EXPECT_DOUBLE_EQ(value(*soldier, kDemoSpeedX), c.walk_in);
        set_clock(645);
        set_value(*soldier, kDemoSpeedX, 0);
        soldier->set_x(1000);
        tick();
        EXPECT_EQ(soldier->exact_y, 704.0);
        const Sprite* glow = first_instance_where<Sprite>(frames, kEffectsList, value_equals(kEffectsType, -20));
        ASSERT_NE(glow, nullptr);
        tick();
        EXPECT_EQ(glow->exact_x, 1000 - 14.0) << "carried by the soldier";
        each_instance(frames, kDemoList, [](FrameObject& o) { o.destroy(); });
        each_instance(frames, kEffectsList, [](FrameObject& o) { o.destroy(); });
        frames.commit_new_instances();
    }
}

TEST_F(Blocky12Test, TheVictoryEndsOnlyOnItsExactClockWithQuadsPartyAndCheckpoint) {
    progress(frames).insert_text(kParty, "1");
    progress(frames).insert(kStackSlots, 3);
    add(create_N_Mina(700, 600), 2);
    set_value(*player, kMotherX, 600);
    Sprite* wall_right = add(create_object_246(1344, -32), 6);
    set_value(*wall_right, kSolidBlockTag, 990);
    Sprite* wall_left = add(create_object_246(384, -32), 6);
    set_value(*wall_left, kSolidBlockTag, 990);
    Sprite* barrier = add(create_object_162(1500, 600), 2);
    set_value(*barrier, kObject162Kind, kKindRoadblock);
    set_string(*barrier, kObject162StrData, "7,300,1");
    arm(2);
    tick();
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "success,4,1");
    EXPECT_NE(wall_right->flags & FrameObject::kDestroyed, 0u);
    EXPECT_EQ(wall_left->flags & FrameObject::kDestroyed, 0u);
    Sprite* mina = first_actor(frames, 100);
    ASSERT_NE(mina, nullptr);

    // Without her arrival the clock passes 1000 by a fraction and the scene goes on.
    set_clock(999.5);
    set_value(*mina, kDemoSpeedX, 300);
    tick();
    tick();
    EXPECT_GT(clock(), 1000.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));

    set_clock(460);
    set_value(*mina, kDemoSpeedX, 0);
    const int effects = alive(kEffectsList);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(progress(frames).text(kParty), "2");
    EXPECT_TRUE(working(frames).has(kMakeCheckpoint));
    EXPECT_EQ(alive(kEffectsList) - effects, 20) << "twenty stack quads";
    EXPECT_EQ(value(*barrier, kObject162RoadblockSpeed), 300.0);
    EXPECT_EQ(value(*mina, kDemoDestroy), 1.0);
}

// ---------------------------------------------------------------------------
// Scene 3, the escape.

class EscapeTest : public Blocky12Test {
public:
    EscapeTest() {
        scooter = add(create_Effects(1700, 640), 2);
        set_value(*scooter, kEffectsType, -21);
        arm(3);
    }
    Sprite* scooter = nullptr;
};

TEST_F(EscapeTest, TheScooterSoundsOnTheClocksTheMountingStepsSet) {
    level_frame::TestSoundBank bank;
    bank.add_sound(53);
    working(frames).insert(kBaseFxVolume, 1);
    tick();
    Sprite* mina = first_actor(frames, 100);
    ASSERT_NE(mina, nullptr);
    EXPECT_FALSE(first_sprite(frames, kSoldierList).is_visible());

    // The clock reaching 200 by itself fires nothing.
    set_clock(199);
    set_value(*mina, kDemoSpeedX, 300);
    tick();
    EXPECT_TRUE(scooter->is_visible());
    EXPECT_EQ(value(*scooter, kEffectsVariable2), 0.0);

    set_clock(170);
    set_value(*mina, kDemoSpeedX, 0);
    tick();
    EXPECT_FALSE(scooter->is_visible()) << "she mounts it";
    EXPECT_EQ(value(*scooter, kEffectsVariable2), 8.0);
    EXPECT_NE(level_frame::TestSoundBank::channel_of(53), -1);
    EXPECT_EQ(string(*mina, kDemoStrAnimation), "Scooter");

    set_clock(230);
    tick();
    EXPECT_FALSE(player_sprite->is_visible());
    EXPECT_EQ(value(*scooter, kEffectsVariable2), 16.0);
}

TEST_F(EscapeTest, OneExhaustPuffPerStretchOfTheEngineTimer) {
    tick();
    auto puffs = [&] {
        return count_where(kEffectsList, [](const FrameObject& e) {
            return static_cast<const Sprite&>(e).get_frame() == 1 && value(e, kEffectsMoveSpeed) == -1200;
        });
    };
    std::vector<int> made;
    for (const double timer : {1.0, 2.0, 2.2, 2.4, 3.0, 5.0}) {
        set_clock(600);
        set_value(*view, kReferenceSceneTimer1, timer - 1);  // the ride adds one
        const int before = puffs();
        tick();
        made.push_back(puffs() - before);
    }
    EXPECT_EQ(made, (std::vector<int>{0, 1, 0, 0, 0, 1}));
}

TEST_F(EscapeTest, TheSkipIsBlackAtOnceAndTheRoomRequestFollows) {
    tick();
    confirmed_skip();
    tick();
    EXPECT_EQ(clock(), 1076.0);
    EXPECT_EQ(value(*first_actor(frames, 100), kDemoDestroy), 1.0);
    each_instance(frames, kHudItemList, [](FrameObject& p) { set_value(p, kHudItemConfirmed, 2); });
    tick();
    const Sprite* overlay =
        first_instance_where<Sprite>(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->blend_color.a, 255);
    EXPECT_NE(string(*controller, kLevelControllerStrTransition), "99,blocky,13+,1,1");
    tick_until(1096);
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,blocky,13+,1,1");
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

}  // namespace blocky_12_scenes_test
