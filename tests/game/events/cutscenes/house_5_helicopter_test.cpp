/*
 * Checks the helicopter scene of house 5+ by jumping its clock to chosen moments and looking at
 * the sprites, sounds and view values one tick leaves behind. A plain first tick lets the scene
 * create its own sprites, such as the helicopter and actor 13, while the tests add the other
 * actors by id. Movement is not simulated: tests set the stopped value or call a helper to report
 * an arrival. Effects are told apart by speed, direction or type, and sounds are read back from a
 * test bank and the global audio channels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_tolo.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "support/level_frame.h"

namespace house_5_helicopter_test {

using namespace cutscene_test;

class HelicopterTest : public ::testing::Test, public RoomSceneFixture {
public:
    HelicopterTest() {
        set_string(*controller, kLevelControllerStrArea, "house");
        set_string(*controller, kLevelControllerStrRoom, "5+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        // This scene answers to number 2, and the house fires depend on the same number, area and
        // room.
        set_value(*view, kReferenceRoomScene, 2);
        // Frames enough for the gunner's muzzle and the effects' frames.
        using level_frame::placeholder_animation;
        level_frame::install_test_content(
            {{kChromeList, {placeholder_animation("Default", 20, 0, 1)}},
             {kEffectsList, {placeholder_animation("Default", 100, 0, 1), placeholder_animation("Smoke 1", 4, 0, 1)}}});
    }
    // The installed content outlives the fixture, so it is installed again without arguments to
    // keep these placeholder animations from reaching later tests.
    ~HelicopterTest() override { level_frame::install_test_content(); }
    void tick() override {
        ++frames.loop_count;
        run_scene_helicopter(frames);
        frames.commit_new_instances();
    }
    // Actors stand at y 500, which is where the expected box heights of 500 - 210 come from. The
    // id is what the scene finds them by, so it must be set before the tick that needs the actor.
    Sprite& actor(double id, double x) {
        Sprite& a = *add(create_Demo(static_cast<int>(x), 500), 2);
        set_value(a, kDemoId, id);
        return a;
    }
    // Both ends of the range count, so passing 1200 twice picks out effects moving at exactly
    // 1200.
    int count_effects(double speed_from, double speed_to) {
        int n = 0;
        each_instance(frames, kEffectsList, [&](FrameObject& e) {
            if (in_range(value(e, kEffectsMoveSpeed), speed_from, speed_to)) ++n;
        });
        return n;
    }
    // The fires: smoke and bursts rising at 100 to 200 pixels a second.
    int fires() { return count_effects(100, 200); }
};

TEST_F(HelicopterTest, TheStartSetsTheSceneUpAndHidesThePlayer) {
    Sprite& gunner = actor(12, 9500);
    tick();
    EXPECT_EQ(clock(), 2.0);
    EXPECT_FALSE(player_sprite->is_visible());
    const Sprite* helicopter = first_instance_where<Sprite>(frames, kPartList, [](const Sprite&) { return true; });
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->exact_x, 10500.0);
    EXPECT_EQ(helicopter->layer, &frames.layer(kLayerBack));
    EXPECT_EQ(string(gunner, kDemoStrAnimation), "Deadish");
    EXPECT_EQ(value(gunner, kDemoForceFrame), 2.0);
    const Sprite* tolo_actor = first_actor(frames, 13);
    ASSERT_NE(tolo_actor, nullptr);
    const Sprite& tolo = first_sprite(frames, kNToloList);
    // Actor 13 and the separate sprite at 9072 are tied together by the actor storing the sprite's
    // fixed value.
    EXPECT_EQ(value(*tolo_actor, kDemoUid), tolo.get_fixed_value());
    EXPECT_EQ(tolo.exact_x, 9072.0);
    EXPECT_NE(first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kHudKindSkipPrompt)), nullptr);
}

TEST_F(HelicopterTest, FiresAndTheHiddenPlayerGoOnWhileABoxStopsTheClock) {
    tick();
    // The first tick already hid the player. Showing it again by hand proves that the scene hides
    // it on later ticks too, even with the clock stopped.
    player_sprite->set_visible(true);
    set_clock(600);
    set_value(*view, kReferenceDialoguePause, 1);
    // The fire timer runs on while the clock is held at 600. Twelve ticks leave it short of 14,
    // and two more bring all three fires together.
    for (int n = 0; n < 12; ++n) tick();
    EXPECT_EQ(fires(), 0) << "the fire timer has not reached 14";
    tick();
    tick();
    EXPECT_EQ(fires(), 3) << "one at each of the three points";
    EXPECT_EQ(clock(), 600.0);
    EXPECT_FALSE(player_sprite->is_visible());
}

TEST_F(HelicopterTest, TheHouseFiresBurnOnlyInThisScene) {
    struct Case {
        const char* area;
        const char* room;
        double scene;
        int fires;
    };
    // Each of the first three cases differs from the last in one value: scene, room or area. The
    // working case has to come last, because the count covers every fire made so far and nothing
    // removes them between cases.
    for (const Case& c : {Case{"house", "5+", 1, 0}, Case{"house", "4+", 2, 0}, Case{"desert", "5+", 2, 0},
                          Case{"house", "5+", 2, 1}}) {
        SCOPED_TRACE(std::string(c.area) + c.room + std::to_string(c.scene));
        set_string(*controller, kLevelControllerStrArea, c.area);
        set_string(*controller, kLevelControllerStrRoom, c.room);
        set_value(*view, kReferenceRoomScene, c.scene);
        call_house_fire(frames, 9976, 304, 1);
        frames.commit_new_instances();
        EXPECT_EQ(fires(), c.fires);
    }
    Sprite& fire = *first_instance_where<Sprite>(frames, kEffectsList, [](const Sprite&) { return true; });
    // The fire is scattered around the requested point by up to 12 pixels on each axis, so x lies
    // between 9964 and 9988.
    EXPECT_LE(std::abs(fire.exact_x - 9976), 12.0);
    EXPECT_LE(std::abs(fire.exact_y - 304), 12.0);
    EXPECT_TRUE(in_range(value(fire, kEffectsMoveDir), -80, -69));
    EXPECT_EQ(fire.layer, &frames.layer(kLayerSprites));
}

TEST_F(HelicopterTest, Actor13sArrivalMovesTheClockBackTo850) {
    actor(12, 9500);
    Sprite& lookout = actor(10, 9300);
    tick();
    Sprite& tolo = *first_actor(frames, 13);
    set_clock(710);
    tick();
    // The counter holds the gunner's x, and actor 13 is sent to 112 pixels left of it: 9500 - 112
    // = 9388.
    EXPECT_EQ(global(frames, kGlobalCounter), 9500.0);
    EXPECT_EQ(value(tolo, kDemoMoveX), 9500.0 - 112) << "on the tick the clock reaches 715";
    EXPECT_EQ(value(tolo, kDemoSpeedX), 500.0);

    set_clock(1000);
    // The stopped value reports the arrival. The clock drops from 1000 to 850 and then takes its
    // normal step of one in the same tick, which gives 851.
    set_value(tolo, kDemoStopped, 1);
    tick();
    EXPECT_EQ(clock(), 851.0);
    EXPECT_EQ(string(tolo, kDemoStrAnimation), "Worry");
    Sprite* box = box_of_line(467);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->layer, &frames.layer(kLayerText));
    EXPECT_EQ(box->exact_x, tolo.exact_x - 140);

    // The arrival mark is cleared so that the next tick is not taken for another arrival. The
    // lookout then still gets its step for 850 and is sent to 9300 - 128 = 9172.
    set_value(tolo, kDemoStopped, 0);
    tick();
    EXPECT_EQ(value(lookout, kDemoMoveX), 9300.0 - 128) << "actor 10's step at 850 runs after the arrival";
    EXPECT_EQ(value(lookout, kDemoSpeedX), 200.0);
    EXPECT_EQ(value(lookout, kDemoDirection), -1.0);
}

TEST_F(HelicopterTest, BothSurprisedActorsReactAndAreMarked) {
    Sprite& lookout = actor(10, 9300);
    Sprite& runner = actor(11, 9400);
    tick();
    set_clock(940);
    tick();
    for (Sprite* a : {&lookout, &runner}) {
        EXPECT_EQ(string(*a, kDemoStrAnimation), "Surprise");
        // The x check ties each mark to its own actor, 6 pixels to the right: 9306 for the lookout
        // and 9406 for the runner. One mark could not satisfy both passes.
        EXPECT_NE(first_instance_where(frames, kEffectsList,
                                       [a](const FrameObject& e) {
                                           return value(e, kEffectsType) == 3 && value(e, kEffectsX) == a->exact_x + 6;
                                       }),
                  nullptr);
    }
}

TEST_F(HelicopterTest, ShotsFlyFromTheGunnerAndTheGunLoopNeedsSoundEffects) {
    level_frame::TestSoundBank bank;
    bank.add_sound(62);
    const Sprite& chrome = *add(create_N_Chrome(9600, 480), 2);
    actor(12, 9500);
    tick();
    // The first pass has effects audible, the second has them at volume 0. The shot must appear in
    // both, the sound in the first alone.
    for (double fx : {1.0, 0.0}) {
        SCOPED_TRACE(fx);
        // Channels are cleared so that the loop started in the first pass cannot be found in the
        // second.
        level_frame::TestSoundBank::reset_channels();
        working(frames).insert(kBaseFxVolume, fx);
        // On the second pass the key already exists, so the value is also set outright and 0 takes
        // effect whatever insert does with a known key.
        working(frames).set(kBaseFxVolume, fx);
        set_clock(1090);
        set_value(*view, kReferenceSceneTimer2, 5);
        // The shot from the first pass is still there, so the check is for one more than before.
        const int before = count_effects(1200, 1200);
        tick();
        ASSERT_EQ(count_effects(1200, 1200), before + 1);
        EXPECT_EQ(value(*view_camera, kScrollShake), 2.0);
        // The tick leaves the shot's random angle in the counter, and the position and direction
        // are checked against it. For an angle of -90 the shot starts 256 pixels straight above
        // the chrome sprite, with a stored direction of -270.
        const double angle = global(frames, kGlobalCounter);
        EXPECT_TRUE(in_range(angle, -135, -45));
        const Sprite& shot = *first_instance_where<Sprite>(frames, kEffectsList, [angle](const Sprite& e) {
            return value(e, kEffectsMoveSpeed) == 1200 && value(e, kEffectsMoveDir) == angle - 180;
        });
        EXPECT_NEAR(shot.exact_x, chrome.exact_x + cos_degrees(angle) * 256, 1);
        EXPECT_NEAR(shot.exact_y, chrome.exact_y + sin_degrees(angle) * 256, 1);
        // The gun loop, sound 62, belongs on channel 43; -1 means it is on no channel.
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(62), fx > 0 ? 43 : -1);
        if (fx > 0) {
            EXPECT_EQ(AudioManager::channels[43].frequency, 3.0);
        }
    }
}

// The loop is panned at the rotor: the helicopter's x (10500) plus 393
// along its angle (-75), measured from the middle of the view.
TEST_F(HelicopterTest, TheGunLoopIsPannedAtTheRotorUnlessTheDivisorIsZero) {
    level_frame::TestSoundBank bank;
    bank.add_sound(62);
    working(frames).insert(kBaseFxVolume, 1);
    add(create_N_Chrome(9600, 480), 2);
    actor(12, 9500);
    tick();
    const double rotor = 10500 + cos_degrees(-75) * 393;
    // The middle is edge 2 of the left screen border plus half the play width, so the pan depends
    // on what the view shows and not on the level's origin.
    const double middle = screen_border(frames, ScreenBorder::kLeft).get_box_edge(2) + global(frames, kGlobalPlayWidth) / 2;
    struct Case {
        double divisor;
        double pan;
    };
    // With no divisor the pan stays where the new sample put it, not at a
    // division by zero.
    for (const Case& c : {Case{2, (rotor - middle) / 22 / 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.divisor);
        set_global(frames, kGlobalPanDivisor, c.divisor);
        // A leftover pan of 0.25 makes the second case meaningful: finding 0 there shows that
        // starting the sample reset it. In the first case the distance is divided by 22 and then
        // by the divisor, so 440 pixels with a divisor of 2 would give a pan of 10.
        AudioManager::set_channel_pan(43, 0.25);
        set_value(*view, kReferenceSceneTimer2, 5);
        tick_at(1100);
        ASSERT_EQ(level_frame::TestSoundBank::channel_of(62), 43);
        EXPECT_NEAR(AudioManager::channels[43].pan, c.pan, 1e-4);
    }
}

// From frame 8 of the gunner, between 1055 and 1255: the shot's sound, a
// shake and a puff of smoke at the muzzle, once for each unbroken run of
// such ticks.
TEST_F(HelicopterTest, EachMuzzleFlashShakesAndPuffsSmokeOnce) {
    level_frame::TestSoundBank bank;
    bank.add_sound(29);
    working(frames).insert(kBaseFxVolume, 1);
    Sprite& chrome = *add(create_N_Chrome(9600, 480), 2);
    actor(12, 9500);
    tick();
    // Speed alone would not do here, since the fires also move at 100 to 200. The direction of
    // -170 separates the puffs from them, as fires go between -80 and -69.
    auto puffs = [&] {
        return live_instances(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsMoveSpeed) == 150 && value(e, kEffectsMoveDir) == -170;
        });
    };
    chrome.force_frame(8);
    tick_at(1060);
    ASSERT_EQ(puffs().size(), 1u);
    const Sprite& puff = *puffs()[0];
    EXPECT_EQ(puff.exact_x, chrome.get_image_point_x(0));
    EXPECT_EQ(puff.exact_y, chrome.get_image_point_y(0));
    EXPECT_EQ(puff.layer, &frames.layer(kLayerFront));
    EXPECT_TRUE(puff.is_animation("Smoke 1"));
    EXPECT_EQ(puff.blend_color.r, 254);
    EXPECT_EQ(puff.blend_color.g, 237);
    EXPECT_EQ(puff.blend_color.b, 186);
    EXPECT_EQ(value(*view_camera, kScrollShake), 4.0);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(29), 1.9f);

    // The run begun at 1060 is still going at 1070, so the count stays 1. Frame 7 at 1071 breaks
    // it, and frame 8 at 1072 adds the second puff. The break at 1300 matters: without it, an
    // unchanged count at 1301 could just mean the old run had never ended.
    struct Step {
        double clock;
        int frame;
        std::size_t puffs;
    };
    // The same run, a break, a new run; then a run after the shooting ends.
    for (const Step& s : {Step{1070, 8, 1}, Step{1071, 7, 1}, Step{1072, 8, 2}, Step{1300, 7, 2}, Step{1301, 8, 2}}) {
        chrome.force_frame(s.frame);
        tick_at(s.clock);
        EXPECT_EQ(puffs().size(), s.puffs) << s.clock;
    }
}

// The gunner poses at 900 and 1050; at 1255 the gun loop stops, with the
// shot's echo and a white flash over the view.
TEST_F(HelicopterTest, TheGunnersStepsPoseItAndTheLastStopsTheGunWithAFlash) {
    level_frame::TestSoundBank bank;
    for (int n : {48, 62}) bank.add_sound(n);
    working(frames).insert(kBaseFxVolume, 1);
    Sprite& gunner = actor(12, 9500);
    tick();
    struct Case {
        double at;
        double start;
        double end;
    };
    for (const Case& c : {Case{900, 6, 7}, Case{1050, 10, 11}}) {
        tick_at(c.at);
        EXPECT_EQ(value(gunner, kDemoAnimStart), c.start) << c.at;
        EXPECT_EQ(value(gunner, kDemoAnimEnd), c.end) << c.at;
        // A step takes the clock past its whole window, 900 to 906 for example, so the same step
        // does not run again on the next tick.
        EXPECT_EQ(clock(), c.at + 6) << "on to the end of the step's window";
    }
    // The loop is started by hand on the gun's channel so that the step at 1255 has something to
    // stop.
    AudioManager::play_sample(62, 43, 0);
    AudioManager::resume_channel(43);
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    // Distinct view coordinates and play sizes show that the flash takes its position from the
    // view and its size from the play area.
    view->set_position(9000, 40);
    tick_at(1255);
    EXPECT_FALSE(AudioManager::is_channel_playing(43));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(48), 1.8f);
    const std::vector<Sprite*> flashes = effects_of(kEffectViewOverlay);
    ASSERT_EQ(flashes.size(), 1u);
    const Sprite& flash = *flashes[0];
    EXPECT_EQ(flash.exact_x, 9000.0);
    EXPECT_EQ(flash.exact_y, 40.0);
    EXPECT_EQ(flash.layer, &frames.layer(kLayerHud));
    EXPECT_EQ(flash.get_frame(), kEffectsWhiteFrame);
    EXPECT_EQ(flash.get_scaled_width(), 1280.0f);
    EXPECT_EQ(flash.get_scaled_height(), 720.0f);
    EXPECT_EQ(value(flash, kEffectsOpacity), 80.0);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 60.0);
}

TEST_F(HelicopterTest, TheFadeReachesBlackAndTheEndMovesToIsi) {
    tick();
    // One past 1475, where the overlay has to be fully opaque, but still before the end: the scene
    // number must remain 2.
    set_clock(1476);
    tick();
    each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kBlackOverlayType) {
            EXPECT_EQ(e.blend_color.a, 255) << "black from 1475";
        }
    });
    EXPECT_EQ(value(*view, kReferenceRoomScene), 2.0);
    set_clock(1484);
    // The third timer gets a value other than 0 so that its reset at the end can be seen. The
    // scene number, the clock and the other two timers are cleared along with it.
    set_value(*view, kReferenceSceneTimer3, 9);
    tick();
    for (int k : {kReferenceRoomScene, kReferenceSceneClock, kReferenceSceneTimer1, kReferenceSceneTimer2,
                  kReferenceSceneTimer3}) {
        EXPECT_EQ(value(*view, k), 0.0) << k;
    }
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,isi,1+,1,1");
}

TEST_F(HelicopterTest, ASkipPausesAllAudioAndMovesOnInTheSameTick) {
    level_frame::TestSoundBank bank;
    bank.add_sound(5);
    tick();
    // Channel 3 is started by the test and is not the gun loop's 43, so its silence shows that a
    // skip reaches beyond the scene's own loop.
    AudioManager::play_sample(5, 3, 1);
    AudioManager::resume_channel(3);
    ASSERT_TRUE(AudioManager::is_channel_playing(3));
    // A clock of 300 is far from the end near 1484, so the move to the next room can come only
    // from the skip.
    set_clock(300);
    Sprite& prompt = *add(create_object_220(0, 0), 8);
    set_value(prompt, kHudItemKind, kHudKindSkipPrompt);
    set_value(prompt, kHudItemConfirmed, 1);
    tick();
    EXPECT_FALSE(AudioManager::is_channel_playing(3));
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,isi,1+,1,1");
}

TEST_F(HelicopterTest, TheRunnerAndTheLookoutTalkAndLeaveTogetherAt635) {
    Sprite& runner = actor(11, 700);
    Sprite& lookout = actor(10, 600);
    tick();
    tick_at(530);
    // Boxes are placed from the speaker's position: 700 - 160 = 540 across and 500 - 210 = 290
    // down. The lookout's boxes use 140 in place of 160.
    expect_box(462, 700 - 160, 500 - 210);
    EXPECT_EQ(box_of_line(462)->layer, &frames.layer(kLayerText));
    // The runner is turned left first, so facing right after 580 has to be the scene's doing.
    set_value(runner, kDemoDirection, -1);
    tick_at(580);
    EXPECT_EQ(value(runner, kDemoDirection), 1.0);
    tick_at(620);
    expect_pose(runner, "Surprise", 0, 4, 5);
    expect_box(463, 700 - 160, 500 - 210);
    tick_at(630);
    expect_pose(runner, "Walk", 0, 0, 5);
    // Both actors are sent 340 pixels to the right, to 1040 and 940, which keeps the 100 pixels
    // between them.
    EXPECT_EQ(value(runner, kDemoMoveX), 700 + 340.0);
    EXPECT_EQ(value(runner, kDemoSpeedX), 500.0);
    EXPECT_EQ(value(runner, kDemoStayGrounded), 1.0);
    EXPECT_EQ(string(lookout, kDemoStrAnimation), "Walk") << "the lookout leaves on the same tick";
    EXPECT_EQ(value(lookout, kDemoMoveX), 600 + 340.0);

    arrive(runner);
    arrive(lookout);
    // With the lookout facing right, the two arrivals can be told apart: the runner is turned to
    // -1 and the lookout must be left as it is.
    set_value(lookout, kDemoDirection, 1);
    tick();
    expect_pose(runner, "Default", 0, 0, 5);
    EXPECT_EQ(value(runner, kDemoDirection), -1.0);
    EXPECT_EQ(string(lookout, kDemoStrAnimation), "Default");
    EXPECT_EQ(value(lookout, kDemoDirection), 1.0) << "the lookout keeps its facing";
    // Both arrival marks are cleared so that the steps at 700 and 850 do not start with actors
    // that already count as stopped.
    set_value(runner, kDemoStopped, 0);
    set_value(lookout, kDemoStopped, 0);

    tick_at(700);
    expect_box(464, 600 - 140, 500 - 210);
    tick_at(850);
    EXPECT_EQ(string(lookout, kDemoStrAnimation), "Walk");
    // The lookout was never really moved, so its target is still measured from 600 and comes to
    // 472.
    expect_walk(lookout, -1, 600 - 128, 200);
    arrive(lookout);
    tick();
    EXPECT_EQ(string(lookout, kDemoStrAnimation), "Default");
    // It walked off facing left, so the 1 here means the arrival turned it round.
    EXPECT_EQ(value(lookout, kDemoDirection), 1.0);
}

TEST_F(HelicopterTest, TheCameraDriftsFrom250AndTheLastStepsSettleTalkAndDarken) {
    Sprite& gunner = actor(12, 800);
    tick();
    // Taken right after the first tick, this is the opening overlay; the later darkening at 1420
    // adds another one.
    const Sprite* overlay =
        first_instance_where<Sprite>(frames, kEffectsList, value_equals(kEffectsType, kBlackOverlayType));
    ASSERT_NE(overlay, nullptr);
    struct Case {
        double clock;
        double per_second;
    };
    for (const Case& c : {Case{250, 60}, Case{499, 60}, Case{505, 25}, Case{515, 0}}) {
        // The camera goes back to 1000 for each case, so every check sees the drift of a single
        // tick at 60 ticks a second: 1 pixel at a speed of 60, about 0.417 at 25, and none at 515.
        view_camera->set_x(1000);
        tick_at(c.clock);
        EXPECT_NEAR(view_camera->exact_x, 1000 + c.per_second / 60, 1e-9) << c.clock;
    }
    EXPECT_EQ(value(*overlay, kEffectsSubOpacity), 60.0) << "the opening fades in";

    Sprite& tolo = *first_actor(frames, 13);
    // The gunner faces right beforehand so that its turn to the left at 1320 shows up, while actor
    // 13 has to keep facing right.
    set_value(gunner, kDemoDirection, 1);
    tick_at(1320);
    for (const Sprite* a : {static_cast<const Sprite*>(&gunner), static_cast<const Sprite*>(&tolo)}) {
        EXPECT_EQ(string(*a, kDemoStrAnimation), "Default");
        EXPECT_EQ(value(*a, kDemoNextAnim), 2.0);
        EXPECT_EQ(value(*a, kDemoAnimStart), 2.0);
    }
    EXPECT_EQ(value(gunner, kDemoDirection), -1.0);
    EXPECT_EQ(value(tolo, kDemoDirection), 1.0) << "only the gunner turns";
    tick_at(1400);
    expect_box(468, 800 - 140, 500 - 210);
    // Overlays are counted just before 1420 because the opening one may still exist; the step must
    // add exactly one.
    const int overlays = static_cast<int>(effects_of(kBlackOverlayType).size());
    tick_at(1420);
    EXPECT_EQ(static_cast<int>(effects_of(kBlackOverlayType).size()), overlays + 1);
}

}  // namespace house_5_helicopter_test
