/*
 * Plays the three scenes of run_scene_blocky_12, the ambush, the victory and the escape, and
 * checks the poses, sounds, text boxes and effects along the way and the state handed on at the
 * end. Each tick() removes destroyed objects, then runs the scene only while the room scene flag
 * is up, so an ended scene cannot run on. At several points a scene waits for an actor's speed to
 * reach zero or the player's walk to end, then jumps its clock ahead. The tests set the clock to
 * such a point, supply the arrival themselves and check the new clock.
 */
#include <gtest/gtest.h>

#include <cmath>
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
#include "audio/audio_manager.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"

namespace blocky_12_scenes_test {

using namespace cutscene_test;

class Blocky12Test : public ::testing::Test, public RoomSceneFixture {
public:
    Blocky12Test() {
        set_string(*controller, kLevelControllerStrArea, "blocky");
        set_string(*controller, kLevelControllerStrRoom, "12+");
        // The expected positions below count on this view size: 640 is half its width, and
        // full-screen flashes must measure 1280 by 720.
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalViewWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
    }
    // The destroy queue is emptied before the scene runs, so an object destroyed in one tick stays
    // in its list, marked, until the next. Tests can therefore still check its flag right after a
    // tick, and the counters below have to filter it out.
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
    // Counts like alive(), but only the objects for which keep also returns true; a destroyed
    // object is dropped before keep is asked.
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
    // The skip has to set this roadblock moving at -100, just as the ambush played in full would
    // leave it for the fight.
    set_value(*barrier, kObject162Kind, kKindRoadblock);
    set_value(*barrier, kObject162RoadblockHomeX, 1500);
    tick();
    ASSERT_NE(first_actor(frames, 100), nullptr);
    ASSERT_NE(first_actor(frames, 25), nullptr);
    EXPECT_EQ(value(*first_actor(frames, 100), kDemoMoveX), value(*player, kMotherX) - 128);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);

    confirmed_skip();
    tick();
    // The skip puts the clock on 1151 and brings the boss out, but the closing work is left to the
    // following tick, so the flag is still up here.
    EXPECT_EQ(clock(), 1151.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes)) << "the end waits for the next tick";
    EXPECT_TRUE(boss->is_visible());
    EXPECT_EQ(value(*barrier, kObject162RoadblockSpeed), -100.0);
    EXPECT_EQ(value(*barrier, kObject162RoadblockPreciseX), 1500.0);
    // The scene function is the only game code running, so the test moves the prompt past its
    // confirmed state before the closing tick.
    each_instance(frames, kHudItemList, [](FrameObject& p) { set_value(p, kHudItemConfirmed, 2); });

    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
    EXPECT_EQ(value(*boss, kBlockrockBossStageTimer), 1.0);
    // The tag 990 marks the two walls of the fight; the victory test puts up a pair with the same
    // tag to see what becomes of them.
    EXPECT_EQ(count_where(kSolidBlockList, value_equals(kSolidBlockTag, 990)), 2);
    EXPECT_EQ(count_where(kHudItemList, value_equals(kHudItemKind, kHudKindBossFrame)), 1) << "the boss bar";
    const Sprite* agent = first_instance_where<Sprite>(frames, kNpcList, value_equals(kNpcType, kMinaAgent));
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(value(*agent, kNpcNotEnemy), 1.0);
    // The companion's actor is only marked destroyed by the tick, and the lookup by id would still
    // be able to find it until the queue is processed.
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
    // With the scaling mode at 0 the soldier walks in at 100, and with 1 at 133, a third faster.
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
        // Stopping the soldier at a round x lets the next step place him at y 704 and makes the
        // glow's offset easy to read.
        set_value(*soldier, kDemoSpeedX, 0);
        soldier->set_x(1000);
        tick();
        EXPECT_EQ(soldier->exact_y, 704.0);
        const Sprite* glow = first_instance_where<Sprite>(frames, kEffectsList, value_equals(kEffectsType, -20));
        ASSERT_NE(glow, nullptr);
        // The glow is created in the tick before and only committed at its end, so it takes one
        // more tick to be carried to 1000 - 14 = 986.
        tick();
        EXPECT_EQ(glow->exact_x, 1000 - 14.0) << "carried by the soldier";
        // The second pass arms the same scene, and its searches for actor 25 and the glow must not
        // hit the objects of the first.
        each_instance(frames, kDemoList, [](FrameObject& o) { o.destroy(); });
        each_instance(frames, kEffectsList, [](FrameObject& o) { o.destroy(); });
        frames.commit_new_instances();
    }
}

