#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object37.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace story_isi_test {

class IsiTest : public story_middle_fixture::StoryFixture {
protected:
    IsiTest()
        : StoryFixture("isi", run_story_isi,
                       {{kTileList, {story_middle_fixture::animation("4", 90)}}}) {}

    // The collection table with one row per item given (column 5).
    void hold_items(std::initializer_list<double> items) {
        Array* table = first_array(frames, kCollectionList);
        if (table == nullptr) table = &place<Array>(kCollectionList, 0, 0, kLayerTop);
        table->resize(9, static_cast<unsigned>(items.size()), 1);
        table->fill_number(0);
        int row = 0;
        for (double item : items) table->set_double_2d(kCollectionItemColumn, ++row, item);
    }
    double keys_held() { return value(input_helper(frames), kInputHelperKeysHeld); }
};

// The river room's gate takes the whole id "7+": its arrival moves the
// story from 9 on to 10; "7" and a room no row names leave it (the second
// half's rooms by what they write: isi_white_rooms_test.cpp).
TEST_F(IsiTest, OnlyTheRiverRoomsWholeIdRunsItsArrival) {
    for (const char* room : {"7", "35+", "17+", "7+"}) {
        SCOPED_TRACE(room);
        p.remove(kIsi);
        p.insert(kIsi, 9);
        in_room(room);
        tick();
        EXPECT_EQ(p.number(kIsi), std::string(room) == "7+" ? 10 : 9);
    }
}

// The rooms of the area's first half by what their groups write: rooms 1
// and 3 take the whole token ("13+" and "33+" are neither), the rooms 2 to
// 5 group reads it as a number ("02+" is room 2).
TEST_F(IsiTest, TheFirstHalfsGatesReadTheRoomToken) {
    struct Case {
        const char* room;
        bool room1;  // "isi" inserted by the bed scene
        bool room3;  // the player's health refilled by the wake-up
        bool rooms2to5;  // the fight's end
    };
    for (const Case& c : {Case{"1+", true, false, false}, Case{"3+", false, true, true}, Case{"13+", false, false, false},
                          Case{"33+", false, false, false}, Case{"02+", false, false, true},
                          Case{"6+", false, false, false}}) {
        SCOPED_TRACE(c.room);
        p.table().clear();
        p.insert(kMurderRate, 0);
        set_value(reference_object(frames), kReferenceHealth, 50);
        in_room(c.room);
        tick();
        EXPECT_EQ(p.has(kIsi), c.room1);
        EXPECT_EQ(value(reference_object(frames), kReferenceHealth), c.room3 ? 100 : 50);
        EXPECT_EQ(!p.has(kMurderRate), c.rooms2to5);
    }
}

// "got_isi_key" is inserted as 0 by the pick-up; the keys are counted two
// ticks later, once.
TEST_F(IsiTest, KeysAreCountedTwoTicksAfterThePickUp) {
    in_room("35+");
    hold_items({4, 1, 4, 4});
    p.insert_text(kMapIcons, "isi+1+1+2,");
    w.insert(kGotIsiKey, 0);
    tick();
    EXPECT_EQ(w.number(kGotIsiKey), 1);
    EXPECT_EQ(p.text(kMapIcons), "isi+1+1+2,");
    tick();
    EXPECT_FALSE(w.has(kGotIsiKey));
    EXPECT_EQ(keys_held(), 3);
    EXPECT_EQ(p.text(kMapIcons), "isi+54+25+2");
    EXPECT_TRUE(w.has(kMapUpdated));
}

