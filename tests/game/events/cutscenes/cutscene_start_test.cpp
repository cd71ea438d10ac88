// Starting a scene and loading scene scripts into the scene array.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/level_frame_support.h"
#include "support/scratch_files.h"

namespace cutscene_start_test {

using level_test::LevelFixture;
using scratch::u32;

// gtest builds a fresh fixture object for each test, so no working key or sprite from one test
// reaches the next; a loop inside a test has to reset its own state.
class CutsceneStartTest : public ::testing::Test, public LevelFixture {};

// Each key the start must clear begins at 5, a value the routine does not leave behind, so a key
// it forgets shows up either as still present or as still 5.
TEST_F(CutsceneStartTest, StartingASceneClearsTheLastScenesKeysAndNamesTheNewOne) {
    Store w = working(frames);
    for (const char* key : {"finishcutscene", "cutscene", "cutscene_pos", "cutscene_x", "cutscene_y", "cutscene_skip",
                            "cutscene_no", "cutscene_query"}) {
        w.table().insert_double(key, 5);
    }
    // This name has the same prefix but is not one of the start's own keys. It has to survive, so
    // the clearing must go by exact names and not sweep up whatever begins with "cutscene".
    w.table().insert_double("cutscene_other", 5);
    Sprite& prompt = put(create_object_220);
    set_value(prompt, 3, 19);
    // Both items come from the same creator and differ only in value 3, 19 against 3016. The start
    // therefore has to choose by that value; destroying the whole list would fail on this one.
    Sprite& heart = put(create_object_220);
    set_value(heart, 3, 3016);

    // Set to 0 first, so that the 1 read afterwards can only come from the call.
    set_value(player_controller(frames), kMotherCutscene, 0);
    call_routine(frames, kStartCutscene, 7);

    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1.0);
    EXPECT_EQ(global(frames, 11), 0.0);
    EXPECT_EQ(w.number(kCutscene), 0.0) << "removed, then made again at 0";
    EXPECT_TRUE(w.has(kCutscene));
    EXPECT_EQ(w.number(kCutsceneNo), 7.0);
    for (const char* key : {"finishcutscene", "cutscene_pos", "cutscene_x", "cutscene_y", "cutscene_skip",
                            "cutscene_query"}) {
        EXPECT_FALSE(w.table().has_key(key)) << key;
    }
    EXPECT_TRUE(w.table().has_key("cutscene_other"));
    EXPECT_NE(prompt.flags & FrameObject::kDestroyed, 0u) << "the skip prompt goes";
    EXPECT_EQ(heart.flags & FrameObject::kDestroyed, 0u);
}

TEST_F(CutsceneStartTest, TheOptionGivesThePlayerBackItsCutsceneValue) {
    struct Case {
        double option;
        double after;
    };
    // The option is cut to a whole number and not rounded: 1.7 acts as 1 and leaves 0, while
    // rounding would make it 2 and leave 1. Only 1 gives the value back; 2 behaves like 0.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 0}, {1.7, 0}, {2, 1}}) {
        SCOPED_TRACE(c.option);
        set_value(player_controller(frames), kMotherCutscene, 0);
        call_routine(frames, kStartCutscene, 3, c.option);
        EXPECT_EQ(value(player_controller(frames), kMotherCutscene), c.after);
    }
}

TEST_F(CutsceneStartTest, NoSceneStartsOutsideTheLevelAndGameplayGroups) {
    for (LevelFlag closed : {LevelFlag::kLevelGroups, LevelFlag::kGameplay}) {
        // Sets the flags back to 1, which undoes the close of the pass before. Each pass then
        // tests one closed group alone; without this the second would run with both closed.
        frames.level_group_flags.fill(1);
        close(closed);
        // Must still read 4 afterwards: a closed group has to stop the clearing of old keys as
        // well as the new scene's number.
        working(frames).insert(kCutsceneX, 4);
        call_routine(frames, kStartCutscene, 2);
        EXPECT_FALSE(working(frames).has(kCutsceneNo));
        EXPECT_EQ(working(frames).number(kCutsceneX), 4.0);
        EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 0.0);
    }
}

// ---------------------------------------------------------------------------
// Scene scripts.

// An "ARR1.0" file of `lines` lines of 15 columns, cell (x, y) = base + 100 y
// + x, and a text in column 5 of line 1.
std::string scene_file(int lines, int base) {
    // The counts nest: the number of columns, then for each column its number of lines, then for
    // each line its number of cells, here 1 because a script file is one plane deep. Each cell
    // opens with a tag, 1 before a number and 2 before a text.
    std::string bytes = "ARR1.0" + u32(15);
    for (int x = 1; x <= 15; ++x) {
        bytes += u32(static_cast<std::uint32_t>(lines));
        for (int y = 1; y <= lines; ++y) {
            bytes += u32(1);
            if (x == 5 && y == 1) {
                bytes += u32(2) + scratch::text("say " + std::to_string(base));
            } else {
                bytes += u32(1) + scratch::f64(base + 100 * y + x);
            }
        }
    }
    return bytes;
}

// Adds the two arrays that loading works with, the scene array the checks read and the buffer the
// files pass through.
class SceneScriptTest : public CutsceneStartTest {
protected:
    SceneScriptTest()
        : scenes(put(create_object_177)), buffer(put(create_object_178)) {
        // The path is relative, so the scripts land below the working directory of the test run.
        std::filesystem::create_directories("data/scene");
    }
    Array& scenes;
    Array& buffer;
};

