/*
 * Checks when the player's position is stored as the safe position, under kErrorX and kErrorY in
 * the working table. The fixture puts the player at (500, 400) in a started room; a test then
 * moves the player, lets time pass through tick and reads the keys back. The tests that use tick
 * call init_safe_position first, while the last one drives run_level_groups and starts without the
 * keys.
 */
#include <gtest/gtest.h>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object89.h"
#include "game/events/level/level.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "level_test_support.h"

namespace safe_position_test {

using level_test::EventFixture;

class SafePositionTest : public ::testing::Test, public EventFixture {
protected:
    SafePositionTest() {
        enter_level();
        // With this at 0 the next update stores the position whatever the timer says, which would
        // spoil the timed tests.
        set_global(frames, kGlobalRoomStarted, 1);
        player().set_position(500, 400);
    }

    Sprite& player() { return player_controller(frames); }
    Sprite& obstacle() { return static_cast<Sprite&>(*frames.list(kObstacleList).instance(1)); }

    // One tick of the given length of frame time, then the safe position.
    void tick(double seconds = 1.0 / 60) {
        frames.frame_time += seconds;
        update_safe_position(frames);
    }
};

TEST_F(SafePositionTest, ThePositionIsKeptEveryHalfSecondWhileOnSafeGround) {
    init_safe_position(frames);
    EXPECT_EQ(working(frames).number(kErrorX), 500);
    tick();  // the timer fires on its first test
    player().set_position(600, 410);
    int kept_at = -1;
    for (int i = 1; i <= 40 && kept_at < 0; ++i) {
        tick();
        // Only the first tick that shows 600 is recorded; if none of the 40 does, kept_at stays -1
        // and the check below fails.
        if (working(frames).number(kErrorX) == 600) kept_at = i;
    }
    EXPECT_NEAR(kept_at, 30, 1) << "half a second at 60 ticks per second";
    EXPECT_EQ(working(frames).number(kErrorY), 410);
}

TEST_F(SafePositionTest, NeitherAJumpNorAnObstacleUnderfootUpdatesIt) {
    init_safe_position(frames);
    player().set_position(700, 400);
    set_value(player(), kMotherAir, 1);
    // A whole second outlasts the half-second timer, so only the air flag can hold the update
    // back.
    tick(1);
    EXPECT_EQ(working(frames).number(kErrorX), 500);

    set_value(player(), kMotherAir, 0);
    obstacle().set_position(player().exact_x, player().exact_y);
    ASSERT_TRUE(player().overlaps(obstacle()));
    tick(1);
    EXPECT_EQ(working(frames).number(kErrorX), 500);

    obstacle().set_position(-500, -500);
    tick(1);
    EXPECT_EQ(working(frames).number(kErrorX), 700);
}

TEST_F(SafePositionTest, ARoomStartKeepsThePositionAtOnce) {
    init_safe_position(frames);
    tick();
    player().set_position(800, 400);
    set_global(frames, kGlobalRoomStarted, 0);
    // This comes 1/60 s after the tick before, so the half-second timer cannot be what stores 800.
    tick();
    EXPECT_EQ(working(frames).number(kErrorX), 800);
}

TEST_F(SafePositionTest, TheFirstSafeTickOfTheLevelGroupsMakesTheKeys) {
    // The player groups put the controller at its own "x" and "y".
    set_value(player(), kMotherX, 500);
    set_value(player(), kMotherY, 400);
    // With no floor here the movement group would make the player fall.
    set_flag(frames, LevelFlag::kPlayerMovement, false);
    set_value(player(), kMotherAir, 1);
    run_level_groups(frames);
    EXPECT_FALSE(working(frames).has(kErrorX));
    set_value(player(), kMotherAir, 0);
    run_level_groups(frames);
    EXPECT_EQ(working(frames).number(kErrorX), 500);
    EXPECT_EQ(working(frames).number(kErrorY), 400);
}

}  // namespace safe_position_test
