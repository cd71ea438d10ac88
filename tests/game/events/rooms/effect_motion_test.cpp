/*
 * Runs update_effect_motion() on placed effects and checks what one or more ticks do to their
 * position, speed, opacity, size, angle and age, and when they are removed or hurt the player. An
 * effect is steered through its numbered values, and the rates among them are per second, scaled
 * by frame_delta; a tick is 1/60 s where a test sets no other. Removal happens in two stages: the
 * update only marks an instance as destroyed, and next_tick() then takes it out of its list.
 * Results that depend on marked or new instances therefore have to be read before next_tick().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/named_variables.h"
#include "rooms_test_support.h"

namespace effect_motion_test {

class EffectMotionTest : public rooms_test::RoomsFixture {
protected:
    EffectMotionTest() {
        // The player and the view stay clear of the effects unless a test
        // moves them.
        player_controller(frames).set_position(9000, 9000);
        // This position is the top left corner of the view; the offscreen test counts the right
        // and bottom edges from it.
        reference_object(frames).set_position(0, 0);
    }

    Sprite& effect(double x = 500, double y = 400) {
        // Placed at 0, 0 first and then moved, so that exact_x and exact_y can start at a fraction
        // such as 500.25.
        Sprite& e = place(kEffectsList, 0, 0);
        e.set_position(x, y);
        return e;
    }
    // The tick's end and the next one's start: new instances join their
    // lists, queued removals leave them.
    void next_tick() {
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
    // Compares addresses only: an instance that left its list has gone back
    // to its pool and must not be read.
    bool in_effects(const FrameObject* o) {
        ObjectList& list = frames.list(kEffectsList);
        // Instances are numbered from 1, so instance_count() itself is the last valid index.
        for (int i = 1; i <= list.instance_count(); ++i) {
            if (list.instance(i) == o) return true;
        }
        return false;
    }
    static bool destroyed(const FrameObject& o) { return (o.flags & FrameObject::kDestroyed) != 0; }
    // Hit boxes made since the last commit.
    std::vector<Sprite*> hit_boxes() const {
        std::vector<Sprite*> out;
        // Instances wait in new_instances until commit_new_instances() runs, so the boxes must be
        // collected before next_tick(). The type_id equals the number of the list an instance will
        // join.
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == kRandomsList) out.push_back(static_cast<Sprite*>(o));
        }
        return out;
    }
};

TEST_F(EffectMotionTest, DirectedMotionFollowsSpeedDirectionAndTickLength) {
    struct Case {
        double speed, direction, dt;
        double dx, dy;
    };
    // 300 pixels a second for 1/30 s is 10 pixels along the diagonal, about 7.07 on each axis. The
    // divisor is the number of degrees in a radian.
    const double d45 = 300 * (1.0 / 30) * std::cos(45 / 57.29577951308232);
    // Directions are in degrees and y grows downwards, so 90 points down and 270 up. A speed of
    // 600 at 1/60 s gives 10 pixels.
    const Case cases[] = {
        {600, 0, 1.0 / 60, 10, 0},
        {600, 90, 1.0 / 60, 0, 10},    // straight down, no drift from the cosine
        {600, 270, 1.0 / 30, 0, -20},  // straight up
        {600, 180, 1.0 / 60, -10, 0},  // straight left, no drift from the sine
        {300, 45, 1.0 / 30, d45, d45},
        {0, 90, 1.0 / 60, 0, 0},       // no speed, no motion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " at " + std::to_string(c.direction));
        frame_delta = c.dt;
        Sprite& e = effect(500.25, 400.5);
        set_value(e, kEffectsMoveSpeed, c.speed);
        set_value(e, kEffectsMoveDir, c.direction);
        update_effect_motion(frames);
        EXPECT_DOUBLE_EQ(e.exact_x, 500.25 + c.dx);
        EXPECT_DOUBLE_EQ(e.exact_y, 400.5 + c.dy);
        // EXPECT_DOUBLE_EQ lets a few units in the last place pass; an axis without motion has to
        // keep its value to the last bit.
        if (c.dx == 0) {
            EXPECT_EQ(e.exact_x, 500.25);
        }
        if (c.dy == 0) {
            EXPECT_EQ(e.exact_y, 400.5);
        }
        // The case's effect leaves the list here, so the next case starts without it.
        e.destroy();
        next_tick();
    }
}

TEST_F(EffectMotionTest, SlowdownStopsAtExactlyZero) {
    Sprite& e = effect();
    set_value(e, kEffectsMoveSpeed, 100);
    set_value(e, kEffectsSlowDown, 2400);  // 40 a tick
    // The third tick would lead to 20 - 40 = -20, but the speed is held at 0. That matters because
    // a negative speed selects the ballistic path, and a stopped effect would begin to fall.
    std::vector<double> speeds;
    for (int tick = 0; tick < 4; ++tick) {
        update_effect_motion(frames);
        speeds.push_back(value(e, kEffectsMoveSpeed));
    }
    EXPECT_EQ(speeds, (std::vector<double>{60, 20, 0, 0}));
    // Stopped, it takes no ballistic path either.
    const double x = e.exact_x;
    const double y = e.exact_y;
    update_effect_motion(frames);
    EXPECT_EQ(e.exact_x, x);
    EXPECT_EQ(e.exact_y, y);
}

TEST_F(EffectMotionTest, FadingSetsTheAlphaAndEndsTheEffect) {
    struct Case {
        double opacity, subopacity;
        double opacity_after;
        int alpha;
        bool removed;
    };
    // A positive kEffectsSubOpacity takes a sixtieth of itself off the opacity per tick and a
    // negative one adds it: 100 - 600 / 60 = 90, and 40 + 600 / 60 = 50. The opacity is a
    // percentage, rounded to a whole number before it becomes an alpha of 0 to 255.
    const Case cases[] = {
        {100, 600, 90, 229, false},   // 90 % of 255, truncated
        {50.9, 30, 50.4, 127, false}, // 50.4 rounds to 50: 127.5 truncated
        {10, 600, 0, 0, true},        // faded out on the tick it reaches 0
        {150, -200, 100, 255, false}, // fading in: shown opaque, held at 100
        {40, -600, 50, 127, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opacity) + " by " + std::to_string(c.subopacity));
        Sprite& e = effect();
        set_value(e, kEffectsOpacity, c.opacity);
        set_value(e, kEffectsSubOpacity, c.subopacity);
        update_effect_motion(frames);
        // Values such as 50.9 have no exact binary form, so the opacity is compared with a small
        // tolerance.
        EXPECT_NEAR(value(e, kEffectsOpacity), c.opacity_after, 1e-9);
        EXPECT_EQ(e.blend_color.a, c.alpha);
        EXPECT_EQ(destroyed(e), c.removed);
        e.destroy();
        next_tick();
    }
    // Without a fading rate the opacity is left alone, even at 0.
    Sprite& still = effect();
    update_effect_motion(frames);
    EXPECT_FALSE(destroyed(still));
    EXPECT_EQ(still.blend_color.a, 255);
}

TEST_F(EffectMotionTest, ResizingKeepsTheAspectOrTheFixedSizes) {
    Sprite& plain = effect();
    const double image_width = plain.get_image_width();
    const double image_height = plain.get_image_height();
    ASSERT_GT(image_width, 0);
    plain.set_width(40);
    plain.set_height(90);                   // the aspect comes back from the width
    set_value(plain, kEffectsResize, 600);  // 10 pixels a tick

    // With a fixed width the rate shows in the height alone: 70 - 120 / 60 = 68 after one tick and
    // 66 after two.
    Sprite& fixed = effect();
    fixed.set_height(70);
    set_value(fixed, kEffectsResize, -120);  // 2 pixels a tick
    set_value(fixed, kEffectsFixWidth, 48);

    // Here the height is the fixed side, so it is 5 after the update whatever the image's own
    // height.
    Sprite& tall = effect();
    set_value(tall, kEffectsResize, 60);
    set_value(tall, kEffectsFixHeight, 5);

    update_effect_motion(frames);
    EXPECT_FLOAT_EQ(plain.get_scaled_width(), 50);
    // The height of 90 set above leaves no trace: the new height is the image's height scaled by
    // the same factor as the width, 50 / image_width.
    EXPECT_FLOAT_EQ(plain.get_scaled_height(), static_cast<float>(image_height * 50 / image_width));
    EXPECT_FLOAT_EQ(fixed.get_scaled_width(), 48);
    EXPECT_FLOAT_EQ(fixed.get_scaled_height(), 68);
    update_effect_motion(frames);
    EXPECT_FLOAT_EQ(fixed.get_scaled_width(), 48);  // snaps back every tick
    EXPECT_FLOAT_EQ(fixed.get_scaled_height(), 66);
    EXPECT_FLOAT_EQ(tall.get_scaled_height(), 5);
    EXPECT_FALSE(destroyed(plain) || destroyed(fixed) || destroyed(tall));
}

TEST_F(EffectMotionTest, ShrinkingPastZeroRemovesTheEffectInTheSameTick) {
    Sprite& narrow = effect();
    // The rate takes off one pixel more than the effect is wide, so a single tick brings the width
    // to -1.
    set_value(narrow, kEffectsResize, -(narrow.get_scaled_width() + 1) * 60.0);
    Sprite& flat = effect();
    set_value(flat, kEffectsResize, 60);
    // A negative fixed height is enough for removal, even though the resize rate is positive.
    set_value(flat, kEffectsFixHeight, -3);
    Sprite& growing = effect();
    set_value(growing, kEffectsResize, 60);
    update_effect_motion(frames);
    EXPECT_TRUE(destroyed(narrow));
    EXPECT_TRUE(destroyed(flat));
    EXPECT_FALSE(destroyed(growing));
    // From here on narrow and flat may only be compared by address, as their instances have left
    // the list.
    next_tick();
    EXPECT_FALSE(in_effects(&narrow) || in_effects(&flat));
    EXPECT_TRUE(in_effects(&growing));
}

TEST_F(EffectMotionTest, SpinningTurnsByTheRatePerSecond) {
    Sprite& e = effect();
    e.set_angle(10);
    // 120 degrees a second is 2 a tick, so the angle goes from 10 to 12 to 14.
    set_value(e, kEffectsAngle, 120);
    update_effect_motion(frames);
    update_effect_motion(frames);
    EXPECT_FLOAT_EQ(e.get_angle(), 14);
}

TEST_F(EffectMotionTest, AnOffscreenEffectExpiresOnlyAfterItWasInView) {
    set_global(frames, kGlobalPlayWidth, 1280);
    set_global(frames, kGlobalPlayHeight, 720);
    // The view now spans x from 1000 to 2280 and y from 0 to 720, and the right and bottom edges
    // themselves count as outside.
    reference_object(frames).set_position(1000, 0);
    Sprite& never = effect(100, 100);  // left of the view from the start
    set_value(never, kEffectsType, 7);
    Sprite& passing = effect(1500, 100);
    set_value(passing, kEffectsType, 7);
    Sprite& edge = effect(2280, 100);  // x = right edge: outside
    set_value(edge, kEffectsType, 7);
    for (int tick = 0; tick < 3; ++tick) update_effect_motion(frames);
    // kEffectsVariable turns to 1 once the effect has been inside the view. Only then does being
    // outside remove it, which is why the effects that start outside survive.
    EXPECT_EQ(value(passing, kEffectsVariable), 1);
    EXPECT_EQ(value(edge, kEffectsVariable), 0);
    passing.set_position(1500, 720);  // y = bottom edge: outside
    update_effect_motion(frames);
    EXPECT_TRUE(destroyed(passing));
    EXPECT_FALSE(destroyed(never));
    EXPECT_FALSE(destroyed(edge));
}

TEST_F(EffectMotionTest, AgeingHoldsAt100WithoutDeathAndRemovesAtDeath) {
    Sprite& ageless = effect();
    Sprite& mortal = effect();
    // The age grows by 1 in a tick of 1/60 s and the effect is removed in the tick the age reaches
    // its kEffectsDeath, here the third.
    set_value(mortal, kEffectsDeath, 3);
    for (int tick = 1; tick <= 3; ++tick) {
        update_effect_motion(frames);
        EXPECT_EQ(destroyed(mortal), tick == 3) << tick;
    }
    // This makes 110 ticks in all, more than the 100 needed to reach the limit, so the test sees
    // the age being held and not just still rising.
    for (int tick = 4; tick <= 110; ++tick) update_effect_motion(frames);
    EXPECT_EQ(value(ageless, kEffectsLife), 100);
    EXPECT_FALSE(destroyed(ageless));
    // Ageing counts sixtieths of a second, whatever the tick length.
    frame_delta = 1.0 / 30;
    Sprite& quick = effect();
    // 1/30 s is two sixtieths, so one tick adds 2 to the age.
    update_effect_motion(frames);
    EXPECT_DOUBLE_EQ(value(quick, kEffectsLife), 2);
}

// The fade gives 5 - 600 / 60, below 0, and marks the effect as destroyed. The instance stays in
// its list until next_tick(), so a step that runs after the removal still works on it and has to
// expect marked instances.
TEST_F(EffectMotionTest, ARemovedEffectIsStillSeenByTheLaterSteps) {
    Sprite& e = effect();
    set_value(e, kEffectsOpacity, 5);
    set_value(e, kEffectsSubOpacity, 600);
    update_effect_motion(frames);
    EXPECT_TRUE(destroyed(e));
    EXPECT_EQ(value(e, kEffectsLife), 1);  // aged after its removal in the same tick
    EXPECT_TRUE(in_effects(&e));
    next_tick();
    EXPECT_FALSE(in_effects(&e));
}

TEST_F(EffectMotionTest, SceneLeftoversGoWhenNoCutsceneRuns) {
    Sprite& plain = effect();
    Sprite& made = effect();
    set_value(made, kEffectsCutsceneMade, 1);
    Sprite& kept = effect();
    set_value(kept, kEffectsCutsceneMade, 1);
    set_value(kept, kEffectsDontDestroy, 1);
    Sprite& box = place(kRandomsList);
    // A mark of 2 is enough for a Random to be removed, as 1 is for an effect.
    set_value(box, kRandomsCutsceneMade, 2);
    // The same objects are checked first with a cutscene running and then without, so the cutscene
    // value is the only thing that can cause the removals.
    set_value(player_controller(frames), kMotherCutscene, 1);
    update_effect_motion(frames);
    EXPECT_FALSE(destroyed(made) || destroyed(kept) || destroyed(box));
    set_value(player_controller(frames), kMotherCutscene, 0);
    update_effect_motion(frames);
    EXPECT_TRUE(destroyed(made));
    EXPECT_TRUE(destroyed(box));  // Randoms go whatever they ask
    EXPECT_FALSE(destroyed(kept));
    EXPECT_FALSE(destroyed(plain));
}

TEST_F(EffectMotionTest, BallisticEffectsFallWithTheirAcceleration) {
    Sprite& drop = effect(100, 100);
    // A negative speed makes the effect ballistic: its size is the downward acceleration, and
    // kEffectsGravity holds the current vertical speed, which gains 600 / 60 = 10 a tick.
    set_value(drop, kEffectsMoveSpeed, -600);  // 600 px/s² down
    Sprite& thrown = effect(100, 100);
    set_value(thrown, kEffectsMoveSpeed, -600);
    // For a ballistic effect kEffectsMoveDir is a horizontal speed and not an angle: 120 / 60 = 2
    // pixels a tick move it from 100 to 106 in three ticks.
    set_value(thrown, kEffectsMoveDir, 120);
    // A negative starting value throws the effect upwards; three gains of 10 bring it from -300 to
    // -270.
    set_value(thrown, kEffectsGravity, -300);
    for (int tick = 0; tick < 3; ++tick) update_effect_motion(frames);
    // y moves by the speed before this tick's gain: 0, 10, 20.
    EXPECT_EQ(drop.exact_x, 100);
    EXPECT_DOUBLE_EQ(drop.exact_y, 100 + (0 + 10 + 20) / 60.0);
    EXPECT_DOUBLE_EQ(value(drop, kEffectsGravity), 30);
    EXPECT_DOUBLE_EQ(thrown.exact_x, 106);
    EXPECT_DOUBLE_EQ(thrown.exact_y, 100 + (-300 - 290 - 280) / 60.0);
    EXPECT_DOUBLE_EQ(value(thrown, kEffectsGravity), -270);
}

TEST_F(EffectMotionTest, ContactDamageReachesBelowThePlayerOnly) {
    Sprite& player = player_controller(frames);
    player.set_position(1000, 1000);
    const int left = player.get_box_edge(0);
    const int top = player.get_box_edge(1);
    const int right = player.get_box_edge(2);
    const int bottom = player.get_box_edge(3);
    ASSERT_LT(top, bottom);
    // Effects of 10 by 20 pixels reach 8 and 16 pixels.
    const double reach_x = 8;
    const double reach_y = 16;
    // The player has to be tall enough for bottom - 1 to lie no higher than top + reach_y, or the
    // cases placed at bottom - 1 would not be in the zone that hits.
    ASSERT_GT(bottom - top, reach_y + 1);
    struct Case {
        const char* where;
        double x, y;
        bool hits;
    };
    // Vertically the zone that hits is the player's box moved down by the reach. For a box from y
    // 900 to 1000, an effect at 916 or 1016 hits, while one at 900 or 1017 does not.
    const Case cases[] = {
        {"inside, low", (left + right) / 2.0, bottom - 1.0, true},
        {"the lowest reach", (left + right) / 2.0, bottom + reach_y, true},
        {"below the reach", (left + right) / 2.0, bottom + reach_y + 1, false},
        {"the top reach", (left + right) / 2.0, top + reach_y, true},
        {"at the top edge", (left + right) / 2.0, static_cast<double>(top), false},
        {"the left reach", left - reach_x, bottom - 1.0, true},
        {"left of it", left - reach_x - 1, bottom - 1.0, false},
        {"the right reach", right + reach_x, bottom - 1.0, true},
        {"right of it", right + reach_x + 1, bottom - 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Sprite& e = effect(c.x, c.y);
        e.set_width(10);
        e.set_height(20);
        set_value(e, kEffectsDamager, 12);
        // This effect stands in the same place without a damage value, so a single box shows that
        // the damager alone made one.
        Sprite& harmless = effect(c.x, c.y);
        update_effect_motion(frames);
        const std::vector<Sprite*> boxes = hit_boxes();
        ASSERT_EQ(boxes.size(), c.hits ? 1u : 0u);
        if (c.hits) {
            const Sprite& box = *boxes.front();
            EXPECT_EQ(value(box, kRandomsType), 0);
            EXPECT_EQ(value(box, kRandomsValue2), 12);
            EXPECT_EQ(value(box, kRandomsValue3), 2);
            EXPECT_EQ(box.get_x(), 1000);
            // The box is put on the player and not on the effect, half the player's height above
            // its position and cut to a whole pixel: a height of 75 gives 1000 - 37.5, so 962.
            EXPECT_EQ(box.get_y(), std::trunc(1000 - player.get_scaled_height() * 0.5));
            EXPECT_FLOAT_EQ(box.get_scaled_width(), 8);
            EXPECT_FLOAT_EQ(box.get_scaled_height(), 8);
            EXPECT_EQ(box.layer->index, 2);
        }
        e.destroy();
        harmless.destroy();
        next_tick();
        // The next_tick() above moved the new box into this list, where it can be found and
        // destroyed; the second next_tick() takes it out again.
        ObjectList& randoms = frames.list(kRandomsList);
        for (int i = 1; i <= randoms.instance_count(); ++i) randoms.instance(i)->destroy();
        next_tick();
    }
}

TEST_F(EffectMotionTest, EveryStepChoosesFromTheWholeListAndGivesTheSelectionBack) {
    Sprite& e = effect(100, 100);
    set_value(e, kEffectsMoveSpeed, 60);
    Sprite& other = effect(100, 100);
    ObjectList& effects = frames.list(kEffectsList);
    // A caller that narrowed the list to the other effect.
    keep_if(effects, [&](FrameObject& o) { return &o == &other; });
    // The top of the selection stack is noted so that a push without its pop inside the update
    // shows up below.
    const auto top = frames.selection_stack.top();
    update_effect_motion(frames);
    // The effect moved by 60 / 60 = 1 pixel although the caller had not selected it; the caller's
    // own selection of one is back afterwards.
    EXPECT_DOUBLE_EQ(e.exact_x, 101);
    EXPECT_EQ(effects.selected_count(), 1);
    EXPECT_EQ(frames.selection_stack.top(), top);
}

}  // namespace effect_motion_test
