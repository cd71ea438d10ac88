#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object198.h"
#include "game/definitions/values/object208.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"

namespace house_shuttle_test {

class ShuttleTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    ShuttleTest() {
        enter_level({{kEffectsList, level_frame::still_animations({"Default", "Default2", "Default3"}, 120)},
                     {kObject162List, level_frame::still_animations({"Default", "Escape Shuttle"}, 1)}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        working(frames).insert(kBaseFxVolume, 9);  // effects are heard
    }
    void tick() { level_frame::logged([&] { run_house_shuttle_room(frames); }); }
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(ShuttleTest, TheBurnUpEndsInOneExplosionAndTheRocketGoesInTheSameTick) {
    Sprite& rocket = place(kEffectsList, 500, 600);
    set_value(rocket, kEffectsType, -1451);
    w.insert(kBurnup, 8.995);
    frames.commit_new_instances();
    tick();
    EXPECT_FALSE(w.has(kBurnup));
    EXPECT_TRUE(is_destroyed(rocket));
    const std::vector<Sprite*> spawned = made(kEffectsList);
    ASSERT_EQ(spawned.size(), 1u) << "the explosion and no trail";
    EXPECT_EQ(spawned[0]->get_x(), 564);
    EXPECT_EQ(spawned[0]->get_y(), 600);
    EXPECT_EQ(value(*spawned[0], kEffectsMoveSpeed), 1800);
    // Flying down on Front, two and a half times an effect's size, fast.
    Sprite& unscaled = place(kEffectsList);
    EXPECT_EQ((std::vector<double>{static_cast<double>(layer_index_of(*spawned[0])), value(*spawned[0], kEffectsMoveDir),
                                   spawned[0]->get_scaled_width() / unscaled.get_scaled_width(),
                                   spawned[0]->get_scaled_height() / unscaled.get_scaled_height(), spawned[0]->speed}),
              (std::vector<double>{kLayerFront, 90, 2.5, 2.5, 24}));
}

TEST_F(ShuttleTest, TheBurnUpTintsTheRocketAndTrailsBeforeItsEnd) {
    Sprite& rocket = place(kEffectsList, 500, 600);
    set_value(rocket, kEffectsType, -1451);
    w.insert(kBurnup, 2.5);
    // The smoke r(288) right of 64 left of the rocket and r(288) below 128
    // above it, from a seed at the tops of both draws.
    random_seed = level_frame::seed_for({{288, 287}, {288, 287}});
    tick();
    EXPECT_FALSE(is_destroyed(rocket));
    EXPECT_EQ(rocket.blend_color.g, 255 - 40);
    const std::vector<Sprite*> trail = made(kEffectsList);
    ASSERT_EQ(trail.size(), 2u) << "smoke and fire, no blast before 5 s";
    EXPECT_EQ((std::vector<double>{static_cast<double>(trail[0]->get_x()), static_cast<double>(trail[0]->get_y()),
                                   static_cast<double>(layer_index_of(*trail[0])), value(*trail[0], kEffectsMoveDir),
                                   value(*trail[0], kEffectsMoveSpeed)}),
              (std::vector<double>{500 - 64 + 287, 600 - 128 + 287, kLayerFront, 90, 2000}));
    EXPECT_EQ(trail[0]->speed, 30);

    // From 4.5 on (reached in this tick) the rocket sinks 25 pixels a second
    // and stretches 10.
    frames.commit_new_instances();
    const double y = rocket.exact_y;
    const float height = rocket.get_scaled_height();
    w.set(kBurnup, 4.49);
    tick();
    EXPECT_NEAR(rocket.exact_y, y + 25 * level_frame::kTick, 1e-6);
    EXPECT_NEAR(rocket.get_scaled_height(), height + 10 * level_frame::kTick, 1e-4);
}

TEST_F(ShuttleTest, LaunchingTwoKeepsRumblingAndOneRumblesOnceMore) {
    level_frame::TestSoundBank bank;
    bank.add_sound(108);
    w.insert(kLaunching, 2.7);
    tick();
    EXPECT_EQ(w.number(kLaunching), 2);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), 46 - 1);
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    EXPECT_EQ(w.number(kSoundDown), -2);

