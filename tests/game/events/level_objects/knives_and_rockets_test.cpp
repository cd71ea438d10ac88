#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace knives_and_rockets_test {

using level_objects_test::LevelObjectsFixture;

class KnifeAndRocketTest : public LevelObjectsFixture {
public:
    KnifeAndRocketTest() { set_global(frames, kGlobalViewWidth, 1280); }
    Sprite& wrench_box(double x, double y) {
        Sprite& box = place(kRandomsList, x, y);
        set_value(box, kRandomsType, 0);
        set_value(box, kRandomsValue6, 102);
        return box;
    }
    // The hit boxes (Randoms of "type" 0) and emitters ("type" 5) made since
    // the last commit.
    std::vector<Sprite*> made_randoms(double type) const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsType) == type) out.push_back(r);
        }
        return out;
    }
    std::vector<double> damages() const {
        std::vector<double> out;
        for (Sprite* box : made_randoms(0)) out.push_back(value(*box, kRandomsValue2));
        return out;
    }
    // The player's centre at (x, y).
    void centre_player_at(double x, double y) {
        Sprite& player = player_controller(frames);
        player.set_position(x, y + player.get_scaled_height() / 2);
    }
};

// ---------------------------------------------------------------------------
// Thrown knives.

// A live knife drags a player hit box as wide as itself and leaves a trail;
// one with "variable6" 1 flies and trails without hurting.
TEST_F(KnifeAndRocketTest, ALiveKnifeDragsAHitBoxUnlessDisarmed) {
    for (double disarmed : {0.0, 1.0}) {
        SCOPED_TRACE(disarmed);
        Sprite& knife = effect(72, 600, 300);
        knife.set_width(48);
        set_value(knife, kEffectsVariable6, disarmed);
        update_thrown_knives(frames, knife);
        EXPECT_TRUE(knife.is_animation("Hunting Knife"));
        const std::vector<Sprite*> boxes = made_randoms(0);
        ASSERT_EQ(boxes.size(), disarmed == 0 ? 1u : 0u);
        if (!boxes.empty()) {
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 15);
            EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
            EXPECT_EQ(boxes[0]->get_scaled_width(), 48);
            EXPECT_EQ(boxes[0]->get_scaled_height(), 60);
            EXPECT_EQ(layer_index_of(*boxes[0]), kLayerCollisions);
        }
        // Two sixtieths: an after-image at once.
        EXPECT_EQ(made(kEffectsList).size(), 1u);
        EXPECT_EQ(value(knife, kEffectsVariable), 2 - 1.5);
        knife.destroy();
        next_tick();
    }
}

// A boomerang knife from 1100 pixels a second stops after 0.5 s, spinning
// against its facing, then comes on at 1000 pixels a second squared.
TEST_F(KnifeAndRocketTest, ABoomerangKnifeSlowsToAStopAndComesOn) {
    Sprite& knife = effect(72, 600, 300);
    set_value(knife, kEffectsVariable2, 1);
    set_value(knife, kEffectsMoveSpeed, 1100);
    int ticks = 0;
    while (value(knife, kEffectsVariable3) == 0 && ticks < 100) {
        update_thrown_knives(frames, knife);
        ++ticks;
        next_tick();
    }
    EXPECT_NEAR(ticks, 30, 1);
    EXPECT_EQ(value(knife, kEffectsAngle), -1100);
    EXPECT_NEAR(value(knife, kEffectsMoveSpeed), 1000.0 / 60, 1e-9);
    for (int tick = 0; tick < 60; ++tick) {
        update_thrown_knives(frames, knife);
        next_tick();
    }
    EXPECT_NEAR(value(knife, kEffectsMoveSpeed), 1000 + 1000.0 / 60, 1e-6);
}

