/*
 * Exercises the building blocks that level events are written with: keyed stores, group flags,
 * once markers, periodic timers, number helpers, the random generator and routine calls. Most
 * tests set up a frame state, call one helper, and check both its result and the state it leaves
 * behind. The routine tests pass through global variables: a recording routine copies what it sees
 * into seen, and the fixture resets that before each test. Selections and parameters must be back
 * in order after a call, so the tests compare them before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/events/level/level.h"
#include "level_test_support.h"

namespace vocabulary_test {

using level_test::EventFixture;
using level_test::kListA;
using level_test::kListB;

// These are checked while compiling, so a changed list number or two keys falling into one slot
// stops the build before a test runs.
static_assert(kNpcList == 86);
static_assert(kObject162List == 162);
static_assert(store_key("switchcheck").slot != store_key("tokencount").slot);

// ---------------------------------------------------------------------------
// Stores with constant keys.

class StoreTest : public ::testing::Test, public EventFixture {};

TEST_F(StoreTest, InsertAddsOnlyAbsentKeysAndSetChangesOnlyPresentOnes) {
    Store w = working(frames);
    // Reading an absent key gives 0 or an empty text and does not create it; the second has()
    // below would notice.
    EXPECT_FALSE(w.has(kVariable));
    EXPECT_EQ(w.number(kVariable), 0.0);
    EXPECT_EQ(w.text(kToken1), "");

    w.set(kVariable, 5);
    w.add(kVariable, 1);
    EXPECT_FALSE(w.has(kVariable)) << "set and add must not create a key";

    w.insert(kVariable, 2);
    w.insert(kVariable, 9);
    EXPECT_EQ(w.number(kVariable), 2.0) << "a second insert must not overwrite";
    // 2 + 1.5 - 0.5 = 3. All these values are exact in binary, so plain equality is enough.
    w.add(kVariable, 1.5);
    w.subtract(kVariable, 0.5);
    EXPECT_EQ(w.number(kVariable), 3.0);
    w.set(kVariable, -4);
    EXPECT_EQ(w.number(kVariable), -4.0);

    w.insert_text(kToken1, "Animation");
    EXPECT_EQ(w.text(kToken1), "Animation");
    w.set_text(kToken1, "X");
    EXPECT_EQ(w.text(kToken1), "X");
}

TEST_F(StoreTest, ConstantAndRunTimeKeysMeetInTheSameEntry) {
    Store w = working(frames);
    // This goes past the constant key and writes by name into the table behind the store. Both
    // ways must reach one entry whatever the case of the name, or events using different ways
    // would see different values.
    w.table().insert_double("Variable", 7);  // run-time keys are lower-cased
    EXPECT_TRUE(w.has(kVariable));
    EXPECT_EQ(w.number(kVariable), 7.0);
    w.set(kVariable, 8);
    EXPECT_EQ(w.table().get_number("VARIABLE"), 8.0);

    // A constant key reaches its entry through a slot, so removal has to be visible there too. The
    // insert that follows must then work as for a key that never existed.
    w.remove(kVariable);
    EXPECT_FALSE(w.has(kVariable));
    EXPECT_EQ(w.number(kVariable), 0.0) << "a removed key must not be read through its slot";
    w.insert(kVariable, 1);
    EXPECT_EQ(w.number(kVariable), 1.0);
}

TEST_F(StoreTest, EachStoreKeepsItsOwnEntries) {
    // The same key is inserted into two stores with different values; a shared entry would make
    // the first read give something other than 1, or show the key in the other three stores.
    working(frames).insert(kVariable, 1);
    progress(frames).insert(kVariable, 2);
    EXPECT_EQ(working(frames).number(kVariable), 1.0);
    EXPECT_EQ(progress(frames).number(kVariable), 2.0);
    EXPECT_FALSE(settings(frames).has(kVariable));
    EXPECT_FALSE(slot_summary(frames).has(kVariable));
    EXPECT_FALSE(keyed_counter(frames).has(kVariable));
}

// ---------------------------------------------------------------------------
// Group flags.

TEST(GroupFlags, GatesAreTestedAsAWholeAndByteOffsetsMapToFlags) {
    Frames frames;
    set_flag(frames, LevelFlag::kLevelGroups, true);
    set_flag(frames, LevelFlag::kGameplay, false);
    EXPECT_TRUE(flags_open(frames, {LevelFlag::kLevelGroups}));
    // One closed flag is enough to close the whole gate.
    EXPECT_FALSE(flags_open(frames, {LevelFlag::kLevelGroups, LevelFlag::kGameplay}));
    // The flag at byte offset 0x1530 is kGameplay, which is element 6 of level_group_flags.
    set_flag(frames, level_flag_at_offset(0x1530), true);
    EXPECT_TRUE(flag(frames, LevelFlag::kGameplay));
    EXPECT_EQ(frames.level_group_flags[6], 1);

    // Start flags live in an array of their own, start_group_flags, and setting one leaves the
    // others as they were.
    set_flag(frames, StartFlag::kSharedRoutines, true);
    EXPECT_EQ(frames.start_group_flags[13], 1);
    EXPECT_FALSE(flag(frames, StartFlag::kTremorKeys));
}

// ---------------------------------------------------------------------------
// Once markers and every-N-seconds timers.

TEST(OnceMarkers, ActOnTheFirstTickOfEachRunOfTicksWithTheConditionHolding) {
    Frames frames;
    frames.once_markers.assign(kLevelMarkerSlots, kMarkerUnset);
    // One row per tick from loop count 0: the condition and whether the event acts.
    struct Tick {
        bool condition;
        bool acts;
    };
    // At loop count 0 the difference to the start value -1 is 1: no action.
    const std::vector<Tick> ticks = {{true, false}, {true, false}, {false, false}, {true, true},
                                     {true, false}, {false, false}, {false, false}, {true, true}};
    // The marker keeps the loop count of the last tick on which the condition held, and the event
    // acts when the gap is more than 1. Tick 0 does not act but still moves the marker to 0, so
    // tick 1 has a gap of 1. Tick 3 follows a marker of 1, gap 2, and acts; tick 7 follows a
    // marker of 4, gap 3, and acts.
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        frames.loop_count = static_cast<int>(i);
        EXPECT_EQ(once(frames, LevelMarker::kOverlayCleanup, ticks[i].condition), ticks[i].acts) << "tick " << i;
    }
}

TEST(EveryTimers, FireWhenDueMoveOnByTheirPeriodAndCatchUpWhenLate) {
    Frames frames;
    frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    struct Step {
        double frame_time;
        bool fires;
        double last_after;
    };
    // The period is 0.5. At 1.01 the last time was 0.5, so the timer was due at 1.0 and moves to
    // 1.0. At 1.6 it was due at 1.5; being 0.1 late, it moves to 1.6 instead, so at 2.0 only 0.4
    // has passed and it does not fire.
    const std::vector<Step> steps = {
        {0.0, true, 0.0},    // first test: far in the past, restarts from the frame time
        {0.4, false, 0.0},
        {0.5, true, 0.5},    // exactly due
        {1.01, true, 1.0},   // 0.01 late: keeps the beat
        {1.6, true, 1.6},    // 0.1 late: restarts from the frame time
        {2.0, false, 1.6},
    };
    for (const Step& s : steps) {
        frames.frame_time = s.frame_time;
        EXPECT_EQ(every(frames, LevelTimer::kSafePosition, 0.5), s.fires) << "at " << s.frame_time;
        // kSafePosition uses slot 0 of every_timers, which is why the stored time is read there.
        EXPECT_DOUBLE_EQ(frames.every_timers[0], s.last_after) << "at " << s.frame_time;
    }
}

// ---------------------------------------------------------------------------
// Numbers.

// The "less than" of a sort from left to right, by the exact x.
class IsLeftOfTest : public ::testing::Test, public EventFixture {};

TEST_F(IsLeftOfTest, OrdersByExactXStrictly) {
    FrameObject* a = place_plain(kListA);
    FrameObject* b = place_plain(kListA);
    a->exact_x = 10.25;
    b->exact_x = 10.5;
    EXPECT_TRUE(is_left_of(a, b));
    EXPECT_FALSE(is_left_of(b, a));
    // A sort needs a strict order: an object is never before itself, and two equal ones are before
    // each other in neither direction.
    EXPECT_FALSE(is_left_of(a, a));
    b->exact_x = 10.25;
    EXPECT_FALSE(is_left_of(a, b));
    EXPECT_FALSE(is_left_of(b, a));
}

TEST(EventNumbers, DivisionByZeroIsNaNAndConversionsAreChecked) {
    // Plain floating-point division would give an infinity for 1 / 0 and -1 / 0; event_div gives
    // NaN for these as well as for 0 / 0.
    EXPECT_TRUE(std::isnan(event_div(1.0, 0.0)));
    EXPECT_TRUE(std::isnan(event_div(-1.0, 0.0)));
    EXPECT_TRUE(std::isnan(event_div(0.0, 0.0)));
    EXPECT_EQ(event_div(6.0, -3.0), -2.0);
    // Converting NaN to an integer with a plain cast is undefined in C++, so double_to_int has to
    // catch it and give 0.
    EXPECT_EQ(double_to_int(event_div(1.0, 0.0)), 0);
    // Both ends belong to the range. NaN fails every ordered comparison and so lies in no range.
    EXPECT_TRUE(in_range(2.0, 2.0, 3.0));
    EXPECT_TRUE(in_range(3.0, 2.0, 3.0));
    EXPECT_FALSE(in_range(std::nan(""), 2.0, 3.0));
}

TEST(Random, FollowsTheSharedSeedAndStaysInRangeForLargeBounds) {
    // The generator's whole state is this global seed, so setting it first makes the draw
    // independent of the tests that ran before.
    random_seed = 1;
    // seed 1 -> 2745024, whose bits 16 to 30 are 41: 100 * 41 / 32768 = 0.
    EXPECT_EQ(random(100), 0);
    EXPECT_EQ(random_seed, 2745024u);
    // A product n x 32767 taken in 32 bits would overflow for n above 65537.
    random_seed = 12345;
    for (int n : {1, 100, 65537, 100000, 2000000000}) {
        for (int i = 0; i < 200; ++i) {
            const int r = random(n);
            ASSERT_GE(r, 0) << n;
            ASSERT_LT(r, n) << n;
        }
    }
    // With a bound of 0 no number lies in 0 to n - 1, and the answer is 0.
    EXPECT_EQ(random(0), 0);
}

// ---------------------------------------------------------------------------
// Routine calls.

// What the test routine saw when it ran.
struct Seen {
    // The -1 defaults below cannot be real counts, so a field still at -1 shows that the routine
    // never wrote it.
    int calls = 0;
    std::vector<double> numbers;
    std::string string2;
    int count = -1;
    int selected_a = -1;
    int selected_b = -1;
};
// A routine is a plain function that gets nothing but the frames, so it reports back through this
// global.
Seen seen;
// The test routine narrows list A to the instances at x = 1, as an event would.
bool narrow_in_routine = false;

void recording_routine(Frames& frames) {
    ++seen.calls;
    // Parameters count from 1, so slot 0 is skipped. Six numbers are copied, one more than the
    // width of 5, to show what happens just past the width.
    seen.numbers.assign(frames.params.numbers.begin() + 1, frames.params.numbers.begin() + 7);
    seen.string2 = frames.params.string(2);
    seen.count = frames.params.count;
    if (narrow_in_routine) {
        // Narrowing happens before the counts are taken, so selected_a is the number left after
        // it.
        keep_if(frames.list(kListA), [](FrameObject& o) { return o.x == 1; });
    }
    seen.selected_a = frames.list(kListA).selected_count();
    seen.selected_b = frames.list(kListB).selected_count();
}

constexpr Routine kWidth5{recording_routine, 5};

class RoutineCallTest : public ::testing::Test, public EventFixture {
protected:
    RoutineCallTest() {
        // The globals outlive a test, so each one starts from fresh values here.
        seen = Seen{};
        narrow_in_routine = false;
    }
};

TEST_F(RoutineCallTest, WritesPositionsZeroFillsToTheWidthAndKeepsOtherSlots) {
    // With 9 in every slot, three arguments at width 5 give 1, 9, 3.5, 0, 0, 9: slots 4 and 5 are
    // cleared, and slot 6 lies past the width.
    frames.params.numbers.fill(9.0);
    frames.params.set_string(2, "earlier");
    frames.params.set_string(4, "kept");
    call_routine(frames, kWidth5, 1, std::string("text"), 3.5);
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.count, 3);
    // Number 2 keeps its old value: position 2 was a text.
    EXPECT_EQ(seen.numbers, (std::vector<double>{1.0, 9.0, 3.5, 0.0, 0.0, 9.0}));
    EXPECT_EQ(seen.string2, "text");
    EXPECT_EQ(frames.params.string(4), "kept") << "strings are never cleared";

    call_routine(frames, kWidth5);
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(seen.numbers, (std::vector<double>{0.0, 0.0, 0.0, 0.0, 0.0, 9.0}));
    EXPECT_EQ(seen.string2, "text");
}

TEST_F(RoutineCallTest, PassingAStringOfTheBlockItselfKeepsIt) {
    frames.params.set_string(1, "same");
    // The argument is read from the very slot that position 1 writes to, and the text must survive
    // that.
    call_routine(frames, kWidth5, frames.params.string(1));
    EXPECT_EQ(frames.params.string(1), "same");
}

TEST_F(RoutineCallTest, SelectsTheNamedListsWholeAndRestoresTheCallersSelections) {
    for (int x : {1, 2, 1}) place_plain(kListA, x);
    place_plain(kListB);
    place_plain(kListB);
    // The caller has narrowed A to one instance and B to nothing.
    keep_if(frames.list(kListA), [](FrameObject& o) { return o.x == 2; });
    frames.list(kListB).select_none();
    // The depth of the selection stack is noted so that a call which pushes without popping is
    // caught at the end.
    const std::size_t top = frames.selection_stack.top();

    narrow_in_routine = true;
    // List A holds x values 1, 2, 1 and the caller has selected only the 2. The routine keeps x ==
    // 1 and counts 2, which is possible only if it started from the whole list. Afterwards the
    // caller's single instance with x 2 is selected again.
    call_routine<kListA, kListB>(frames, kWidth5, 1);
    EXPECT_EQ(seen.selected_a, 2) << "the routine sees the whole list, narrowed by itself";
    EXPECT_EQ(seen.selected_b, 2);
    EXPECT_EQ(frames.list(kListA).selected_count(), 1);
    EXPECT_EQ(frames.list(kListA).first_selected()->x, 2);
    EXPECT_EQ(frames.list(kListB).selected_count(), 0);
    EXPECT_EQ(frames.selection_stack.top(), top);
}

TEST_F(RoutineCallTest, AnEmptySelectedListStaysEmpty) {
    call_routine<kListA>(frames, kWidth5);
    EXPECT_EQ(seen.selected_a, 0);
    EXPECT_TRUE(frames.list(kListA).empty());
    EXPECT_EQ(frames.list(kListA).selected_count(), 0);
}

// An outer routine of width 2 that makes a nested call of width 5.
void outer_routine(Frames& frames) {
    {
        // The guard covers the two numbers of this routine's own width. The inner braces matter:
        // its restore happens when the block ends, before the numbers are read below.
        NestedCallGuard guard(frames.params, 2);
        call_routine(frames, kWidth5, 7, 8, 9, 10);
    }
    seen.numbers.assign(frames.params.numbers.begin() + 1, frames.params.numbers.begin() + 6);
    seen.count = frames.params.count;
}

TEST_F(RoutineCallTest, ANestedCallGuardGivesTheOuterRoutineItsNumbersAndCountBack) {
    call_routine(frames, Routine{outer_routine, 2}, 1, 2);
    EXPECT_EQ(seen.count, 2);
    // Its own width comes back; positions past it keep the nested call's values.
    EXPECT_EQ(seen.numbers, (std::vector<double>{1.0, 2.0, 9.0, 10.0, 0.0}));
}

TEST_F(RoutineCallTest, LayerNamesBecomeIndexesAndAnUnknownNameTheFirstLayer) {
    EXPECT_EQ(layer_index(frames, "l2"), 2.0);
    // Standard output is captured only around the failing lookup, so the message comparison sees
    // just that one line.
    testing::internal::CaptureStdout();
    EXPECT_EQ(layer_index(frames, "Nowhere"), 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find layer: Nowhere\n");
}

}  // namespace vocabulary_test