    level_frame::TestSoundBank::reset_channels();
    w.set(kLaunching, 1);
    frames.frame_time += 0.2;
    tick();
    EXPECT_FALSE(w.has(kLaunching));
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), 46 - 1) << "the last rumble";
    level_frame::TestSoundBank::reset_channels();
    frames.frame_time += 0.2;
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), -1);
}

// The launch rumble plays at (70 + r(21)) / 100 and at the level "sounddown"
// holds: -2 at first, falling 6 dB a second once the scene passes 200, and
// silent from -50.
TEST_F(ShuttleTest, TheLaunchRumbleReachesTheTopOfItsRateAndFadesWithTheScene) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {108});
    struct Case {
        double sound_down;  // 0: not yet set
        double scene;
        int draw;  // of r(21)
        float rate;
        double db;  // NaN: silent
    };
    const Case cases[] = {
        {0, 0, 20, 90 / 100.0f, -2},
        {0, 0, 0, 70 / 100.0f, -2},
        {-30, 201, 20, 90 / 100.0f, -30 - 6 * level_frame::kTick},
        {-30, 200, 20, 90 / 100.0f, -30},
        {-50, 0, 20, 0, std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound_down);
        SCOPED_TRACE(c.scene);
        level_frame::TestSoundBank::reset_channels();
        w.remove(kSoundDown);
        if (c.sound_down != 0) w.insert(kSoundDown, c.sound_down);
        w.remove(kCutscene);
        w.insert(kCutscene, c.scene);
        w.remove(kLaunching);
        w.insert(kLaunching, 2);
        frames.frame_time += 1;  // the rumble due
        random_seed = level_frame::seed_for({{21, c.draw}});
        tick();
        if (std::isnan(c.db)) {
            EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), -1);
            continue;
        }
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(108), 46 - 1);
        const level_frame::TestSoundBank::Heard heard = level_frame::TestSoundBank::heard(108);
        EXPECT_EQ(heard.rate, c.rate);
        EXPECT_DOUBLE_EQ(heard.volume_db, c.db);
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(108), 0) << "asked for at x 0, unpanned";
    }
}

// A twinkling star (cutscene 61, not fading) shows 5 + r(26) per cent each
// tick: the first here from a seed at the top of its draw, the second at
// the bottom of its; a fading one keeps its opacity.
TEST_F(ShuttleTest, TwinklingStarsTakeTheirOpacityFromTheirDraws) {
    const auto star = [&](double fading) -> Sprite& {
        Sprite& s = place(kEffectsList);
        set_value(s, kEffectsCutscene, 61);
        set_value(s, kEffectsSubOpacity, fading);
        s.blend_color.a = 200;
        return s;
    };
    Sprite& first = star(0);
    Sprite& second = star(0);
    Sprite& fading = star(10);
    random_seed = level_frame::seed_for({{26, 25}, {26, 0}});
    tick();
    EXPECT_EQ((std::vector<int>{first.blend_color.a, second.blend_color.a, fading.blend_color.a}),
              (std::vector<int>{76, 12, 200}))
        << "30 and 5 per cent";
}

TEST_F(ShuttleTest, StarsAboveFullStopGrowingAtFullAlpha) {
    auto& stars = place<PatternBackdrop>(kStarFieldList);
    w.insert(kStarz, 150);
    tick();
    EXPECT_EQ(stars.blend_color.a, 255);
    EXPECT_EQ(w.number(kStarz), 150);
    w.set(kStarz, 100);
    tick();
    EXPECT_EQ(w.number(kStarz), 100) << "full from 100";

    w.set(kStarz, 50);
    set_value(stars, kStarFieldScroll, -512);
    tick();
    EXPECT_EQ(stars.blend_color.a, 127);
    EXPECT_NEAR(w.number(kStarz), 50 + 40.0 / 60, 1e-9);
    EXPECT_NEAR(value(stars, kStarFieldScroll), -7.0 / 60, 1e-9) << "wrapped by 512";
}

