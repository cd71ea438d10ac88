#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/values/object212.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object227.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/level/level.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "tests/support/level_frame.h"
#include "tests/support/scratch_files.h"
#include "tests/support/start_frame.h"

namespace save_slot_screen_test {

std::string test_name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A slot file as a save leaves it: the area and room it loads, the
// player's place in the room, its status
// (seconds, minutes, hours, ..., the place's line id), difficulty and
// completion keys.
// A slot in area `area`, room `room`; a room file that can be loaded is
// there for room "11+" of area "blocky" alone: its header row, with no
// object rows.
const std::string kPlayableRoom = scratch::bare_room_file();
void write_slot(Frames& frames, int slot, const std::string& status, double difficulty, bool new_game_plus,
                const std::string& area = "blocky", const std::string& room = "11+") {
    std::filesystem::create_directories("data/lvl/blocky");
    scratch::write_bytes("data/lvl/blocky/11+.lvl", kPlayableRoom);
    Hashtable& summary = frames.slot_summary();
    summary.clear();
    summary.insert_string("folder", area);
    summary.insert_string("file", room);
    summary.insert_string("position", "100,200");
    summary.insert_string("status", status);
    summary.insert_double("difficulty", difficulty);
    summary.insert_double("tweakpercent", 40);
    summary.insert_double("all_loot", 85);
    summary.insert_double("cutsc1", 3);
    if (new_game_plus) summary.insert_double("newgameplus", 1);
    ASSERT_TRUE(summary.save("./data\\save" + std::to_string(slot)));
    summary.clear();
}

std::vector<double> lines_tagged(Frames& frames, double tag) {
    std::vector<double> lines;
    each_instance(frames, kTextList, [&](Sprite& t) {
        if (value(t, kTextId) == tag && value(t, kTextAdvanceRequest) == 0) lines.push_back(value(t, kTextLineId));
    });
    for (FrameObject* o : frames.new_instances) {
        if (value(*o, kTextId) == tag) lines.push_back(value(*o, kTextLineId));
    }
    return lines;
}

// The title menu opened the screen over the title to load a slot; slot 2
// holds a save, the others none.
class LoadScreenTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        enter_start();
        tick();
        std::filesystem::create_directories("data");
        write_slot(frames, 2, "7,8,9,0,0,0,3530", 1, true);
        set_flag(frames, StartFlag::kLogos, false);
        set_flag(frames, StartFlag::kTitleMenu, true);
        const Store work = working(frames);
        work.set(kMenu, kTitleMenuSubMenu);
        work.set(kMenu2, kTitlePageLoad);
        work.insert(kNewPause, kSaveSlotScreen);
        set_global(frames, kGlobalPause, kSaveSlotScreen);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    double summary(int slot, int column) {
        return array_cell(first_array(frames, kSlotSummaryList), column, slot).get_number();
    }
    // The summaries read twice: each of these slots shows as empty, with
    // its line once a reading; slot 2 stays offered.
    void expect_shown_empty(std::initializer_list<int> slots) {
        const std::string log = tick() + tick();
        for (int slot : slots) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(summary(slot, kSummaryPresent), 0);
            const std::string line = "Save slot cannot be loaded, shown empty: ./data\\save" + std::to_string(slot) + "\n";
            const std::size_t at = log.find(line);
            EXPECT_NE(at, std::string::npos) << log;
            EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "one line a slot";
        }
        EXPECT_EQ(summary(2, kSummaryPresent), 1);
    }
    // Once the list is up, the slot of list row `choice` (from 0) is
    // chosen: the error sound, and no question.
    void expect_choice_refused(double choice) {
        const Store work = working(frames);
        bank.add_sound(128);
        ticks(120);
        work.insert(kChoiceMade0, choice);
        tick();
        EXPECT_FALSE(work.has(kChoiceMade0));
        EXPECT_EQ(work.number(kWhatMenu), 0);
        EXPECT_FALSE(work.has(kLoadedFile));
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(128), 39) << "the error sound, channel 40 counted from 1";
    }

    scratch::InFreshFolder folder{"LoadScreenTest_" + test_name()};
    level_frame::TestSoundBank bank;
};

