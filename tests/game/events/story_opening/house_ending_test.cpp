#include <gtest/gtest.h>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object222.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_ending_test {

class EndingTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    EndingTest() {
        enter_level();
        set_flag(frames, LevelFlag::kLevelGroups, true);
    }
    void tick() { level_frame::logged([&] { run_house_ending_room(frames); }); }
};

TEST_F(EndingTest, TheEndingIsSetUpOnlyOnTheFirstUnpausedTick) {
    set_global(frames, kGlobalRoomStarted, 1);
    set_flag(frames, LevelFlag::kEndResults, true);
    tick();
    EXPECT_FALSE(working(frames).has(kFreshTrees));
    EXPECT_TRUE(flag(frames, LevelFlag::kEndResults)) << "nothing after the entry tick";
    EXPECT_TRUE(made<PatternBackdrop>(kObject222List).empty());

    set_global(frames, kGlobalRoomStarted, 0);
    progress(frames).insert(kNight, 0);
    tick();
    EXPECT_TRUE(working(frames).has(kFreshTrees));
    EXPECT_EQ(progress(frames).number(kNight), 1);
    EXPECT_FALSE(flag(frames, LevelFlag::kEndResults));
    EXPECT_TRUE(flag(frames, LevelFlag::kEndingSequence));
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
    ASSERT_EQ(made<PatternBackdrop>(kObject222List).size(), 1u);
    EXPECT_EQ(made<PatternBackdrop>(kObject222List)[0]->get_y(), -160);
    EXPECT_EQ(made(kEffectsList).size(), 4u) << "three overlays and the glow";
}

}  // namespace house_ending_test