TEST_F(Blocky12Test, TheVictoryEndsOnlyOnItsExactClockWithQuadsPartyAndCheckpoint) {
    progress(frames).insert_text(kParty, "1");
    progress(frames).insert(kStackSlots, 3);
    add(create_N_Mina(700, 600), 2);
    // The player stands at 600, between the wall at 384 and the one at 1344. Only the right one is
    // removed at the start, so the way on opens while the way back stays shut.
    set_value(*player, kMotherX, 600);
    Sprite* wall_right = add(create_object_246(1344, -32), 6);
    set_value(*wall_right, kSolidBlockTag, 990);
    Sprite* wall_left = add(create_object_246(384, -32), 6);
    set_value(*wall_left, kSolidBlockTag, 990);
    Sprite* barrier = add(create_object_162(1500, 600), 2);
    set_value(*barrier, kObject162Kind, kKindRoadblock);
    // The second field, 300, is the speed the roadblock is expected to have when the scene ends.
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
    // From 999.5 the clock steps to 1000.5 and then 1001.5, so it is never equal to 1000 and the
    // ending does not fire.
    tick();
    tick();
    EXPECT_GT(clock(), 1000.0);
    EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));

    set_clock(460);
    set_value(*mina, kDemoSpeedX, 0);
    // Counted just before the last tick, so that effects made earlier in the scene do not add to
    // the twenty.
    const int effects = alive(kEffectsList);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(progress(frames).text(kParty), "2");
    EXPECT_TRUE(working(frames).has(kMakeCheckpoint));
    EXPECT_EQ(alive(kEffectsList) - effects, 20) << "twenty stack quads";
    EXPECT_EQ(value(*barrier, kObject162RoadblockSpeed), 300.0);
    EXPECT_EQ(value(*mina, kDemoDestroy), 1.0);
}

// The companion steps out of the player, so her party face goes; other HUD
// items stay. A skip closes only the soldier's lines and takes only the glow.
TEST_F(Blocky12Test, TheAmbushClearsThePartyFaceAndItsSkipOnlyTheSoldiersLinesAndTheGlow) {
    Sprite* face = add(create_object_220(0, 0), 9);
    set_value(*face, kHudItemKind, kHudKindPartyFace);
    Sprite* other = add(create_object_220(0, 0), 9);
    set_value(*other, kHudItemKind, kHudKindBossFrame);
    arm(1);
    tick();
    EXPECT_TRUE(is_destroyed(*face));
    EXPECT_FALSE(is_destroyed(*other));

    // A line belongs to whoever its speaker value names: 25 is the soldier's actor id and 100 the
    // companion's. Only the first is told to close, by a countdown of 10, while the other keeps 0.
    Sprite* soldier_line = add(create_object_88(0, 0), 8);
    set_value(*soldier_line, kTextSpeaker, 25);
    Sprite* companion_line = add(create_object_88(0, 0), 8);
    set_value(*companion_line, kTextSpeaker, 100);
    Sprite* glow = add(create_Effects(700, 500), 2);
    set_value(*glow, kEffectsType, -20);
    Sprite* mark = add(create_Effects(700, 500), 2);
    set_value(*mark, kEffectsType, kPlacedMarkEffect);
    set_clock(300);
    confirmed_skip();
    tick();
    EXPECT_EQ(value(*soldier_line, kTextCloseCountdown), 10.0);
    EXPECT_EQ(value(*soldier_line, kTextHiddenLetters), 2.0);
    EXPECT_EQ(value(*companion_line, kTextCloseCountdown), 0.0);
    EXPECT_TRUE(is_destroyed(*glow));
    EXPECT_FALSE(is_destroyed(*mark));
}

// Unlike the ambush, which needs one more tick after its skip, the victory does its closing work
// at once: the flag, the party and the checkpoint are all settled here.
TEST_F(Blocky12Test, ASkippedVictoryEndsOnTheSameTick) {
    progress(frames).insert_text(kParty, "1");
    add(create_N_Mina(700, 600), 2);
    arm(2);
    tick();
    set_clock(100);
    confirmed_skip();
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_EQ(progress(frames).text(kParty), "2");
    EXPECT_TRUE(working(frames).has(kMakeCheckpoint));
}


// Scenes 1 and 2 step by step, the clock set where each step waits; the
// effects get 100 frames that stand still, for the frames the steps show.
class Blocky12StepsTest : public Blocky12Test {
public:
    Blocky12StepsTest() {
        // The test content outlives the fixture, so the destructor has to reset it or the next
        // test would start with these animations.
        level_frame::install_test_content({{kEffectsList, {level_frame::placeholder_animation("Default", 100, 0, 1)}}});
        give_player_animations({"Default", "Hands on Hips", "Scared"});
        for (int sound : {5, 15, 17, 34}) bank.add_sound(sound);
        // At 0 the effects are silent, as the engine loop test shows, and the pitch checks would
        // find no sound on any channel.
        working(frames).insert(kBaseFxVolume, 1);
        // An offset other than zero separates view positions from room positions. Expected values
        // written as 100 + ... or 50 + ... would come out wrong if the scene forgot to add the
        // view's corner.
        view->set_position(100, 50);
    }
    ~Blocky12StepsTest() override { level_frame::install_test_content(); }