// Below 90 degrees the speed is held to the remaining angle, so the view
// eases into 180 degrees without passing it.
TEST_F(ShuttleTest, TheTurnEasesIntoItsAngleWithoutOvershoot) {
    p.insert(kSpaceHomeward, 1);
    auto& stars = place<PatternBackdrop>(kStarFieldList);
    w.insert(kTurn, 0);
    double top_speed = 0;
    for (int ticks = 1; ticks <= 900; ++ticks) {
        const double before = w.has(kTurn2) ? w.number(kTurn) : 180;
        tick();
        const double speed = w.number(kTurn2);
        top_speed = std::max(top_speed, speed);
        if (ticks == 1) {
            EXPECT_NEAR(stars.pattern_angle, 15.0 / 60 / 60, 1e-6)
                << "turned back by 180, then 15 a second faster each second";
        }
        if (before < 90) {
            EXPECT_LE(speed, before) << "tick " << ticks;
        }
        EXPECT_LE(stars.pattern_angle, 180.0f);
    }
    EXPECT_TRUE(w.has(kTurn2));
    EXPECT_NEAR(stars.pattern_angle, 180.0f, 0.01f);
    EXPECT_GE(top_speed, 30);
    EXPECT_LT(top_speed, 30 + 15.0 / 60 + 1e-9);

    w.set(kTurn, 0.5);
    w.set(kTurn2, 30);
    frame_delta = 1.0;  // a tick that lags a whole second
    tick();
    EXPECT_FALSE(w.has(kTurn)) << "removed once it reaches 0";
    EXPECT_EQ(stars.pattern_angle, 180.0f);
}

TEST_F(ShuttleTest, AStoredFadeSkipsTheSkyAndTheSceneButNotTheRest) {
    set_global(frames, kGlobalRoomStarted, 0);
    p.insert(kSpaceFade, 1);
    w.insert(kLaunching, 2);
    tick();
    EXPECT_TRUE(made<PatternBackdrop>(kGameOverOverlayList).empty());
    EXPECT_TRUE(made<PatternBackdrop>(kStarFieldList).empty());
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);

    p.remove(kSpaceFade);
    frames.working().clear();
    tick();
    EXPECT_EQ(made<PatternBackdrop>(kGameOverOverlayList).size(), 1u);
    EXPECT_EQ(made<PatternBackdrop>(kStarFieldList).size(), 1u);
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_TRUE(w.has(kClouds));
}

TEST_F(ShuttleTest, EachFlightLeavesForItsRoom) {
    struct Case {
        bool homeward;
        StoreKey key;
        const char* transition;
    };
    for (const Case& c : {Case{false, kGoRoom, "1,midway,3+,1,1,1"}, Case{false, kGoRoom2, "1,midway,3+,1,1,1"},
                          Case{true, kGoRoom2, "1,midway,3+,1,1,1"}, Case{true, kGoRoom, "4,blocky,2+,1,1,1"}}) {
        frames.progress().clear();
        if (c.homeward) p.insert(kSpaceHomeward, 1);
        set_string(level_controller(frames), kLevelControllerStrTransition, "");
        w.insert(c.key, 0);
        tick();
        EXPECT_FALSE(w.has(c.key));
        EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), c.transition) << c.key.text;
    }
}

