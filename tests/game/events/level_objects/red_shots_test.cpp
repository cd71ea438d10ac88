#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object221.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace red_shots_test {

using level_objects_test::LevelObjectsFixture;

constexpr double kRad = 3.14159265358979323846 / 180;

class RedShotTest : public LevelObjectsFixture {
public:
    RedShotTest() { set_global(frames, kGlobalPlayWidth, 1280); }
    // A shot already diving in the direction, toward the target direction,
    // at the speed.
    Sprite& diving_shot(double x, double y, double direction, double target, double speed = 0) {
        Sprite& s = effect(76, x, y);
        set_value(s, kEffectsVariable2, 1);
        set_value(s, kEffectsVariable3, 2);
        set_value(s, kEffectsVariable, direction);
        set_value(s, kEffectsVariable8, target);
        set_value(s, kEffectsVariable7, speed);
        s.set_collision_mode(1);  // as its first tick left it
        return s;
    }
    int made_with_animation(const char* name) const {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += e->is_animation(name);
        return n;
    }
};

// The swing: over the top of a circle of radius 64 from the launch point to
// 128 pixels to the chosen side in 0.75 s, then a dive that starts straight
// down and turns toward the player's centre.
TEST_F(RedShotTest, AShotSwingsOverItsLaunchPointThenDives) {
    Sprite& player = player_controller(frames);
    player.set_position(900, 700 + player.get_scaled_height() / 2);
    Sprite& shot = effect(76, 500, 400);
    update_red_shots(frames, shot);
    const double side = value(shot, kEffectsVariable2);
    ASSERT_TRUE(side == 1 || side == -1);
    EXPECT_EQ(value(shot, kEffectsVariable3), 1);
    EXPECT_EQ(value(shot, kEffectsVariable5), 500 + 64 * side);
    EXPECT_EQ(made_with_animation("Redshot"), 1);
    const double a = -180 + 4;
    EXPECT_NEAR(shot.exact_x, 500 + 64 * side + 64 * std::cos(a * kRad) * side, 1e-9);
    EXPECT_NEAR(shot.exact_y, 400 + 64 * std::sin(a * kRad), 1e-9);
    next_tick();
    double highest = shot.exact_y;
    int ticks = 1;
    while (value(shot, kEffectsVariable3) == 1 && ticks < 100) {
        update_red_shots(frames, shot);
        highest = std::min(highest, shot.exact_y);
        ++ticks;
        next_tick();
    }
    EXPECT_EQ(ticks, 45);
    EXPECT_NEAR(highest, 400 - 64, 0.1);
    // The dive's first step went straight down from the far end.
    EXPECT_NEAR(shot.exact_x, 500 + 128 * side, 1e-9);
    EXPECT_NEAR(shot.exact_y, 400 + 400.0 / 60, 1e-9);
    const double aim = std::atan2(700 - 400, 900 - (500 + 128 * side)) / kRad;
    EXPECT_NEAR(value(shot, kEffectsVariable8), aim, 1.0);
    EXPECT_NEAR(value(shot, kEffectsVariable), 90 - (90 - aim) * 6 / 60, 0.5);
}

// "slowdown" keeps a target direction given beforehand.
TEST_F(RedShotTest, SlowdownKeepsTheGivenTarget) {
    Sprite& shot = effect(76, 500, 400);
    set_value(shot, kEffectsSlowDown, 1);
    set_value(shot, kEffectsVariable8, 90);
    for (int tick = 0; tick < 45; ++tick) {
        update_red_shots(frames, shot);
        next_tick();
    }
    EXPECT_EQ(value(shot, kEffectsVariable3), 2);
    EXPECT_EQ(value(shot, kEffectsVariable8), 90);
    const double x = shot.exact_x;
    for (int tick = 0; tick < 10; ++tick) update_red_shots(frames, shot);
    EXPECT_EQ(value(shot, kEffectsVariable), 90) << "a target straight down never turns";
    EXPECT_NEAR(shot.exact_x, x, 1e-9);
}

// Homing: the speed grows by 400 a second and the direction turns by six
// times the remaining difference per second.
TEST_F(RedShotTest, HomingTurnsAndSpeedsUp) {
    Sprite& shot = diving_shot(500, 400, 90, 0, 600);
    update_red_shots(frames, shot);
    EXPECT_NEAR(shot.exact_y, 410, 1e-9);
    EXPECT_EQ(value(shot, kEffectsVariable7), 600 + 400.0 / 60);
    EXPECT_NEAR(value(shot, kEffectsVariable), 81, 1e-3);
}

