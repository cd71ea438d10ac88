#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "mountain_fixture.h"

namespace mountain_shaft_test {

using level_frame::Followed;

// ---------------------------------------------------------------------------
// The tremor of rooms 41 to 44.

class TremorTest : public mountain_fixture::MountainTest {
protected:
    TremorTest() {
        in_room("44+");
        w.insert(kOmegaX, 640);
        w.insert(kOmegaY, 300);
    }
    // The flashes at the controller made since the last commit.
    int controller_flashes() {
        int n = 0;
        for (Sprite* e : made_on(kEffectsList, kLayerFront)) n += e->get_x() == 640 && e->get_y() == 300;
        return n;
    }
    void restart_debris_clock() {
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kTremorDebris)] = kTimerUnset;
    }
};

// The rumble and the first flash only when the clock is exactly 1; the two
// later flashes once in their windows, which they jump to the end of; the
// clock climbs at 60 a second and rests at 400. A flash at the controller
// is orange (filter 16696846) on frame 122, fading from 300 by 600 and
// growing by 4000; the rumble's first also lights the view from its corner
// (the reference object), 40 percent fading by 30.
TEST_F(TremorTest, FlashesFireOnlyInTheirThreeWindows) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {85, 87});
    set_global(frames, kGlobalPanDivisor, 1);
    struct Case {
        double start;
        int flashes;
        double after;
        bool rumble;
    };
    for (const Case& c : {Case{1, 1, 2, true}, Case{15.5, 0, 16.5, false}, Case{16, 1, 27, false},
                          Case{25.9, 1, 27, false}, Case{26, 0, 27, false}, Case{41, 1, 52, false},
                          Case{51, 0, 52, false}, Case{399.5, 0, 400.5, false}, Case{400, 0, 400, false}}) {
        frames.commit_new_instances();
        level_frame::TestSoundBank::reset_channels();
        w.remove(kShaker);
        w.insert(kShaker, c.start);
        run_mountain_tremor_shaker(frames);
        EXPECT_EQ(controller_flashes(), c.flashes) << c.start;
        for (const Sprite* e : made_on(kEffectsList, kLayerFront)) {
            EXPECT_EQ(e->get_frame(), 122);
            EXPECT_EQ((std::vector<int>{e->blend_color.r, e->blend_color.g, e->blend_color.b}),
                      (std::vector<int>{14, 198, 254}));
            EXPECT_EQ((std::vector<double>{value(*e, kEffectsOpacity), value(*e, kEffectsSubOpacity),
                                           value(*e, kEffectsResize)}),
                      (std::vector<double>{300, 600, 4000}));
        }
        std::vector<const Sprite*> views;
        for (const Sprite* e : made_on(kEffectsList, kLayerCollisions)) {
            if (value(*e, kEffectsType) == 16) views.push_back(e);
        }
        ASSERT_EQ(views.size(), c.rumble ? 1u : 0u) << c.start;
        for (const Sprite* e : views) {
            EXPECT_EQ(e->get_x(), reference_object(frames).get_x());
            EXPECT_EQ(e->get_y(), reference_object(frames).get_y());
            EXPECT_EQ(e->get_frame(), 23);
            EXPECT_EQ(e->get_width(), 1280);
            EXPECT_EQ(e->get_height(), 720);
            EXPECT_EQ(e->blend_color.a, 102) << "opacity 40";
            EXPECT_EQ(value(*e, kEffectsOpacity), 40);
            EXPECT_EQ(value(*e, kEffectsSubOpacity), 30);
        }
        EXPECT_DOUBLE_EQ(w.number(kShaker), c.after) << c.start;
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  c.rumble ? (level_frame::Sounds{{87, 0.4, -1}, {87, 0.7, -1}, {85, 0.5, 1}}) : level_frame::Sounds{})
            << c.start;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.rumble ? 3 : 0, 0.0))
            << "asked for at x 0: " << c.start;
    }
}

