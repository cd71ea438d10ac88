/*
 * Runs the closing scene of desert room "23+" tick by tick, from the conditions that let it start
 * to its two ways out, the normal end and the skip. The fixture arms scene 2, and each tick calls
 * the scene routine once and then commits new instances. The tests steer the scene from outside
 * through its clock, actor 1's speed, the player's state or a confirmed skip prompt. Both ways out
 * must pass the same hand-back check; what differs between them is tested on its own.
 */
#include <gtest/gtest.h>

#include "cutscene_test_support.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"

namespace desert_23_closing_test {

using namespace cutscene_test;

class ClosingTest : public ::testing::Test, public RoomSceneFixture {
public:
    ClosingTest() {
        set_string(*controller, kLevelControllerStrArea, "desert");
        set_string(*controller, kLevelControllerStrRoom, "23+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_value(*view, kReferenceRoomScene, 2);
        // Actor 1's walk is aimed from the middle of these bounds, (640 + 1408) / 2 = 1024. The
        // end leaves the left one at 640 and moves the right one to 1920.
        set_value(*view_camera, kScrollLeft, 640);
        set_value(*view_camera, kScrollRight, 1408);
        // Half of this width, 640, is what the expected right bound takes off 2560.
        set_global(frames, kGlobalViewWidth, 1280);
        // Neither start value matches what expect_handed_back wants, so the scene has to write
        // both.
        progress(frames).insert(kParty, 5);
        progress(frames).insert(kObjective, 0);
    }
    void tick() override {
        ++frames.loop_count;
        run_scene_demo_end(frames);
        frames.commit_new_instances();
    }
    Sprite& actor(double id, double x) {
        Sprite& a = *add(create_Demo(static_cast<int>(x), 400), 2);
        // The scene looks its actors up by this id, so the sprite takes no part until it is set.
        set_value(a, kDemoId, id);
        return a;
    }
    // Control back, the party and the objective moved on, the camera free.
    void expect_handed_back() {
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_EQ(clock(), 0.0);
        EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
        EXPECT_EQ(progress(frames).text(kParty), "3");
        EXPECT_EQ(progress(frames).number(kObjective), 1731.0);
        EXPECT_EQ(value(*view_camera, kScrollLeft), 640.0);
        EXPECT_EQ(value(*view_camera, kScrollRight), 2560.0 - 640);
    }
};

TEST_F(ClosingTest, StartsOnlyOnceActor1HasArrivedAndThePlayersWalkIsOver) {
    tick();
    EXPECT_EQ(clock(), 0.0) << "no actor 1";

    Sprite& speaker = actor(1, 300);
    // The player is kept walking while actor 1 arrives, so the arrival alone is shown not to be
    // enough.
    set_value(*player, kMotherMove1, kStateWalk);
    tick();
    EXPECT_EQ(value(speaker, kDemoMoveX), 1024.0 + 96) << "the middle of the camera's bounds";
    EXPECT_EQ(value(speaker, kDemoSpeedX), 500.0);
    EXPECT_EQ(value(speaker, kDemoDirection), 1.0);
    EXPECT_EQ(clock(), 0.0);

    // Speed 0 is how the scene sees that a walk has ended; the test sets it by hand because
    // nothing here moves the actor.
    set_value(speaker, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(value(speaker, kDemoDirection), -1.0) << "it turns to the player on arrival";
    EXPECT_EQ(clock(), 0.0) << "the player still walks";

    // Now both conditions hold, and the one tick that starts the scene already leaves the clock at
    // 2.
    set_value(*player, kMotherMove1, 0);
    tick();
    EXPECT_EQ(clock(), 2.0);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
}

TEST_F(ClosingTest, TheEndMovesTheStoryOnAndEndsOnlyTheDemoEdition) {
    for (double edition : {1.0, 0.0}) {
        SCOPED_TRACE(edition);
        // Drops the first pass's end-demo key, which would otherwise still be there when edition 0
        // is checked. The flag, scene number and clock below are armed again because the hand-back
        // cleared them.
        working(frames).table().clear();
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_global(frames, kGlobalBuildSwitch, edition);
        Sprite& speaker = actor(1, 300);
        set_value(*view, kReferenceRoomScene, 2);
        set_value(*view, kReferenceSceneClock, 60);
        tick_until(66);
        EXPECT_EQ(string(speaker, kDemoStrAnimation), "Run");
        EXPECT_EQ(value(speaker, kDemoMoveX), player->exact_x);
        EXPECT_EQ(value(*view, kReferenceRoomScene), 2.0);
        // The clock alone does not end the scene: it waits until actor 1 has reached the player.
        set_value(speaker, kDemoSpeedX, 0);
        tick();
        EXPECT_EQ(value(speaker, kDemoDestroy), 1.0);
        expect_handed_back();
        EXPECT_EQ(working(frames).has(kEndDemo), edition == 1);
        EXPECT_FALSE(working(frames).has(kMakeCheckpoint)) << "only the skip asks for one";
        // Takes the id from this speaker, so that the next pass's lookup of actor 1 can only find
        // the new one.
        set_value(speaker, kDemoId, 0);
    }
}

TEST_F(ClosingTest, TheSkipAsksForACheckpointAndRaisesTheRoadblocks) {
    set_global(frames, kGlobalBuildSwitch, 1);
    actor(1, 300);
    Sprite& roadblock = *add(create_object_162(900, 500), 2);
    set_value(roadblock, kObject162Kind, kKindRoadblock);
    Sprite& other = *add(create_object_162(1000, 500), 2);
    set_value(other, kObject162Kind, 3);
    // Read before the tick, as the roadblock has to rise by its own scaled height. Its position
    // and both stored heights must agree afterwards, while the object of kind 3 stays at 500.
    const double height = roadblock.get_scaled_height();
    set_value(*view, kReferenceSceneClock, 20);
    Sprite& prompt = *add(create_object_220(0, 0), 8);
    set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
    set_value(prompt, kHudItemConfirmed, 1);
    tick();
    expect_handed_back();
    EXPECT_TRUE(working(frames).has(kMakeCheckpoint));
    EXPECT_TRUE(working(frames).has(kEndDemo));
    EXPECT_EQ(roadblock.exact_y, 500 - height);
    EXPECT_EQ(value(roadblock, kObject162RoadblockPreciseY), 500 - height);
    EXPECT_EQ(value(roadblock, kObject162RoadblockHomeY), 500 - height);
    EXPECT_EQ(other.exact_y, 500.0);
}

}  // namespace desert_23_closing_test
