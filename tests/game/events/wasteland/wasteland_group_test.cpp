// The wasteland's group: its kind groups in their order, each only for a
// kind present, and its fights switched off while a room starts.
#include "game/events/wasteland/wasteland.h"
#include "tests/game/events/wasteland/wasteland_fixture.h"

namespace {

using wasteland_test::WastelandFixture;

class WastelandGroupTest : public WastelandFixture, public ::testing::Test {};

TEST_F(WastelandGroupTest, RunsTheGroupOfEachKindPresentInOrderThenTheFights) {
    std::vector<Sprite*> npcs;
    for (double type : {kWastelandFlier, 3.0, kWastelandSpitter, kWastelandFlier}) {
        npcs.push_back(make(kNpcList, 100, 100));
        set_value(*npcs.back(), kNpcType, type);
        set_value(*npcs.back(), kNpcSet, 1);
    }
    for (LevelFlag f : {LevelFlag::kWastelandSpitters, LevelFlag::kWastelandFliers, LevelFlag::kHelicopterBossFight}) {
        set_flag(frames, f, true);
    }
    run_wasteland_encounters(frames);
    // Each kind's group set up only its own kind; kind 10's ran last.
    EXPECT_EQ(value(*npcs[0], kNpcHealth), 35.0);
    EXPECT_EQ(value(*npcs[1], kNpcSet), 1.0);
    EXPECT_EQ(value(*npcs[2], kNpcHealth), 42.0);
    EXPECT_EQ(value(*npcs[3], kNpcHealth), 35.0);
    EXPECT_EQ(global_value(frames, kGlobalValueScratch27).text(), "0,0,0,1,1,1,-1,3,0,0,1");
    EXPECT_EQ(working(frames).number(kHeliMode), -2.0) << "the helicopter fight ran its first tick";
}

TEST_F(WastelandGroupTest, ARoomStartingSwitchesBothFightsOffBeforeTheyRun) {
    Sprite* c = puppet();
    set_flag(frames, LevelFlag::kHelicopterBossFight, true);
    set_global(frames, kGlobalRoomStarted, 0);
    run_wasteland_encounters(frames);
    EXPECT_FALSE(flag(frames, LevelFlag::kKibukaBossFight));
    EXPECT_FALSE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_EQ(value(*c, kBossControllerSetUp), 0.0) << "the puppet fight did not run";

    set_global(frames, kGlobalRoomStarted, 1);
    set_flag(frames, LevelFlag::kKibukaBossFight, true);
    level_frame::logged([&] { run_wasteland_encounters(frames); });
    EXPECT_EQ(value(*c, kBossControllerSetUp), 1.0);
}

}  // namespace