// Without "shaker" nothing happens at all.
TEST_F(TremorTest, NoClockNoTremor) {
    Sprite& loose = tile("1", 94, 100, 200);
    run_mountain_tremor_shaker(frames);
    EXPECT_TRUE(made(kEffectsList).empty());
    EXPECT_FALSE(w.has(kShaker));
    EXPECT_EQ(loose.get_x(), 100);
    EXPECT_EQ(loose.get_y(), 200);
}

// One speck of look 3 per firing while the clock is below 300, spread over
// the view from 140 below its top.
TEST_F(TremorTest, DebrisFallsUntil300) {
    reference_object(frames).set_position(1000, 2000);
    for (double start : {1.0, 299.0, 300.0, 350.0}) {
        frames.commit_new_instances();
        restart_debris_clock();
        w.remove(kShaker);
        w.insert(kShaker, start);
        // The speck's y (r(720)) and x (r(1280)) drawn at their tops.
        random_seed = level_frame::seed_for({{720, 719}, {1280, 1279}});
        run_mountain_tremor_shaker(frames);
        std::vector<Sprite*> specks;
        for (Sprite* e : made_on(kEffectsList, kLayerCollisions)) {
            if (value(*e, kEffectsType) == kSpeckEffect) specks.push_back(e);
        }
        ASSERT_EQ(specks.size(), start < 300 ? 1u : 0u) << start;
        if (specks.empty()) continue;
        EXPECT_EQ(value(*specks[0], kEffectsVariable), 3);
        EXPECT_EQ(specks[0]->get_x(), 2279);
        EXPECT_EQ(specks[0]->get_y(), 2859);
    }
}

// Each loose tile lands within 3 pixels of its 16-pixel grid point (halves
// go up), its y drawn before its x; tile set "5" shakes sideways only; other
// tiles stay.
TEST_F(TremorTest, LooseTilesJitterRoundTheirGridPoints) {
    w.insert(kShaker, 350);
    Sprite& rock = tile("1", 94, 100, 200);
    Sprite& slab = tile("6", 110, 24, 41);
    Sprite& strip = tile("5", 58, 300, 77);
    Sprite& other_frame = tile("1", 93, 100, 200);
    Sprite& other_set = tile("4", 94, 100, 200);
    // Every draw at the top of its range: each tile 3 short of its point.
    const std::uint32_t seed = level_frame::seed_for(level_frame::Draws(5, {7, 6}));
    random_seed = seed;
    int draws[5];
    for (int& d : draws) d = random(7);
    random_seed = seed;
    run_mountain_tremor_shaker(frames);
    EXPECT_EQ(rock.get_y(), 208 + 3 - draws[0]);
    EXPECT_EQ(rock.get_x(), 96 + 3 - draws[1]);
    EXPECT_EQ(slab.get_y(), 48 + 3 - draws[2]);
    EXPECT_EQ(slab.get_x(), 32 + 3 - draws[3]);
    EXPECT_EQ(strip.get_x(), 304 + 3 - draws[4]);
    EXPECT_EQ(strip.get_y(), 77);
    for (const Sprite* still : {&other_frame, &other_set}) {
        EXPECT_EQ(still->get_x(), 100);
        EXPECT_EQ(still->get_y(), 200);
    }
}

// A paused game holds the tremor's clock and its tiles.
TEST_F(TremorTest, APausedGameHoldsTheTremor) {
    w.insert(kShaker, 100);
    Sprite& rock = tile("1", 94, 100, 200);
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_EQ(w.number(kShaker), 100);
    EXPECT_EQ(rock.get_x(), 100);
    EXPECT_TRUE(made(kEffectsList).empty());
}

// ---------------------------------------------------------------------------
// The shaft of room "41+".

class ShaftTest : public mountain_fixture::MountainTest {
protected:
    ShaftTest() { in_room("41+"); }