TEST_F(LoadScreenTest, OpensOverTheTitleWithTheSummariesOfTheSlotFiles) {
    ticks(2);
    EXPECT_EQ(global(frames, kGlobalPause), kSaveSlotScreen + 1);
    EXPECT_EQ(summary(1, kSummaryPresent), 0);
    EXPECT_EQ(summary(2, kSummaryPresent), 1);
    EXPECT_EQ(summary(2, kSummaryPlace), 3530);
    EXPECT_EQ(summary(2, kSummaryDifficulty), 1);
    EXPECT_EQ(summary(2, kSummaryHours), 9);
    EXPECT_EQ(summary(2, kSummaryHours + 1), 8);
    EXPECT_EQ(summary(2, kSummaryHours + 2), 7);
    EXPECT_EQ(summary(2, kSummaryCompletion), (50 + 40) * 0.5);
    EXPECT_EQ(summary(2, kSummaryNewGamePlus), 1);
    EXPECT_EQ(first_instance_where<FrameObject>(frames, kMenuBackdropList, [](const FrameObject&) { return true; }) == nullptr,
              false);
    ticks(120);
    std::vector<double> rows;
    each_instance(frames, kHudItemList, [&](Sprite& item) {
        if (value(item, kHudItemKind) == kMenuItemLive && in_range(value(item, kMenuItemId), 4, 8)) {
            rows.push_back(value(item, kMenuItemId));
        }
    });
    EXPECT_EQ(rows, (std::vector<double>{4, 5, 6, 7, 8}));
    EXPECT_EQ(lines_tagged(frames, -552), std::vector<double>{3920});
    EXPECT_EQ(lines_tagged(frames, -556), std::vector<double>{3552});
    // The cursor starts on slot 1 (no "lastsaveslot"): an empty slot's texts.
    EXPECT_EQ(lines_tagged(frames, -554), std::vector<double>{3547});
    EXPECT_EQ(lines_tagged(frames, -555), std::vector<double>{3512});
}

// An empty slot is refused; an occupied one asks, and yes hands the slot to
// the title menu, which leaves to load it.
TEST_F(LoadScreenTest, AnOccupiedSlotAndYesLoadItAnEmptySlotIsRefused) {
    const Store work = working(frames);
    expect_choice_refused(0);

    work.insert(kChoiceMade0, 1);
    tick();
    EXPECT_EQ(work.number(kWhatMenu), 1);
    EXPECT_EQ(work.number(kChoiceMenu), 1) << "the cursor on yes";
    EXPECT_EQ(work.number(kLoadedFile), 2);
    EXPECT_EQ(lines_tagged(frames, -556), std::vector<double>{3921});

    work.insert(kChoiceMade1, 1);
    tick();
    EXPECT_EQ(work.number(kEndPauseKey), 0);
    ticks(200);
    EXPECT_EQ(frames.next_frame, kFrameIndexLevel);
    EXPECT_EQ(global(frames, kGlobalLoadSource), 2);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 2);
}

// A slot whose file cannot be loaded (cut short, naming no room, not a save
// at all) shows as empty, with a line each time the summaries are read, and
// cannot be chosen to load; no slot file changes.
TEST_F(LoadScreenTest, ADamagedSlotShowsEmptyAndCannotBeLoaded) {
    write_slot(frames, 1, "1,1,1,0,0,0,3530", 0, false);
    const std::string whole = scratch::read_bytes("data/save1");
    scratch::write_bytes("data/save1", whole.substr(0, whole.size() - 3));
    Hashtable& roomless = frames.slot_summary();
    roomless.insert_string("folder", "blocky");
    roomless.insert_string("status", "1,1,1,0,0,0,3530");
    ASSERT_TRUE(roomless.save("./data\\save3"));
    roomless.clear();
    scratch::write_bytes("data/save4", "not a save");
    std::vector<std::string> before;
    for (int slot = 1; slot <= 4; ++slot) before.push_back(scratch::read_bytes("data/save" + std::to_string(slot)));

    expect_shown_empty({1, 3, 4});

    expect_choice_refused(0);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(scratch::read_bytes("data/save" + std::to_string(slot)), before[slot - 1]) << slot;
    }
}

