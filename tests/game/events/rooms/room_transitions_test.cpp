/*
 * Exercises a room change step by step: the transition text is split into area, room and map flag,
 * the area map is loaded, the minimap moves to the new area and the door sound plays. The fixture
 * writes a small area folder named after the test and puts the controller in area "wood". Tests
 * then set the controller's strings, call a routine and read the controller, the area map, the
 * minimap and the progress store. Where load_room is used, the stage value and the number of calls
 * decide which step runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/object233.h"
#include "game/definitions/values/object260.h"
#include "rooms_test_support.h"
#include "support/work_deadline.h"

namespace room_transitions_test {

using rooms_test::array_file;
using rooms_test::fresh_area;
using rooms_test::header;
using rooms_test::RoomsFixture;
using rooms_test::write_area_file;

// Gives each test an area of its own on disk, with one map file and one room file, while the
// controller starts in a different area that has no files here.
class RoomTransitionsTest : public RoomsFixture {
protected:
    RoomTransitionsTest() : area(test_name()) {
        fresh_area(area);
        // The area's map file marks its cell (1, 1) with this test's number.
        write_area_file(area, "map.file", array_file({{42.0}}));
        // Room "7+" is the target of the transitions below: a header row with map position (3, 4),
        // followed by two empty rows.
        write_area_file(area, "7+.lvl", array_file({header(5, 1, 1, 3, 4, "0,", 1), {}, {}}));
        set_string(controller(), kLevelControllerStrArea, "wood");
        set_string(controller(), kLevelControllerStrRoom, "9+");
        // Two layers deep: the tests below read the visited mark of a cell from layer 1 and its
        // extra number from layer 2.
        minimap_cells(frames).resize(20, 101, 2);
    }

    Sprite& controller() { return level_controller(frames); }
    std::string minimap_area() { return minimap_cells(frames).get_2d(kMinimapAreaX, kMinimapAreaY).to_string(); }

    std::string area;
};

TEST_F(RoomTransitionsTest, ATransitionNamesTheAreaAndRoomAndLoadsTheAreaMap) {
    struct Case {
        std::string transition;
        double variant;  // the progress key area_7+, -1 none
        const char* room;
        double on_map;
    };
    // Token 2 of the transition is the area, token 3 the room and token 5 the map flag. A progress
    // key made of area and room can add a suffix to the room name: with area_7+ at 1 the room
    // becomes "7+1", while 0 or no key leaves "7+".
    const Case cases[] = {
        {"99," + area + ",7+,1,1", -1, "7+", 1},
        {"4," + area + ",7+,1,0", -1, "7+", 0},
        {"4," + area + ",7+,1,1,1", 1, "7+1", 1},
        {"4," + area + ",7+,1,1", 0, "7+", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        frames.progress().clear();
        if (c.variant >= 0) frames.progress().insert_double(area + "_7+", c.variant);
        set_string(controller(), kLevelControllerStrArea, "wood");
        set_string(controller(), kLevelControllerStrTransition, c.transition);
        // Emptied for each case, so the 42 read afterwards must come from a fresh load and not
        // from the previous case.
        area_map(frames).resize(0, 0, 0);
        apply_room_transition(frames);
        EXPECT_EQ(string(controller(), kLevelControllerStrArea), area);
        EXPECT_EQ(string(controller(), kLevelControllerStrRoom), c.room);
        EXPECT_EQ(value(controller(), kLevelControllerOnMap), c.on_map);
        EXPECT_EQ(area_map(frames).get_2d(1, 1).get_number(), 42);
    }
    // Leaving an area stores its visited cells (the map status routine).
    EXPECT_TRUE(frames.progress().has_key("wood_map"));
}

TEST_F(RoomTransitionsTest, TheMinimapTakesTheNewAreasVisitedCells) {
    Array& minimap = minimap_cells(frames);
    // A mark that belongs to the old area and is absent from the new list, so it shows whether the
    // switch clears before it fills.
    minimap.set_int_3d(9, 9, 1, 1);
    set_string(controller(), kLevelControllerStrArea, area);
    // Each entry is x+y+number and ends with a comma: "3+4+7," sets (3, 4) to 1 in layer 1 and to
    // 7 in layer 2. The second entry has number 0, so only layer 1 shows that it was read.
    frames.progress().insert_string(area + "_map", "3+4+7,5+6+0,");
    switch_minimap_area(frames);
    EXPECT_EQ(minimap_area(), area);
    EXPECT_EQ(minimap.get_3d(9, 9, 1).get_number(), 0) << "the old area's cells go";
    EXPECT_EQ(minimap.get_3d(3, 4, 1).get_number(), 1);
    EXPECT_EQ(minimap.get_3d(3, 4, 2).get_number(), 7);
    EXPECT_EQ(minimap.get_3d(5, 6, 1).get_number(), 1);
    EXPECT_EQ(minimap.get_3d(5, 6, 2).get_number(), 0);

    // An area without cells yet gets an empty text.
    set_string(controller(), kLevelControllerStrArea, "fresh");
    switch_minimap_area(frames);
    EXPECT_EQ(minimap_area(), "fresh");
    EXPECT_EQ(minimap.get_3d(3, 4, 1).get_number(), 0);
    EXPECT_TRUE(frames.progress().has_key("fresh_map"));
    EXPECT_EQ(frames.progress().get_value("fresh_map").to_string(), "");
}

// The visited cells are read once, in order, however many the save lists:
// 400,000 (read from the start for each, the switch took hours) end in
// well under the bound, the last one marked as the first.
TEST_F(RoomTransitionsTest, AVisitedCellListOfAnyLengthIsReadOnceInOrder) {
    constexpr int kCells = 400000;
    std::string cells = "3+4+7,";
    for (int i = 0; i < kCells; ++i) cells += "1+1+0,";
    // The last entry differs from the filler, so its cell is set only if reading reaches the end
    // of the list.
    cells += "5+6+2,";
    set_string(controller(), kLevelControllerStrArea, area);
    frames.progress().insert_string(area + "_map", cells);
    work_deadline::ends_in_time([&] { switch_minimap_area(frames); });
    const Array& minimap = minimap_cells(frames);
    EXPECT_EQ(minimap.get_3d(3, 4, 2).get_number(), 7);
    EXPECT_EQ(minimap.get_3d(5, 6, 1).get_number(), 1);
    EXPECT_EQ(minimap.get_3d(5, 6, 2).get_number(), 2);
    // The counter ends at the number of entries: the 400,000 fillers plus the first and the last,
    // 400,002.
    EXPECT_EQ(global(frames, kGlobalCounter), kCells + 2);
}

// Room loading switches the minimap on the tick after the transition named
// the new area, and only for a room on the map.
TEST_F(RoomTransitionsTest, MapFlagZeroLeavesTheMinimapWithThePreviousArea) {
    for (const char* flag : {"0", "1"}) {
        SCOPED_TRACE(flag);
        // Put back to "wood" for each round, so a name written in one round cannot satisfy the
        // next.
        minimap_cells(frames).set_string_2d(kMinimapAreaX, kMinimapAreaY, "wood");
        set_string(controller(), kLevelControllerStrArea, "wood");
        set_string(controller(), kLevelControllerStrListedArea, area);
        set_string(controller(), kLevelControllerStrTransition, "99," + area + ",7+,1," + flag);
        set_value(controller(), kLevelControllerOnMap, 0);
        set_value(controller(), kLevelControllerLoadRequest, kLoadRequested);
        set_value(controller(), kLevelControllerStage, 0);
        // The first call applies the transition and the second reaches the minimap step, so one
        // call alone would not show the effect of the flag.
        load_room(frames);
        load_room(frames);
        EXPECT_EQ(minimap_area(), std::string(flag) == "1" ? area : "wood");
    }
}

TEST_F(RoomTransitionsTest, AnAreaEntryLoadsTheMapUnlessTheTransitionIsOffTheMap) {
    struct Case {
        const char* transition;
        bool loaded;
    };
    // Only a fifth token that reads exactly "0" keeps the map from loading. It is compared as
    // text, since "00" still loads, and an empty transition loads too.
    const Case cases[] = {{"", true}, {"1,x,2+,1,1", true}, {"1,x,2+,1,0", false}, {"1,x,2+,1,00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        frames.progress().clear();
        frames.progress().insert_string("mapload", "old");
        set_string(controller(), kLevelControllerStrArea, area);
        set_string(controller(), kLevelControllerStrTransition, c.transition);
        // An empty map reads as 0 at (1, 1), which is the value expected when nothing is loaded.
        area_map(frames).resize(0, 0, 0);
        load_area_map_on_entry(frames);
        EXPECT_EQ(area_map(frames).get_2d(1, 1).get_number(), c.loaded ? 42 : 0);
        EXPECT_EQ(frames.progress().get_value("mapload").to_string(),
                  c.loaded ? "./data\\lvl\\" + area + "\\map.file" : "old");
    }
    // Without a saved "mapload" anywhere, the key is made empty first.
    frames.progress().clear();
    // The map flag is 0 here, so no load can be what creates the key.
    set_string(controller(), kLevelControllerStrTransition, "1,x,2+,1,0");
    load_area_map_on_entry(frames);
    EXPECT_TRUE(frames.progress().has_key("mapload"));
}

TEST_F(RoomTransitionsTest, TheDoorSoundFollowsTheEffectsVolume) {
    level_frame::TestSoundBank bank;
    bank.add_sound(41);
    struct Case {
        double enabled;  // "basefx_vol"
        double level;    // "setting3"
        bool plays;
        double db;
    };
    // The volume is 3 dB per step below level 9: level 4 gives 3 * 4 - 27 = -15, and level 0 gives
    // -27, which is quiet but still plays. Only the "basefx_vol" switch at 0 keeps the sound from
    // starting.
    const Case cases[] = {{1, 9, true, 0}, {1, 0, true, -27}, {1, 4, true, -15}, {0, 9, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enabled) + " " + std::to_string(c.level));
        level_frame::TestSoundBank::reset_channels();
        frames.working().clear();
        frames.working().insert_double("basefx_vol", c.enabled);
        frames.settings().clear();
        frames.settings().insert_double("setting3", c.level);
        play_door_sound(frames);
        const int channel = level_frame::TestSoundBank::channel_of(41);
        // Together with the continue below, this keeps a negative channel from being used as an
        // index.
        ASSERT_EQ(channel >= 0, c.plays);
        if (!c.plays) continue;
        EXPECT_FLOAT_EQ(static_cast<float>(AudioManager::channels[channel].volume_db), static_cast<float>(c.db));
        EXPECT_EQ(AudioManager::channels[channel].frequency, 1);
    }
}

TEST_F(RoomTransitionsTest, ADoorEntryPlaysTheDoorSoundOnlyAtAMatchingDoor) {
    level_frame::TestSoundBank bank;
    bank.add_sound(41);
    frames.working().insert_double("basefx_vol", 1);
    for (const char* door_number : {"2", "1"}) {
        SCOPED_TRACE(door_number);
        level_frame::TestSoundBank::reset_channels();
        Sprite& door = place(kDoorList, 100, 300);
        // The door matches when its first token equals that of the controller's transition, here
        // "1"; the rest of the two texts differs on purpose.
        set_string(door, kDoorStrTransition, std::string(door_number) + ",x,3+,1,1");
        set_string(controller(), kLevelControllerStrTransition, "1," + area + ",7+,1,1");
        set_value(controller(), kLevelControllerStage, 2);
        load_room(frames);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(41) >= 0, std::string(door_number) == "1");
        // The door must be gone before the next round, or the search would find two doors.
        // Destroying only queues it, so the queue is processed here as well.
        door.destroy();
        frames.process_destroy_queue();
    }
}

}  // namespace room_transitions_test
