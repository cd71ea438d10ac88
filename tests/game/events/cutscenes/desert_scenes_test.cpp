#include <gtest/gtest.h>

#include "cutscene_test_support.h"
#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/scroll.h"
#include "game/events/vocabulary/pending.h"

namespace desert_scenes_test {

using namespace cutscene_test;

class DesertTest : public ::testing::Test, public SceneFixture {
public:
    DesertTest() {
        set_string(*controller, kLevelControllerStrArea, "desert");
        set_string(*controller, kLevelControllerStrRoom, "25+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_value(*player, kMotherStop, 1);
    }

    double scene_clock() { return value(*view, kReferenceSceneClock); }
    void arm(double scene, double clock) {
        set_value(*view, kReferenceRoomScene, scene);
        set_value(*view, kReferenceSceneClock, clock);
    }
    void tick() {
        ++frames.loop_count;
        run_scene_desert(frames);
        frames.commit_new_instances();
    }
    void tick_until(double t) {
        for (int n = 0; n < 3000 && scene_clock() < t && scene_clock() > 0; ++n) tick();
    }
    Sprite& actor(double id, double x) {
        Sprite& a = *add(create_Demo(static_cast<int>(x), 400), 2);
        set_value(a, kDemoId, id);
        return a;
    }
    const Sprite* box_of_line(double line) {
        return first_instance_where<Sprite>(frames, kTextList,
                                            [line](const Sprite& b) { return value(b, kTextLineId) == line; });
    }
    void confirm_skip() {
        Sprite& prompt = *add(create_object_220(0, 0), 8);
        set_value(prompt, kHudItemKind, kSkipPromptKind);
        set_value(prompt, kHudItemConfirmed, 1);
    }
    // Scene 1's two endings: control back and the way on to room 17.
    void expect_left_for_room_17() {
        EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,desert,17+,1,1");
        EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 0.0);
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_EQ(scene_clock(), 0.0);
        EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
        EXPECT_EQ(value(*player, kMotherStop), 0.0) << "the player is released";
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    }

