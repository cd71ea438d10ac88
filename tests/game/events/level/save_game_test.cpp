/*
 * Runs the save writers write_save_game and save_game_level on one prepared game state and checks
 * what they leave behind. A test fills arrays and sprites, saves through save_start, and then
 * reads the texts in the progress store, the files under "data", the slot globals and the
 * checkpoint notices. Both writers refresh the same store, so a result has to be read or copied
 * before the next save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/definitions/values/object218.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object31.h"
#include "game/definitions/values/object37.h"
#include "game/definitions/values/object103.h"
#include "game/events/level/level.h"
#include "game/events/level/shared_routines.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"
#include "tests/support/scratch_files.h"

namespace save_game_test {

// Both frames' writers on one game state, in a folder of their own.
class SaveGameTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    void SetUp() override {
        enter_level();
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, StartFlag::kSharedRoutines, true);
        // The folder member is built before SetUp runs, so "data" is made inside the test's own
        // fresh folder.
        std::filesystem::create_directories("data");
    }

    Array& array(int list, unsigned x, unsigned y, unsigned z) {
        // An array already in the list is resized instead of joined by a second one, because
        // first_array would go on finding the first.
        Array* a = first_array(frames, list);
        if (a == nullptr) a = &place<Array>(list);
        a->resize(x, y, z);
        return *a;
    }
    bool save_start(double slot) {
        frames.params.set_number(1, slot);
        frames.params.count = 1;
        write_save_game(frames);
        return global(frames, kGlobalSaveSlot) == slot;
    }
    // A new notice waits in new_instances until commit_new_instances moves it to the HUD list, so
    // both places are counted. A destroyed one can still stand in the list and is left out.
    int notices() {
        int n = 0;
        for (FrameObject* o : frames.new_instances) n += value(*o, kHudItemKind) == 56;
        each_instance(frames, kHudItemList,
                      [&](Sprite& item) { n += value(item, kHudItemKind) == 56 && !is_destroyed(item); });
        return n;
    }
    std::string text(const char* key) { return frames.progress().get_value(key).to_string(); }

    scratch::InFreshFolder folder{"SaveGameTest_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(SaveGameTest, BothFramesWritersAgreeButForQuads) {
    place(kRobinList);
    each_instance(frames, kRobinList, [](Sprite& part) {
        set_value(part, kRobinQuadActive, 1);
        set_value(part, kRobinQuadNo, 5);
    });
    // This sprite comes after the quad parts and is not active. write_save_game passes over the
    // parts and saves its 7, while save_game_level looks at the first sprite alone, finds it
    // active and leaves no "quads" key.
    set_value(place(kRobinList), kRobinQuadNo, 7);
    array(kCollectionList, 9, 2, 1).set_double_2d(5, 1, 3);

    save_start(0);
    // The second writer overwrites the store the first one filled, so the first result is copied
    // out as text.
    std::map<std::string, std::string> start_copy;
    for (const auto& entry : frames.progress().get_entries()) {
        start_copy[entry.first] = frames.progress().get_value(entry.first).to_string();
    }
    frames.params.set_number(1, 0);
    save_game_level(frames);

    EXPECT_EQ(start_copy["quads"], "7") << "the first sprite that is no quad part";
    EXPECT_FALSE(frames.progress().has_key("quads")) << "the first sprite only, a quad part";
    for (const auto& [key, saved] : start_copy) {
        // "quads" differs by design, and the clock may move on between the two saves.
        if (key == "quads" || key == "time") continue;
        EXPECT_EQ(frames.progress().get_value(key).to_string(), saved) << key;
    }
    // The loop finds no key that only the second writer makes; the sizes do, as "quads" must be
    // the one difference.
    EXPECT_EQ(frames.progress().get_entries().size() + 1, start_copy.size());
}

// Slot 0 refreshes the store only; a slot writes "data\save" and the slot,
// the checkpoint "data\point"; a write that fails changes no global and
// adds no notice.
TEST_F(SaveGameTest, TheSlotPicksTheFileAndAFailedWriteChangesNoGlobal) {
    struct Case {
        double slot;
        bool writable;
        const char* file;
        double save_slot_after;
        int notices_after;
    };
    // Both globals are set to 9 before each case, so a 9 afterwards means the save left them
    // alone. Slot -1 with a folder is the one case that adds a notice.
    const Case cases[] = {
        {0, true, nullptr, 9, 0},
        {3, true, "data/save3", 3, 0},
        {-1, true, "data/point", -1, 1},
        {3, false, nullptr, 9, 0},
        {-1, false, nullptr, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << (c.writable ? "" : ", no data folder"));
        std::filesystem::remove_all("data");
        if (c.writable) std::filesystem::create_directories("data");
        // A notice still waiting from the case before has to join the list first, or the destroy
        // below would miss it and the next count would be one too high.
        frames.commit_new_instances();
        each_instance(frames, kHudItemList, [](Sprite& item) { item.destroy(); });
        set_global(frames, kGlobalSaveSlot, 9);
        set_global(frames, kGlobalLastSlot, 9);
        level_frame::logged([&] { save_start(c.slot); });
        EXPECT_TRUE(frames.progress().has_key("position"));
        if (c.file != nullptr) {
            EXPECT_TRUE(std::filesystem::exists(c.file));
        }
        // is_empty throws on a path that does not exist, so it is asked only where the folder was
        // made.
        if (c.writable) {
            EXPECT_EQ(std::filesystem::is_empty("data"), c.file == nullptr);
        }
        EXPECT_EQ(global(frames, kGlobalSaveSlot), c.save_slot_after);
        EXPECT_EQ(global(frames, kGlobalLastSlot), 9) << "frame START keeps the last slot";
        EXPECT_EQ(notices(), c.notices_after);
    }
}

TEST_F(SaveGameTest, OneCheckpointNoticeOverTwoSaves) {
    save_start(-1);
    // The second save looks for an earlier notice in the HUD list, so the first must have joined
    // it by then.
    frames.commit_new_instances();
    save_start(-1);
    EXPECT_EQ(notices(), 1);
    const Sprite* notice = first_instance_where(frames, kHudItemList,
                                                [](const FrameObject& o) { return value(o, kHudItemKind) == 56; });
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->layer->index, kStartLayerHud);
}

// "collection" keeps eight fields whatever the rows; "collectsize" counts
// the rows and lists each one's count and most; the time ends in ", ".
TEST_F(SaveGameTest, CollectionTextsAndTheTime) {
    // In row 1, cell 4 gives the "collection" field and cells 5 and 6 give "2+x". One row still
    // makes eight fields: the 5 and seven empty ones.
    Array& collection = array(kCollectionList, 9, 1, 1);
    collection.set_double_2d(4, 1, 5);
    collection.set_double_2d(5, 1, 2);
    collection.set_string_2d(6, 1, "x");
    save_start(0);
    EXPECT_EQ(text("collection"), "5,,,,,,,");
    EXPECT_EQ(text("collectsize"), "1,2+x");
    // Growing to two rows keeps row 1; the new row's cells read as 0, hence "0" and "0+0".
    collection.resize(9, 2, 1);
    save_start(0);
    EXPECT_EQ(text("collection"), "5,0,,,,,,");
    EXPECT_EQ(text("collectsize"), "2,2+x,0+0");
    const std::string time = text("time");
    // Eight characters of time and the two of ", " make ten. A shorter text could make substr(8)
    // throw, so the test stops here.
    ASSERT_EQ(time.size(), 10u) << time;
    EXPECT_EQ(time.substr(8), ", ");
}

TEST_F(SaveGameTest, GlobalObjectsEndEachCellWithABackslashAndEachRowWithAComma) {
    // Each z layer has its own key, with y as the row and x as the cell. The 2d setters write to
    // layer 1, so layer 2 holds only the 7 at (2, 2), and cells never set are written as 0.
    Array& objects = array(kScratchTableList, 2, 2, 2);
    objects.set_string_2d(1, 1, "a");
    objects.set_double_2d(2, 1, 1.5);
    objects.set_string_2d(1, 2, "c");
    objects.set_double_3d(2, 2, 2, 7);
    save_start(0);
    EXPECT_EQ(text("globalobjectsz1"), "a\\1.5\\,c\\0\\,");
    EXPECT_EQ(text("globalobjectsz2"), "0\\0\\,0\\7\\,");
}

TEST_F(SaveGameTest, TheAreaMapValueListsTheExploredCellsWhileTheAreaIsOnTheMap) {
    Sprite& controller = level_controller(frames);
    set_string(controller, kLevelControllerStrArea, "house");
    Array& layout = array(kMapLayoutList, 100, 101, 4);
    layout.set_string_2d(1, 101, "3+4,5+6");
    layout.set_string_2d(2, 101, "7");
    Array& explored = array(kMinimapList, 100, 101, 2);
    // Layer 1 marks cell 3+4 as explored and layer 2 adds the 9, giving "3+4+9,". Cell 5+6 is in
    // the layout too but unexplored, so it is not listed.
    explored.set_double_3d(3, 4, 1, 1);
    explored.set_double_3d(3, 4, 2, 9);
    set_value(controller, kLevelControllerOnMap, 1);
    save_start(0);
    EXPECT_EQ(text("house_map"), "3+4+9,");
    // With 5+6 explored as well, a rewrite would add an entry, so an unchanged text proves the key
    // was not touched.
    explored.set_double_3d(5, 6, 1, 1);
    set_value(controller, kLevelControllerOnMap, 0);
    save_start(0);
    EXPECT_EQ(text("house_map"), "3+4+9,") << "left as it was";
}

}  // namespace save_game_test
