/*
 * Drives the room's story function one frame at a time and checks what it leaves in the stores,
 * globals, sprites, camera and sound channels. A test puts numbers in the progress and working
 * stores, moves the player or forces an animation frame, runs a tick and reads the result. The
 * progress number kMadBlack3 says how far the story has come, while entries in the working store
 * act as requests or as running levels. Tests that inspect freshly created scenery call the story
 * directly, because a tick also commits the new instances.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object184.h"
#include "game/definitions/values/object188.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object195.h"
#include "game/definitions/values/object196.h"
#include "game/definitions/values/object197.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"

namespace black_rain_room_test {

class BlackRainRoomTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    // The room counts as already started, so a plain tick skips the entry and its scenery; tests
    // of the entry set that global back to 0. The player is parked at 5000, east of both walking
    // triggers (3840 and 1980), so no scene starts until a test asks for it.
    BlackRainRoomTest() {
        enter_level({{94, {level_frame::placeholder_animation("Fury Run", 6, 0, -1),
                           level_frame::placeholder_animation("Fury Rocket Punch", 12, 0, 1)}},
                     {kEffectsList, level_frame::still_animations({"Default", "Default2", "Default3"}, 70)},
                     {kObject135List, level_frame::still_animations({"Default"}, 3)}});
        set_global(frames, kGlobalRoomStarted, 1);
        player_controller(frames).set_position(5000, 100);
    }
    // The loop counter goes up before the story runs, and the commit comes after it, so instances
    // made in one tick are ordinary ones by the next. A test that wants the new ones through
    // made() must not use this.
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_black_rain_room_story(frames); });
        frames.commit_new_instances();
    }
    void player_at(int x) { player_controller(frames).set_position(x, 100); }
    // Both are handles on the live stores, not snapshots: what a test inserts here is what the
    // story reads. They are initialised before the constructor's body enters the level, and they
    // stay usable after a test clears the stores.
    Store p = progress(frames);
    Store w = working(frames);
    level_frame::TestSoundBank bank;
};

TEST_F(BlackRainRoomTest, MadBlack3RunsFromTheArrivalToTheSecondScene) {
    struct Step {
        int x;
        double before;  // -1: absent
        double after;
        // Nothing resets this between rows, so a row in which no scene starts expects the previous
        // row's target again.
        double walk;  // where the player is walked to by then
    };
    // The arrival's walk, then the fight scene's.
    const Step steps[] = {
        {3841, -1, -1, 0}, {3840, -1, 1, 3648}, {1981, 1, 1, 3648}, {1980, 1, 3, 1800}, {5000, 4, 5, 1800}};
    for (const Step& s : steps) {
        // Removing the number first keeps the last row's result out of this one, and lets a row
        // start with no entry at all, which differs from an entry of 0.
        p.remove(kMadBlack3);
        if (s.before >= 0) p.insert(kMadBlack3, s.before);
        player_at(s.x);
        tick();
        EXPECT_EQ(p.has(kMadBlack3) ? p.number(kMadBlack3) : -1, s.after) << s.x << " from " << s.before;
        EXPECT_EQ(value(player_controller(frames), kMotherMove3), s.walk) << s.x << " from " << s.before;
    }
}

// Takes the requests in the order of the fight. The first is removed once served, the second stays
// in the store as 1, and the last empties the working store, which is why kSecondFight is expected
// to be gone at the end.
TEST_F(BlackRainRoomTest, TheScenesRequestsSwitchTheFightGroups) {
    p.insert(kMadBlack3, 1);
    w.insert(kItBegins, 0);
    tick();
    EXPECT_FALSE(w.has(kItBegins));
    EXPECT_TRUE(flag(frames, LevelFlag::kStrongholdFight5));

    // The walls of the second fight stand at the reference's height, the
    // left one at 2528 and the right at 3808, 64 by 720.
    reference_object(frames).set_position(0, 40);
    w.insert(kSecondFight, 0);
    tick();
    // The second tick is the point of the check: the request now reads 1 instead of 0, so no
    // further pair of walls may appear.
    tick();
    EXPECT_EQ(w.number(kSecondFight), 1);
    EXPECT_TRUE(flag(frames, LevelFlag::kFuryFight));
    EXPECT_EQ(value(player_controller(frames), kMotherStayRoom), 1);
    std::vector<Sprite*> walls;
    each_instance(frames, kSolidBlockList, [&](Sprite& wall) {
        // The tag singles out this fight's walls, so other solid blocks would not upset the count.
        if (value(wall, kSolidBlockTag) == 66) walls.push_back(&wall);
    });
    ASSERT_EQ(walls.size(), 2u) << "placed once";
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Sprite& wall = *walls[i];
        // Relies on the left wall being visited first, so index 0 must be the one at 2528. Making
        // the walls in another order would break this and the side check below.
        EXPECT_EQ(wall.get_x(), i == 0 ? 2528 : 3808);
        EXPECT_EQ(wall.get_y(), 40);
        EXPECT_EQ(layer_index_of(wall), kLayerCollisions);
        EXPECT_EQ(wall.get_width(), 64);
        EXPECT_EQ(wall.get_height(), 720);
        // The wall keeps its position a second time in its own values, and the two must agree.
        EXPECT_EQ(value(wall, kSolidBlockWorkX), wall.get_x());
        EXPECT_EQ(value(wall, kSolidBlockWorkY), 40);
        EXPECT_EQ(value(wall, kSolidBlockFightWallSide) == 2, i == 0) << "only the left wall is marked";
    }

    w.insert(kGoRoom, 0);
    tick();
    EXPECT_FALSE(flag(frames, LevelFlag::kStrongholdFight5));
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_FALSE(w.has(kSecondFight)) << "the working store is cleared";
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "1,house,20+,1,0,1");
}

// A step is heard when the run arrives on a frame, not for as long as it stays there. Frames 1 and
// 4 have steps, at rates 0.9 and 0.75, and frame 2 has none.
TEST_F(BlackRainRoomTest, StepSoundsOncePerFrameReached) {
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    bank.hear(frames, {111});
    p.insert(kMadBlack3, 1);
    Sprite& black = place(kBlack2List, 300, 300);
    black.set_animation("Fury Run");
    struct Step {
        int frame;
        double rate;  // 0: no step heard
    };
    // Frame 1 sounds, then is silent while held. Passing through frame 2 makes the return to frame
    // 1 a new arrival, so it sounds again; without that row the fourth would be silent too.
    for (const Step& s : {Step{1, 0.9}, Step{1, 0}, Step{2, 0}, Step{1, 0.9}, Step{4, 0.75}}) {
        // Empties the channels so that heard() tells of this tick alone; a sound left from the
        // previous row would hide a missing or repeated step.
        level_frame::TestSoundBank::reset_channels();
        black.force_frame(s.frame);
        tick();
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (s.rate != 0 ? level_frame::Sounds{{111, s.rate, 0}} : level_frame::Sounds{}))
            << "frame " << s.frame;
    }
}

TEST_F(BlackRainRoomTest, ShadesFollowMakedarkAndStayClearWithoutIt) {
    Sprite& shade = place(kObject135List);
    PatternBackdrop& tint = place<PatternBackdrop>(kObject184List, 0, 0, 1);
    // Both start visibly opaque, so the zeros after the first tick prove that the story clears
    // them when there is no kMakeDark entry.
    shade.blend_color.a = 200;
    tint.blend_color.a = 200;
    tick();
    EXPECT_EQ(shade.blend_color.a, 0);
    EXPECT_EQ(tint.blend_color.a, 0);
    w.insert(kMakeDark, 1);
    tick();
    // The shade takes 30 percent of 255, which is 76.5, and the fraction is dropped. The tint
    // takes the whole 255.
    EXPECT_EQ(shade.blend_color.a, 76);
    EXPECT_EQ(tint.blend_color.a, 255);
    // The mere presence of this entry turns the ramp downwards; its value of 0 plays no part. As
    // 0.5 is the floor of that fall, the level holds still and the alphas can be worked out
    // exactly.
    w.insert(kMakeDark2, 0);
    w.set(kMakeDark, 0.5);
    tick();
    EXPECT_EQ(w.number(kMakeDark), 0.5) << "falls back no further";
    // Half dark: 30 and 100 percent of half of 255.
    EXPECT_EQ(shade.blend_color.a, 38);
    EXPECT_EQ(tint.blend_color.a, 127);
}

// The hard rain grows 0.2 a second to 1, tilting the rain by 45 degrees at
// most, and the rain falls by its share of 300 (fast) or 125 (slow) a second.
TEST_F(BlackRainRoomTest, HardRainTiltsAtMostFortyFiveDegrees) {
    PatternBackdrop& rain = place<PatternBackdrop>(kFastRainList, 0, 0, 1);
    PatternBackdrop& slow = place<PatternBackdrop>(kSlowRainList, 0, 0, 1);
    w.insert(kHardRain, 0);
    tick();
    // One tick is a sixtieth of a second, so h is about 0.0033, the fast rain's angle 0.15 degrees
    // and its offset about -0.0167. The offsets are not 0 after the first tick, so the level must
    // rise before the rain is moved by it.
    const double h = 0.2 / 60;
    EXPECT_DOUBLE_EQ(w.number(kHardRain), h);
    EXPECT_FLOAT_EQ(rain.pattern_angle, static_cast<float>(h * 45));
    EXPECT_DOUBLE_EQ(value(rain, kObject189Offset), -h * 300 / 60);
    EXPECT_DOUBLE_EQ(value(slow, kObject188Offset), -h * 125 / 60);
    // A full step from here would reach about 1.0023, so this tick shows the cap. The tilt is then
    // exactly 45 degrees, and one more tick must not push the level past 1.
    w.set(kHardRain, 0.999);
    tick();
    EXPECT_EQ(w.number(kHardRain), 1);
    EXPECT_EQ(rain.pattern_angle, 45.0f);
    tick();
    EXPECT_EQ(w.number(kHardRain), 1);
}

// The quake is tied to event 3132 and is renewed on every tick that finds it there, not just on
// the first. The neighbouring number 3131 must give neither shake nor sound.
TEST_F(BlackRainRoomTest, TheQuakeRepeatsWhileTheDialogueEventHolds) {
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    bank.hear(frames, {15});
    p.insert(kMadBlack3, 1);
    set_global(frames, kGlobalDialogueEvent, 3132);
    for (int i = 0; i < 2; ++i) {
        level_frame::TestSoundBank::reset_channels();
        // The shake is put back to 0 by hand, so a 5 after the tick can only have been set during
        // that tick.
        set_value(camera(frames), kScrollShake, 0);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollShake), 5) << i;
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, 0}})) << "the rumble " << i;
    }
    set_global(frames, kGlobalDialogueEvent, 3131);
    level_frame::TestSoundBank::reset_channels();
    set_value(camera(frames), kScrollShake, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
}

// The entry builds the rain: three strips at the reference's height, the
// glow, the tint and the two shades, the last three still clear.
TEST_F(BlackRainRoomTest, TheEntryBuildsTheRainScenery) {
    reference_object(frames).set_position(0, 40);
    set_global(frames, kGlobalRoomStarted, 0);
    // Called without the commit of tick(), so that made() below still finds what the entry has
    // just created.
    level_frame::logged([&] { run_black_rain_room_story(frames); });
    const int height = static_cast<int>(global(frames, kGlobalPlayHeight));
    struct Strip {
        int list;
        int x;
        int width;
    };
    // The strips stand side by side, though they are not listed from left to right: 1216 + 256 =
    // 1472, where kObject197List begins, and 1472 + 512 = 1984, where kObject196List begins.
    // Moving or widening one means moving its neighbours.
    for (const Strip s : {Strip{kObject195List, 1216, 256}, Strip{kObject196List, 1984, 512},
                          Strip{kObject197List, 1472, 512}}) {
        const std::vector<PatternBackdrop*> strips = made<PatternBackdrop>(s.list);
        ASSERT_EQ(strips.size(), 1u) << s.x;
        EXPECT_EQ(strips[0]->get_x(), s.x);
        EXPECT_EQ(strips[0]->get_y(), 40);
        EXPECT_EQ(strips[0]->get_width(), s.width);
        EXPECT_EQ(strips[0]->get_height(), height);
        EXPECT_EQ(layer_index_of(*strips[0]), kLayerBack);
    }
    const std::vector<Sprite*> glows = made(kEffectsList);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->get_x(), 1472);
    EXPECT_EQ(glows[0]->get_y(), 512);
    EXPECT_EQ(layer_index_of(*glows[0]), kLayerBack);
    EXPECT_TRUE(glows[0]->is_animation("Default3"));
    // Choosing an animation must not put the frame back to the start, or the glow would show
    // another picture.
    EXPECT_EQ(glows[0]->get_frame(), 10) << "kept through the change of animation";
    const std::vector<PatternBackdrop*> tints = made<PatternBackdrop>(kObject184List);
    ASSERT_EQ(tints.size(), 1u);
    EXPECT_EQ(tints[0]->blend_color.r, 23);
    EXPECT_EQ(tints[0]->blend_color.g, 82);
    EXPECT_EQ(tints[0]->blend_color.b, 99);
    EXPECT_EQ(tints[0]->blend_color.a, 0);
    EXPECT_EQ(tints[0]->get_x(), 0);
    EXPECT_EQ(tints[0]->get_y(), 0);
    EXPECT_EQ(tints[0]->get_width(), frames.frame_width);
    EXPECT_EQ(tints[0]->get_height(), height);
    EXPECT_EQ(layer_index_of(*tints[0]), kLayerBack);
    const std::vector<Sprite*> shades = made(kObject135List);
    ASSERT_EQ(shades.size(), 2u);
    // In order of creation, as x and width. The index ties each shade to its row, so creating them
    // the other way round fails here although the scene would look the same.
    const int spots[][2] = {{3264, 1856}, {1152, 1984}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(shades[i]->get_x(), spots[i][0]);
        EXPECT_EQ(shades[i]->get_y(), 0);
        EXPECT_EQ(shades[i]->get_width(), spots[i][1]);
        EXPECT_EQ(shades[i]->get_height(), height);
        EXPECT_EQ(shades[i]->get_frame(), 2);
        EXPECT_EQ(shades[i]->blend_color.a, 0);
        EXPECT_EQ(layer_index_of(*shades[i]), kLayerBack);
    }
}

// The health is filled at the arrival and at the room's end unless global
// 76 is 1, at the fight scene and the second scene only when it is 0.
TEST_F(BlackRainRoomTest, TheHealthIsFilledByTheDifficulty) {
    // One entry for each moment at which the health may be filled. The switch below builds the
    // state that leads to just that moment.
    enum Step { kAtArrival, kAtFightScene, kAtSecondScene, kAtItBegins, kAtEnd };
    struct Case {
        Step step;
        double difficulty;
        bool filled;
    };
    // Difficulty 2 tells the two rules apart: the arrival and the end still fill the health, while
    // the fight scene and kItBegins, which follows the stricter rule too, leave it alone.
    const Case cases[] = {{kAtArrival, 0, true},    {kAtArrival, 1, false},    {kAtArrival, 2, true},
                          {kAtFightScene, 0, true}, {kAtFightScene, 2, false}, {kAtSecondScene, 0, true},
                          {kAtSecondScene, 1, false}, {kAtItBegins, 0, true},  {kAtItBegins, 2, false},
                          {kAtEnd, 2, true},        {kAtEnd, 1, false}};
    for (const Case& c : cases) {
        // Both stores are emptied so that no case inherits a request or a story number. The player
        // goes back east for the same reason: left at 1980 or 3840, he could start a scene in a
        // later case.
        frames.progress().clear();
        frames.working().clear();
        set_global(frames, kGlobalDifficulty, c.difficulty);
        // Neither full nor empty, so an untouched health cannot be taken for one that was filled
        // or reset.
        set_value(reference_object(frames), kReferenceHealth, 7);
        player_at(5000);
        switch (c.step) {
            case kAtArrival: player_at(3840); break;
            case kAtFightScene:
                p.insert(kMadBlack3, 1);
                player_at(1980);
                break;
            case kAtSecondScene: p.insert(kMadBlack3, 4); break;
            case kAtItBegins:
                p.insert(kMadBlack3, 5);
                w.insert(kItBegins, 0);
                break;
            case kAtEnd:
                p.insert(kMadBlack3, 5);
                w.insert(kGoRoom, 0);
                break;
        }
        tick();
        EXPECT_EQ(value(reference_object(frames), kReferenceHealth), c.filled ? 100 : 7)
            << c.step << " at " << c.difficulty;
    }
}

// Goo rains every 0.06 s from the ground line across the view. No seed
// below the search's bound takes the spin and the fall to their tops
// together, so each row's seed takes its own draws there.
TEST_F(BlackRainRoomTest, GooRainsFromTheGroundLineAcrossTheView) {
    p.insert(kMadBlack3, 5);
    w.insert(kGoopey, 0);
    // The fraction checks the rounding: the goo must land at 100 plus the draw, so the .75 is lost
    // and never rounds the position up to 101.
    reference_object(frames).exact_x = 100.75;
    const int width = static_cast<int>(global(frames, kGlobalPlayWidth));
    // The bounds of the four random draws, in the order the story makes them: distance across the
    // view, direction, angle, gravity. A draw added, removed or moved in the story shifts all
    // those after it, so this list has to change with it.
    const int ranges[] = {width, 800, 4000, 850};
    // The first row takes the first two draws to their highest values, the second row the third
    // draw and the last row the fourth. At those tops the direction is 799 - 400 = 399, the angle
    // 3999 - 2000 = 1999 and the gravity -600 - 849 = -1449.
    const level_frame::Draws seeds[] = {
        {{width, width - 1}, {800, 799}},
        level_frame::draws_after(2, {{4000, 3999}}),
        level_frame::draws_after(3, {{850, 849}}),
    };
    for (const level_frame::Draws& pinned : seeds) {
        // Moves the clock past the 0.06 s gap so that each pass drops one goo. The run after the
        // loop leaves the clock where it is and must drop none.
        frames.frame_time += 1;
        const std::uint32_t seed = level_frame::seed_for(pinned);
        const std::vector<int> drawn = level_frame::replayed_draws(seed, ranges, pinned);
        level_frame::logged([&] { run_black_rain_room_story(frames); });
        const std::vector<Sprite*> goo = made(kEffectsList);
        ASSERT_EQ(goo.size(), 1u);
        const Sprite& g = *goo[0];
        EXPECT_EQ(g.get_y(), 596);
        EXPECT_EQ(g.get_x(), 100 + drawn[0]);
        EXPECT_EQ(layer_index_of(g), kLayerBack);
        EXPECT_TRUE(g.is_animation("Default2"));
        EXPECT_EQ(g.get_frame(), 63);
        EXPECT_EQ(value(g, kEffectsMoveSpeed), -3500);
        EXPECT_EQ(value(g, kEffectsResize), -50);
        EXPECT_EQ(value(g, kEffectsMoveDir), drawn[1] - 400);
        EXPECT_EQ(value(g, kEffectsAngle), drawn[2] - 2000);
        EXPECT_EQ(value(g, kEffectsGravity), -600 - drawn[3]);
        // Committed only after the checks, so the next pass counts its own goo and not this one.
        frames.commit_new_instances();
    }
    level_frame::logged([&] { run_black_rain_room_story(frames); });
    EXPECT_TRUE(made(kEffectsList).empty()) << "not again within 0.06 s";
}

// The scenes' rain requests set and clear the ambience; during a cutscene
// the first frame of plain effects is cleared away.
TEST_F(BlackRainRoomTest, TheRainRequestsSetTheAmbience) {
    p.insert(kMadBlack3, 5);
    w.insert(kRainy, 0);
    tick();
    EXPECT_FALSE(w.has(kRainy));
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAmbience), "10,rain,4,1");
    w.insert(kRainy2, 0);
    tick();
    EXPECT_FALSE(w.has(kRainy2));
    EXPECT_EQ(string(reference_object(frames), kReferenceStrAmbience), "");

    // Two effects that differ in nothing but their frame, to show that the clearing looks at the
    // frame as well as at the animation. The tick before the cutscene shows that frame 1 alone is
    // not enough.
    Sprite& first = place(kEffectsList);
    first.set_animation("Default");
    first.force_frame(1);
    Sprite& second = place(kEffectsList);
    second.set_animation("Default");
    second.force_frame(2);
    tick();
    EXPECT_FALSE(is_destroyed(first)) << "only in a cutscene";
    set_value(player_controller(frames), kMotherCutscene, 1);
    tick();
    EXPECT_TRUE(is_destroyed(first));
    EXPECT_FALSE(is_destroyed(second));
}

// The rain strips follow half of the scroll value the fight lowers (their
// x offsets, whole patterns, wrap to 0 on the test's 32-pixel image).
TEST_F(BlackRainRoomTest, TheRainStripsScrollAtHalfTheirValue) {
    struct Strip {
        int list;
        int scroll;
    };
    for (const Strip s : {Strip{kObject195List, kObject195Scroll}, Strip{kObject196List, kObject196Scroll},
                          Strip{kObject197List, kObject197Scroll}}) {
        PatternBackdrop& strip = place<PatternBackdrop>(s.list, 0, 0, kLayerBack);
        // An odd number, so that its half, -20.5, also shows that the offset is not rounded to
        // whole pixels.
        set_value(strip, s.scroll, -41);
        tick();
        EXPECT_EQ(strip.pattern_offset_y, -20.5f) << s.list;
    }
}

// The rain strips and the tint on a 100 by 96 image, which divides none of
// their offsets: the strips drawn at twice the size, 64 (the first) or 128
// (the others) to the left; the tint at twice the size, 176 up.
TEST_F(BlackRainRoomTest, TheRainPatternsKeepTheirOffsetsAndScales) {
    // The image size matters: on an image that divides the offsets they would wrap to 0, and a
    // wrong offset could pass unnoticed.
    pattern_images::give_own_images({{kObject184List, 9502, 100, 96},
                                     {kObject195List, 9502, 100, 96},
                                     {kObject196List, 9502, 100, 96},
                                     {kObject197List, 9502, 100, 96}});
    set_global(frames, kGlobalRoomStarted, 0);
    level_frame::logged([&] { run_black_rain_room_story(frames); });
    const PatternBackdrop& tint = *made<PatternBackdrop>(kObject184List).at(0);
    EXPECT_EQ(tint.pattern_offset_x, 0);
    // The shift of 176 up is more than the 96 pixels of the image, so one whole image is taken
    // off, leaving -80.
    EXPECT_EQ(tint.pattern_offset_y, -176 + 96);
    EXPECT_EQ(tint.pattern_scale_x, 2);
    EXPECT_EQ(tint.pattern_scale_y, 2);
    struct Strip {
        int list;
        int scroll;
        float x;  // -64 and -128, less whole images
    };
    // With an image 100 wide, -64 is kept as it is, while -128 loses one image and becomes -28.
    const Strip strips[] = {{kObject195List, kObject195Scroll, -64},
                            {kObject196List, kObject196Scroll, -28},
                            {kObject197List, kObject197Scroll, -28}};
    // The strips are gathered before the commit, while made() can find them, and read through
    // these pointers after the tick.
    std::vector<PatternBackdrop*> placed;
    for (const Strip& s : strips) {
        placed.push_back(made<PatternBackdrop>(s.list).at(0));
        EXPECT_EQ(placed.back()->pattern_scale_x, 2) << s.list;
        EXPECT_EQ(placed.back()->pattern_scale_y, 2) << s.list;
        set_value(*placed.back(), s.scroll, -41);
    }
    frames.commit_new_instances();
    // Marks the room as started, so that the tick moves the strips already placed instead of
    // building the scenery again.
    set_global(frames, kGlobalRoomStarted, 1);
    tick();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i]->pattern_offset_x, strips[i].x) << strips[i].list;
        EXPECT_EQ(placed[i]->pattern_offset_y, -20.5f) << strips[i].list;
    }
}

// "makedark" rises 0.3 a second to 1; with "makedark2" it falls back to 0.5.
TEST_F(BlackRainRoomTest, TheDarknessRampsToOneAndFallsBackToAHalf) {
    struct Case {
        bool back;
        double before;
        double after;
    };
    // A sixtieth of 0.3 is 0.005. So 0.999 would go to 1.004 and is held at 1, and 0.501 would go
    // to 0.496 and is held at 0.5.
    const double step = level_frame::kTick * 0.3;
    for (const Case c : {Case{false, 0.5, 0.5 + step}, Case{false, 0.999, 1}, Case{false, 1, 1},
                         Case{true, 0.6, 0.6 - step}, Case{true, 0.501, 0.5}, Case{true, 0.5, 0.5}}) {
        // Without this a kMakeDark2 left by one row would turn the next row's rise into a fall.
        frames.working().clear();
        w.insert(kMakeDark, c.before);
        if (c.back) w.insert(kMakeDark2, 0);
        tick();
        EXPECT_DOUBLE_EQ(w.number(kMakeDark), c.after) << c.back << " from " << c.before;
    }
}

// Black's rocket punch lands on its frames 4 and 10, each once, with sound
// 113 on channel 46 and a shake; his fall frames the aftermath's camera.
TEST_F(BlackRainRoomTest, ThePunchLandsOnFrames4And10AndTheFallFramesTheCamera) {
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    bank.hear(frames, {113});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    p.insert(kMadBlack3, 1);
    Sprite& black = place(kBlack2List, 300, 300);
    black.set_animation("Fury Rocket Punch");
    struct Step {
        int frame;
        bool lands;
    };
    // Frame 4 is forced twice to show that holding it does not land the punch again. Frame 10 then
    // lands although no frame between was seen, so the check is on the frame reached, not on a
    // count of frames passed.
    for (const Step& s : {Step{3, false}, Step{4, true}, Step{4, false}, Step{10, true}}) {
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        black.force_frame(s.frame);
        tick();
        // Channels are counted from 0 in the array, so channel 46 is index 45; -1 means the sound
        // is on none of them.
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(113), s.lands ? 45 : -1) << s.frame;
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (s.lands ? level_frame::Sounds{{113, 1.2, -2}} : level_frame::Sounds{}))
            << s.frame;
        if (s.lands) { EXPECT_EQ(AudioManager::channels[45].pan, sound_pan(frames, 300)) << "from Black"; }
        EXPECT_EQ(value(camera(frames), kScrollShake), s.lands ? 6 : 0) << s.frame;
    }

    // The camera's limits depend on this request and not on an animation, so Black can stay on his
    // punch frame here.
    w.insert(kBlackBodyDead, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollLeft), 1856);
    EXPECT_EQ(value(camera(frames), kScrollRight), 3200);
}

}  // namespace black_rain_room_test
