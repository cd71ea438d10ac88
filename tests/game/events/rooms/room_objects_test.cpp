/*
 * Feeds single object rows to create_room_object and checks the instances it makes: their list,
 * layer, frame, place and values. A row is built as an ObjectRow, turned into cells, put in the
 * room table and selected, and the new instances of one list are then returned. The stores and
 * globals are filled before the row is placed, because the creation reads them to leave a thing
 * out or show it used. The instances of one placement stay readable as new ones until the next
 * placement commits them, so a test can look at a second list after the first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object223.h"
#include "game/definitions/values/object241.h"
#include "game/definitions/values/randoms.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/store_keys.h"
#include "rooms_test_support.h"
#include "support/work_deadline.h"

namespace room_objects_test {

using level_frame::placeholder_animation;
using rooms_test::at_object_row;
using rooms_test::Cell;
using rooms_test::put_room_rows;
using rooms_test::RoomsFixture;

// The placeholder image is 32 pixels wide.
constexpr int kImageWidth = 32;

// An object row: x, y, width (or facing), height, angle, opacity, code, params, layer.
struct ObjectRow {
    double x = 0, y = 0;
    double width = 0, height = 0, angle = 0, opacity = 100;
    // A cell holds a number or a text, and the difference counts: 8.0 makes a roadblock, the text
    // "8" makes nothing.
    Cell code = 0.0;
    Cell params = std::string();
    // Can also be a layer name, such as "Front"; some codes choose their own layer whatever stands
    // here.
    Cell layer = 2.0;
};
// Counting columns from 1 as the tests do, width is column 3, the code column 8, the layer column
// 11 and the params column 12. The columns without a field get the same filler for each row.
std::vector<Cell> cells(const ObjectRow& r) {
    return {r.x, r.y, r.width, r.height, r.angle, r.opacity, 0.0, r.code, std::string("1"), 3.0, r.layer, r.params,
            std::string()};
}

class RoomObjectsTest : public RoomsFixture {
protected:
    // The random set-ups depend on the counts given here: the bird draws one of 6 frames and the
    // candle one of 4, as "Bird Sit" and "Candle" provide.
    RoomObjectsTest()
        : RoomsFixture({{162,
                         {placeholder_animation("Default", 72, 0, -1), placeholder_animation("Chest", 8, 0, -1),
                          placeholder_animation("Chest Lamp", 2, 0, -1), placeholder_animation("Bird Sit", 6, 10, -1),
                          placeholder_animation("Guidefly1", 4, 10, -1)}},
                        {87,
                         {placeholder_animation("Default", 1, 0, -1), placeholder_animation("Default2", 60, 0, -1),
                          placeholder_animation("Subtractive", 4, 0, -1),
                          placeholder_animation("Candle", 4, 10, -1)}}}) {
        set_string(level_controller(frames), kLevelControllerStrArea, "city");
        // The trailing "+" tells two forms of key apart: those with the room id contain
        // "13++1600", those with the room number "13+1600".
        set_string(level_controller(frames), kLevelControllerStrRoom, "13+");
    }
    // What one row makes, of one list, after the instances of earlier rows
    // have joined their lists.
    std::vector<Sprite*> place(const ObjectRow& row, int list = kObject162List) {
        // Both queues are emptied before the row is placed, so the result holds only what this row
        // makes and objects destroyed earlier are gone from the lists.
        frames.commit_new_instances();
        frames.process_destroy_queue();
        put_room_rows(frames, {cells(row)});
        at_object_row(frames, 0);
        create_room_object(frames);
        return made(list);
    }
    // A count other than one is recorded as a failure and gives null, so callers assert on the
    // pointer before they use it.
    Sprite* one(const ObjectRow& row, int list = kObject162List) {
        const std::vector<Sprite*> all = place(row, list);
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? all[0] : nullptr;
    }
    // Compares the layer's address, so the sprite must point at the very layer object of these
    // frames.
    bool on_layer(const Sprite& s, int layer) { return s.layer == &frames.layer(layer); }
    double m(const Sprite& s) { return value(s, kObject162ValueM); }
};

// ---------------------------------------------------------------------------
// Persistent keys: a taken thing is left out, an opened one made open; the
// key texts are those the mechanics and the story write.

TEST_F(RoomObjectsTest, KeysLeaveThingsOutOrShowThemUsed) {
    struct Case {
        const char* what;
        ObjectRow row;
        // Keys and padlocks are recorded by the product of their place, 1600 * 1290 = 2064000; box
        // keys, chests and red blocks by both coordinates. Red blocks take the room id, the others
        // here the room number.
        std::vector<std::string> keys;
        int made;
        int frame;       // checked when made
        // For chests -1 is locked, 0 closed and 1 open. An opened key wins over an unlocked one,
        // so a locked chest with both is made open.
        double state;    // value M, checked when made
    } const cases[] = {
        {"key, taken", {1600, 1290, 0, 0, 0, 100, 10.0}, {"key+city+13+2064000"}, 0, 0, 0},
        {"key, the room number is not its key", {1600, 1290, 0, 0, 0, 100, 10.0}, {"key+city+132064000"}, 1, 1, 0},
        {"box key, taken", {1600, 1290, 0, 0, 0, 100, 74.0}, {"boxkey+city+13+1600+1290"}, 0, 0, 0},
        {"box key, of another room", {1600, 1290, 0, 0, 0, 100, 74.0}, {"boxkey+city+13++1600+1290"}, 1, 61, 0},
        {"padlock, opened", {1600, 1290, 0, 0, 0, 100, 11.0}, {"LOCK+city+13+2064000"}, 0, 0, 0},
        {"chest, opened", {1600, 1290, 1, 0, 0, 100, 13.0}, {"chest+city+13+1600+1290"}, 1, 2, 1},
        {"chest, the room id is not its key", {1600, 1290, 1, 0, 0, 100, 13.0}, {"chest+city+13++1600+1290"}, 1, 1, 0},
        {"locked chest", {1600, 1290, 1, 0, 0, 100, 72.0}, {}, 1, 8, -1},
        {"locked chest, unlocked", {1600, 1290, 1, 0, 0, 100, 72.0}, {"chestunlock+city+13+1600+1290"}, 1, 1, 0},
        {"locked chest, both keys: open",
         {1600, 1290, 1, 0, 0, 100, 72.0},
         {"chestunlock+city+13+1600+1290", "chest+city+13+1600+1290"},
         1, 2, 1},
        {"styled chest", {1600, 1290, 1, 0, 0, 100, 47.0, std::string("3")}, {}, 1, 5, 0},
        {"styled chest, opened",
         {1600, 1290, 1, 0, 0, 100, 47.0, std::string("3")},
         {"chest+city+13+1600+1290"},
         1, 7, 1},
        {"red block, removed",
         {1600, 1290, 0, 0, 0, 100, 17.0, std::string("1")},
         {"redblock+city+13++1600+1290"},
         0, 0, 0},
        {"red block, by the room number", {1600, 1290, 0, 0, 0, 100, 17.0, std::string("1")},
         {"redblock+city+13+1600+1290"}, 1, 18, 0},
        {"red block of token 0 stays", {1600, 1290, 0, 0, 0, 100, 17.0, std::string("0")},
         {"redblock+city+13++1600+1290"}, 1, 18, 0},
        {"red block of token 2", {1600, 1290, 0, 0, 0, 100, 17.0, std::string("2")}, {}, 0, 0, 0},
        {"schematic, taken", {10, 10, 0, 0, 0, 100, 96.0}, {"schematic_city_13+"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys from an earlier case would otherwise still apply, since most rows share the place
        // 1600,1290.
        frames.progress().clear();
        for (const std::string& key : c.keys) frames.progress().insert_int(key, 1);
        const std::vector<Sprite*> all = place(c.row);
        ASSERT_EQ(static_cast<int>(all.size()), c.made);
        if (c.made == 0) continue;
        EXPECT_EQ(all[0]->get_frame(), c.frame);
        // Only the chest codes are checked for a state; the 0 in the other cases is a filler.
        if (c.row.code == Cell(13.0) || c.row.code == Cell(72.0) || c.row.code == Cell(47.0)) {
            EXPECT_EQ(value(*all[0], kObject162Kind), kKindChest);
            EXPECT_EQ(m(*all[0]), c.state);
        }
    }
}

TEST_F(RoomObjectsTest, AKeyWaitsOffTheRoomWithItsPlace) {
    // The fraction in x shows that the place is kept as a number in the key's values, while the
    // sprite itself stands at -200,0.
    Sprite* key = one({1600.5, 1290, 0, 0, 0, 100, 10.0});
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->get_x(), -200);
    EXPECT_EQ(key->get_y(), 0);
    EXPECT_TRUE(on_layer(*key, kLayerFront));
    EXPECT_EQ(value(*key, kObject162Kind), kKindKey);
    EXPECT_EQ(value(*key, kObject162KeyPlacedX), 1600.5) << "not truncated";
    EXPECT_EQ(value(*key, kObject162KeyPlacedY), 1290.0);
    EXPECT_EQ(value(*key, kObject162KeyRecorded), 1.0);
}

TEST_F(RoomObjectsTest, BrokenBouldersByTheirProducts) {
    struct Case {
        const char* list;  // nullptr: no list
        // The product is all that identifies a boulder: 100 * 200 and 200 * 100 both give 20000
        // and are left out, while 100 * 201 = 20100 is made. Codes 4 and 16 share the one list.
        double code, x, y;
        int made;
    } const cases[] = {
        {"20000,", 4, 100, 200, 0}, {"20000,", 4, 200, 100, 0},  {"20000,", 4, 100, 201, 1},
        {"20000,", 16, 200, 100, 0}, {"5,20000,", 4, 100, 200, 0}, {"20000", 4, 100, 200, 1},  // no "," ends the entry
        {"", 4, 100, 200, 1},        {nullptr, 4, 100, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.list ? c.list : "no list") << " code " << c.code << " at " << c.x
                                        << "," << c.y);
        frames.progress().clear();
        // The case without a list leaves the key out altogether, which has to act like an empty
        // list.
        if (c.list != nullptr) frames.progress().insert_string("boulders+city+13+", c.list);
        const std::vector<Sprite*> all = place({c.x, c.y, 40, 30, 0, 100, c.code, std::string("6")});
        ASSERT_EQ(static_cast<int>(all.size()), c.made);
        if (c.made == 1) {
            EXPECT_EQ(value(*all[0], kObject162Kind), kKindBoulder);
            EXPECT_EQ(all[0]->get_frame(), c.code == 4 ? 4 : 17);
        }
    }
    // A list stored as a number suppresses nothing.
    frames.progress().clear();
    // The same product as above, but as a number it has no "," that could end an entry, so the
    // boulder is made.
    frames.progress().insert_int("boulders+city+13+", 20000);
    EXPECT_EQ(place({100, 200, 40, 30, 0, 100, 4.0}).size(), 1u);
    // Code 16 with a token gives value M 1 and keeps the token, 6, as a number in value S.
    Sprite* tagged = one({100, 201, 40, 30, 0, 100, 16.0, std::string("6")});
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(m(*tagged), 1.0);
    EXPECT_EQ(value(*tagged, kObject162ValueS), 6.0);
}

// A boulder row reads the room's list once, in order, however long:
// 400,000 entries (read from the start, and copied, for each, the row took
// hours) end in well under the bound, and the last entry still counts.
TEST_F(RoomObjectsTest, ABrokenBoulderListOfAnyLengthIsReadOnceInOrder) {
    constexpr int kEntries = 400000;
    std::string list;
    for (int i = 0; i < kEntries; ++i) list += "5,";
    // The one matching entry comes last, so the boulder is left out only if the reading gets
    // through the 400,000 entries before it.
    list += "20000,";
    frames.progress().insert_string("boulders+city+13+", list);
    // Only the placement is timed; building the text happens before.
    work_deadline::ends_in_time([&] { EXPECT_EQ(place({100, 200, 40, 30, 0, 100, 4.0}).size(), 0u); });
    // The scratch global is left at the number of entries read, 400,000 plus the last one, so a
    // second pass or an early stop would show here.
    EXPECT_EQ(global(frames, kGlobalScratch3), kEntries + 1);
}

// ---------------------------------------------------------------------------
// The dispatch.

TEST_F(RoomObjectsTest, CodesAndRanges) {
    // Matches the "3" of code 8 below, which is made all the same: for a roadblock the key changes
    // a value and not whether it exists.
    frames.progress().insert_int("3+roadblock", 1);
    struct Case {
        Cell code;
        Cell params;
        int made;
        int frame;
    } const cases[] = {
        {8.0, std::string("3"), 1, 11}, {9.0, std::string("4"), 1, 12}, {19.0, std::string(), 1, 21},
        {27.0, std::string(), 1, 29},   {35.0, std::string(), 1, 1},     {40.0, std::string(), 1, 6},
        {57.0, std::string(), 1, 48},   {63.0, std::string(), 1, 54},    {67.0, std::string(), 1, 57},
        {70.0, std::string(), 1, 60},   {1.0, std::string(), 0, 0},      {5.0, std::string(), 0, 0},
        {6.0, std::string(), 0, 0},     {53.0, std::string(), 0, 0},     {100.0, std::string(), 0, 0},
        {105.0, std::string(), 0, 0},   {std::string("8"), std::string(), 0, 0},  // a text is no code
        {8.5, std::string(), 1, 11},    // inside the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.code));
        const std::vector<Sprite*> all = place({0, 0, 0, 0, 0, 100, c.code, c.params});
        ASSERT_EQ(static_cast<int>(all.size()), c.made);
        if (c.made == 1) {
            EXPECT_EQ(all[0]->get_frame(), c.frame);
        }
    }
    // A roadblock's key is its token 1: it is made either way, fixed open by the key.
    Sprite* fixed = one({0, 0, 0, 0, 0, 100, 8.0, std::string("3,9")});
    Sprite* plain = one({0, 0, 0, 0, 0, 100, 9.0, std::string("4")});
    ASSERT_TRUE(fixed && plain);
    EXPECT_EQ(value(*fixed, kObject162Kind), kKindRoadblock);
    EXPECT_EQ(value(*fixed, kObject162RoadblockFixedOpen), 1.0);
    EXPECT_EQ(value(*plain, kObject162RoadblockFixedOpen), 0.0);
    EXPECT_EQ(string(*fixed, kObject162StrData), "3,9");
}

TEST_F(RoomObjectsTest, PlacesLayersAndValuesOfSingleCodes) {
    struct Case {
        double code;
        int x, y, layer;
        double kind;
        // Names the one value that sets the case apart; where nothing more is to be checked it
        // repeats the kind.
        int value_index;
        double value;
    } const cases[] = {
        {7, 10, 21, kLayerSprites, kKindFloatingPickup, kObject162ValueI, 21},  // its own y
        {25, 10, 21, kLayerFront, kKindBlowDoorBlock, kObject162BlowBlockRole, 1},
        {26, 10, 21, kLayerFront, kKindBlowDoorBlock, kObject162BlowBlockRole, 0},
        {27, 10, 21, kLayerSprites, kKindBlowDoorBlock, kObject162BlowBlockRole, -1},  // moved to the sprites
        {28, 10, 21, kLayerCollisions, kKindElectricTrap, kObject162Kind, kKindElectricTrap},
        {81, 74, 53, kLayerFront, kKindLooseBlock, kObject162Kind, kKindLooseBlock},  // offset from its row
        {34, 10, 21, kLayerFront, kKindTeslaCoil, kObject162CoilElecvator, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The halves show truncation: 10.5 and 21.5 are placed at 10 and 21. Code 81 lands at 74
        // and 53, as offsets of 64 and 32 give when added first: 74.5 and 53.5, then truncated.
        // Column 11 asks for "Front" throughout, so a case with another layer shows a code that
        // sets its own.
        Sprite* made = one({10.5, 21.5, 0, 0, 0, 100, c.code, std::string("1,2,3,0"), std::string("Front")});
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->get_x(), c.x);
        EXPECT_EQ(made->get_y(), c.y);
        EXPECT_TRUE(on_layer(*made, c.layer));
        EXPECT_EQ(value(*made, kObject162Kind), c.kind);
        EXPECT_EQ(value(*made, c.value_index), c.value);
    }
}

TEST_F(RoomObjectsTest, TheDemoSwitchKeepsSomeCodesOut) {
    for (const double code : {12.0, 90.0, 91.0, 94.0, 96.0}) {
        SCOPED_TRACE(code);
        // Codes 91 and 94 make breakable blocks. Looking in the wrong list would let the check for
        // nothing made pass for the wrong reason.
        const int list = code == 91.0 || code == 94.0 ? kBreakableBlockList : kObject162List;
        set_global(frames, kGlobalBuildSwitch, 1);
        EXPECT_TRUE(place({0, 0, 0, 0, 0, 100, code}, list).empty());
        // The same row must now make one object, which shows that the switch alone kept it out
        // before.
        set_global(frames, kGlobalBuildSwitch, 0);
        EXPECT_EQ(place({0, 0, 0, 0, 0, 100, code}, list).size(), 1u);
    }
    // Other codes do not look at it.
    set_global(frames, kGlobalBuildSwitch, 1);
    EXPECT_EQ(place({0, 0, 0, 0, 0, 100, 13.0}).size(), 1u);
}

TEST_F(RoomObjectsTest, SaveStatueVariants) {
    struct Case {
        Cell params;
        int frame;
        double type;
    } const cases[] = {{1.0, 19, 0}, {std::string("2"), 45, 2}, {std::string("3"), 15, 3}, {std::string(""), 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.params));
        Sprite* statue = one({400, 592, 0, 0, 0, 100, 12.0, c.params});
        ASSERT_NE(statue, nullptr);
        EXPECT_TRUE(on_layer(*statue, kLayerBack));
        EXPECT_EQ(value(*statue, kObject162Kind), kKindStatue);
        EXPECT_EQ(statue->get_frame(), c.frame);
        EXPECT_EQ(value(*statue, kObject162StatueType), c.type);
    }
}

TEST_F(RoomObjectsTest, LampChestSwitchesItsBulbsOffOnceOpen) {
    // Set before any chest is placed, for the last step, where an open chest names bulb 8 and must
    // not overwrite the 5.
    frames.working().insert_int("disable_bulbchest_8", 5);
    // Token 2 of "2,7" is the bulb number. While the chest is closed it is only kept in value V,
    // and no entry is made for it.
    Sprite* closed = one({1600, 1290, 1, 0, 0, 100, 73.0, std::string("2,7")});
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->get_animation_name(), "Chest Lamp");
    EXPECT_EQ(closed->get_frame(), 1);
    EXPECT_EQ(m(*closed), -1.0);
    EXPECT_EQ(value(*closed, kObject162ValueV), 7.0);
    EXPECT_FALSE(frames.working().has_key("disable_bulbchest_7"));

    // The same key as for plain chests, with the room number 13 and both coordinates.
    frames.progress().insert_int("chest+city+13+1600+1290", 1);
    Sprite* open = one({1600, 1290, 1, 0, 0, 100, 73.0, std::string("2,7")});
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->get_animation_name(), "Chest");
    EXPECT_EQ(open->get_frame(), 2);
    EXPECT_EQ(m(*open), 1.0);
    EXPECT_TRUE(frames.working().has_key("disable_bulbchest_7"));
    // The entry is there with the value 0, so it is its presence that marks the bulbs of an opened
    // chest as off.
    EXPECT_EQ(frames.working().get_number("disable_bulbchest_7"), 0.0);
    // An entry already there keeps its value.
    place({1600, 1290, 1, 0, 0, 100, 73.0, std::string("2,8")});
    EXPECT_EQ(frames.working().get_number("disable_bulbchest_8"), 5.0);
}

TEST_F(RoomObjectsTest, ToBackPutsAnObjectBehindEverythingEarlierOnItsLayer) {
    Sprite* earlier_back = one({0, 0, 0, 0, 0, 100, 3.0});    // to back, layer 2
    Sprite* front_of_it = one({0, 0, 0, 0, 0, 100, 65.0});    // not moved, layer 2 from column 11
    Sprite* latest_back = one({0, 0, 0, 0, 0, 100, 31.0});    // to back, layer 2
    Sprite* not_moved = one({0, 0, 0, 0, 0, 100, 102.0});     // layer 2 from column 11
    ASSERT_TRUE(earlier_back && front_of_it && latest_back && not_moved);
    // Index 1 is the very back of a layer. The later object sent to the back takes it and pushes
    // the earlier one to 2, so the order among such objects is the reverse of their rows.
    EXPECT_EQ(latest_back->get_index_in_layer(), 1);
    EXPECT_EQ(earlier_back->get_index_in_layer(), 2);
    EXPECT_LT(earlier_back->get_index_in_layer(), front_of_it->get_index_in_layer());
    EXPECT_LT(front_of_it->get_index_in_layer(), not_moved->get_index_in_layer());
}

// ---------------------------------------------------------------------------
// Geometry and colour.

TEST_F(RoomObjectsTest, BarsEndOnTheSixteenPixelGrid) {
    struct Case {
        double code, width, angle;
        // The angle after the bar's end is put on the grid. A bar 100 long at 30 degrees ends 86.6
        // across and 50 along; in steps of 16 that is 80 and 48, whose angle is 30.96, placed as
        // 31. At 45 degrees both sides become 64 and the angle stays. With width 0 there is no
        // direction left and the angle is 0.
        float placed_angle;
        // The polarity follows the code alone: 1 for code 29 and -1 for code 30.
        double h;
    } const cases[] = {
        {29, 100, 30, 31, 1}, {30, 100, 45, 45, -1}, {29, 100, 90, 90, 1}, {29, 0, 30, 0, 1},
        {29, 100, 180, 180, 1}, {30, 100, 270, 270, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " angle " << c.angle);
        Sprite* bar = one({333, 77, c.width, 8, c.angle, 100, c.code});
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->get_angle(), c.placed_angle);
        EXPECT_EQ(value(*bar, kObject162BarPolarity), c.h);
        EXPECT_EQ(value(*bar, kObject162Kind), kKindPolarityBar);
        EXPECT_FALSE(bar->is_visible());
    }
}

TEST_F(RoomObjectsTest, MirroredWidthsTakeOnlyTheSignOfColumn3) {
    struct Case {
        double code, column3;
        // Twice the image width with the sign of column 3: 5 and 0.25 both give 64, -40 gives -64,
        // and 0 gives 0.
        float width;
        int list;
    } const cases[] = {
        {13, -1, -2.0f * kImageWidth, kObject162List}, {13, 5, 2.0f * kImageWidth, kObject162List},
        {72, 0.25, 2.0f * kImageWidth, kObject162List}, {73, 0, 0, kObject162List},
        {101, -40, -2.0f * kImageWidth, type_list("Object77")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " column 3 " << c.column3);
        // The list is passed along because code 101 makes its sprite in a list other than the
        // default one.
        Sprite* made = one({0, 0, c.column3, 80, 0, 100, c.code}, c.list);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->get_scaled_width(), c.width);
    }
    // The styled chest takes column 3 as it is.
    Sprite* styled = one({0, 0, -5, 0, 0, 100, 47.0});
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->get_scaled_width(), -5.0f);
    // The sized NPC beside the code-101 sprite keeps the row's size.
    place({0, 0, -40, 80, 0, 100, 101.0});
    const std::vector<Sprite*> npcs = made(kNpcList);
    ASSERT_EQ(npcs.size(), 1u);
    EXPECT_EQ(value(*npcs[0], kNpcType), -8118.0);
    EXPECT_EQ(value(*npcs[0], kNpcWidth), -40.0);
    EXPECT_EQ(value(*npcs[0], kNpcHeight), 80.0);
    EXPECT_EQ(string(*npcs[0], kNpcStrWeaknesses), kWeaknessesDeflectAll);
}

TEST_F(RoomObjectsTest, SubtractivePatchesAndTints) {
    // Code 51 halves the opacity cell, 60 to 30, while 50 and 48 take it as it is. Alpha is that
    // percentage of 255, truncated: 30 gives 76.5 and so 76. An opacity of 125 stays 125 in the
    // value, but its alpha stops at 255.
    struct Case {
        double code, opacity_cell;
        double opacity;
        std::uint8_t alpha;
        int frame;
    } const cases[] = {{51, 60, 30, 76, 1}, {50, 60, 60, 153, 3}, {48, 100, 100, 255, 1}, {51, 250, 125, 255, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Height 48.5 and the third token, 3, come back as effect values below, the height with
        // its fraction.
        Sprite* patch = one({0, 0, 64, 48.5, 0, c.opacity_cell, c.code, std::string("1,2,3")}, kEffectsList);
        ASSERT_NE(patch, nullptr);
        EXPECT_TRUE(on_layer(*patch, kLayerSubtractive));
        EXPECT_EQ(value(*patch, kEffectsType), 50.0);
        EXPECT_EQ(value(*patch, kEffectsOpacity), c.opacity);
        EXPECT_EQ(patch->blend_color.a, c.alpha);
        EXPECT_EQ(patch->get_frame(), c.frame);
        EXPECT_EQ(value(*patch, kEffectsVariable3), 3.0);
        EXPECT_EQ(value(*patch, kEffectsVariable6), 48.5);
    }
    Sprite* bubble = one({0, 0, 0, 0, 0, 100, 64.0});
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->blend_color.a, 127);
    // Code 86 stays, tinted red, only while the working store holds "decompression".
    frames.commit_new_instances();
    // Taken after the commit, so the difference below comes from the code 86 rows alone.
    const int before = frames.list(kObject162List).instance_count();
    // The object is still returned here, because it counts as new until the commit and the destroy
    // queue have run.
    EXPECT_EQ(place({0, 0, 0, 0, 0, 100, 86.0}).size(), 1u);
    frames.commit_new_instances();
    frames.process_destroy_queue();
    EXPECT_EQ(frames.list(kObject162List).instance_count(), before) << "made and gone in the same step";
    working(frames).insert(kDecompression, 1);
    Sprite* pulse = one({0, 0, 0, 0, 0, 100, 86.0});
    ASSERT_NE(pulse, nullptr);
    // The same commit and destroy pass as for the first row; this time the object has to survive
    // it.
    frames.commit_new_instances();
    frames.process_destroy_queue();
    EXPECT_EQ(frames.list(kObject162List).instance_count(), before + 1);
    EXPECT_EQ(pulse->blend_color.r, 255);
    EXPECT_EQ(pulse->blend_color.g, 0);
    EXPECT_EQ(pulse->blend_color.b, 0);
}

TEST_F(RoomObjectsTest, BatteriesAndTheirCompanions) {
    struct Case {
        const char* params;
        bool keyed;
        // The first is 1 as soon as token 2 is not 0. The second needs the progress key too, which
        // begins with that token: "4+battery+city+13+".
        double o, m;
    } const cases[] = {{"1,0", false, 0, 0}, {"1,4", false, 1, 0}, {"1,4", true, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.params << (c.keyed ? " keyed" : ""));
        frames.progress().clear();
        if (c.keyed) frames.progress().insert_int("4+battery+city+13+", 1);
        const std::vector<Sprite*> all = place({500, 300, -3, 0, 0, 100, 56.0, std::string(c.params)});
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(value(*all[0], kObject162Kind), kKindGenerator);
        EXPECT_EQ(value(*all[0], kObject162ValueO), c.o);
        EXPECT_EQ(value(*all[0], kObject162ValueM), c.m);
        // Comes to 3 when the key is present and to 0 otherwise.
        EXPECT_EQ(value(*all[0], kObject162ValueQ), c.m * 3);
        // The companion stands 18 left of and 32 above the row's place: 500 - 18 = 482 and 300 -
        // 32 = 268.
        EXPECT_EQ(all[1]->get_x(), 482);
        EXPECT_EQ(all[1]->get_y(), 268);
        EXPECT_EQ(value(*all[1], kObject162Kind), 0.0);
        EXPECT_EQ(value(*all[1], kObject162ValueL), 1.0);
        EXPECT_EQ(value(*all[1], kObject162ValueU), 1.0);
    }
}

TEST_F(RoomObjectsTest, OtherDeviceStates) {
    // The keys begin with token 1 of the row they belong to, so the wheel with token 9 below finds
    // none.
    frames.progress().insert_int("2+wheel", 1);
    frames.progress().insert_int("1+lakehatch", 1);
    frames.progress().insert_int("5+city+13+pulley", 1);
    Sprite* wheel = one({0, 0, 0, 0, 0, 100, 14.0, std::string("2,0,0,3,10")});
    Sprite* still = one({0, 0, 0, 0, 0, 100, 14.0, std::string("9,0,0,3,10")});
    Sprite* hatch = one({0, 0, 0, 0, 0, 100, 18.0, std::string("1,x")});
    Sprite* pulley = one({0, 0, 0, 0, 0, 100, 61.0, std::string("5")});
    Sprite* rocket = one({0, 0, 0, 0, 0, 100, 58.0, std::string("1,5")});
    Sprite* marker = one({0, 0, 64.5, 20, 0, 100, 95.0, std::string("1,2,3,4")});
    ASSERT_TRUE(wheel && still && hatch && pulley && rocket && marker);
    EXPECT_EQ(value(*wheel, kObject162ValueG), 1.0);
    // With its key the wheel gets the product of its last two tokens, 3 * 10 = 30; the wheel
    // without a key gets 0 from the same tokens.
    EXPECT_EQ(value(*wheel, kObject162ValueK), 30.0);
    EXPECT_EQ(value(*still, kObject162ValueK), 0.0);
    EXPECT_EQ(hatch->get_frame(), 9);
    EXPECT_EQ(value(*hatch, kObject162ValueJ), 1.0);
    EXPECT_EQ(value(*pulley, kObject162PlatformAtFarEnd), 1.0);
    // Token 2 is stored with its sign turned, 5 as -5.
    EXPECT_EQ(value(*rocket, kObject162ValueK), -5.0);
    EXPECT_EQ(rocket->get_frame(), 49);
    // The invisible marker keeps its width as a value, fraction included, and its fourth token in
    // value M.
    EXPECT_EQ(value(*marker, kObject162ValueH), 64.5);
    EXPECT_EQ(value(*marker, kObject162ValueM), 4.0);
    EXPECT_FALSE(marker->is_visible());
    EXPECT_EQ(global(frames, kGlobalScratch43), 0.0);

    // The elevator car of code 42 only where the carried objects' cell is clear.
    Array& carried = global_objects(frames);
    carried.resize(2, 3, 1);
    // The row's token picks the second index. A cell of 0.5 still counts as clear and 1 does not,
    // and token 9 lies beyond the 3 cells and counts as clear.
    carried.set_double_2d(1, 2, 0.5);
    carried.set_double_2d(1, 3, 1);
    EXPECT_EQ(place({0, 0, 0, 0, 0, 100, 42.0, std::string("2")}).size(), 1u);
    EXPECT_TRUE(place({0, 0, 0, 0, 0, 100, 42.0, std::string("3")}).empty());
    EXPECT_EQ(place({0, 0, 0, 0, 0, 100, 42.0, std::string("9")}).size(), 1u) << "outside the table";
}

TEST_F(RoomObjectsTest, BannersByTheStory) {
    struct Case {
        double banner;       // -1: no key
        double no_banner;    // -1: no key
        // Must equal the banner number for the object to be made; a missing banner key reads as 0
        // and so matches column 12 of 0.
        double column12;
        int made;
    } const cases[] = {
        {2, -1, 1, 0}, {2, -1, 2, 1}, {2, -1, 3, 0}, {-1, -1, 0, 1}, {2, 1, 2, 0}, {-1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        frames.progress().clear();
        if (c.banner >= 0) progress(frames).insert(kLeticiaBanner, c.banner);
        // A value of 1 keeps the banner out even where the number matches, while 0 acts like a
        // missing key.
        if (c.no_banner >= 0) progress(frames).insert(kLeticiaNoBanner, c.no_banner);
        EXPECT_EQ(static_cast<int>(place({0, 0, 0, 0, 0, 100, 97.0, c.column12}).size()), c.made);
    }
    frames.progress().clear();
    // Code 99 is made in any case here, but hidden, so visibility is checked and not the count.
    Sprite* hidden = one({0, 0, 0, 0, 0, 100, 99.0, 0.0});
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->is_visible());
    EXPECT_EQ(value(*hidden, kObject162ValueH), 2.0);
}

TEST_F(RoomObjectsTest, EffectGroupsAndForestObjects) {
    // Code 52: its first effect sent to the back, two more made by it.
    const std::vector<Sprite*> machine = place({-0.5, 200.75, 0, 0, 0, 100, 52.0}, kEffectsList);
    ASSERT_EQ(machine.size(), 3u);
    const double cutscenes[] = {97, 98, 99};
    const int layers[] = {kLayerFront, kLayerBack, kLayerFront};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(value(*machine[i], kEffectsType), 51.0);
        EXPECT_EQ(value(*machine[i], kEffectsCutscene), cutscenes[i]);
        EXPECT_TRUE(on_layer(*machine[i], layers[i]));
        EXPECT_EQ(machine[i]->get_frame(), 49 + i);
    }
    // With an offset of 16, -0.5 becomes 15.5 and is truncated to 15; truncating first would have
    // given 16.
    EXPECT_EQ(machine[2]->get_x(), 15);
    EXPECT_EQ(machine[2]->get_y(), 310) << "the offsets added before truncation";
    EXPECT_EQ(machine[2]->get_scaled_width(), 0.0f);
    // Being sent to the back means the back of its own layer: the first effect is still on the
    // front layer, at index 1.
    EXPECT_EQ(machine[0]->get_index_in_layer(), 1);

    // Code 88 asks the Level's forest spawner for token 1 trees on the
    // layer of column 11.
    const std::vector<Sprite*> trees =
        place({300, 400, 0, 0, 0, 100, 88.0, std::string("4,Leaf,2"), std::string("Front")}, kObject223List);
    ASSERT_EQ(trees.size(), 4u);
    for (Sprite* tree : trees) {
        EXPECT_TRUE(on_layer(*tree, kLayerFront));
        EXPECT_EQ(tree->get_x(), 300);
        EXPECT_EQ(value(*tree, kTreeMirror), 2.0);
        EXPECT_EQ(value(*tree, kTreePlaceGrown), 1.0);
    }

    Sprite* randoms = one({0, 0, 0, 0, 0, 100, 79.0}, kRandomsList);
    ASSERT_NE(randoms, nullptr);
    EXPECT_EQ(value(*randoms, kRandomsType), 5.0);
    EXPECT_EQ(value(*randoms, kRandomsValue2), 19.0);
}

// ---------------------------------------------------------------------------
// Random set-ups: the draws in the order the set-up writes them, one each.

TEST_F(RoomObjectsTest, RandomSetUpsDrawInOrder) {
    random_seed = 12345;
    // The expected values are drawn here from the same seed, in separate statements so that their
    // order is fixed: a frame from 1 to 4, then a speed from 10 to 12.
    const int frame = 1 + random(4);
    const int speed = 10 + random(3);
    const std::uint32_t after_candle = random_seed;
    // Continues from the seed the candle leaves, because the fly is created below without seeding
    // again.
    const int fly_speed = 18 + random(5);
    const std::uint32_t after_fly = random_seed;

    // Back to the first seed, so the set-up repeats the draws just made.
    random_seed = 12345;
    Sprite* candle = one({0, 0, 0, 0, 0, 100, 66.0}, kEffectsList);
    ASSERT_NE(candle, nullptr);
    EXPECT_EQ(candle->get_frame(), frame);
    EXPECT_EQ(candle->speed, static_cast<float>(speed));
    EXPECT_EQ(candle->sprite_flags & Sprite::kStopped, 0u) << "resumed";
    // An equal seed shows that the set-up made exactly these two draws; an extra one would shift
    // whatever is drawn after it.
    EXPECT_EQ(random_seed, after_candle);
    Sprite* fly = one({0, 0, 0, 0, 0, 100, 103.0, std::string("4")});
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->speed, static_cast<float>(fly_speed));
    EXPECT_EQ(value(*fly, kObject162ValueH), 4.0);
    EXPECT_EQ(random_seed, after_fly);

    // Several seeds, so that the frame range does not rest on a single draw.
    for (std::uint32_t seed : {1u, 77u, 4000u, 99999u}) {
        random_seed = seed;
        Sprite* bird = one({0, 0, 0, 0, 0, 100, 75.0});
        ASSERT_NE(bird, nullptr);
        EXPECT_GE(bird->get_frame(), 1);
        EXPECT_LE(bird->get_frame(), 6);
        EXPECT_EQ(bird->sprite_flags & Sprite::kStopped, 0u);
        // Seeds again and repeats the first draw for comparison. Further draws by the bird would
        // go unnoticed, since its final seed is not checked.
        random_seed = seed;
        EXPECT_EQ(bird->get_frame(), 1 + random(6));
    }
}

}  // namespace room_objects_test