    std::vector<Animation> chrome_animations;
};

TEST_F(DesertTest, RoomsDispatchByExactNameAndRoom25ByItsArmedScene) {
    struct Case {
        const char* room;
        double scene;
        const char* runs;  // nullptr: nothing runs
    };
    const Case cases[] = {
        {"2+", 0, "run_desert_room_2_scene"}, {"4+", 0, "run_desert_room_4_scene"},
        {"18+", 0, "run_desert_room_18_scenes"}, {"25+", 2, "run_desert_25_scene_2"},
        {"25+", 4, "run_desert_25_scene_4"},  {"25+", 3, "run_desert_25_scene_3"},
    };
    for (const Case& c : cases) {
        set_string(*controller, kLevelControllerStrRoom, c.room);
        arm(c.scene, 0);
        tick();
        EXPECT_TRUE(pending_logged(c.runs)) << c.room << " " << c.scene;
    }
}

TEST_F(DesertTest, Room25WithoutItsPlusOrAnUnknownSceneRunsNothing) {
    actor(1, 600);
    struct Case {
        const char* room;
        double scene;
    };
    for (const Case& c : {Case{"25", 1}, Case{"25+", 0}, Case{"25+", 5}, Case{"25+", -1}}) {
        set_string(*controller, kLevelControllerStrRoom, c.room);
        arm(c.scene, 1);
        tick();
        EXPECT_EQ(scene_clock(), 1.0) << c.room << " " << c.scene;
        EXPECT_EQ(string(*first_actor(frames, 1), kDemoStrAnimation), "Default") << c.room << " " << c.scene;
    }
}

TEST_F(DesertTest, Scene1PosesOnlyWhenArmedAtExactlyClock1) {
    struct Case {
        double clock;
        const char* pose;
        double value29;
        double clock_after;
    };
    for (const Case& c : {Case{1, "Sit", -1, 2}, Case{2, "Default", 0, 3}, Case{0, "Default", 0, 0}}) {
        Sprite& chrome = actor(1, 600);
        set_string(*view, kReferenceStrSongRequest, "");
        set_value(*view, kReferenceSceneValue29, 0);
        arm(1, c.clock);
        tick();
        EXPECT_EQ(string(chrome, kDemoStrAnimation), c.pose) << c.clock;
        EXPECT_EQ(value(*view, kReferenceSceneValue29), c.value29) << c.clock;
        EXPECT_EQ(string(*view, kReferenceStrSongRequest), c.clock == 1 ? "chrome,4,1" : "") << c.clock;
        EXPECT_EQ(scene_clock(), c.clock_after) << c.clock;
        set_value(chrome, kDemoId, 0);
    }
}

TEST_F(DesertTest, Scene1TalksKicksAndFadesThenSendsThePlayerToRoom17) {
    Sprite& chrome = actor(1, 600);
    Sprite& kicked = actor(2, 700);
    actor(3, 900);
    Sprite& chrome_sprite = *add(create_N_Chrome(600, 400), 2);
    chrome_animations = {level_frame::placeholder_animation("Kick", 20, 0, 1)};
    chrome_sprite.animations = chrome_animations;
    chrome_sprite.set_animation("Kick");
    const double camera_x = view_camera->exact_x;
    arm(1, 1);

    tick_until(46);
    EXPECT_NE(first_instance_where<Sprite>(frames, kHudItemList, [](const Sprite&) { return true; }), nullptr)
        << "the skip prompt shows";
    tick_until(575);
    EXPECT_NE(box_of_line(345), nullptr);
    tick_until(720);
    EXPECT_NE(box_of_line(355), nullptr);
    EXPECT_NE(box_of_line(357), nullptr);
    // 62.5 pixels a second from 65 to 535, 25 to 550: the camera went left.
    EXPECT_LT(view_camera->exact_x, camera_x - 480);

    tick();
    EXPECT_EQ(string(chrome, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(chrome, kDemoMoveX), 664.0);
    tick_until(760);
    EXPECT_LT(scene_clock(), 800.0) << "the kick waits for Chrome to arrive";
    set_value(chrome, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(string(chrome, kDemoStrAnimation), "Kick");
    EXPECT_EQ(string(kicked, kDemoStrAnimation), "Default") << "not before the kick's frame 5";

    chrome_sprite.frame = 4;
    tick();
    EXPECT_EQ(string(kicked, kDemoStrAnimation), "Kicked");
    EXPECT_EQ(value(kicked, kDemoSpeedX), 1000.0);
    EXPECT_EQ(value(kicked, kDemoMoveX), 1980.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 5.0);
    EXPECT_EQ(global(frames, kGlobalCounter), 160.0) << "four puffs at -60 to 60 degrees";
    tick();
    EXPECT_EQ(global(frames, kGlobalCounter), 160.0) << "a flying actor is kicked once";
    EXPECT_GT(kicked.exact_y, 400.0) << "it falls as it flies";

    tick_until(1006);
    EXPECT_EQ(value(kicked, kDemoDestroy), 1.0);
    EXPECT_EQ(value(chrome, kDemoMoveX), chrome.exact_x - 320);
    tick_until(1360);
    EXPECT_EQ(string(*first_actor(frames, 3), kDemoStrAnimation), "Cocky");
    EXPECT_NE(box_of_line(358), nullptr);

    tick_until(1425);
    const Sprite* overlay = first_instance_where<Sprite>(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; });
    ASSERT_NE(overlay, nullptr);
    EXPECT_NEAR(overlay->blend_color.a, (scene_clock() - 1375) / 100 * 255, 6.0);

    tick_until(1475);
    tick();
    expect_left_for_room_17();
}

TEST_F(DesertTest, Scene1SkipLeavesForRoom17WithoutAnOverlay) {
    actor(1, 600);
    arm(1, 1);
    tick_until(400);
    confirm_skip();
    tick();
    expect_left_for_room_17();
    EXPECT_EQ(value(*view, kReferenceSceneValue29), 0.0);
    EXPECT_EQ(first_instance_where<Sprite>(frames, kEffectsList,
                                           [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; }),
              nullptr);
}

TEST_F(DesertTest, TheHelicopterSoundIsPannedToItsBodyAndNeverByAZeroDivisor) {
    Sprite& rotor = *add(create_object_69(100, 300), 2);
    set_value(rotor, kPartKind, 1);
    Sprite& body = *add(create_object_69(1300, 300), 2);
    set_value(body, kPartKind, 0);
    set_global(frames, kGlobalPlayWidth, 1280);
    const double edge = screen_border(frames, ScreenBorder::kLeft).get_box_edge(2);
    struct Case {
        double divisor;
        bool body_there;
        double pan;
    };
    const double from_body = (1300 - edge - 640) / 22;
    for (const Case& c : {Case{1, true, from_body}, Case{2, true, from_body / 2}, Case{0, true, 0.25},
                          Case{1, false, 0.25}}) {
        set_value(body, kPartKind, c.body_there ? 0 : 1);
        set_global(frames, kGlobalPanDivisor, c.divisor);
        AudioManager::channels[48].pan = 0.25;
        pan_helicopter_sound(frames);
        EXPECT_NEAR(AudioManager::channels[48].pan, c.pan, 1e-4) << c.divisor << " " << c.body_there;
    }
}

}  // namespace desert_scenes_test
