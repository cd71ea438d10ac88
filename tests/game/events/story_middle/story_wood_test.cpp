#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object88.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace story_wood_test {

class WoodTest : public story_middle_fixture::StoryFixture {
protected:
    WoodTest() : StoryFixture("wood", run_story_wood) {
        set_flag(frames, LevelFlag::kGameplay, true);
        // Past the arrival scene, unless a test says otherwise.
        player_controller(frames).set_position(2000, 500);
    }
    Sprite& player() { return player_controller(frames); }
};

// The house gate compares the first "+" piece as text with "16"; Ash's
// room takes the whole id. The house shows by its first visit's mark, Ash's
// room by the running "startash" timeline keeping the player in the room.
TEST_F(WoodTest, TheHouseAndAshRoomsRunByTheirGates) {
    struct Case {
        const char* room;
        bool house;
        bool ash;
    };
    const Case cases[] = {{"16+", true, false},  {"16+3", true, false}, {"016+", false, false},
                          {"42+", false, true},  {"42", false, false},  {"42+1", false, false},
                          {"9+", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        p.remove(kHanniForest2);
        w.remove(kStartAsh);
        w.insert(kStartAsh, 0);
        set_value(player(), kMotherStayRoom, 0);
        in_room(c.room);
        tick();
        EXPECT_EQ(p.has(kHanniForest2), c.house);
        EXPECT_EQ(value(player(), kMotherStayRoom), c.ash ? 1 : 0);
    }
}

// The boss rooms show by what they answer: the cave's stop of the pull
// sound, the carver room's stack slots request.
TEST_F(WoodTest, TheBossRoomsRunByTheirGates) {
    struct Case {
        const char* room;
        bool cave;
        bool carver;
    };
    const Case cases[] = {{"24+", true, false}, {"024+", false, false}, {"037+2", false, true}, {"37", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        in_room(c.room);
        w.remove(kSounding);
        w.insert(kSounding, -1);
        w.remove(kDemQuads);
        w.insert(kDemQuads, 0);
        tick();
        EXPECT_EQ(w.number(kSounding), c.cave ? 0 : -1);
        EXPECT_EQ(w.has(kDemQuads), !c.carver);
    }
}

TEST_F(WoodTest, TheCarverPassesStartFromAClearedFlag) {
    in_room("10+");
    set_global(frames, kGlobalScratch43, 1);
    tick();
    EXPECT_EQ(global(frames, kGlobalScratch43), 0);
    in_room("20+");
    set_global(frames, kGlobalScratch43, 1);
    tick();
    EXPECT_EQ(global(frames, kGlobalScratch43), 1);
}

TEST_F(WoodTest, Room15PutsItsLinkedTalkPointsToRest) {
    Sprite& point = place(kTextList);
    set_value(point, kTextId, 3);
    in_room("15+");
    tick();
    EXPECT_EQ(value(point, kTextCloseCountdown), 10);
}

// The first visit of room 2 (also "02+") saves a checkpoint and writes its
// keys: inserts keep values already there, sets change only keys present.
TEST_F(WoodTest, TheFirstVisitOfRoom2SavesAndMarksTheStory) {
    struct Case {
        const char* room;
        bool keys_present;
    };
    for (const Case& c : {Case{"2+", true}, Case{"02+", false}}) {
        SCOPED_TRACE(c.room);
        p.table().clear();
        p.insert(kBackHome, 1);
        if (c.keys_present) {
            p.insert(kObjective, 1700);
            p.insert(kNight, 1);
            p.insert(kFerrierFirst, 5);
        }
        set_global(frames, kGlobalSaveSlot, 3);
        in_room(c.room);
        tick();
        EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
        EXPECT_EQ(p.number(kFerrier), 0);
        EXPECT_TRUE(p.has(kFerrier));
        EXPECT_FALSE(p.has(kBackHome));
        EXPECT_EQ(p.has(kObjective), c.keys_present);
        EXPECT_EQ(p.number(kObjective), c.keys_present ? 1745 : 0);
        EXPECT_EQ(p.has(kNight), c.keys_present);
        EXPECT_EQ(p.number(kNight), 0);
        EXPECT_EQ(p.number(kFerrierFirst), c.keys_present ? 5 : 1);
    }
    // A later visit saves nothing.
    set_global(frames, kGlobalSaveSlot, 3);
    p.insert(kBackHome, 1);
    tick();
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 3);
    EXPECT_TRUE(p.has(kBackHome));
}

// The road of the arrival: the scene loads on entering while it has not
// started, starts when the player walks left of x 1664, and loads again on
// the next entry when the player left before that.
TEST_F(WoodTest, TheArrivalSceneLoadsOnEntryAndStartsWhenThePlayerCrossesLeft) {
    p.insert(kFerrier, 0);
    make_scene_arrays();
    entering("2+");
    tick();
    EXPECT_TRUE(scene_loaded("ferrier_start")) << log;
    tick();
    EXPECT_FALSE(scene_loaded("ferrier_start")) << "only on the entry tick";

    in_room("3+");
    tick();
    entering("2+");
    tick();
    EXPECT_TRUE(scene_loaded("ferrier_start")) << "left early: loaded again";

    player().set_position(1664, 500);
    tick();
    EXPECT_FALSE(p.has(kFerrierChemico));
    player().set_position(1663.5, 500);
    tick();
    EXPECT_EQ(p.number(kFerrierChemico), 1);
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 1344);
    EXPECT_EQ(w.number(kCutsceneNo), 1);

    entering("2+");
    tick();
    EXPECT_FALSE(scene_loaded("ferrier_start")) << "the scene has started";
}

}  // namespace story_wood_test