// A slot file of gigabytes (a whole save at its start) is refused by its
// size, never read, and a slot that names an area without its room file
// cannot be played: both show as empty, with their lines each time the
// summaries are read, and the good slot beside them still loads.
TEST_F(LoadScreenTest, AnOversizedSlotOrOneNamingAMissingAreaShowsEmpty) {
    write_slot(frames, 1, "1,1,1,0,0,0,3530", 0, false);
    std::filesystem::resize_file("data/save1", std::uint64_t{4} << 30);
    write_slot(frames, 5, "1,1,1,0,0,0,3530", 0, false, "blockz");
    const std::string before = scratch::read_bytes("data/save5");

    const std::string log = tick() + tick();
    const std::string lines[] = {
        "File too large, not read: ./data\\save1\n",
        "Save slot cannot be loaded, shown empty: ./data\\save1\n",
        "Save slot cannot be loaded, shown empty: ./data\\save5\n",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "one line a slot";
    }
    EXPECT_EQ(summary(1, kSummaryPresent), 0);
    EXPECT_EQ(summary(5, kSummaryPresent), 0);
    EXPECT_EQ(summary(2, kSummaryPresent), 1);
    EXPECT_EQ(summary(2, kSummaryDifficulty), 1);

    expect_choice_refused(0);
    EXPECT_EQ(std::filesystem::file_size("data/save1"), std::uint64_t{4} << 30);
    EXPECT_EQ(scratch::read_bytes("data/save5"), before);
}

// A slot whose save is whole but whose room cannot be loaded (its file
// empty, cut short or above its bound) is not offered: it shows as empty,
// with its line, and cannot be chosen; the room files stay as they were.
TEST_F(LoadScreenTest, ASlotNamingARoomThatCannotBeLoadedShowsEmpty) {
    scratch::write_bytes("data/lvl/blocky/12+.lvl", "");
    scratch::write_bytes("data/lvl/blocky/13+.lvl", kPlayableRoom.substr(0, kPlayableRoom.size() - 1));
    scratch::write_sparse("data/lvl/blocky/14+.lvl", kMaxRoomFileBytes + 1, kPlayableRoom);
    const std::pair<int, const char*> slots[] = {{1, "12+"}, {3, "13+"}, {4, "14+"}};
    for (const auto& [slot, room] : slots) write_slot(frames, slot, "1,1,1,0,0,0,3530", 0, false, "blocky", room);

    expect_shown_empty({1, 3, 4});

    expect_choice_refused(0);
    EXPECT_EQ(scratch::read_bytes("data/lvl/blocky/12+.lvl"), "");
    EXPECT_EQ(std::filesystem::file_size("data/lvl/blocky/14+.lvl"), kMaxRoomFileBytes + 1);
}

