/*
 * Runs the warp room's story routine one frame at a time on a small hand-built level and reads
 * back what it left on sprites and in the stores. The fixture starts in the house, room 9+, as if
 * already entered; a test that wants the entry work sets kGlobalRoomStarted to 0 before its tick.
 * Signs and doors carry their state in instance values, while the spin sits in the working store
 * and the warps and the room left sit in the progress store. Tests that depend on draws pick a
 * seed, replay the draws themselves, then reset the seed so the routine meets the same sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/routines.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace warp_room_test {

// The ring is centred on (1920, 3424) with a radius of 520. Effects are told apart by
// kEffectsType: -444 for spokes, -446 for sparkles, -447 for orbiters and -448 for the parts
// placed on the ring.
class WarpRoomTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    WarpRoomTest() {
        // Effects' "Default2" long enough for the ring's frames 52 and 53.
        std::vector<Animation> effects = level_frame::still_animations({"Default"}, 20);
        effects.push_back(level_frame::placeholder_animation("Default2", 60, 0, 1));
        effects.push_back(level_frame::placeholder_animation("Alien Controller", 1, 0, 1));
        enter_level({{162, {level_frame::placeholder_animation("Default", 9, 0, -1),
                            level_frame::placeholder_animation("Warp Sign", 9, 0, -1)}},
                     {kEffectsList, effects}});
        // With this at 1 a plain tick skips the entry work, which would otherwise add its own
        // signs, orbiters and spokes to the ones a test places.
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kStoryDispatch, true);
        // The ring's spokes and the bursts come from the spawners.
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        set_string(level_controller(frames), kLevelControllerStrArea, "house");
        set_string(level_controller(frames), kLevelControllerStrRoom, "9+");
    }
    void tick() {
        level_frame::logged([&] { run_warp_room_story(frames); });
        // The commit closes the tick, so pieces made in it count as existing from then on. Tests
        // that inspect made() call the routine themselves and commit afterwards.
        frames.commit_new_instances();
    }
    // Role 1 is the master whose number the others follow; role 0 is a shown sign. Numbers 1 to 8
    // lead somewhere, and tests pass others on purpose.
    Sprite& sign(double role, double warp) {
        Sprite& s = place(kObject162List);
        set_value(s, kObject162Kind, kKindWarpStation);
        set_value(s, kObject162WarpRole, role);
        set_value(s, kObject162WarpDestination, warp);
        return s;
    }
    // The destination has four comma-separated fields, as in "house,2+,0,1". The routine replaces
    // the first two, area and room, and must leave the last two as they were.
    Sprite& door(const char* destination) {
        Sprite& d = place(kObject162List);
        set_value(d, kObject162Kind, kKindWalkInDoor);
        set_string(d, kObject162StrData, destination);
        return d;
    }
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(WarpRoomTest, TheMasterSignsNumberLeadsEveryDoorWhileSpinLasts) {
    // Every warp starts marked, so marking the master's number changes nothing in this test.
    p.insert_text(kWarps, "1,1,1,1,1,1,1,1");
    p.insert_text(kRoomLeft, "house,2+");
    Sprite& master = sign(1, 3);
    Sprite& shown = sign(0, 1);
    Sprite& door1 = door("house,2+,0,1");
    Sprite& door2 = door("house,2+,0,1");
    const int first_frame = shown.get_frame();

    tick();
    EXPECT_EQ(string(door1, kObject162StrData), "house,2+,0,1") << "nothing follows the signs without spin";
    EXPECT_EQ(shown.get_frame(), first_frame);

    // A tick takes (2 * spin + 50) * kTick off the spin. Since 10 survives a tick in the next
    // test, 100 lasts through the three ticks run here.
    w.insert(kSpinRate, 100);
    tick();
    EXPECT_EQ(shown.get_frame(), 3);
    EXPECT_EQ(master.get_frame(), first_frame) << "the master sign is left alone";
    EXPECT_EQ(string(door1, kObject162StrData), "isi,35+,0,1");
    EXPECT_EQ(string(door2, kObject162StrData), "isi,35+,0,1");
    EXPECT_EQ(p.text(kRoomLeft), "isi,35+");

    // A number outside 1 to 8 keeps the doors' destination but still
    // rewrites the room left from it.
    for (double outside : {0.0, 9.0}) {
        set_string(door1, kObject162StrData, "wood,40+,0,1");
        // The room left is made to differ from the door first, so the check below shows it was
        // rewritten and not merely left alone.
        p.set_text(kRoomLeft, "house,2+");
        set_value(master, kObject162WarpDestination, outside);
        tick();
        EXPECT_EQ(string(door1, kObject162StrData), "wood,40+,0,1") << outside;
        EXPECT_EQ(p.text(kRoomLeft), "wood,40+") << outside;
    }
}

TEST_F(WarpRoomTest, SpinWindsDownAndIsRemovedAtZeroWithTheShakeStillGiven) {
    struct Case {
        double spin;
        bool kept;
    };
    // Zero and negative spins both count as spent and go in the tick that finds them. The 10 must
    // come last, because the check after the loop reads what remains of it.
    for (const Case& c : {Case{0, false}, Case{-3, false}, Case{10, true}}) {
        w.remove(kSpinRate);
        w.insert(kSpinRate, c.spin);
        // Zeroed for each case, so a 4 left by the case before cannot pass for this tick's shake.
        set_value(camera(frames), kScrollShake, 0);
        tick();
        EXPECT_EQ(w.has(kSpinRate), c.kept) << c.spin;
        EXPECT_EQ(value(camera(frames), kScrollShake), 4) << c.spin;
    }
    // The loss is worked out from the spin before the tick: 10 loses 10 * 2 + 50 = 70 a second.
    EXPECT_DOUBLE_EQ(w.number(kSpinRate), 10 - (10 * 2 + 50) * level_frame::kTick);
}

TEST_F(WarpRoomTest, RingPartsOnTheAxesLandOnWholeCoordinates) {
    struct Case {
        double angle;
        double x;
        double y;
    };
    // Y grows downwards, so 90 degrees gives 3424 + 520 = 3944 and 270 gives 3424 - 520 = 2904,
    // while 180 gives x = 1920 - 520 = 1400.
    for (const Case& c : {Case{180, 1400, 3424}, Case{90, 1920, 3944}, Case{270, 1920, 2904}}) {
        Sprite& part = place(kEffectsList);
        set_value(part, kEffectsType, -448);
        set_value(part, kEffectsVariable3, 520);
        set_value(part, kEffectsVariable4, c.angle);
        part.set_visible(false);
        tick();
        // Compared exactly, so the tiny residue a sine or cosine leaves at these angles must not
        // reach the coordinates.
        EXPECT_EQ(part.exact_x, c.x) << c.angle;
        EXPECT_EQ(part.exact_y, c.y) << c.angle;
        EXPECT_TRUE(part.is_visible());
        EXPECT_DOUBLE_EQ(value(part, kEffectsVariable6), -10 * level_frame::kTick) << "the orbit drifts";
        part.destroy();
        frames.commit_new_instances();
    }
}

TEST_F(WarpRoomTest, OrbitAnglesWrapAtExactlyOneTurn) {
    frame_delta = 0;  // no drift and no turn: the values stay on the bound
    Sprite& orbiter = place(kEffectsList);
    set_value(orbiter, kEffectsType, -447);
    // One value is tested at the negative bound and the other at the positive one. A strict
    // comparison in the routine would leave each of them a full turn out.
    set_value(orbiter, kEffectsVariable6, -360);
    set_value(orbiter, kEffectsVariable8, 360);
    tick();
    EXPECT_EQ(value(orbiter, kEffectsVariable6), 0);
    EXPECT_EQ(value(orbiter, kEffectsVariable8), 0);
}

TEST_F(WarpRoomTest, AShownWarpIsMarkedOnceAndOneBeyondTheListEveryTick) {
    // No spin is set, so marking is shown to work without it.
    Sprite& master = sign(1, 3);
    p.insert_text(kWarps, "0,0,0,0,0,0,0,0");
    tick();
    // Passing warp 3 marks the first entry as well as the third.
    EXPECT_EQ(p.text(kWarps), "1,0,1,0,0,0,0,0");
    EXPECT_EQ(global(frames, kGlobalCounter), 8);

    // The first entry is 0 again and stays so: it is only filled in together with a warp that is
    // newly passed.
    p.set_text(kWarps, "0,0,1,0,0,0,0,0");
    tick();
    EXPECT_EQ(p.text(kWarps), "0,0,1,0,0,0,0,0") << "a warp already marked is not passed";

    // A list of two has no twelfth entry to mark, so this warp never counts as already passed and
    // every tick passes it again. Resetting the list each round makes the second pass visible.
    set_value(master, kObject162WarpDestination, 12);
    for (int i = 0; i < 2; ++i) {
        p.set_text(kWarps, "0,0");
        tick();
        EXPECT_EQ(p.text(kWarps), "1,0") << "only the first entry; passed on tick " << i;
    }

    // Only the area changes; the room and the master's number stay as they were, so the area alone
    // must stop the routine.
    set_string(level_controller(frames), kLevelControllerStrArea, "blocky");
    p.set_text(kWarps, "0,0");
    tick();
    EXPECT_EQ(p.text(kWarps), "0,0") << "the routine acts only in the house";
}

TEST_F(WarpRoomTest, EnteringBuildsTheSignsAndTheRingAndLeadsDoorsBack) {
    p.insert_text(kRoomLeft, "house,2+");
    Sprite& back = door("x,1+,0,1");
    set_global(frames, kGlobalRoomStarted, 0);
    // Each orbiter turns at r(100) - r(100) + 50 a second; the first one's
    // first draw and the second one's second from a seed at their tops.
    const std::uint32_t seed = level_frame::seed_for({{100, 99}, {100, level_frame::kAnyDraw},
                                                      {100, level_frame::kAnyDraw}, {100, 99}});
    random_seed = seed;
    std::vector<double> turns;
    for (int i = 0; i < 24; ++i) {
        // The first draw gets its own statement because C++ does not fix the order of two calls
        // within one subtraction. Turns range from 0 - 99 + 50 = -49 to 99 - 0 + 50 = 149.
        const int first = random(100);
        turns.push_back(first - random(100) + 50);
    }
    // Rewinds to the same seed. The turns match only if the orbiters' draws are the first ones the
    // entry makes, two for each orbiter in order.
    random_seed = seed;
    tick();
    EXPECT_EQ(string(back, kObject162StrData), "house,2+,0,1");
    int signs = 0;
    int masters = 0;
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (value(o, kObject162Kind) != kKindWarpStation) return;
        ++signs;
        const bool master = value(o, kObject162WarpRole) == 1;
        masters += master ? 1 : 0;
        // The master sign at the back, the shown one in front.
        EXPECT_EQ((std::vector<int>{o.get_x(), o.get_y(), layer_index_of(o)}),
                  master ? (std::vector<int>{1696, 496, kLayerBack}) : (std::vector<int>{1920, 306, kLayerFront}));
        EXPECT_TRUE(o.is_animation("Warp Sign"));
    });
    EXPECT_EQ(signs, 2);
    EXPECT_EQ(masters, 1);
    int orbiters = 0;
    int controllers = 0;
    // Starts below zero so that an orbiter at angle 0 passes the strict comparison. Steps of 15
    // degrees then end at 345 for the last of 24.
    double last_angle = -1;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == -447) {
            // Keeps the index inside turns if there are too many orbiters; the count after the
            // loop reports that case.
            if (orbiters < 24) { EXPECT_EQ(value(e, kEffectsVariable7), turns[orbiters]) << "orbiter " << orbiters; }
            EXPECT_EQ(layer_index_of(e), kLayerFront) << "orbiter " << orbiters;
            EXPECT_EQ(e.get_frame(), 53) << "orbiter " << orbiters;
            EXPECT_EQ(value(e, kEffectsVariable3), 520) << "the ring's radius";
            ++orbiters;
            EXPECT_GT(value(e, kEffectsVariable4), last_angle);
            last_angle = value(e, kEffectsVariable4);
        }
        if (value(e, kEffectsType) == -448) {
            EXPECT_TRUE(e.is_animation("Alien Controller"));
            ++controllers;
        }
    });
    EXPECT_EQ(orbiters, 24);
    EXPECT_EQ(controllers, 24);
    EXPECT_EQ(last_angle, 23 * 15);
}

// Eight pairs of spokes, 45 degrees apart, the second of each pair mirrored;
// from the next tick each stands at its base angle plus its extra angle,
// turned on by "spin" while that lasts.
TEST_F(WarpRoomTest, TheSpokesStandAtTheirAnglesAndTurnWithSpin) {
    // One entry tick builds the spokes, then the flag goes back to 1 so that later ticks turn
    // them.
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    set_global(frames, kGlobalRoomStarted, 1);
    const std::vector<Sprite*> spokes = live_instances(kEffectsList, [](const Sprite& e) {
        return value(e, kEffectsType) == -444;
    });
    ASSERT_EQ(spokes.size(), 16u);
    for (std::size_t i = 0; i < spokes.size(); ++i) {
        const Sprite& spoke = *spokes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(value(spoke, kEffectsVariable2), static_cast<double>(i / 2));
        // The division is on integers, so spokes 2 and 3 both give 1 and share the angle 45.
        EXPECT_EQ(value(spoke, kEffectsVariable4), 45.0 * (i / 2));
        EXPECT_EQ(value(spoke, kEffectsVariable3), i % 2 == 1 ? 1.0 : 0.0) << "the second of a pair is mirrored";
        EXPECT_EQ(spoke.get_scaled_width() < 0, i % 2 == 1);
        EXPECT_EQ(layer_index_of(spoke), kLayerBack);
        EXPECT_EQ(spoke.get_x(), 1920);
        EXPECT_EQ(spoke.get_y(), 3424);
    }
    // Spoke 2 is the unmirrored one of the second pair, with base angle 45. Its angle is zeroed
    // below so that the expected 45 + 10 = 55 has to come from the tick.
    Sprite& spoke = *spokes[2];
    set_value(spoke, kEffectsVariable6, 10);
    spoke.set_angle(0);
    tick();
    EXPECT_EQ(spoke.get_angle(), 55.0f) << "no spin: base and extra angle";
    w.insert(kSpinRate, 20);
    tick();
    // The spin is read after the tick, so it must have wound down before the spokes were turned:
    // 20 has already lost (20 * 2 + 50) * kTick.
    EXPECT_EQ(spoke.get_angle(), static_cast<float>(w.number(kSpinRate) + 45 + 10)) << "with what is left of spin";
}

TEST_F(WarpRoomTest, EndutIsAnsweredOnceWithTwoGreyTrailsAboveTheRing) {
    // The entry acts as a request: the tick that answers it also removes it, which is what stops a
    // second pair of trails on the next tick.
    w.insert(kEndut, 1);
    tick();
    EXPECT_FALSE(w.has(kEndut));
    auto all = [](const Sprite&) { return true; };
    const std::vector<Sprite*> trails = live_instances(kRandomsList, all);
    ASSERT_EQ(trails.size(), 2u);
    for (std::size_t i = 0; i < trails.size(); ++i) {
        const Sprite& trail = *trails[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(trail.get_x(), 1920);
        EXPECT_EQ(trail.get_y(), 592);
        EXPECT_EQ(layer_index_of(trail), kLayerFront);
        EXPECT_EQ(value(trail, kRandomsValue2), 1.0);
        EXPECT_EQ(value(trail, kRandomsValue3), i == 0 ? 0.0 : 180.0) << "in this order";
        EXPECT_EQ(value(trail, kRandomsValue4), 700.0);
        EXPECT_EQ(value(trail, kRandomsValue5), 160.0);
        EXPECT_EQ(value(trail, kRandomsGrey), 1.0);
    }
    tick();
    EXPECT_EQ(live_instances(kRandomsList, all).size(), 2u) << "once";
}

// During a cutscene each timer makes its piece: the blue glow at the ring's
// centre, a sparkle and a smaller one, hidden until the next tick places
// them on the ring, across the centre from where they were made while
// nothing spins.
TEST_F(WarpRoomTest, CutscenesStreamSparklesThroughTheRingsCentre) {
    set_value(player_controller(frames), kMotherCutscene, 1);
    level_frame::logged([&] { run_warp_room_story(frames); });
    std::vector<Sprite*> glows;
    std::vector<Sprite*> sparkles;
    // Whatever is not a sparkle is counted as a glow, so an unexpected extra effect breaks the
    // count of one.
    for (Sprite* e : made(kEffectsList)) (value(*e, kEffectsType) == -446 ? sparkles : glows).push_back(e);
    ASSERT_EQ(glows.size(), 1u);
    const Sprite& glow = *glows[0];
    EXPECT_EQ(glow.get_x(), 1920);
    EXPECT_EQ(glow.get_y(), 3424);
    EXPECT_EQ(layer_index_of(glow), kLayerFront);
    EXPECT_EQ(glow.get_frame(), 7);
    EXPECT_EQ(value(glow, kEffectsResize), 1600);
    EXPECT_EQ(value(glow, kEffectsOpacity), 350);
    EXPECT_EQ(value(glow, kEffectsSubOpacity), 600);
    EXPECT_EQ(glow.blend_color.r, 14);
    EXPECT_EQ(glow.blend_color.g, 134);
    EXPECT_EQ(glow.blend_color.b, 254);

    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_EQ(value(*sparkles[0], kEffectsResize), -20);
    EXPECT_EQ(value(*sparkles[1], kEffectsResize), -11);
    EXPECT_FLOAT_EQ(sparkles[1]->get_scaled_width(), sparkles[0]->get_scaled_width() * 0.6f);
    EXPECT_FLOAT_EQ(sparkles[1]->get_scaled_height(), sparkles[0]->get_scaled_height() * 0.6f);
    int born[2][2];
    for (int i = 0; i < 2; ++i) {
        const Sprite& s = *sparkles[i];
        EXPECT_EQ(s.get_frame(), 17);
        EXPECT_EQ(value(s, kEffectsSubOpacity), 60);
        EXPECT_FALSE(s.is_visible());
        // The offset is the difference of two draws from 0 to 1279, so it cannot exceed 1279
        // either way.
        EXPECT_LE(std::abs(s.get_x() - 1920), 1279);
        // Saved before the next run moves the sparkles. One born at x 2000, for example, is
        // expected at 2 * 1920 - 2000 = 1840.
        born[i][0] = s.get_x();
        born[i][1] = s.get_y();
    }
    frames.commit_new_instances();

    level_frame::logged([&] { run_warp_room_story(frames); });
    EXPECT_TRUE(made(kEffectsList).empty()) << "no timer is due again";
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(sparkles[i]->is_visible());
        EXPECT_NEAR(sparkles[i]->exact_x, 2 * 1920 - born[i][0], 1e-6) << i;
        EXPECT_NEAR(sparkles[i]->exact_y, 2 * 3424 - born[i][1], 1e-6) << i;
    }
}

// A sparkle is born r(1280) - r(1280) down and r(1280) - r(1280) across
// from the ring's centre, each row's seed taking one of those draws to its
// top.
TEST_F(WarpRoomTest, ASparkleIsBornByItsDraws) {
    set_value(player_controller(frames), kMotherCutscene, 1);
    for (int top = 0; top < 4; ++top) {
        level_frame::Draws pinned = level_frame::draws_after(4, {});
        // Each round pins one of the four draws to its highest value, 1279, and leaves the others
        // free, so a wrong range or a swapped draw shows up.
        pinned[static_cast<std::size_t>(top)] = {1280, 1279};
        const std::uint32_t seed = level_frame::seed_for(pinned);
        random_seed = seed;
        int d[4];
        for (int& drawn : d) drawn = random(1280);
        EXPECT_EQ(d[top], 1279);
        random_seed = seed;
        // Time moves on so the timers fall due again; the previous test shows that a second run
        // without this makes nothing.
        frames.frame_time += 1;
        level_frame::logged([&] { run_warp_room_story(frames); });
        std::vector<Sprite*> sparkles;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == -446) sparkles.push_back(e);
        }
        ASSERT_FALSE(sparkles.empty()) << top;
        // The draws are used in the order minus y, plus y, minus x, plus x. With the last one
        // pinned, x is 1920 + 1279 - d[2] = 3199 - d[2].
        EXPECT_EQ(sparkles[0]->get_x(), 1920 + d[3] - d[2]) << top;
        EXPECT_EQ(sparkles[0]->get_y(), 3424 + d[1] - d[0]) << top;
        EXPECT_EQ((std::vector<int>{layer_index_of(*sparkles[0]), sparkles[0]->get_frame()}),
                  (std::vector<int>{kLayerFront, 17}))
            << "in front, at the sparkle's frame";
        frames.commit_new_instances();
    }
}

}  // namespace warp_room_test
