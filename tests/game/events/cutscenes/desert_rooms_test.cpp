/*
 * Checks the cutscenes of the desert rooms "2+", "4+" and "18+" by their effects on the view, the
 * player, the actors and the two key stores. A test names a room, arms a scene number and a clock,
 * runs the scene code and reads the state back. Many steps are reached by setting the clock
 * straight to them, so actors or answers which earlier steps would have provided are planted by
 * hand. Tests that run several rounds on one fixture undo what a round leaves behind, so that old
 * actors, boxes and keys cannot answer for the new one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desert_scene_fixture.h"
#include "audio/audio_manager.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"

namespace desert_rooms_test {

using namespace cutscene_test;

class DesertRoomsTest : public ::testing::Test, public DesertSceneFixture {
public:
    // The dispatch picks a scene by the room's exact name together with the scene number, so both
    // are set here. Clock 0 runs a scene's opening step, which makes its actors; a later clock
    // passes that step by.
    void in_room(const char* room, double scene, double clock) {
        set_string(*controller, kLevelControllerStrRoom, room);
        arm(scene, clock);
    }
    // Choices count from 0, so the third answer is 2.
    void answer(double line, double choice) {
        set_global(frames, kGlobalDialogueLine, line);
        set_global(frames, kGlobalAnswer, choice);
    }
    // Holds after a normal end and after a skip alike. The room scenes flag is off by then, so a
    // test that runs another round has to set it again first.
    void control_back_expected() {
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_EQ(clock(), 0.0);
        EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    }
};

TEST_F(DesertRoomsTest, Room2EndAndSkipBothSaveTheCheckpoint) {
    level_test::WorkingFolder folder;
    give_player_animations({"Thump"});
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "end");
        // A file left by the first round would satisfy the second round's check by itself.
        std::filesystem::remove("data/point");
        // Slot 3 differs from the -1 that the scene's end writes, so the later check proves a
        // write.
        set_global(frames, kGlobalSaveSlot, 3);
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_value(*player, kMotherCutscene, 1);
        in_room("2+", 1, 0);
        tick();
        const Sprite* stranger = first_actor(frames, 1);
        ASSERT_NE(stranger, nullptr);
        EXPECT_EQ(string(*stranger, kDemoStrAnimation), "Sit");
        if (skip) {
            confirm_skip();
            tick();
            EXPECT_EQ(value(*stranger, kDemoDestroy), 1.0);
        } else {
            // From 585 a single tick starts the thump. The scene then waits for the animation and
            // not for the clock.
            set_value(*view, kReferenceSceneClock, 585);
            tick();
            EXPECT_TRUE(player_sprite->is_animation("Thump"));
            EXPECT_EQ(value(*view, kReferenceRoomScene), 1.0) << "not before the thump's frame 11";
            // The frame field counts from 0, so 10 is the eleventh frame.
            player_sprite->frame = 10;
            tick();
        }
        control_back_expected();
        EXPECT_EQ(global(frames, kGlobalSaveSlot), -1.0);
        EXPECT_TRUE(std::filesystem::exists("data/point"));
        EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 1000.0);
        // With id 0 this stranger is no longer found as actor 1, and the next round's lookup gets
        // the one made in that round.
        set_value(*first_actor(frames, 1), kDemoId, 0);
        each_instance(frames, kHudItemList, [](FrameObject& item) { set_value(item, kHudItemConfirmed, 0); });
    }
}

TEST_F(DesertRoomsTest, Room2WithoutItsStrangerStillEndsOnTheThump) {
    level_test::WorkingFolder folder;
    give_player_animations({"Thump"});
    // Armed at 400 the scene never runs its opening step, so no stranger exists. The end must
    // therefore hang on the player's thump alone.
    in_room("2+", 1, 400);
    tick_until(586);
    EXPECT_TRUE(player_sprite->is_animation("Thump"));
    player_sprite->frame = 10;
    tick();
    control_back_expected();
}

// The stranger sits at (560, 546), speaks (lines 248 and 250 at the view's
// middle less 122, 368 below its top) while the player sprite gets up.
TEST_F(DesertRoomsTest, Room2SeatsTheStrangerWhoSpeaksWhileThePlayerGetsUp) {
    set_global(frames, kGlobalPlayWidth, 1280);
    view->set_position(200, 40);
    give_player_animations({"Default"});
    player_sprite->set_animation("Default");
    in_room("2+", 1, 0);
    tick();
    EXPECT_EQ(clock(), 2.0);
    const Sprite& contra = first_sprite(frames, kContraList);
    EXPECT_EQ(contra.get_x(), 560);
    EXPECT_EQ(contra.get_y(), 546);
    EXPECT_EQ(layer_index_of(contra), kLayerSprites);
    const Sprite* stranger = first_actor(frames, 1);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->get_x(), 560);
    EXPECT_EQ(stranger->get_y(), 546);
    EXPECT_EQ(layer_index_of(*stranger), kLayerSprites);
    // The actor carries the fixed value of the sprite made with it, which ties the two together.
    EXPECT_EQ(value(*stranger, kDemoUid), contra.get_fixed_value());
    expect_pose(*stranger, "Sit", 0, 4, 4);
    EXPECT_EQ(value(*stranger, kDemoForceFrame), 4.0);
    EXPECT_EQ(value(*stranger, kDemoDirection), -1.0);

    tick_at(120);
    // A tick does not always add 1 to the clock: this one goes from 120 to 156, and the one at 425
    // below ends at 431. Later steps are therefore reached by setting the clock, not by counting
    // ticks.
    EXPECT_EQ(clock(), 156.0);
    EXPECT_NE(skip_prompt(), nullptr);
    // The view starts at 200 and is 1280 wide, so its middle is 840 and the box belongs at x 718,
    // y 408.
    expect_box(248, 200 + 640 - 122, 40 + 368);

    // Stopped by hand first, so that a cleared kStopped bit can only come from the step at 175.
    player_sprite->stop_animation();
    tick_at(175);
    EXPECT_EQ(player_sprite->sprite_flags & Sprite::kStopped, 0u);
    EXPECT_EQ(player_sprite->speed, 10.0f);

    // The frame put on the player sprite, the frame it shows after one tick at 180, and the clock
    // after that tick.
    struct Case {
        int frame;
        int shown;
        double clock;
    };
    // At frame 12 the animation goes on and the clock takes a plain step to 181. At 13 the getting
    // up is over and the clock jumps to 221. Frame 15 stands for an animation that ran past the
    // mark: it is pulled back to 13 and the clock jumps just the same.
    for (const Case& c : {Case{12, 12, 181}, Case{13, 13, 221}, Case{15, 13, 221}}) {
        SCOPED_TRACE(c.frame);
        show_player_frame(c.frame);
        tick_at(180);
        EXPECT_EQ(player_sprite->get_frame(), c.shown);
        EXPECT_EQ(clock(), c.clock);
    }

    tick_at(230);
    expect_box(250, 200 + 640 - 122, 40 + 368);
}

// From 420 the stranger stands and walks off to 96 pixels past the view's
// right edge, pushed 10 into the ground each tick and lifted back at most
// 11 pixels until clear of it; at 580 it is told to go.
TEST_F(DesertRoomsTest, Room2StrangerWalksOffPastTheViewOverTheGround) {
    set_global(frames, kGlobalPlayWidth, 1280);
    view->set_position(200, 40);
    in_room("2+", 1, 0);
    tick();
    Sprite& stranger = *first_actor(frames, 1);
    tick_at(425);
    EXPECT_EQ(clock(), 431.0);
    expect_pose(stranger, "Walk", 0, 0, 4);
    // The goal is 200 + 1280 + 96 = 1576, measured from the view's place and not from the actor's.
    expect_walk(stranger, 1, 200 + 1280 + 96, 625);
    EXPECT_EQ(stranger.get_width(), 32);
    // The push down by 10 happens before the lifting, and one lift is made even where nothing is
    // touched: 546 + 10 - 1 = 555.
    EXPECT_EQ(stranger.exact_y, 546 + 10 - 1) << "no ground: the first lift ends it";

    // Speed and animation are put back to neutral values, so the tick at 430 would show if it set
    // the walk again.
    set_value(stranger, kDemoSpeedX, 0);
    set_string(stranger, kDemoStrAnimation, "Default");
    Sprite& ground = *add(create_object_89(0, 0), 6);
    // The ground is far larger than the actor's surroundings, so no lift can bring the actor clear
    // of it. From 555 it goes to 565 and, after 11 lifts, to 554.
    ground.set_width(4000);
    ground.set_height(2000);
    tick_at(430);
    EXPECT_EQ(value(stranger, kDemoSpeedX), 0.0) << "the walk is set only below 430";
    EXPECT_EQ(string(stranger, kDemoStrAnimation), "Default");
    EXPECT_EQ(stranger.exact_y, 555 + 10 - 11) << "deep in the ground: all 11 lifts";

    EXPECT_EQ(value(stranger, kDemoDestroy), 0.0);
    tick_at(580);
    EXPECT_EQ(value(stranger, kDemoDestroy), 1.0);
}

TEST_F(DesertRoomsTest, Room4AsksForRoadblock1FromItsStepOrItsSkip) {
    struct Case {
        bool skip;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.skip ? "skip" : "steps");
        // The request is emptied each round, or the second round could pass on the text left by
        // the first.
        set_string(*player_sprite, kRobinStrInteract, "");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        in_room("4+", 1, 0);
        tick();
        Sprite* royal = first_actor(frames, 1);
        ASSERT_NE(royal, nullptr);
        // The Royal is first sent to a spot 128 to the right of the player, and at the end of the
        // steps back to the player's own x.
        EXPECT_EQ(value(*royal, kDemoMoveX), player->exact_x + 128);
        if (c.skip) {
            confirm_skip();
            tick();
        } else {
            // The fixture's tick runs the scene and nothing that moves an actor, so arrival is
            // played by hand: a speed of 0 is what the scene takes as having arrived.
            set_value(*royal, kDemoSpeedX, 0);
            tick_until(206);
            EXPECT_EQ(string(*player_sprite, kRobinStrInteract), "1,roadblock");
            EXPECT_EQ(value(*view, kReferenceRoomScene), 1.0);
            tick_until(296);
            EXPECT_EQ(value(*royal, kDemoMoveX), player->exact_x) << "the Royal runs back";
            // The second arrival, after the run back. The next tick ends the scene.
            set_value(*royal, kDemoSpeedX, 0);
            tick();
        }
        // The request has to be there after a skip as well, since the skip jumps over the step
        // that makes it.
        EXPECT_EQ(string(*player_sprite, kRobinStrInteract), "1,roadblock");
        EXPECT_EQ(value(*royal, kDemoDestroy), 1.0);
        control_back_expected();
        set_value(*royal, kDemoId, 0);
        each_instance(frames, kHudItemList, [](FrameObject& item) { set_value(item, kHudItemConfirmed, 0); });
    }
}

TEST_F(DesertRoomsTest, Room4WithoutItsRoyalEndsOnlyOnASkip) {
    // Clock 60 lies behind the step that makes the Royal. No actor can arrive, so the clock runs
    // on to 600, far beyond the 296 of the normal course, with the scene still armed.
    in_room("4+", 1, 60);
    tick_until(600);
    EXPECT_EQ(value(*view, kReferenceRoomScene), 1.0);
    EXPECT_EQ(string(*player_sprite, kRobinStrInteract), "");
    confirm_skip();
    tick();
    control_back_expected();
}

TEST_F(DesertRoomsTest, Room18TheThirdAnswerTo274StoresManWhichPicksTheReplyTo276And277) {
    struct Case {
        double line;
        double choice;
        bool man;
        double reply;
    };
    const Case cases[] = {
        {274, 0, false, 276}, {274, 1, false, 277}, {274, 2, true, 282}, {276, 1, false, 278},
        {276, 2, false, 279}, {277, 2, true, 280},  {276, 0, false, 0},
    };
    in_room("18+", 1, 300);
    for (const Case& c : cases) {
        progress(frames).remove(kMan);
        if (c.man && c.line != 274) progress(frames).insert(kMan, 0);
        answer(c.line, c.choice);
        tick();
        EXPECT_EQ(progress(frames).has(kMan), c.man) << c.line << " " << c.choice;
        if (c.reply != 0) {
            EXPECT_NE(box_of_line(c.reply), nullptr) << c.line << " " << c.choice;
        }
        answer(0, -1);
    }
    // The boxes of all rounds stay open. Seven cases with one silent answer leave six, which is
    // how the missing reply is proved.
    EXPECT_EQ(frames.list(kTextList).instance_count(), 6) << "no reply to the first answer of 276";
}

TEST_F(DesertRoomsTest, Room18WrenchStoresThePuzzleOnlyWhenAbsentAndASkipStoresNothing) {
    struct Case {
        bool skip;
        double global47;
        const char* stored;  // the solution there before, "" none
        const char* solution;
    };
    // The value of kGlobal47 chooses between the two long solutions, but only if none is stored:
    // the third case keeps its "1,1" although the global is 1.
    const Case cases[] = {
        {false, 0, "", "3,1,3,3,2,2,3,1,2,2,1,3"},
        {false, 1, "", "3,2,3,3,2,2,3,2,1,2,2,3"},
        {false, 1, "1,1", "1,1"},
        {true, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.skip << " " << c.global47 << " " << c.stored);
        // Both stores are emptied because a finished round leaves a solution in one and may leave
        // marks in the other, and either changes what the scene does next.
        progress(frames).table().clear();
        working(frames).table().clear();
        if (*c.stored) progress(frames).insert_text(kBoxList, c.stored);
        // Planted to show that storing a solution leaves the index alone: it must still be 5
        // afterwards.
        progress(frames).insert(kBoxIndex, 5);
        set_global(frames, kGlobal47, c.global47);
        set_flag(frames, LevelFlag::kRoomScenes, true);
        in_room("18+", 1, 430);
        if (c.skip) confirm_skip();
        tick_until(470);
        if (c.skip) {
            EXPECT_FALSE(progress(frames).has(kBoxList));
            EXPECT_FALSE(progress(frames).has(kLiftFloor));
        } else {
            EXPECT_NE(box_of_line(283), nullptr) << "the puzzle explained the first time";
            EXPECT_EQ(progress(frames).text(kBoxList), c.solution);
            EXPECT_EQ(progress(frames).number(kBoxIndex), 5.0) << "kept";
            EXPECT_TRUE(progress(frames).has(kLiftFloor));
            EXPECT_FALSE(working(frames).has(kBoxPuzzleFirstTold));
            EXPECT_EQ(value(*player, kMotherMove1), 1.0) << "the wrench swings";
            EXPECT_EQ(value(*view, kReferenceSceneTimer1), 1.0);
        }
        control_back_expected();
        each_instance(frames, kHudItemList, [](FrameObject& item) { set_value(item, kHudItemConfirmed, 0); });
        each_instance(frames, kTextList, [](FrameObject& box) { box.destroy(); });
        frames.commit_new_instances();
    }
}

TEST_F(DesertRoomsTest, Room18ExplainsThePuzzleAgainWithTheShortLine) {
    working(frames).insert(kBoxList, 0);
    in_room("18+", 1, 440);
    tick();
    EXPECT_NE(box_of_line(550), nullptr);
    EXPECT_EQ(box_of_line(283), nullptr);
}

TEST_F(DesertRoomsTest, Room18Scene2ResetsThePuzzleAndAsksForACheckpoint) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skip" : "steps");
        // The store is held by value but works on the shared table, so the checks made through it
        // after a tick see what the scene removed.
        Store p = progress(frames);
        // Every key is planted first, so that a key found missing after the tick was truly
        // removed.
        for (StoreKey key : {kBoxList, kBoxIndex, kBoxScore, kRemarkTimer, kRemark, kSpeedStage, kSpeedBonus,
                             kLiftFloor}) {
            p.insert(key, 1);
        }
        p.insert(kVillage17, 25);
        working(frames).insert(kBoxList, 0);
        set_flag(frames, LevelFlag::kRoomScenes, true);
        in_room("18+", 2, 0);
        tick();
        EXPECT_FALSE(p.has(kBoxList));
        EXPECT_FALSE(p.has(kSpeedStage));
        EXPECT_EQ(string(*view, kReferenceStrSongRequest), "desert,4,1");
        if (skip) {
            confirm_skip();
            tick();
            EXPECT_EQ(clock(), 31.0) << "the skip jumps to the last step";
        }
        // The skip does not cut this scene short. It moves the clock to 31 and the last steps run
        // as usual, so both rounds reach the same checks, and the count goes up by one, from 25 to
        // 26, either way.
        tick_until(36);
        EXPECT_EQ(p.number(kVillage17), 26.0);
        EXPECT_TRUE(working(frames).has(kMakeCheckpoint));
        EXPECT_FALSE(working(frames).has(kBoxList));
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
        // The condition accepts any marker, so this is simply the first one in the list. That is
        // why the markers are destroyed before the next round.
        const Sprite* talk = first_instance_where<Sprite>(frames, kMarkerList, [](const Sprite&) { return true; });
        ASSERT_NE(talk, nullptr);
        EXPECT_EQ(string(*talk, kMarkerStrCommand), "4,10,3590");
        EXPECT_EQ(camera(frames).exact_x, player->exact_x);
        // Drops the checkpoint request too, which would otherwise already be there when the second
        // round looks for it.
        working(frames).table().clear();
        each_instance(frames, kHudItemList, [](FrameObject& item) { set_value(item, kHudItemConfirmed, 0); });
        each_instance(frames, kMarkerList, [](FrameObject& m) { m.destroy(); });
        frames.commit_new_instances();
        set_value(*view, kReferenceRoomScene, 0);
    }
}

// The reset explains the puzzle again: the long line, or the short one
// higher up once the player has been told the puzzle was flawed.
TEST_F(DesertRoomsTest, Room18Scene2PicksItsLineByTheFlawedPuzzleKey) {
    set_global(frames, kGlobalPlayWidth, 1280);
    view->set_position(200, 40);
    struct Case {
        bool flawed;
        double line;
        double y;
    };
    // The case without the key has to come first, because the key stays in the store once it is
    // inserted. The boxes belong at x 708, at y 520 for the long line and y 420 for the short one.
    for (const Case& c : {Case{false, 300, 40 + 480}, Case{true, 304, 40 + 380}}) {
        SCOPED_TRACE(c.line);
        if (c.flawed) progress(frames).insert(kFlawedBoxPuzzle, 1);
        in_room("18+", 2, 0);
        tick();
        tick_at(10);
        expect_box(c.line, 200 + 640 - 132, c.y);
        EXPECT_EQ(box_of_line(c.flawed ? 300 : 304), nullptr);
        each_instance(frames, kTextList, [](FrameObject& b) { b.destroy(); });
        frames.commit_new_instances();
    }
}

TEST_F(DesertRoomsTest, Rooms2And4RunOnlyTheirFirstScene) {
    for (const char* room : {"2+", "4+"}) {
        SCOPED_TRACE(room);
        // These rooms have no scene 2: the clock stays at 0, and neither an actor nor a skip
        // prompt appears.
        in_room(room, 2, 0);
        tick();
        EXPECT_EQ(clock(), 0.0);
        EXPECT_EQ(first_actor(frames, 1), nullptr);
        EXPECT_EQ(skip_prompt(), nullptr);
    }
}

TEST_F(DesertRoomsTest, Room18WakesThePlayerThenWalksTheActorsOutAndRunsAfterThem) {
    level_frame::TestSoundBank bank;
    bank.add_sound(15);
    // Sounds start only while the effects volume key is present, and the frequency check below
    // needs sound 15 to have started.
    sound_effects_on();
    set_global(frames, kGlobalPlayWidth, 1280);
    give_player_animations({"Default", "Scared", "Idle", "Running"});
    // The scene is armed at 20, so its three actors are planted here. Their starting x matters, as
    // the walks below are measured from it: 600 + 1140 and 700 + 850.
    Sprite& royal = actor(1, 600);
    Sprite& follower = actor(2, 700);
    Sprite& third = actor(3, 800);
    Sprite& talk = *add(create_object_88(0, 0), 8);
    in_room("18+", 1, 20);
    tick();
    EXPECT_EQ(string(*view, kReferenceStrSongRequest), "wind,4,1,1");
    EXPECT_EQ(value(*player, kMotherAniLock), 1.0);
    EXPECT_TRUE(player_shows("Scared", 1));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(15), 1.5f);
    const std::vector<Sprite*> marks = effects_of(kPlacedMarkEffect);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(value(*marks[0], kEffectsX), 506.0);
    EXPECT_EQ(value(*marks[0], kEffectsY), 304.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 4.0);
    EXPECT_EQ(value(talk, kTextCloseCountdown), 10.0) << "every box closes";
    tick_at(70);
    expect_box(271, 640 - 122, 350);

    tick_at(100);
    expect_pose(royal, "Walk", 0, 0, 0);
    expect_walk(royal, 1, 600 + 1140, 250);
    tick_at(115);
    expect_pose(follower, "Walk", 0, 0, 0);
    expect_walk(follower, 1, 700 + 850, 250);
    tick_at(140);
    EXPECT_EQ(value(*player, kMotherDirection), 1.0);

    set_value(*player, kMotherX, 500);
    // Read before the tick, because the expected camera place is one step from here.
    const double camera_x = view_camera->exact_x;
    arrive(royal);
    tick_at(180);
    // The player runs 500 pixels a second, about 8.33 in one of 60 ticks. The camera follows at
    // 200 a second, about 3.33, so the player pulls away from it.
    EXPECT_NEAR(value(*player, kMotherX), 500 + 500.0 / 60, 1e-9);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    EXPECT_TRUE(player_shows("Running", 1));
    EXPECT_NEAR(view_camera->exact_x, camera_x + 200.0 / 60, 1e-9);
    EXPECT_EQ(string(royal, kDemoStrAnimation), "Default") << "a stopped actor settles";
    EXPECT_EQ(value(royal, kDemoDirection), -1.0);
    tick_at(250);
    EXPECT_TRUE(player_shows("Idle", 1));
    // Turned the wrong way first, so that facing right at 420 has to come from the scene.
    set_value(third, kDemoDirection, -1);
    tick_at(420);
    EXPECT_EQ(value(third, kDemoDirection), 1.0);
}

}  // namespace desert_rooms_test