// The outbound entry: the brown sky, the rocket on its pad, the star field
// still unseen, the dark band behind and the blue colour layer at the back.
TEST_F(ShuttleTest, TheOutboundEntryBuildsTheLaunchScene) {
    pattern_images::give_own_images({pattern_images::hundred_pixel_image(kObject184List)});
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    const std::vector<PatternBackdrop*> skies = made<PatternBackdrop>(kGameOverOverlayList);
    ASSERT_EQ(skies.size(), 1u);
    EXPECT_EQ(skies[0]->get_width(), 2560);
    EXPECT_EQ(skies[0]->get_height(), 1440);
    EXPECT_EQ(skies[0]->blend_color.r, 137);
    EXPECT_EQ(skies[0]->blend_color.g, 109);
    EXPECT_EQ(skies[0]->blend_color.b, 91);
    EXPECT_EQ(layer_index_of(*skies[0]), kLayerFar);
    EXPECT_EQ((std::vector<double>{static_cast<double>(skies[0]->get_x()), static_cast<double>(skies[0]->get_y()),
                                   skies[0]->pattern_scale_x, skies[0]->pattern_scale_y}),
              (std::vector<double>{0, 0, 2, 2}));

    const auto made_of_type = [&](double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    };
    const std::vector<Sprite*> rockets = made_of_type(-1451);
    const std::vector<Sprite*> colours = made_of_type(-1556);
    ASSERT_EQ(rockets.size(), 1u);
    ASSERT_EQ(colours.size(), 1u);
    const Sprite& rocket = *rockets[0];
    EXPECT_EQ(value(rocket, kEffectsType), -1451);
    EXPECT_EQ(rocket.get_x(), 1380);
    EXPECT_EQ(rocket.get_y(), 1060);
    EXPECT_TRUE(rocket.is_animation("Default3"));
    EXPECT_EQ(rocket.get_frame(), 12);
    EXPECT_EQ(layer_index_of(rocket), kLayerFront);
    const Sprite& colour = *colours[0];
    EXPECT_EQ(colour.get_frame(), 23);
    EXPECT_EQ(colour.blend_color.r, 14);
    EXPECT_EQ(colour.blend_color.g, 198);
    EXPECT_EQ(colour.blend_color.b, 254);
    EXPECT_EQ(colour.get_width(), 2560);
    EXPECT_EQ(colour.get_height(), 1440);
    EXPECT_EQ(layer_index_of(colour), kLayerFar);
    EXPECT_EQ(colour.get_x(), 0);
    EXPECT_EQ(colour.get_y(), 0);
    EXPECT_EQ(colour.layer->back(), &colour) << "behind the dark band";

    const std::vector<PatternBackdrop*> stars = made<PatternBackdrop>(kStarFieldList);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->blend_color.a, 0);
    EXPECT_EQ(stars[0]->get_width(), frames.frame_width);
    EXPECT_EQ(stars[0]->get_height(), static_cast<int>(global(frames, kGlobalPlayHeight)));
    EXPECT_EQ(layer_index_of(*stars[0]), kLayerFar);
    EXPECT_EQ((std::vector<double>{static_cast<double>(stars[0]->get_x()), static_cast<double>(stars[0]->get_y()),
                                   stars[0]->pattern_scale_x, stars[0]->pattern_scale_y}),
              (std::vector<double>{0, 0, 2, 2}));
    const std::vector<PatternBackdrop*> dark = made<PatternBackdrop>(kObject184List);
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_EQ(dark[0]->get_height(), 2560);
    EXPECT_EQ(dark[0]->get_width(), frames.frame_width);
    EXPECT_EQ(layer_index_of(*dark[0]), kLayerFar);
    // The dark band's pattern at twice its size, raised by 176 (76 on the
    // 100-pixel image), from the frame's top left.
    EXPECT_EQ((std::vector<double>{static_cast<double>(dark[0]->get_x()), static_cast<double>(dark[0]->get_y()),
                                   dark[0]->pattern_scale_x, dark[0]->pattern_scale_y, dark[0]->pattern_offset_x,
                                   dark[0]->pattern_offset_y}),
              (std::vector<double>{0, 0, 2, 2, 0, -76}));
    EXPECT_EQ(w.number(kClouds), 0);
}