    Sprite& shaft_block(double part, double work_y) {
        Sprite& b = place(kSolidBlockList, 0, 2784, kLayerCollisions);
        set_value(b, kSolidBlockTag, kSolidBlockPoundFloor);
        set_value(b, kSolidBlockOmegaPart, part);
        set_value(b, kSolidBlockWorkY, work_y);
        return b;
    }
    // A running shaft at that clock.
    void running(double bossy) {
        p.insert(kOmegaControllerFlag, 2);
        w.insert(kBossy, bossy);
    }
    std::vector<Sprite*> made_of_type(double type) {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == type) out.push_back(e);
        }
        return out;
    }
};

// "-omega_controller" 1 starts the shaft once: the stage moves on, the keys
// of the set piece are reset (set only where present, inserted where the
// story says so), the player placed and the scene's pieces made.
TEST_F(ShaftTest, TheStartRunsOnceWhenAskedFor) {
    p.insert(kOmegaControllerFlag, 1);
    p.insert(kPitBat, 1);
    p.insert_text(kParty, "");
    p.insert(kSubtractive, 100);
    for (StoreKey k : {kBossy, kOmegaY, kShaker}) w.insert(k, 55);
    Sprite& captain = actor(2, 5, 5);
    Sprite& rocket = prop(kKindRocket);
    level_frame::TestSoundBank bank;
    bank.add_sound(33);
    AudioManager::play_sample(33, 46, 1);
    AudioManager::resume_channel(46);
    tick();
    EXPECT_FALSE(AudioManager::is_channel_playing(46)) << "the pit's ambience stopped";
    EXPECT_EQ(p.number(kOmegaControllerFlag), 2);
    EXPECT_FALSE(p.has(kPitBat));
    EXPECT_EQ(p.text(kParty), "3");
    EXPECT_EQ(p.number(kSubtractive), 15);
    EXPECT_EQ(value(player(), kMotherX), 600);
    EXPECT_EQ(value(player(), kMotherY), 2784);
    EXPECT_EQ(value(player(), kMotherStayRoom), 1);
    EXPECT_EQ(w.number(kOmegaY), 3520);
    EXPECT_EQ(w.number(kShaker), 400);
    EXPECT_EQ(w.number(kBossy), 1) << "set to 0, then the clock's first tick";
    EXPECT_FALSE(w.has(kSection)) << "set, not inserted";
    EXPECT_TRUE(w.has(kMakeController));
    EXPECT_TRUE(w.has(kCrushy));
    EXPECT_EQ(value(rocket, kObject162RocketArmed), 1);
    EXPECT_EQ(captain.get_x(), 680);
    EXPECT_EQ(captain.get_y(), 2784);

    const std::vector<Sprite*> orbs = made_of_type(kOmegaOrbEffect);
    ASSERT_EQ(orbs.size(), 12u);
    for (std::size_t i = 0; i < orbs.size(); ++i) {
        EXPECT_EQ(value(*orbs[i], kOrbRow), static_cast<double>(i));
        EXPECT_TRUE(in_range(value(*orbs[i], kOrbOffset), -32, 32));
        EXPECT_EQ(layer_index_of(*orbs[i]), kLayerCollisions);
        // Made at the top of the room: they ease down from there from the next tick on.
        EXPECT_EQ(orbs[i]->exact_y, 0);
        EXPECT_TRUE(orbs[i]->is_animation("Default2"));
        EXPECT_EQ(orbs[i]->get_frame(), 74);
    }
    const std::vector<Sprite*> crusher = made_of_type(kMountainFloorEffect);
    ASSERT_EQ(crusher.size(), 1u);
    EXPECT_EQ(crusher[0]->get_x(), 640);
    EXPECT_EQ(crusher[0]->get_y(), 2784);
    EXPECT_EQ(layer_index_of(*crusher[0]), kLayerSprites);
    EXPECT_TRUE(crusher[0]->is_animation("Default2"));
    EXPECT_EQ(crusher[0]->get_frame(), 73);
    const std::vector<Sprite*> blocks = made(kSolidBlockList);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->get_width(), 1280);
    for (const Sprite* b : blocks) EXPECT_EQ(b->get_height(), 64);
    EXPECT_EQ(value(*blocks[0], kSolidBlockOmegaPart), kOmegaCrusherFloor);
    EXPECT_EQ(value(*blocks[0], kSolidBlockWorkY), 2784);
    EXPECT_EQ(blocks[1]->get_width(), 2);
    EXPECT_EQ(value(*blocks[1], kSolidBlockOmegaPart), kOmegaSidePost);
    const std::vector<Sprite*> markers = made(kObject162List);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(value(*markers[0], kObject162Kind), kKindTopExitBlocker);
    EXPECT_FALSE(markers[0]->is_visible());

    frames.commit_new_instances();
    tick();
    EXPECT_TRUE(made_of_type(kOmegaOrbEffect).empty());
    EXPECT_EQ(p.number(kOmegaControllerFlag), 2);
}

