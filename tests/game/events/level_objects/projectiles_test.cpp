/*
 * Pins down how three kinds of projectile, Effects of type 53, 58 and 61, age, collide, shed
 * trails and end. A test places an Effect, writes its state into alterable values, then calls
 * either the projectile's own update routine, the dispatcher update_generic_level_objects or the
 * level-wide update_level_objects. What a routine spawns is read back through made(), which holds
 * the objects made since the last commit, so next_tick() both lists new objects and clears the
 * slate for the next case. Ages and fuses count in sixtieths of a second, and the final test
 * checks what the thunks leave behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/object89.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace projectiles_test {

using level_objects_test::LevelObjectsFixture;

// Adds to the shared fixture the two Randoms helpers these tests need, one to collect the hit
// boxes a projectile makes and one to put a blow in its way, and a way to place the player by its
// centre.
class ProjectileTest : public LevelObjectsFixture {
public:
    // Hit boxes made since the last commit: Randoms of "type" 0.
    std::vector<Sprite*> hit_boxes() const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsType) == 0) out.push_back(r);
        }
        return out;
    }
    // The kind goes into kRandomsValue6. The tests below expect 101 and 102 to act as the wrench
    // and 100 to be ignored. The box is itself a Randoms of type 0, so commit it before counting
    // with hit_boxes().
    Sprite& wrench_box(double x, double y, double kind = 101) {
        Sprite& box = place(kRandomsList, x, y);
        set_value(box, kRandomsType, 0);
        set_value(box, kRandomsValue6, kind);
        return box;
    }
    // The player controller with its centre (scaled height 96) at (x, y).
    void player_centre_at(double x, double y) { player_controller(frames).set_position(x, y + 48); }
};

// ---------------------------------------------------------------------------
// Motion: the projectiles' own groups leave it to the effect motion of the
// level-wide object update.

TEST_F(ProjectileTest, ProjectilesMoveBySpeedTimesTickLengthInTheLevelObjectUpdate) {
    // The view must contain the path of the frown shot, which is destroyed once it is 16 pixels
    // outside.
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    struct Case {
        const char* what;
        double type, variable2, speed, direction;
        double dx, dy;  // per tick of 1/60 s
    };
    // Speeds are in pixels per second and direction 90 points down the screen: 300 / 60 = 5 pixels
    // a tick to the right, 360 / 60 = 6 down.
    const Case cases[] = {
        {"rocket", 53, 0, 300, 0, 5, 0},
        {"frown shot", 58, 0, 300, 180, -5, 0},
        {"frown pellet", 61, 1, 360, 90, 0, 6},
        {"resting frown bomb", 61, 0, 0, 90, 0, 0},
    };
    for (double dt : {1.0 / 60, 1.0 / 30}) {
        frame_delta = dt;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at tick length " + std::to_string(dt));
            Sprite& e = effect(c.type, 500, 400);
            set_value(e, kEffectsVariable, 1000);  // a bomb's fuse, far from its end
            set_value(e, kEffectsVariable2, c.variable2);
            set_value(e, kEffectsMoveSpeed, c.speed);
            set_value(e, kEffectsMoveDir, c.direction);
            for (int tick = 0; tick < 2; ++tick) {
                update_level_objects(frames);
                next_tick();
            }
            // At 1/60 the scale is 2 and the rocket ends at 510; at 1/30 it is 4 and the rocket
            // ends at 520, so the distance follows time and not the number of ticks.
            const double scale = 2 * dt * 60;  // two ticks of this length
            EXPECT_DOUBLE_EQ(e.exact_x, 500 + c.dx * scale);
            EXPECT_DOUBLE_EQ(e.exact_y, 400 + c.dy * scale);
            EXPECT_FALSE(destroyed(e));
            e.destroy();
            // The last next_tick() of the loop has listed the trails shed on the way, so walking
            // the list reaches them too. Instance numbers start at 1.
            ObjectList& effects = frames.list(kEffectsList);
            for (int i = 1; i <= effects.instance_count(); ++i) effects.instance(i)->destroy();
            next_tick();
        }
    }
}

// ---------------------------------------------------------------------------
// Rockets.

// A rocket's age counts in sixtieths of a second whatever the tick length:
// it passes through solids for 20/60 s, then bursts on them.
TEST_F(ProjectileTest, ARocketIsArmedAfterTwentySixtiethsWhateverTheTickLength) {
    struct Case {
        double dt;
        int bursting_tick;  // the first tick with an age of 20 or more
    };
    // The age grows by 60 x dt a tick. At 1/64 that is 0.9375, giving 19.6875 after 21 ticks and
    // 20.625 after 22; at 1/4 it is 15, giving 30 after 2. These tick lengths are powers of two,
    // so the sums are exact in binary and the bursting tick cannot shift by rounding.
    const Case cases[] = {{1.0 / 64, 22}, {1.0 / 32, 11}, {1.0 / 16, 6}, {1.0 / 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tick length " + std::to_string(c.dt));
        frame_delta = c.dt;
        Sprite& rocket = effect(53, 500, 400);
        set_value(rocket, kEffectsMoveSpeed, 300);
        // The wall overlaps the rocket from the first tick and the routine does not move the
        // rocket, so its age alone decides when it bursts.
        Sprite& wall = place(kObstacleList, 490, 390);
        for (int tick = 1; tick <= c.bursting_tick; ++tick) {
            update_deflectable_rockets(frames, rocket);
            // Checked on each tick, so a burst that comes too early fails as well as one that
            // comes too late.
            EXPECT_EQ(destroyed(rocket), tick == c.bursting_tick) << tick;
        }
        EXPECT_EQ(value(rocket, kEffectsAngle), 450);  // spin = speed x 1.5
        // The counter gives the puffs their directions: it starts at 45, is raised by 90 after
        // each of the four puffs, and so ends at 405, one step past the last direction of 315.
        EXPECT_EQ(global(frames, kGlobalCounter), 45 + 4 * 90);
        // Four puffs and the explosion at the rocket, through the spawner.
        std::vector<Sprite*> smoke;
        // The rocket has also shed trails while it aged, so the puffs are picked out by animation
        // name.
        for (Sprite* e : made(kEffectsList)) {
            if (e->get_animation_name() == "Smoke 1") smoke.push_back(e);
        }
        ASSERT_EQ(smoke.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(value(*smoke[i], kEffectsMoveDir), 45 + 90.0 * static_cast<double>(i));
            EXPECT_EQ(value(*smoke[i], kEffectsMoveSpeed), 450);
            EXPECT_EQ(value(*smoke[i], kEffectsSlowDown), 1200);
            EXPECT_EQ(smoke[i]->exact_x, 500);
        }
        // The explosion is spawned after the puffs, which makes it the last object made.
        EXPECT_EQ(made(kEffectsList).back()->get_animation_name(), "Explosion 2");
        wall.destroy();
        next_tick();
    }
}

TEST_F(ProjectileTest, ARocketLeavesATrailEveryThreeSixtieths) {
    Sprite& rocket = effect(53, 500, 400);
    // There is no commit between the calls, so made() gathers the trails of all twelve: they fall
    // on ticks 3, 6, 9 and 12.
    for (int tick = 1; tick <= 12; ++tick) update_deflectable_rockets(frames, rocket);
    const std::vector<Sprite*> trail = made(kEffectsList);
    ASSERT_EQ(trail.size(), 4u);
    for (Sprite* t : trail) {
        EXPECT_EQ(t->get_frame(), 75);
        EXPECT_EQ(value(*t, kEffectsResize), -200);
        // The trail is scattered around the rocket, so the test bounds its offset instead of
        // fixing a position.
        EXPECT_LE(std::abs(t->exact_x - 500), 5);
        EXPECT_LE(std::abs(t->exact_y - 400), 5);
        EXPECT_EQ(t->layer, &frames.layer(2));
    }
}

// A rocket that meets no solid goes once it is beyond the frame by more than
// a view and heading on outward; one that may still come back stays.
TEST_F(ProjectileTest, ARocketGoesOnlyWhenItCanNeverComeBack) {
    // With a view of 1280 by 720 the limits lie at x -1280 and 3280, and at y -720 and 1720. A
    // rocket exactly on a limit stays.
    frames.frame_width = 2000;
    frames.frame_height = 1000;
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    struct Case {
        const char* what;
        double x, y, dir, speed;
        bool gone;
    };
    // Leaving takes both a position past a limit and a heading that does not lead back. Direction
    // 90 keeps x as it is, so at x 3281 the rocket goes; 135 has a leftward part, so it stays. A
    // speed of 0 or below keeps the rocket whatever its direction.
    const Case cases[] = {
        {"beyond the right, heading right", 3281, 500, 0, 300, true},
        {"beyond the right, heading up", 3281, 500, 90, 300, true},
        {"beyond the right by a view only", 3280, 500, 0, 300, false},
        {"beyond the right, heading back", 3281, 500, 180, 300, false},
        {"beyond the right, heading back at a slant", 3281, 500, 135, 300, false},
        {"beyond the left, heading left", -1281, 500, 180, 300, true},
        {"beyond the left, heading back", -1281, 500, 0, 300, false},
        {"below, heading down", 1000, 1721, 90, 300, true},
        {"below, heading back", 1000, 1721, 270, 300, false},
        {"above, heading up", 1000, -721, 270, 300, true},
        {"above by a view only", 1000, -720, 270, 300, false},
        {"beyond the right, not moving", 3281, 500, 0, 0, false},
        {"beyond the right, thrown (movespeed below 0)", 3281, 500, 0, -300, false},
        {"inside the frame", 1000, 500, 0, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& rocket = effect(53, c.x, c.y);
        set_value(rocket, kEffectsMoveDir, c.dir);
        set_value(rocket, kEffectsMoveSpeed, c.speed);
        set_value(rocket, kEffectsVariable2, 3);  // its trail is due
        // Taken before the update, so that an unchanged size afterwards means no trail was made in
        // that call.
        const std::size_t made_before = made(kEffectsList).size();
        update_deflectable_rockets(frames, rocket);
        EXPECT_EQ(destroyed(rocket), c.gone);
        // A rocket that goes leaves no trail.
        EXPECT_EQ(made(kEffectsList).size() == made_before, c.gone);
        next_tick();
    }
}

TEST_F(ProjectileTest, AnEnemyRocketNearThePlayerHitsItOnEveryTick) {
    struct Case {
        double x, y;
        bool hits;
    };
    // The player's centre is at (500, 400): within 32 across and 50 up or down.
    const Case cases[] = {{520, 430, true}, {532, 450, true}, {468, 350, true},
                          {533, 400, false}, {500, 451, false}, {467, 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        player_centre_at(500, 400);
        Sprite& rocket = effect(53, c.x, c.y);
        update_deflectable_rockets(frames, rocket);
        // The second call shows that a hit starts no pause: two updates make two boxes.
        update_deflectable_rockets(frames, rocket);
        const std::vector<Sprite*> boxes = hit_boxes();
        ASSERT_EQ(boxes.size(), c.hits ? 2u : 0u);
        for (Sprite* box : boxes) {
            // The box is centred on the player and not on the rocket, so it lands even when the
            // rocket is at the edge of its reach.
            EXPECT_EQ(box->exact_x, 500);
            EXPECT_EQ(box->exact_y, 400);
            EXPECT_EQ(box->width, 8);
            EXPECT_EQ(box->height, 8);
            EXPECT_EQ(value(*box, kRandomsValue2), 10);
            EXPECT_EQ(value(*box, kRandomsValue3), 2);
            EXPECT_EQ(box->layer, &frames.layer(2));
        }
        // Hitting the player does not use the rocket up.
        EXPECT_FALSE(destroyed(rocket));
        rocket.destroy();
        next_tick();
    }
}

TEST_F(ProjectileTest, TheWrenchTurnsARocketAgainstTheEnemiesOnce) {
    // Keeps the player out of reach, so that no box made for the player mixes with the one counted
    // at the end.
    player_centre_at(3000, 3000);
    Sprite& rocket = effect(53, 500, 400);
    set_value(rocket, kEffectsMoveDir, 10);
    set_value(rocket, kEffectsMoveSpeed, 400);
    Sprite& blunt = wrench_box(505, 405, 100);  // a bomb's box: not the wrench
    update_deflectable_rockets(frames, rocket);
    EXPECT_EQ(value(rocket, kEffectsVariable3), 0);
    // The box must be gone and the removal committed before the wrench's box is placed, or two
    // boxes would touch the rocket at once.
    blunt.destroy();
    next_tick();

    wrench_box(505, 405, 102);
    update_deflectable_rockets(frames, rocket);
    EXPECT_EQ(value(rocket, kEffectsVariable3), 1);
    // Turning takes 180 from the direction, 10 - 180 = -170, without wrapping it into 0 to 359,
    // and multiplies the speed by 1.5, 400 x 1.5 = 600.
    EXPECT_EQ(value(rocket, kEffectsMoveDir), -170);
    EXPECT_EQ(value(rocket, kEffectsMoveSpeed), 600);
    // Moves the wrench's box out of made(), where hit_boxes() would count it. The box stays in the
    // level and still touches the rocket on the next update.
    next_tick();

    // Owned by the player: an enemy hit box each tick, and the wrench again does nothing.
    update_deflectable_rockets(frames, rocket);
    // A second turn would have given -350 and a speed of 900.
    EXPECT_EQ(value(rocket, kEffectsMoveDir), -170);
    EXPECT_EQ(value(rocket, kEffectsMoveSpeed), 600);
    const std::vector<Sprite*> boxes = hit_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->width, 64);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 60);
    // This value is 0 for the turned rocket's box and 2 in the boxes made against the player.
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), 0);
    EXPECT_EQ(value(*boxes[0], kRandomsDamageType), 9);
}

// The dispatcher runs each rocket and bomb once per tick, although their
// spawns select the whole Effects list in the middle of its pass.
TEST_F(ProjectileTest, EveryProjectileRunsOncePerPassOfTheDispatcher) {
    Sprite& first = effect(53, 500, 400);
    Sprite& second = effect(53, 700, 400);
    Sprite& bomb = effect(61, 900, 400);
    set_value(bomb, kEffectsVariable, 100);
    // A moving bomb burns one sixtieth a tick, hence 94 after six ticks. At speed 0 it would burn
    // two and stand at 88.
    set_value(bomb, kEffectsMoveSpeed, 10);
    // The rockets shed on ticks 3 and 6 and the bomb on ticks 1, 3 and 6, so the list ends with 3
    // projectiles, 4 trails and 6 pieces from the bomb, 13 in all. A projectile run twice in a
    // pass would upset both this count and the ages.
    for (int tick = 1; tick <= 6; ++tick) {
        update_generic_level_objects(frames);
        next_tick();
    }
    EXPECT_EQ(value(first, kEffectsVariable), 6);
    EXPECT_EQ(value(second, kEffectsVariable), 6);
    EXPECT_EQ(value(bomb, kEffectsVariable), 94);
    // Spawning in the middle of the pass saves selections; a stack back at 0 shows that each save
    // was undone.
    EXPECT_EQ(frames.selection_stack.top(), 0u);
    // Two trails for each rocket, and the bomb's debris and smoke.
    EXPECT_EQ(frames.list(kEffectsList).instance_count(), 3 + 2 + 2 + 3 + 3);
}

// ---------------------------------------------------------------------------
// Frown Shots.

TEST_F(ProjectileTest, AFrownShotGoesSixteenPixelsBeyondTheView) {
    // The reference object stands at the view's top left corner, so the view spans x 100 to 1380
    // and y 50 to 770.
    reference_object(frames).set_position(100, 50);
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    struct Case {
        double x, y;
        bool gone;
    };
    // The kept area is half open: x 1396 and y 786 are already out, while x 84 and y 34 are still
    // in and 83.9 and 33.5 are not.
    const Case cases[] = {
        {100 + 1280 + 16, 300, true}, {100 + 1280 + 15.9, 300, false}, {100 - 16, 300, false},
        {100 - 16.1, 300, true},      {600, 50 + 720 + 16, true},      {600, 50 - 16, false},
        {600, 50 - 16.5, true},
    };
    std::vector<Sprite*> shots;
    for (const Case& c : cases) shots.push_back(&effect(58, c.x, c.y));
    update_generic_level_objects(frames);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(destroyed(*shots[i]), cases[i].gone) << cases[i].x << ", " << cases[i].y;
    }
}

TEST_F(ProjectileTest, AFrownShotDropsAFadingImageEveryFiveSixtieths) {
    Sprite& shot = effect(58, 500, 400, 3);
    std::vector<int> ticks;
    // Sixteen ticks tell the schedule of 1, 5, 10, 15 from one that counts five ticks from the
    // first image, which would give 1, 6, 11, 16.
    for (int tick = 1; tick <= 16; ++tick) {
        update_generic_level_objects(frames);
        for (Sprite* trail : made(kEffectsList)) {
            ticks.push_back(tick);
            EXPECT_EQ(trail->get_animation_name(), "Frown Shot");
            EXPECT_NE(trail->sprite_flags & Sprite::kStopped, 0u);
            EXPECT_EQ(value(*trail, kEffectsSubOpacity), 800);
            EXPECT_EQ(value(*trail, kEffectsMoveSpeed), 300);
            EXPECT_TRUE(in_range(value(*trail, kEffectsMoveDir), 0, 359));
            EXPECT_EQ(trail->layer, &frames.layer(3));
            EXPECT_EQ(frames.layer(3).back(), trail);
        }
        next_tick();
    }
    EXPECT_EQ(ticks, (std::vector<int>{1, 5, 10, 15}));
    EXPECT_NE(shot.sprite_shape.flags & CollisionShape::kPointTest, 0u);
}

TEST_F(ProjectileTest, AFrownShotBurstsOnASolidAndHurtsThePlayerItTouches) {
    Sprite& on_wall = effect(58, 500, 400);
    place(kObstacleList, 490, 390);
    player_centre_at(800, 400);
    // The shot is 60 below the player's centre, beyond the 50 a rocket allows, so its hit has to
    // come from touching the player's box.
    Sprite& on_player = effect(58, 805, 460);  // inside the player's box
    update_generic_level_objects(frames);
    EXPECT_TRUE(destroyed(on_wall));
    // A shot ends on a solid but passes on through the player.
    EXPECT_FALSE(destroyed(on_player));
    int puffs = 0;
    for (Sprite* e : made(kEffectsList)) {
        // Both shots also drop a fading image on their first tick, so the frame number singles out
        // the puffs.
        if (e->get_frame() == 12) {
            ++puffs;
            EXPECT_EQ(value(*e, kEffectsVariable), 1);  // a puff that does not burst itself
            EXPECT_EQ(value(*e, kEffectsSubOpacity), 2500);
            EXPECT_EQ(e->exact_x, 500);
        }
    }
    EXPECT_EQ(puffs, 1);
    const std::vector<Sprite*> boxes = hit_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 7);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
}

// ---------------------------------------------------------------------------
// Frown bombs.

TEST_F(ProjectileTest, AFrownBombBurnsTwiceAsFastLyingStill) {
    struct Case {
        double speed;
        int ticks;  // of a 30-sixtieth fuse
    };
    // A still bomb burns two sixtieths a tick, 30 / 2 = 15 ticks. A speed below 0 counts as lying
    // still too.
    for (const Case c : {Case{100, 30}, Case{0, 15}, Case{-5, 15}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        Sprite& bomb = effect(61, 500, 400);
        set_value(bomb, kEffectsVariable, 30);
        set_value(bomb, kEffectsMoveSpeed, c.speed);
        for (int tick = 1; tick <= c.ticks; ++tick) {
            update_frown_bombs(frames, bomb);
            EXPECT_EQ(destroyed(bomb), tick == c.ticks) << tick;
        }
        std::vector<Sprite*> pellets;
        // Pellets share type 61 with the bomb; the filter leaves out the debris and smoke shed
        // while the fuse burnt.
        for (Sprite* e : made(kEffectsList)) {
            if (value(*e, kEffectsType) == 61) pellets.push_back(e);
        }
        ASSERT_EQ(pellets.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            const Sprite& p = *pellets[i];
            // The eight pellets fan out in steps of 45, from 0 to 315.
            EXPECT_EQ(value(p, kEffectsMoveDir), 45.0 * static_cast<double>(i));
            // A 1 here is what makes the shared routine treat the Effect as a pellet and not as
            // another bomb.
            EXPECT_EQ(value(p, kEffectsVariable2), 1);
            EXPECT_EQ(value(p, kEffectsDamager), 15);
            EXPECT_EQ(value(p, kEffectsMoveSpeed), 350);
            EXPECT_EQ(value(p, kEffectsDeath), 200);
            EXPECT_EQ(p.get_animation_name(), "Frown Shot");
            EXPECT_EQ(p.layer, &frames.layer(3));
            EXPECT_EQ(p.exact_x, 500);
        }
        next_tick();
    }
}

TEST_F(ProjectileTest, AFrownBombShedsDebrisAndSmokeEveryThreeSixtieths) {
    Sprite& bomb = effect(61, 500, 400);
    // A fuse this long cannot run out within nine ticks, so no pellets join the counts.
    set_value(bomb, kEffectsVariable, 1000);
    set_value(bomb, kEffectsMoveSpeed, 50);
    for (int tick = 1; tick <= 9; ++tick) update_frown_bombs(frames, bomb);
    int debris = 0;
    int smoke = 0;
    for (Sprite* e : made(kEffectsList)) {
        // Smoke and debris come from the same call in equal numbers; the animation name tells them
        // apart.
        if (e->get_animation_name() == "Default2") {
            ++smoke;
            EXPECT_EQ(e->layer, &frames.layer(3));
            EXPECT_LE(std::abs(e->exact_x - 500), 16);
            continue;
        }
        ++debris;
        EXPECT_TRUE(in_range(e->get_frame(), 68, 70));
        EXPECT_EQ(value(*e, kEffectsOpacity), 200);
        EXPECT_EQ(value(*e, kEffectsSubOpacity), 1600);
        EXPECT_EQ(std::fmod(e->get_angle(), 90.0f), 0.0f);
        // Debris scatters up to 40 pixels across and 30 up or down, wider than the smoke's 16.
        EXPECT_TRUE(in_range(e->exact_x, 460, 540));
        EXPECT_TRUE(in_range(e->exact_y, 370, 430));
    }
    // At once, then every three ticks: ticks 1, 3, 6 and 9.
    EXPECT_EQ(debris, 4);
    EXPECT_EQ(smoke, 4);
}

TEST_F(ProjectileTest, AFrownPelletTrailsAndIsSwattedByTheWrench) {
    Sprite& pellet = effect(61, 500, 400);
    set_value(pellet, kEffectsVariable2, 1);
    // At once, then every six ticks: ticks 1, 6 and 12.
    for (int tick = 1; tick <= 12; ++tick) update_frown_bombs(frames, pellet);
    EXPECT_EQ(made(kEffectsList).size(), 3u);
    EXPECT_FALSE(destroyed(pellet));
    wrench_box(500, 400, 101);
    update_frown_bombs(frames, pellet);
    // The wrench destroys a pellet at once, where it turns a rocket round.
    EXPECT_TRUE(destroyed(pellet));
    // Neither a bomb nor a pellet: nothing happens.
    Sprite& other = effect(61, 700, 400);
    set_value(other, kEffectsVariable2, 2);
    update_frown_bombs(frames, other);
    // The bomb's fuse is not counted down for a value that is neither 0 nor 1.
    EXPECT_EQ(value(other, kEffectsVariable), 0);
}

// ---------------------------------------------------------------------------
// The thunks this subsystem calls.

TEST_F(ProjectileTest, ThunksFillTheirRoutinesPositionsAndGiveTheSelectionsBack) {
    struct Case {
        const char* name;
        std::function<void(Frames&)> call;
        int count;
        bool clears_number_5;
        bool spawns;
        double first;  // position 1: the layer as its index (a name found ignoring case), or the sample
    };
    // The three thunks each fill four positions, from the layer name or the sample on. The layer
    // name "sprites" has to come out as index 2.
    const std::vector<Case> cases = {
        {"spawn effects, Effects and solids",
         [](Frames& f) { call_spawn_effects_all_effects_object272(f, "sprites", 10, 20, "AnimFrame,7"); }, 4, true,
         true, 2},
        {"play a sound, Effects and solids",
         [](Frames& f) { call_play_sound_all_effects_object272(f, 27, 1, 10, -4); }, 4, true, false, 27},
        {"play a sound, Randoms", [](Frames& f) { call_play_sound_all_randoms(f, 27, 1, 10, -4); }, 4, true, false, 27},
    };
    Sprite& kept = effect(99);
    effect(98);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectList& effects = frames.list(kEffectsList);
        effects.select_all();
        // Selecting one of two Effects gives the thunk a selection that is neither empty nor full,
        // so a routine that left the whole list selected would show.
        keep_if(effects, [&](FrameObject& o) { return &o == &kept; });
        // An empty selection must come back empty as well.
        frames.list(kRandomsList).select_none();
        // A leftover value, so that reading 0 afterwards proves the thunk cleared the position.
        frames.params.set_number(5, 99);
        c.call(frames);
        EXPECT_EQ(frames.params.count, c.count);
        // The layer as its index (a name found ignoring case), or the sample.
        EXPECT_EQ(frames.params.number(1), c.first);
        if (c.clears_number_5) {
            EXPECT_EQ(frames.params.number(5), 0);
        }
        EXPECT_EQ(effects.selected_count(), 1);
        EXPECT_EQ(effects.first_selected(), &kept);
        EXPECT_FALSE(frames.list(kRandomsList).has_selection());
        EXPECT_EQ(frames.selection_stack.top(), 0u);
        const std::vector<Sprite*> spawned = made(kEffectsList);
        ASSERT_EQ(spawned.size(), c.spawns ? 1u : 0u);
        if (c.spawns) {
            // The frame comes from the number after the comma in "AnimFrame,7".
            EXPECT_EQ(spawned[0]->get_frame(), 7);
            EXPECT_EQ(spawned[0]->layer, &frames.layer(2));
            EXPECT_EQ(spawned[0]->exact_x, 10);
        }
        next_tick();
    }
}

}  // namespace projectiles_test
