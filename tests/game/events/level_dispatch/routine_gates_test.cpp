// Entries whose bodies live elsewhere (what they do before their body and
// their gates), the area map's cells, the blown-door keys and a row of the
// scratch table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/object233.h"
#include "game/events/level/level_frame_support.h"
#include "support/work_deadline.h"

namespace routine_gates_test {

using level_test::LevelFixture;

class RoutineGateTest : public ::testing::Test, public LevelFixture {};

TEST_F(RoutineGateTest, TheMapWindowRefreshesOnlyWhileTheMapIsKept) {
    struct Case {
        double map_active;
        bool group_open;
        bool runs;
    };
    for (const Case& c : std::vector<Case>{{1, true, true}, {0, true, false}, {1, false, false}}) {
        set_flag(frames, LevelFlag::kSharedRoutines, c.group_open);
        set_value(level_controller(frames), kLevelControllerOnMap, c.map_active);
        set_global(frames, 0, 7);
        set_global(frames, 3, 7);
        call_routine(frames, Routine{run_refresh_map_screen, 0});
        EXPECT_EQ(global(frames, 0), c.runs ? 0.0 : 7.0);
        EXPECT_EQ(global(frames, 3), c.runs ? 1.0 : 7.0);
    }
}

TEST_F(RoutineGateTest, MarkingAMapIconHandsTheOldListOnAndKeepsTheOtherEntries) {
    progress(frames).insert_text(kMapIcons, "door,chest,");
    call_mark_map_icon(frames, "chest");
    EXPECT_EQ(global_value(frames, 24).text(), "door,chest,");
    EXPECT_EQ(progress(frames).text(kMapIcons), "door,");

    close(LevelFlag::kSharedRoutines);
    progress(frames).set_text(kMapIcons, "x,");
    call_mark_map_icon(frames, "x");
    EXPECT_EQ(progress(frames).text(kMapIcons), "x,");
}

// The old list is read once, in order, and the kept entries stored once,
// however many: 400,000 (each read from the start of the list and each
// stored by copying the growing list, minutes) end in well under the bound.
TEST_F(RoutineGateTest, MarkingAMapIconKeepsAListOfAnyLengthInLinearTime) {
    constexpr int kEntries = 400000;
    std::string icons;
    for (int i = 0; i < kEntries; ++i) icons += "door,";
    progress(frames).insert_text(kMapIcons, "chest," + icons + "x,");
    work_deadline::ends_in_time([&] { call_mark_map_icon(frames, "chest"); });
    EXPECT_EQ(progress(frames).text(kMapIcons), icons + "x,");
    EXPECT_EQ(global(frames, kGlobalCounter), kEntries + 3);
}

TEST_F(RoutineGateTest, ThePauseMenusPromptsComeOnlyInAPauseWithTheMenusOn) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool runs;
    };
    const std::vector<Case> cases = {
        {"paused", [] {}, true},
        {"running", [&] { set_global(frames, kGlobalPause, 0); }, false},
        {"menus off", [&] { working(frames).insert(kMenusOff, 0); }, false},
        {"a submenu open", [&] { working(frames).insert(kSubmenuOpen, 0); }, false},
        {"level groups off", [&] { close(LevelFlag::kLevelGroups); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.level_group_flags.fill(1);
        working(frames).remove(kMenusOff);
        working(frames).remove(kSubmenuOpen);
        set_global(frames, kGlobalPause, 1);
        set_global(frames, 43, 5);
        c.arrange();
        call_routine(frames, Routine{run_open_pause_submenu, 0});
        // The entry counts the four prompts it makes from 0.
        EXPECT_EQ(global(frames, 43), c.runs ? 4.0 : 5.0);
    }
}

TEST_F(RoutineGateTest, ExploredCellsOfTheAreaGoIntoItsMapText) {
    Array& layout = put(create_object_218);
    layout.resize(100, 101, 1);
    Array& explored = put(create_object_103);
    layout.set_string_2d(1, 101, "3+4,5+6,");
    layout.set_string_2d(2, 101, "7+8");
    layout.set_string_2d(3, 101, "9");  // one character: no list
    explored.set_double_3d(3, 4, 1, 1);
    explored.set_double_3d(3, 4, 2, 2);
    explored.set_double_3d(7, 8, 1, 1);
    explored.set_double_3d(7, 8, 2, 5);
    explored.set_double_3d(9, 1, 1, 1);
    set_string(level_controller(frames), kLevelControllerStrArea, "Blocky");

    save_area_map_cells(frames);
    EXPECT_FALSE(frames.progress().has_key("blocky_map")) << "the caller makes the key";

    frames.progress().insert_string("blocky_map", "");
    save_area_map_cells(frames);
    EXPECT_EQ(frames.progress().get_value("blocky_map").text(), "3+4+2,7+8+5,");
    EXPECT_EQ(global(frames, 3), 100.0);
    EXPECT_EQ(global_value(frames, 24).text(), "7+8");
}

// A column's cell list is read once, in order, and the explored cells
// gathered once, however many: 400,000 explored cells (each read from the
// start of the list and each stored by copying the growing text, minutes)
// end in well under the bound, in the list's order.
TEST_F(RoutineGateTest, ACellListOfAnyLengthIsSavedInLinearTime) {
    constexpr int kCells = 400000;
    Array& layout = put(create_object_218);
    layout.resize(100, 101, 1);
    Array& explored = put(create_object_103);
    std::string cells = "3+4,";
    for (int i = 0; i < kCells; ++i) cells += "1+1,";
    layout.set_string_2d(1, 101, cells);
    explored.set_double_3d(1, 1, 1, 1);
    explored.set_double_3d(1, 1, 2, 5);
    explored.set_double_3d(3, 4, 1, 1);
    explored.set_double_3d(3, 4, 2, 2);
    set_string(level_controller(frames), kLevelControllerStrArea, "Blocky");
    frames.progress().insert_string("blocky_map", "0+0+1,");
    work_deadline::ends_in_time([&] { save_area_map_cells(frames); });
    const std::string& saved = frames.progress().get_value("blocky_map").text();
    ASSERT_EQ(saved.size(), 6 + 6 + 6 * static_cast<std::size_t>(kCells));
    EXPECT_EQ(saved.substr(0, 18), "0+0+1,3+4+2,1+1+5,");
    EXPECT_EQ(saved.substr(saved.size() - 6), "1+1+5,");
}

TEST_F(RoutineGateTest, ABlownDoorKeepsOneKeyPerBlock) {
    frames.progress().insert_double("12-2-blowdoor", 1);
    call_routine(frames, kCheckpointBlowDoor, 12, 3);
    EXPECT_EQ(global(frames, 0), 3.0);
    for (const char* key : {"12-1-blowdoor", "12-3-blowdoor"}) EXPECT_EQ(frames.progress().get_number(key), 0.0);
    EXPECT_TRUE(frames.progress().has_key("12-1-blowdoor"));
    EXPECT_EQ(frames.progress().get_number("12-2-blowdoor"), 1.0) << "a blown block stays blown";
    EXPECT_FALSE(frames.progress().has_key("12-4-blowdoor"));

    close(LevelFlag::kCheckpointRoutines);
    call_routine(frames, kCheckpointBlowDoor, 13, 1);
    EXPECT_FALSE(frames.progress().has_key("13-1-blowdoor"));
}

class ArrayRowTest : public RoutineGateTest {
protected:
    ArrayRowTest() : table(put(create_object_31)) {
        table.fill_number(-1);
        // Numbers 4 to 16 and texts 8 and 9.
        for (int k = 4; k <= 16; ++k) frames.params.set_number(k, 10 + k);
        frames.params.set_string(8, "eight");
        frames.params.set_string(9, "nine");
    }
    void row(double cells) {
        frames.params.set_number(1, cells);
        frames.params.set_number(2, 3);
        frames.params.set_number(3, 1);
        run_store_array_row(frames);
    }
    Array& table;
};

TEST_F(ArrayRowTest, ARowTakesNumbersAndTwoTexts) {
    row(8);
    EXPECT_EQ(global(frames, 3), 8.0);
    const std::vector<std::string> expected = {"14", "15", "16", "17", "eight", "nine", "20", "21"};
    for (int x = 1; x <= 8; ++x) EXPECT_EQ(table.get_2d(x, 3).to_string(), expected[x - 1]) << x;
    EXPECT_TRUE(table.get_2d(5, 3).is_string());
    EXPECT_FALSE(table.get_2d(7, 3).is_string());
    EXPECT_EQ(table.get_2d(1, 2).get_number(), -1.0);
}

// The block holds eight cells: a longer row stops there instead of reading
// positions no call wrote, and past the block's end.
TEST_F(ArrayRowTest, ARowLongerThanTheBlockStopsAtEightCells) {
    for (double cells : {9.0, 13.0, 14.0, 1000.0}) {
        SCOPED_TRACE(cells);
        table.fill_number(-1);
        row(cells);
        EXPECT_EQ(global(frames, 3), 8.0);
        EXPECT_EQ(table.get_2d(8, 3).get_number(), 21.0);
        EXPECT_EQ(table.get_2d(9, 3).get_number(), -1.0);
        EXPECT_EQ(table.get_2d(10, 3).get_number(), -1.0);
    }
    table.fill_number(-1);
    row(2.7);
    EXPECT_EQ(table.get_2d(2, 3).get_number(), 15.0);
    EXPECT_EQ(table.get_2d(3, 3).get_number(), -1.0);
    row(-3);
    EXPECT_EQ(global(frames, 3), 0.0);
    close(LevelFlag::kSharedRoutines);
    set_global(frames, 3, 5);
    row(1);
    EXPECT_EQ(global(frames, 3), 5.0);
}

}  // namespace routine_gates_test
