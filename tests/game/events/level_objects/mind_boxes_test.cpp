/*
 * Runs effects of types 34 and 40 through their updates on a fresh level, one tick of 1/60 s per
 * call. These updates are given no instance, so a test places its effects, sets their values and
 * selects the whole Effects list before each call.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object141.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace mind_boxes_test {

using level_objects_test::LevelObjectsFixture;

class MindBoxTest : public LevelObjectsFixture {
public:
    void select_all_effects() { frames.list(kEffectsList).select_all(); }
};

TEST_F(MindBoxTest, AMindBoxFliesAlongItsAngleAndBurstsAtItsEndMark) {
    struct Case {
        double death, countdown;
        bool bursts;
    };
    // The end mark is inclusive: a death value equal to the countdown of 5 bursts the box, one
    // below it does not.
    const Case cases[] = {{5, 5, true}, {6, 5, true}, {4, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.death);
        Sprite& box = effect(34, 500, 400);
        box.set_angle(90);
        set_value(box, kEffectsDeath, c.death);
        set_value(box, kEffectsVariable6, c.countdown);
        select_all_effects();
        update_mind_boxes(frames);
        EXPECT_EQ(value(box, kEffectsVariable), 500);
        EXPECT_DOUBLE_EQ(box.exact_x, 500);  // the cosine of 90 is exactly 0
        EXPECT_DOUBLE_EQ(box.exact_y, 400 + 500.0 / 60);
        EXPECT_EQ(destroyed(box), c.bursts);
        // Removed and drained, so that the next case's selection does not pick this box up again.
        box.destroy();
        next_tick();
    }
}

TEST_F(MindBoxTest, EachChargeNodeInReachPulsesTheCharge) {
    Sprite& charge = first_sprite(frames, kOverlay141List);
    set_value(charge, kOverlayCharge, 1000);
    set_value(charge, kOverlayChargePulse, 9);
    player_controller(frames).set_position(500, 448);  // its point at (500, 400)
    // The reach takes its default only after the pulse test of the tick.
    for (double x : {600.0, 400.0}) set_value(effect(40, x, 400), kEffectsVariable5, 300);
    Sprite& far = effect(40, 2000, 400);
    select_all_effects();
    update_charge_nodes(frames);
    // The two nodes 100 pixels away add 300 between them. The far node's reach is still 0 at the
    // pulse test and becomes 640 afterwards.
    EXPECT_EQ(value(charge, kOverlayCharge), 1300);
    EXPECT_EQ(value(charge, kOverlayChargePulse), -10);
    EXPECT_EQ(value(far, kEffectsVariable5), 640);

    // Below full charge nothing pulses; a node out of time fades.
    set_value(charge, kOverlayCharge, 999);
    // A charge of 999 is one short of the 1000 that pulsed above.
    set_value(charge, kOverlayChargePulse, 50);
    set_value(far, kEffectsVariable, 1);
    select_all_effects();
    update_charge_nodes(frames);
    EXPECT_EQ(value(charge, kOverlayCharge), 999);
    EXPECT_EQ(value(charge, kOverlayChargePulse), 50);
    EXPECT_EQ(value(far, kEffectsSubOpacity), 400);
    EXPECT_EQ(value(far, kEffectsResize), -600);
    EXPECT_LE(value(far, kEffectsVariable3), -18);
}

}  // namespace mind_boxes_test