    level_frame::TestSoundBank bank;
};

TEST_F(Blocky12StepsTest, TheAmbushTalkWaitsOnArrivalsAsTheSoldierWalksInAndOut) {
    set_value(*player, kMotherX, 600);
    set_value(*player, kMotherY, 400);
    arm(1);
    tick();
    Sprite& mina = *first_actor(frames, 100);
    Sprite& soldier = *first_actor(frames, 25);
    EXPECT_EQ(soldier.exact_x, 100 + 1280 + 88.0) << "past the view's right edge";
    tick();
    EXPECT_EQ(box_of_line(221), nullptr) << "she is still running";
    set_value(mina, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(clock(), 151.0);
    expect_box(221, 100 + 640 - 212, 50 + 150);
    EXPECT_NE(skip_prompt(), nullptr);

    tick_at(155);
    expect_walk(soldier, -1, 1248, 100);
    set_value(soldier, kDemoSpeedX, 0);
    // Turned away on purpose, so the 1 expected after the tick can only come from the scene
    // turning the player towards the soldier.
    set_value(*player, kMotherDirection, -1);
    tick();
    EXPECT_EQ(clock(), 401.0);
    expect_pose(soldier, "Default", 0, 0, 0);
    EXPECT_EQ(value(*player, kMotherDirection), 1.0);
    EXPECT_TRUE(player_shows("Hands on Hips", 1));

    tick_at(500);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(15), 1.2f);
    // The mark sits relative to the player at 600, 400: 6 to the right and 96 up, which gives 606,
    // 304.
    const std::vector<Sprite*> marks = effects_of(kPlacedMarkEffect);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->get_frame(), 27);
    EXPECT_EQ(value(*marks[0], kEffectsX), 600 + 6.0);
    EXPECT_EQ(value(*marks[0], kEffectsY), 400 - 96.0);
    expect_pose(mina, "Scared", 0, 6, 6);
    tick_at(540);
    expect_box(222, 100 + 640 + 288, 50 + 178);

    tick_at(640);
    expect_pose(soldier, "Walk", 0, 0, 0);
    expect_walk(soldier, 1, 100 + 1280 + 88, 400);
    tick_at(720);
    expect_walk(soldier, 1, 920, 400);
    // Placed at his goal with speed 0, he counts as arrived. His line then opens 80 right of and
    // 56 above him, at 1000, 648.
    soldier.set_position(920, 704);
    set_value(soldier, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(clock(), 851.0);
    expect_pose(soldier, "Look Away", 0, 5, 5);
    expect_box(223, 920 + 80, 704 - 56);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
}

TEST_F(Blocky12StepsTest, TheCameraClosesAFifthOfItsWayTo896EachTwelfthOfASecondUnlessThePlayerWalks) {
    // The camera has 256 pixels to go from 640 to 896. One tick covers 5/60 of that, about 21.3,
    // so it reaches 661.3; with the player walking it stays at 640.
    for (const double walk : {0.0, kStateWalk}) {
        view_camera->set_x(640);
        set_value(*player, kMotherMove1, walk);
        arm(1);
        set_clock(300);
        tick();
        EXPECT_NEAR(view_camera->exact_x, walk == kStateWalk ? 640 : 640 + 256 * 5.0 / 60, 1e-9) << walk;
    }
}

