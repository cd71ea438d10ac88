/*
 * Checks when a bird takes flight and when it is destroyed after leaving the view. A perched bird
 * is startled by a stomp, signalled through the working value "birdstomp", or by a hit box of the
 * right target, and then climbs out over the top. A crossing bird flies sideways from the start
 * and goes a fixed margin past the edge. The tests place a bird, run whole ticks and read its
 * state back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "mechanics_test_support.h"

namespace birds_test {

using mechanics_test::MechanicsTest;

class BirdTest : public MechanicsTest {
protected:
    BirdTest() {
        // With the reference object at the origin and a play area of 1280 by 720, a bird's
        // coordinates read directly as distances from the view's edges.
        reference_object(frames).set_position(0, 0);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
    }
    Sprite& bird(int x, int y, double kind = kBirdPerches) {
        Sprite& b = mechanic(kKindBird, x, y);
        set_value(b, kObject162BirdKind, kind);
        return b;
    }
    bool flown(const Sprite& b) { return value(b, kObject162BirdFlown) == 1; }
};

TEST_F(BirdTest, AStompStartlesThePerchedBirdsInTheWidenedView) {
    struct Case {
        int x;
        int y;
        bool flies;
    };
    // The view is widened by 16 pixels, counting the left limit in and the right one out: -16 and
    // 1295 fly, -17 and 1296 do not.
    const Case cases[] = {{-16, 300, true}, {-17, 300, false}, {1280 + 15, 300, true}, {1280 + 16, 300, false},
                          {600, 720 + 16, false}};
    // The stored number is 0, so it is the key's presence that signals a stomp. It stays in place
    // for the later cases.
    frames.working().insert_double("birdstomp", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 10000 + c.y);
        Sprite& b = bird(c.x, c.y);
        tick();
        EXPECT_EQ(flown(b), c.flies);
        if (c.flies) {
            EXPECT_TRUE(in_range(value(b, kObject162BirdLift), -1499, -1000));
            const double speed = value(b, kObject162BirdSpeedX);
            EXPECT_TRUE(in_range(std::abs(speed), 50, 249));
            EXPECT_TRUE(b.is_animation("Bird Fly"));
            // The sign of the width mirrors the image: a bird flying left at -120 has a width of
            // minus twice its image's.
            EXPECT_FLOAT_EQ(b.get_scaled_width(), 2.0f * b.get_image_width() * static_cast<float>(sign_of(speed)))
                << "facing its flight at twice its size";
        }
        b.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BirdTest, OnlyHitBoxesThatCanHitEnemiesStartleABird) {
    for (double target : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(target);
        Sprite& b = bird(600, 300);
        tick();
        Sprite& box = place(create_Randoms, 590, 290);
        box.set_width(64);
        box.set_height(64);
        set_value(box, kRandomsValue3, target);
        tick();
        EXPECT_EQ(flown(b), target <= 1);
        box.destroy();
        b.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(BirdTest, AStartledBirdFliesUpAndIsGoneAboveTheView) {
    Sprite& b = bird(600, 300);
    frames.working().insert_double("birdstomp", 0);
    tick();
    frames.working().remove("birdstomp");
    double last_y = b.exact_y;
    int ticks_flown = 0;
    // The limit of 120 ticks makes a bird that never leaves fail the test instead of hanging it.
    while (!is_destroyed(b) && ticks_flown < 120) {
        tick();
        ++ticks_flown;
        EXPECT_LT(b.exact_y, last_y);
        last_y = b.exact_y;
    }
    EXPECT_TRUE(is_destroyed(b));
    EXPECT_LE(b.y, -16);
}

TEST_F(BirdTest, ACrossingBirdIsGoneWellBeyondTheSideOfTheView) {
    // At 5 pixels a tick the bird goes from 1370 to 1375, 95 out and still alive, then to 1380,
    // which is past the limit.
    Sprite& b = bird(1280 + 90, 300, kBirdCrosses);
    set_value(b, kObject162BirdSpeedX, 300);  // 5 pixels a tick
    tick();
    EXPECT_FALSE(is_destroyed(b));
    EXPECT_EQ(b.x, 1375);
    tick();
    EXPECT_TRUE(is_destroyed(b)) << "96 beyond the right edge";
    EXPECT_EQ(value(b, kObject162BirdFlown), 0);
}

}  // namespace birds_test