// Measured from the middle of the view where it stands, a shot 700 pixels
// or more to either side goes, as does one 128 pixels above the view.
TEST_F(RedShotTest, AShotStrayingFromTheViewGoes) {
    struct Case {
        const char* what;
        double view_x, x, y;
        bool removed;
    };
    const Case cases[] = {
        {"view at 0, 699 right", 0, 640 + 699, 400, false},
        {"view at 0, 700 right", 0, 640 + 700, 400, true},
        {"view at 0, 700 left", 0, 640 - 700, 400, true},
        {"scrolled view, over its middle", 3000, 3640, 400, false},
        {"scrolled view, 699 left", 3000, 3640 - 699, 400, false},
        {"scrolled view, 700 right", 3000, 3640 + 700, 400, true},
        {"above the view", 0, 640, -129, true},
        {"just under that", 0, 640, -128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reference_object(frames).set_position(c.view_x, 0);
        Sprite& shot = diving_shot(c.x, c.y, 90, 90);
        update_red_shots(frames, shot);
        EXPECT_EQ(destroyed(shot), c.removed);
        shot.destroy();
        next_tick();
    }
}

// The floor line and the wrench burst a shot in red puffs.
TEST_F(RedShotTest, TheFloorAndTheWrenchBurstAShot) {
    Sprite& low = diving_shot(500, 1370, 90, 90);
    update_red_shots(frames, low);
    EXPECT_TRUE(destroyed(low));
    EXPECT_EQ(low.exact_y, 1368);
    EXPECT_EQ(made_with_animation("Red Puff"), 1);
    EXPECT_EQ(made_with_animation("Redshot"), 1);
    next_tick();

    Sprite& shot = diving_shot(500, 400, 90, 90);
    Sprite& box = place(kRandomsList, 500, 400);
    set_value(box, kRandomsValue6, 101);
    update_red_shots(frames, shot);
    EXPECT_TRUE(destroyed(shot));
    EXPECT_EQ(value(shot, kEffectsVariable9), 1);
    EXPECT_EQ(working(frames).number(kNoDeflect), 20) << "the parry";
}

// Touching the player makes a hit box every tick: 12 at difficulty 0, 20
// above, and 0 below.
TEST_F(RedShotTest, TouchingThePlayerHurtsByDifficulty) {
    struct Case {
        double difficulty, damage;
    };
    for (const Case& c : {Case{0, 12}, Case{1, 20}, Case{2, 20}, Case{-1, 0}}) {
        SCOPED_TRACE(c.difficulty);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        player_controller(frames).set_position(800, 448);
        Sprite& shot = diving_shot(805, 460, 90, 90);  // inside the player's box
        for (int tick = 0; tick < 2; ++tick) {
            update_red_shots(frames, shot);
            std::vector<Sprite*> boxes = made(kRandomsList);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), c.damage);
            EXPECT_EQ(value(*boxes[0], kRandomsValue3), 2);
            next_tick();
        }
        shot.destroy();
        next_tick();
    }
}

// ---------------------------------------------------------------------------
// Fading rays (Object221).

class FadingRayTest : public LevelObjectsFixture {
public:
    Sprite& ray(double kind, double x = 300, double y = 200) {
        Sprite& r = place(kObject221List, x, y);
        set_value(r, kObject221State, kind);
        return r;
    }
};

// A slow ray starts at 60 % and is gone after 15 units of age, a fast one
// after 20, a fading one starts opaque and goes after 34.
TEST_F(FadingRayTest, RaysFadeByAgeAndGoAtZero) {
    struct Case {
        double kind;
        int first_alpha;
        int ticks;
    };
    for (const Case& c : {Case{-1, 142, 15}, Case{-3, 145, 20}, Case{-2, 247, 34}}) {
        SCOPED_TRACE(c.kind);
        Sprite& r = ray(c.kind);
        update_fading_rays(frames, r);
        EXPECT_EQ(r.blend_color.a, c.first_alpha);
        int ticks = 1;
        while (!destroyed(r) && ticks < 100) {
            update_fading_rays(frames, r);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        next_tick();
    }
}

// Stretching rays grow away from their origin (the other way when
// mirrored), keep their aspect and stay pinned to the first enemy of type
// 43; without one they stay where they are. A fading ray only fades.
TEST_F(FadingRayTest, StretchingRaysGrowAndFollowTheirEnemy) {
    struct Case {
        const char* what;
        double kind, width;
        bool enemy;
        double width_after;
    };
    const Case cases[] = {
        {"slow", -1, 64, true, 64 + 500.0 / 60},
        {"slow, mirrored", -1, -64, true, -64 - 500.0 / 60},
        {"fast, no enemy", -3, 64, false, 64 + 2500.0 / 60},
        {"fading", -2, 64, true, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* other = nullptr;
        Sprite* owner = nullptr;
        if (c.enemy) {
            other = &place(kNpcList, 0, 0);
            set_value(*other, kNpcType, 42);
            owner = &place(kNpcList, 0, 0);
            set_value(*owner, kNpcType, 43);
            set_value(*owner, kNpcX, 700.5);
            set_value(*owner, kNpcY, 350.4);
        }
        Sprite& r = ray(c.kind);
        r.set_width(static_cast<float>(c.width));
        update_fading_rays(frames, r);
        EXPECT_NEAR(r.get_scaled_width(), c.width_after, 1e-3);
        if (c.kind != -2) {
            EXPECT_NEAR(r.get_scaled_height(), 32 * std::abs(c.width_after) / 32, 1e-3);
        }
        const bool pinned = c.enemy && c.kind != -2;
        EXPECT_EQ(r.exact_x, pinned ? 701 : 300);
        EXPECT_EQ(r.exact_y, pinned ? 350 : 200);
        r.destroy();
        if (other != nullptr) other->destroy();
        if (owner != nullptr) owner->destroy();
        next_tick();
    }
}

// Another negative kind neither stretches nor fades; it goes only when its
// opacity value is 0 or less.
TEST_F(FadingRayTest, AnOtherKindKeepsItsOpacityValue) {
    Sprite& kept = ray(-4);
    set_value(kept, kObject221Opacity, 30);
    kept.blend_color.a = 77;
    update_fading_rays(frames, kept);
    EXPECT_FALSE(destroyed(kept));
    EXPECT_EQ(value(kept, kObject221Opacity), 30);
    EXPECT_EQ(kept.blend_color.a, 77);
    Sprite& gone = ray(-4);
    update_fading_rays(frames, gone);
    EXPECT_TRUE(destroyed(gone));
}

}  // namespace red_shots_test