TEST_F(Blocky12StepsTest, TheGlowFliesInAnArcFromTheViewsMiddleAndItsBlastCallsUpTheBoss) {
    set_global(frames, kGlobalViewWidth, 1280);
    Sprite& boss = *add(create_N_Controller(900, 300), 2);
    boss.set_visible(false);
    // A phase other than idle, so that the blast has something to change when it calls the boss
    // up.
    set_value(boss, kBlockrockBossPhase, 3);
    Sprite& backdrop = *add(create_object_69(0, 0), 1);
    // Each colour channel differs from 255 and the alpha is half, which shows that the blast
    // whitens the picture without touching its transparency.
    backdrop.blend_color = Color{10, 20, 30, 128};
    Sprite& glow = *add(create_Effects(700, 500), 2);
    set_value(glow, kEffectsType, -20);
    arm(1);
    tick_at(850);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(17), 1.2f);
    EXPECT_EQ(glow.exact_x, 100 + 640.0);
    EXPECT_EQ(value(glow, kEffectsAngle), 400.0);
    // Thrown up at 950 pixels a second, pulled down at 2280 a second squared.
    EXPECT_NEAR(glow.exact_y, 500 - 950.0 / 60, 1e-9);
    EXPECT_NEAR(value(glow, kEffectsVariable5), -950 + 38, 1e-9);
    // This tick moves the glow by the new speed, 912 / 60 = 15.2 pixels. The speed therefore
    // changes after the move, not before it, and swapping the two would shift the whole arc.
    tick();
    EXPECT_NEAR(glow.exact_y, 500 - 950.0 / 60 - 912.0 / 60, 1e-9);

    // The blast falls due here and the clock jumps on to 916, so the steps in between are passed
    // over and the flash cannot fire twice.
    tick_at(894);
    EXPECT_EQ(clock(), 916.0);
    EXPECT_TRUE(is_destroyed(glow));
    EXPECT_TRUE(boss.is_visible());
    EXPECT_EQ(value(boss, kBlockrockBossPhase), kBlockrockPhaseIdle);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(5), 1.5f);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(34), 1.5f);
    const std::vector<Sprite*> flashes = effects_of(kEffectViewOverlay);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_frame(), kEffectsWhiteFrame);
    EXPECT_EQ(flashes[0]->layer, &frames.layer(kLayerHud));
    EXPECT_EQ(flashes[0]->get_scaled_width(), 1280.0f);
    EXPECT_EQ(flashes[0]->get_scaled_height(), 720.0f);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 1300.0);
    // Several effects may be alive after the blast, so the red one behind the boss is picked out
    // by its resize value of 600.
    const std::vector<Sprite*> red =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsResize) == 600; });
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0]->exact_x, 900.0);
    EXPECT_EQ(red[0]->exact_y, 300.0);
    EXPECT_EQ(red[0]->get_frame(), 7);
    EXPECT_EQ(red[0]->blend_color.r, 255);
    EXPECT_EQ(red[0]->blend_color.g, 0);
    EXPECT_EQ(red[0]->blend_color.b, 0);
    EXPECT_EQ(value(*red[0], kEffectsSubOpacity), 200.0);
    EXPECT_LT(red[0]->get_index_in_layer(), boss.get_index_in_layer()) << "behind the boss";
    EXPECT_EQ(backdrop.blend_color.r, 255);
    EXPECT_EQ(backdrop.blend_color.g, 255);
    EXPECT_EQ(backdrop.blend_color.b, 255);
    EXPECT_EQ(backdrop.blend_color.a, 128) << "its alpha kept";
}

TEST_F(Blocky12StepsTest, TheBossRumblesAndLine224RidesWithTheLeavingSoldier) {
    Sprite& boss = *add(create_N_Controller(900, 300), 2);
    // The clock is set straight to 960 and the opening tick that creates the soldier never runs,
    // so the test supplies actor 25 itself.
    Sprite& soldier = *add(create_Demo(1000, 400), 2);
    set_value(soldier, kDemoId, 25);
    arm(1);
    tick_at(960);
    EXPECT_EQ(value(boss, kBlockrockBossPhase), kBlockrockPhaseRumble);
    // Put back to 0 so that the second check catches a new rumble and not the phase left over from
    // the first.
    set_value(boss, kBlockrockBossPhase, 0);
    EXPECT_EQ(value(*view_camera, kScrollSlideY), 0.0) << "not before 1025";
    tick_at(1040);
    EXPECT_EQ(value(boss, kBlockrockBossPhase), kBlockrockPhaseRumble);
    expect_box(224, 100 + 640 + 288, 50 + 520);
    expect_pose(soldier, "Walk", 0, 0, 0);
    expect_walk(soldier, 1, 100 + 1280 + 88, 500);
    EXPECT_EQ(value(*view_camera, kScrollSlideY), 360.0);
    // The box is held in view coordinates: 80 left of and 180 above the soldier, less the view's
    // corner. With him at 1000 that is 1000 - 100 - 80 = 820, and 920 once he has moved to 1100.
    for (const double x : {1000.0, 1100.0}) {
        soldier.set_x(x);
        tick();
        const Sprite* box = box_of_line(224);
        EXPECT_EQ(value(*box, kTextViewX), x - 100 - 80);
        EXPECT_EQ(value(*box, kTextViewY), 400 - 50 - 180.0);
    }
}