TEST_F(IsiTest, TwoKeysLeaveTheMapAndACountAboveOneNeverTriggers) {
    in_room("35+");
    hold_items({4, 4});
    p.insert_text(kMapIcons, "x,");
    w.insert(kGotIsiKey, 1);
    tick();
    EXPECT_FALSE(w.has(kGotIsiKey));
    EXPECT_EQ(keys_held(), 2);
    EXPECT_EQ(p.text(kMapIcons), "x,");
    EXPECT_FALSE(w.has(kMapUpdated));

    hold_items({4, 4, 4});
    set_value(input_helper(frames), kInputHelperKeysHeld, 0);
    w.insert(kGotIsiKey, 2);
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(w.number(kGotIsiKey), 5);
    EXPECT_EQ(keys_held(), 0) << "never counted";
    EXPECT_EQ(p.text(kMapIcons), "x,");
}

TEST_F(IsiTest, ThePartyFollowsMinasRoomOnlyWhilePresent) {
    struct Case {
        const char* room;
        bool black_beaten;
        const char* party;
    };
    p.insert(kMinaWaits, 1);
    in_room("35+");
    tick();
    EXPECT_FALSE(p.has(kParty)) << "setting an absent party adds nothing";

    p.insert_text(kParty, "4");
    for (const Case& c : {Case{"35+", false, "2"}, Case{"35+", true, "2,3"}, Case{"3+", false, ""},
                          Case{"3+", true, "3"}}) {
        in_room(c.room);
        if (c.black_beaten) p.insert(kBlack1Beat, 1);
        tick();
        EXPECT_EQ(p.text(kParty), c.party) << c.room << " " << c.black_beaten;
        p.remove(kBlack1Beat);
    }
    p.remove(kMinaWaits);
    p.set_text(kParty, "4");
    tick();
    EXPECT_EQ(p.text(kParty), "4") << "without \"minawaits\"";
}

TEST_F(IsiTest, MinaCaughtByTheScenesMovesTheObjectiveInAnyRoom) {
    struct Case {
        double caught;
        double objective;
        double after;
    };
    in_room("35+");
    for (const Case& c : {Case{2, 1739, 1738}, Case{1, 1739, 1739}, Case{2, 1734, 1734}}) {
        p.remove(kMinaCaught);
        p.insert(kMinaCaught, c.caught);
        p.remove(kObjective);
        p.insert(kObjective, c.objective);
        tick();
        EXPECT_EQ(p.number(kObjective), c.after) << c.caught << " " << c.objective;
    }
}

// On entering a room the keys are counted; three of them move the keys'
// objective on.
TEST_F(IsiTest, TheKeysObjectiveMovesOnEnteringARoomWithThreeKeys) {
    struct Case {
        bool entry;
        int keys;
        double after;
    };
    for (const Case& c : {Case{true, 3, 1735}, Case{false, 3, 1734}, Case{true, 2, 1734}}) {
        if (c.keys == 3) hold_items({4, 4, 0, 4});
        if (c.keys == 2) hold_items({4, 0, 4});
        p.remove(kObjective);
        p.insert(kObjective, 1734);
        if (c.entry) {
            entering("35+");
        } else {
            in_room("35+");
        }
        tick();
        EXPECT_EQ(p.number(kObjective), c.after) << c.entry << " " << c.keys;
    }
}

TEST_F(IsiTest, TheLightUpTilesGoOnEnteringARoomOnceLit) {
    auto tile = [&](int layer, int frame) -> Sprite& {
        Sprite& t = place(kTileList, 0, 0, layer);
        t.set_animation("4");
        t.force_frame(frame);
        return t;
    };
    Sprite& lit = tile(kLayerOverlay, 88);
    Sprite& other_layer = tile(kLayerFront, 88);
    Sprite& other_frame = tile(kLayerOverlay, 87);
    entering("35+");
    tick();
    EXPECT_FALSE(is_destroyed(lit)) << "not lit up yet";
    p.insert(kIsiLightUp, 1);
    in_room("35+");
    tick();
    EXPECT_FALSE(is_destroyed(lit)) << "only on the entry tick";
    entering("35+");
    tick();
    EXPECT_TRUE(is_destroyed(lit));
    EXPECT_FALSE(is_destroyed(other_layer));
    EXPECT_FALSE(is_destroyed(other_frame));
}

}  // namespace story_isi_test
