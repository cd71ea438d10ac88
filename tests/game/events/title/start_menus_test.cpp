#include <gtest/gtest.h>

#include "game/definitions/values/object220.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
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
}

// Closing the pause after the demonstration screen asked the run to end
// (global value 75 at 2) sets the demo build back and turns developer mode
// on, in the title frame; any other build switch leaves both alone.
TEST_F(StartMenusTest, ClosingAfterTheDemoAskedToEndSwitchesBackToTheDemoBuild) {
    struct Case {
        const char* name;
        double build;
        double build_after, developer_after;
    };
    const Case cases[] = {
        {"asked to end", kDemoEndRequested, kDemoBuild, 1},
        {"demo build", kDemoBuild, kDemoBuild, 0},
        {"full game", kFullGameBuild, kFullGameBuild, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Store work = working(frames);
        frames.next_frame = -1;
        set_global(frames, kGlobalBuildSwitch, c.build);
        set_global(frames, kGlobalDeveloperMode, 0);
        set_global(frames, kGlobalPause, 18);
        work.insert(kEndPauseKey, 0);
        for (int t = 0; t < 30 && global(frames, kGlobalPause) != -1; ++t) tick();
        EXPECT_EQ(global(frames, kGlobalPause), -1);
        EXPECT_EQ(global(frames, kGlobalBuildSwitch), c.build_after);
        EXPECT_EQ(global(frames, kGlobalDeveloperMode), c.developer_after);
        EXPECT_EQ(frames.next_frame, -1) << "the title frame stays";
        for (StoreKey k : {kMenuBackdrop, kEndPauseKey, kEndPauseClock}) EXPECT_FALSE(work.has(k)) << k.text;
    }
}

// The title's entry of the menu-item routine makes an item only while one
// of its menu copies runs, and never once the title has stopped its groups.
TEST_F(StartMenusTest, TheTitlesMenuItemEntryMakesItemsOnlyWhileAMenuCopyRuns) {
    struct Case {
        const char* name;
        double menu;
        bool closing;
        bool stopped;
        bool made;
    };
    const Case cases[] = {
        {"a screen open over the title", kTitleMenuSubMenu, false, false, true},
        {"a screen closing", kTitleMenuList, true, false, true},
        {"the title menu itself", kTitleMenuList, false, false, false},
        {"the title's groups stopped", kTitleMenuSubMenu, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Store work = working(frames);
        work.set(kMenu, c.menu);
        work.remove(kEndPauseKey);
        work.remove(kStopNoDebug);
        if (c.closing) work.insert(kEndPauseKey, 0);
        if (c.stopped) work.insert(kStopNoDebug, 0);
        const int before = frames.list(kHudItemList).instance_count();
        call_add_menu_item(frames, "HUD", 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0);
        frames.commit_new_instances();
        EXPECT_EQ(frames.list(kHudItemList).instance_count() - before, c.made ? 1 : 0);
    }
}

}  // namespace start_menus_test