// An orb draws its offset r(65) - 32 from the view's right, its wobble
// r(360) and its turn r(4) quarters, all here at their tops; it takes its
// row from global value 0, which moves on.
TEST_F(ShaftTest, AnOrbReachesTheTopsOfItsDraws) {
    set_global(frames, kGlobalCounter, 4);
    random_seed = level_frame::seed_for({{65, 64}, {360, 359}, {4, 3}});
    spawn_mountain_room41_orb(frames, 100, 200);
    const std::vector<Sprite*> orbs = made_of_type(kOmegaOrbEffect);
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_EQ(value(*orbs[0], kOrbOffset), 32);
    EXPECT_EQ(value(*orbs[0], kOrbWobble), 359);
    EXPECT_EQ(orbs[0]->get_angle(), 270);
    EXPECT_EQ(value(*orbs[0], kOrbRow), 4);
    EXPECT_EQ(global(frames, kGlobalCounter), 5);
}

// A sparkle off one of the selected orbs, picked at random: a drop of blue
// goo on "Collisions" falling at r(150), r(twice its height) below and
// r(twice its width) right of a point that far up and left of the orb,
// thrown at -1800 and shrinking by 20. Each
// seed takes some draws to their tops, the others free.
TEST_F(ShaftTest, AnOrbSparklesToTheTopsOfItsDraws) {
    Sprite& orb = effect_of_type(kOmegaOrbEffect, 500, 300);
    orb.set_animation("Default2");
    const int high = 2 * orb.get_image_height();
    const int wide = 2 * orb.get_image_width();
    ASSERT_GT(high, 1);
    ASSERT_GT(wide, 1);
    using level_frame::kAnyDraw;
    const level_frame::Draws seeds[] = {
        {{1, kAnyDraw}, {150, 149}, {high, high - 1}},
        {{1, kAnyDraw}, {150, kAnyDraw}, {high, kAnyDraw}, {wide, wide - 1}},
    };
    const int ranges[] = {1, 150, high, wide};
    for (const level_frame::Draws& tops : seeds) {
        frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(tops), ranges, tops);
        select_where(frames, kEffectsList, is_omega_orb,
                     [&] { run_mountain_orb_sparkle(frames, LevelTimer::kShaftOrbSparkle, 0.15); });
        const std::vector<Sprite*> drops = made_on(kEffectsList, kLayerCollisions);
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(value(*drops[0], kEffectsGravity), d[1]);
        EXPECT_EQ(drops[0]->get_y(), 300 - high / 2 + d[2]);
        EXPECT_EQ(drops[0]->get_x(), 500 - wide / 2 + d[3]);
        EXPECT_TRUE(drops[0]->is_animation("Blue Goo"));
        EXPECT_EQ(value(*drops[0], kEffectsMoveSpeed), -1800);
        EXPECT_EQ(value(*drops[0], kEffectsResize), -20) << "shrinking";
        frames.commit_new_instances();
    }
    // Each call sizes the orbs by their wobble about twice their image: 7
    // either way across, 5 up and down; a wobble of a whole turn or more
    // first comes round.
    const struct {
        double wobble, wider, taller;
    } sizes[] = {{0, 7, 0}, {270, 0, 5}, {450, 0, -5}};
    for (const auto& s : sizes) {
        set_value(orb, kOrbWobble, s.wobble);
        select_where(frames, kEffectsList, is_omega_orb,
                     [&] { run_mountain_orb_sparkle(frames, LevelTimer::kShaftOrbSparkle, 0.15); });
        EXPECT_NEAR(orb.get_scaled_width(), wide + s.wider, 1e-3) << s.wobble;
        EXPECT_NEAR(orb.get_scaled_height(), high + s.taller, 1e-3) << s.wobble;
    }
    EXPECT_EQ(value(orb, kOrbWobble), 90);
}