// The homeward entry: stars over a dark band the size of the view, the red
// colour layer and the escape shuttle in the middle; the stars scroll 70
// pixels a second.
TEST_F(ShuttleTest, TheHomewardEntryBuildsTheEscapeScene) {
    p.insert(kSpaceHomeward, 1);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    const std::vector<PatternBackdrop*> stars = made<PatternBackdrop>(kStarFieldList);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->blend_color.a, 255);
    const std::vector<PatternBackdrop*> dark = made<PatternBackdrop>(kObject184List);
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_EQ(dark[0]->get_width(), static_cast<int>(global(frames, kGlobalPlayWidth)));
    EXPECT_EQ(dark[0]->get_height(), static_cast<int>(global(frames, kGlobalPlayHeight)));
    std::vector<Sprite*> colours;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == -1556) colours.push_back(e);
    }
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0]->blend_color.r, 17);
    EXPECT_EQ(colours[0]->blend_color.g, 0);
    EXPECT_EQ(colours[0]->blend_color.b, 0);
    const std::vector<Sprite*> shuttles = made(kObject162List);
    ASSERT_EQ(shuttles.size(), 1u);
    EXPECT_EQ(shuttles[0]->get_x(), static_cast<int>(global(frames, kGlobalPlayWidth) * 0.5));
    EXPECT_EQ(shuttles[0]->get_y(), 230);
    EXPECT_TRUE(shuttles[0]->is_animation("Escape Shuttle"));
    EXPECT_EQ(value(*shuttles[0], kObject162Kind), -873);
    EXPECT_EQ(layer_index_of(*shuttles[0]), kLayerBack);
    frames.commit_new_instances();

    set_value(*stars[0], kStarFieldScroll, -511);
    tick();
    EXPECT_DOUBLE_EQ(value(*stars[0], kStarFieldScroll), -511 - 70 * level_frame::kTick + 512);
}

// The royal's pose by the choices' score: above 4 she stays (or stands at
// 1872 for the second pose), up to 4 at 1968 facing left, up to 2 at 2212.
// The first pose is taken once, the second every tick.
TEST_F(ShuttleTest, TheRoyalIsPosedByTheChoicesScore) {
    struct Case {
        bool second;
        double score;
        double x;
        double direction;
    };
    for (const Case c : {Case{false, 5, 100, 1}, Case{false, 4, 1968, -1}, Case{false, 2, 2212, -1},
                         Case{true, 5, 1872, 1}, Case{true, 4, 1968, -1}, Case{true, 3, 1968, -1}}) {
        SCOPED_TRACE(c.score);
        frames.progress().clear();
        frames.working().clear();
        p.insert(kRoyalChoiceScore, c.score);
        const StoreKey pose = c.second ? kPoseRoyal2 : kPoseRoyal;
        w.insert(pose, 1);
        Sprite& royal = place(kDemoList, 100, 0);
        set_value(royal, kDemoId, 1);
        set_value(royal, kDemoDirection, 1);
        Sprite& other = place(kDemoList, 100, 0);
        set_value(other, kDemoId, 2);
        tick();
        EXPECT_EQ(royal.get_x(), c.x);
        EXPECT_EQ(value(royal, kDemoDirection), c.direction);
        EXPECT_EQ(other.get_x(), 100);
        EXPECT_EQ(w.has(pose), c.second) << "the second pose stays";
        royal.destroy();
        other.destroy();
        frames.process_destroy_queue();
    }
}

