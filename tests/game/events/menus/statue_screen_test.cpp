/*
 * Drives the pause menu that a statue opens, running only the menu group tick by tick, and checks
 * its options, picture, labels, cursor, input lock and the way on to a written save. Opening it
 * stores the pause request, ticks once, lifts the input lock and then ticks until the build clock
 * is far enough along. Presses are one-tick ramps on the input helper, and results are read from
 * the working store, the global pause value and the live items and texts. Table tests build a new
 * menu for each case, so no choice or clock carries over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object213.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object227.h"
#include "game/definitions/values/object35.h"
#include "game/definitions/values/object88.h"
#include "game/events/menus/menus.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "tests/game/events/menus/menu_screen_queries.h"
#include "tests/support/level_frame.h"
#include "tests/support/scratch_files.h"

namespace statue_screen_test {

using level_frame::placeholder_animation;

constexpr double kWidth = 1280;
constexpr double kHeight = 720;

// Needs a running test, as gtest has no current test info outside one; the folder member below
// meets this because the fixture is constructed after its test becomes current.
std::string test_name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// Frame "Level"'s pause menu with a statue used: the menu group runs each
// tick, as the Level tick runs it while the pause holds play.
struct StatueMenu : level_frame::LevelFrameFixture {
    StatueMenu() {
        enter_level({
            {220,
             {placeholder_animation(kMenuItemAnimation, 50, 0, 1), placeholder_animation("Screw", 4, 0, 1),
              placeholder_animation("SaveSlots", 10, 0, 1)}},
            {212,
             {placeholder_animation("Default", 20, 0, 1), placeholder_animation("Nope", 1, 0, 1),
              placeholder_animation("Yep", 1, 0, 1)}},
            {226,
             {placeholder_animation("Extra", 6, 0, 1), placeholder_animation("kb", 6, 0, 1),
              placeholder_animation("ps", 6, 0, 1), placeholder_animation("xb", 6, 0, 1)}},
        });
        // Away from the origin, so that the label checks can tell a position relative to this
        // object from a plain room position.
        reference_object(frames).set_position(1000, 500);
        set_global(frames, kGlobalPlayWidth, kWidth);
        set_global(frames, kGlobalPlayHeight, kHeight);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        for (int s : {3, 4, 80, 124, 126}) sounds.add_sound(s);
    }

    // Pulses are counted between the update and the commit, while the items made in this tick are
    // still apart from the live ones, so each is counted once. Time and loop count move on last:
    // the update sees the values from before the step.
    void tick() {
        level_frame::logged([&] {
            update_pause_menu(frames);
            for (const Sprite* made_now : made(kHudItemList)) {
                if (value(*made_now, kHudItemKind) == kMenuItemFading && made_now->get_frame() == 27) ++pulses_made;
            }
            frames.commit_new_instances();
            frames.process_destroy_queue();
        });
        frames.frame_time += level_frame::kTick;
        ++frames.loop_count;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }

    // The statue asked for sub-menu 15 and play paused on it; ticks until the
    // build clock reaches `creation`, with the input lock already over.
    void open(double stack_slots, double creation = 31) {
        // Both the store key and the global have to say 15 before the first tick. That tick sets
        // the lock, so removing kWaitingPause any earlier would leave it standing. The limit of
        // 200 ticks ends the wait if the clock stalls.
        progress(frames).insert(kStackSlots, stack_slots);
        working(frames).insert(kNewPause, 15);
        set_global(frames, kGlobalPause, 15);
        tick();
        working(frames).remove(kWaitingPause);
        for (int t = 0; t < 200 && working(frames).number(kMenuCreation) < creation; ++t) tick();
    }

    // The ramp is up for exactly one tick, so one call is one press. Callers tick again before
    // they read how the menu closed.
    void confirm() {
        set_value(input_helper(frames), kInputHelperConfirmRamp, 1);
        tick();
        set_value(input_helper(frames), kInputHelperConfirmRamp, 0);
    }
    void press_down() {
        set_value(input_helper(frames), kInputHelperVerticalRamp, 1);
        tick();
        set_value(input_helper(frames), kInputHelperVerticalRamp, 0);
    }

    Sprite* item(double id) { return menu_screen_queries::live_menu_item(frames, id); }
    // Gives null when no live text has the tag; a missing label is itself an expected result
    // below.
    Sprite* text(double tag) {
        auto found = live_instances(kTextList, [&](const Sprite& s) { return value(s, kTextId) == tag; });
        return found.empty() ? nullptr : found.front();
    }
    level_frame::TestSoundBank sounds;
    // Counts from construction on and is not reset, so pulses during the opening would show up
    // too.
    int pulses_made = 0;
};

class StatueScreenTest : public ::testing::Test, public StatueMenu {};

// The statue's kind picks the picture; the second option has a label and
// can be reached only with a stack slot.
TEST(StatueScreenTableTest, OpensOnTheSaveOptionWithThePictureAndTheOptionsTheSlotsAllow) {
    // `limit` is the highest choice the cursor may take: 0 leaves only saving, 1 adds the
    // stack-slot option.
    struct Case {
        const char* name;
        double stack_slots;
        bool statue_type_given;
        double limit;
        int picture;
    };
    const Case cases[] = {
        {"a slot, statue kind 2", 1, true, 1, 34},
        {"no slot, no kind", 0, false, 0, 32},
        {"a fraction of a slot is none", 0.5, true, 0, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatueMenu m;
        Frames& frames = m.frames;
        if (c.statue_type_given) working(frames).insert(kStatueType, 2);
        m.open(c.stack_slots);
        const auto item = [&](double id) { return m.item(id); };
        const auto text = [&](double tag) { return m.text(tag); };
        const Store work = working(frames);
        // One above the 15 that was asked for marks the screen as opened.
        EXPECT_EQ(global(frames, kGlobalPause), 16);
        EXPECT_EQ(work.number(kChoiceMenu), 0);
        EXPECT_EQ(work.number(kChoiceMenuLimit), c.limit);
        EXPECT_EQ(work.number(kStatueType), c.statue_type_given ? 2 : 0);
        EXPECT_EQ(global(frames, kGlobalScratch19), c.limit == 0 ? 1 : 0);
        for (double id = 1; id <= 8; ++id) EXPECT_NE(item(id), nullptr) << id;
        // Stops the test before the pointer is used, which the EXPECT in the loop above would not
        // do.
        ASSERT_NE(item(6), nullptr);
        EXPECT_EQ(item(6)->get_frame(), c.picture);
        EXPECT_EQ(item(7)->get_frame(), 35);
        EXPECT_EQ(item(1)->get_frame(), 5) << "the save option is lit";
        EXPECT_EQ(item(2)->get_frame(), 26);
        ASSERT_NE(text(-550), nullptr);
        EXPECT_EQ(value(*text(-550), kTextLineId), 3521);
        // Item 2 is there in every case; without a slot only its label is missing.
        EXPECT_EQ(text(-551) != nullptr, c.limit == 1);
        ASSERT_NE(text(-552), nullptr);
        EXPECT_EQ(value(*text(-552), kTextLineId), 3523);
        EXPECT_EQ(first_instance_where<FrameObject>(frames, kMenuBackdropList, [](const FrameObject&) { return true; }) != nullptr,
                  true);
    }
}

// Down moves the screw to the stack-slot option, and without a slot it
// wraps straight back to saving.
TEST(StatueScreenTableTest, DownReachesTheSecondOptionOnlyWithAStackSlot) {
    for (double slots : {1.0, 0.0}) {
        SCOPED_TRACE(slots);
        StatueMenu m;
        Frames& frames = m.frames;
        const auto item = [&](double id) { return m.item(id); };
        const auto text = [&](double tag) { return m.text(tag); };
        m.open(slots);
        m.press_down();
        m.ticks(2);
        const double expected = slots > 0 ? 1 : 0;
        EXPECT_EQ(working(frames).number(kChoiceMenu), expected);
        EXPECT_EQ(item(2)->get_frame(), slots > 0 ? 5 : 26);
        EXPECT_EQ(item(1)->get_frame(), slots > 0 ? 26 : 5);
        // Label tags count down from -550 while item ids count up from 1: choice 1 has label -551
        // and item 2.
        const Sprite* label = text(-550 - expected);
        ASSERT_NE(label, nullptr);
        const Sprite& screw = *item(8);
        EXPECT_TRUE(screw.is_animation("Screw"));
        constexpr double kBobReach = 24;  // the cursor's sideways bob
        EXPECT_NEAR(screw.x, label->x - 10, kBobReach);
        EXPECT_EQ(screw.y, label->y - 8);
        const Sprite& option = *item(expected + 1);
        // The label is centred on the option and then shifted by 42. With the option 200 right of
        // the reference object and a widest line of 100, the result is 200 - 50 + 42 = 192.
        EXPECT_EQ(value(*label, kTextViewX),
                  option.x - reference_object(frames).x - value(*label, kTextWidest) / 2 + 42);
        EXPECT_EQ(value(*label, kTextViewY), option.y - reference_object(frames).y + 10);
    }
}

TEST(StatueScreenTableTest, ConfirmOpensTheChosenScreenAndBackCloses) {
    // `end` is the value left in kEndPauseKey: 17 for the save option, 10 for the stack slots, 0
    // for a plain close.
    struct Case {
        const char* name;
        double choice;
        bool back;
        double end;
    };
    const Case cases[] = {
        {"save", 0, false, 17},
        {"stack slots", 1, false, 10},
        {"back", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatueMenu m;
        Frames& frames = m.frames;
        // One stack slot, since otherwise the press down would wrap back to saving.
        m.open(1);
        const Store work = working(frames);
        if (c.choice == 1) m.press_down();
        m.ticks(2);
        if (c.back) {
            // Back uses the same ramp as confirm, with the opposite sign.
            set_value(input_helper(frames), kInputHelperConfirmRamp, -1);
            m.tick();
        } else {
            m.confirm();
            m.tick();
        }
        EXPECT_EQ(work.number(kEndPauseKey), c.end);
        EXPECT_FALSE(work.has(kChoiceMade0));
    }
}

// Until the lock of the opening ends, nothing the player presses counts.
TEST_F(StatueScreenTest, InputIsIgnoredWhileTheOpeningLockHolds) {
    // Opened by hand because open() would remove the lock under test.
    progress(frames).insert(kStackSlots, 1);
    working(frames).insert(kNewPause, 15);
    set_global(frames, kGlobalPause, 15);
    tick();
    const Store work = working(frames);
    EXPECT_EQ(work.number(kWaitingPause), 35);
    // More ticks than the lock's 35, so a menu group that counted it down by one a tick would have
    // used it up.
    ticks(40);
    ASSERT_TRUE(work.has(kWaitingPause)) << "frame Level counts it down outside the menu group";
    set_value(input_helper(frames), kInputHelperConfirmRamp, 1);
    set_value(input_helper(frames), kInputHelperMenuHeld, 1);
    record_key_event(27, true);
    tick();
    record_key_event(27, false);
    // The key records live outside the frames, so the press is released and cleared here to keep
    // it out of the next tick.
    input_records.key_count = 0;
    EXPECT_FALSE(work.has(kEndPauseKey));
    EXPECT_FALSE(work.has(kChoiceMade0));
    work.remove(kWaitingPause);
    // The held menu button and the confirm ramp are still at 1, so the lock is all that changed.
    // The expected end is the close, 0, and not the save option's 17.
    tick();
    EXPECT_EQ(work.number(kEndPauseKey), 0) << "the pause button closes once the lock is over";
}

TEST_F(StatueScreenTest, TheLitOptionPulsesFourTimesASecondFromClockFifty) {
    // Stopping short of 50 keeps the first pulse inside the 60 ticks counted below: 60 / 15 = 4.
    open(1, 49);
    ASSERT_LT(working(frames).number(kMenuCreation), 50);
    EXPECT_EQ(pulses_made, 0);
    ticks(60);
    EXPECT_EQ(pulses_made, 4) << "one every 15 ticks over a second";
}

// The whole way from the statue to a written save: the statue screen's
// save option closes onto the save-slot screen, whose empty slot saves.
class StatueSaveTest : public StatueScreenTest {
protected:
    // The save goes to the relative path "data", so each test gets a folder of its own.
    scratch::InFreshFolder folder{"StatueSaveTest_" + test_name()};
};

TEST_F(StatueSaveTest, TheSaveOptionLeadsToTheSlotsAndAChosenSlotIsWritten) {
    place<Array>(kSlotSummaryList).resize(10, kSummarySlots, 1);
    std::filesystem::create_directories("data");
    // The slot screen starts its cursor on the last slot saved, so slot 1 puts it on the first row
    // and the later confirm writes data/save1.
    progress(frames).insert(kLastSaveSlotKey, 1);
    // With no stack slot, saving is the only choice the confirm can take.
    open(0);
    confirm();
    const Store work = working(frames);
    for (int t = 0; t < 120 && global(frames, kGlobalPause) != kSaveSlotScreen + 1; ++t) tick();
    ASSERT_EQ(global(frames, kGlobalPause), kSaveSlotScreen + 1);
    EXPECT_EQ(work.number(kNewPause), kSaveSlotScreen);
    EXPECT_EQ(work.number(kStatueType), 0) << "kept while the menu is open";
    // The slot screen is a new opening, so its lock is lifted as well, and once more after the
    // build so that none stands when the confirm comes.
    work.remove(kWaitingPause);
    for (int t = 0; t < 200 && work.number(kMenuCreation) < 61; ++t) tick();
    work.remove(kWaitingPause);
    confirm();
    tick();
    EXPECT_TRUE(std::filesystem::exists("data/save1"));
    EXPECT_EQ(work.number(kEndPauseKey), 19) << "on to the saved notice";
}

}  // namespace statue_screen_test