// While the shaft runs grey chunks rain every 0.6 s on "Front", 750 below
// the view's top, at x 200 + r(880), falling at 200 + r(300): here both
// drawn at their tops.
TEST_F(ShaftTest, ChunksRainWhileTheShaftRuns) {
    running(50);
    reference_object(frames).set_position(0, 1000);
    Sprite& part = place(kPartList);
    tint_with(part, Color{1, 2, 3, 255});
    random_seed = level_frame::seed_for({{300, 299}, {880, 879}});
    tick();
    EXPECT_EQ((std::vector<int>{part.blend_color.r, part.blend_color.g, part.blend_color.b}), (std::vector<int>{255, 255, 255})) << "the boss's parts shown untinted";
    const std::vector<Sprite*> chunks = made_on(kRandomsList, kLayerFront);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(value(*chunks[0], kRandomsValue5), 499);
    EXPECT_EQ(value(*chunks[0], kRandomsValue4), 400);
    expect_grey_falling_chunk(*chunks[0]);
    EXPECT_EQ(chunks[0]->get_x(), 1079);
    EXPECT_EQ(chunks[0]->get_y(), 1750);
}

// The crusher rises at 25 pixels a second and stops at 576; its picture
// rides it, rounded; the camera holds at 2520 until the clock reaches 10
// and then follows 96 above the floor, never below 2520.
TEST_F(ShaftTest, TheFloorRisesToItsTopAndTheCameraFollows) {
    struct Case {
        double bossy, floor_y, floor_after;
        double force_y, slide_y;
    };
    player().set_position(0, 3000);
    for (const Case& c : {Case{4, 1000, 1000 - 25.0 / 60, 2520, -1}, Case{20, 1000, 1000 - 25.0 / 60, -1, 904 - 25.0 / 60},
                          Case{20, 3000, 3000 - 25.0 / 60, -1, 2520}, Case{20, 576.2, 576.2 - 25.0 / 60, -1, 480.2 - 25.0 / 60},
                          Case{20, 576, 576, -1, 480}}) {
        running(c.bossy - 1);
        Sprite& floor = shaft_block(kOmegaCrusherFloor, c.floor_y);
        Sprite& picture = effect_of_type(kMountainFloorEffect, 640, 0);
        Sprite& cam = camera(frames);
        set_value(cam, kScrollForceY, -1);
        set_value(cam, kScrollSlideY, -1);
        tick();
        EXPECT_DOUBLE_EQ(value(floor, kSolidBlockWorkY), c.floor_after) << c.floor_y;
        EXPECT_EQ(picture.get_y(), std::floor(c.floor_after + 0.5)) << c.floor_y;
        EXPECT_EQ(value(cam, kScrollForceY), c.force_y) << c.bossy;
        EXPECT_DOUBLE_EQ(value(cam, kScrollSlideY), c.slide_y) << c.floor_y;
        floor.destroy();
        picture.destroy();
        frames.commit_new_instances();
        frames.process_destroy_queue();
        p.remove(kOmegaControllerFlag);
        w.remove(kBossy);
    }
}

