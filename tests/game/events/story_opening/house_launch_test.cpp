/*
 * Runs run_house_launch_room tick by tick and checks the royal actor's pose, the lights, the
 * launch effects, the sounds and the room's backdrop layers. Tests place the sprites the room
 * looks for, put requests into the working store w and story choices into the progress store p,
 * then compare the result. Some requests stay pending until their sprite or the camera is ready,
 * so the presence of a key after a tick is checked as closely as its effect. Sound tests listen
 * through a TestSoundBank, and its channels must be reset before a tick whose sounds are to be
 * judged alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object181.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object75.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"

namespace house_launch_test {

using level_frame::placeholder_animation;

class LaunchTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    LaunchTest() {
        // Animation "10" needs its 70 frames because the lights stand on frame 64 and step to 65.
        enter_level({{kTileList, {placeholder_animation("3", 2, 0, -1), placeholder_animation("10", 70, 0, -1)}},
                     {kObject75List, level_frame::still_animations({"Default"}, 20)}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        working(frames).insert(kBaseFxVolume, 9);  // effects are heard
    }
    void tick() { level_frame::logged([&] { run_house_launch_room(frames); }); }
    // The id of 1 is what makes this actor the royal one; an actor placed without it is left where
    // it stands.
    Sprite& royal() {
        Sprite& actor = place(kDemoList, 100, 500);
        set_value(actor, kDemoId, 1);
        return actor;
    }
    Sprite& light(int x, int frame) {
        Sprite& s = place(kTileList, x, 300);
        s.set_animation("10");
        s.force_frame(frame);
        return s;
    }
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(LaunchTest, TheRoyalStandsByTheScoreOfTheChoices) {
    struct Case {
        const char* name;
        std::vector<std::pair<StoreKey, double>> keys;
        double score;
        double x;
        double direction;
    };
    // The score picks the place: 6 and 9 give x 816 with direction 0, 3 gives 912 and 1 or 2 give
    // 1156, both with direction -1. With no choices at all the score is still 1, not 0.
    const Case cases[] = {
        {"accepted twice", {{kAcceptRoyal, 1}, {kAcceptRoyal2, 1}}, 6, 816, 0},
        {"tower, lunchroom, transcended", {{kForestTowerChoices, 1.7}, {kLunchroomRoyal, 1}, {kTranscendRoyal, 1}}, 2,
         1156, -1},
        {"nothing at all", {}, 1, 1156, -1},
        {"accepted once", {{kAcceptRoyal, 1}, {kTranscendRoyal, 1}}, 3, 912, -1},
        {"all of them", {{kForestTowerChoices, 1}, {kAcceptRoyal, 1}, {kAcceptRoyal2, 1}, {kAcceptRoyal3, 1},
                         {kLunchroomRoyal, 1}}, 9, 816, 0},
    };
    Sprite& actor = royal();
    Sprite& other = place(kDemoList, 100, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The score is stored once worked out and a stored score wins, so without clearing the
        // store each later case would reuse the first one's 6.
        frames.progress().clear();
        for (const auto& [key, v] : c.keys) p.insert(key, v);
        // The actor goes back to 100 so that its place comes from this case and not from the one
        // before.
        actor.set_x(100);
        set_value(actor, kDemoDirection, 0);
        w.insert(kPoseRoyal, 0);
        tick();
        EXPECT_FALSE(w.has(kPoseRoyal));
        EXPECT_EQ(p.number(kRoyalChoiceScore), c.score);
        EXPECT_EQ(actor.get_x(), c.x);
        EXPECT_EQ(value(actor, kDemoDirection), c.direction);
        EXPECT_EQ(other.get_x(), 100) << "only the royal actor moves";
    }
}

TEST_F(LaunchTest, AStoredScoreWinsOverChangedChoicesAndThePoseWaitsForItsActor) {
    // The stored 7 differs from anything the single choice below it would give, so finding 7
    // afterwards shows that the score was not worked out again.
    p.insert(kRoyalChoiceScore, 7);
    p.insert(kTranscendRoyal, 1);
    w.insert(kPoseRoyal, 0);
    tick();
    EXPECT_TRUE(w.has(kPoseRoyal)) << "no royal actor yet";

    Sprite& actor = royal();
    tick();
    EXPECT_FALSE(w.has(kPoseRoyal));
    EXPECT_EQ(p.number(kRoyalChoiceScore), 7);
    EXPECT_EQ(actor.get_x(), 816);

    // The second pose uses the same score table, 2 giving 1156, but unlike kPoseRoyal its request
    // is not used up, which the two ticks confirm.
    p.set(kRoyalChoiceScore, 2);
    w.insert(kPoseRoyal2, 0);
    tick();
    tick();
    EXPECT_TRUE(w.has(kPoseRoyal2)) << "the second pose holds while its key stays";
    EXPECT_EQ(actor.get_x(), 1156);
    EXPECT_EQ(value(actor, kDemoDirection), -1);
}

TEST_F(LaunchTest, TheLightsSwitchOnThenOffAndStepOnlyOnceTheCameraPassed) {
    Sprite& a = light(400, 64);
    Sprite& b = light(800, 64);
    Sprite& other = light(900, 63);
    // The entry tick hides the lights. The flag goes back to 1 straight after it, so that later
    // ticks do not count as entries.
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    set_global(frames, kGlobalRoomStarted, 1);
    EXPECT_FALSE(a.is_visible());
    EXPECT_FALSE(b.is_visible());
    EXPECT_TRUE(other.is_visible()) << "only the lights at frame 64 of animation 10";

    // One light on and one off is the mixed state: the request then turns both on, and turns them
    // off only when all are already on.
    b.set_visible(true);
    w.insert(kLights1, 0);
    tick();
    EXPECT_TRUE(a.is_visible() && b.is_visible());
    EXPECT_FALSE(w.has(kLights1));
    w.insert(kLights1, 0);
    tick();
    EXPECT_FALSE(a.is_visible() || b.is_visible()) << "all on: the request turns them off";

    // At x 300 the camera has passed neither light, at 400 and 800, so the request has to wait.
    camera(frames).set_position(300, 300);
    w.insert(kLights2, 0);
    tick();
    EXPECT_TRUE(w.has(kLights2)) << "every light right of the camera: pending";
    EXPECT_EQ(a.get_frame(), 64);

    // Now 400 lies behind the camera and 800 does not. One passed light is enough to use up the
    // request, and just that light steps from 64 to 65.
    camera(frames).set_position(500, 300);
    tick();
    EXPECT_FALSE(w.has(kLights2));
    EXPECT_EQ(a.get_frame(), 65);
    EXPECT_EQ(b.get_frame(), 64);
}

// The scene's request 20 puffs smoke at (1756, 1898) on the sprites' layer,
// rising at 50.
TEST_F(LaunchTest, RequestTwentyPuffsSmokeAtTheLaunchPad) {
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    place(kMinaList, 900, 500);
    w.insert(kDemo20Request, 0);
    tick();
    EXPECT_FALSE(w.has(kDemo20Request));
    const std::vector<Sprite*> smoke = made(kEffectsList);
    ASSERT_EQ(smoke.size(), 1u);
    // The smoke's place is fixed at the pad and does not depend on Mina, who stands at (900, 500).
    EXPECT_EQ((std::vector<double>{static_cast<double>(smoke[0]->get_x()), static_cast<double>(smoke[0]->get_y()),
                                   static_cast<double>(layer_index_of(*smoke[0])), value(*smoke[0], kEffectsMoveDir),
                                   value(*smoke[0], kEffectsMoveSpeed)}),
              (std::vector<double>{1756, 1898, kLayerSprites, -90, 50}));
}

TEST_F(LaunchTest, TheEventLinesShakeWithTheirSoundEveryTickAndTheRoomIsLeftClean) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {15});
    // 3240 is the line just before the shaking ones and must leave both the sound and the camera
    // alone; a channel of -1 means that the sound was not played.
    set_global(frames, kGlobalDialogueEvent, 3240);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(15), -1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    set_global(frames, kGlobalDialogueEvent, 3241);
    for (int i = 0; i < 3; ++i) {
        // Channels and shake are cleared before each tick, so every pass has to start the sound
        // and set the 5 again by itself.
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, -4}})) << "tick " << i;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{0}) << "asked for at x 0, unpanned";
        EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    }

    // Leaving must also end the launch: kLaunching is removed together with the room request.
    w.insert(kLaunching, 0);
    w.insert(kGoRoom, 0);
    tick();
    EXPECT_FALSE(w.has(kLaunching));
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,house,21+,1,0,1");
}

// Mina's thud is heard at (1250 + r(201)) / 1000, -2 dB, with a shake of 4;
// while the launch runs the view shakes at 4 and every 0.15 s the rumble
// plays on channel 46 at (70 + r(21)) / 100, -4 dB. Each seed takes its
// draw to the top.
TEST_F(LaunchTest, MinasThudAndTheLaunchRumbleReachTheTopsOfTheirRates) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13, 108});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    place(kMinaList, 1700, 1800);
    w.insert(kDemo20Request, 0);
    // The top draw of 200 gives (1250 + 200) / 1000 = 1.45. The expected value divides by a float,
    // since 1.45 written as a double is not the same number.
    random_seed = level_frame::seed_for({{201, 200}});
    tick();
    EXPECT_FALSE(w.has(kDemo20Request));
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 1450 / 1000.0f, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 1700)}) << "from Mina";
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);

    level_frame::TestSoundBank::reset_channels();
    // The thud's shake is also 4, so it is cleared first; the 4 found after the next tick is then
    // the launch's own.
    set_value(camera(frames), kScrollShake, 0);
    w.insert(kLaunching, 0);
    // A whole second is well past the 0.15 s between rumbles.
    frames.frame_time += 1;  // the rumble due
    // The top draw of 20 gives (70 + 20) / 100 = 0.9.
    random_seed = level_frame::seed_for({{21, 20}});
    tick();
    // Channel 46 is counted from 1 while the bank counts from 0, hence the 45.
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), 46 - 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{108, 90 / 100.0f, -4}}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);

    // Under the event lines the launch's shake, set later in the tick,
    // replaces theirs: the player gets 4, and hears both rumbles.
    bank.add_sound(15);
    level_frame::TestSoundBank::reset_channels();
    set_global(frames, kGlobalDialogueEvent, 3241);
    frames.frame_time += 1;
    random_seed = level_frame::seed_for({{21, 20}});
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, -4}, {108, 90 / 100.0f, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0, 0})) << "unpanned";
}

TEST_F(LaunchTest, TheEntryDarkensTheRoomAndTheRoyalLinesFollowTheRoyal) {
    Sprite& old_backdrop = place(kObject180List);
    set_global(frames, kGlobalRoomStarted, 0);
    // The fraction is there on purpose for the height check: 600.7 must come out as 600, cut and
    // not rounded.
    set_global(frames, kGlobalPlayHeight, 600.7);
    pattern_images::give_own_images({pattern_images::hundred_pixel_image(kObject184List)});
    tick();
    EXPECT_TRUE(is_destroyed(old_backdrop));
    EXPECT_TRUE(w.has(kDarkening));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    ASSERT_EQ(made<PatternBackdrop>(kObject184List).size(), 1u);
    const PatternBackdrop& dark = *made<PatternBackdrop>(kObject184List)[0];
    // The offset wraps on the image's height: 176 on a 100-pixel image leaves 76, which is why the
    // image's size has to be known here.
    EXPECT_EQ(dark.get_height(), 600);
    // From the frame's top left across it, the pattern at twice its size
    // and raised by 176 (76 on the 100-pixel image).
    EXPECT_EQ((std::vector<double>{static_cast<double>(dark.get_x()), static_cast<double>(dark.get_y()),
                                   static_cast<double>(dark.get_width()), dark.pattern_scale_x, dark.pattern_scale_y,
                                   dark.pattern_offset_x, dark.pattern_offset_y}),
              (std::vector<double>{0, 0, static_cast<double>(frames.frame_width), 2, 2, 0, -76}));
    EXPECT_EQ((std::vector<int>{dark.blend_color.r, dark.blend_color.g, dark.blend_color.b, layer_index_of(dark)}),
              (std::vector<int>{23, 82, 99, kLayerFar}));

    set_global(frames, kGlobalRoomStarted, 1);
    Sprite& royal_sprite = place(kRoyalList, 1000, 700);
    Sprite& line = place(kTextList);
    set_value(line, kTextLineId, 3300);
    set_value(line, kTextSpeaker, 1);
    // An odd width shows that half of it is kept as a fraction, 101 / 2 = 50.5. The line then
    // stands at 1000 - 50.5 - 80 = 869.5 across and 700 - 240 = 460 down, less the reference's
    // position, as these are view coordinates.
    set_value(line, kTextWidest, 101);
    Sprite& other = place(kTextList);
    set_value(other, kTextLineId, 3240);
    set_value(other, kTextSpeaker, 1);
    // Read before the tick, because the check is that this line does not move, whatever its
    // starting value.
    const double other_x = value(other, kTextViewX);
    const Sprite& reference = reference_object(frames);
    tick();
    EXPECT_EQ(value(line, kTextViewX), 1000 - 50.5 - 80 - reference.get_x());
    EXPECT_EQ(value(line, kTextViewY), 700 - 240 - reference.get_y());
    EXPECT_EQ(value(other, kTextViewX), other_x) << "an earlier line stays";
    (void)royal_sprite;
}

// The far view (type 75 at frame 20) keeps to the left screen border at
// 1 / 1.23 of its pace, 700 to its right, just in front of the darkened
// layer (type 181); another frame of type 75 stays.
TEST_F(LaunchTest, TheFarViewFollowsTheBorderInFrontOfTheDarkLayer) {
    // 1230 / 1.23 is 1000, so the view is expected at 1000 + 700 = 1700.
    screen_border(frames, ScreenBorder::kLeft).set_x(1230);
    auto& dark_layer = place<PatternBackdrop>(kObject181List, 0, 0, kLayerBack);
    // The view starts on another layer than the dark one, so the tick has to change its layer as
    // well as its order within it.
    Sprite& view = place(kObject75List, 0, 0, kLayerFar);
    view.force_frame(20);
    Sprite& other = place(kObject75List, 0, 0, kLayerFar);
    other.force_frame(19);
    auto& band = place<PatternBackdrop>(kObject184List, 0, 300);
    tick();
    EXPECT_EQ(band.get_y(), 0) << "the dark band held at the top";
    // The position is compared before rounding to whole pixels, with a small tolerance for the
    // division by 1.23.
    EXPECT_NEAR(view.exact_x, 1230 / 1.23 + 700, 1e-3);
    EXPECT_EQ(layer_index_of(view), kLayerBack);
    EXPECT_EQ(view.get_index_in_layer(), dark_layer.get_index_in_layer() + 1);
    EXPECT_EQ(other.get_x(), 0);
}

}  // namespace house_launch_test