// The play time's boxes hold two digits each: a time beyond 99:59:59 (a
// slot's hours of 99999999999, which the integer parse wraps to ten
// digits) shows as 99:59:59, one below 0 as 00:00:00, never as a run of
// digits drawn leftwards over the "Time" label; a time they hold shows as
// it is.
TEST_F(LoadScreenTest, APlayTimeBeyondItsBoxesShowsTheMostTheyHold) {
    write_slot(frames, 1, "5,4,99999999999,0,0,0,3530", 0, false);
    const auto shown = [&] {
        std::vector<double> time(3, -1);
        each_instance(frames, kCounterList, [&](Sprite& display) {
            const int part = double_to_int(-500 - value(display, kCounterId));
            if (part >= 0 && part < 3) time[static_cast<std::size_t>(part)] = value(display, kCounterNumber);
        });
        return time;
    };
    ticks(120);
    EXPECT_EQ(shown(), (std::vector<double>{99, 59, 59})) << "slot 1, under the cursor";

    struct Case {
        double hours, minutes, seconds;
        std::vector<double> shown;
    };
    const Case cases[] = {
        {9, 8, 7, {9, 8, 7}},
        {0, 0, 0, {0, 0, 0}},
        {99, 59, 59, {99, 59, 59}},
        {100, 0, 0, {99, 59, 59}},
        {2147483647, 59, 59, {99, 59, 59}},
        {-5, 0, 0, {0, 0, 0}},
        {-2147483647.0 - 1, 0, 0, {0, 0, 0}},
    };
    Array& summaries = *first_array(frames, kSlotSummaryList);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes << ":" << c.seconds);
        summaries.set_double_2d(kSummaryHours, 1, c.hours);
        summaries.set_double_2d(kSummaryHours + 1, 1, c.minutes);
        summaries.set_double_2d(kSummaryHours + 2, 1, c.seconds);
        update_slot_numbers(frames);
        EXPECT_EQ(shown(), c.shown);
    }
}

// So is a slot naming a room whose file reads whole but holds no playable
// rows: one screen for each such room.
class UnplayableRoomSlotTest : public LoadScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnplayableRoomSlotTest, ASlotNamingARoomWithoutPlayableRowsShowsEmpty) {
    const scratch::UnplayableRoom room = scratch::unplayable_room_files()[GetParam()];
    SCOPED_TRACE(room.what);
    const std::string name = std::to_string(40 + GetParam()) + "+";
    scratch::write_bytes("data/lvl/blocky/" + name + ".lvl", room.bytes);
    write_slot(frames, 1, "1,1,1,0,0,0,3530", 0, false, "blocky", name);

    expect_shown_empty({1});

    expect_choice_refused(0);
    EXPECT_EQ(scratch::read_bytes("data/lvl/blocky/" + name + ".lvl"), room.bytes);
}
INSTANTIATE_TEST_SUITE_P(EachRoom, UnplayableRoomSlotTest,
                         ::testing::Range(0, static_cast<int>(scratch::unplayable_room_files().size())));

// A slot naming a room whose row limit is not our rooms' own, but one its
// row stage ends with, is offered: one screen for each such limit.
class PlayableRowLimitSlotTest : public LoadScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayableRowLimitSlotTest, ASlotNamingARoomOfAnotherRowLimitIsOffered) {
    const scratch::PlayableRowLimit limit = scratch::playable_row_limits()[GetParam()];
    SCOPED_TRACE(limit.what);
    const std::string name = std::to_string(60 + GetParam()) + "+";
    scratch::write_bytes("data/lvl/blocky/" + name + ".lvl",
                         scratch::one_column_room(scratch::number_cell(limit.limit), scratch::kRowLimitRoomRows));
    write_slot(frames, 1, "1,1,1,0,0,0,3530", 0, false, "blocky", name);

    const std::string log = tick() + tick();
    EXPECT_EQ(summary(1, kSummaryPresent), 1);
    EXPECT_EQ(summary(1, kSummaryPlace), 3530);
    EXPECT_EQ(log.find("Save slot cannot be loaded"), std::string::npos) << log;
}
INSTANTIATE_TEST_SUITE_P(EachLimit, PlayableRowLimitSlotTest,
                         ::testing::Range(0, static_cast<int>(scratch::playable_row_limits().size())));