// The falling stones: the view shakes from a quarter second, hard at two
// seconds when they end; each timer drops a near grey stone and a smaller
// far one below the view, rising.
TEST_F(ShuttleTest, FallingStonesShakeTheViewAndRiseFromBelow) {
    p.insert(kSpaceHomeward, 1);
    w.insert(kStones, 0.25);
    reference_object(frames).set_position(100, 50);
    const int width = static_cast<int>(global(frames, kGlobalPlayWidth));
    const double f = std::nan("");
    // Each stone r(play width) right of the reference, on frame 111 + r(2);
    // the near one rising at 4500 + r(1500), turned r(360); the far one at
    // 1000 + r(500), spinning r(1600) - 800, turned r(360). Each row's seed
    // takes some of those draws to their tops.
    const struct {
        level_frame::Draws draws;
        // Near x, frame, speed, turn; far x, frame, speed, spin, turn; NaN
        // where the seed leaves the draw free.
        std::vector<double> want;
    } cases[] = {
        {{{width, width - 1}, {2, 1}}, {99.0 + width, 112, f, f, f, f, f, f, f}},
        {level_frame::draws_after(2, {{1500, 1499}, {360, 359}}), {f, f, 5999, 359, f, f, f, f, f}},
        {level_frame::draws_after(4, {{width, width - 1}, {2, 1}, {500, 499}}), {f, f, f, f, 99.0 + width, 112, 1499, f, f}},
        {level_frame::draws_after(7, {{1600, 1599}, {360, 359}}), {f, f, f, f, f, f, f, 799, 359}},
    };
    for (const auto& c : cases) {
        w.set(kStones, 0.25);
        frames.frame_time += 1;
        random_seed = level_frame::seed_for(c.draws);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), 5);
        const std::vector<Sprite*> stones = made(kEffectsList);
        ASSERT_EQ(stones.size(), 2u);
        const Sprite& near = *stones[0];
        const Sprite& far = *stones[1];
        EXPECT_EQ(layer_index_of(near), kLayerFront);
        EXPECT_EQ(layer_index_of(far), kLayerFar);
        for (const Sprite* s : stones) {
            EXPECT_EQ(s->get_y(), 50 + static_cast<int>(global(frames, kGlobalPlayHeight)) + 300);
            EXPECT_EQ(value(*s, kEffectsMoveDir), -90);
            EXPECT_EQ(value(*s, kEffectsDeath), 60);
            EXPECT_TRUE(s->is_animation("Default2"));
        }
        EXPECT_EQ((std::vector<int>{near.blend_color.r, near.blend_color.g, near.blend_color.b}),
                  (std::vector<int>{150, 150, 150}));
        EXPECT_EQ((std::vector<int>{far.blend_color.r, far.blend_color.g, far.blend_color.b}),
                  (std::vector<int>{192, 192, 192}));
        EXPECT_EQ(far.get_scaled_width(), far.get_image_width() * 0.75f);
        EXPECT_EQ(far.get_scaled_height(), far.get_image_height() * 0.75f);
        const std::vector<double> got{
            static_cast<double>(near.get_x()), static_cast<double>(near.get_frame()), value(near, kEffectsMoveSpeed),
            near.get_angle(), static_cast<double>(far.get_x()), static_cast<double>(far.get_frame()),
            value(far, kEffectsMoveSpeed), value(far, kEffectsAngle), far.get_angle()};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        frames.commit_new_instances();
    }

    w.set(kStones, 2);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 40);
    EXPECT_FALSE(w.has(kStones));
}

// A cloud each 0.015 s while "clouds" truncates to 0: grey, faint, falling
// past the view from above it.
TEST_F(ShuttleTest, CloudsPassWhileTheirKeyTruncatesToZero) {
    reference_object(frames).set_position(100, 500);
    w.insert(kClouds, 0.9);
    const int width = static_cast<int>(global(frames, kGlobalPlayWidth));
    const double f = std::nan("");
    Sprite& unscaled = place(kEffectsList, 0, 0, kLayerFar);
    unscaled.set_animation("Default3");
    unscaled.force_frame(13);
    // A cloud 128 + r(128) grey, r(play width) right of the reference,
    // mirrored unless r(2) draws 1, 1 + r(2) times as wide, at 10 + r(20)
    // per cent, falling at 2500 + r(1000); each row's seed takes some of
    // those draws to their tops.
    const struct {
        level_frame::Draws draws;
        // Grey, x, width in the frame's own widths (negative: mirrored),
        // alpha, speed; NaN where the seed leaves the draw free.
        std::vector<double> want;
    } cases[] = {
        {{{128, 127}, {width, width - 1}}, {255, 99.0 + width, f, f, f}},
        {level_frame::draws_after(2, {{2, 1}, {2, 1}}), {f, f, 2, f, f}},
        {level_frame::draws_after(4, {{20, 19}, {1000, 999}}), {f, f, f, 73, 3499}},
    };
    for (const auto& c : cases) {
        w.set(kClouds, 0.9);
        frames.frame_time += 1;
        random_seed = level_frame::seed_for(c.draws);
        tick();
        EXPECT_EQ(w.number(kClouds), 0);
        const std::vector<Sprite*> clouds = made(kEffectsList);
        ASSERT_EQ(clouds.size(), 1u);
        const Sprite& cloud = *clouds[0];
        EXPECT_EQ(layer_index_of(cloud), kLayerCollisions);
        EXPECT_EQ(cloud.get_y(), 500 - 128);
        EXPECT_TRUE(cloud.is_animation("Default3"));
        EXPECT_EQ(cloud.get_frame(), 13);
        EXPECT_EQ(cloud.speed, 30);
        EXPECT_EQ(cloud.blend_color.r, cloud.blend_color.g);
        EXPECT_EQ(cloud.blend_color.g, cloud.blend_color.b);
        EXPECT_GE(cloud.blend_color.r, 128);
        EXPECT_GE(cloud.blend_color.a, 25);
        EXPECT_LE(cloud.blend_color.a, 73);
        EXPECT_EQ(value(cloud, kEffectsDeath), 40);
        EXPECT_EQ(value(cloud, kEffectsMoveDir), 90);
        const std::vector<double> got{static_cast<double>(cloud.blend_color.r), static_cast<double>(cloud.get_x()),
                                      cloud.get_scaled_width() / unscaled.get_scaled_width(),
                                      static_cast<double>(cloud.blend_color.a),
                                      value(cloud, kEffectsMoveSpeed)};
        EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        frames.commit_new_instances();
    }

    w.set(kClouds, 1);
    frames.frame_time += 1;
    tick();
    EXPECT_TRUE(made(kEffectsList).empty());
}