TEST_F(Blocky12StepsTest, TheVictoryWalkSendsBothToTheViewsMiddleThenTheCompanionTalksAndRunsBack) {
    add(create_N_Mina(700, 600), 2);
    set_value(*player, kMotherX, 600);
    arm(2);
    tick();
    Sprite& mina = *first_actor(frames, 100);
    EXPECT_EQ(value(*view, kReferenceHealth), 100.0);
    struct Case {
        double x;
        double direction;
        double to;
        double speed;
        const char* animation;
    };
    // She runs to 64 pixels left of the view's middle; already there, she
    // stands facing right, at rest on the same tick.
    const Case cases[] = {{700, -1, 676, 500, "Run"}, {600, 1, 676, 500, "Run"}, {676, 1, 0, 0, "Default"}};
    // The middle is 100 + 640 = 740, so she heads for 676 and the player for 804. From 700 she
    // turns left and from 600 right, while at 676 she has no way to go and her speed stays 0.
    for (const Case& c : cases) {
        mina.set_x(c.x);
        tick_at(45);
        expect_walk(mina, c.direction, c.to, c.speed);
        EXPECT_EQ(value(*player, kMotherMove1), kStateWalk) << c.x;
        EXPECT_EQ(value(*player, kMotherMove3), 100 + 640 + 64.0) << c.x;
        expect_pose(mina, c.animation, 0, 0, 0);
    }

    // The talk needs both arrivals. Hers alone changes her animation but opens no box; the clock
    // moves to 401 only when the player has stopped too.
    set_value(mina, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(string(mina, kDemoStrAnimation), "Default") << "she stands when she arrives";
    EXPECT_EQ(box_of_line(225), nullptr) << "the player still walks";
    set_value(*player, kMotherMove1, 0);
    tick();
    EXPECT_EQ(clock(), 401.0);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
    EXPECT_TRUE(player_shows("Hands on Hips", 1));
    expect_box(225, 100 + 640 - 212, 50 + 150);
    EXPECT_NE(skip_prompt(), nullptr);

    // She runs back to the player's x of 600, and the clock goes on to 456, where the wait for her
    // return begins.
    tick_at(405);
    EXPECT_EQ(clock(), 456.0);
    expect_pose(mina, "Run", 0, 0, 0);
    EXPECT_EQ(value(mina, kDemoMoveX), 600.0);
    EXPECT_EQ(value(mina, kDemoSpeedX), 500.0);
}

// ---------------------------------------------------------------------------
// Scene 3, the escape.

class EscapeTest : public Blocky12Test {
public:
    // The scooter has to exist before the scene starts. The first tick is left to the test, so
    // that it can still change the room beforehand.
    EscapeTest() {
        scooter = add(create_Effects(1700, 640), 2);
        set_value(*scooter, kEffectsType, -21);
        arm(3);
    }
    Sprite* scooter = nullptr;
};

// The escape step by step, the clock set where each step waits.
class EscapeStepsTest : public EscapeTest {
public:
    EscapeStepsTest() {
        using level_frame::placeholder_animation;
        // Throw needs frames up to 6, because the grenade leaves the soldier's hand on that frame,
        // and the effects need the Grenade animation it is shown with.
        level_frame::install_test_content({
            {kEffectsList, {placeholder_animation("Default", 100, 0, 1), placeholder_animation("Grenade", 4, 0, 1)}},
            {kSoldierList, level_frame::still_animations({"Default", "Throw"}, 10)},
        });
        give_player_animations({"Default", "Running", "Idle"});
        for (int n : {18, 21, 27, 54}) bank.add_sound(n);
        working(frames).insert(kBaseFxVolume, 1);
        // Must come before the first tick, which works out the companion's goal from it: 600 + 96
        // = 696.
        set_value(*player, kMotherX, 600);
        tick();  // the start
        // Actors can only be looked up after the tick that created them has committed them.
        mina = first_actor(frames, 100);
        soldier = first_actor(frames, 25);
    }
    ~EscapeStepsTest() override { level_frame::install_test_content(); }

    level_frame::TestSoundBank bank;
    Sprite* mina = nullptr;
    Sprite* soldier = nullptr;
};

TEST_F(EscapeStepsTest, TheCompanionMountsTheScooterAndThePlayerJumpsOn) {
    ASSERT_NE(mina, nullptr);
    EXPECT_EQ(value(*mina, kDemoMoveX), 600 + 96.0);
    EXPECT_EQ(value(*mina, kDemoSpeedX), 500.0);
    set_value(*mina, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(clock(), 151.0);
    expect_box(229, 640 + 38, 400);
    EXPECT_NE(skip_prompt(), nullptr);
    tick_at(155);
    expect_pose(*mina, "Run", 0, 0, 0);
    expect_walk(*mina, 1, 1920, 500);
    // Stopping her again stands for reaching the scooter: the clock goes to 201, and her Scooter
    // animation marks her as mounted from then on.
    set_value(*mina, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(clock(), 201.0);
    EXPECT_EQ(string(*mina, kDemoStrAnimation), "Scooter");
    EXPECT_EQ(value(*mina, kDemoForceFrame2), 1.0);
    // The first object in a layer has the lowest index and is drawn behind the others, so the
    // mounted companion does not cover them.
    EXPECT_EQ(frames.layer(kLayerSprites).front(), &first_sprite(frames, kMinaList));

    tick_at(215);
    // The scene moves the player itself, at 500 pixels a second, which is 8.33 for one tick.
    EXPECT_NEAR(value(*player, kMotherX), 600 + 500.0 / 60, 1e-9);
    EXPECT_TRUE(player_sprite->is_animation("Running"));
    tick_at(230);
    EXPECT_EQ(clock(), 241.0);
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
    EXPECT_FALSE(player_sprite->is_visible());
    EXPECT_EQ(value(*mina, kDemoForceFrame2), 2.0);
    tick_at(280);
    expect_box(231, 640 + 78, 480);
}

TEST_F(EscapeStepsTest, TheSoldierRisesTalksAndThrowsTheGrenadeOnFrame6) {
    Sprite& soldier_sprite = first_sprite(frames, kSoldierList);
    tick_at(310);
    EXPECT_TRUE(soldier_sprite.is_visible());
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(21), 1.3f);
    EXPECT_NEAR(soldier->exact_y, 740 - 300.0 / 60, 1e-9) << "rising from 315";
    // Back to his starting height, so the slower rise at 410 can be measured alone: 250 / 60 =
    // 4.17 pixels, against 5 at 310.
    soldier->set_y(740);
    tick_at(410);
    EXPECT_NEAR(soldier->exact_y, 740 - 250.0 / 60, 1e-9);
    // The clock goes back from 410 to 360 here, which works because each step looks at the clock
    // and not at the steps played before it.
    tick_at(360);
    EXPECT_EQ(value(*mina, kDemoForceFrame2), 3.0);
    const std::vector<Sprite*> marks = effects_of(kPlacedMarkEffect);
    ASSERT_EQ(marks.size(), 1u);
    const Sprite& mina_sprite = first_sprite(frames, kMinaList);
    EXPECT_EQ(marks[0]->get_frame(), 26);
    EXPECT_EQ(value(*marks[0], kEffectsX), mina_sprite.exact_x);
    EXPECT_EQ(value(*marks[0], kEffectsY), mina_sprite.exact_y - 96);
    tick_at(425);
    EXPECT_EQ(clock(), 431.0);
    expect_box(232, 1600, 448);
    // Taken just before the step, as the scooter may have moved since the start. In one tick it
    // gains 50 / 60 = 0.83 pixels and the player half as much.
    const double scooter_x = scooter->exact_x;
    tick_at(510);
    expect_box(233, 1890, 448);
    EXPECT_EQ(value(*mina, kDemoAnimStart), 4.0);
    EXPECT_EQ(value(*soldier, kDemoAnimStart), 4.0);
    EXPECT_NEAR(scooter->exact_x, scooter_x + 50.0 / 60, 1e-9);
    EXPECT_NEAR(value(*player, kMotherX), 600 + 25.0 / 60, 1e-9);
    tick_at(565);
    expect_box(234, 1570, 448);
    expect_pose(*soldier, "Throw", 0, 0, 0);

    // The grenade starts from the soldier's sprite, not his actor: the same x and 56 higher, 700 -
    // 56 = 644.
    soldier_sprite.set_position(1658, 700);
    soldier_sprite.set_animation("Throw");
    // One frame short: the clock step alone must not throw the grenade, since the throw waits for
    // the animation to reach frame 6.
    soldier_sprite.force_frame(5);
    tick_at(580);
    EXPECT_TRUE(effects_of(kSceneGrenadeEffect).empty()) << "not before frame 6";
    soldier_sprite.force_frame(6);
    tick();
    EXPECT_EQ(clock(), 621.0);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(18), 1.6f);
    const std::vector<Sprite*> grenades = effects_of(kSceneGrenadeEffect);
    ASSERT_EQ(grenades.size(), 1u);
    const Sprite& grenade = *grenades[0];
    EXPECT_EQ(grenade.exact_x, 1658.0);
    EXPECT_EQ(grenade.exact_y, 700.0 - 56);
    EXPECT_EQ(grenade.layer, &frames.layer(kLayerCollisions));
    EXPECT_EQ(value(grenade, kEffectsMoveSpeed), -800.0);
    EXPECT_EQ(value(grenade, kEffectsMoveDir), 300.0);
    EXPECT_EQ(value(grenade, kEffectsGravity), -500.0);
    EXPECT_EQ(value(grenade, kEffectsAngle), 800.0);
    EXPECT_TRUE(grenade.is_animation("Grenade"));
}

TEST_F(EscapeStepsTest, TheBlastFlashesTheDebrisFliesAndThePictureFades) {
    Sprite& backdrop = *add(create_object_69(0, 0), 1);
    // Stands in for the thrown grenade, which the jump to 700 passes over; the blast has to remove
    // it.
    Sprite& grenade = *add(create_Effects(1000, 600), 6);
    set_value(grenade, kEffectsType, kSceneGrenadeEffect);
    const Sprite& mina_sprite = first_sprite(frames, kMinaList);
    tick_at(700);
    EXPECT_EQ(clock(), 706.0);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(54), 0.5f);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(27), 0.5f);
    const std::vector<Sprite*> flashes = effects_of(kEffectViewOverlay);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->get_frame(), kEffectsWhiteFrame);
    EXPECT_EQ(flashes[0]->get_scaled_width(), 1280.0f);
    EXPECT_EQ(flashes[0]->get_scaled_height(), 720.0f);
    EXPECT_EQ(value(*flashes[0], kEffectsOpacity), 1000.0);
    EXPECT_EQ(value(*flashes[0], kEffectsSubOpacity), 800.0);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 30.0);
    EXPECT_TRUE(is_destroyed(grenade));

    tick_at(765);
    const std::vector<Sprite*> pieces =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsType) == kEmitterType; });
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(value(*pieces[0], kRandomsValue2), 2.0);
    // The first two directions lie 55 to either side of the third: -90 + 55 = -35 and -90 - 55 =
    // -145. The first piece has a different kind value and is left out of this check.
    const double directions[] = {-35, -145, -90};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(pieces[k]->exact_x, mina_sprite.exact_x);
        EXPECT_EQ(pieces[k]->exact_y, mina_sprite.exact_y);
        if (k == 0) continue;
        EXPECT_EQ(value(*pieces[k], kRandomsValue2), 1.0);
        EXPECT_EQ(value(*pieces[k], kRandomsValue4), 1000.0);
        EXPECT_EQ(value(*pieces[k], kRandomsValue5), 500.0);
        EXPECT_EQ(value(*pieces[k], kRandomsValue3), directions[k - 1]);
    }
    EXPECT_TRUE(is_destroyed(backdrop));
    EXPECT_EQ(value(*mina, kDemoDestroy), 1.0);

    tick_at(900);
    expect_box(235, 1600, 448);
    // The fade must also take away a skip prompt that is still up, or it would stay on the black
    // picture.
    Sprite& prompt = *add(create_object_220(0, 0), 9);
    set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
    tick_at(910);
    EXPECT_TRUE(is_destroyed(prompt));
    const std::vector<Sprite*> overlays = effects_of(kBlackOverlayType);
    ASSERT_EQ(overlays.size(), 1u);
    struct Case {
        double clock;
        int alpha;
    };
    // The fade runs for 50 clocks from 915. Halfway, at 940, the alpha is 255 x 25 / 50 = 127.5,
    // cut to 127.
    for (const Case& c : {Case{915, 0}, Case{940, 127}, Case{965, 255}}) {
        tick_at(c.clock);
        EXPECT_EQ(overlays[0]->blend_color.a, c.alpha) << c.clock;
        EXPECT_EQ(overlays[0]->get_scaled_width(), 1280.0f);
    }
}

