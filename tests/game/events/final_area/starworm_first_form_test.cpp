#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/routines.h"
#include "tests/game/events/final_area/starworm_fixture.h"

namespace starworm_first_form_test {

class FirstFormTest : public starworm_fixture::StarwormFixture {
protected:
    FirstFormTest() { set_flag(frames, LevelFlag::kLastBossFirstForm, true); }
};

struct SegmentCase {
    double number;
    double parent;
    double length;
    double angle;
    double own_angle;
};

TEST_F(FirstFormTest, TheSetUpMakesSixSegmentsAndAHiddenHoleOncePerStore) {
    w.insert(kWormBodyX, 1500);  // left by an earlier fight
    const std::vector<Sprite*> made_now = step_made(kPartList);
    ASSERT_EQ(made_now.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        const Sprite& s = *made_now[static_cast<std::size_t>(i)];
        EXPECT_EQ(value(s, kRigPartNumber), i + 1);
        EXPECT_EQ(s.get_frame(), i + 1);
        EXPECT_TRUE(s.is_animation("Starworm"));
        EXPECT_EQ(layer_index_of(s), kLayerFront);
    }
    EXPECT_EQ(layer_index_of(*made_now[6]), kLayerFront) << "the hole";
    // Made this tick, the rig does not take them until the next one: the
    // hanging segments, the arm and the hole show where they were parked.
    for (std::size_t i : {1u, 2u, 3u, 5u, 6u}) {
        EXPECT_EQ(made_now[i]->get_x(), 3000) << i;
        EXPECT_EQ(made_now[i]->get_y(), 360) << i;
    }
    for (const SegmentCase& c : {SegmentCase{2, 1, 512, 170, 0}, SegmentCase{3, 1, 512, 175, 0},
                                 SegmentCase{4, 1, 360, 130, 135}, SegmentCase{6, 4, 480, 0, 0}}) {
        const Sprite& s = *made_now[static_cast<std::size_t>(c.number - 1)];
        EXPECT_EQ(value(s, kRigParentPart), c.parent) << c.number;
        EXPECT_EQ(value(s, kRigDistanceP), c.length) << c.number;
        EXPECT_EQ(value(s, kRigParentAngleR), c.angle) << c.number;
        EXPECT_EQ(value(s, kRigAngleOffsetK), c.own_angle) << c.number;
    }
    const Sprite& body = *made_now[0];
    EXPECT_EQ(body.get_x(), 1500) << "a key kept from the earlier fight";
    EXPECT_EQ(body.get_y(), 560);
    EXPECT_EQ(value(body, kRigGoalX), 1500);
    EXPECT_EQ(made_now[4]->get_x(), 3500) << "the hand at its key place";
    EXPECT_EQ(value(*made_now[4], kRigGoalY), 420);
    EXPECT_TRUE(made_now[6]->is_animation("Starworm Hole"));
    EXPECT_FALSE(made_now[6]->is_visible());
    EXPECT_EQ(w.number(kMeCenter), 1856);
    EXPECT_EQ(w.number(kWormAnimFaster), 1);
    EXPECT_NEAR(w.number(kWormAnimLerp), 2.8 / 60, 1e-12) << "move 0 runs under the set-up";

    EXPECT_TRUE(step_made(kPartList).empty()) << "once per store";
}

TEST_F(FirstFormTest, AStartMarkLeftByAnEarlierFightSkipsTheSetUp) {
    w.insert(kMeStart, 0);
    w.insert(kWormAnim, 7);
    w.insert(kWormAnimAdd, 0);
    w.insert(kWormAnimLerp, 0);
    EXPECT_TRUE(step_made(kPartList).empty());
    EXPECT_FALSE(w.has(kMeCenter));
    tick();
    // The rise would move the lerp on, the dive its clock.
    EXPECT_EQ(w.number(kWormAnimLerp), 0) << "an anim outside 0 to 2 runs no move";
    EXPECT_EQ(w.number(kWormAnimAdd), 0);
}

TEST_F(FirstFormTest, TheMoveIsTruncatedBeforeItIsChosen) {
    w.insert(kMeStart, 0);
    w.insert(kWormAnim, 1.9);
    w.insert(kWormAnimFaster, 25.5);
    w.insert(kWormAnimAdd, 0);
    tick();
    EXPECT_EQ(w.number(kWormAnimAdd), 1) << "the dive's clock";
    EXPECT_EQ(w.number(kWormAnim), 1);
    EXPECT_EQ(w.number(kWormAnimFaster), 25);
}

// Each tick: the body and the hand take their key targets, the hanging
// segments link from the body, the arm stretches from segment 4 to the
// hand, the hole follows segment 3.
TEST_F(FirstFormTest, TheRigFollowsTheKeysEveryTick) {
    step_made(kPartList);
    w.set(kWormAnimIdle, 1);  // no wobble, so the rig alone moves
    w.set(kWormAnim, 9);
    w.set(kWormBodyX, 2000);
    w.set(kWormBodyY, 600);
    w.set(kWormBodyBreath, 10);
    w.set(kWormHandX, 2400);
    w.set(kWormHandY, 800);
    Sprite& body = *parts_numbered(1)[0];
    set_value(body, kRigGoalAngle, 20);
    step();
    const Sprite& arm_then = *parts_numbered(6)[0];
    const int arm_x = arm_then.get_x();
    const int arm_y = arm_then.get_y();
    step();

    EXPECT_EQ(body.get_x(), 2000);
    EXPECT_EQ(body.get_y(), 610) << "breathing added";
    const Sprite& hand = *parts_numbered(5)[0];
    EXPECT_EQ(hand.get_x(), 2400);
    EXPECT_EQ(hand.get_y(), 800);
    const Sprite& hanging = *parts_numbered(3)[0];
    EXPECT_EQ(hanging.get_x(), std::floor(2000 + 512 * std::cos(195 / kDegreesPerRadian) + 0.5));
    EXPECT_EQ(hanging.get_y(), std::floor(610 + 512 * std::sin(195 / kDegreesPerRadian) + 0.5));
    EXPECT_FLOAT_EQ(hanging.get_angle(), 20) << "the parent's angle";
    const Sprite& root = *parts_numbered(4)[0];
    EXPECT_FLOAT_EQ(root.get_angle(), 155);
    const Sprite& arm = *parts_numbered(6)[0];
    EXPECT_EQ(arm.get_x(), std::floor(root.get_x() + 480 * std::cos(155 / kDegreesPerRadian) + 0.5));
    EXPECT_EQ(arm_x, arm.get_x()) << "the rig settled in one tick";
    // Sprite angles are kept in [0, 360).
    EXPECT_NEAR(arm.get_angle(), std::atan2(800 - arm_y, 2400 - arm_x) * kDegreesPerRadian + 360, 1e-3);
    EXPECT_NEAR(arm.get_scaled_width(), std::hypot(2400 - arm_x, 800 - arm_y) * 1.1 + 80, 1e-3);

    Sprite* hole = nullptr;
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (p.is_animation("Starworm Hole")) hole = &p;
    });
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->get_x(), hanging.get_x());
    EXPECT_EQ(hole->get_y(), hanging.get_y());
    EXPECT_FLOAT_EQ(hole->get_angle(), 20);
}

