#include <gtest/gtest.h>

#include "game/events/cutscenes/cutscenes.h"
#include "rooms_test_support.h"

namespace countdowns_test {

using rooms_test::RoomsFixture;

class CountdownsTest : public RoomsFixture {
protected:
    // Level ticks until the key is gone; -1 when it outlasts `limit`.
    int ticks_until_gone(StoreKey key, int limit = 100) {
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

}  // namespace countdowns_test