TEST_F(SceneScriptTest, ThreeScriptsBecomeThreePlanesAsLongAsTheLongest) {
    scratch::write_bytes("data/scene/l3_opening", scene_file(2, 1000));
    scratch::write_bytes("data/scene/l3_middle", scene_file(4, 2000));
    scratch::write_bytes("data/scene/l3_close", scene_file(1, 3000));
    // A stale value in a cell that the first script also fills; the load has to replace it with
    // 1101.
    scenes.set_double_3d(1, 1, 1, 77);

    // The capture has to be ended by GetCapturedStdout before another one can begin, so each load
    // that logs is wrapped in its own pair.
    testing::internal::CaptureStdout();
    call_routine(frames, kLoadSceneScripts, std::string("l3_opening"), std::string("l3_middle"),
                 std::string("l3_close"));
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_NE(log.find("Load ./data\\scene\\l3_middle"), std::string::npos) << log;
    EXPECT_EQ(scenes.x_size, 15);
    EXPECT_EQ(scenes.y_size, 4);
    EXPECT_EQ(scenes.z_size, 3);
    EXPECT_EQ(global(frames, 0), 3.0);
    struct Cell {
        int x, y, scene;
        double number;
    };
    // The values follow from scene_file: cell (15, 2) of the first script is 1000 + 100 * 2 + 15 =
    // 1215. The zeros are lines that the 2-line and 1-line scripts lack in an array 4 lines long.
    const std::vector<Cell> cells = {
        {1, 1, 1, 1101}, {15, 2, 1, 1215}, {1, 3, 1, 0},    {15, 4, 1, 0},    // shorter: 0 below
        {1, 1, 2, 2101}, {15, 4, 2, 2415}, {3, 1, 3, 3103}, {3, 2, 3, 0},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(scenes.get_3d(c.x, c.y, c.scene).get_number(), c.number) << c.x << "," << c.y << "," << c.scene;
    }
    EXPECT_EQ(scenes.get_3d(5, 1, 2).to_string(), "say 2000");
    EXPECT_EQ(scenes.get_3d(16, 1, 1).get_number(), 0.0) << "15 columns only";
}

// A script that can't be found keeps its place: plane 1 reads 0 and the second name still goes to
// plane 2, so scene numbers do not shift.
TEST_F(SceneScriptTest, AMissingScriptLeavesItsPlaneEmptyAndReloadingResetsTheArray) {
    scratch::write_bytes("data/scene/l3_only", scene_file(2, 4000));
    testing::internal::CaptureStdout();
    call_routine(frames, kLoadSceneScripts, std::string("l3_missing"), std::string("l3_only"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(scenes.z_size, 2);
    EXPECT_EQ(scenes.get_3d(1, 1, 1).get_number(), 0.0);
    EXPECT_EQ(scenes.get_3d(1, 1, 2).get_number(), 4101.0);

    // The reload must overwrite this 9 with the file's 4000 + 100 * 2 + 2 = 4202, and the array
    // must shrink from two planes to one.
    scenes.set_double_3d(2, 2, 1, 9);  // run state a scene wrote
    testing::internal::CaptureStdout();
    call_routine(frames, kLoadSceneScripts, std::string("l3_only"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(scenes.z_size, 1);
    EXPECT_EQ(scenes.get_3d(2, 2, 1).get_number(), 4202.0);

    close(LevelFlag::kSharedRoutines);
    // Two names would make two planes if the routine ran, so a depth that stays at 1 shows that it
    // did not.
    call_routine(frames, kLoadSceneScripts, std::string("l3_only"), std::string("l3_only"));
    EXPECT_EQ(scenes.z_size, 1) << "a closed group loads nothing";
}

// A script of `lines` lines in one column, all empty (no cell) but the
// first, which holds 7: four bytes a line.
std::string empty_lines_file(int lines) {
    std::string bytes = "ARR1.0" + u32(1) + u32(static_cast<std::uint32_t>(lines)) + u32(1) + u32(1) + scratch::f64(7);
    for (int y = 2; y <= lines; ++y) bytes += u32(0);
    return bytes;
}

TEST_F(SceneScriptTest, AScriptIsCutToTheLineBoundWithALogLine) {
    struct Case {
        int lines;
        int kept;
        bool logged;
    };
    // The bound itself, one line past it, and 40 times it. A script of exactly kMaxSceneLines
    // lines is kept whole and must not log.
    for (const Case& c : {Case{kMaxSceneLines, kMaxSceneLines, false}, Case{kMaxSceneLines + 1, kMaxSceneLines, true},
                          Case{40 * kMaxSceneLines, kMaxSceneLines, true}}) {
        SCOPED_TRACE(c.lines);
        // A name for each: the scene buffer shares what it loaded by path.
        const std::string name = "l3_long" + std::to_string(c.lines);
        scratch::write_bytes("data/scene/" + name, empty_lines_file(c.lines));
        testing::internal::CaptureStdout();
        // The same name twice fills two planes from one file; the check on plane 2 shows that the
        // second copy arrives as well, cut or not.
        call_routine(frames, kLoadSceneScripts, name, name);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(scenes.y_size, c.kept);
        EXPECT_EQ(scenes.z_size, 2);
        EXPECT_EQ(scenes.get_3d(1, 1, 2).get_number(), 7.0);
        const std::string line = "Scene script cut to " + std::to_string(kMaxSceneLines) + " lines: ./data\\scene\\" + name;
        // Compares found with expected, so a cut message that appears for a script within the
        // bound fails just as a missing one does.
        EXPECT_EQ(log.find(line) != std::string::npos, c.logged) << log;
    }
}

}  // namespace cutscene_start_test
