/*
 * Checks how a rocket counts, creeps, launches, flies and carries the player. Each test gets a
 * rocket from the fixture, places the view so that the counter grows or holds still, runs ticks
 * and reads the sprites and sounds that result. The counter drives the stages: a rocket at 1
 * creeps, one at 200 launches, and one passing 300 is destroyed. The first tick has to come before
 * the counter is set and before anything is linked to the rocket's id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/randoms.h"
#include "mechanics_test_support.h"

namespace rockets_test {

using level_frame::TestSoundBank;
using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class RocketTest : public MechanicsTest {
protected:
    RocketTest() {
        // The player and the view start far from the rocket at (1000, 800), so neither affects a
        // test that does not move them.
        init_parameter_keys(frames);
        frames.working().insert_double("basefx_vol", 1);
        for (int n : {85, 52}) sounds.add_sound(n);
        put_player(3000, 3000);
        view_at(0, 0);
    }
    // An armed rocket, pointing up, numbered by a first tick.
    Sprite& rocket(double axis = 1, double counter = 0, double armed = 1) {
        // Only the axis is set before the tick. The armed flag and the counter go in afterwards,
        // so the next tick starts from exactly the values asked for.
        Sprite& r = mechanic(kKindRocket, 1000, 800);
        set_value(r, kObject162RocketAxis, axis);
        tick();
        set_value(r, kObject162RocketArmed, armed);
        set_value(r, kObject162RocketCounter, counter);
        return r;
    }
    void view_at(int x, int y) { camera(frames).set_position(x, y); }
    std::vector<Sprite*> hit_boxes() { return with_value(kRandomsList, kRandomsValue3, 2); }
    // Flushing the queue empties both lists, so later counts see only what the next tick makes.
    void forget_made() {
        for (int list : {kEffectsList, kRandomsList}) {
            for (Sprite* o : instances(list)) o->destroy();
        }
        frames.process_destroy_queue();
    }
    TestSoundBank sounds;
};

TEST_F(RocketTest, TheCounterGrowsOnlyWhileTheViewIsInRangeOnTheRocketsAxis) {
    struct Case {
        double axis;
        int view_x;
        int view_y;
        double per_second;
    };
    // Only the distance on the rocket's own axis matters, and the limit is inclusive: 180 pixels
    // on axis 1, 640 on axis 0. The 5000s show that the other coordinate is ignored. Axis 2 does
    // not count even with the view right at the rocket.
    const Case cases[] = {
        {1, 5000, 800 - 180, 110}, {1, 1000, 800 + 181, 0}, {0, 1000 - 640, 5000, 73.2},
        {0, 1000 + 641, 800, 0},   {2, 1000, 800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis * 10000 + c.view_x + c.view_y);
        Sprite& r = rocket(c.axis);
        view_at(c.view_x, c.view_y);
        tick();
        EXPECT_DOUBLE_EQ(value(r, kObject162RocketCounter), c.per_second * kTick);
        r.destroy();
        frames.process_destroy_queue();
        view_at(0, 0);
    }
}

TEST_F(RocketTest, ACountingRocketCreepsAlongItsHeadingAndAnUnarmedOneStaysStill) {
    Sprite& creeping = rocket(1, 1);
    Sprite& unarmed = rocket(1, 1, 0);
    creeping.set_position(1000, 800);  // back from its creep while the other was numbered
    creeping.set_angle(90);            // heading right
    tick();
    EXPECT_NEAR(creeping.exact_x, 1000 + 8 * kTick, 1e-9);
    EXPECT_DOUBLE_EQ(creeping.exact_y, 800);
    EXPECT_EQ(unarmed.exact_x, 1000);
    EXPECT_EQ(unarmed.exact_y, 800);
    EXPECT_EQ(unarmed.blend_color, Color::white()) << "only armed rockets flash";
    EXPECT_NE(creeping.blend_color, Color::white());
}

TEST_F(RocketTest, ALaunchFlashesAndSoundsOnceAndEveryFlyingTickLeavesAHitBox) {
    Sprite& r = rocket(1, 200);
    forget_made();
    tick();
    // The view is 800 pixels away, so time adds nothing here. The step from 200 to 210 is the
    // launch itself.
    EXPECT_EQ(value(r, kObject162RocketCounter), 210);
    EXPECT_NEAR(r.exact_y, 800 - (8 + 1200) * kTick, 1e-9) << "it creeps and flies";
    ASSERT_EQ(hit_boxes().size(), 1u);
    EXPECT_EQ(hit_boxes()[0]->y, r.y);
    const std::vector<Sprite*> front = with_value(kEffectsList, kEffectsType, 0);
    int flashes = 0;
    for (const Sprite* e : front) flashes += e->layer->index == kLayerFront ? 1 : 0;
    EXPECT_EQ(flashes, 2);
    // Channels are indexed from 0 here, and -1 means the sound is on none.
    EXPECT_EQ(TestSoundBank::channel_of(52), 47) << "on channel 48";

    TestSoundBank::reset_channels();
    forget_made();
    tick();
    EXPECT_EQ(value(r, kObject162RocketCounter), 210);
    EXPECT_EQ(hit_boxes().size(), 1u);
    EXPECT_EQ(TestSoundBank::channel_of(52), -1) << "launched once";
    EXPECT_FALSE(is_destroyed(r));
}

TEST_F(RocketTest, ARocketIsGoneAt300) {
    Sprite& r = rocket(1, 299);
    // The view is level with the rocket, so one tick adds 110 / 60 and takes 299 to about 300.8.
    view_at(0, 800);
    tick();
    EXPECT_TRUE(is_destroyed(r));
}

TEST_F(RocketTest, TheRidingBoxFollowsArmedAndUnarmedRocketsAndCarriesThePlayer) {
    for (double armed : {1.0, 0.0}) {
        SCOPED_TRACE(armed);
        Sprite& r = rocket(1, 0, armed);
        Sprite& box = place(create_object_246, 0, 0);
        box.set_width(32);
        box.set_height(176);
        set_value(box, kSolidBlockTag, kSolidBlockRocketRide);
        // The box finds its rocket by id, which exists because rocket() has already ticked once.
        set_value(box, kSolidBlockOwner, value(r, kObject162Id));
        put_player(1000, 850);
        tick();
        // The box is centred on the rocket by half its width of 32, and the player, placed 50
        // pixels lower, is brought to the rocket's y.
        EXPECT_EQ(box.x, 1000 - 16);
        EXPECT_EQ(box.y, r.y);
        EXPECT_EQ(value(player(), kMotherY), r.y);
        EXPECT_EQ(player().y, r.y);
        r.destroy();
        box.destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace rockets_test
