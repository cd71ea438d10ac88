/*
 * Feeds the title menu's input reader scripted ticks of keys, mapped bits and a controller value,
 * and checks the counters it leaves in the working store. A fresh direction reads 10 and grows by
 * one a tick while held, negative for up, and falls to 0 on release; confirm and deny read 10 or
 * 0, with a latch that limits repeats. The table test calls the reader directly and ages the key
 * records after each reading, since that ageing is what turns a new press into a held one. The
 * last two tests cover the conditions under which the reader runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/values/object2.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/globals.h"
#include "game/events/vocabulary/group_flags.h"
#include "game/events/vocabulary/store_keys.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "input/key_records.h"
#include "tests/support/start_frame.h"

namespace menu_input_test {

constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kRightKey = 0x4000004F;
constexpr int kUpKey = 0x40000052;

// One tick of the reader: keys that go down or up before it, the mapped
// input bits and the controller's confirm/back value during it, and what
// the counters read after it.
struct Tick {
    // Only changes are listed: a held key appears in neither list on later ticks and stays down
    // until a tick names it in "up".
    std::vector<int> down;
    std::vector<int> up;
    std::uint32_t bits;
    // 1 is confirm, -1 is back and 0 is at rest; returning to 0 is what releases the controller's
    // latch.
    double confirm_back;
    double x, y, confirm, deny;
    bool latched;  // "confirmdeny" present
    double source;  // global 0: 0 none, 1 keyboard, 2 controller
};

// The ticks of a case form one sequence, as counters, latch and held keys carry over from each
// tick to the next, so they cannot be reordered.
struct Case {
    const char* name;
    double menu2;
    std::vector<Tick> ticks;
};

class MenuInputTest : public ::testing::Test, public start_frame::StartFrameFixture {
protected:
    void SetUp() override {
        start_up();
        input_bits = 0;
        set_global(frames, kGlobalLoadMode, 1);
        enter_start();
        tick();  // the first tick makes the counters
    }
    // The key records are not reached through the frame, so a key left down, as the last two tests
    // leave the right key, could leak into the next test. Releasing the keys and ageing the
    // records prevents that.
    void TearDown() override {
        for (int key : {kReturn, kEscape, kRightKey, kUpKey}) record_key_event(key, false);
        age_input_records();
        age_input_records();
        input_bits = 0;
    }

    // The page is set once and holds for the whole case. Input goes in before the reading and
    // ageing comes after it; ageing first would make a new press look held, and it would no longer
    // start at 10.
    void run(const Case& c) {
        const Store work = working(frames);
        work.set(kMenu2, c.menu2);
        int n = 0;
        for (const Tick& t : c.ticks) {
            SCOPED_TRACE(std::string(c.name) + ", tick " + std::to_string(++n));
            for (int key : t.down) record_key_event(key, true);
            for (int key : t.up) record_key_event(key, false);
            input_bits = t.bits;
            set_value(input_helper(frames), kInputHelperConfirmRamp, t.confirm_back);
            read_title_menu_input(frames);
            age_input_records();
            EXPECT_EQ(work.number(kMenuX), t.x);
            EXPECT_EQ(work.number(kMenuY), t.y);
            EXPECT_EQ(work.number(kConfirm), t.confirm);
            EXPECT_EQ(work.number(kDeny), t.deny);
            EXPECT_EQ(work.has(kConfirmDeny), t.latched);
            EXPECT_EQ(global(frames, kGlobalCounter), t.source);
        }
    }
};

TEST_F(MenuInputTest, CountersFollowPressesHoldsAndReleases) {
    // Turning round starts afresh: mapped down reads 10, then 11, and the up key then gives -10,
    // not 11 less something. The confirm bit repeats because the controller value stays at 0,
    // which lets the latch go before each new confirm; with the value at 1 the second tick reads
    // 0. On pages 9 and 12 left and right stay at 0, while up still counts on page 9.
    const Case cases[] = {
        {"right held, then let go",
         0,
         {{{kRightKey}, {}, 0, 0, 10, 0, 0, 0, false, 0},
          {{}, {}, 0, 0, 11, 0, 0, 0, false, 0},
          {{}, {}, 0, 0, 12, 0, 0, 0, false, 0},
          {{}, {kRightKey}, 0, 0, 0, 0, 0, 0, false, 0}}},
        {"up held",
         0,
         {{{kUpKey}, {}, 0, 0, 0, -10, 0, 0, false, 0},
          {{}, {}, 0, 0, 0, -11, 0, 0, false, 0},
          {{}, {kUpKey}, 0, 0, 0, 0, 0, 0, false, 0}}},
        {"mapped down, then the up key turns it round",
         0,
         {{{}, {}, 0x2, 0, 0, 10, 0, 0, false, 0},
          {{}, {}, 0x2, 0, 0, 11, 0, 0, false, 0},
          {{kUpKey}, {}, 0, 0, 0, -10, 0, 0, false, 0},
          {{}, {kUpKey}, 0, 0, 0, 0, 0, 0, false, 0}}},
        {"return confirms once while held",
         0,
         {{{kReturn}, {}, 0, 0, 0, 0, 10, 0, true, 1},
          {{}, {}, 0, 0, 0, 0, 0, 0, false, 0},
          {{}, {kReturn}, 0, 0, 0, 0, 0, 0, false, 0}}},
        {"escape keeps denying while held",
         0,
         {{{kEscape}, {}, 0, 0, 0, 0, 0, 10, true, 1},
          {{}, {}, 0, 0, 0, 0, 0, 10, false, 0},
          {{}, {kEscape}, 0, 0, 0, 0, 0, 0, false, 0}}},
        {"the controller's confirm is latched until it returns to 0",
         0,
         {{{}, {}, 0, 1, 0, 0, 10, 0, true, 2},
          {{}, {}, 0, 1, 0, 0, 0, 0, true, 2},
          {{}, {}, 0, 0, 0, 0, 0, 0, false, 0},
          {{}, {}, 0, 1, 0, 0, 10, 0, true, 2}}},
        {"the controller's back",
         0,
         {{{}, {}, 0, -1, 0, 0, 0, 10, true, 2},
          {{}, {}, 0, -1, 0, 0, 0, 0, true, 2},
          {{}, {}, 0, 0, 0, 0, 0, 0, false, 0}}},
        {"the confirm bit with the value at 0 confirms every tick",
         0,
         {{{}, {}, 0x80, 0, 0, 0, 10, 0, true, 2},
          {{}, {}, 0x80, 0, 0, 0, 10, 0, true, 2}}},
        {"the key binding page keeps left and right",
         9,
         {{{kRightKey}, {}, 0x8, 0, 0, 0, 0, 0, false, 0},
          {{kUpKey}, {}, 0x8, 0, 0, -10, 0, 0, false, 0},
          {{}, {kRightKey, kUpKey}, 0, 0, 0, 0, 0, 0, false, 0}}},
        {"the button binding page too",
         12,
         {{{}, {}, 0x4, 0, 0, 0, 0, 0, false, 0}}},
    };
    // All cases share one fixture, and some end with input still on, such as the controller's
    // confirm at 1 with its latch set. The idle tick on page 0 brings everything back to rest, and
    // checks that it did.
    for (const Case& c : cases) {
        // The first-tick latch goes with the first idle tick.
        run({"idle", 0, {{{}, {}, 0, 0, 0, 0, 0, 0, false, 0}}});
        run(c);
    }
}

TEST_F(MenuInputTest, TheReaderWaitsForItsFlagAndTakesTheJoypadSetting) {
    frames.settings().insert_double("joypad", 2);
    set_flag(frames, StartFlag::kMenuInput, false);
    // The press is recorded once and not aged between the two readings, so it is still fresh when
    // the flag comes on and reads 10, not 11.
    record_key_event(kRightKey, true);
    read_title_menu_input(frames);
    EXPECT_EQ(working(frames).number(kMenuX), 0.0);
    set_flag(frames, StartFlag::kMenuInput, true);
    read_title_menu_input(frames);
    EXPECT_EQ(working(frames).number(kMenuX), 10.0);
    EXPECT_EQ(global(frames, kGlobalScratch3), 3.0);
}

// The title tick runs the reader only once the bindings are in the
// settings and while the intro is not being skipped.
TEST_F(MenuInputTest, TheTitleTickRunsTheReaderOnceTheBindingsAreKept) {
    // A precondition: without the bindings in the settings the title tick would not call the
    // reader, and the 10 below could not appear.
    ASSERT_TRUE(settings(frames).has(kController));
    set_flag(frames, StartFlag::kInputState, false);
    record_key_event(kRightKey, true);
    tick();
    EXPECT_EQ(working(frames).number(kMenuX), 10.0);
    // The right key is still down, and a held key reads 11 on its second tick in the table above,
    // so an unchanged 10 shows that the reader was passed over.
    working(frames).insert(kIntroSkipped, 1);
    tick();
    EXPECT_EQ(working(frames).number(kMenuX), 10.0) << "not counted on";
}

}  // namespace menu_input_test
