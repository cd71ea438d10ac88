/*
 * Puts countdown keys into the working store, directly or through a game call, runs the level
 * groups once per tick and checks on which tick a key is gone. Each present key loses 1 a tick and
 * is removed once nothing is left of it. The last two tests check the same through its effects:
 * how long a press lock lasts and how soon a second pause can follow.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/events/cutscenes/cutscenes.h"
#include "rooms_test_support.h"

namespace countdowns_test {

using rooms_test::RoomsFixture;

class CountdownsTest : public RoomsFixture {
protected:
    // Level ticks until the key is gone; -1 when it outlasts `limit`.
    int ticks_until_gone(StoreKey key, int limit = 100) {
        // Counting from 1 makes the result the number of runs, the removing one included.
        for (int tick = 1; tick <= limit; ++tick) {
            run_level_groups(frames);
            if (!working(frames).has(key)) return tick;
        }
        return -1;
    }
};

TEST_F(CountdownsTest, AKeyGoesOnTheTickItRunsOut) {
    struct Case {
        StoreKey key;
        double ticks;
        int gone_after;
    };
    // The last tick is the count rounded up, but at least 1: 3.5 goes to 2.5, 1.5 and 0.5 and is
    // gone on the fourth.
    const Case cases[] = {
        {store_key("waitingpause"), 0, 1},  {store_key("waitingpause"), -3, 1},
        {store_key("waitingpause"), 1.5, 2}, {store_key("waitingpause"), 35, 35},
        {store_key("lock_press"), 0.25, 1}, {store_key("lock_press"), 2, 2},
        {store_key("hoproll"), 1, 1},       {store_key("hoproll"), 3.5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key.text << " at " << c.ticks);
        frames.working().clear();
        working(frames).insert(c.key, c.ticks);
        EXPECT_EQ(ticks_until_gone(c.key), c.gone_after);
    }
}

TEST_F(CountdownsTest, OnlyThePresentKeysCountAndEachEndsOnItsOwn) {
    Store w = working(frames);
    w.insert(store_key("waitingpause"), 3);
    w.insert(store_key("hoproll"), 1);
    run_level_groups(frames);
    EXPECT_FALSE(w.has(store_key("hoproll")));
    EXPECT_DOUBLE_EQ(w.number(store_key("waitingpause")), 2);
    EXPECT_FALSE(w.has(store_key("lock_press"))) << "an absent countdown is not made";
}

TEST_F(CountdownsTest, TheScenesPressLockGoesAfterItsTicksOnceTheSceneLetsGo) {
    lock_input_press(frames);
    EXPECT_EQ(ticks_until_gone(store_key("lock_press")), 5);
}

TEST_F(CountdownsTest, ASecondPauseIsTakenOnTheTickTheFirstPausesCountdownRunsOut) {
    set_flag(frames, LevelFlag::kPauseRequest, true);
    set_global(frames, kGlobalRoomStarted, 1);
    set_value(reference_object(frames), kReferenceHealth, 100);
    // The player stands outside the view here: no room exit may ask for its
    // own pause screen.
    set_value(player_controller(frames), kMotherStayRoom, 1);
    int second = -1;
    for (int tick = 0; tick <= 40 && second < 0; ++tick) {
        // The pause key pressed again in every tick, each pause already over.
        set_value(input_helper(frames), kInputHelperMenuHeld, 1);
        // Without this, the first pause's key would pass for the second one.
        working(frames).remove(kNewPause);
        set_global(frames, kGlobalPause, 0);
        run_level_groups(frames);
        if (tick > 0 && working(frames).has(kNewPause)) second = tick;
        if (tick == 0) {
            ASSERT_TRUE(working(frames).has(kNewPause)) << "the first pause";
            ASSERT_TRUE(working(frames).has(kWaitingPause));
        }
    }
    // The first pause falls on tick 0, so the second comes 35 runs later.
    EXPECT_EQ(second, 35);
}

}  // namespace countdowns_test