// A knife goes once it is 64 pixels beyond the view sideways, whatever its
// height.
TEST_F(KnifeAndRocketTest, AKnifeLeavesTheViewOnlySideways) {
    reference_object(frames).set_position(1000, 0);
    struct Case {
        double x, y;
        bool removed;
    };
    const Case cases[] = {{2344, 300, true}, {2343, 300, false}, {936, 300, true},
                          {937, 300, false}, {1640, -5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Sprite& knife = effect(72, c.x, c.y);
        update_thrown_knives(frames, knife);
        EXPECT_EQ(destroyed(knife), c.removed);
        knife.destroy();
        next_tick();
    }
}

// The wrench deflects a live knife: it parries, stops hurting and trailing,
// and tumbles away on the collisions layer until its death of 100.
TEST_F(KnifeAndRocketTest, TheWrenchDeflectsAKnife) {
    Sprite& knife = effect(72, 600, 300);
    Sprite& box = wrench_box(600, 300);
    set_value(knife, kEffectsDamager, 15);
    update_thrown_knives(frames, knife);
    EXPECT_EQ(value(knife, kEffectsVariable4), 1);
    EXPECT_EQ(layer_index_of(knife), kLayerCollisions);
    EXPECT_EQ(value(knife, kEffectsDamager), 0);
    EXPECT_EQ(value(knife, kEffectsAngle), -2100);
    EXPECT_EQ(value(knife, kEffectsMoveDir), 200);
    EXPECT_EQ(value(knife, kEffectsVariable5), -900);
    EXPECT_EQ(value(knife, kEffectsMoveSpeed), -2500);
    EXPECT_EQ(value(knife, kEffectsDeath), 100);
    EXPECT_EQ(working(frames).number(kNoDeflect), 20) << "the parry";
    box.destroy();
    next_tick();
    update_thrown_knives(frames, knife);
    EXPECT_TRUE(made_randoms(0).empty());
    EXPECT_TRUE(made(kEffectsList).empty());
}

// ---------------------------------------------------------------------------
// RPG rockets.

// Close passes hurt by distance: within 30 pixels a damage-7 box, within
// 20 also a damage-10 box, which a deflected rocket no longer makes.
TEST_F(KnifeAndRocketTest, ARocketHurtsThePlayerByDistance) {
    struct Case {
        double distance, deflected;
        std::vector<double> damages;
    };
    const Case cases[] = {
        {25, 0, {7}}, {15, 0, {10, 7}}, {15, 1, {7}}, {31, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " deflected " << c.deflected);
        centre_player_at(800, 400);
        Sprite& rocket = effect(73, 800 - c.distance, 400);
        set_value(rocket, kEffectsVariable4, c.deflected);
        set_value(rocket, kEffectsVariable2, -10);  // no smoke this tick
        update_rpg_rockets(frames, rocket);
        EXPECT_EQ(damages(), c.damages);
        EXPECT_NEAR(value(rocket, kEffectsMoveSpeed), 20, 1e-9);
        rocket.destroy();
        next_tick();
    }
}

// A dud bounces off its first wall, spinning back the way it came, and
// explodes on the next.
TEST_F(KnifeAndRocketTest, ADudBouncesOnceThenExplodes) {
    Sprite& rocket = effect(73, 600, 300);
    set_value(rocket, kEffectsVariable8, 1);
    set_value(rocket, kEffectsMoveDir, 0);
    Sprite& wall = place(kObstacleList, 0, 0);
    wall.set_position(rocket.exact_x, rocket.exact_y);
    update_rpg_rockets(frames, rocket);
    EXPECT_FALSE(rocket.overlaps(wall)) << "pushed back out";
    EXPECT_LT(rocket.exact_x, 600);
    EXPECT_EQ(value(rocket, kEffectsVariable7), 0);
    EXPECT_EQ(value(rocket, kEffectsVariable8), 0);
    EXPECT_EQ(value(rocket, kEffectsAngle), 2000);
    EXPECT_EQ(value(rocket, kEffectsMoveDir), -1100);
    EXPECT_EQ(value(rocket, kEffectsMoveSpeed), -2000);
    EXPECT_EQ(value(rocket, kEffectsGravity), -550);
    std::vector<Sprite*> emitters = made_randoms(5);
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(value(*emitters[0], kRandomsValue2), 3);
    next_tick();

    wall.set_position(rocket.exact_x, rocket.exact_y);
    update_rpg_rockets(frames, rocket);
    EXPECT_EQ(value(rocket, kEffectsVariable7), 2);
    EXPECT_FALSE(rocket.is_visible());
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    emitters = made_randoms(5);
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(value(*emitters[0], kRandomsValue2), 2);
    EXPECT_EQ(emitters[0]->x, rocket.x + 8);
    EXPECT_EQ(emitters[0]->y, rocket.y - 48);
}

// The explosion lasts ten ticks, with a damage-7 box on each tick the
// player's centre is within 50 pixels.
TEST_F(KnifeAndRocketTest, TheExplosionBurnsForTenTicks) {
    centre_player_at(640, 400);
    Sprite& rocket = effect(73, 600, 400);
    set_value(rocket, kEffectsVariable7, 2);
    set_value(rocket, kEffectsVariable4, 1);
    const level_frame::Followed rocket_alive(rocket);
    int ticks = 0;
    int boxes = 0;
    while (rocket_alive.alive(frames) && ticks < 20) {
        update_rpg_rockets(frames, rocket);
        boxes += static_cast<int>(damages().size());
        for (double d : damages()) EXPECT_EQ(d, 7);
        ++ticks;
        next_tick();
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(boxes, 10);
}

// The wrench turns a live rocket away from the player, within 45 degrees,
// once.
TEST_F(KnifeAndRocketTest, TheWrenchTurnsARocketAway) {
    Sprite& player = player_controller(frames);
    player.set_position(900, 448);  // aimed at (900, 400): straight right of the rocket
    Sprite& rocket = effect(73, 600, 400);
    set_value(rocket, kEffectsMoveDir, 0);
    set_value(rocket, kEffectsVariable2, -10);
    wrench_box(600, 400);
    update_rpg_rockets(frames, rocket);
    EXPECT_EQ(value(rocket, kEffectsVariable4), 1);
    EXPECT_GE(value(rocket, kEffectsMoveDir), -225);
    EXPECT_LT(value(rocket, kEffectsMoveDir), -135);
    const double turned = value(rocket, kEffectsMoveDir);
    update_rpg_rockets(frames, rocket);
    EXPECT_EQ(value(rocket, kEffectsMoveDir), turned);
}

}  // namespace knives_and_rockets_test