// The captain (actor 2) below the floor is lifted onto it and, from clock
// 100, marked to go; other actors and one above the floor stay.
TEST_F(ShaftTest, TheCaptainRidesTheFloor) {
    for (double bossy : {50.0, 99.0}) {
        running(bossy);
        shaft_block(kOmegaCrusherFloor, 1000.3);
        Sprite& below = actor(2, 0, 1200);
        Sprite& above = actor(2, 0, 900);
        Sprite& royal = actor(1, 0, 1200);
        tick();
        EXPECT_EQ(below.get_y(), 1000);
        EXPECT_EQ(value(below, kDemoDestroy), bossy + 1 >= 100 ? 1 : 0);
        EXPECT_EQ(above.get_y(), 900);
        EXPECT_EQ(royal.get_y(), 1200);
        w.remove(kBossy);
    }
}

// The tremor starts once in 800 to 810 and the swap once in 930 to 940,
// each jumping the clock to its window's end.
TEST_F(ShaftTest, TheTremorAndTheSwapStartOnceInTheirWindows) {
    shaft_block(kOmegaCrusherFloor, 2000);
    struct Case {
        double bossy, after, shaker;
        bool swap;
    };
    for (const Case& c : {Case{798.5, 799.5, 400, false}, Case{799, 810, 1, false}, Case{809, 810, 400, false},
                          Case{929, 940, 400, true}, Case{939, 940, 400, false}}) {
        p.remove(kOmegaControllerFlag);
        w.remove(kBossy);
        w.remove(kSwapLineX);
        w.remove(kShaker);
        w.insert(kShaker, 400);
        running(c.bossy);
        tick();
        EXPECT_DOUBLE_EQ(w.number(kBossy), c.after) << c.bossy;
        EXPECT_EQ(w.number(kShaker), c.shaker) << c.bossy;
        EXPECT_EQ(w.has(kSwapLineX), c.swap) << c.bossy;
        if (c.swap) {
            EXPECT_EQ(w.number(kSwapLineX), 1280);
        }
    }
}

// A paused game holds the clock, the orbs, the swap and the debris; the
// next unpaused tick moves them all.
TEST_F(ShaftTest, APausedGameHoldsTheShaft) {
    running(50);
    w.insert(kSwapLineX, 1000);
    w.insert(kSwapSweeps, 0);
    Sprite& orb = effect_of_type(kOmegaOrbEffect, 10, 10);
    set_value(orb, kOrbRow, 3);
    set_global(frames, kGlobalPause, 1);
    step();
    EXPECT_EQ(w.number(kBossy), 50);
    EXPECT_EQ(orb.get_x(), 10);
    EXPECT_EQ(w.number(kSwapLineX), 1000);
    EXPECT_TRUE(made(kRandomsList).empty());
    set_global(frames, kGlobalPause, 0);
    const std::vector<Sprite*> debris = step_made(kRandomsList);
    EXPECT_EQ(w.number(kBossy), 51);
    EXPECT_EQ(orb.get_x(), 320) << "a twelfth of the view per row";
    EXPECT_DOUBLE_EQ(w.number(kSwapLineX), 1000 - 1600.0 / 60);
    EXPECT_EQ(debris.size(), 1u);
}

