#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object235.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_town_test {

class TownFixture : public level_frame::LevelFrameFixture {
protected:
    TownFixture() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        player_controller(frames).set_position(100, 100);
    }
    void tick() { level_frame::logged([&] { run_house_town_room(frames); }); }
    Store p = progress(frames);
    Store w = working(frames);
};

class TownTest : public ::testing::Test, public TownFixture {};

TEST_F(TownTest, TheElroRequestEmptiesTheWorkingStoreFirst) {
    w.insert(kNewPause, 25);
    w.insert(kMovedToPlace, 0);
    w.insert(kElroRequest, 0);
    p.insert(kPetraOut, 1);
    tick();
    EXPECT_FALSE(w.has(kElroRequest));
    EXPECT_FALSE(w.has(kNewPause));
    EXPECT_FALSE(w.has(kMovedToPlace));
    EXPECT_FALSE(p.has(kPetraOut));
    EXPECT_EQ(player_controller(frames).get_x(), 3456);
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrWeather), "3456,544");
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    EXPECT_FALSE(p.has(kObjective)) << "absent keys stay absent";
    EXPECT_TRUE(p.has(kSadRobin));
    const double choice = p.number(kStaySafe);
    EXPECT_TRUE(choice == 0 || choice == 1);

    p.set(kStaySafe, 7);
    w.insert(kElroRequest, 0);
    tick();
    EXPECT_EQ(p.number(kStaySafe), 7) << "the first choice stays";
}

TEST_F(TownTest, TheSecondElroRequestSetsOnlyAPresentParty) {
    w.insert(kElro2Request, 0);
    tick();
    EXPECT_FALSE(w.has(kElro2Request));
    EXPECT_FALSE(p.has(kParty));
    p.insert_text(kParty, "1");
    w.insert(kElro2Request, 0);
    tick();
    EXPECT_EQ(p.text(kParty), "2");
}

TEST_F(TownTest, TheBarBoxIncludesItsEdgesButNotItsBottom) {
    struct Case {
        int x;
        int y;
        bool walks;
    };
    for (const Case& c : {Case{4600, 144, true}, Case{4980, 579, true}, Case{4599, 300, false},
                          Case{4981, 300, false}, Case{4600, 143, false}, Case{4600, 580, false}}) {
        p.remove(kMyronBar);
        p.insert(kMyronBar, 1);
        set_value(player_controller(frames), kMotherMove3, 0);
        player_controller(frames).set_position(c.x, c.y);
        tick();
        EXPECT_EQ(p.number(kMyronBar) == 2, c.walks) << c.x << "," << c.y;
        EXPECT_EQ(value(player_controller(frames), kMotherMove3) == 4512, c.walks) << c.x << "," << c.y;
    }
}

TEST_F(TownTest, LaurelaisLineFollowsHerStage) {
    Sprite& laurelai = place(kDemoList);
    set_value(laurelai, kDemoId, 301);
    Sprite& talk = place(kMarkerList, 8608, 576);
    set_string(talk, kMarkerStrCommand, "kept");
    struct Case {
        double stage;
        const char* line;
    };
    for (const Case& c : {Case{12, "kept"}, Case{11, "5,3660,0,0,Laurelai,301,1,0,0,Joel Idle"},
                          Case{16, "5,3671,0,0,Laurelai,301,1,0,0,Joel Idle"}}) {
        p.remove(kLaurelai);
        p.insert(kLaurelai, c.stage);
        set_value(player_controller(frames), kMotherMove1, 18);  // busy: no notice steps
        tick();
        EXPECT_EQ(string(talk, kMarkerStrCommand), c.line) << c.stage;
    }
    p.set(kLaurelai, 3);
    set_value(player_controller(frames), kMotherMove6, 301);
    tick();
    EXPECT_EQ(p.number(kLaurelai), 10);
    EXPECT_EQ(string(input_helper(frames), kInputHelperStrItemCommand), "5,3,0,1");
}

}  // namespace house_town_test
