/*
 * A platform rides on a line from its home, and these tests play the part of the pulley that
 * drives it by writing its report before each tick. The place is home plus direction times
 * fraction times length. The pulled flag is cleared after every tick, so a platform without a
 * fresh report goes home unless it is held at the far end. The tests then check the solid box that
 * follows the platform, how the player is carried or pushed, and the "stopthepulley_4" key that
 * reports a blocked push.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "mechanics_test_support.h"

namespace pulley_platforms_test {

using mechanics_test::MechanicsTest;

// A platform of number 4 at home (1000, 600), on a line 200 long whose
// direction a case gives, set up by its first tick.
class PulleyPlatformTest : public MechanicsTest {
protected:
    // Number and length are in place before the first tick, which also records the home position.
    PulleyPlatformTest() : platform(mechanic(kKindPulleyPlatform, 1000, 600)) {
        put_player(3000, 3000);
        set_value(platform, kObject162PlatformNumber, 4);
        set_value(platform, kObject162PlatformLength, 200);
        tick();
    }
    // What the pulley reports before the group runs.
    void report(double fraction, double at_far_end = 0) {
        // Good for one tick only, as the flag is cleared after the group. Call it again before
        // each tick that should keep the platform away from home.
        set_value(platform, kObject162PlatformPulled, 1);
        set_value(platform, kObject162PlatformFraction, fraction);
        set_value(platform, kObject162PlatformAtFarEnd, at_far_end);
    }
    Sprite* solid_box() {
        for (Sprite* b : instances(kSolidBlockList)) {
            // The box is tied to the platform by its owner value, which holds the platform's id.
            // The result is null when no box carries that id.
            if (value(*b, kSolidBlockOwner) == value(platform, kObject162Id)) return b;
        }
        return nullptr;
    }
    // The player controller with its box's left and bottom edges there.
    void put_player_box(int left, int bottom) {
        Sprite& p = player();
        put_player(p.x + left - p.get_box_edge(0), p.y + bottom - p.get_box_edge(3));
    }
    Sprite& wall(int left, int top, int w, int h) {
        Sprite& b = place(create_object_246, left, top);
        b.set_width(static_cast<float>(w));
        b.set_height(static_cast<float>(h));
        return b;
    }
    // The key ends in the platform number, so the 4 has to agree with the constructor.
    bool stop_key() { return has_working("stopthepulley_4"); }
    Sprite& platform;
};

TEST_F(PulleyPlatformTest, ItTakesTheReportedPlaceGoesHomeUnreportedAndStaysAtTheFarEndWhileHeld) {
    EXPECT_EQ(value(platform, kObject162Setup), 3);
    EXPECT_EQ(value(platform, kObject162PlatformHomeX), 1000);
    // Worked places on the 200 pixel line: half way at 45 degrees is 100 * 0.707 = 70.7 on both
    // axes, rounded to 1071 and 671. Held at the far end, the fraction 0.1 is ignored and y
    // becomes 600 + 200 = 800.
    struct Case {
        const char* name;
        double direction;
        bool reported;
        double fraction;
        double at_far_end;
        int x, y;
    } cases[] = {
        {"along +x", 0, true, 0.25, 0, 1050, 600},
        {"downwards", 90, true, 0.5, 0, 1000, 700},
        {"a rounded point", 45, true, 0.5, 0, 1071, 671},
        {"not reported", 90, false, 0.5, 0, 1000, 600},
        {"held at the far end", 90, true, 0.1, 1, 1000, 800},
        {"held, not reported", 180, false, 0, 1, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a wrong place, so a right result cannot be left over from the case
        // before.
        platform.set_position(1234, 567);
        set_value(platform, kObject162PlatformDirection, c.direction);
        if (c.reported) report(c.fraction, c.at_far_end);
        // Repeated outside report() because the last case holds the platform at its far end
        // without any report.
        set_value(platform, kObject162PlatformAtFarEnd, c.at_far_end);
        tick();
        EXPECT_EQ(platform.x, c.x);
        EXPECT_EQ(platform.y, c.y);
        EXPECT_EQ(value(platform, kObject162PlatformPulled), 0) << "cleared after the group";
        Sprite* box = solid_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->x, platform.get_box_edge(0)) << "its solid box follows";
        EXPECT_EQ(box->y, platform.get_box_edge(1));
        EXPECT_EQ(box->get_width(), platform.get_box_edge(2) - platform.get_box_edge(0));
    }
}

TEST_F(PulleyPlatformTest, ItCarriesTheStandingPlayerUpAndSideways) {
    struct Case {
        const char* name;
        double direction;
        double fraction;
        int dx, dy;  // of the player
    } cases[] = {
        {"rising", 270, 0.05, 0, -10},
        {"sideways", 0, 0.02, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(platform, kObject162PlatformDirection, c.direction);
        tick();  // at home
        put_player_box(platform.get_box_edge(0) + 4, platform.get_box_edge(1));
        const int x = player().x;
        const int y = player().y;
        // The first tick of each case was unreported, so the platform starts at home and the whole
        // offset reaches the player: 0.05 * 200 = 10 pixels up, or 0.02 * 200 = 4 sideways.
        report(c.fraction);
        tick();
        EXPECT_EQ(player().x, x + c.dx);
        EXPECT_EQ(player().y, y + c.dy);
        EXPECT_EQ(value(player(), kMotherX), x + c.dx);
        EXPECT_FALSE(stop_key());
    }
}

TEST_F(PulleyPlatformTest, ASidewaysPushIntoSolidPutsBothBackAndStopsThePulley) {
    set_value(platform, kObject162PlatformDirection, 0);
    report(0.02);
    tick();
    EXPECT_EQ(platform.x, 1004);
    // The player against the platform's right side, a wall 2 pixels beyond.
    put_player_box(platform.get_box_edge(2), platform.get_box_edge(1) + 10);
    wall(player().get_box_edge(2) + 2, player().get_box_edge(1), 50, 200);
    const int x = player().x;
    const int y = player().y;
    // Moves the platform from 1004 to 1008. The push of 4 exceeds the gap of 2, so the player
    // would end up inside the wall.
    report(0.04);
    tick();
    EXPECT_TRUE(stop_key());
    EXPECT_EQ(platform.x, 1004) << "back where it was";
    EXPECT_EQ(player().x, x) << "back where it was, out of the wall";
    EXPECT_EQ(player().y, y);
    EXPECT_EQ(value(player(), kMotherX), x);
    EXPECT_EQ(solid_box()->x, platform.get_box_edge(0));
}

TEST_F(PulleyPlatformTest, ARisingPlatformPushesThePlayerIntoACeilingWithoutStopping) {
    set_value(platform, kObject162PlatformDirection, 270);
    report(0.02);
    tick();
    put_player_box(platform.get_box_edge(0) + 4, platform.get_box_edge(1));
    // The wall ends 3 pixels below the player's top edge, so they already overlap. The platform
    // still rises from 596 to 592 and takes the player along.
    wall(player().get_box_edge(0), player().get_box_edge(1) - 40, 32, 43);
    const int y = player().y;
    report(0.04);
    tick();
    EXPECT_FALSE(stop_key());
    EXPECT_EQ(platform.y, 592);
    EXPECT_EQ(player().y, y - 4);
}

TEST_F(PulleyPlatformTest, ThePulleyConsumesTheStopKey) {
    Sprite& pulley = mechanic(kKindPart, 1500, 400, "0,120,300,200,0,1,0");
    // The link id matches the suffix of the key, which is how this pulley knows the stop is meant
    // for it.
    set_value(pulley, kObject162LinkId, 4);
    tick();
    frames.working().insert_double("stopthepulley_4", 0);
    tick();
    EXPECT_FALSE(stop_key());
}

}  // namespace pulley_platforms_test
