/*
 * Checks how update_warps_and_loot_markers fills the working and progress stores with starting
 * values. A test sets keys, globals or table cells, runs the update once or more, and reads the
 * stores back through the fixture. A missing key gets its starting value and a key already there
 * is kept, but a forced night, the map scroll at room entry and a collection table that is too
 * short are written over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object233.h"
#include "rooms_test_support.h"

namespace store_defaults_test {

using rooms_test::RoomsFixture;

class StoreDefaultsTest : public RoomsFixture {
protected:
    Hashtable& w() { return frames.working(); }
    Hashtable& p() { return frames.progress(); }
    std::string text(Hashtable& store, const std::string& key) { return store.get_value(key).text(); }
};

TEST_F(StoreDefaultsTest, FreshStoresGetEveryStartingValue) {
    set_global(frames, kGlobalAbilityCount, 3);
    // A count of 5 goes in so that the 0 read at the end can only have been written by the update.
    frames.params.count = 5;
    update_warps_and_loot_markers(frames);
    struct Number {
        Hashtable* store;
        const char* key;
        double value;
    };
    const std::vector<Number> numbers = {
        {&w(), "sh_blockrock", 0},  {&w(), "sh_extra", 0},        {&p(), "stackslots", 0},
        {&p(), "stackslotswas", 0}, {&p(), "stackslot1", 1},      {&p(), "stackslot3", 1},
        {&p(), "stackactive", 0},   {&p(), "stackcharge", 0},     {&p(), "blocky_loot", 0},
        {&p(), "all_schematics", 0}, {&p(), "leticia_banner", 1}, {&p(), "leticia_nobanner", 0},
        {&p(), "damage_quads", 0},  {&p(), "mapscrolly", 0},      {&p(), "help", 0},
        {&p(), "night", 0},         {&p(), "forcenight", 0},      {&p(), "lastsaveslot", 1},
        {&p(), "wrenchplus", 1},    {&p(), "objective", 1725},    {&w(), "wrenchplus2", 0},
        {&w(), "waitarea", 0},      {&p(), "tweakfill", 0},
    };
    // Presence is checked apart from the number, so an expected 0 cannot be met by a key that was
    // never inserted.
    for (const Number& n : numbers) {
        EXPECT_TRUE(n.store->has_key(n.key)) << n.key;
        EXPECT_EQ(n.store->get_number(n.key), n.value) << n.key;
    }
    EXPECT_EQ(text(p(), "tools"), "0,0,0,0,");
    EXPECT_EQ(text(p(), "bullets"), "1,0,0,0,");
    EXPECT_TRUE(p().get_value("party").is_string());
    EXPECT_EQ(text(p(), "warps"), "1,1,1,1,0,0,0,0,0,0");
    EXPECT_EQ(text(p(), "contrastock1"), "2,2,3");
    EXPECT_TRUE(w().get_value("map_icons2").is_string());
    EXPECT_EQ(text(w(), "powerupnames"),
              "Stun-Gun Cools Faster,Bomb Gun Cools Faster,Spark Gun Cools Faster,Spin Wrench Longer,"
              "Stay Electric Longer,Hold Breath Longer,Wrench Spin Bigger Attack,Wrench Bomb Detonation");
    for (const char* key : {"ability1", "ability2", "ability3"}) {
        EXPECT_TRUE(p().get_value(key).is_string()) << key;
    }
    // With an ability count of 3 the keys must end at ability3.
    EXPECT_FALSE(p().has_key("ability4"));
    EXPECT_EQ(value(first_sprite(frames, kOverlay141List), kOverlayGunUsed), 1.0);
    EXPECT_EQ(frames.params.count, 0) << "the table fills are called with a count of 0";
}

// The first key of a group decides for the whole group. With stackslots present, stackslot2 and
// stackslotswas are not added; with only sh_tower present, sh_blockrock still comes and sh_tower
// keeps its 1. A present tools key likewise holds back bullets and leaves the overlay's value at
// 0, where fresh stores end with 1.
TEST_F(StoreDefaultsTest, PresentKeysKeepTheirValuesAndAGroupIsOnlyInsertedWhole) {
    p().insert_int("stackslots", 2);  // the group's first key, without the others
    p().insert_int("help", 5);
    p().insert_string("warps", "0,0");
    w().insert_int("sh_tower", 1);  // not the first key of its group
    set_value(first_sprite(frames, kOverlay141List), kOverlayGunUsed, 0);
    p().insert_string("tools", "1,0,0,0,");
    update_warps_and_loot_markers(frames);
    EXPECT_FALSE(p().has_key("stackslot2"));
    EXPECT_FALSE(p().has_key("stackslotswas"));
    EXPECT_EQ(p().get_number("stackslots"), 2);
    EXPECT_EQ(p().get_number("help"), 5);
    EXPECT_EQ(text(p(), "warps"), "0,0");
    EXPECT_EQ(w().get_number("sh_tower"), 1) << "its group was inserted around it";
    EXPECT_EQ(w().get_number("sh_blockrock"), 0);
    EXPECT_FALSE(p().has_key("bullets"));
    EXPECT_EQ(value(first_sprite(frames, kOverlay141List), kOverlayGunUsed), 0.0);
}

TEST_F(StoreDefaultsTest, AForcedNightTurnsTheNightOnInEveryTick) {
    // The first update inserts night and forcenight, both 0, which gives the later set_int calls
    // existing keys to change.
    update_warps_and_loot_markers(frames);
    EXPECT_EQ(p().get_number("night"), 0);
    p().set_int("forcenight", 1);
    update_warps_and_loot_markers(frames);
    EXPECT_EQ(p().get_number("night"), 1);
    // Clearing night by hand shows that the rule is applied again in the next update and not just
    // once when forcenight changes.
    p().set_int("night", 0);
    update_warps_and_loot_markers(frames);
    EXPECT_EQ(p().get_number("night"), 1);
}

TEST_F(StoreDefaultsTest, TheMapScrollsVerticallyOnlyInTheTowerDecidedAtRoomEntry) {
    struct Case {
        const char* area;
        double room_started;
        double before;
        double after;
    };
    // With room_started 0 the area decides: tower turns a 0 into 1, and wood turns a 1 into 0.
    // With room_started 1 the value from before the call must come out unchanged, whatever the
    // area.
    const Case cases[] = {
        {"tower", 0, 0, 1},
        {"wood", 0, 1, 0},
        {"wood", 1, 1, 1},  // within a room it stays as set
        {"tower", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        set_string(level_controller(frames), kLevelControllerStrArea, c.area);
        set_global(frames, kGlobalRoomStarted, c.room_started);
        p().insert_int("mapscrolly", 0);
        p().set_double("mapscrolly", c.before);
        update_warps_and_loot_markers(frames);
        EXPECT_EQ(p().get_number("mapscrolly"), c.after);
    }
}

// A count of 3.7 is cut to 3, so ability3 is the last key and the counter global stops at 3.
// Without tweakfill in the store the other fill would run too and use the same global.
TEST_F(StoreDefaultsTest, AbilityKeysFollowTheTruncatedAbilityCount) {
    set_global(frames, kGlobalAbilityCount, 3.7);
    p().insert_int("tweakfill", 0);  // the tweak tables' fill counts in global value 0 too
    update_warps_and_loot_markers(frames);
    EXPECT_TRUE(p().has_key("ability3"));
    EXPECT_FALSE(p().has_key("ability4"));
    EXPECT_EQ(global(frames, kGlobalCounter), 3.0);
}

// ability1 doubles as the mark that the step was done. A count of 0 never inserts it, so a later
// update with a count of 1 still can.
TEST_F(StoreDefaultsTest, NoAbilitiesLeaveTheFirstKeyAbsentSoTheStepRepeats) {
    set_global(frames, kGlobalAbilityCount, 0);
    update_warps_and_loot_markers(frames);
    update_warps_and_loot_markers(frames);
    EXPECT_FALSE(p().has_key("ability1"));
    set_global(frames, kGlobalAbilityCount, 1);
    update_warps_and_loot_markers(frames);
    EXPECT_TRUE(p().has_key("ability1"));
}

TEST_F(StoreDefaultsTest, AShortCollectionTableGetsItsEightRows) {
    Array& table = collection_table(frames);
    // Nine columns and three rows: too few rows, so the update must enlarge the table to eight.
    // The 44 lies in a column that gets reset to 0, the 7 in one that is kept.
    table.resize(9, 3, 1);
    table.set_int_2d(5, 2, 44);
    table.set_int_2d(1, 2, 7);
    update_warps_and_loot_markers(frames);
    ASSERT_EQ(table.y_size, 8);
    EXPECT_EQ(table.x_size, 9);
    for (int row = 1; row <= 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table.get_2d(3, row).get_number(), row);
        for (int column : {4, 5, 6, 9}) {
            EXPECT_TRUE(table.get_2d(column, row).equals_int(0)) << column;
        }
    }
    EXPECT_EQ(table.get_2d(1, 2).get_number(), 7) << "other columns keep their cells";

    // A table of 8 rows or more is left alone.
    table.set_int_2d(5, 2, 44);
    update_warps_and_loot_markers(frames);
    EXPECT_EQ(table.get_2d(5, 2).get_number(), 44);
}

}  // namespace store_defaults_test
