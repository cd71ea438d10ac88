/*
 * Tests the six scenes that run_scene_house_2 plays in room 2+, from the scripted talks of scenes
 * 1, 2, 5 and 6 to the visitor's arrival in scene 3 and the night escape in scene 4. The base
 * fixture arms scene 1, and a test or derived fixture arms another number before its first tick.
 * Steps are reached by running the clock or by setting it, and many wait for an actor to stop,
 * which the tests imitate by writing a speed of 0. Skips come from a prompt created already
 * confirmed. Where a test loops over cases, it destroys the objects of one pass before the next,
 * as all passes share the same frame state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscene_test_support.h"
#include "audio/audio_manager.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object18.h"
#include "game/definitions/values/scroll.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/events/player_movement/player_helpers.h"

namespace house_2_scenes_test {

using namespace cutscene_test;

class House2Test : public ::testing::Test, public RoomSceneFixture {
public:
    House2Test() {
        set_string(*controller, kLevelControllerStrArea, "house");
        set_string(*controller, kLevelControllerStrRoom, "2+");
        // The scenes write their item commands into this object, and tests read them back from it.
        helper = add(create_object_2(0, 0), 0);
        arm(1);
    }
    void tick() override {
        ++frames.loop_count;
        frames.process_destroy_queue();
        run_scene_house_2(frames);
        frames.commit_new_instances();
    }
    // The scene finds its actors by id, so an actor placed here before a tick is taken for the one
    // the scene means.
    Sprite* actor(double id, double x = 0, double y = 0) {
        Sprite* a = add(create_Demo(static_cast<int>(x), static_cast<int>(y)), 2);
        set_value(*a, kDemoId, id);
        return a;
    }
    // Being created already confirmed, this prompt allows a skip at a clock where the scene has
    // not shown its own. It is returned so that a test can move the confirmation on to 2
    // afterwards.
    Sprite* confirmed_skip() {
        Sprite* prompt = add(create_object_220(0, 0), 9);
        set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(*prompt, kHudItemConfirmed, 1);
        return prompt;
    }
    // An object destroyed during a tick may stay listed until the queue is worked at the start of
    // the next one, so those already flagged are left out.
    int count_instances(int list) {
        int n = 0;
        each_instance(frames, list, [&](FrameObject& o) { n += (o.flags & FrameObject::kDestroyed) == 0; });
        return n;
    }
    // Scene 3 never meets this: it leaves by a room switch, with the scene number and the flag
    // still set.
    bool scene_over() {
        return value(*view, kReferenceRoomScene) == 0 && clock() == 0 && !flag(frames, LevelFlag::kRoomScenes) &&
               value(*player, kMotherCutscene) == 0;
    }

    Sprite* helper = nullptr;
};

// Scenes 1, 2 and 6 wait for the scripted walk; all four of the room's
// held scenes stand still while the player is not held.
TEST_F(House2Test, HeldScenesWaitForTheWalkAndStandStillWhileThePlayerIsFree) {
    struct Case {
        double scene;
        bool waits_for_walk;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.scene);
        arm(c.scene);
        actor(11);
        set_value(*player, kMotherMove1, kStateWalk);
        tick();
        // A waiting scene stays at 0 for as long as the player's move state is the walk, while
        // scene 5 starts at once and reads 2 after its first tick.
        EXPECT_EQ(clock(), c.waits_for_walk ? 0.0 : 2.0);
        set_value(*player, kMotherMove1, 0);
        tick();
        EXPECT_GT(clock(), 0.0);
        // Letting the player go in mid-scene must freeze the clock, so two further ticks have to
        // leave it exactly at the held value.
        set_value(*player, kMotherCutscene, 0);
        const double held = clock();
        tick();
        tick();
        EXPECT_EQ(clock(), held) << "no advance while \"cutscene\" is not 1";
        each_instance(frames, kDemoList, [](FrameObject& a) { a.destroy(); });
        frames.commit_new_instances();
    }
}

TEST_F(House2Test, Scene1SkipsTo195EndsAt200AndMovesPetrasTrigger) {
    FrameObject* petra = add(create_object_235(300, 0), 0);
    set_string(*petra, kMarkerStrCommand, "5,80,0,0,Petra,2");
    // This second marker also names Petra but carries other numbers. It must keep its command and
    // its x of 400, which shows that the scene does not pick its marker by the name alone.
    FrameObject* other = add(create_object_235(400, 0), 0);
    set_string(*other, kMarkerStrCommand, "5,81,0,0,Petra,3");
    Sprite* crouching = actor(2, 100, 100);
    tick();
    EXPECT_NE(box_of_line(77), nullptr);
    Sprite* prompt = confirmed_skip();
    tick();
    // The skip sets 195 and the same tick then adds 1.
    EXPECT_EQ(clock(), 196.0);
    EXPECT_EQ(string(*crouching, kDemoStrAnimation), "Crouch");
    EXPECT_EQ(crouching->exact_x, 2082.0);
    // The walk target is set to the spot where the actor is put, so it has nowhere left to walk.
    EXPECT_EQ(value(*crouching, kDemoMoveX), 2082.0);
    set_value(*prompt, kHudItemConfirmed, 2);
    // At 200 the scene is still on; the tick that runs with this clock is the one that ends it.
    tick_until(200);
    EXPECT_FALSE(scene_over());
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(string(*petra, kMarkerStrCommand), "5,88,-160,-180,Petra,2");
    EXPECT_EQ(petra->exact_x, 450.0);
    EXPECT_EQ(string(*other, kMarkerStrCommand), "5,81,0,0,Petra,3");
    EXPECT_EQ(other->exact_x, 400.0);
}

TEST_F(House2Test, Scene2WalksItsActorOutAndBackAndASkipEndsItAt450) {
    arm(2);
    Sprite* walker = actor(11, 8000);
    tick();
    EXPECT_EQ(string(*helper, kInputHelperStrItemCommand), "5,1,0,1");
    tick_until(106);
    EXPECT_NE(box_of_line(114), nullptr);
    tick_until(121);
    // The target is worked out again from where the walker stands now: 8010 + 64 = 8074.
    walker->set_x(8010);
    tick();
    EXPECT_EQ(value(*walker, kDemoMoveX), 8074.0) << "the target follows the walker in the window";
    tick_until(126);
    // A speed of 0 reads as arrival, and the clock then jumps from about 126 to 170, plus 1 for
    // the tick.
    set_value(*walker, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(clock(), 171.0);
    EXPECT_EQ(string(*walker, kDemoStrAnimation), "Default");

    confirmed_skip();
    tick();
    EXPECT_EQ(clock(), 401.0) << "the skip stops the walker, so the return's end fires at once";
    EXPECT_EQ(walker->exact_x, 8288.0);
    EXPECT_EQ(string(*helper, kInputHelperStrItemCommand), "5,2,100,0");
    // This skip also removes the prompt that asked for it.
    EXPECT_EQ(count_instances(kHudItemList), 0);
    tick_until(451);
    EXPECT_TRUE(scene_over());
}

TEST_F(House2Test, Scene5RunsToTheCompanionAndWithoutHerOnlyTheSkipEndsIt) {
    for (const bool with_mina : {true, false}) {
        SCOPED_TRACE(with_mina);
        arm(5);
        progress(frames).insert_text(kParty, "1");
        set_value(*player, kMotherX, 5900);
        // Without the companion, nothing can arrive, so the steps that hang on her stopping are
        // never reached.
        Sprite* mina = with_mina ? actor(25, 5800) : nullptr;
        add(create_object_219(5766, 1260), 2);
        tick();
        tick_until(101);
        EXPECT_EQ(value(*player, kMotherX), 5952.0);
        if (with_mina) {
            EXPECT_EQ(value(*mina, kDemoMoveX), 5771.0);
            set_value(*mina, kDemoSpeedX, 0);
            tick();
            EXPECT_NE(box_of_line(188), nullptr);
            tick_until(176);
            EXPECT_EQ(string(*mina, kDemoStrAnimation), "Equip");
            EXPECT_EQ(count_instances(kTileList), 0) << "she takes the equipment";
            tick_until(216);
            EXPECT_EQ(value(*mina, kDemoSpeedX), 500.0);
            set_value(*mina, kDemoSpeedX, 0);
            tick();
            EXPECT_TRUE(scene_over());
            EXPECT_EQ(value(*mina, kDemoDestroy), 1.0);
        } else {
            tick_until(400);
            EXPECT_FALSE(scene_over()) << "without her only the skip ends the scene";
            EXPECT_EQ(box_of_line(188), nullptr);
            // The camera is held by hand so that finding it released afterwards is the skip's
            // doing and not just its starting value.
            set_value(*view, kReferenceCameraHeld, 1);
            confirmed_skip();
            tick();
            EXPECT_TRUE(scene_over());
            EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
            EXPECT_EQ(count_instances(kTileList), 0);
        }
        // Both ways out, by her arrival and by the skip, must leave the party text changed from 1
        // to 2.
        EXPECT_EQ(progress(frames).text(kParty), "2");
        for (int list : {kHudItemList, kDemoList, kTextList, kTileList}) {
            each_instance(frames, list, [](FrameObject& o) { o.destroy(); });
        }
        frames.commit_new_instances();
    }
}

TEST_F(House2Test, Scene6PlacesTheVillageAndItsLineWaitsForTheCompanionToStop) {
    arm(6);
    // Starting at 9 makes the step to 10 at the end of the scene visible.
    progress(frames).insert(kVillage17, 9);
    set_value(*player, kMotherX, 4000);
    Sprite* third = actor(3);
    tick();
    EXPECT_TRUE(progress(frames).has(kRoadblock78Open));
    EXPECT_EQ(third->exact_x, 4400.0);
    Sprite* mina = first_actor(frames, 25);
    ASSERT_NE(mina, nullptr);
    EXPECT_EQ(value(*mina, kDemoMoveX), 4096.0);
    EXPECT_EQ(value(*mina, kDemoUid), first_sprite(frames, kMinaList).get_fixed_value());
    for (double id : {26.0, 27.0, 28.0, 29.0, 30.0, 31.0}) EXPECT_NE(first_actor(frames, id), nullptr) << id;
    EXPECT_EQ(first_actor(frames, 26)->exact_x, 4234.0);
    tick_until(30);
    EXPECT_EQ(box_of_line(192), nullptr);
    set_value(*mina, kDemoSpeedX, 0);
    tick();
    EXPECT_NE(box_of_line(192), nullptr);
    tick_until(51);
    // Once past 51, her next stop is the signal that ends the scene.
    set_value(*mina, kDemoSpeedX, 0);
    tick();
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(progress(frames).number(kVillage17), 10.0);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
}

}  // namespace house_2_scenes_test

namespace house_2_scenes_test {

// ---------------------------------------------------------------------------
// Scene 3.

class Scene3Test : public House2Test {
public:
    Scene3Test() { arm(3); }
    int blacks() { return count_instances(kBlackList); }
};

TEST_F(Scene3Test, ASkipLandsAfterLine148AndNeverMakesASecondVisitor) {
    struct Case {
        double from;
        double skip_at;
    };
    // The visitor arrives shortly after 900. A skip at 502 comes before that and must bring it in,
    // while one at 950 finds it there and must not add another; both have to end with one.
    for (const Case& c : {Case{500, 502}, Case{895, 950}}) {
        SCOPED_TRACE(c.skip_at);
        arm(3);
        actor(1, 900);
        tick();
        set_clock(c.from);
        tick_until(c.skip_at);
        Sprite* prompt = confirmed_skip();
        tick();
        EXPECT_EQ(clock(), 996.0);
        EXPECT_EQ(blacks(), 1);
        // The skip puts the elder straight on its mark at 929, though it was created at 900 and
        // never walked there.
        EXPECT_EQ(first_actor(frames, 1)->exact_x, 929.0);
        set_value(*prompt, kHudItemConfirmed, 2);
        tick_until(1016);
        EXPECT_EQ(box_of_line(148), nullptr) << "the skip passes line 148's step";
        tick_until(1081);
        EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,blocky,11+,1,1");
        EXPECT_EQ(value(*view, kReferenceRoomScene), 3.0) << "the room switch ends the scene";
        EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes));
        for (int list : {kDemoList, kBlackList, kHudItemList, kEffectsList}) {
            each_instance(frames, list, [](FrameObject& o) { o.destroy(); });
        }
        // The transition is emptied so that the second pass can only pass on one the scene writes
        // anew.
        set_string(*controller, kLevelControllerStrTransition, "");
        frames.commit_new_instances();
    }
}

TEST_F(Scene3Test, TheElderTurnsToWorryOnceOnReachingItsMark) {
    Sprite* elder = actor(1, 900);
    tick();
    // One short of the mark already counts as reaching it, and the scene then sets the exact 929.
    elder->set_x(928);
    tick();
    EXPECT_EQ(string(*elder, kDemoStrAnimation), "Worry");
    EXPECT_EQ(elder->exact_x, 929.0);
    // The pose is put back by hand: if the turn ran on every tick at the mark, the next one would
    // make it Worry again.
    set_string(*elder, kDemoStrAnimation, "Walk");
    tick();
    EXPECT_EQ(string(*elder, kDemoStrAnimation), "Walk");
}

TEST_F(Scene3Test, TheOpeningRunsThePlayerInAndTheWrenchSwingLoopsItsRecoil) {
    level_frame::TestSoundBank bank;
    for (int n : {5, 7, 12}) bank.add_sound(n);
    working(frames).insert(kBaseFxVolume, 1);
    set_global(frames, kGlobalPlayWidth, 1280);
    give_player_animations({"Default", "Running", "Hands on Hips", "Wrench Attack", "Wrenching"});
    Sprite* elder = actor(1, 900);
    set_string(*elder, kDemoStrAnimation, "Walk");
    tick();
    tick_at(25);
    EXPECT_NE(skip_prompt(), nullptr);
    expect_box(120, 640 + 88, 318);
    tick_at(35);
    expect_pose(*elder, "Default", 2, 0, 0);
    tick_at(80);
    expect_box(121, 640 + 64, 318);
    player->set_x(500);
    tick_at(95);
    // The run goes at 500 a second, so one tick of a sixtieth adds about 8.33; the position kept
    // in the player's own field has to follow the object's x.
    EXPECT_NEAR(player->exact_x, 500 + 500.0 / 60, 1e-9);
    EXPECT_EQ(value(*player, kMotherX), player->exact_x);
    EXPECT_TRUE(player_sprite->is_animation("Running"));
    tick_at(115);
    // The step at 115 jumps ahead: the clock becomes 140 and the tick adds 1.
    EXPECT_EQ(clock(), 141.0);
    EXPECT_TRUE(player_shows("Hands on Hips", 1));
    EXPECT_EQ(string(*helper, kInputHelperStrItemCommand), "5,2,0,1");

    tick_at(230);
    EXPECT_TRUE(player_shows("Wrench Attack", 1));
    // The sprite's frame field counts from 0, so 1 here is the frame 2 named in the message.
    player_sprite->frame = 1;
    tick();
    EXPECT_NE(level_frame::TestSoundBank::channel_of(12), -1) << "the swing at frame 2";
    // This is frame 6 of the attack, where the swing gives way to the Wrenching loop.
    player_sprite->frame = 5;
    tick();
    EXPECT_TRUE(player_shows("Wrenching", 1));
    EXPECT_EQ(player_sprite->speed, 16.0f);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(5), 1.0f);
    EXPECT_EQ(value(*player, kMotherX), 664.0);
    player_sprite->frame = 3;
    tick();
    EXPECT_NE(level_frame::TestSoundBank::channel_of(7), -1) << "the recoil at frame 4";
    player_sprite->frame = 7;
    // The animation is stopped at its last looping frame, so the scene has to do two things: go
    // back to frame 3 and clear the stopped flag.
    player_sprite->stop_animation();
    tick();
    EXPECT_TRUE(player_shows("Wrenching", 3)) << "frames 3 to 8 loop";
    EXPECT_EQ(player_sprite->sprite_flags & Sprite::kStopped, 0u);
}

TEST_F(Scene3Test, TheVisitorStartlesTheRoomAndLine148Follows) {
    level_frame::TestSoundBank bank;
    bank.add_sound(15);
    working(frames).insert(kBaseFxVolume, 1);
    set_global(frames, kGlobalPlayWidth, 1280);
    give_player_animations({"Default", "Scared"});
    Sprite* elder = actor(1, 900);
    Sprite* worrier = actor(9, 700, 400);
    Sprite* ella = actor(12, 300);
    tick();
    // Facing right beforehand makes the turn toward the visitor visible.
    set_value(*player, kMotherDirection, 1);
    tick_at(940);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    expect_pose(*elder, "Default", 0, 0, 0);
    EXPECT_EQ(value(*elder, kDemoDirection), -1.0);
    EXPECT_EQ(value(*elder, kDemoForceFrame), 8.0);
    expect_pose(*worrier, "Scared", 0, 3, 4);
    expect_pose(*ella, "Default", 2, 1, 1);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(15), 1.5f);
    const Sprite* mark =
        first_instance_where<Sprite>(frames, kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(value(*mark, kEffectsX), 700.0);
    // The mark stands straight above the worrier, who is at 700, 400: the same x, and 400 - 96 =
    // 304.
    EXPECT_EQ(value(*mark, kEffectsY), 304.0);
    tick_at(990);
    expect_box(148, 640 - 242, 348);
}

TEST_F(Scene3Test, TheConversationsLaterLinesAndTheWorriersTurn) {
    Sprite* worrier = actor(9, 700, 400);
    tick();
    struct Step {
        double at;
        double line;
        double x;
    };
    for (const Step& s : {Step{440, 128, 640 - 112}, Step{545, 135, 640 - 160}}) {
        SCOPED_TRACE(s.at);
        set_global(frames, kGlobalPlayWidth, 1280);
        tick_at(s.at);
        expect_box(s.line, s.x, 318);
    }
    // While line 138 is up the player's swing speeds up; the worrier's turn
    // at 620 slows it again.
    Sprite* line_138 = add(create_object_88(0, 0), 8);
    set_value(*line_138, kTextLineId, 138);
    tick_at(600);
    EXPECT_EQ(player_sprite->speed, 12.0f);
    // The line must be gone before the step at 620, since its presence is what keeps the swing at
    // 12 instead of 9.
    line_138->destroy();
    frames.process_destroy_queue();
    tick_at(620);
    expect_pose(*worrier, "Worry", 0, 4, 5);
    EXPECT_EQ(player_sprite->speed, 9.0f);
}

TEST_F(Scene3Test, ASkipLeavesTheCompanionFrustratedFacingLeft) {
    Sprite* ella = actor(12, 300);
    tick();
    set_clock(300);
    confirmed_skip();
    tick();
    expect_pose(*ella, "Frustrated", 0, 4, 4);
    EXPECT_EQ(value(*ella, kDemoDirection), -1.0);
}

TEST_F(Scene3Test, TheVisitorArrivesAt900AndTheFadeStartsAt1015) {
    tick();
    // Starting one short of 900 lets the arrival step run in the ordinary way instead of being
    // jumped over.
    set_clock(899);
    tick_until(906);
    EXPECT_EQ(blacks(), 1);
    const Sprite* black_actor = first_actor(frames, 13);
    ASSERT_NE(black_actor, nullptr);
    EXPECT_EQ(value(*black_actor, kDemoUid), first_sprite(frames, kBlackList).get_fixed_value());
    tick_until(1040);
    const Sprite* overlay =
        first_instance_where<Sprite>(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType));
    ASSERT_NE(overlay, nullptr);
    // The last step before the clock reads 1040 ran at 1039, which is 24 after the start of the
    // fade. At 2 per cent a tick that makes 48 per cent of 255, or 122.4, cut to 122.
    EXPECT_EQ(overlay->blend_color.a, static_cast<int>(static_cast<float>((1039 - 1015) * 2 / 100.0 * 255)));
}

}  // namespace house_2_scenes_test

namespace house_2_scenes_test {

// ---------------------------------------------------------------------------
// Scene 4, the night escape.

class Scene4Test : public House2Test {
public:
    Scene4Test() {
        for (int n : {27, 29, 32, 33}) bank.add_sound(n);
        // A volume other than 0 is needed for the rumble, the early bursts and the hiss to sound
        // at all; one test sets it to 0 to silence them.
        working(frames).insert(kBaseFxVolume, 1);
        settings(frames).insert(kSetting3, 4);  // effects 15 dB down
        arm(4);
    }
    // Channels store the sound number counted from 0, hence the 1 taken off. A channel without a
    // voice does not count as playing, whatever number it holds.
    static bool playing(int channel, int sound) {
        const Channel& c = AudioManager::channels[channel];
        return c.voice != nullptr && c.sound == sound - 1;
    }
    level_frame::TestSoundBank bank;
};

TEST_F(Scene4Test, TheRumbleSwellsAndDiesAwayWithTheSettingsOffset) {
    struct Step {
        double at;
        double db;
    };
    tick();
    set_clock(100);
    tick();
    EXPECT_TRUE(playing(1, 33));
    EXPECT_EQ(AudioManager::channels[1].volume_db, -30 - 15.0);
    // At 205 half of the 35 dB swell is done: 17.5 - 30 - 15 = -27.5. By 700 the rumble is falling
    // by 1 dB every 6 ticks from 8, so it has lost 95 / 6, about 15.8, before the settings take
    // their 15.
    for (const Step& s : {Step{205, 100.0 / 200 * 35 - 30 - 15}, Step{700, 8 - 95.0 / 6 - 15}}) {
        SCOPED_TRACE(s.at);
        set_clock(s.at);
        tick();
        EXPECT_DOUBLE_EQ(AudioManager::channels[1].volume_db, s.db);
    }
}

TEST_F(Scene4Test, WithEffectsOffOnlyTheLateBurstsSound) {
    working(frames).set(kBaseFxVolume, 0);
    tick();
    set_clock(100);
    // Checking at 400 matters, because the late bursts use sound 29 as well and would hide an
    // early one.
    tick_until(400);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(33), -1) << "no rumble";
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(29), -1) << "no early bursts";
    tick_until(470);
    EXPECT_TRUE(playing(0, 29)) << "the late bursts play all the same";
    EXPECT_FALSE(playing(2, 32)) << "no hiss";
}

TEST_F(Scene4Test, TheEarlySkipWakesThePlayerInBedBehindASecondOverlay) {
    tick();
    set_clock(480);
    tick_until(500);
    confirmed_skip();
    tick();
    // Unlike the other skips, this one leaves the clock on its target exactly, with no 1 added by
    // the tick.
    EXPECT_EQ(clock(), 680.0);
    EXPECT_EQ(value(*player, kMotherX), 5296.0);
    EXPECT_EQ(value(*player, kMotherY), 1376.0);
    EXPECT_TRUE(player_sprite->is_visible());
    // The queue is worked by hand so that an overlay destroyed during the last tick is out of the
    // list before the lookup.
    frames.process_destroy_queue();
    EXPECT_EQ(first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType)), nullptr);
    EXPECT_NE(first_instance_where(frames, kEffectsList, value_equals(kEffectsType, -1848)), nullptr);
}

TEST_F(Scene4Test, TheEscapeAsksForTheRoadblockAndALateSkipLeavesTheRoomScenesOn) {
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo);
        set_global(frames, kGlobalBuildSwitch, demo ? 1 : 0);
        // The entry is removed for each pass, so that finding it at the end depends only on that
        // pass's build switch.
        working(frames).remove(kEndDemo);
        arm(4);
        tick();
        Sprite* mina = actor(25, 5000);
        set_clock(1094);
        tick_until(1101);
        EXPECT_EQ(string(*player_sprite, kRobinStrInteract), "4,roadblock");
        // Emptying the request shows that the skip asks for the roadblock itself, instead of
        // leaving the one from the ordinary step in place.
        set_string(*player_sprite, kRobinStrInteract, "");
        confirmed_skip();
        tick();
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_EQ(clock(), 0.0);
        EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
        EXPECT_TRUE(flag(frames, LevelFlag::kRoomScenes)) << "the late skip leaves the room scenes on";
        EXPECT_EQ(string(*player_sprite, kRobinStrInteract), "4,roadblock");
        EXPECT_EQ(mina->exact_x, 5374.0);
        EXPECT_EQ(value(*mina, kDemoDirection), 1.0);
        EXPECT_EQ(working(frames).has(kEndDemo), demo);
        for (int list : {kDemoList, kHudItemList}) each_instance(frames, list, [](FrameObject& o) { o.destroy(); });
        frames.commit_new_instances();
    }
}

// Only equipment standing exactly on its spot goes: the bedside piece at the
// start, the doorway piece with a late skip.
TEST_F(Scene4Test, TheStartAndTheLateSkipClearOnlyTheEquipmentOnTheirSpots) {
    // Each piece has a neighbour one pixel off, 244 against 245 in y and 5680 against 5681 in x,
    // which would go too if the match were any wider.
    Sprite* bedside = add(create_object_219(368, 244), 2);
    Sprite* beside_bedside = add(create_object_219(368, 245), 2);
    Sprite* doorway = add(create_object_219(5680, 1376), 2);
    Sprite* beside_doorway = add(create_object_219(5681, 1376), 2);
    // This stands for an overlay already on screen when the scene begins; the scene has to take it
    // over and fade it.
    Sprite* fade = add(create_Effects(0, 0), 8);
    set_value(*fade, kEffectsType, kBlackOverlayType);
    tick();
    EXPECT_TRUE(is_destroyed(*bedside));
    EXPECT_FALSE(is_destroyed(*beside_bedside));
    EXPECT_FALSE(is_destroyed(*doorway));
    tick_at(5);
    EXPECT_EQ(value(*fade, kEffectsSubOpacity), 100.0) << "the descent's overlay fades out";
    set_clock(1094);
    tick_until(1101);
    confirmed_skip();
    tick();
    EXPECT_TRUE(is_destroyed(*doorway));
    EXPECT_FALSE(is_destroyed(*beside_doorway));
}

// The night escape step by step, the clock set where each step waits; the
// effects, the lifting object and the player get frames to show.
class Scene4StepsTest : public Scene4Test {
public:
    Scene4StepsTest() {
        using level_frame::placeholder_animation;
        level_frame::install_test_content({
            {kEffectsList,
             {placeholder_animation("Default", 100, 0, 1), placeholder_animation("Smoke 2", 4, 0, 1),
              placeholder_animation("Explosion 2", 4, 0, 1)}},
            {kObject162List, level_frame::still_animations({"Default"}, 20)},
        });
        give_player_animations({"Default", "Bed", "Land", "Running", "Stills"});
        for (int n : {10, 12, 14}) bank.add_sound(n);
        set_global(frames, kGlobalViewWidth, 1280);
        // The scene is started here, so the tests of this fixture can set the clock to their first
        // step straight away.
        tick();
    }
    // The installed content outlives the fixture, so the default set is put back; otherwise later
    // tests would run with these animations.
    ~Scene4StepsTest() override { level_frame::install_test_content(); }
    std::vector<Sprite*> smoke() {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 2"); });
    }
    void expect_escape_box(double line, double dx, double dy) { expect_box(line, 640 + dx, dy); }
};

TEST_F(Scene4StepsTest, TheDreamLiftsAnObjectInSmokeThenPutsThePlayerBackInBed) {
    Sprite& guard = *first_actor(frames, 21);
    tick_at(305);
    expect_pose(guard, "Sword", 0, 3, 3);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(12), 1.5f);

    tick_at(400);
    EXPECT_DOUBLE_EQ(AudioManager::channels[1].volume_db, 8 - 15.0);
    const std::vector<Sprite*> lifted =
        live_instances(kObject162List, [](const Sprite& o) { return value(o, kObject162Kind) == -7; });
    ASSERT_EQ(lifted.size(), 1u);
    Sprite& body = *lifted[0];
    EXPECT_EQ(body.exact_x, 640.0);
    EXPECT_EQ(body.exact_y, 614.0);
    EXPECT_EQ(body.get_frame(), 9);

    // A burst every 6 sixtieths from 405.
    set_value(*view, kReferenceSceneTimer1, 4);
    tick_at(420);
    EXPECT_TRUE(smoke().empty());
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 8.0);
    tick();
    EXPECT_EQ(smoke().size(), 1u);
    EXPECT_TRUE(playing(0, 29));
    EXPECT_FLOAT_EQ(AudioManager::channels[0].frequency, 0.2f);

    // From 460 it turns and rises, and hisses out smoke every 8.
    set_value(*view, kReferenceSceneTimer1, 0);
    set_value(*view, kReferenceSceneTimer2, 6);
    // The height is put back so that a single tick's rise can be measured: 40 a second makes 614 -
    // 0.67.
    body.set_y(614);
    tick_at(470);
    EXPECT_NEAR(body.get_angle(), 1000.0 / 60, 1e-3);
    EXPECT_NEAR(body.exact_y, 614 - 40.0 / 60, 1e-9);
    EXPECT_EQ(smoke().size(), 1u);
    tick();
    ASSERT_EQ(smoke().size(), 2u);
    EXPECT_EQ(smoke()[1]->exact_y, 544.0);
    EXPECT_EQ(value(*smoke()[1], kEffectsMoveDir), 270.0);
    EXPECT_TRUE(in_range(value(*smoke()[1], kEffectsMoveSpeed), 200, 400));
    EXPECT_TRUE(playing(2, 32));
    EXPECT_FLOAT_EQ(AudioManager::channels[2].frequency, 0.4f);
    EXPECT_NEAR(value(*view, kReferenceSceneTimer2), 0, 1e-9);

    // The held camera and hidden player are set up for the step at 600 to undo, as neither would
    // prove anything if left alone.
    set_value(*view, kReferenceCameraHeld, 1);
    player_sprite->set_visible(false);
    tick_at(600);
    EXPECT_EQ(clock(), 601.0) << "no jump: the window runs every tick";
    EXPECT_FALSE(AudioManager::channels[2].resume_pending) << "the hiss paused";
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(27), 0.7f);
    EXPECT_EQ(value(*player, kMotherX), 5296.0);
    EXPECT_EQ(value(*player, kMotherY), 1376.0);
    EXPECT_EQ(value(*player, kMotherDirection), 1.0);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
    EXPECT_TRUE(player_sprite->is_visible());
    EXPECT_TRUE(player_shows("Bed", 9));

    view_camera->set_y(360);
    tick_at(795);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    EXPECT_EQ(view_camera->exact_y, 408.0);
    EXPECT_FALSE(AudioManager::channels[1].resume_pending) << "the rumble paused";
}

TEST_F(Scene4StepsTest, TheFadeGoesBlackByClock585AndTheWakingFadesInThroughASecondOverlay) {
    tick_at(100);
    const Sprite* prompt = skip_prompt();
    ASSERT_NE(prompt, nullptr);
    tick_at(480);
    const std::vector<Sprite*> fades = effects_of(kBlackOverlayType);
    ASSERT_EQ(fades.size(), 1u);
    Sprite& fade = *fades[0];
    struct Case {
        double clock;
        int alpha;
    };
    // The fade covers 100 ticks from 485: at 535 it is half done, 127.5 cut to 127; at 584 it is
    // 99 per cent, 252.45 cut to 252; and at 620 it stays capped at 255.
    for (const Case& c : {Case{535, 127}, Case{584, 252}, Case{620, 255}}) {
        tick_at(c.clock);
        EXPECT_EQ(fade.blend_color.a, c.alpha) << c.clock;
        EXPECT_EQ(fade.get_scaled_width(), 1280.0f);
    }
    tick_at(680);
    EXPECT_EQ(fade.blend_color.a, 255);
    EXPECT_EQ(value(fade, kEffectsSubOpacity), 60.0);
    EXPECT_TRUE(is_destroyed(*prompt));
    std::vector<Sprite*> second = effects_of(-1848);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->get_scaled_width(), 1024.0f);
    EXPECT_EQ(second[0]->get_scaled_height(), 768.0f);
    // A lower index lies further to the front, so the second overlay covers the first.
    EXPECT_LT(second[0]->get_index_in_layer(), fade.get_index_in_layer());
    tick();
    EXPECT_EQ(effects_of(-1848).size(), 1u) << "one second overlay";

    // Making it clear by hand proves that the black at 855 is set by that step and not left from
    // 680.
    second[0]->blend_color.a = 0;
    tick_at(855);
    EXPECT_EQ(second[0]->blend_color.a, 255) << "black again at 855";
    EXPECT_EQ(value(*second[0], kEffectsSubOpacity), 60.0);
}

TEST_F(Scene4StepsTest, TheEscapeTurnsTheNightBlueLetsTheCompanionInAndBlastsTheDoor) {
    auto& window = *add(create_object_18(0, 0), 1);
    // The step replaces the three colours but must keep the alpha, so an unusual 99 is given to
    // follow it through.
    window.blend_color = Color{1, 2, 3, 99};
    player->set_x(5300);
    tick_at(850);
    EXPECT_EQ(window.blend_color.r, 14);
    EXPECT_EQ(window.blend_color.g, 134);
    EXPECT_EQ(window.blend_color.b, 254);
    EXPECT_EQ(window.blend_color.a, 99);
    // The first number is the player's x as set above.
    EXPECT_EQ(string(*controller, kLevelControllerStrWeather), "5300,576");
    const Sprite& mina = first_sprite(frames, kMinaList);
    EXPECT_EQ(mina.exact_x, 5438.0);
    EXPECT_EQ(mina.exact_y, 1376.0);
    EXPECT_LT(mina.get_index_in_layer(), player_sprite->get_index_in_layer());
    Sprite& companion = *first_actor(frames, 25);
    expect_pose(companion, "Lockpick", 0, 4, 6);
    const std::vector<Sprite*> pieces =
        live_instances(kObject162List, [](const Sprite& o) { return value(o, kObject162Kind) == kKindLiftableBox; });
    ASSERT_EQ(pieces.size(), 3u);
    const double spots[3][2] = {{5280, 992}, {5344, 992}, {6048, 1376}};
    // The pieces are compared in list order, so the order in which they are created is part of
    // what is checked.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(pieces[k]->exact_x, spots[k][0]);
        EXPECT_EQ(pieces[k]->exact_y, spots[k][1]);
        EXPECT_EQ(pieces[k]->get_frame(), 2);
    }

    tick_at(955);
    EXPECT_NE(skip_prompt(), nullptr);
    tick_at(1000);
    expect_escape_box(167, -416, 376);
    tick_at(1080);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15.0);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(27), 0.8f);
    const std::vector<Sprite*> blasts =
        live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Explosion 2"); });
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->exact_x, 5504.0);
    EXPECT_EQ(blasts[0]->exact_y, 1281.0);
    EXPECT_EQ(blasts[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(blasts[0]->get_scaled_width(), 3.0f * static_cast<float>(blasts[0]->get_image_width()));
    tick_at(1095);
    expect_escape_box(170, -361, 456);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(12), 0.8f);

    tick_at(1250);
    expect_escape_box(171, -416, 376);
    tick_at(1260);
    expect_pose(companion, "Run", 0, 0, 6);
    EXPECT_EQ(value(companion, kDemoMoveX), 5884.0);
    EXPECT_EQ(value(companion, kDemoSpeedX), 500.0);
    tick();
    EXPECT_EQ(box_of_line(172), nullptr) << "she is still running";
    set_value(companion, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(clock(), 1401.0);
    expect_escape_box(172, -116, 376);
}

TEST_F(Scene4StepsTest, TheRunOutFollowsTheCompanionsArrivalsAndEndsAt1975) {
    // The test begins at 1450, past the step at 850 that would bring her in, so both her actor and
    // her own object are placed by hand.
    Sprite& companion = *actor(25, 5884);
    add(create_N_Mina(5884, 1376), 2);
    Sprite& enemy = *add(create_NPC(6000, 1376), 2);
    Sprite& door = *add(create_object_219(5680, 1376), 2);
    tick_at(1450);
    expect_walk(companion, -1, 5722, 500);
    EXPECT_EQ(string(companion, kDemoStrAnimation), "Run");
    set_value(companion, kDemoSpeedX, 0);
    tick();
    expect_escape_box(174, -146, 376);
    EXPECT_EQ(frames.layer(kLayerSprites).front(), &first_sprite(frames, kMinaList)) << "in front";
    tick_at(1555);
    expect_walk(companion, -1, 5374, 500);
    set_value(companion, kDemoSpeedX, 0);
    tick();
    expect_escape_box(176, -466, 376);
    for (const double line : {181.0, 185.0}) {
        tick_at(line == 181 ? 1720 : 1770);
        expect_escape_box(line, -466, 376);
    }
    player_sprite->set_animation("Default");
    // Stopping the animation gives the step at 1815 something to restart, at a speed of 12.
    player_sprite->stop_animation();
    tick_at(1815);
    EXPECT_EQ(player_sprite->sprite_flags & Sprite::kStopped, 0u);
    EXPECT_EQ(player_sprite->speed, 12.0f);
    tick_at(1840);
    // The step jumps from 1840 to 1845, and the tick adds 1.
    EXPECT_EQ(clock(), 1846.0);
    EXPECT_TRUE(player_shows("Land", 1));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(10), 1.25f);
    tick_at(1880);
    expect_escape_box(187, -466, 376);

    set_value(*player, kMotherX, 5500);
    tick_at(1900);
    EXPECT_NEAR(value(*player, kMotherX), 5500 + 500.0 / 60, 1e-9);
    EXPECT_TRUE(player_sprite->is_animation("Running"));
    EXPECT_EQ(value(companion, kDemoDirection), -1.0) << "from the enemy toward the player";
    // With the enemy at 6000 and the player near 5508 she faces left. Moving the enemy to 5000
    // puts it on the player's other side, so the direction from enemy to player turns to the
    // right.
    enemy.set_x(5000);
    tick();
    EXPECT_EQ(value(companion, kDemoDirection), 1.0);
    tick_at(1943);
    EXPECT_TRUE(player_shows("Stills", 1));
    tick_at(1960);
    EXPECT_TRUE(is_destroyed(door));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(14), 1.0f);

    // The hold is set again so that the ending has to release it.
    set_value(*view, kReferenceCameraHeld, 1);
    tick_at(1975);
    EXPECT_TRUE(scene_over());
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
    EXPECT_FALSE(working(frames).has(kEndDemo)) << "only the demo build ends there";
}

TEST_F(Scene4Test, TheDemoBuildLeavesLevelAtTheWaking) {
    set_global(frames, kGlobalBuildSwitch, 1);
    tick();
    set_clock(790);
    tick_until(801);
    // The demo build is sent to frame 0 with the room scenes off, so the escape that follows the
    // waking is not played.
    EXPECT_EQ(frames.next_frame, 0);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

}  // namespace house_2_scenes_test
