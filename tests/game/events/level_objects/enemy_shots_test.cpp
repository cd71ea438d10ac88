/*
 * Drives the per-tick update functions of enemy projectiles and attached effects, and checks what
 * they leave behind: position, speed, destruction, spawned hit boxes and visual effects. A test
 * places an effect sprite, sets its instance values and perhaps something for it to touch, calls
 * the update directly, then reads the sprite and the lists of newly made sprites. Placed sprites
 * do not count as newly made, so the expected counts cover just what the update created.
 * Table-driven tests reuse one fixture for all their cases, so a case must destroy its sprites and
 * advance the tick before the next one starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object89.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/mechanics/mechanics.h"
#include "level_objects_test_support.h"

namespace enemy_shots_test {

using level_objects_test::LevelObjectsFixture;

class EnemyShotTest : public LevelObjectsFixture {
public:
    // A 1280 by 720 play area puts the view centre at (640, 360). The limits in the bullet and
    // elite ball tests are worked out from this size, so changing it means recalculating their
    // cases.
    EnemyShotTest() {
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
    }
    // Type 0 in the randoms list marks a hit box. Other types are skipped, so additional spawns in
    // that list do not disturb the counts.
    std::vector<Sprite*> hit_boxes() const {
        std::vector<Sprite*> out;
        for (Sprite* r : made(kRandomsList)) {
            if (value(*r, kRandomsType) == 0) out.push_back(r);
        }
        return out;
    }
    std::vector<Sprite*> made_with_animation(const char* name) const {
        std::vector<Sprite*> out;
        for (Sprite* e : made(kEffectsList)) {
            if (e->get_animation_name() == name) out.push_back(e);
        }
        return out;
    }
    // The wrench is itself a type 0 box, told apart by 102 in its sixth value. Since it is placed
    // rather than made by an update, hit_boxes() leaves it out.
    Sprite& wrench_box(double x, double y) {
        Sprite& box = place(kRandomsList, x, y);
        set_value(box, kRandomsType, 0);
        set_value(box, kRandomsValue6, 102);
        return box;
    }
    // Advancing the tick empties the made lists, so later counts start from zero.
    void clear_made() { next_tick(); }
};

// ---------------------------------------------------------------------------
// Goo spit.

TEST_F(EnemyShotTest, GooSpitSplatsOnGroundOnPlatformsItFallsOntoAndOnTheWrench) {
    struct Case {
        const char* what;
        int touching;  // the list of what it touches; 0 nothing
        double gravity;
        bool splats;
    };
    // Platforms are one-way: they stop the spit while its gravity value is positive, but not at 0
    // or -100. Walls and the wrench splat it even while it rises.
    const Case cases[] = {
        {"falling onto a platform", kPlatformList, 100, true},
        {"rising through a platform", kPlatformList, -100, false},
        {"resting on a platform", kPlatformList, 0, false},
        {"a wall while rising", kObstacleList, -100, true},
        {"the wrench", kRandomsList, -100, true},
        {"nothing", 0, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& spit = effect(23, 500, 400);
        spit.set_animation("Blue Goo");
        set_value(spit, kEffectsGravity, c.gravity);
        Sprite* other = nullptr;
        if (c.touching == kRandomsList) {
            // Offset by 5 pixels from the spit at (500, 400) so that the two overlap.
            other = &wrench_box(495, 395);
        } else if (c.touching != 0) {
            other = &place(c.touching, 495, 395);
        }
        update_goo_spit(frames, spit);
        EXPECT_EQ(destroyed(spit), c.splats);
        EXPECT_EQ(value(spit, kEffectsMoveSpeed), -900);
        const std::vector<Sprite*> splats = made_with_animation("Splat");
        ASSERT_EQ(splats.size(), c.splats ? 1u : 0u);
        if (c.splats) {
            // The splat appears where the spit was, and its tint goes with the "Blue Goo"
            // animation set above.
            EXPECT_EQ(splats[0]->exact_x, 500);
            EXPECT_EQ(splats[0]->blend_color.r, 14);
            EXPECT_EQ(splats[0]->blend_color.b, 254);
        }
        // Runs for cases that did not splat too, because a surviving spit or platform would still
        // be there for the next case.
        spit.destroy();
        if (other != nullptr) other->destroy();
        clear_made();
    }
}

TEST_F(EnemyShotTest, GooSpitTouchingThePlayerHurtsAndFliesOn) {
    Sprite& spit = effect(23, 500, 400);
    // Starts far above the limit, so the 800 expected below shows that fall speed is capped rather
    // than merely increased.
    set_value(spit, kEffectsGravity, 5000);
    player_controller(frames).set_position(500, 440);
    update_goo_spit(frames, spit);
    EXPECT_FALSE(destroyed(spit));
    EXPECT_EQ(value(spit, kEffectsGravity), 800);
    const std::vector<Sprite*> boxes = hit_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->get_scaled_width(), 48);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
    // A third value of 2 is what enemy shots carry. A parried elite ball's box has 0 there
    // instead, which turns it against enemies.
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
}

// ---------------------------------------------------------------------------
// Bullets.

TEST_F(EnemyShotTest, ABulletHurtsOnEveryTickItLivesAndPuffsOnceInAWall) {
    struct Case {
        const char* what;
        double x, y;
        bool in_wall, gone;
        int puffs;
    };
    // The view's centre is (640, 360); the bullet goes at 1280 from it.
    const Case cases[] = {
        {"flying", 640, 360, false, false, 0},
        {"inside a wall", 500, 400, true, true, 1},
        {"far from the view", 640 + 1280, 360, false, true, 0},
        {"just inside the reach", 640 + 1279, 360, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& bullet = effect(32, c.x, c.y);
        Sprite* wall = c.in_wall ? &place(kObstacleList, 495, 395) : nullptr;
        // Read before the update, so the checks can show both that the bullet keeps its size and
        // that its hit box matches it.
        const float size = bullet.get_scaled_height();
        update_bullet(frames, bullet);
        EXPECT_EQ(destroyed(bullet), c.gone);
        EXPECT_FLOAT_EQ(bullet.get_scaled_height(), size);
        EXPECT_EQ(made_with_animation("Smoke 1").size(), static_cast<std::size_t>(c.puffs));
        const std::vector<Sprite*> boxes = hit_boxes();
        // One box is expected in the cases where the bullet is destroyed as well, so the damage
        // must be made even on its last tick.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->get_scaled_height(), size);
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 15);
        bullet.destroy();
        if (wall != nullptr) wall->destroy();
        clear_made();
    }
}

// ---------------------------------------------------------------------------
// Elite balls.

TEST_F(EnemyShotTest, AnEliteBallAgesOutUnlessParried) {
    Sprite& ball = effect(41, 640, 360);
    set_value(ball, kEffectsVariable5, 3);
    set_value(ball, kEffectsMoveSpeed, 400);
    set_value(ball, kEffectsMoveDir, 30);
    // First tick: numbered, with its deflect flash parked off view.
    update_elite_ball(frames, ball);
    // The ball takes its number from the global counter and shares it with the flash through the
    // second variable. The deflect flash update later uses that variable to find its anchor.
    EXPECT_EQ(value(ball, kEffectsVariable2), global(frames, kGlobalIdCounter));
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    Sprite& flash = *made(kEffectsList)[0];
    EXPECT_EQ(value(flash, kEffectsType), 20);
    EXPECT_EQ(value(flash, kEffectsVariable2), value(ball, kEffectsVariable2));
    EXPECT_EQ(flash.exact_x, -200);
    ASSERT_EQ(hit_boxes().size(), 1u);
    EXPECT_EQ(value(*hit_boxes()[0], kRandomsValue3), 2);
    clear_made();

    Sprite& wrench = wrench_box(635, 355);
    update_elite_ball(frames, ball);
    EXPECT_EQ(value(ball, kEffectsVariable6), 1);
    EXPECT_EQ(value(ball, kEffectsMoveSpeed), 1000);
    // A parry turns the ball around, 30 + 180 = 210 degrees, and raises its speed from 400 to
    // 1000.
    EXPECT_EQ(value(ball, kEffectsMoveDir), 210);
    // The parried ball hurts enemies at once.
    const std::vector<Sprite*> boxes = hit_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kRandomsValue3), 0);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 50);
    wrench.destroy();
    clear_made();

    // Its life runs out without a pop.
    for (int tick = 0; tick < 5; ++tick) update_elite_ball(frames, ball);
    EXPECT_LT(value(ball, kEffectsVariable5), 0);
    EXPECT_FALSE(destroyed(ball));
}

// A pop decided by a contact happens on the next tick, so the contact tick
// still deals its damage.
TEST_F(EnemyShotTest, AnEliteBallPopsOnTheTickAfterAContact) {
    struct Case {
        const char* what;
        double parried;
        int other;  // what it touches
        double health, not_enemy;
        bool pops;
    };
    // An enemy ends a parried ball when its health is above zero and its not-enemy flag is 0. The
    // last two cases break one of these conditions each.
    const Case cases[] = {
        {"enemy shot on a wall", 0, kObstacleList, 0, 0, true},
        {"parried ball on a wall", 1, kObstacleList, 0, 0, true},
        {"parried ball on an enemy", 1, kNpcList, 10, 0, true},
        {"parried ball on a dead enemy", 1, kNpcList, 0, 0, false},
        {"parried ball on a friend", 1, kNpcList, 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& ball = effect(41, 640, 360);
        set_value(ball, kEffectsVariable, 1);
        set_value(ball, kEffectsVariable5, 100);
        set_value(ball, kEffectsVariable6, c.parried);
        Sprite& other = place(c.other, 635, 355);
        if (c.other == kNpcList) {
            set_value(other, kNpcHealth, c.health);
            set_value(other, kNpcNotEnemy, c.not_enemy);
        }
        update_elite_ball(frames, ball);
        // The contact tick must leave the ball alive with its one hit box; destroying it here
        // would lose the existing comment's delayed pop.
        EXPECT_FALSE(destroyed(ball));
        EXPECT_EQ(hit_boxes().size(), 1u);
        other.destroy();
        update_elite_ball(frames, ball);
        EXPECT_EQ(destroyed(ball), c.pops);
        // The made lists are not cleared between the two updates, so this count covers both and
        // also shows that the contact tick made no smoke.
        EXPECT_EQ(made_with_animation("Smoke 2").size(), c.pops ? 1u : 0u);
        ball.destroy();
        clear_made();
    }
}

TEST_F(EnemyShotTest, AParriedEliteBallLeavesOnlyFarOffView) {
    struct Case {
        double x, y;
        bool gone;
    };
    // The margin is 640 pixels around the view. On the left, -640 stays and -641 goes; on the
    // right and below, the limit itself already counts as outside: 1280 + 640 = 1920 and 720 + 640
    // = 1360.
    const Case cases[] = {{-640, 0, false}, {-641, 0, true}, {1919, 1359, false}, {1920, 0, true}, {0, 1360, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Sprite& ball = effect(41, c.x, c.y);
        set_value(ball, kEffectsVariable, 1);
        set_value(ball, kEffectsVariable5, 100);
        set_value(ball, kEffectsVariable6, 1);
        update_elite_ball(frames, ball);
        EXPECT_EQ(destroyed(ball), c.gone);
        ball.destroy();
        clear_made();
    }
}

// ---------------------------------------------------------------------------
// Attached effects.

TEST_F(EnemyShotTest, AnArmTipRidesItsArmAndCarriesItsPlatform) {
    Sprite& arm = place(kObject162List, 1000, 500);
    set_value(arm, kObject162Kind, kKindWheel);
    set_value(arm, kObject162Id, 7);
    Sprite& tip = effect(14, 0, 0);
    // For an arm tip the speed field holds the id of its arm, 7 here, and the direction field
    // holds the angle at which it sits on that arm.
    set_value(tip, kEffectsMoveSpeed, 7);
    set_value(tip, kEffectsMoveDir, 90);
    set_global(frames, kGlobalIdCounter, 40);
    // The update is given no sprite, so the effects to work on must be selected first. The
    // selection is made again after the tick advances.
    frames.list(kEffectsList).select_all();
    update_arm_tips(frames);
    EXPECT_EQ(value(tip, kEffectsVariable), 41);
    const double reach = arm.get_image_width() * 0.9;
    EXPECT_EQ(tip.exact_x, 1000);  // the cosine of 90 is exactly 0
    // The tip sits at nine tenths of the arm's image width from the arm's origin, rounded to a
    // whole pixel by adding 0.5 and taking the floor.
    EXPECT_EQ(tip.exact_y, std::floor(500 + reach + 0.5));
    ASSERT_EQ(made(kPlatformList).size(), 1u);
    Sprite& platform = *made(kPlatformList)[0];
    // The counter goes from 40 to 41, and the platform stores that number as its owner, which ties
    // it to this tip.
    EXPECT_EQ(value(platform, kLidOwner), 41);
    EXPECT_EQ(value(platform, kPlatformMoving), 1);
    next_tick();

    // Without its arm the tip stays; its platform still snaps to it.
    arm.destroy();
    next_tick();
    // Moved away on purpose, so that the snap back to the tip's image point is visible and the
    // recorded earlier place is a known 0.
    platform.set_position(0, 0);
    frames.list(kEffectsList).select_all();
    update_arm_tips(frames);
    EXPECT_EQ(tip.exact_x, 1000);
    EXPECT_EQ(platform.exact_x, tip.get_image_point_x(0));
    EXPECT_EQ(platform.exact_y, tip.get_image_point_y(0));
    EXPECT_EQ(global(frames, kGlobalScratch7), 0);  // the platform's place before the carry
    // The existing platform is reused; a second update must not make another.
    EXPECT_TRUE(made(kPlatformList).empty());
}

TEST_F(EnemyShotTest, AnArmClawHurtsThePlayerWithin48Pixels) {
    for (double dx : {-48.0, 48.0, 49.0, -49.0}) {
        SCOPED_TRACE(dx);
        Sprite& claw = effect(37, 500, 400);
        set_value(claw, kEffectsVariable, 99);  // no such arm
        // The distance is measured from the middle of the claw's box, not from its x position, and
        // exactly 48 pixels on either side still hurts.
        const double middle = box_centre_x(claw);
        player_controller(frames).set_position(middle + dx, 400);
        update_arm_claw(frames, claw);
        EXPECT_EQ(hit_boxes().size(), std::abs(dx) <= 48 ? 1u : 0u);
        claw.destroy();
        clear_made();
    }
}

TEST_F(EnemyShotTest, ADeflectFlashShowsOneFrameOnItsChargeOrWhereItWasMade) {
    struct Case {
        const char* what;
        bool anchored;
        double blow_up;
        double x;
    };
    const Case cases[] = {{"no anchor", false, 0, 300}, {"anchored", true, 0, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite& flash = effect(20, 300, 300);
        // Matches the owner value given to the charge below. When a charge has the same number,
        // the flash jumps from x = 300 to the charge at 700; otherwise it stays put.
        set_value(flash, kEffectsVariable2, 9);
        set_width(flash, 10);
        set_height(flash, 10);
        Sprite* charge = nullptr;
        if (c.anchored) {
            charge = &place(kChargeList, 700, 300);
            set_value(*charge, kBombSpriteOwner, 9);
            set_value(*charge, kBombSpriteBlowUp, c.blow_up);
        }
        update_deflect_flash(frames, flash);
        // A single update shows the flash and destroys it, so its position, animation and new
        // width are read from a sprite already marked as destroyed.
        EXPECT_TRUE(destroyed(flash));
        EXPECT_EQ(flash.exact_x, c.x);
        EXPECT_TRUE(flash.is_animation("Deflect"));
        EXPECT_FLOAT_EQ(flash.get_scaled_width(), 20);
        flash.destroy();
        if (charge != nullptr) charge->destroy();
        next_tick();
    }
}

TEST_F(EnemyShotTest, ExpiringMarkersGoWhenTheirOwnerEndsThem) {
    Sprite& ended = effect(27);
    Sprite& running = effect(27);
    // A negative value is the owner's signal to end the marker, while a positive one keeps it.
    // Both are updated in one call to show that they are judged separately.
    set_value(ended, kEffectsVariable, -1);
    set_value(running, kEffectsVariable, 1);
    frames.list(kEffectsList).select_all();
    update_expiring_markers(frames);
    EXPECT_TRUE(destroyed(ended));
    EXPECT_FALSE(destroyed(running));
}

}  // namespace enemy_shots_test
