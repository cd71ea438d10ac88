#include <gtest/gtest.h>

#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/pending.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"
#include "tests/support/start_frame.h"

namespace start_menus_test {

using start_frame::StartFrameFixture;

class StartMenusTest : public ::testing::Test, public StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        enter_start();
        const Store work = working(frames);
        work.insert(kMenu, 3);
        work.insert(kNewPause, 17);
        set_global(frames, kGlobalPause, 18);
    }

    // The two copies as the title's dispatcher runs them.
    void tick() {
        const Store work = working(frames);
        level_frame::logged([&] {
            if (!work.has(kEndPauseKey) && work.number(kMenu) == 3) update_start_menus_a(frames);
            frames.commit_new_instances();
            if (work.has(kEndPauseKey)) update_start_menus_b(frames);
            frames.commit_new_instances();
        });
        frames.frame_time += level_frame::kTick;
    }
};

// Frame "Level" counts the input lock down with its countdowns; the title
// has none, so its menu copies count it, or a screen that inserts it would
// refuse input for as long as the title runs.
TEST_F(StartMenusTest, TheTitlesMenuCopiesCountTheInputLockDown) {
    const Store work = working(frames);
    work.insert(kWaitingPause, 35);
    for (int t = 0; t < 34; ++t) tick();
    EXPECT_TRUE(work.has(kWaitingPause));
    EXPECT_NEAR(work.number(kWaitingPause), 1, 1e-9);
    tick();
    EXPECT_FALSE(work.has(kWaitingPause));
}

TEST_F(StartMenusTest, ClosingRunsInCopyBUntilTheMenuHasClosed) {
    const Store work = working(frames);
    work.insert(kEndPauseKey, 0);
    tick();
    EXPECT_FALSE(work.has(kNewPause));
    EXPECT_EQ(work.number(kEndPauseClock), 1);
    for (int t = 0; t < 30 && global(frames, kGlobalPause) != -1; ++t) tick();
    EXPECT_EQ(global(frames, kGlobalPause), -1);
    EXPECT_FALSE(work.has(kEndPauseKey));
    EXPECT_TRUE(pending_logged("finish_demo_switch"));
}

}  // namespace start_menus_test
