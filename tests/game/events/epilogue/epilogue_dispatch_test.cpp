#include <gtest/gtest.h>

#include "game/definitions/values/demo.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "tests/game/events/epilogue/epilogue_fixture.h"

namespace epilogue_dispatch_test {

using epilogue_test::EpilogueFixture;

class EpilogueDispatchTest : public EpilogueFixture {};

// The Level groups run the house room's groups only in area "house", room "25+",
// both compared exactly; the ending shows it by its first tick.
TEST_F(EpilogueDispatchTest, TheHouseRoomsGroupsRunOnlyInTheExactRoom) {
    struct Case {
        const char* area;
        const char* room;
        bool runs;
    };
    const Case cases[] = {{"house", "25+", true}, {"house", "25", false}, {"House", "25+", false},
                          {"house", "25+ ", false}, {"strait", "25+", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " " + c.room);
        working(frames).table().clear();
        enter_room(c.area, c.room);
        set_flag(frames, LevelFlag::kEndingSequence, true);
        level_frame::logged([&] { run_level_groups(frames); });
        frames.commit_new_instances();
        EXPECT_EQ(working(frames).has(kCreditRoll), c.runs);
    }
}

// While the room starts (global 31 at 0) the bonus fights are switched off
// after the results and the ending have run, and before the fights' own
// steps; the results and the ending keep their flags.
TEST_F(EpilogueDispatchTest, AStartingRoomSwitchesTheFightsOffAfterTheStoryGroups) {
    set_value(place(kDemoList, 500, 500), kDemoId, kSummonerActor);  // the paired fight's summoner group runs
    for (double started : {0.0, 0.5}) {
        SCOPED_TRACE(started);
        working(frames).table().clear();
        set_global(frames, kGlobalRoomStarted, started);
        set_flag(frames, LevelFlag::kEndingSequence, true);
        set_flag(frames, LevelFlag::kRzFight, true);
        set_flag(frames, LevelFlag::kTagteamFight, true);
        const std::string log = tick();
        EXPECT_TRUE(working(frames).has(kCreditRoll)) << "the ending ran";
        EXPECT_TRUE(flag(frames, LevelFlag::kEndingSequence));
        const bool fights_run = started != 0;
        EXPECT_EQ(flag(frames, LevelFlag::kRzFight), fights_run);
        EXPECT_EQ(flag(frames, LevelFlag::kTagteamFight), fights_run);
        EXPECT_EQ(working(frames).has(kCornerBehave), fights_run) << "the tag-team fight set itself up";
        EXPECT_EQ(working(frames).has(kRzPhase), fights_run) << "the paired fight set itself up";
    }
    EXPECT_TRUE(working(frames).has(kSummonerState)) << "the paired fight's summoner group ran";
}

// The results and a bonus fight run in one tick when both are on.
TEST_F(EpilogueDispatchTest, TheResultsAndAFightRunInOneTick) {
    set_flag(frames, LevelFlag::kEndResults, true);
    working(frames).insert(kCreditRoll, 0);
    set_flag(frames, LevelFlag::kRzFight, true);
    tick();
    EXPECT_TRUE(working(frames).has(kEndResultsClock)) << "the results were built";
    EXPECT_TRUE(working(frames).has(kRzPhase)) << "and the fight set itself up in the same tick";
}

// The extra rooms run their own roots with the same steps.
TEST_F(EpilogueDispatchTest, TheExtraRoomsRunTheSameSteps) {
    enter_room("house", "27+");
    set_flag(frames, LevelFlag::kEndingSequence, true);
    set_flag(frames, LevelFlag::kTagteamFight, true);
    set_global(frames, kGlobalRoomStarted, 0);
    level_frame::logged([&] { run_special_sequences_extra(frames); });
    EXPECT_TRUE(working(frames).has(kCreditRoll));
    EXPECT_FALSE(flag(frames, LevelFlag::kTagteamFight));
    set_flag(frames, LevelFlag::kTagteamFight, true);
    set_global(frames, kGlobalRoomStarted, 1);
    EXPECT_FALSE(working(frames).has(kCornerBehave));
    level_frame::logged([&] { run_special_sequences_extra(frames); });
    EXPECT_TRUE(working(frames).has(kCornerBehave)) << "the tag-team fight set itself up";
}

}  // namespace epilogue_dispatch_test
