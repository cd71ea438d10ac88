/*
 * Checks four emitters that act on their surroundings: a ground wave that follows the terrain, a
 * lightning bolt that probes for walls, an implosion and a charge blast. A test sets an emitter's
 * values by hand, runs one update and reads both the changed values and the effects or hit boxes
 * it made. Because made() gathers the objects of the current tick, cases are parted by next_tick,
 * and their sprites are destroyed so that they cannot disturb the next case. The flash and spark
 * timers belong to no single emitter, so some tests move frame_time on themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace sensing_emitters_test {

using level_objects_test::LevelObjectsFixture;

class SensingEmitterTest : public LevelObjectsFixture {
public:
    // The play size is what the view-wide effects are measured against later. The clock starts at
    // 10, and tests that need a shared timer to run out add to it.
    SensingEmitterTest() {
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        frames.frame_time = 10;
    }
    // A solid of the list whose box is [x, x + w) by [y, y + h).
    Sprite& solid(int list, double x, double y, double w, double h) {
        Sprite& s = place(list, x, y, 2);
        s.set_width(static_cast<float>(w));
        s.set_height(static_cast<float>(h));
        return s;
    }
    // Keeps the order of made(), which the bolt tests rely on when they take the last segment as
    // the far end. Values are compared exactly, so v must be a number the code stores unrounded.
    std::vector<Sprite*> made_where(int list, int k, double v) const {
        std::vector<Sprite*> out;
        for (Sprite* s : made(list)) {
            if (value(*s, k) == v) out.push_back(s);
        }
        return out;
    }
    std::vector<Sprite*> segments() const { return made_where(kEffectsList, kEffectsType, kExpiringMarkerEffect); }
    std::vector<Sprite*> hit_boxes() const { return made_where(kRandomsList, kRandomsType, 0); }
};

// ---------------------------------------------------------------------------
// Ground wave.

// A wave 32 pixels square at (500, 400), its foot at 432, ready to climb.
class GroundWaveTest : public SensingEmitterTest {
public:
    // Leaves the speed as emitter() makes it; a test that wants the wave to run sets
    // kRandomsValue3 itself.
    Sprite& wave() {
        Sprite& w = emitter(11, 500, 400);
        set_value(w, kRandomsXY, 1);  // past its first tick
        // Steps are climbed from 3 on; a wave starting at 0 merely counts to 1 in its first tick
        // and stays level.
        set_value(w, kRandomsValue12, 3);
        // The life of the wave. One given 2 is gone after its third update, so 100 keeps age out
        // of these tests.
        set_value(w, kRandomsValue6, 100);
        return w;
    }
};

TEST_F(GroundWaveTest, ClimbsStepsAndDropsLedgesWithinItsLimitsAndDiesBeyondThem) {
    struct Case {
        const char* what;
        int list;
        double top;  // of the solid under or beside the wave
        double y_after;
        bool dies;
    };
    // The foot is 32 below the wave's y, so y_after is the top less 32: a step of 28 has its top
    // at 404 and gives 372. Past the limits of 28 up and 62 down the wave is still moved, to 371
    // or 463, and destroyed in the same update.
    const Case cases[] = {
        {"a step of 28 pixels", kObstacleList, 432 - 28, 372, false},
        {"a step of 29 pixels", kObstacleList, 432 - 29, 371, true},
        {"a ledge 62 pixels down", kObstacleList, 432 + 62, 462, false},
        {"a ledge 63 pixels down", kObstacleList, 432 + 63, 463, true},
        {"a platform 10 pixels down", kPlatformList, 432 + 10, 410, false},
        {"level ground", kObstacleList, 432, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& w = wave();
        Sprite& ground = solid(c.list, 500, c.top, 32, 200);
        update_ground_wave(frames, w);
        EXPECT_EQ(w.exact_y, c.y_after);
        EXPECT_EQ(destroyed(w), c.dies);
        // The next case puts its own ground in the same place, and a leftover solid would be found
        // as well.
        ground.destroy();
        w.destroy();
        next_tick();
    }
}

TEST_F(GroundWaveTest, RunsAlongTheGroundOnlyOnceItsStepsAreReady) {
    solid(kObstacleList, 0, 432, 2000, 100);
    // At x 520 the wave reaches to 552 and so overlaps this step, which begins at 540. That makes
    // the first update a real test of not climbing, and the second one then lifts the foot from
    // 432 to 422.
    solid(kObstacleList, 540, 422, 200, 10);  // a step of 10 pixels ahead
    Sprite& w = wave();
    set_value(w, kRandomsValue3, 20 * 60);   // 20 pixels a tick
    set_value(w, kRandomsValue12, 0);
    update_ground_wave(frames, w);
    EXPECT_EQ(w.exact_x, 520);
    EXPECT_EQ(w.exact_y, 400);  // moved into the step without climbing it
    EXPECT_EQ(value(w, kRandomsValue12), 1);
    set_value(w, kRandomsValue12, 3);
    update_ground_wave(frames, w);
    EXPECT_EQ(w.exact_x, 540);
    EXPECT_EQ(w.exact_y, 390);
    EXPECT_FALSE(destroyed(w));
}

TEST_F(GroundWaveTest, SettlesOnTheGroundUnlessItsTimerOrTenthValueRuns) {
    solid(kObstacleList, 0, 420, 2000, 100);
    Sprite& settling = wave();
    // A timer of 0 makes the wave settle. Its foot at 432 is 12 pixels deep in ground whose top is
    // 420, so it rises from 400 to 388.
    set_value(settling, kRandomsValue1, 0);
    update_ground_wave(frames, settling);
    EXPECT_EQ(settling.exact_y, 388);  // lifted out of the ground, its foot on it
    Sprite& marked = wave();
    set_value(marked, kRandomsValue1, 0);
    // The one difference from the settling wave. With it set, the wave stays 12 pixels deep in the
    // ground.
    set_value(marked, kRandomsValue11, 1);
    update_ground_wave(frames, marked);
    EXPECT_EQ(marked.exact_y, 400);
    Sprite& falling = emitter(11, 500, 200);
    set_value(falling, kRandomsValue1, 0);
    set_value(falling, kRandomsValue6, 100);
    update_ground_wave(frames, falling);
    // 200 + 129 = 329 puts the foot at 361, which is 59 pixels short of the ground at 420.
    EXPECT_EQ(falling.exact_y, 329);  // at most 129 pixels down: still above the ground
}

// The fifth number of the text chooses the frame of the blast, and the frame decides what comes
// with it: 59 brings one kind of puff, 67 another puff and two sparks, 40 neither. A text of one
// character or none is replaced by a full one ending in 59.
TEST_F(GroundWaveTest, EmitsItsFramePuffsSparksAndPlayerHitBoxes) {
    struct Case {
        const char* text;
        int frame;
        const char* puff;
        int sparks;
    };
    solid(kObstacleList, 0, 432, 2000, 100);
    const Case cases[] = {
        {"0", 59, "Explosion 2", 0},
        {"", 59, "Explosion 2", 0},
        {"1,2,3,4,67", 67, "Blue Puff", 2},
        {"1,2,3,4,40", 40, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sprite& w = wave();
        set_string(w, kRandomsStrString, c.text);
        set_value(w, kRandomsValue4, 4);
        set_value(w, kRandomsValue5, 2);
        set_value(w, kRandomsValue7, 12);
        update_ground_wave(frames, w);
        std::vector<Sprite*> fx = made(kEffectsList);
        // Effects come in the order puff, blast, sparks, and the index i walks along it. Without a
        // puff the blast is the first.
        ASSERT_EQ(fx.size(), (c.puff != nullptr ? 2u : 1u) + c.sparks);
        std::size_t i = 0;
        if (c.puff != nullptr) {
            const Sprite& puff = *fx[i++];
            EXPECT_TRUE(puff.is_animation(c.puff));
            EXPECT_EQ(puff.exact_y, 388);
            EXPECT_EQ(value(puff, kEffectsMoveDir), 270);
            EXPECT_TRUE(in_range(value(puff, kEffectsMoveSpeed), 1000, 1149));
            // A lower z_key draws the puff behind the wave.
            EXPECT_LT(puff.z_key, w.z_key);
        }
        const Sprite& blast = *fx[i++];
        EXPECT_EQ(blast.get_frame(), c.frame);
        EXPECT_EQ(blast.width, 128);
        EXPECT_EQ(value(blast, kEffectsResize), -400);
        EXPECT_EQ(value(blast, kEffectsSubOpacity), 1600);
        EXPECT_EQ(value(blast, kEffectsOpacity), 150);
        for (; i < fx.size(); ++i) {
            // Sparks vary at random, so ranges are checked: three frames, up to 16 pixels to
            // either side of the wave, and 48 to 303 pixels above its y.
            EXPECT_TRUE(in_range(fx[i]->get_frame(), 68, 70));
            EXPECT_TRUE(in_range(fx[i]->exact_y, 400 - 48 - 255, 400 - 48));
            EXPECT_TRUE(in_range(fx[i]->exact_x, 484, 516));
        }
        const std::vector<Sprite*> boxes = hit_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->width, 32);
        EXPECT_EQ(boxes[0]->height, 144);
        // The wave's kRandomsValue7 is handed on as the damage of the box.
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 12);
        EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
        EXPECT_EQ(boxes[0]->layer, &frames.layer(2));
        EXPECT_EQ(value(w, kRandomsValue4), 1);  // 4 spent, one tick counted
        if (std::string(c.text).size() <= 1) {
            EXPECT_EQ(string(w, kRandomsStrString), "0,0,0,0,59");
        }
        w.destroy();
        next_tick();
    }
}

TEST_F(GroundWaveTest, FirstTickFlashAndTheEnds) {
    Sprite& w = emitter(11, 500, 400);
    set_value(w, kRandomsValue6, 2);
    update_ground_wave(frames, w);
    // The first tick fills in this scale, and the flash made in the same tick already uses it: its
    // width is 62.4 cut to 62, its fading rate 520.
    EXPECT_EQ(value(w, kRandomsValue5), 1.3);
    EXPECT_EQ(w.width, 4);
    const std::vector<Sprite*> fx = made(kEffectsList);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0]->get_frame(), 12);
    EXPECT_EQ(value(*fx[0], kEffectsVariable), 1);
    EXPECT_EQ(fx[0]->width, 62);  // 32 x 1.5 x 1.3
    EXPECT_EQ(value(*fx[0], kEffectsSubOpacity), 400 * 1.3);
    EXPECT_FALSE(destroyed(w));
    update_ground_wave(frames, w);
    // No next_tick has run since the first update, so the first flash is still counted; a second
    // one would give 2.
    EXPECT_EQ(made(kEffectsList).size(), 1u);  // no second flash
    update_ground_wave(frames, w);
    EXPECT_TRUE(destroyed(w));  // its life ran out

    struct Case {
        const char* what;
        double cutscene, move1, stop;
        bool dies;
    };
    // Gives the waves level ground, so that a missing floor cannot be what ends them.
    solid(kObstacleList, 0, 432, 2000, 100);
    // A scene ends the wave even while the player may move. Being stopped ends it only when
    // kMotherMove1 is 0 as well, and a 0 there does no harm by itself.
    const Case player_cases[] = {
        {"a scene runs", 1, 1, 0, true},
        {"the player is stopped", 0, 0, 1, true},
        {"the player moves while stopped", 0, 1, 1, false},
        {"the player stands", 0, 0, 0, false},
    };
    for (const Case& c : player_cases) {
        SCOPED_TRACE(c.what);
        Sprite& player = player_controller(frames);
        set_value(player, kMotherCutscene, c.cutscene);
        set_value(player, kMotherMove1, c.move1);
        set_value(player, kMotherStop, c.stop);
        Sprite& live = wave();
        update_ground_wave(frames, live);
        EXPECT_EQ(destroyed(live), c.dies);
        live.destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Lightning bolt: from (100, 400) toward the player's centre at (900, 400).

class LightningBoltTest : public SensingEmitterTest {
public:
    // The player's position is at the feet, so a height of 32 and y 416 put the centre at 400,
    // level with the bolt. The line of aim is then horizontal, and distances along it can be read
    // from x alone.
    LightningBoltTest() {
        player_controller(frames).set_height(32);
        player_controller(frames).set_position(900, 416);
    }
    // A bolt that is past its first tick (2), aims at the player (-1), makes no view flash
    // (kRandomsValue12) and has life left (100). The tests change one of these at a time.
    Sprite& bolt(double stops_at = 0) {
        Sprite& b = emitter(13, 100, 400);
        set_value(b, kRandomsSet, 2);
        set_value(b, kRandomsValue3, -1);
        set_value(b, kRandomsValue12, 1);
        set_value(b, kRandomsDirectional, 100);
        set_value(b, kRandomsDamageType, stops_at);
        return b;
    }
};

TEST_F(LightningBoltTest, StopsAtTheFirstBlockingProbeAndItsLastSegmentReachesTheEnd) {
    solid(kObstacleList, 300, 300, 32, 200);
    // A second wall behind the first shows that the probing ends at the nearest one.
    solid(kObstacleList, 500, 300, 32, 200);
    Sprite& b = bolt();
    set_value(b, kRandomsValue4, 7);
    update_lightning_bolt(frames, b);
    EXPECT_EQ(value(b, kRandomsValue6), 900);
    EXPECT_EQ(value(b, kRandomsValue7), 400);
    // The 25th probe, at 300, is the first to touch the wall.
    EXPECT_EQ(value(b, kRandomsValue8), 300);
    // Probes lie 8 pixels apart: 100 + 25 x 8 = 300, the left edge of the nearer wall.
    EXPECT_EQ(value(b, kRandomsValue9), 400);
    // One segment at each of the steps 1, 5, ... 25.
    const std::vector<Sprite*> segs = segments();
    ASSERT_EQ(segs.size(), 7u);
    for (const Sprite* s : segs) {
        EXPECT_EQ(value(*s, kEffectsVariable), kMarkerEnded);
        EXPECT_TRUE(in_range(s->get_frame(), 99, 100));
        EXPECT_LT(s->z_key, b.z_key);
    }
    const Sprite& last = *segs.back();
    const double dx = 300 - last.exact_x;
    const double dy = 400 - last.exact_y;
    // The last segment takes its width and angle from the end point, so that it closes the gap to
    // the wall whatever the random bends before it were.
    EXPECT_NEAR(last.get_scaled_width(), std::hypot(dx, dy), 0.01);
    EXPECT_NEAR(last.exact_x + last.width * cos_degrees(last.get_angle()), 300, 1);
    EXPECT_NEAR(last.exact_y + last.width * sin_degrees(last.get_angle()), 400, 1);
    // Each segment starts 30 pixels along the one before, truncated.
    for (std::size_t i = 1; i < segs.size(); ++i) {
        const double a = segs[i - 1]->get_angle();
        EXPECT_EQ(segs[i]->exact_x, std::trunc(segs[i - 1]->exact_x + 30 * cos_degrees(a)));
        EXPECT_EQ(segs[i]->exact_y, std::trunc(segs[i - 1]->exact_y + 30 * sin_degrees(a)));
    }
    const std::vector<Sprite*> boxes = hit_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box spans the straight line from the bolt at 100 to its end at 300, not the bent path of
    // the segments.
    EXPECT_EQ(boxes[0]->width, 200);
    EXPECT_EQ(boxes[0]->height, 16);
    EXPECT_EQ(boxes[0]->get_angle(), 0);
    EXPECT_EQ(boxes[0]->layer, &frames.layer(3));
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 7);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
}

TEST_F(LightningBoltTest, WithNothingInTheWayItEndsWhereItsLastSegmentEnded) {
    Sprite& b = bolt();
    // This value asks for another kind of box than kRandomsValue4 does: 32 pixels high instead of
    // 16, and with its own settings in the values checked below.
    set_value(b, kRandomsValue5, 9);
    update_lightning_bolt(frames, b);
    const std::vector<Sprite*> segs = segments();
    ASSERT_EQ(segs.size(), 40u);  // steps 1, 5, ... 157 of 160
    const Sprite& last = *segs.back();
    const double a = last.get_angle();
    // When no probe hits, the end is 30 pixels along the last segment's own angle. It is not the
    // aimed point, which merely gives the bolt its direction.
    EXPECT_EQ(value(b, kRandomsValue8), last.exact_x + 30 * cos_degrees(a));
    EXPECT_EQ(value(b, kRandomsValue9), last.exact_y + 30 * sin_degrees(a));
    const std::vector<Sprite*> boxes = hit_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const Sprite& box = *boxes[0];
    EXPECT_EQ(box.height, 32);
    EXPECT_EQ(value(box, kRandomsValue2), 9);
    EXPECT_EQ(value(box, kRandomsValue3), 0);
    EXPECT_EQ(value(box, kRandomsValue4), 20);
    EXPECT_EQ(value(box, kRandomsDamageType), 8);
    const double dx = value(b, kRandomsValue8) - 100;
    const double dy = value(b, kRandomsValue9) - 400;
    EXPECT_NEAR(box.get_scaled_width(), std::hypot(dx, dy), 0.01);
}

// Type 0 is stopped by obstacles, type 1 passes through them. A platform stops both, and a solid
// block stops type 1 unless it is tagged as a pound floor.
TEST_F(LightningBoltTest, WhatStopsTheBoltDependsOnItsDamageType) {
    struct Case {
        const char* what;
        double stops_at;
        int list;
        double tag;
        bool stops;
    };
    const Case cases[] = {
        {"an obstacle stops a bolt of type 0", 0, kObstacleList, 0, true},
        {"an obstacle lets a bolt of type 1 through", 1, kObstacleList, 0, false},
        {"a pound floor, an obstacle too, stops a bolt of type 0", 0, kSolidBlockList, kSolidBlockPoundFloor, true},
        {"a solid block stops a bolt of type 1", 1, kSolidBlockList, 0, true},
        {"a pound floor lets a bolt of type 1 through", 1, kSolidBlockList, kSolidBlockPoundFloor, false},
        {"a platform stops a bolt of type 0", 0, kPlatformList, 0, true},
        {"a platform stops a bolt of type 1", 1, kPlatformList, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& wall = solid(c.list, 300, 300, 32, 200);
        set_value(wall, kSolidBlockTag, c.tag);
        Sprite& b = bolt(c.stops_at);
        update_lightning_bolt(frames, b);
        // A stopped bolt ends exactly at the wall's edge, x 300. One that passes gets its end from
        // its last segment, far beyond the wall.
        EXPECT_EQ(value(b, kRandomsValue8) == 300, c.stops);
        wall.destroy();
        b.destroy();
        next_tick();
    }
}

TEST_F(LightningBoltTest, AimsAtItsNpcAndKeepsTheLastPointWhenItIsGone) {
    Sprite& npc = place(kNpcList, 700, 300);
    set_value(npc, kNpcId, 44);
    Sprite& b = bolt();
    set_value(b, kRandomsValue3, 44);
    update_lightning_bolt(frames, b);
    EXPECT_EQ(value(b, kRandomsValue6), 700);
    // 300 - 16 = 284, the bolt being 32 pixels high.
    EXPECT_EQ(value(b, kRandomsValue7), 284);  // raised by half the bolt's own height
    // The bolt still asks for id 44 but finds nobody. It must keep its stored point and not turn
    // to the player at (900, 400).
    npc.destroy();
    next_tick();
    update_lightning_bolt(frames, b);
    EXPECT_EQ(value(b, kRandomsValue6), 700);
    EXPECT_EQ(value(b, kRandomsValue7), 284);
}

// The bolt ends when its life is above -10 and at most 0. At -10 or lower it lives on, so a life
// set that low does not end it here.
TEST_F(LightningBoltTest, ItsLifeEndsItOnlyBetweenMinusTenAndZero) {
    const struct {
        double life;
        bool ends;
    } cases[] = {{0.5, false}, {0, true}, {-9.5, true}, {-10, false}, {-20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        Sprite& b = bolt();
        set_value(b, kRandomsDirectional, c.life);
        update_lightning_bolt(frames, b);
        EXPECT_EQ(destroyed(b), c.ends);
        b.destroy();
        next_tick();
    }
}

TEST_F(LightningBoltTest, FlashesTheViewOnItsFirstTickUnlessTold) {
    // The first-tick mark goes from 1 to 2 whether or not the flash is held back, so the flash has
    // one chance.
    for (const double quiet : {0.0, 1.0}) {
        Sprite& b = bolt();
        set_value(b, kRandomsSet, 1);
        set_value(b, kRandomsValue12, quiet);
        update_lightning_bolt(frames, b);
        EXPECT_EQ(value(b, kRandomsSet), 2);
        const std::vector<Sprite*> overlays = made_where(kEffectsList, kEffectsType, kEffectViewOverlay);
        ASSERT_EQ(overlays.size(), quiet == 0 ? 1u : 0u);
        if (quiet == 0) {
            EXPECT_EQ(overlays[0]->layer, &frames.layer(8));
            EXPECT_EQ(overlays[0]->width, 1280);
            EXPECT_EQ(overlays[0]->height, 720);
            EXPECT_EQ(overlays[0]->get_frame(), 23);
            EXPECT_EQ(value(*overlays[0], kEffectsOpacity), 50);
        }
        b.destroy();
        next_tick();
    }
}

TEST_F(LightningBoltTest, TwoBoltsShareTheirFlashAndSparkTimers) {
    // Flashes and sparks carry no type of their own here; they are told from the segments by a
    // resize of -1600 and a move speed of -2400.
    auto flashes = [&] { return made_where(kEffectsList, kEffectsResize, -1600).size(); };
    auto sparks = [&] { return made_where(kEffectsList, kEffectsMoveSpeed, -2400).size(); };
    Sprite& a = bolt();
    Sprite& b = bolt();
    update_lightning_bolt(frames, a);
    update_lightning_bolt(frames, b);
    // The first bolt starts both timers, so the second, updated in the same tick, finds them
    // running and adds neither flash nor spark.
    EXPECT_EQ(flashes(), 1u);
    EXPECT_EQ(sparks(), 1u);
    const Sprite& spark = *made_where(kEffectsList, kEffectsMoveSpeed, -2400)[0];
    EXPECT_TRUE(in_range(spark.exact_x, value(a, kRandomsValue8) - 8, value(a, kRandomsValue8) + 8));  // about the end
    next_tick();
    frames.frame_time += 0.06;  // the sparks' period, not the flashes'
    update_lightning_bolt(frames, a);
    update_lightning_bolt(frames, b);
    EXPECT_EQ(flashes(), 0u);
    EXPECT_EQ(sparks(), 1u);
}

// ---------------------------------------------------------------------------
// Implosion and charge blast.

TEST_F(SensingEmitterTest, AnImplosionDrawsStreaksInwardAndEndsInAFlashTowardTheLastOne) {
    Sprite& e = emitter(16, 500, 400);
    set_value(e, kRandomsValue3, 2);
    // One below the threshold: the first tick makes it 4, the streaks are made, and 4 - 6 = -2
    // remains.
    set_value(e, kRandomsValue4, 3);
    update_implosion(frames, e);
    EXPECT_EQ(value(e, kRandomsValue4), -2);  // paced by 6 after emitting at 4
    EXPECT_EQ(value(camera(frames), kScrollShake), 1);
    const std::vector<Sprite*> fx = made(kEffectsList);
    ASSERT_EQ(fx.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const double toward = value(*fx[i], kEffectsMoveDir);
        // Streaks fly toward the emitter, so the opposite direction leads back to where they
        // started: 256 pixels away, on an arc above it.
        const double from = toward + 180;
        EXPECT_TRUE(in_range(from, -155, -45));
        EXPECT_NEAR(fx[i]->exact_x, std::trunc(500 + 256 * cos_degrees(from)), 0);
        EXPECT_NEAR(fx[i]->exact_y, std::trunc(400 + 256 * sin_degrees(from)), 0);
        EXPECT_LT(fx[i]->z_key, e.z_key);
    }
    // The counter keeps the angle of the last streak made, and the closing flash reads it from
    // there.
    EXPECT_EQ(global(frames, kGlobalCounter), value(*fx[1], kEffectsMoveDir) + 180);
    EXPECT_EQ(value(*fx[2], kEffectsMoveSpeed), 30);  // the glow, behind the emitter
    EXPECT_LT(fx[2]->z_key, e.z_key);
    EXPECT_FALSE(destroyed(e));
    next_tick();

    // Replaces the random angle by straight up, which gives the flash an exact place: x stays 500
    // and y is 400 - 256 = 144.
    set_global(frames, kGlobalCounter, -90);
    update_implosion(frames, e);
    EXPECT_TRUE(destroyed(e));
    const std::vector<Sprite*> end = made(kEffectsList);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0]->exact_x, 500);
    EXPECT_EQ(end[0]->exact_y, 400 - 256);
    EXPECT_EQ(end[0]->get_frame(), 7);
    EXPECT_EQ(value(*end[1], kEffectsType), 16);
    EXPECT_EQ(layer_index_of(*end[1]), kLayerText);
    EXPECT_EQ(end[1]->width, 1280);
}

TEST_F(SensingEmitterTest, AChargeSparksFor15UnitsThenReleasesItsBlast) {
    Sprite& a = emitter(18, 500, 400);
    Sprite& b = emitter(18, 600, 400);
    a.set_angle(90);
    set_value(a, kRandomsValue3, 2);
    set_value(a, kRandomsValue6, 33);
    update_charge_blast(frames, a);
    update_charge_blast(frames, b);
    // The second charge had no scale or kRandomsValue4 given, and its update fills in 1 and 50.
    // The first keeps the 2 it was given.
    EXPECT_EQ(value(b, kRandomsValue3), 1);
    EXPECT_EQ(value(b, kRandomsValue4), 50);
    // One spark for both: they share the timer.
    std::vector<Sprite*> sparks = made(kEffectsList);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->get_frame(), 18);
    // The 2 is the scale of the charge updated first; a spark from the other, with scale 1, would
    // be 422 wide.
    EXPECT_EQ(sparks[0]->width, 722);  // a new effect's 122 pixels + 300 x 2
    // Upward angles from -155 to -25, read back as 205 to 335 because the sprite reports them
    // within a full turn.
    EXPECT_TRUE(in_range(sparks[0]->get_angle(), 360 - 155, 360 - 25));
    next_tick();

    // Lets the shared spark timer run out, so that the missing spark below is due to the release
    // and not to the timer.
    frames.frame_time += 1;
    set_value(a, kRandomsValue1, 15);
    update_charge_blast(frames, a);
    EXPECT_TRUE(destroyed(a));
    // The release sets the age from 15 to 20 in the same update.
    EXPECT_EQ(value(a, kRandomsValue1), 20);
    EXPECT_EQ(value(camera(frames), kScrollShake), 4);
    const std::vector<Sprite*> blasts = made_where(kEffectsList, kEffectsType, 34);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_FALSE(blasts[0]->is_visible());
    // The blast starts hidden and takes over the charge's own settings: 33 from kRandomsValue6,
    // the scale 2 and the angle 90.
    EXPECT_EQ(value(*blasts[0], kEffectsVariable), 33);
    EXPECT_EQ(value(*blasts[0], kEffectsVariable5), 2);
    EXPECT_EQ(value(*blasts[0], kEffectsDeath), -50);
    EXPECT_EQ(blasts[0]->get_angle(), 90);
    EXPECT_EQ(made(kEffectsList).size(), 3u);  // the blast, its ring and its glow; no spark
}

TEST_F(SensingEmitterTest, AChargeStartedAtZeroFlashesAndSounds) {
    Sprite& e = emitter(18, 500, 400);
    // Age 0 marks the start of a charge. One left as emitter() makes it gives a spark and no
    // flash, as the test above shows.
    set_value(e, kRandomsValue1, 0);
    update_charge_blast(frames, e);
    const std::vector<Sprite*> fx = made(kEffectsList);
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[0]->get_frame(), 8);
    EXPECT_EQ(fx[0]->blend_color, (Color{255, 87, 252, 255}));
    EXPECT_EQ(value(*fx[0], kEffectsAngle), 3000);
}

}  // namespace sensing_emitters_test
