#include <gtest/gtest.h>

#include <string>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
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
        helper = add(create_object_2(0, 0), 0);
        arm(1);
    }
    void tick() override {
        ++frames.loop_count;
        frames.process_destroy_queue();
        run_scene_house_2(frames);
        frames.commit_new_instances();
    }
    Sprite* actor(double id, double x = 0, double y = 0) {
        Sprite* a = add(create_Demo(static_cast<int>(x), static_cast<int>(y)), 2);
        set_value(*a, kDemoId, id);
        return a;
    }
    Sprite* confirmed_skip() {
        Sprite* prompt = add(create_object_220(0, 0), 9);
        set_value(*prompt, kHudItemKind, kHudKindSkipPrompt);
        set_value(*prompt, kHudItemConfirmed, 1);
        return prompt;
    }
    const Sprite* box_of_line(double line) {
        return first_instance_where<Sprite>(frames, kTextList, value_equals(kTextLineId, line));
    }
    int count_instances(int list) {
        int n = 0;
        each_instance(frames, list, [&](FrameObject& o) { n += (o.flags & FrameObject::kDestroyed) == 0; });
        return n;
    }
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
        EXPECT_EQ(clock(), c.waits_for_walk ? 0.0 : 2.0);
        set_value(*player, kMotherMove1, 0);
        tick();
        EXPECT_GT(clock(), 0.0);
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
    FrameObject* other = add(create_object_235(400, 0), 0);
    set_string(*other, kMarkerStrCommand, "5,81,0,0,Petra,3");
    Sprite* crouching = actor(2, 100, 100);
    tick();
    EXPECT_NE(box_of_line(77), nullptr);
    Sprite* prompt = confirmed_skip();
    tick();
    EXPECT_EQ(clock(), 196.0);
    EXPECT_EQ(string(*crouching, kDemoStrAnimation), "Crouch");
    EXPECT_EQ(crouching->exact_x, 2082.0);
    EXPECT_EQ(value(*crouching, kDemoMoveX), 2082.0);
    set_value(*prompt, kHudItemConfirmed, 2);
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
    walker->set_x(8010);
    tick();
    EXPECT_EQ(value(*walker, kDemoMoveX), 8074.0) << "the target follows the walker in the window";
    tick_until(126);
    set_value(*walker, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(clock(), 171.0);
    EXPECT_EQ(string(*walker, kDemoStrAnimation), "Default");

    confirmed_skip();
    tick();
    EXPECT_EQ(clock(), 401.0) << "the skip stops the walker, so the return's end fires at once";
    EXPECT_EQ(walker->exact_x, 8288.0);
    EXPECT_EQ(string(*helper, kInputHelperStrItemCommand), "5,2,100,0");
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
            set_value(*view, kReferenceCameraHeld, 1);
            confirmed_skip();
            tick();
            EXPECT_TRUE(scene_over());
            EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
            EXPECT_EQ(count_instances(kTileList), 0);
        }
        EXPECT_EQ(progress(frames).text(kParty), "2");
        for (int list : {kHudItemList, kDemoList, kTextList, kTileList}) {
            each_instance(frames, list, [](FrameObject& o) { o.destroy(); });
        }
        frames.commit_new_instances();
    }
}

TEST_F(House2Test, Scene6PlacesTheVillageAndItsLineWaitsForTheCompanionToStop) {
    arm(6);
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
        set_string(*controller, kLevelControllerStrTransition, "");
        frames.commit_new_instances();
    }
}

TEST_F(Scene3Test, TheElderTurnsToWorryOnceOnReachingItsMark) {
    Sprite* elder = actor(1, 900);
    tick();
    elder->set_x(928);
    tick();
    EXPECT_EQ(string(*elder, kDemoStrAnimation), "Worry");
    EXPECT_EQ(elder->exact_x, 929.0);
    set_string(*elder, kDemoStrAnimation, "Walk");
    tick();
    EXPECT_EQ(string(*elder, kDemoStrAnimation), "Walk");
}

TEST_F(Scene3Test, TheVisitorArrivesAt900AndTheFadeStartsAt1015) {
    tick();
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
        working(frames).insert(kBaseFxVolume, 1);
        settings(frames).insert(kSetting3, 4);  // effects 15 dB down
        arm(4);
    }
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
    EXPECT_EQ(clock(), 680.0);
    EXPECT_EQ(value(*player, kMotherX), 5296.0);
    EXPECT_EQ(value(*player, kMotherY), 1376.0);
    EXPECT_TRUE(player_sprite->is_visible());
    frames.process_destroy_queue();
    EXPECT_EQ(first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType)), nullptr);
    EXPECT_NE(first_instance_where(frames, kEffectsList, value_equals(kEffectsType, -1848)), nullptr);
}

TEST_F(Scene4Test, TheEscapeAsksForTheRoadblockAndALateSkipLeavesTheRoomScenesOn) {
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo);
        set_global(frames, kGlobalBuildSwitch, demo ? 1 : 0);
        working(frames).remove(kEndDemo);
        arm(4);
        tick();
        Sprite* mina = actor(25, 5000);
        set_clock(1094);
        tick_until(1101);
        EXPECT_EQ(string(*player_sprite, kRobinStrInteract), "4,roadblock");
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

TEST_F(Scene4Test, TheDemoBuildLeavesLevelAtTheWaking) {
    set_global(frames, kGlobalBuildSwitch, 1);
    tick();
    set_clock(790);
    tick_until(801);
    EXPECT_EQ(frames.next_frame, 0);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

}  // namespace house_2_scenes_test
