/*
 * Tests save_game_level, mostly through call_save_game_level, against a level state with known
 * values. The slot picks the target: a positive number writes that slot's file, -1 the checkpoint
 * file, and 0 only refreshes the progress store. A "newgame+" key in the working table turns the
 * save into one that starts the game over and keeps chosen items and marks. Tests compare the
 * store, the file loaded into a separate table, the slot globals 61 and 85, and the waiting
 * checkpoint notices. format_save_time and restore_kept_progress_keys are also tested on their
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object228.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object240.h"
#include "game/definitions/values/object37.h"
#include "game/events/level/level.h"
#include "game/events/level/shared_routines.h"
#include "game/events/rooms/rooms.h"
#include "level_test_support.h"
#include "runtime/array.h"
#include "runtime/object_pool.h"
#include "support/work_deadline.h"
#include "tests/support/scratch_files.h"

namespace save_writer_test {

using level_test::EventFixture;
using level_test::WorkingFolder;

class SaveWriterTest : public ::testing::Test, public EventFixture {
protected:
    // The arrays are made before prepare_level_state, which writes through the collection pointer.
    // They start with no cells, and later writes make the room they need.
    SaveWriterTest() {
        enter_level();
        collection = make<Array>(kCollectionList, 0, 0, 0);
        tweaks = make<Array>(kTweakList, 0, 0, 0);
        sales = make<Array>(kTweakSalesList, 0, 0, 0);
        prepare_level_state();
    }
    // The table comes from the object pool and belongs to this fixture, so it is given back here.
    ~SaveWriterTest() override { loaded->dispose(); }

    // A player in room "13+" of area "house" with a little of everything.
    void prepare_level_state() {
        Sprite& controller = player_controller(frames);
        controller.set_position(1216, 1312);
        set_value(controller, kMotherCharacter, 2);
        set_value(controller, kMotherCharacter2, 1);
        set_value(controller, kMotherDirection, -1);
        Sprite& level = level_controller(frames);
        set_string(level, kLevelControllerStrArea, "house");
        set_string(level, kLevelControllerStrRoom, "13+");
        set_value(level, kLevelControllerMapX, 4);
        set_value(level, kLevelControllerMapY, 5);
        set_value(level, kLevelControllerOnMap, 1);
        set_value(player_sprite(frames), kRobinIdle, 12.5);
        set_value(first_sprite(frames, 141), kOverlayGunUsed, 1);
        Sprite& reference = reference_object(frames);
        set_value(reference, kReferenceKeys, 3);
        set_string(reference, kReferenceStrSongRequest, "song");
        set_string(reference, kReferenceStrAutoplay, "auto");
        // These globals supply the first six fields of "status" in this order, and global 36 the
        // seventh: "1,2,3,4,5,6,extra". Number 34 stands between 14 and 16, so the order is not
        // that of the globals.
        const int status[] = {12, 13, 14, 34, 16, 17};
        for (int i = 0; i < 6; ++i) set_global(frames, status[i], i + 1);
        set_global_string(frames, 36, "extra");
        // Globals 32, 35, 42 and 76 come back as "defense" 7, "gunpower" 8, "cooldown" 9 and
        // "difficulty" 2.
        set_global(frames, 32, 7);
        set_global(frames, 35, 8);
        set_global(frames, 42, 9);
        set_global(frames, 76, 2);
        for (int row = 1; row <= 8; ++row) collection->set_double_2d(4, row, row * 10);
        // One text among the numbers shows that "collection" takes a cell as it is: "10,text,30"
        // and so on.
        collection->set_string_2d(4, 2, "text");
    }

    // The file as the game would load it again.
    Hashtable& load(const std::string& path) {
        // Clearing first keeps keys of an earlier load from passing for keys of this file. The
        // same table is returned each time, so a second load replaces what an earlier reference
        // shows.
        loaded->clear();
        loaded->load(path, kMaxSavedGameBytes);
        return *loaded;
    }

    void save(double slot) { call_save_game_level(frames, slot); }

    Array* collection;
    Array* tweaks;
    Array* sales;
    Hashtable* loaded = create_in_pool<Hashtable>(0, 0, 143);
};

// Each part is padded to two digits, with a colon after the hours and a point after the minutes.
// The trailing comma and blank belong to the saved text.
TEST(SaveTime, IsHoursMinutesAndSecondsOfTwoDigitsAndACommaAndABlank) {
    EXPECT_EQ(format_save_time(9, 5, 7), "09:05.07, ");
    EXPECT_EQ(format_save_time(23, 59, 9), "23:59.09, ");
    EXPECT_EQ(format_save_time(0, 0, 0), "00:00.00, ");
}

TEST_F(SaveWriterTest, ASlotSaveWritesThePlayersStateToTheSlotFile) {
    WorkingFolder folder;
    // Starting from 1 makes the change to 2 visible; a numbered slot sets both globals.
    set_global(frames, 85, 1);
    save(2);
    EXPECT_EQ(global(frames, 61), 2.0);
    EXPECT_EQ(global(frames, 85), 2.0);
    ASSERT_TRUE(std::filesystem::exists("data/save2"));
    // The game's path has a backslash where the check above has a slash, and both must reach the
    // same file.
    Hashtable& saved = load("./data\\save2");
    EXPECT_EQ(saved.get_value("position").text(), "1216,1312");
    EXPECT_EQ(saved.get_number("character1"), 2);
    EXPECT_EQ(saved.get_number("character2"), 1);
    EXPECT_EQ(saved.get_number("minimap"), 1);
    EXPECT_EQ(saved.get_value("folder").text(), "house");
    EXPECT_EQ(saved.get_value("file").text(), "13+");
    EXPECT_EQ(saved.get_number("mapx"), 4);
    EXPECT_EQ(saved.get_number("mapy"), 5);
    EXPECT_EQ(saved.get_number("idle"), 12.5);
    EXPECT_EQ(saved.get_number("gun_used"), 1);
    EXPECT_EQ(saved.get_number("facing"), -1);
    EXPECT_EQ(saved.get_number("defense"), 7);
    EXPECT_EQ(saved.get_number("gunpower"), 8);
    EXPECT_EQ(saved.get_number("cooldown"), 9);
    EXPECT_EQ(saved.get_number("deaths"), 6);
    EXPECT_EQ(saved.get_number("keys"), 3);
    EXPECT_EQ(saved.get_value("newsong").text(), "song");
    EXPECT_EQ(saved.get_value("autoplay").text(), "auto");
    EXPECT_EQ(saved.get_number("panwidth"), 1);
    EXPECT_EQ(saved.get_number("difficulty"), 2);
    EXPECT_EQ(saved.get_value("status").text(), "1,2,3,4,5,6,extra");
    // The time comes from the clock, so only its form can be checked.
    EXPECT_TRUE(std::regex_match(saved.get_value("time").text(), std::regex(R"(\d\d:\d\d\.\d\d, )")))
        << saved.get_value("time").text();
    // Ten rows, each its count and most (cells 5 and 6), here all 0.
    std::string groups;
    for (int row = 0; row < 10; ++row) groups += ",0+0";
    EXPECT_EQ(saved.get_value("collectsize").text(), "10" + groups);
    EXPECT_EQ(saved.get_value("collection").text(), "10,text,30,40,50,60,70,80");
    EXPECT_TRUE(saved.has_key("powerups"));
    EXPECT_EQ(saved.get_value("powerups").text(), "");
    EXPECT_EQ(saved.get_number("quads"), 0);
}

TEST_F(SaveWriterTest, ACheckpointSaveWritesThePointFileAndOneNotice) {
    WorkingFolder folder;
    set_global(frames, 85, 4);
    save(-1);
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_EQ(global(frames, 61), -1.0);
    EXPECT_EQ(global(frames, 85), 4.0) << "the last numbered slot stays";
    // A notice counts whether it still waits in new_instances or has joined the HUD list.
    auto notices = [&] {
        int n = 0;
        for (FrameObject* o : frames.new_instances) n += value(*o, kHudItemKind) == 56 ? 1 : 0;
        ObjectList& list = frames.list(kHudItemList);
        for (int i = 1; i <= list.instance_count(); ++i) n += value(*list.instance(i), kHudItemKind) == 56 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(notices(), 1);
    save(-1);
    EXPECT_EQ(notices(), 2) << "the first has not joined its list yet";
    // Once committed, the notices are in the list the writer searches, so the third save adds none
    // and the count stays at 2.
    frames.commit_new_instances();
    save(-1);
    EXPECT_EQ(notices(), 2);
}

TEST_F(SaveWriterTest, SlotZeroRefreshesTheKeysInMemoryOnly) {
    WorkingFolder folder;
    // An old value is put in first, so finding 1216,1312 proves the key was replaced and not
    // merely present.
    progress(frames).table().insert_string("position", "1,1");
    save(0);
    EXPECT_EQ(progress(frames).table().get_value("position").text(), "1216,1312");
    EXPECT_TRUE(std::filesystem::is_empty("data"));
}

TEST_F(SaveWriterTest, AFailedSaveKeepsThePreviousSlotFile) {
    WorkingFolder folder;
    save(3);
    const std::string before = scratch::read_bytes("data/save3");
    // Without this, two empty reads would count as an unchanged file below.
    ASSERT_FALSE(before.empty());
    // Nowhere to write the new file first.
    std::filesystem::create_directory("data/save3.tmp");
    // The character goes from 2 to 1 between the saves, which tells the refreshed store from the
    // old file.
    set_value(player_controller(frames), kMotherCharacter, 1);
    ::testing::internal::CaptureStdout();
    save(3);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Could not save hashtable ./data\\save3"), std::string::npos) << log;
    EXPECT_EQ(scratch::read_bytes("data/save3"), before);
    EXPECT_EQ(progress(frames).table().get_number("character1"), 1) << "the store is refreshed all the same";
}

// A save that was not written does not claim to be the one to resume from.
TEST_F(SaveWriterTest, AFailedSaveChangesNoSlotGlobal) {
    WorkingFolder folder;
    // With no "data" folder both the slot save and the checkpoint save fail. The globals start at
    // 1, a value neither save would set.
    std::filesystem::remove_all("data");
    set_global(frames, 61, 1);
    set_global(frames, 85, 1);
    ::testing::internal::CaptureStdout();
    save(4);
    save(-1);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(global(frames, 61), 1.0);
    EXPECT_EQ(global(frames, 85), 1.0);
    EXPECT_EQ(frames.new_instances.size(), 0u) << "no checkpoint notice";
}

TEST_F(SaveWriterTest, QuadsAreWrittenOnlyWhileNoQuadIsActive) {
    Sprite& player = player_sprite(frames);
    set_value(player, kRobinQuadNo, 4);
    save(0);
    EXPECT_EQ(progress(frames).table().get_number("quads"), 4);
    // The store still holds the 4 of the first save, so the second has to remove the key; skipping
    // the write would leave a stale number behind.
    set_value(player, kRobinQuadActive, 1);
    save(0);
    EXPECT_FALSE(progress(frames).table().has_key("quads"));
}

TEST_F(SaveWriterTest, TheTweakWritersCopyOwnershipSalesAndThePercentage) {
    // All seventeen rows get an ownership key, but only rows 2 to 15 count towards the percentage.
    for (int row = 1; row <= 17; ++row) tweaks->set_double_2d(1, row, 1);
    // The text stays a string in its "tweak_own_3" key, yet counts as the number 2 in the
    // percentage: 13 + 2 = 15, and 15 / 26 gives 57.
    tweaks->set_string_2d(1, 3, "2");
    tweaks->set_string_2d(4, 3, "worn");
    sales->set_double_2d(1, 2, 5);
    // Cells 2 to 5 become 3, 4.5, 6 and 7.5; with the 5 in cell 1 the row is saved as
    // "5,3,4.5,6,7.5,".
    for (int column = 2; column <= 5; ++column) sales->set_double_2d(column, 2, column * 1.5);
    Hashtable& p = progress(frames).table();
    p.insert_string("tweak_sales_4", "old");

    save(0);
    // Rows 2 to 15: thirteen ones and a text "2".
    EXPECT_EQ(p.get_number("tweakpercent"), 57);  // trunc(15 / 26 * 100)
    EXPECT_EQ(p.get_number("tweak_own_1"), 1);
    EXPECT_TRUE(p.get_value("tweak_own_3").is_string());
    EXPECT_EQ(p.get_value("tweak_own_3").text(), "2");
    EXPECT_EQ(p.get_value("tweak_equip_3").text(), "worn");
    EXPECT_TRUE(p.has_key("tweak_own_17"));
    EXPECT_FALSE(p.has_key("tweak_own_18"));
    EXPECT_EQ(p.get_value("tweak_sales_2").text(), "5,3,4.5,6,7.5,");
    EXPECT_FALSE(p.has_key("tweak_sales_1"));
    EXPECT_EQ(p.get_value("tweak_sales_4").text(), "old") << "a row without sales leaves its key";
    EXPECT_EQ(global(frames, kGlobalCounter), 0.0);
}

TEST_F(SaveWriterTest, ANewGamePlusSaveStartsOverInTheHouseWithTheStackSlotItems) {
    Hashtable& p = progress(frames).table();
    // The three values try both ends of the range: 0 and -3 come back as 1, and 75 comes back as
    // 50. Global 27 keeps them as they were, "0,-3,75".
    p.insert_double("stackslot1", 0);
    p.insert_double("stackslot2", -3);
    p.insert_double("stackslot3", 75);
    p.insert_string("position", "9,9");
    p.insert_double("boss1", 1);
    // The key's presence is what counts, since its value here is 0.
    working(frames).insert(store_key("newgame+"), 0);
    save(2);
    EXPECT_EQ(global_value(frames, 27).to_string(), "0,-3,75");
    // The position is the player's present one and not the stored "9,9", but the room is "29+"
    // whatever room the player stands in.
    EXPECT_EQ(p.get_value("position").text(), "1216,1312");
    EXPECT_EQ(p.get_value("folder").text(), "house");
    EXPECT_EQ(p.get_value("file").text(), "29+");
    EXPECT_EQ(p.get_number("stackslot1"), 1);
    EXPECT_EQ(p.get_number("stackslot2"), 1);
    EXPECT_EQ(p.get_number("stackslot3"), 50);
    EXPECT_EQ(p.get_number("stackactive"), 3);
    EXPECT_EQ(p.get_number("lastsaveslot"), 2) << "the slot being written";
    // A fixed starting text takes the place of the fixture's 1 to 6 and "extra", while the
    // difficulty is carried over.
    EXPECT_EQ(p.get_value("status").text(), "0,0,0,0,0,0,4150");
    EXPECT_EQ(p.get_number("difficulty"), 2);
    EXPECT_EQ(p.get_value("collectsize").text(), "10") << "no row groups in a new game plus";
    // "boss1" shows that old progress is dropped; the time and the global objects are keys an
    // ordinary save writes and this one does not.
    EXPECT_FALSE(p.has_key("boss1"));
    EXPECT_FALSE(p.has_key("time"));
    EXPECT_FALSE(p.has_key("globalobjectsz1"));
}

// Every schematic mark of the finished game is kept, each once, and
// nothing else of the old store.
TEST_F(SaveWriterTest, ANewGamePlusKeepsEverySchematicMark) {
    Hashtable& p = progress(frames).table();
    p.insert_double("schematic_desert_4+", 1);
    // The 7 must come back as 1, because only the names of the marks are carried over and not
    // their values.
    p.insert_double("schematic_house_13+", 7);
    // Neither this key nor the next begins with the whole of "schematic_", so both must go with
    // the rest of the old store.
    p.insert_double("schematic", 1);
    p.insert_double("schematix_wood_2", 1);
    working(frames).insert(store_key("newgame+"), 0);
    save(0);
    EXPECT_EQ(p.get_number("schematic_desert_4+"), 1);
    EXPECT_EQ(p.get_number("schematic_house_13+"), 1);
    EXPECT_FALSE(p.has_key("schematic_house_13+_null")) << "no mark of the current room made up";
    EXPECT_FALSE(p.has_key("schematic"));
    EXPECT_FALSE(p.has_key("schematix_wood_2"));
    const std::string kept = global_value(frames, 24).to_string();
    for (const char* key : {"schematic_desert_4+,", "schematic_house_13+,"}) {
        // Equal first and last positions mean one occurrence, but also none at all, when both are
        // npos; the next check rules that out. The comma in the key keeps a longer name from
        // matching.
        EXPECT_EQ(kept.find(key), kept.rfind(key)) << key << " listed once";
        EXPECT_NE(kept.find(key), std::string::npos) << key;
    }
}

// The marks are listed and read back once each, however many: 200,000
// (the list copied whole for each mark it gained and read from its start
// for each mark it gave back, minutes) end in well under the bound.
TEST_F(SaveWriterTest, ANewGamePlusKeepsAnyNumberOfMarksInLinearTime) {
    constexpr int kMarks = 200000;
    Hashtable& p = progress(frames).table();
    // The marks start at 2, so the 1 read back shows that they were dropped and restored, not just
    // left in the store.
    for (int i = 0; i < kMarks; ++i) p.insert_double("schematic_" + std::to_string(i), 2);
    working(frames).insert(store_key("newgame+"), 0);
    work_deadline::ends_in_time([&] { save(0); });
    for (int i : {0, kMarks / 2, kMarks - 1}) EXPECT_EQ(p.get_number("schematic_" + std::to_string(i)), 1) << i;
}

TEST_F(SaveWriterTest, KeptKeysAllButTheLastTokenComeBackWithOne) {
    Hashtable& p = progress(frames).table();
    p.insert_double("schematic_b", 5);
    // A name counts only when a comma follows it, so "schematic_c" is lost. The writer ends each
    // name with a comma and loses none.
    global_value(frames, 24).set_string("schematic_a,schematic_b,schematic_c");
    restore_kept_progress_keys(frames);
    EXPECT_EQ(p.get_number("schematic_a"), 1);
    EXPECT_EQ(p.get_number("schematic_b"), 5) << "an insert keeps a present key";
    EXPECT_FALSE(p.has_key("schematic_c"));
    // The counter ends at the number of names read back, including "schematic_b", whose value was
    // left alone.
    EXPECT_EQ(global(frames, kGlobalCounter), 2.0);

    // A single name without a comma restores nothing.
    global_value(frames, 24).set_string("schematic_z");
    restore_kept_progress_keys(frames);
    EXPECT_FALSE(p.has_key("schematic_z"));
}

TEST_F(SaveWriterTest, TheWriterRunsOnlyInTheSharedRoutinesGroupAndKeepsItsCallersNumber) {
    set_flag(frames, LevelFlag::kSharedRoutines, false);
    save(0);
    EXPECT_FALSE(progress(frames).table().has_key("position"));
    set_flag(frames, LevelFlag::kSharedRoutines, true);
    // save_game_level is called directly here, so the parameters checked afterwards are the ones
    // this test set as its caller.
    frames.params.set_number(1, 0);
    save_game_level(frames);
    EXPECT_EQ(frames.params.number(1), 0.0);
    EXPECT_EQ(frames.params.count, 1) << "the map-status call is made with count 0, then the caller's count";
}

}  // namespace save_writer_test
