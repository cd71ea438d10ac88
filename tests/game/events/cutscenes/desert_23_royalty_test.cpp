#include <gtest/gtest.h>

#include "cutscene_test_support.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/player_movement/player_helpers.h"

namespace desert_23_royalty_test {

using namespace cutscene_test;

class RoyaltyTest : public ::testing::Test, public RoomSceneFixture {
public:
    RoyaltyTest() {
        set_string(*controller, kLevelControllerStrArea, "desert");
        set_string(*controller, kLevelControllerStrRoom, "23+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kKibukaBossFight, true);
        working(frames).insert(kWasteland, 1);
        set_value(*view, kReferenceRoomScene, 1);
        set_global(frames, kGlobalViewWidth, 1280);
        puppet = add(create_N_Controller(1024, 32), 2);
        set_value(*puppet, kBossControllerMove, 5);
        set_value(*puppet, kBossControllerMoveTimer, 9);
        set_value(*puppet, kBossControllerStepFoot, 1);
        set_value(*puppet, kBossControllerGroundY, 508);
        arm = add(create_object_69(300, 300), 2);
        set_value(*arm, kPartKind, 1);
        set_value(*arm, kPartPoseFirst, 7);
        set_value(*arm, kPartPoseLast, 7);
        set_value(*arm, kKibukaPlanted, 7);
        actor = add(create_Demo(900, 640), 2);
        set_value(*actor, kDemoId, 1);
    }
    void tick() override {
        ++frames.loop_count;
        run_scene_desert_royalty(frames);
        frames.commit_new_instances();
    }
    const Sprite* boss() {
        return first_instance_where<Sprite>(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcType) == 1000; });
    }
    // The fight has the arena: the boss, its bar and the fight reset.
    void expect_fight_begun() {
        ASSERT_NE(boss(), nullptr);
        EXPECT_EQ(boss()->exact_x, 1052.0);
        EXPECT_EQ(value(*boss(), kNpcVulnerable), 0.0);
        EXPECT_EQ(value(*boss(), kNpcNotEnemy), 1.0);
        EXPECT_EQ(value(*boss(), kNpcEnabled), 1.0);
        EXPECT_EQ(value(*boss(), kNpcDirection), -1.0);
        EXPECT_EQ(value(*boss(), kNpcMoving), 1.0);
        const Sprite* bar = first_instance_where<Sprite>(
            frames, kHudItemList, [](const Sprite& i) { return value(i, kHudItemKind) == kHudKindBossHealth; });
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(value(*bar, kHudItemCount), 4.0);
        EXPECT_EQ(value(*arm, kPartPoseFirst), 0.0);
        EXPECT_EQ(value(*arm, kPartPoseLast), 0.0);
        EXPECT_EQ(value(*arm, kKibukaPlanted), 0.0);
        EXPECT_EQ(value(*puppet, kBossControllerMoveTimer), 0.0);
        EXPECT_EQ(value(*puppet, kBossControllerStepFoot), 0.0);
        EXPECT_EQ(value(*puppet, kBossControllerPhase), 2.0);
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
        EXPECT_EQ(value(*view_camera, kScrollLeft), 640.0 + 384);
        EXPECT_EQ(value(*view_camera, kScrollRight), 1664.0 - 640);
        EXPECT_EQ(progress(frames).number(kAgentAttacking), 130.0);
        EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    }

    Sprite* puppet = nullptr;
    Sprite* arm = nullptr;
    Sprite* actor = nullptr;
};

TEST_F(RoyaltyTest, TheEndGivesTheArenaToTheBossFight) {
    progress(frames).insert(kAgentAttacking, 0);
    set_value(*view, kReferenceSceneClock, 880);
    tick();
    expect_fight_begun();
    EXPECT_EQ(value(*puppet, kBossControllerMove), 0.0);
    EXPECT_NE(actor->flags & FrameObject::kDestroyed, 0u) << "actor 1 goes";
}

TEST_F(RoyaltyTest, ASkipReachesTheEndTenUnitsLater) {
    progress(frames).insert(kAgentAttacking, 0);
    Sprite& platform = *add(create_Effects(1344, 700), 2);
    set_value(platform, kEffectsType, -552);
    Sprite& backdrop = *add(create_Effects(1024, 640), 2);
    set_value(backdrop, kEffectsType, -777);
    set_value(*view, kReferenceSceneClock, 300);
    Sprite& prompt = *add(create_object_220(0, 0), 8);
    set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
    set_value(prompt, kHudItemConfirmed, 1);
    tick();
    EXPECT_EQ(clock(), 871.0);
    EXPECT_EQ(arm->exact_y, 508.0) << "the helicopter's parts at the puppet's ground line";
    EXPECT_EQ(backdrop.exact_y, 544.0);
    EXPECT_EQ(actor->exact_x, 1052.0);
    EXPECT_EQ(value(*puppet, kBossControllerMove), 1.0);
    EXPECT_EQ(boss(), nullptr);

    int ticks = 0;
    for (; ticks < 20 && room_scene_armed(frames, 1); ++ticks) tick();
    EXPECT_EQ(ticks, 10);
    expect_fight_begun();
}

TEST_F(RoyaltyTest, StartsOnlyOnTheGroundAfterTheWalk) {
    struct Case {
        double move1;
        double air;
        bool starts;
    };
    for (const Case& c : {Case{kStateWalk, 0, false}, Case{0, 1, false}, Case{0, 0, true}}) {
        set_value(*player, kMotherMove1, c.move1);
        set_value(*player, kMotherAir, c.air);
        set_flag(frames, LevelFlag::kKibukaBossFight, false);
        tick();
        EXPECT_EQ(clock() > 0, c.starts) << c.move1 << " " << c.air;
        EXPECT_EQ(flag(frames, LevelFlag::kKibukaBossFight), c.starts);
    }
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
}

}  // namespace desert_23_royalty_test
