/*
 * Runs the pause menu's map tab through the update used over the title, then checks its layers,
 * its item counts and the rhythm of its pulses. SetUp asks for the tab by storing 25 as both the
 * new pause and the global pause; tick then runs one update, gathers the sprites it made and moves
 * the clock. The single test depends on that order: it first lets the build clock reach 49 and
 * then times the pulses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object259.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"
#include "tests/support/start_frame.h"

namespace tab_screens_start_test {

// The map tab opened over the title: the same screen as frame "Level"'s,
// on frame "START"'s layers, with its own builder and pulse timer.
class StartTabsTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        enter_start();
        const Store work = working(frames);
        work.insert(kMenu, 3);
        work.insert(kNewPause, 25);
        set_global(frames, kGlobalPause, 25);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        // The icon entry starts with the controller's own area name, so it belongs to this area
        // and gives the one map piece the test expects.
        const std::string area = string(level_controller(frames), kLevelControllerStrArea);
        progress(frames).insert_text(kMapIcons, area + "+2+3+1,");
    }

    // Copy A, as the title's dispatcher runs it while a screen is open.
    std::vector<Sprite*> tick() {
        std::vector<Sprite*> made;
        level_frame::logged([&] {
            update_start_menus_a(frames);
            // New sprites are picked out before the commit, while they can still be told apart
            // from those of earlier ticks.
            for (FrameObject* o : frames.new_instances) {
                if (o->type_id == kHudItemList) made.push_back(static_cast<Sprite*>(o));
            }
            frames.commit_new_instances();
        });
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
        return made;
    }
};

TEST_F(StartTabsTest, TheMapTabBuildsOnTheTitlesLayersAndPulsesFourTimesASecond) {
    const Store work = working(frames);
    int pulses_before_settled = 0;
    while (work.number(kMenuCreation) < 49) {
        for (Sprite* s : tick()) pulses_before_settled += value(*s, kHudItemKind) == kMenuItemFading ? 1 : 0;
    }
    EXPECT_EQ(pulses_before_settled, 0);
    EXPECT_EQ(global(frames, kGlobalPause), 26);

    int items = 0;
    each_instance(frames, kHudItemList, [&](Sprite& s) {
        if (value(s, kHudItemKind) != kMenuItemLive) return;
        ++items;
        EXPECT_EQ(layer_index_of(s), kStartLayerHud);
    });
    EXPECT_EQ(items, 10 + 1) << "ten items and the yes/no box";
    int questions = 0;
    each_instance(frames, kTextList, [&](Sprite& t) {
        if (value(t, kTextId) != -601) return;
        ++questions;
        EXPECT_EQ(layer_index_of(t), kStartLayerTop);
    });
    EXPECT_EQ(questions, 1);
    int icons = 0;
    each_instance(frames, kMapPieceList, [&](Sprite& p) {
        ++icons;
        EXPECT_EQ(layer_index_of(p), kStartLayerHud);
        EXPECT_TRUE(p.is_visible()) << "the map is up";
    });
    EXPECT_EQ(icons, 1) << "the title's builder ran once";

    // From 50 on, one pulse every quarter second (the timer counts frame
    // time, so a tick either way).
    std::vector<int> pulse_ticks;
    // Fifteen ticks make the quarter second. With gaps of 16 the pulses fall on 0, 16, 32 and 48,
    // and with gaps of 15 on 0, 15, 30, 45 and 60, so 61 ticks hold at least four either way.
    for (int t = 0; t < 61; ++t) {
        for (Sprite* s : tick()) {
            if (value(*s, kHudItemKind) == kMenuItemFading) pulse_ticks.push_back(t);
        }
    }
    ASSERT_GE(pulse_ticks.size(), 4u);
    EXPECT_EQ(pulse_ticks[0], 0) << "the first as the screen settles";
    for (std::size_t i = 1; i < pulse_ticks.size(); ++i) {
        EXPECT_GE(pulse_ticks[i] - pulse_ticks[i - 1], 15);
        EXPECT_LE(pulse_ticks[i] - pulse_ticks[i - 1], 16);
    }
}

}  // namespace tab_screens_start_test