// The sky fades by 60 a second over 500 and goes at the end; "blue" turns
// it white.
TEST_F(ShuttleTest, TheSkyFadesOutAndBlueWhitensIt) {
    PatternBackdrop& sky = place<PatternBackdrop>(kGameOverOverlayList);
    sky.blend_color.set(137, 109, 91, 255);
    auto& band = place<PatternBackdrop>(kObject184List);
    reference_object(frames).set_y(500);
    w.insert(kBlueSky, 0);
    w.insert(kSkyFade, 100);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kSkyFade), 101);
    EXPECT_NEAR(value(sky, kObject198Scroll), -800.0 / 60, 1e-9) << "the sky scrolls 800 a second";
    EXPECT_EQ(band.get_y(), 500 - 64) << "the dark band kept above the view";
    EXPECT_FALSE(w.has(kBlueSky));
    EXPECT_EQ(sky.blend_color.r, 255);
    EXPECT_EQ(sky.blend_color.b, 255);
    EXPECT_EQ(sky.blend_color.a, 203) << "(100 - 0.2 * 101) % of 255";
    EXPECT_FALSE(is_destroyed(sky));
    w.set(kSkyFade, 499);
    tick();
    EXPECT_TRUE(is_destroyed(sky));
}

// The royal's lines (from 3292, speaker 1) follow the royals in turn; other
// lines stay.
TEST_F(ShuttleTest, TheRoyalsLinesFollowTheRoyalsInTurn) {
    reference_object(frames).set_position(100, 50);
    place(kRoyalList, 1000, 600);
    place(kRoyalList, 2000, 700);
    std::vector<Sprite*> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(&place(kTextList));
        set_value(*lines.back(), kTextLineId, 3292 + i);
        set_value(*lines.back(), kTextSpeaker, 1);
        set_value(*lines.back(), kTextWidest, 100);
    }
    Sprite& early = place(kTextList);
    set_value(early, kTextLineId, 3291);
    set_value(early, kTextSpeaker, 1);
    const double early_x = value(early, kTextViewX);
    tick();
    const double xs[] = {1000 - 50 - 40 - 100, 2000 - 50 - 40 - 100, 1000 - 50 - 40 - 100};
    const double ys[] = {600 - 240 - 50, 700 - 240 - 50, 600 - 240 - 50};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(value(*lines[i], kTextViewX), xs[i]) << i;
        EXPECT_EQ(value(*lines[i], kTextViewY), ys[i]) << i;
    }
    EXPECT_EQ(value(early, kTextViewX), early_x);
}

}  // namespace house_shuttle_test