// "No" returns to the list on the chosen slot; backing out of the list
// hands -1 back, and the title menu returns to the game-over page it came
// from.
TEST_F(LoadScreenTest, NoReturnsToTheListAndBackReturnsToTheTitle) {
    set_global(frames, kGlobalLoadMode, 1);
    const Store work = working(frames);
    ticks(120);
    work.insert(kChoiceMade0, 1);
    tick();
    work.set(kChoiceMenu, 0);
    work.insert(kChoiceMade1, 0);
    tick();
    EXPECT_EQ(work.number(kWhatMenu), 0);
    EXPECT_EQ(work.number(kChoiceMenu), 1);
    EXPECT_FALSE(work.has(kChoiceMade0));
    EXPECT_EQ(lines_tagged(frames, -556), std::vector<double>{3552});

    work.insert(kChoiceBack, 0);
    tick();
    EXPECT_EQ(work.number(kEndPauseKey), 0);
    EXPECT_EQ(work.number(kApplied), -1);
    ticks(60);
    EXPECT_EQ(work.number(kMenu), kTitleMenuSlides);
    EXPECT_EQ(work.number(kMenu2), kTitlePageGameOver);
    EXPECT_FALSE(work.has(kChoiceBack));
}

// Frame "Level": the pause menu's save slots save into the chosen slot.
class SaveScreenTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    void SetUp() override {
        enter_level();
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        // The summaries are kept across frames; frame "START" made them.
        place<Array>(kSlotSummaryList).resize(10, kSummarySlots, 1);
        std::filesystem::create_directories("data");
        write_slot(frames, 4, "1,2,3,0,0,0,3531", 0, false);
        progress(frames).insert(kLastSaveSlotKey, 4);
        working(frames).insert(kNewPause, kSaveSlotScreen);
        set_global(frames, kGlobalPause, kSaveSlotScreen);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            level_frame::logged([&] {
                update_save_slot_screen_level(frames);
                frames.commit_new_instances();
            });
            frames.frame_time += level_frame::kTick;
        }
    }

    scratch::InFreshFolder folder{"SaveScreenTest_" + test_name()};
};

TEST_F(SaveScreenTest, AnEmptySlotSavesInTheTickItIsChosen) {
    const Store work = working(frames);
    ticks(40);
    EXPECT_EQ(work.number(kChoiceMenu), 3) << "the cursor starts on the last slot saved";
    work.insert(kChoiceMade0, 1);
    ticks(1);
    EXPECT_EQ(work.number(kEndPauseKey), 19);
    EXPECT_EQ(progress(frames).number(kLastSaveSlotKey), 2);
    EXPECT_TRUE(std::filesystem::exists("data/save2"));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 2);
}

TEST_F(SaveScreenTest, AnOccupiedSlotAsksAndBackRestoresTheListOnIt) {
    const Store work = working(frames);
    ticks(40);
    work.insert(kChoiceMade0, 3);
    ticks(1);
    EXPECT_EQ(work.number(kWhatMenu), 1);
    EXPECT_EQ(work.number(kChoiceMenu), 1);
    EXPECT_FALSE(work.has(kLoadedFile)) << "only the title's load keeps the slot";
    work.insert(kChoiceBack, 0);
    ticks(1);
    EXPECT_EQ(work.number(kWhatMenu), 0);
    EXPECT_EQ(work.number(kChoiceMenu), 3);
    EXPECT_FALSE(work.has(kEndPauseKey));
    work.insert(kChoiceBack, 0);
    ticks(1);
    EXPECT_EQ(work.number(kEndPauseKey), 15) << "back to the statue screen";
}

// A save that cannot be written closes the pause without the saved notice.
TEST_F(SaveScreenTest, AFailedWriteClosesWithoutTheNotice) {
    const Store work = working(frames);
    set_global(frames, kGlobalSaveSlot, 5);
    ticks(40);
    work.insert(kChoiceMade0, 3);
    ticks(1);
    std::filesystem::remove_all("data");
    work.insert(kChoiceMade1, 1);
    ticks(1);
    EXPECT_EQ(work.number(kEndPauseKey), 0);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 5);
}

}  // namespace save_slot_screen_test
