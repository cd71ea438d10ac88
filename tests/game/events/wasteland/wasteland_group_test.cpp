// The wasteland's group: its kind groups in their order, each only for a
// kind present, and its fights switched off while a room starts.
#include "game/events/wasteland/wasteland.h"
#include "tests/game/events/wasteland/wasteland_fixture.h"

namespace {

using wasteland_test::WastelandFixture;

class WastelandGroupTest : public WastelandFixture, public ::testing::Test {};

TEST_F(WastelandGroupTest, RunsTheGroupOfEachKindPresentInOrderThenTheFights) {
    for (double type : {kWastelandFlier, 3.0, kWastelandSpitter, kWastelandFlier}) {
        set_value(*make(kNpcList, 100, 100), kNpcType, type);
    }
    set_flag(frames, LevelFlag::kHelicopterBossFight, true);
    const std::string log = level_frame::logged([&] { run_wasteland_encounters(frames); });
    // No NPC of kind 8: its group is not run.
    EXPECT_EQ(level_frame::not_built_names(log),
              (std::vector<std::string>{"update_enemy_type_7", "update_enemy_type_10"}));
    EXPECT_EQ(working(frames).number(kHeliMode), -2.0) << "the helicopter fight ran its first tick";
}

TEST_F(WastelandGroupTest, ARoomStartingSwitchesBothFightsOffBeforeTheyRun) {
    Sprite* c = puppet();
    set_flag(frames, LevelFlag::kHelicopterBossFight, true);
    set_global(frames, kGlobalRoomStarted, 0);
    const std::string log = level_frame::logged([&] { run_wasteland_encounters(frames); });
    EXPECT_FALSE(flag(frames, LevelFlag::kKibukaBossFight));
    EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_TRUE(level_frame::not_built_names(log).empty()) << log;
    EXPECT_EQ(value(*c, kBossControllerSetUp), 0.0) << "the puppet fight did not run";

    set_global(frames, kGlobalRoomStarted, 1);
    set_flag(frames, LevelFlag::kKibukaBossFight, true);
    level_frame::logged([&] { run_wasteland_encounters(frames); });
    EXPECT_EQ(value(*c, kBossControllerSetUp), 1.0);
}

}  // namespace
