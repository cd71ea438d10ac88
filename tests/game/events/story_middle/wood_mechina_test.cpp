/*
 * Checks the talk with Mechina in room "17+" by calling its room routine directly instead of the
 * area's root. The talk is a small state machine: kMechina in p holds the state, kZinaida picks
 * the line, and a talk marker at one exact place receives the command. Most of it is tested as a
 * table of single ticks, each row giving the state before and after. The remaining tests cover a
 * marker in the wrong place and the item handed over on reaching state 5.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object240.h"
#include "game/events/story_middle/story_middle.h"
#include "story_middle_fixture.h"

namespace wood_mechina_test {

class MechinaTest : public story_middle_fixture::StoryFixture {
protected:
    MechinaTest() : StoryFixture("wood", run_wood_mechina_room) { in_room("17+"); }
    // The text "old" is no real command, so finding it afterwards means that the tick did not
    // write to this marker.
    Sprite& talk_at(int x, int y) {
        Sprite& talk = place(kMarkerList, x, y);
        set_string(talk, kMarkerStrCommand, "old");
        return talk;
    }
    // The size takes in the cells (4, 22) and (5, 22), which the handover reads and writes.
    Array& sales_table() {
        Array& a = place<Array>(kTweakSalesList);
        a.resize(6, 25, 1);
        return a;
    }
    const std::string& notice() { return string(input_helper(frames), kInputHelperStrItemCommand); }
};

struct TalkCase {
    double mechina;  // -1: absent
    double zinaida;
    double shown;  // global 55
    bool talking;  // "move1" in a conversation
    double next;   // -1: absent
    double zinaida_next;
    const char* line;  // the command's line id; "old" when none was set
    const char* notice;
};
// GoogleTest finds this by argument-dependent lookup to print a failing row, so it has to stay in
// the namespace of TalkCase.
void PrintTo(const TalkCase& c, std::ostream* out) {
    *out << "mechina " << c.mechina << ", zinaida " << c.zinaida << ", line " << c.shown
         << (c.talking ? ", talking" : "");
}

class MechinaTalkTest : public MechinaTest, public ::testing::WithParamInterface<TalkCase> {};

// One tick from each state: the line offered, the next state and the
// notice. Several steps may pass in one tick, the table's rows being
// walked in order.
TEST_P(MechinaTalkTest, OneTickMovesTheTalkOn) {
    const TalkCase& c = GetParam();
    Sprite& talk = talk_at(2876, 1280);
    // One pixel lower than the real marker, this one shows that the place is matched exactly.
    Sprite& elsewhere = talk_at(2876, 1281);
    if (c.mechina >= 0) p.insert(kMechina, c.mechina);
    p.insert(kZinaida, c.zinaida);
    set_global(frames, kGlobalDialogueEvent, c.shown);
    set_value(player_controller(frames), kMotherMove1, c.talking ? kStateBusy : 0);
    set_string(input_helper(frames), kInputHelperStrItemCommand, "");
    tick();
    EXPECT_EQ(p.has(kMechina) ? p.number(kMechina) : -1, c.next);
    EXPECT_EQ(p.number(kZinaida), c.zinaida_next);
    // Line "3932", for example, is expected as "5,3932,0,0,Mechina,1,-1".
    const std::string expected =
        std::string(c.line) == "old" ? "old" : "5," + std::string(c.line) + ",0,0,Mechina,1,-1";
    EXPECT_EQ(string(talk, kMarkerStrCommand), expected);
    EXPECT_EQ(string(elsewhere, kMarkerStrCommand), "old");
    EXPECT_EQ(notice(), c.notice);
    // The item is handed over on the tick that arrives at 5 or 7. Rows that begin in 5 or 7 stay
    // there and must not hand it over again.
    const bool handed_over = (c.next == 5 || c.next == 7) && c.next != c.mechina;
    EXPECT_EQ(p.has(kMechinaDoneGate), handed_over);
    EXPECT_EQ(w.has(kGotElse1), handed_over);
}

INSTANTIATE_TEST_SUITE_P(
    States, MechinaTalkTest,
    ::testing::Values(TalkCase{-1, 0, 3928, true, 1, 0, "3932", ""}, TalkCase{-1, 0, 3927, false, -1, 0, "old", ""},
                      TalkCase{1, 0, 0, false, 1, 0, "3932", ""}, TalkCase{1, 2, 0, false, 1, 2, "3950", ""},
                      TalkCase{1, 2, 3950, true, 2, 3, "3950", ""},
                      TalkCase{1, 2, 3950, false, 3, 3, "3957", "5,16,0,1"},
                      TalkCase{2, 3, 0, true, 2, 3, "old", ""}, TalkCase{3, 3, 0, false, 3, 3, "3957", ""},
                      TalkCase{3, 6, 0, false, 3, 6, "3975", ""}, TalkCase{3, 11, 0, false, 3, 11, "3982", ""},
                      TalkCase{3, 6, 3975, true, 4, 6, "3975", ""},
                      TalkCase{3, 11, 3982, false, 7, 11, "3982", "5,17,0,1"},
                      TalkCase{4, 6, 0, false, 5, 6, "old", "5,18,0,1"}, TalkCase{4, 6, 0, true, 4, 6, "old", ""},
                      TalkCase{5, 6, 0, false, 5, 6, "3980", ""}, TalkCase{7, 11, 0, false, 7, 11, "3988", ""}));

// State 4 would move on to 5 in this tick if the marker stood at x 2876, so the unchanged 4 is due
// to the one pixel.
TEST_F(MechinaTest, NothingHappensWithoutHerTalkControllerAtItsExactPlace) {
    Sprite& near = talk_at(2877, 1280);
    p.insert(kMechina, 4);
    tick();
    EXPECT_EQ(p.number(kMechina), 4);
    EXPECT_EQ(string(near, kMarkerStrCommand), "old");
    EXPECT_FALSE(w.has(kNewPause));
}

// The got-item screen, and the tweak of the sales table's row 22: marked
// when new, the screen's second line changed when it was already known; with
// no sales table only the screen's keys are written.
TEST_F(MechinaTest, TheGotItemScreenHandsOverTheTweakOfRow22) {
    struct Case {
        const char* name;
        bool table;
        double known;
        double second_line;
    };
    for (const Case& c : {Case{"new", true, 0, 3704}, Case{"known", true, 2, 4154}, Case{"no table", false, 0, 3704}}) {
        SCOPED_TRACE(c.name);
        talk_at(2876, 1280);
        Array* table = c.table ? &sales_table() : nullptr;
        if (table != nullptr) table->set_double_2d(5, 22, c.known);
        p.table().clear();
        w.table().clear();
        p.insert(kMechina, 4);
        // Both keys start with stale values, so the checks below also show that an earlier
        // screen's lines are replaced.
        w.insert(kGotElse1, 1);
        w.insert(kGotElse2, 1);
        tick();
        EXPECT_EQ(p.number(kMechina), 5);
        EXPECT_EQ(w.number(kGotElse1), 3981);
        EXPECT_EQ(w.number(kGotElse2), c.second_line);
        EXPECT_EQ(w.number(kNewPause), kItemNoticeScreen);
        if (table != nullptr) {
            // A new tweak turns both cells from 0 to 1. A known one, here 2, keeps its 2 and
            // leaves the mark in (4, 22) at 0.
            EXPECT_EQ(table->get_2d(4, 22).to_number(), c.known == 0 ? 1 : 0);
            EXPECT_EQ(table->get_2d(5, 22).to_number(), c.known == 0 ? 1 : c.known);
            // The table has to go before the next case, or "no table" would still find one.
            table->destroy();
        }
        each_instance(frames, kMarkerList, [](Sprite& t) { t.destroy(); });
        frames.process_destroy_queue();
    }
}

}  // namespace wood_mechina_test
