/*
 * Steps run_scene_house_1_npcs one tick at a time and compares the clock, the two visitors, the
 * player, the camera and the text boxes with fixed expectations. The fixture arms scene 1 in room
 * 1+ of the house, and the first tick of each test seats the visitors. From there a test either
 * lets the clock run or sets it just where a step waits, then writes the fields the scene reads,
 * such as a visitor's position, a box's state or the prompt's confirmation. An ended scene shows
 * as four pieces of state put back together.
 */
#include <gtest/gtest.h>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"

namespace house_1_visitors_test {

using namespace cutscene_test;

class VisitorsTest : public ::testing::Test, public RoomSceneFixture {
public:
    VisitorsTest() {
        set_string(*controller, kLevelControllerStrArea, "house");
        set_string(*controller, kLevelControllerStrRoom, "1+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_value(*view, kReferenceRoomScene, 1);
        set_value(*player, kMotherCutscene, 1);
    }
    // Objects queued for destruction leave before the scene runs, and what the scene creates is
    // committed after it, so a lookup following a tick finds the new instances.
    void tick() override {
        ++frames.loop_count;
        frames.process_destroy_queue();
        run_scene_house_1_npcs(frames);
        frames.commit_new_instances();
    }
    bool alive(const FrameObject* o) { return o != nullptr && (o->flags & FrameObject::kDestroyed) == 0; }
    // Places a line's box by hand, so a test can show the scene a line in a chosen state without
    // waiting for the clock step that would open it.
    Sprite* box(double line, double state) {
        Sprite* b = add(create_object_88(0, 0), 8);
        set_value(*b, kTextLineId, line);
        set_value(*b, kTextState, state);
        return b;
    }
    Sprite* prompt() {
        return first_instance_where<Sprite>(frames, kHudItemList,
                                            [](const Sprite& p) { return value(p, kHudItemKind) == kHudKindSkipPrompt; });
    }
    // A clock of 0 would not be enough, since a scene that has not started reads 0 too; the scene
    // number, the flag and the player's hold must be released with it.
    bool scene_over() {
        return value(*view, kReferenceRoomScene) == 0 && clock() == 0 && !flag(frames, LevelFlag::kRoomScenes) &&
               value(*player, kMotherCutscene) == 0;
    }
};

TEST_F(VisitorsTest, TheStartSeatsBothVisitorsAndSetsOnlyTheHouseProp) {
    // The two props differ by one pixel in x, 784 against 785, so the test fails if the scene
    // matches loosely: only the first may be moved down to 720.
    FrameObject* prop = add(create_object_162(784, 416), 2);
    set_value(*prop, kObject162Kind, kObject162KindOverlayZone);
    FrameObject* elsewhere = add(create_object_162(785, 416), 2);
    set_value(*elsewhere, kObject162Kind, kObject162KindOverlayZone);
    tick();
    // The first tick leaves the clock at 2, whereas a plain later tick adds 1.
    EXPECT_EQ(clock(), 2.0);
    const Sprite* black = first_actor(frames, 1);
    const Sprite* white = first_actor(frames, 2);
    ASSERT_NE(black, nullptr);
    ASSERT_NE(white, nullptr);
    // The actor carries the fixed value of the separate visitor object, which is how the two are
    // tied together.
    EXPECT_EQ(value(*black, kDemoUid), first_sprite(frames, kBlackList).get_fixed_value());
    EXPECT_EQ(value(*white, kDemoUid), first_sprite(frames, kWhiteList).get_fixed_value());
    EXPECT_EQ(string(*black, kDemoStrAnimation), "Sitting");
    EXPECT_EQ(value(*black, kDemoDirection), -1.0);
    EXPECT_EQ(white->exact_x, 758.0);
    EXPECT_EQ(prop->exact_y, 720.0);
    EXPECT_EQ(elsewhere->exact_y, 416.0);
    EXPECT_EQ(global(frames, kGlobalScratch43), 600.0);

    tick_until(36);
    EXPECT_NE(prompt(), nullptr) << "the skip prompt shows from 35";
    tick_until(1945);
    EXPECT_EQ(prop->exact_y, 416.0) << "the prop comes back near the end";
}

// The second visitor rushes at the player while a line of its is just
// shown, again on each such tick; its box keeps above it.
TEST_F(VisitorsTest, ALineJustShownSendsTheSecondVisitorAtThePlayer) {
    struct Case {
        double line;
        double offset;
        double speed;
    };
    tick();
    Sprite* white = first_actor(frames, 2);
    for (const Case& c : {Case{5, 96, 800}, Case{22, 128, 800}, Case{27, 320, 1200}}) {
        SCOPED_TRACE(c.line);
        // Position, speed and shake are put back for each case, so that the checks cannot pass on
        // what the previous line left behind.
        white->set_x(700);
        set_value(*white, kDemoSpeedX, 0);
        set_value(*view_camera, kScrollShake, 0);
        Sprite* b = box(c.line, 0);
        tick();
        EXPECT_EQ(value(*white, kDemoMoveX), 700 - c.offset);
        EXPECT_EQ(value(*white, kDemoSpeedX), c.speed);
        EXPECT_EQ(value(*view_camera, kScrollShake), 6.0);
        EXPECT_EQ(value(*b, kTextViewX), 700 - view->exact_x - 80);
        white->set_x(650);
        tick();
        EXPECT_EQ(value(*white, kDemoMoveX), 650 - c.offset) << "repeated while the box is new";
        set_value(*b, kTextState, 3);
        white->set_x(600);
        tick();
        EXPECT_EQ(value(*white, kDemoMoveX), 650 - c.offset);
        EXPECT_EQ(value(*b, kTextViewX), 600 - view->exact_x - 80) << "the box still follows";
        b->destroy();
        frames.commit_new_instances();
    }
}

TEST_F(VisitorsTest, TheLastRushPushesThePlayerBackIntoBed) {
    tick();
    Sprite* white = first_actor(frames, 2);
    white->set_x(600);
    set_value(*player, kMotherX, 560);
    // In state 3 the line starts no fresh rush, so the player's move from 560 to 490 comes from
    // the push alone.
    box(27, 3);
    tick();
    EXPECT_EQ(value(*player, kMotherX), 490.0);
    give_player_animations({"Idle", "Scared", "Thump", "Bed"});
    player_sprite->set_animation("Scared");
    set_value(*white, kDemoSpeedX, 0);
    tick();
    EXPECT_TRUE(player_sprite->is_animation("Thump"));
    show_player_frame(8);
    tick();
    EXPECT_TRUE(player_sprite->is_animation("Bed"));
    EXPECT_EQ(player_sprite->get_frame(), 14);
    EXPECT_EQ(value(*player_sprite, kRobinOffY), 36.0);
}

TEST_F(VisitorsTest, ASkipLandsAt1700AndTheLastStepsStillRun) {
    // Both passes share one fixture, so the scene is armed again at the top and its leftovers are
    // removed at the bottom.
    for (bool help : {false, true}) {
        SCOPED_TRACE(help);
        // Only the second pass has the progress entry: the scene raises it from 1 to 5, but must
        // not create it when it is absent.
        if (help) progress(frames).insert(kHelpProgress, 1);
        set_value(*view, kReferenceRoomScene, 1);
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_value(*player, kMotherCutscene, 1);
        set_value(*player, kMotherX, 100);
        tick();
        tick_until(200);
        Sprite* p = prompt();
        ASSERT_NE(p, nullptr);
        set_value(*p, kHudItemConfirmed, 1);
        tick();
        EXPECT_EQ(clock(), 1700 + 1.0);
        EXPECT_EQ(value(*player, kMotherX), 328.0);
        for (double id : {1.0, 2.0}) EXPECT_EQ(value(*first_actor(frames, id), kDemoDestroy), 1.0);
        // The confirmation moves past the value that asked for the skip before the clock runs on.
        set_value(*p, kHudItemConfirmed, 2);
        tick_until(1760);
        EXPECT_GT(value(*player, kMotherX), 328.0) << "the player runs right";
        tick_until(2001);
        EXPECT_TRUE(scene_over());
        EXPECT_EQ(progress(frames).has(kHelpProgress), help);
        if (help) {
            EXPECT_EQ(progress(frames).number(kHelpProgress), 5.0);
        }
        EXPECT_EQ(value(*view_camera, kScrollForceY), 360.0);
        // The prop the visitors brought stays: line 31 never showed.
        EXPECT_NE(first_instance_where(frames, kEffectsList, value_equals(kEffectsType, -11)), nullptr);
        each_instance(frames, kDemoList, [](FrameObject& a) { a.destroy(); });
        each_instance(frames, kEffectsList, [](FrameObject& a) { a.destroy(); });
        p->destroy();
        frames.commit_new_instances();
    }
}

TEST_F(VisitorsTest, NoSkipBeforeThePromptShows) {
    tick();
    Sprite* foreign = add(create_object_220(0, 0), 8);
    set_value(*foreign, kHudItemKind, 3);
    // A skip would put the clock at 1701, so a clock still under 10 shows that this confirmed item
    // was ignored.
    set_value(*foreign, kHudItemConfirmed, 1);
    tick();
    EXPECT_LT(clock(), 10.0);
}

TEST_F(VisitorsTest, TheVisitorsLeaveOneByOneAndAGoneVisitorSkipsItsSteps) {
    tick();
    Sprite* black = first_actor(frames, 1);
    set_clock(1255);
    tick();
    EXPECT_EQ(string(*black, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(*black, kDemoMoveX), 750.0);
    black->set_x(500);
    tick();
    EXPECT_EQ(value(*black, kDemoDestroy), 1.0);
    // Clearing the mark by hand while the visitor stays put shows whether the scene would set it a
    // second time.
    set_value(*black, kDemoDestroy, 0);
    tick();
    EXPECT_EQ(value(*black, kDemoDestroy), 0.0) << "once per stretch at the door";

    // The second visitor's steps jump the clock only while it is there.
    struct Step {
        double at;
        double with_white;
    };
    // The pass with the visitor has to come first, because the second pass destroys it and nothing
    // seats it again.
    for (const bool present : {true, false}) {
        if (!present) {
            first_actor(frames, 2)->destroy();
            frames.commit_new_instances();
        }
        for (const Step& step : {Step{1470, 1476}, Step{1520, 1526}, Step{1562, 1566}}) {
            SCOPED_TRACE(step.at);
            set_clock(step.at);
            tick();
            EXPECT_EQ(clock(), present ? step.with_white : step.at + 1);
        }
    }
}

TEST_F(VisitorsTest, TheLookDownSoundsOnceOnEachOfItsFrames) {
    level_frame::TestSoundBank bank;
    bank.add_sound(13);
    working(frames).insert(kBaseFxVolume, 1);
    give_player_animations({"Idle", "Look Down"});
    tick();
    set_clock(1850);
    player_sprite->set_animation("Look Down");
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(13), -1);
    show_player_frame(7);
    tick();
    ASSERT_NE(level_frame::TestSoundBank::channel_of(13), -1);
    // Emptying the channels makes a repeat visible: had the sound played again on the same frame,
    // it would hold a channel once more.
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(13), -1) << "not while frame 7 lasts";
    show_player_frame(12);
    tick();
    EXPECT_NE(level_frame::TestSoundBank::channel_of(13), -1);
}

}  // namespace house_1_visitors_test
