#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_test_support.h"

namespace text_passes_test {

using hud_test::HudFixture;
using hud_test::kNumberDisplayType;
using hud_test::kTextObjectType;

class TextPassesTest : public HudFixture {
protected:
    Sprite& text_object(double state, double wait, double advance) {
        Sprite& text = place(kTextObjectType);
        set_value(text, kTextState, state);
        set_value(text, kTextWait, wait);
        set_value(text, kTextAdvanceRequest, advance);
        return text;
    }
    // The instances the typer was handed, in order.
    std::vector<FrameObject*> typed() const {
        std::vector<FrameObject*> out;
        for (const hud_test::PendingCall& call : calls) {
            if (call.service == "type_text_object_step") out.push_back(call.instance);
        }
        return out;
    }
    std::vector<FrameObject*> selected(int type) {
        std::vector<FrameObject*> out;
        for (SelectionIterator it(frames.list(type)); !it.done(); it.advance()) out.push_back(it.current());
        return out;
    }
};

TEST_F(TextPassesTest, OnlyTextObjectsBeingTypedInThisTickGetAStep) {
    struct Case {
        const char* name;
        double state;
        double wait;
        double advance;
        bool typed;
    };
    const Case cases[] = {
        {"typing", kTextStateTyping, 0, 0, true},
        {"not built yet", kTextStateNew, 0, 0, false},
        {"finished", 2, 0, 0, false},
        {"waiting", kTextStateTyping, 1, 0, false},
        {"advance requested", kTextStateTyping, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        Sprite& text = text_object(c.state, c.wait, c.advance);
        build_text_bubble(frames);
        EXPECT_EQ(typed(), c.typed ? std::vector<FrameObject*>{&text} : std::vector<FrameObject*>{});
        text.destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(TextPassesTest, EveryQualifyingTextObjectGetsOneStepInListOrderWhateverTheSelection) {
    Sprite& first = text_object(kTextStateTyping, 0, 0);
    text_object(kTextStateTyping, 1, 0);
    Sprite& third = text_object(kTextStateTyping, 0, 0);
    std::vector<int> positions;
    on_call = [&](std::string_view, Frames& f, FrameObject*) { positions.push_back(f.foreach_index); };
    frames.list(kTextObjectType).select_none();
    frames.foreach_stop = 1;

    build_text_bubble(frames);
    EXPECT_EQ(typed(), (std::vector<FrameObject*>{&first, &third}));
    EXPECT_EQ(positions, (std::vector<int>{1, 3})) << "the for-each index is the list position";
    EXPECT_EQ(frames.foreach_stop, 0);
}

TEST_F(TextPassesTest, NoTextObjectNoStep) {
    build_text_bubble(frames);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TextPassesTest, DigitsAreDrawnForTheDisplaysBeingRedrawnAndTheSelectionComesBack) {
    Sprite& idle = place(kNumberDisplayType);
    Sprite& drawing1 = place(kNumberDisplayType);
    Sprite& other = place(kNumberDisplayType);
    Sprite& drawing2 = place(kNumberDisplayType);
    set_value(drawing1, kCounterDrawState, kCounterDrawing);
    set_value(drawing2, kCounterDrawState, kCounterDrawing);
    set_value(other, kCounterDrawState, 1);
    // The caller's own selection leaves out the idle display.
    keep_if(frames.list(kNumberDisplayType).select_all(), [&](FrameObject& d) { return &d != &idle; });
    const std::vector<FrameObject*> before = selected(kNumberDisplayType);
    const auto stack_top = frames.selection_stack.top();

    std::vector<FrameObject*> seen;
    on_call = [&](std::string_view, Frames&, FrameObject*) { seen = selected(kNumberDisplayType); };
    draw_counter_digit(frames);
    EXPECT_EQ(called(), std::vector<std::string>{"draw_counter_digit_sprite"});
    EXPECT_EQ(seen, (std::vector<FrameObject*>{&drawing1, &drawing2})) << "narrowed, in order";
    EXPECT_EQ(selected(kNumberDisplayType), before);
    EXPECT_EQ(frames.selection_stack.top(), stack_top);
}

TEST_F(TextPassesTest, NoDisplayBeingRedrawnDrawsNothingAndKeepsTheSelection) {
    place(kNumberDisplayType);
    place(kNumberDisplayType);
    frames.list(kNumberDisplayType).select_all();
    const std::vector<FrameObject*> before = selected(kNumberDisplayType);
    draw_counter_digit(frames);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(selected(kNumberDisplayType), before);
}

// ---------------------------------------------------------------------------
// START routine entries and the stack-slot count.

class StartEntriesTest : public HudFixture {};

TEST_F(StartEntriesTest, EachEntryRunsItsBodyOnlyWhileTheStartRoutineFlagIsSet) {
    struct Case {
        const char* name;
        void (*entry)(Frames&);
        const char* body;
    };
    const Case cases[] = {
        {"refresh stack slots", run_refresh_stack_slots, "count_stack_slot"},
        {"save game", run_save_game, "write_save_game"},
        {"sound on a channel", run_play_sound_on_channel, "play_sound_on_channel"},
        {"sound", run_play_sound_start, "play_sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool on : {false, true}) {
            calls.clear();
            set_flag(frames, StartFlag::kSharedRoutines, on);
            set_global(frames, kGlobalCounter, 7);
            set_global(frames, kGlobalStackSlot, 9);
            frames.params.set_number(1, 17);
            frames.params.count = 4;
            c.entry(frames);
            EXPECT_EQ(calls_of(c.body) > 0, on);
            if (!on) {
                EXPECT_TRUE(calls.empty());
                EXPECT_EQ(global(frames, kGlobalCounter), 7.0);
                EXPECT_EQ(global(frames, kGlobalStackSlot), 9.0);
            }
            // The body reads the numbers its caller left.
            EXPECT_EQ(frames.params.number(1), 17.0);
            EXPECT_EQ(frames.params.count, 4);
        }
    }
}

TEST_F(StartEntriesTest, SavingClearsTheLoopCounterBeforeTheWriterRuns) {
    set_global(frames, kGlobalCounter, 7);
    double counter_seen = -1;
    on_call = [&](std::string_view, Frames& f, FrameObject*) { counter_seen = global(f, kGlobalCounter); };
    run_save_game(frames);
    EXPECT_EQ(counter_seen, 0.0);
}

TEST_F(StartEntriesTest, TheStackSlotCountChecksSlotsOneToThreeAndKeepsTheirTally) {
    set_global(frames, kGlobalStackCount, 5);
    std::vector<double> slots;
    std::vector<double> tallies;
    // Each slot check finds the item.
    on_call = [&](std::string_view, Frames& f, FrameObject*) {
        slots.push_back(global(f, kGlobalStackSlot));
        tallies.push_back(global(f, kGlobalStackCount));
        add_global(f, kGlobalStackCount, 1);
    };
    count_stack_slots(frames);
    EXPECT_EQ(slots, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(tallies, (std::vector<double>{0, 1, 2})) << "cleared once, before the first slot";
    EXPECT_EQ(global(frames, kGlobalStackCount), 3.0);
    EXPECT_EQ(global(frames, kGlobalStackSlot), 3.0);
}

}  // namespace text_passes_test
