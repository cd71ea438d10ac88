/*
 * Checks boulders that orbit a cockrobin: which one they circle, the shape of the path, their
 * growth, and what they do to the player and to bombs. Most tests place a cockrobin and a rock,
 * preset the rock's phases and growth so that one tick brings it to a known point, and then look
 * for what it made or changed. Rocks start at their smallest radius and take no part in hits until
 * they are grown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "mechanics_test_support.h"

namespace orbiting_rocks_test {

using mechanics_test::MechanicsTest;

class OrbitingRockTest : public MechanicsTest {
protected:
    OrbitingRockTest() { put_player(3000, 3000); }

    Sprite& rock(int x = 500, int y = 500) {
        Sprite& r = mechanic(kKindBoulder, x, y);
        set_value(r, kObject162BoulderOrbits, 1);
        return r;
    }
    // A grown rock on the long axis of its ellipse, straight below the
    // orbit's centre: after its next phase step the orbit phase is 90 and
    // the tilt phase 180 (a tilt of exactly 90), so it stands a quarter of
    // its radius below (cx, cy - 128), at (cx, cy - 64).
    Sprite& grown_rock() {
        // The phases are set one step short of their targets: a tick adds 5 to the orbit phase and
        // 2.5 to the tilt phase.
        Sprite& r = rock();
        set_value(r, kObject162RockPuffed, 1);
        set_value(r, kObject162RockRadius, 256);
        set_value(r, kObject162RockGrowth, 1);
        set_value(r, kObject162RockOrbitPhase, 85);
        set_value(r, kObject162RockTiltPhase, 177.5);
        return r;
    }
    Sprite& cockrobin(int x, int y, double a = 0) {
        Sprite& c = place(create_N_Cockrobin, x, y);
        set_value(c, kNCockrobinValueA, a);
        return c;
    }
    void put_player_centre(int x, int y) {
        // The player's y lies half its height below its centre, so that half is added to bring the
        // centre to the y asked for.
        put_player(x, y + static_cast<int>(player().get_scaled_height() * 0.5f));
    }
    std::vector<Sprite*> player_hit_boxes() { return with_value(kRandomsList, kRandomsValue3, 2); }
};

TEST_F(OrbitingRockTest, TheNthRockCirclesTheNthCircledCockrobin) {
    cockrobin(5000, 1000, 1);  // not circled
    cockrobin(1000, 1000);
    cockrobin(3000, 1000);
    std::vector<Sprite*> rocks;
    // Four rocks share two cockrobins in turn, so rocks 0 and 2 go to x 1000 and rocks 1 and 3 to
    // x 3000; the first cockrobin, with its value at 1, is left out of the count. They start at
    // (2000, 2000), far outside both orbits. The limit of 257 is the largest radius, 256, and a
    // pixel for rounding.
    for (int i = 0; i < 4; ++i) rocks.push_back(&rock(2000, 2000));
    ticks(40);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int cx = i % 2 == 0 ? 1000 : 3000;
        EXPECT_LE(std::hypot(rocks[i]->x - cx, rocks[i]->y - (1000 - 128)), 257);
    }
}

TEST_F(OrbitingRockTest, TheOrbitIsATiltedEllipseAboveItsCockrobin) {
    cockrobin(1000, 1000);
    Sprite& r = grown_rock();
    tick();
    EXPECT_DOUBLE_EQ(r.exact_x, 1000);
    EXPECT_DOUBLE_EQ(r.exact_y, 1000 - 128 + 64);
    EXPECT_FLOAT_EQ(r.get_angle(), 180);
    EXPECT_EQ(r.blend_color, (Color{0, 0, 0, 255})) << "the shimmer at its brightest wraps to 0";
}

// The first tick lifts the radius from below to its minimum of 64. It then never shrinks and stops
// at 256, while the rock's place stays as it was because there is nothing to circle.
TEST_F(OrbitingRockTest, WithoutACockrobinARockGrowsAndSpinsInPlaceAndItsRadiusStaysWithin64To256) {
    Sprite& r = rock();
    tick();
    EXPECT_EQ(value(r, kObject162RockRadius), 64) << "held to its smallest orbit";
    EXPECT_EQ(value(r, kObject162RockPuffed), 1);
    double last = 64;
    for (int t = 0; t < 300; ++t) {
        tick();
        const double radius = value(r, kObject162RockRadius);
        EXPECT_GE(radius, last);
        EXPECT_LE(radius, 256);
        last = radius;
    }
    EXPECT_EQ(last, 256);
    EXPECT_EQ(value(r, kObject162RockGrowth), 1);
    EXPECT_EQ(r.x, 500);
    EXPECT_EQ(r.y, 500);
    EXPECT_NE(r.get_angle(), 0);
    EXPECT_EQ(value(r, kObject162BoulderGrowing), 0) << "grown to full size";
}

TEST_F(OrbitingRockTest, AGrownRockHurtsThePlayerWithin48PixelsUnlessPounding) {
    struct Case {
        int dx;
        double move1;
        bool hurts;
    };
    // The rock arrives at (1000, 936), the height of the player's centre, so dx is the whole
    // distance: 48 still hurts and 49 does not. The last case stands right on the rock, so only
    // the pounding move can spare the player.
    for (const Case c : {Case{48, 0, true}, Case{49, 0, false}, Case{0, kSmackdown, false}}) {
        SCOPED_TRACE(c.dx);
        Sprite& centre = cockrobin(1000, 1000);
        Sprite& r = grown_rock();
        put_player_centre(1000 + c.dx, 936);
        set_value(player(), kMotherMove1, c.move1);
        tick();
        EXPECT_EQ(value(r, kObject162BoulderGrowing), 0);
        const std::vector<Sprite*> boxes = player_hit_boxes();
        ASSERT_EQ(boxes.size(), c.hurts ? 1u : 0u);
        if (c.hurts) {
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        }
        // Hit boxes, rock and cockrobin are cleared so that the next case counts from zero and its
        // rock is paired with its own cockrobin.
        for (Sprite* o : instances(kRandomsList)) o->destroy();
        r.destroy();
        centre.destroy();
        frames.process_destroy_queue();
    }
}

// The player's centre is put right on the rock, so distance cannot explain the missing hit box;
// only the growth of 0.2 can.
TEST_F(OrbitingRockTest, AGrowingRockIsNotSolidAndHurtsNoOne) {
    cockrobin(1000, 1000);
    Sprite& r = grown_rock();
    set_value(r, kObject162RockGrowth, 0.2);
    put_player_centre(1000, 936);
    tick();
    EXPECT_EQ(value(r, kObject162BoulderGrowing), 1);
    EXPECT_TRUE(player_hit_boxes().empty());
}

TEST_F(OrbitingRockTest, ARestingRockCalmsTheBombsItTouchesAndFizzlesChargedBombs) {
    cockrobin(1000, 1000);
    grown_rock();
    tick();  // grown and solid at (1000, 936), turned upside down: touching from the next tick on
    Sprite& bomb = place(create_NPC, 976, 912);
    bomb.set_width(32);
    bomb.set_height(32);
    set_value(bomb, kNpcType, kThrownExplosive);
    set_value(bomb, kNpcVariable, kExplosiveBomb);
    set_value(bomb, kNpcId, 5);
    Sprite& sprite = place(create_object_100, 0, 0);
    set_value(sprite, kBombSpriteOwner, 5);
    set_value(sprite, kChargeFuse, 90);
    struct ShotCase {
        double type;
        double state;
        double state_after;
        double life_after;
    };
    // A gliding piercing shot fizzles and keeps its life. One in another state keeps that state
    // but loses its life. A shot of another type is untouched, though it lies in the same place.
    // The bomb's fuse is on a separate sprite, found through owner number 5.
    const ShotCase cases[] = {
        {kPiercingShot, kBombGliding, kBombFizzled, 30},
        {kPiercingShot, 5, 5, 0},
        {7, kBombGliding, kBombGliding, 30},  // another kind of shot
    };
    std::vector<Sprite*> shots;
    for (const ShotCase& c : cases) {
        Sprite& s = place(create_object_142, 976, 912);
        set_value(s, kObject142Type, c.type);
        set_value(s, kObject142BombState, c.state);
        set_value(s, kObject142Life, 30);
        shots.push_back(&s);
    }
    tick();
    EXPECT_EQ(value(sprite, kChargeFuse), 0);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*shots[i], kObject142BombState), cases[i].state_after);
        EXPECT_EQ(value(*shots[i], kObject142Life), cases[i].life_after);
    }
}

}  // namespace orbiting_rocks_test