struct WobbleCase {
    double faster;
    double start;
    double after;
};

// The idle's phase: 140 degrees a second, twice that above speed 1, kept
// in [0, 360).
TEST_F(FirstFormTest, TheIdlePhaseTurnsAndWraps) {
    part(1, 100, 100);
    for (const WobbleCase& c : {WobbleCase{1, 0, 140.0 / 60}, WobbleCase{3, 0, 280.0 / 60},
                                WobbleCase{1, 359, 359 + 140.0 / 60 - 360}}) {
        w.table().clear();
        w.insert(kFinale, 1);
        w.insert(kMeStart, 0);
        w.insert(kWormAnim, 9);
        w.insert(kWormAnimFaster, c.faster);
        w.insert(kWormAnimSine2, c.start);
        w.insert(kWormBodyBreath, 0);
        step();
        EXPECT_NEAR(w.number(kWormAnimSine2), c.after, 1e-9) << c.faster << " " << c.start;
        EXPECT_NEAR(w.number(kWormBodyBreath), 6 * std::sin((c.after + 270) / kDegreesPerRadian), 1e-9);
    }
}

// In the idle, dust comes off the first hanging segment, r(2 * width) from
// 180 plus a width left of it and r(1.5 * height) from 100 less a height
// below it, shrinking by 280; one seed takes the x to the top of its draw
// and the y to 0, the other the y to its top.
TEST_F(FirstFormTest, TheIdleDustReachesTheTopOfItsDraw) {
    init_parameter_keys(frames);
    Sprite& hanging = part(kWormSegmentFirstHanging, 1000, 500);
    const int width = hanging.get_image_width();
    const int height = hanging.get_image_height();
    const int high = static_cast<int>(1.5 * height);
    const int ranges[] = {high, 2 * width};
    const level_frame::Draws seeds[] = {{{high, 0}, {2 * width, 2 * width - 1}},
                                        {{high, high - 1}, {2 * width, level_frame::kAnyDraw}}};
    for (const level_frame::Draws& s : seeds) {
        hanging.set_position(1000, 500);
        w.set(kMeStart, 0);
        w.set(kWormAnim, 9);
        frames.every_timers.assign(frames.every_timers.size(), kTimerUnset);
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(s), ranges, s);
        const std::vector<Sprite*> dust = step_made(kEffectsList);
        ASSERT_EQ(dust.size(), 1u);
        EXPECT_EQ(layer_index_of(*dust[0]), kLayerFront);
        EXPECT_EQ(dust[0]->get_x(), 1000 - width + d[1] - 180);
        EXPECT_EQ(dust[0]->get_y(), 500 - height + d[0] + 100);
        EXPECT_EQ(value(*dust[0], kEffectsResize), -280);
        EXPECT_EQ(dust[0]->get_frame(), 8);
        EXPECT_FLOAT_EQ(dust[0]->get_scaled_width(), 0.25f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(dust[0]->get_scaled_height(), 0.25f * object_type(kEffectsList).height);
    }
}

}  // namespace starworm_first_form_test