// Standing high on the floor after clock 10 starts the scene at the top
// and puts the top floor in place of the markers.
TEST_F(ShaftTest, TheFloorIsReplacedWhenThePlayerStandsHighEnough) {
    for (double y : {629.0, 628.0}) {
        running(20);
        w.insert(kBehave2, 0);
        set_value(reference_object(frames), kReferenceHealth, 50);
        player().set_position(500, y);
        prop(kKindRoadblock);
        Followed marker(prop(kKindTopExitBlocker));
        tick();
        const bool top = y <= 628;
        EXPECT_EQ(scene_loaded("mountain_pit3"), top) << y;
        EXPECT_EQ(w.number(kBehave2), top ? 2 : 0);
        EXPECT_EQ(marker.alive(frames), !top);
        const std::vector<Sprite*> blocks = made(kSolidBlockList);
        ASSERT_EQ(blocks.size(), top ? 1u : 0u);
        if (!top) continue;
        EXPECT_EQ(blocks[0]->get_x(), 448);
        EXPECT_EQ(blocks[0]->get_y(), 608);
        EXPECT_EQ(value(*blocks[0], kSolidBlockOmegaPart), kOmegaTopFloor);
    }
}

// ---------------------------------------------------------------------------
// The background swap.

class SwapTest : public ShaftTest {
protected:
    SwapTest() {
        w.insert(kSwapLineX, 700);
        w.insert(kSwapSweeps, 3);
    }
};

// Past the line a front tile moves a screen left once per sweep, and is
// wrapped round the strip in the same tick when that takes it below 0; the
// walls' frames and other layers stay; the line's wrap frees them all.
TEST_F(SwapTest, EachTileMovesOncePerSweep) {
    Sprite& past = tile("4", 10, 1000, 0, kLayerFront);
    Sprite& later = tile("4", 10, 2000, 0, kLayerFront);
    Sprite& short_of_it = tile("4", 10, 3000, 0, kLayerFront);
    Sprite& wall = tile("4", 58, 1000, 0, kLayerFront);
    Sprite& back = tile("4", 10, 1000, 0, kLayerSprites);
    run_mountain_room41_tile_swap(frames);
    EXPECT_EQ(past.get_x(), 1000 - 1280 + 5120);
    EXPECT_EQ(later.get_x(), 720);
    EXPECT_EQ(short_of_it.get_x(), 3000);
    EXPECT_EQ(wall.get_x(), 1000);
    EXPECT_EQ(back.get_x(), 1000);
    run_mountain_room41_tile_swap(frames);
    EXPECT_EQ(past.get_x(), 4840) << "once per sweep";
    EXPECT_EQ(later.get_x(), 720);
    w.set(kSwapLineX, 0);
    run_mountain_room41_tile_swap(frames);
    EXPECT_EQ(short_of_it.get_x(), 1720);
    EXPECT_EQ(w.number(kSwapLineX), 2560);
    EXPECT_EQ(w.number(kSwapSweeps), 4);
    for (const Sprite* t : {&past, &later, &short_of_it}) EXPECT_EQ(value(*t, kTileSwept), 0);
}

// The shaft stops calling the swap after the 28th sweep.
TEST_F(SwapTest, TheSweepCounterEndsIt) {
    for (double sweeps : {27.0, 28.0}) {
        w.set(kSwapSweeps, sweeps);
        w.set(kSwapLineX, 700);
        tick();
        EXPECT_EQ(w.number(kSwapLineX), sweeps < 28 ? 700 - 1600.0 / 60 : 700) << sweeps;
    }
}

// Splashes and foam stay only where they touch a block; a splash is tinted
// blue by the value it left in global value 3.
TEST_F(SwapTest, SplashesAwayFromAnyBlockVanish) {
    for (bool block : {false, true}) {
        frames.commit_new_instances();
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kShaftSwapSplashes)] = kTimerUnset;
        set_global(frames, kGlobalCounter, 0);
        Sprite* obstacle = nullptr;
        if (block) {
            obstacle = &place(kObstacleList, 0, -200);
            set_width(*obstacle, 2000);
            set_height(*obstacle, 2000);
        }
        run_mountain_room41_tile_swap(frames);
        const std::vector<Sprite*> thrown = made(kEffectsList);
        ASSERT_EQ(thrown.size(), 3u);
        for (const Sprite* e : thrown) EXPECT_EQ(is_destroyed(*e), !block);
        EXPECT_EQ(global(frames, kGlobalCounter), 3);
        const Sprite& second_splash = *thrown[1];
        EXPECT_EQ(second_splash.blend_color.b, 255);
        EXPECT_EQ(second_splash.blend_color.r, global(frames, kGlobalScratch3));
        EXPECT_TRUE(in_range(second_splash.get_scaled_width(), 32, 64));
        EXPECT_EQ(value(*thrown[2], kEffectsResize), -500);
        if (obstacle != nullptr) obstacle->destroy();
    }
}

