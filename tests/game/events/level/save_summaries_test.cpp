#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/values/object227.h"
#include "game/events/level/level.h"
#include "game/events/level/shared_routines.h"
#include "game/events/rooms/room_row_columns.h"
#include "game/events/vocabulary/room_file.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/bytes_read.h"
#include "tests/support/level_frame.h"
#include "tests/support/scratch_files.h"

namespace save_summaries_test {

// A playable room with one object row whose last cell is a text of 4 MB
// that no loader reads: a room file that costs its size to read whole.
std::string wide_room() {
    std::vector<std::string> row(kRowColumnCondition, scratch::number_cell(0));
    row.push_back(scratch::text_cell(std::string(std::size_t{4} << 20, 'w')));
    return scratch::room_file(row, 1);
}

class SaveSummariesTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    void SetUp() override {
        enter_level();
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, StartFlag::kSharedRoutines, true);
        Array* summaries = first_array(frames, kSlotSummaryList);
        if (summaries == nullptr) summaries = &place<Array>(kSlotSummaryList);
        summaries->resize(10, kSummarySlots, 1);
        std::filesystem::create_directories("data/lvl/blocky");
        forget_slot_rooms();
    }
    void TearDown() override { forget_slot_rooms(); }

    void write_room(const std::string& bytes) { scratch::write_bytes("data/lvl/blocky/11+.lvl", bytes); }
    // Every slot a save in room "11+" of area "blocky".
    void write_slots() {
        for (int slot = 1; slot <= kSummarySlots; ++slot) {
            Hashtable save(0, 0, 54);
            save.insert_string("folder", "blocky");
            save.insert_string("file", "11+");
            save.insert_string("position", "100,200");
            save.insert_string("status", "1,1,1,0,0,0,3530");
            ASSERT_TRUE(save.save(saved_game_path(slot)));
        }
    }
    // The bytes the summaries read, quietly.
    template <typename Summaries>
    std::uint64_t bytes_read_by(Summaries&& summaries) {
        const std::uint64_t before = scratch::bytes_read_so_far();
        level_frame::logged([&] { summaries(frames); });
        return scratch::bytes_read_so_far() - before;
    }
    // How many slots show a save.
    int offered() {
        int n = 0;
        for (int slot = 1; slot <= kSummarySlots; ++slot) {
            n += first_array(frames, kSlotSummaryList)->get_2d(kSummaryPresent, slot).get_number() == 1;
        }
        return n;
    }

    scratch::InFreshFolder folder{"SaveSummariesTest_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

// Five slots naming one room read its file once in a visit to the title,
// however often the summaries are read (the title's entry, then its slot
// page); a room file changed meanwhile is seen at the next visit, while a
// save's load checks its room anew at once. Play's slot page is a visit of
// its own each time it opens.
TEST_F(SaveSummariesTest, EachRoomTheSlotsNameIsReadOnceAVisit) {
    const std::string room = wide_room();
    write_room(room);
    write_slots();

    const std::uint64_t first = bytes_read_by(load_all_slot_summaries);
    EXPECT_GT(first, room.size());
    EXPECT_LT(first, 2 * room.size()) << "once, not once a slot";
    EXPECT_EQ(offered(), kSummarySlots);
    EXPECT_LT(bytes_read_by(load_all_slot_summaries), room.size() / 8) << "the slot files alone";
    EXPECT_EQ(offered(), kSummarySlots);

    write_room(room.substr(0, room.size() - 1));
    EXPECT_LT(bytes_read_by(load_all_slot_summaries), room.size() / 8);
    EXPECT_EQ(offered(), kSummarySlots) << "the visit's answer";
    EXPECT_FALSE(saved_game_loadable(saved_game_path(1))) << "a load looks again";

    forget_slot_rooms();  // as the START frame's start does
    EXPECT_GT(bytes_read_by(load_all_slot_summaries), room.size() / 2);
    EXPECT_EQ(offered(), 0);

    write_room(room);
    EXPECT_GT(bytes_read_by(run_load_save_summaries), room.size());
    EXPECT_EQ(offered(), kSummarySlots);
    write_room(room.substr(0, room.size() - 1));
    bytes_read_by(run_load_save_summaries);
    EXPECT_EQ(offered(), 0);
}

}  // namespace save_summaries_test