TEST_F(EscapeStepsTest, TheScooterBobsAndTheMountedCompanionCatchesUpWithIt) {
    set_string(*mina, kDemoStrAnimation, "Scooter");
    struct Case {
        double phase;  // before the tick's 4 degrees
        double phase_after;
    };
    // The second case crosses the full circle: 358 + 4 = 362 wraps to 2. In the first the sine of
    // 30 degrees is 0.5, so the scooter sits at 640 + 16 + 3 = 659.
    for (const Case& c : {Case{26, 30}, Case{358, 2}}) {
        mina->set_position(1600, 700);
        scooter->set_x(1700);
        set_value(*scooter, kEffectsVariable, c.phase);
        set_value(*scooter, kEffectsVariable2, 16);
        tick_at(300);
        EXPECT_NEAR(value(*scooter, kEffectsVariable), c.phase_after, 1e-9);
        const double y = 640 + 16 + 6 * std::sin(c.phase_after * M_PI / 180);
        EXPECT_NEAR(scooter->exact_y, y, 1e-9) << c.phase;
        EXPECT_NEAR(mina->exact_x, 1600 + 100 * 15.0 / 60, 1e-9) << "a quarter of the way each tick";
        // She eases towards the height the scooter has just been given, so it must move first. In
        // the first case she goes from 700 to 700 - 41 / 4 = 689.75.
        EXPECT_NEAR(mina->exact_y, 700 + (y - 700) * 15.0 / 60, 1e-9);
    }
    set_string(*mina, kDemoStrAnimation, "Run");
    mina->set_position(1600, 700);
    tick_at(300);
    EXPECT_EQ(mina->exact_x, 1600.0) << "only a mounted rider follows";
}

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
    // A speed above 0 keeps her from arriving, so the clock passes by without the mounting step.
    set_value(*mina, kDemoSpeedX, 300);
    tick();
    EXPECT_TRUE(scooter->is_visible());
    EXPECT_EQ(value(*scooter, kEffectsVariable2), 0.0);

    set_clock(170);
    set_value(*mina, kDemoSpeedX, 0);
    // Her arrival moves the clock to 200 itself, and that is what starts sound 53, hides the
    // scooter and sets its second value to 8.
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
    // A puff is forced to frame 44, which the effects' content must have.
    level_frame::install_test_content({{kEffectsList, {level_frame::placeholder_animation("Default", 100, 0, 1)}}});
    tick();
    // A puff is told from other effects by its frame and its move speed together. Earlier puffs
    // may still be alive, so the loop compares the counts before and after each tick.
    auto puffs = [&] {
        return count_where(kEffectsList, [](const FrameObject& e) {
            return static_cast<const Sprite&>(e).get_frame() == 44 && value(e, kEffectsMoveSpeed) == -1200;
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
    // Timer 2.0 makes a puff while 2.2 and 2.4, in the same stretch, add none; the next one comes
    // at 5.0.
    EXPECT_EQ(made, (std::vector<int>{0, 1, 0, 0, 0, 1}));
    // This fixture has no destructor that resets the content, so the test does it.
    level_frame::install_test_content();
}

TEST_F(EscapeTest, TheStartEmptiesAnExistingPartyAndClearsTheCompanionsFace) {
    for (const bool in_party : {true, false}) {
        SCOPED_TRACE(in_party);
        progress(frames).remove(kParty);
        if (in_party) progress(frames).insert_text(kParty, "2");
        Sprite* face = add(create_object_220(0, 0), 9);
        set_value(*face, kHudItemKind, kHudKindPartyFace);
        Sprite* other = add(create_object_220(0, 0), 9);
        set_value(*other, kHudItemKind, kHudKindBossFrame);
        arm(3);
        tick();
        EXPECT_EQ(progress(frames).has(kParty), in_party) << "an absent key is not made";
        // The key stays with an empty text, which is different from having no key at all; has()
        // and text() are checked separately for that reason.
        if (in_party) {
            EXPECT_EQ(progress(frames).text(kParty), "");
        }
        EXPECT_TRUE(is_destroyed(*face));
        EXPECT_FALSE(is_destroyed(*other));
        // The second pass starts the scene again and must find none of these left over. The
        // effects are not cleared, as the scooter from the fixture is still needed.
        for (int list : {kDemoList, kMinaList, kSoldierList, kHudItemList}) {
            each_instance(frames, list, [](FrameObject& o) { o.destroy(); });
        }
        frames.process_destroy_queue();
    }
}

// Each time the engine timer reaches seven it drops by seven and, with
// effects on, the engine loop restarts on its channel at a random pitch.
TEST_F(EscapeStepsTest, TheEngineLoopRestartsEachSevenStepsOfItsTimer) {
    bank.add_sound(53);
    settings(frames).insert(kSetting3, 4);  // effects 15 dB down
    // Silence is tested first: after the pass with effects on, sound 53 would still be on its
    // channel and the check for -1 would mean nothing.
    for (const double fx : {0.0, 1.0}) {
        SCOPED_TRACE(fx);
        working(frames).set(kBaseFxVolume, fx);
        set_clock(600);
        set_value(*view, kReferenceSceneTimer1, 7);  // the ride adds one: 8, no puff
        constexpr std::uint32_t kSeed = 515;
        // Seeding twice with the same number lets the test draw the pitch the tick is about to
        // draw; a draw of 100 would give 1.5. It holds only as long as the tick takes no other
        // random number first.
        random_seed = kSeed;
        const double pitch = (1400 + random(401)) / 1000.0;
        random_seed = kSeed;
        tick();
        EXPECT_EQ(value(*view, kReferenceSceneTimer1), 1.0);
        if (fx > 0) {
            // Channels store a sound one lower than its number, so 53 is found as 52.
            EXPECT_EQ(AudioManager::channels[kLoopChannel].sound, 53 - 1);
            EXPECT_DOUBLE_EQ(level_frame::TestSoundBank::frequency_of(53), pitch);
            EXPECT_EQ(AudioManager::channels[kLoopChannel].volume_db, -6 - 15.0);
        } else {
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(53), -1) << "silent with effects off";
        }
    }
}

TEST_F(EscapeStepsTest, TheSoldierCallsOutAt400FromWhereHeStands) {
    Sprite& soldier_sprite = first_sprite(frames, kSoldierList);
    soldier_sprite.set_x(1658);
    tick_at(400);
    // Sound 21 also plays as he rises, at pitch 1.3; the 1.6 tells this call from that one.
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(21), 1.6f);
}

TEST_F(EscapeTest, TheSkipIsBlackAtOnceAndTheRoomRequestFollows) {
    tick();
    confirmed_skip();
    tick();
    // The skip lands on 1076, twenty clocks before the room request, so the picture is already
    // black when the next room is asked for.
    EXPECT_EQ(clock(), 1076.0);
    EXPECT_EQ(value(*first_actor(frames, 100), kDemoDestroy), 1.0);
    each_instance(frames, kHudItemList, [](FrameObject& p) { set_value(p, kHudItemConfirmed, 2); });
    tick();
    const Sprite* overlay =
        first_instance_where<Sprite>(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->blend_color.a, 255);
    // Black but not yet leaving: the request must wait for 1096, and the flag falls with it.
    EXPECT_NE(string(*controller, kLevelControllerStrTransition), "99,blocky,13+,1,1");
    tick_until(1096);
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,blocky,13+,1,1");
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

}  // namespace blocky_12_scenes_test