// Two splashes and a foam on their rows (48 and 72 apart) down from the
// view's top, about the line (x 700): a splash tinted (88 + r(140),
// the same, 255), r(25) below 12 above its row, r(49) right of 24 left of
// the line, r(33) + 32 wide; the foam r(49) below 24 above its row and
// r(49) right of the same. Each seed takes some draws to their tops.
TEST_F(SwapTest, SplashesAndFoamReachTheTopsOfTheirDraws) {
    using level_frame::kAnyDraw;
    using Seed = level_frame::TopDraws;
    const Seed seeds[] = {
        {"the first splash's tint, place and width", {{140, 139}, {25, kAnyDraw}, {49, 48}, {33, 32}}},
        {"the first splash's depth", {{140, kAnyDraw}, {25, 24}}},
        {"the foam's depth and place", level_frame::draws_after(8, {{49, 48}, {49, 48}})},
    };
    const int ranges[] = {140, 25, 49, 33, 140, 25, 49, 33, 49, 49};
    reference_object(frames).set_position(0, 100);
    Sprite& obstacle = place(kObstacleList, 0, -200);
    set_width(obstacle, 2000);
    set_height(obstacle, 2000);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.tops);
        frames.commit_new_instances();
        frames.every_timers[static_cast<std::size_t>(LevelTimer::kShaftSwapSplashes)] = kTimerUnset;
        set_global(frames, kGlobalCounter, 0);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s.draws), ranges, s.draws);
        run_mountain_room41_tile_swap(frames);
        const std::vector<Sprite*> thrown = made(kEffectsList);
        ASSERT_EQ(thrown.size(), 3u);
        for (int i = 0; i < 2; ++i) {
            const Sprite& splash = *thrown[i];
            EXPECT_EQ(splash.blend_color.r, 88 + d[4 * i]) << i;
            EXPECT_EQ(splash.blend_color.g, 88 + d[4 * i]) << i;
            EXPECT_EQ(splash.get_y(), 48 * i + 100 - 12 + d[4 * i + 1]) << i;
            EXPECT_EQ(splash.get_x(), 700 - 24 + d[4 * i + 2]) << i;
            EXPECT_FLOAT_EQ(splash.get_scaled_width(), 32 + d[4 * i + 3]) << i;
            EXPECT_EQ(splash.get_frame(), 23) << i;
            EXPECT_FLOAT_EQ(splash.get_scaled_height(), splash.get_scaled_width()) << i << ": its square image kept square";
            EXPECT_EQ(value(splash, kEffectsResize), -300) << i;
            EXPECT_EQ(layer_index_of(splash), kLayerCollisions) << i;
        }
        EXPECT_EQ(thrown[2]->get_y(), 2 * 72 + 100 - 24 + d[8]);
        EXPECT_EQ(thrown[2]->get_x(), 700 - 24 + d[9]);
        EXPECT_EQ(thrown[2]->get_frame(), 12);
        EXPECT_EQ(thrown[2]->get_width(), 100);
        EXPECT_EQ(thrown[2]->get_height(), 100);
        EXPECT_EQ(value(*thrown[2], kEffectsVariable), 1);
        EXPECT_EQ(layer_index_of(*thrown[2]), kLayerCollisions);
    }
}

}  // namespace mountain_shaft_test
