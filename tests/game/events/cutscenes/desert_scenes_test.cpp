/*
 * Checks which desert rooms and scenes run at all, then follows room "25+" through its four
 * scenes: the fight that leads to room 17, the helicopter, the camp, and the blast that leads to
 * the house. Tests arm a scene just before the step of interest, tick, and compare actors, stores
 * and sound channels. Scenes 2 to 4 hand over to each other, so their ends are checked by the
 * scene number and clock they leave behind. The sound channels are shared by the whole program, so
 * tests set the values they compare against.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desert_scene_fixture.h"
#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"

namespace desert_scenes_test {

using namespace cutscene_test;

class DesertTest : public ::testing::Test, public DesertSceneFixture {
public:
    // The player starts out stopped, so that the release at the end of scene 1 can be seen as a
    // change to 0.
    DesertTest() {
        set_string(*controller, kLevelControllerStrRoom, "25+");
        set_value(*player, kMotherStop, 1);
    }

    // The same state is expected after the fade and after a skip. Besides the transition, the
    // scene must give back the camera and the player and switch the room scenes off.
    void expect_left_for_room_17() {
        EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,desert,17+,1,1");
        EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 0.0);
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_EQ(clock(), 0.0);
        EXPECT_EQ(value(*view, kReferenceCameraHeld), 0.0);
        EXPECT_EQ(value(*player, kMotherStop), 0.0) << "the player is released";
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
    }

    std::vector<Animation> chrome_animations;
};

TEST_F(DesertTest, RoomsDispatchByExactName) {
    struct Case {
        const char* room;
        double scene;
        bool runs;
    };
    const Case cases[] = {
        {"2+", 1, true},  {"4+", 1, true}, {"18+", 1, true}, {"18+", 2, true},
        {"2", 1, false},  {"18", 2, false}, {"3+", 1, false},
    };
    for (const Case& c : cases) {
        set_string(*controller, kLevelControllerStrRoom, c.room);
        arm(c.scene, 0);
        tick();
        // Every case is armed at clock 0, and a scene that runs moves the clock on, so a clock
        // above 0 tells that the dispatch found the room. "2" without its plus finds nothing.
        EXPECT_EQ(clock() > 0, c.runs) << c.room << " " << c.scene;
    }
}

TEST_F(DesertTest, Room25WithoutItsPlusOrAnUnknownSceneRunsNothing) {
    actor(1, 600);
    struct Case {
        const char* room;
        double scene;
    };
    // Clock 1 is where scene 1 poses its actors. A wrongly accepted room or scene would therefore
    // change the clock or the actor's animation.
    for (const Case& c : {Case{"25", 1}, Case{"25+", 0}, Case{"25+", 5}, Case{"25+", -1}}) {
        set_string(*controller, kLevelControllerStrRoom, c.room);
        arm(c.scene, 1);
        tick();
        EXPECT_EQ(clock(), 1.0) << c.room << " " << c.scene;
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
    // Scene 1 differs from the scenes of the other rooms in that clock 0 does not start it: the
    // clock stays at 0. At 1 it sets up its actors and moves to 2, while at 2 the setup is already
    // missed and only the clock goes on.
    for (const Case& c : {Case{1, "Sit", -1, 2}, Case{2, "Default", 0, 3}, Case{0, "Default", 0, 0}}) {
        Sprite& chrome = actor(1, 600);
        // The song request and the value are cleared each round, so that what is read afterwards
        // was written by this tick.
        set_string(*view, kReferenceStrSongRequest, "");
        set_value(*view, kReferenceSceneValue29, 0);
        arm(1, c.clock);
        tick();
        EXPECT_EQ(string(chrome, kDemoStrAnimation), c.pose) << c.clock;
        EXPECT_EQ(value(*view, kReferenceSceneValue29), c.value29) << c.clock;
        EXPECT_EQ(string(*view, kReferenceStrSongRequest), c.clock == 1 ? "chrome,4,1" : "") << c.clock;
        EXPECT_EQ(clock(), c.clock_after) << c.clock;
        set_value(chrome, kDemoId, 0);
    }
}

TEST_F(DesertTest, Scene1TalksKicksAndFadesThenSendsThePlayerToRoom17) {
    Sprite& chrome = actor(1, 600);
    Sprite& kicked = actor(2, 700);
    actor(3, 900);
    // The actor and the sprite that shows it are separate objects. The scene takes the moment of
    // the kick from this sprite's animation, so it needs a Kick with enough frames.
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
    EXPECT_LT(clock(), 800.0) << "the kick waits for Chrome to arrive";
    // No actor is moved by the ticks, so the speed is set to 0 to play the arrival that the scene
    // waits for.
    set_value(chrome, kDemoSpeedX, 0);
    tick();
    EXPECT_EQ(string(chrome, kDemoStrAnimation), "Kick");
    EXPECT_EQ(string(kicked, kDemoStrAnimation), "Default") << "not before the kick's frame 5";

    // The fifth frame, as the field counts from 0.
    chrome_sprite.frame = 4;
    tick();
    EXPECT_EQ(string(kicked, kDemoStrAnimation), "Kicked");
    EXPECT_EQ(value(kicked, kDemoSpeedX), 1000.0);
    // The goal lies 1280 beyond the 700 where the kicked actor stood.
    EXPECT_EQ(value(kicked, kDemoMoveX), 1980.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 5.0);
    // Four puffs spread evenly from -60 to 60 degrees lie 40 apart, and four steps of 40 bring the
    // counter to 160.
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
    // The fade starts at 1375 and takes 100 ticks, so at 1425 it is half done, at about 127.5 of
    // 255. One tick is worth 2.55, and the tolerance of 6 allows for a little over two of them.
    EXPECT_NEAR(overlay->blend_color.a, (clock() - 1375) / 100 * 255, 6.0);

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
    // The setup at clock 1 put -1 here, so the skip has to clear it.
    EXPECT_EQ(value(*view, kReferenceSceneValue29), 0.0);
    EXPECT_EQ(first_instance_where<Sprite>(frames, kEffectsList,
                                           [](const Sprite& e) { return value(e, kEffectsType) == kBlackOverlayType; }),
              nullptr);
}

TEST_F(DesertTest, TheHelicopterSoundIsPannedToItsBodyAndNeverByAZeroDivisor) {
    // The rotor comes first in the list and stands far to the left. A pan taken from it instead of
    // from the body would miss the expected value.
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
    // The body's distance from the middle of the 1280 wide view, divided by 22 and then by the
    // divisor. With the left edge at 0 that is 660 / 22 = 30, and 15 for a divisor of 2.
    const double from_body = (1300 - edge - 640) / 22;
    for (const Case& c : {Case{1, true, from_body}, Case{2, true, from_body / 2}, Case{0, true, 0.25},
                          Case{1, false, 0.25}}) {
        // Without a body there are two parts of kind 1, so the list is not empty but holds nothing
        // to pan to.
        set_value(body, kPartKind, c.body_there ? 0 : 1);
        set_global(frames, kGlobalPanDivisor, c.divisor);
        // Set before each call: finding 0.25 again shows that a divisor of 0 or a missing body
        // leaves the channel's pan alone.
        AudioManager::channels[48].pan = 0.25;
        pan_helicopter_sound(frames);
        EXPECT_NEAR(AudioManager::channels[48].pan, c.pan, 1e-4) << c.divisor << " " << c.body_there;
    }
}

// Room 25's later scenes, with the sounds they start in the bank.
class DesertChainTest : public DesertTest {
public:
    // The bank counts samples from 1 while a channel's sound counts from 0, so samples 66 and 67
    // appear below as sounds 65 and 66. The stop set by the base class belongs to scene 1 and is
    // undone here.
    DesertChainTest() {
        bank.add_sound(66);
        bank.add_sound(67);
        set_value(*player, kMotherStop, 0);
    }
    double destroy_of(const Sprite& a) { return value(a, kDemoDestroy); }

    level_frame::TestSoundBank bank;
};

TEST_F(DesertChainTest, Scene2HandsOverToScene3OnTheSameTickAndScene3To4OnTheNext) {
    // At 3200 scene 2 ends. Scene 3 runs its opening step within the same tick, so its clock
    // already reads 2 and its 18 soldiers exist.
    arm(2, 3200);
    tick();
    EXPECT_EQ(value(*view, kReferenceRoomScene), 3.0);
    EXPECT_EQ(clock(), 2.0) << "scene 3 started on the tick of the handover";
    EXPECT_EQ(actors_from(50).size(), 18u);

    // At 1120 scene 3 ends, but scene 4 is only armed and keeps clock 0 until another tick runs
    // its opening step.
    arm(3, 1120);
    tick();
    EXPECT_EQ(value(*view, kReferenceRoomScene), 4.0);
    EXPECT_EQ(clock(), 0.0) << "scene 4 waits for the next tick";
    tick();
    EXPECT_EQ(clock(), 2.0);
    EXPECT_EQ(value(*player, kMotherX), 5786.0) << "scene 4 laid the player down";
}

TEST_F(DesertChainTest, TheHelicopterSoundFollowsItsTargetEvenWhenItNeverStarted) {
    Sprite& body = *add(create_object_69(1300, 300), 2);
    set_value(body, kPartKind, 0);
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPanDivisor, 1);
    arm(2, 0);
    tick();
    EXPECT_EQ(AudioManager::channels[48].voice, nullptr) << "no sound while \"basefx_vol\" is absent";
    EXPECT_FALSE(AudioManager::channels[48].locked);
    EXPECT_EQ(working(frames).number(kHeliVolume), -50.0);

    // The target can be set by hand because the scene sets it only from 240 on, and the clock
    // below is 100.
    working(frames).set(kHeliTargetVolume, -9);
    time_scale = 0.5f;
    // A value the panning would not give, so that a change shows the pan was worked out even
    // though no sound plays.
    AudioManager::channels[48].pan = 99;
    set_value(*view, kReferenceSceneClock, 100);
    tick();
    // The gap from -50 to -9 is 41, and a sixth of it brings the volume to about -43.17. The
    // channel then gets 27 less, about -70.17. The time scale of 0.5 changes the frequency but not
    // the size of this step.
    const double volume = -50 + 41.0 / 6;  // a sixth of the gap at 60 ticks a second
    EXPECT_NEAR(working(frames).number(kHeliVolume), volume, 1e-9);
    EXPECT_NEAR(AudioManager::channels[48].volume_db, volume - 27, 1e-4) << "the effects level of setting 0";
    EXPECT_EQ(AudioManager::channels[48].frequency, 0.5) << "the game's time scale";
    EXPECT_NE(AudioManager::channels[48].pan, 99.0);
}

TEST_F(DesertChainTest, Scene2TargetsTheNearVolumeFrom240AndTheFarOneFrom1200) {
    working(frames).insert(kHeliVolume, -50);
    working(frames).insert(kHeliTargetVolume, -50);
    struct Case {
        double clock;
        double target;
    };
    // Each change is checked on the tick before it and on the tick itself. The rounds share one
    // store, so 239 has to come first, while the target is still the planted -50.
    for (const Case& c : {Case{239, -50}, Case{240, -9}, Case{1199, -9}, Case{1200, -50}}) {
        arm(2, c.clock);
        tick();
        EXPECT_EQ(working(frames).number(kHeliTargetVolume), c.target) << c.clock;
    }
}

TEST_F(DesertChainTest, Scene2EndAndSkipSilenceTheHelicopterAndKeepTheCampsActors) {
    struct Case {
        bool skip;
        bool skipped_before;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "skip " << c.skip << ", skippo2 " << c.skipped_before);
        // The store is emptied before the effects volume goes in; the other way round the
        // helicopter's sound would not start and its channel would not be locked.
        working(frames).table().clear();
        sound_effects_on();
        arm(2, 0);
        tick();
        ASSERT_TRUE(AudioManager::channels[48].locked) << "the helicopter's channel is held";
        ASSERT_EQ(AudioManager::channels[48].sound, 65);
        EXPECT_TRUE(flag(frames, LevelFlag::kHelicopterBossFight));
        // Actor 1 was made by the scene, the next three are planted. Ids 1, 12 and 15 must outlive
        // the scene because the camp still uses them, while 8 must go.
        const Sprite& royal_actor = *first_actor(frames, 1);
        Sprite& reader = actor(12, 700);
        Sprite& last = actor(15, 800);
        Sprite& other = actor(8, 900);
        // This key alone has to survive the clearing of the working store, and it must not appear
        // if it was absent before.
        if (c.skipped_before) working(frames).insert(kSkipScene, 1);

        if (c.skip) {
            set_value(*view, kReferenceSceneClock, 500);
            confirm_skip();
        } else {
            set_value(*view, kReferenceSceneClock, 3200);
        }
        tick();
        EXPECT_EQ(value(*view, kReferenceRoomScene), 3.0);
        EXPECT_FALSE(AudioManager::channels[48].locked);
        // A channel that is to play on would have this set, as the rising sound at the end of
        // scene 4 does.
        EXPECT_FALSE(AudioManager::channels[48].resume_pending) << "paused";
        EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight));
        EXPECT_FALSE(working(frames).has(kHeliVolume)) << "the working store is cleared";
        EXPECT_FALSE(working(frames).has(kBaseFxVolume));
        EXPECT_EQ(working(frames).has(kSkipScene), c.skipped_before);
        for (const Sprite* kept : {&royal_actor, static_cast<const Sprite*>(&reader), static_cast<const Sprite*>(&last)}) {
            EXPECT_EQ(destroy_of(*kept), 0.0) << value(*kept, kDemoId);
        }
        EXPECT_EQ(destroy_of(other), 1.0);
        if (c.skip) {
            ASSERT_NE(black_overlay(), nullptr) << "the skip leaves the picture black";
            EXPECT_EQ(value(*black_overlay(), kEffectsSubOpacity), 120.0) << "until scene 3 lets it fade";
        }

        for (Sprite* a : {&reader, &last, &other}) set_value(*a, kDemoId, 0);
        set_value(*first_actor(frames, 1), kDemoId, 0);
        // Two rounds in a row skip. A prompt still confirmed from the third could end the fourth
        // before its setup is checked.
        unconfirm_skips();
        frames.commit_new_instances();
    }
}

TEST_F(DesertChainTest, Scene3PlacesItsSoldiersFacingTheCampAndSkipsOnlyPastClock5) {
    arm(3, 0);
    tick();
    const std::vector<const Sprite*> soldiers = actors_from(50);
    ASSERT_EQ(soldiers.size(), 18u);
    for (std::size_t k = 0; k < soldiers.size(); ++k) {
        const Sprite& s = *soldiers[k];
        EXPECT_EQ(value(s, kDemoId), 51.0 + static_cast<double>(k));
        EXPECT_EQ(s.exact_x, 2428.0 + 72.0 * static_cast<double>(k));
        // The ninth soldier stands at 2428 + 72 * 8 = 3004 and looks right, the tenth at 3076 and
        // looks left, so nine face the camp from either side.
        EXPECT_EQ(value(s, kDemoDirection), s.exact_x < 3040 ? 1.0 : -1.0) << s.exact_x;
        EXPECT_EQ(string(s, kDemoStrAnimation), "Look Away 2");
        EXPECT_TRUE(in_range(value(s, kDemoForceFrame), 5, 8));
    }

    confirm_skip();
    std::vector<double> clocks_while_armed;
    // The bound of 6 ends the loop even if the scene never lets go.
    for (int n = 0; n < 6 && room_scene_armed(frames, 3); ++n) {
        clocks_while_armed.push_back(clock());
        tick();
    }
    // The prompt is confirmed at clock 2, yet the ticks begun at 2, 3 and 4 go on with the scene.
    // The one begun at 5 obeys the skip.
    EXPECT_EQ(clocks_while_armed, (std::vector<double>{2, 3, 4, 5}));
    EXPECT_EQ(value(*view, kReferenceRoomScene), 4.0);
    EXPECT_EQ(clock(), 0.0);
    ASSERT_NE(black_overlay(), nullptr);
}

TEST_F(DesertChainTest, Scene4BlastsOnlyOnTheClockThatActor14sStopSets) {
    for (bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "actor 14 stops" : "the clock runs on");
        Sprite& royal = actor(1, 5624);
        Sprite& thrown = actor(13, 5864);
        Sprite& headache = actor(14, 5464);
        set_global(frames, kGlobalSlowMotion, 0);
        arm(4, 0);
        tick();
        const std::vector<const Sprite*> guards = actors_from(50);
        ASSERT_EQ(guards.size(), 3u);

        // With actor 14 stopped, one tick at 700 makes the clock jump beyond 750 and sets off the
        // blast. Otherwise two ticks from 749 count through 750 to 751 and nothing happens:
        // reaching that clock by counting is not enough.
        set_scene_clock(frames, stops ? 700 : 749);
        set_value(headache, kDemoStopped, stops ? 1 : 0);
        tick();
        if (!stops) tick();
        const bool blasted = stops;
        EXPECT_EQ(string(royal, kDemoStrAnimation), blasted ? "Tired" : "Default");
        EXPECT_EQ(global(frames, kGlobalSlowMotion), blasted ? 75.0 : 0.0);
        EXPECT_EQ(string(thrown, kDemoStrAnimation), blasted ? "Flip" : "Default");
        // The thrown actor is sent 512 to the right of its place, from 5864 to 6376.
        EXPECT_EQ(value(thrown, kDemoMoveX), blasted ? 5864.0 + 512 : 0.0);
        EXPECT_EQ(string(*guards[0], kDemoStrAnimation), blasted ? "Surprise" : "Default");
        EXPECT_GT(clock(), 750.0);

        for (Sprite* a : {&royal, &thrown, &headache}) set_value(*a, kDemoId, 0);
        // The guards lose their ids too, or the next round would count six of them instead of
        // three.
        each_instance<Sprite>(frames, kDemoList, [](Sprite& a) { set_value(a, kDemoId, 0); });
        frames.commit_new_instances();
    }
}

TEST_F(DesertChainTest, Scene4sRisingSoundFollowsTheSlideUpToItsCapAndPlaysOn) {
    sound_effects_on();
    arm(4, 600);
    tick();
    const Channel& channel = AudioManager::channels[47];
    ASSERT_EQ(channel.sound, 66) << "sample 67 on channel 47";
    EXPECT_EQ(channel.frequency, 0.5);
    EXPECT_NEAR(channel.volume_db, -15 - 27, 1e-4);

    struct Case {
        double slide;
        double held;
    };
    for (const Case& c : {Case{420, 420}, Case{840, 840}, Case{5000, 1200}, Case{1200, 1200}}) {
        set_scene_clock(frames, 700);
        // The slide grows by 80 / 60 in a tick, so it starts one step short and arrives at the
        // value of the case.
        set_value(*view, kReferenceSceneTimer2, c.slide - 80.0 / 60);
        tick();
        EXPECT_NEAR(value(*view, kReferenceSceneTimer2), c.held, 1e-9) << c.slide;
        if (c.slide <= 1200) {
            // A slide of 420 gives 0.8 and 840 gives 1.1. At the cap of 1200 the frequency is
            // about 1.357. The case of 5000 checks only that the slide is held at the cap.
            EXPECT_NEAR(channel.frequency, c.slide / 420 * 0.3 + 0.5, 1e-5) << c.slide;
        }
    }
    set_scene_clock(frames, 1185);
    tick();
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    // Unlike the helicopter's channel at the end of scene 2, this one is not silenced.
    EXPECT_TRUE(channel.resume_pending) << "the rising sound plays on into the next room";
}

TEST_F(DesertChainTest, Scene4sEndAndSkipSendThePlayerToHouseRoom5) {
    struct Case {
        bool skip;
        bool lock_song_there;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "skip " << c.skip << ", lock_song " << c.lock_song_there);
        // The key is planted as 0 or left out. The scene may raise an existing key to 1 but must
        // not create it, on either way out.
        progress(frames).remove(kLockSong);
        if (c.lock_song_there) progress(frames).insert(kLockSong, 0);
        set_string(*controller, kLevelControllerStrTransition, "");
        // The load request, the sprite's offset of 30 and the kHeliMode key are planted with
        // values that differ from the expected ones, so each check proves that the end of the
        // scene reset them.
        set_value(*controller, kLevelControllerLoadRequest, 7);
        set_flag(frames, LevelFlag::kRoomScenes, true);
        set_value(*player, kMotherCutscene, 1);
        set_value(*player_sprite, kRobinOffX, 30);
        Sprite& royal = actor(1, 5624);
        working(frames).insert(kHeliMode, 3);
        if (c.skip) {
            arm(4, 300);
            confirm_skip();
            tick();
        } else {
            // From the fade, which locks the music, to the end.
            arm(4, 1110);
            // From 1110 the scene ends at about 1185, some 75 ticks later. The bound of 100 leaves
            // room for that and still stops a scene that does not end.
            for (int n = 0; n < 100 && room_scene_armed(frames, 4); ++n) tick();
        }
        EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,house,5+,1,0");
        EXPECT_EQ(value(*controller, kLevelControllerLoadRequest), 0.0);
        EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
        EXPECT_EQ(clock(), 0.0);
        EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
        EXPECT_EQ(value(*player, kMotherCutscene), 0.0);
        EXPECT_EQ(value(*player, kMotherMultiY), 1.0);
        EXPECT_EQ(value(*player_sprite, kRobinOffX), 0.0);
        EXPECT_EQ(value(royal, kDemoDestroy), 1.0);
        EXPECT_FALSE(working(frames).has(kHeliMode));
        EXPECT_EQ(progress(frames).has(kLockSong), c.lock_song_there);
        if (c.lock_song_there) {
            EXPECT_EQ(progress(frames).number(kLockSong), 1.0);
        }

        set_value(royal, kDemoId, 0);
        unconfirm_skips();
    }
}

}  // namespace desert_scenes_test
