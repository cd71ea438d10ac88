/*
 * Checks the table-driven pass over the level objects: which instances each row hands to its
 * group, in what order, under which conditions, and that the Effects selection comes back as it
 * was. Most tests run a copy of the real table whose group functions are replaced by Recorder's,
 * so the rows' filters, tests and inline actions still do their work while the calls are logged
 * for comparison. The row functions are plain pointers and cannot carry state, so the log is
 * static and the fixture resets it for each test. The last tests call update_level_objects itself,
 * with the real groups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object221.h"
#include "game/definitions/values/object246.h"
#include "game/events/level_objects/dispatch_table.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"

namespace dispatcher_test {

using level_objects_test::LevelObjectsFixture;

std::vector<FrameObject*> selection_of(ObjectList& list) {
    std::vector<FrameObject*> out;
    // The selection is a chain of indices through the list's entries: entry 0 is its head, and a
    // next of 0 ends it, so instances count from 1.
    for (int i = list.entry(0).next; i != 0; i = list.entry(i).next) out.push_back(list.instance(i));
    return out;
}

// What a group saw when the dispatcher called it.
struct Call {
    int row;  // 0-based
    std::vector<FrameObject*> effects;  // the Effects selection
    std::vector<FrameObject*> list;     // the selection of the row's own list
    FrameObject* instance = nullptr;    // for a group called for each instance
    // Counts from 1 in rows called for each instance.
    int foreach_index = 0;
    double noted = 0;  // what the row's test wants to see at the call
};

// The real table with every group replaced by a recorder of its row.
class Recorder {
public:
    static inline std::vector<Call> calls;
    // Has to be set before rows() copies it and must stay set during a pass, as snapshot() looks
    // up the row here.
    static inline std::span<const DispatchRow> table;
    // Filled by a test to note something at a row's call.
    static inline double (*note)(Frames&, int row, FrameObject* instance) = nullptr;

    // The row number is a template argument so that each row gets a function of its own, which can
    // tell its row without any captured state.
    template <std::size_t I>
    static void once(Frames& frames) {
        Call call = snapshot(frames, I, nullptr);
        calls.push_back(call);
        // A group that leaves the selection narrowed must not disturb the next row.
        keep_if(frames.list(kEffectsList), [](FrameObject&) { return false; });
    }
    template <std::size_t I>
    static void each(Frames& frames, Sprite& instance) {
        calls.push_back(snapshot(frames, I, &instance));
    }

    template <std::size_t... I>
    static std::array<DispatchRow, sizeof...(I)> rows(std::index_sequence<I...>) {
        // Copies the real rows, then swaps only the pointers that are set. A row without a group
        // keeps its null pointers and so stays uncalled, and its filter, test and inline steps
        // remain the real ones.
        std::array<DispatchRow, sizeof...(I)> out{table[I]...};
        ((out[I].once = out[I].once ? &once<I> : nullptr, out[I].each = out[I].each ? &each<I> : nullptr), ...);
        return out;
    }

private:
    static Call snapshot(Frames& frames, std::size_t row, FrameObject* instance) {
        const DispatchRow& r = table[row];
        Call call{static_cast<int>(row), selection_of(frames.list(kEffectsList)), {}, instance, frames.foreach_index};
        // Only these rows draw from a list of their own; for the others the selection stays empty
        // in the record.
        if (r.subject == RowSubject::kOtherList) call.list = selection_of(frames.list(r.list));
        // Runs at the moment of the call, so a test can see state that a later row changes back.
        if (note != nullptr) call.noted = note(frames, static_cast<int>(row), instance);
        return call;
    }
};

// A constant, because the index sequence needs it at compile time. It must equal the size of the
// real table, which rows() indexes up to this number; the first test below asserts that.
constexpr std::size_t kRowCount = 82;

class DispatcherTest : public LevelObjectsFixture {
public:
    DispatcherTest() {
        Recorder::calls.clear();
        // Must come before rows(), which reads the table through this span.
        Recorder::table = dispatch_rows();
        Recorder::note = nullptr;
        recording = Recorder::rows(std::make_index_sequence<kRowCount>());
    }
    ~DispatcherTest() override { Recorder::note = nullptr; }

    void run() { run_dispatch_rows(frames, recording); }

    // Takes the row counted from 1, as the tests write it, while the records count from 0. The
    // pointers lead into the log, so they hold only until another call is recorded.
    std::vector<const Call*> calls_of(int row) const {
        std::vector<const Call*> out;
        for (const Call& c : Recorder::calls) {
            if (c.row == row - 1) out.push_back(&c);
        }
        return out;
    }

    std::array<DispatchRow, kRowCount> recording{};
};

// Every row of the table in its place: an Effects "type" code, or the other
// list and the test it uses.
TEST(DispatchTable, HasItsEightyTwoRowsInOrder) {
    const std::span<const DispatchRow> rows = dispatch_rows();
    ASSERT_EQ(rows.size(), kRowCount);
    // In rows 2 and 3 the 0 is a real type code. At the other rows with a 0 the loop below checks
    // the subject instead and does not compare the code. The order is that of the pass and not by
    // number: 25 comes before 20.
    const double codes[] = {-1847, 0, 0, 0, 1, 2, -667, 3, 4, 5, 6, 8, -788, 9, 10, 11, 12, 0, 13, 0, 14,
                            15, 16, 21, 23, 25, 20, 26, 27, 0, 0, 28, 29, 30, 31, 32, 33, 34, 36, 37, 40, 41,
                            42, 43, 44, 0, 45, 0, 46, 47, 48, 0, 50, 0, 51, 52, 53, 0, 0, 54, 55, 56, 58, 60,
                            61, 62, 63, 0, 64, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 0, 76, 77};
    const std::map<int, int> other_lists = {{18, kSolidBlockList}, {20, kSolidBlockList}, {30, kHudItemList},
                                            {31, kHudItemList}, {68, kObject162List}, {80, kObject221List}};
    const std::set<int> tests = {46, 48, 52, 54, 58, 59};
    for (int row = 1; row <= static_cast<int>(kRowCount); ++row) {
        const DispatchRow& r = rows[static_cast<std::size_t>(row - 1)];
        if (other_lists.contains(row)) {
            EXPECT_EQ(r.subject, RowSubject::kOtherList) << row;
            EXPECT_EQ(r.list, other_lists.at(row)) << row;
        } else if (tests.contains(row)) {
            EXPECT_EQ(r.subject, RowSubject::kTest) << row;
        } else if (row == 4) {
            EXPECT_EQ(r.subject, RowSubject::kEffectsSelection);
        } else {
            EXPECT_EQ(r.subject, RowSubject::kEffectsOfType) << row;
            EXPECT_EQ(r.code, codes[row - 1]) << row;
        }
    }
    // The groups of this directory that are built sit in their rows.
    EXPECT_EQ(rows[1].once, &update_default_burst_shards);
    EXPECT_EQ(rows[2].once, &update_default_burst_sparks);
    EXPECT_EQ(rows[3].once, &mark_self_destroying_animations);
    EXPECT_EQ(rows[56].each, &update_deflectable_rockets);
    EXPECT_EQ(rows[62].once, &update_frown_shots);
    EXPECT_EQ(rows[64].each, &update_frown_bombs);
}

TEST_F(DispatcherTest, EachRowSeesOnlyWhatItNamesAndTheSelectionComesBack) {
    // One instance of every code the table names, two of a few, and some
    // codes no row acts on.
    std::map<double, std::vector<Sprite*>> by_type;
    // Type 0 is left out because its two rows also look at the animation frame; the shard and
    // spark sources below cover them.
    for (const DispatchRow& r : dispatch_rows()) {
        if (r.subject == RowSubject::kEffectsOfType && r.code != 0 && !by_type.contains(r.code)) {
            by_type[r.code].push_back(&effect(r.code));
        }
    }
    // A second instance lets rows called for each instance show their order and an index above 1.
    for (double code : {13.0, 53.0, 64.0}) by_type[code].push_back(&effect(code));
    std::vector<Sprite*> unhandled;
    for (double code : {7.0, 17.0, 35.0, 99.0}) unhandled.push_back(&effect(code));
    Sprite& shard_source = effect(0);
    // Rows 2 and 3 share type 0 and part by frame: 12 is for the shards, 4 for the sparks.
    shard_source.force_frame(12);
    Sprite& spark_source = effect(0);
    spark_source.force_frame(4);
    // The row for type 16 wants this variable at 1 and would otherwise find nothing.
    set_value(*by_type[16][0], kEffectsVariable, 1);
    // Not in the selection the dispatcher finds: no row may see it.
    Sprite& outside = effect(1);
    ObjectList& effects = frames.list(kEffectsList);
    keep_if(effects, [&](FrameObject& o) { return &o != &outside; });
    const std::vector<FrameObject*> on_entry = selection_of(effects);

    Sprite& box = place(kSolidBlockList, 10, 20);
    // Value 1 is the tag; 4 and 5 are the working position, x 300 and y 310.
    set_value(box, 1, 66);
    set_value(box, 4, 300);
    set_value(box, 5, 310);
    Sprite& other_box = place(kSolidBlockList, 11, 21);
    Sprite& laser = place(kHudItemList);
    // Two rows read this list and each call must find exactly one instance, so the two items carry
    // different values.
    set_value(laser, 3, 50);
    Sprite& item = place(kHudItemList);
    set_value(item, 3, 51);
    Sprite& plant = place(kObject162List);
    set_value(plant, 0, 39);
    Sprite& ray = place(kObject221List);
    set_value(ray, 3, -1);
    // Opens the rows that depend on a test and not on a type. For the red eyes a stored key is
    // enough, even at 0, whereas the darkness has to be above 0 and the room has to be in its
    // first tick.
    working(frames).table().insert_double("silverdash_startend", 0);
    working(frames).table().insert_double("redeye1x", 0);
    working(frames).table().insert_double("redeye2x", 0);
    progress(frames).table().insert_double("subtractive", 0.5);
    set_global(frames, kGlobalRoomStarted, 0);
    // The pulse bombs (row 19) see the "66" box at its working position.
    static Sprite* watched_box;
    // Static, since the note is a plain function pointer and its lambda cannot capture the box.
    watched_box = &box;
    Recorder::note = [](Frames&, int row, FrameObject*) -> double {
        // Packs both coordinates into one number: 300 and 310 give 300310.
        return row == 18 ? watched_box->x * 1000.0 + watched_box->y : 0;
    };
    // The pass has to take back whatever it saves on this stack, or the top would differ
    // afterwards.
    const std::size_t stack_top = frames.selection_stack.top();

    run();

    EXPECT_EQ(selection_of(effects), on_entry);
    EXPECT_EQ(frames.selection_stack.top(), stack_top);

    for (std::size_t i = 0; i < kRowCount; ++i) {
        const int row = static_cast<int>(i) + 1;
        const DispatchRow& r = recording[i];
        const std::vector<const Call*> calls = calls_of(row);
        // Covers rows that have no group in the real table; the recorder left their pointers null.
        if (r.once == nullptr && r.each == nullptr) {
            EXPECT_TRUE(calls.empty()) << row;
            continue;
        }
        ASSERT_FALSE(calls.empty()) << "row " << row << " was not run";
        switch (r.subject) {
        case RowSubject::kEffectsOfType: {
            std::vector<FrameObject*> expected;
            // The expected instances are worked out after the pass, so this relies on the types,
            // and on what the extra conditions read, still being as they were at the call. The
            // recorders change neither.
            for (FrameObject* o : on_entry) {
                if (value(*o, kEffectsType) == r.code && (r.also == nullptr || r.also(static_cast<Sprite&>(*o)))) {
                    expected.push_back(o);
                }
            }
            if (r.each != nullptr) {
                ASSERT_EQ(calls.size(), expected.size()) << row;
                for (std::size_t k = 0; k < calls.size(); ++k) {
                    EXPECT_EQ(calls[k]->instance, expected[k]) << row;
                    EXPECT_EQ(calls[k]->foreach_index, static_cast<int>(k) + 1) << row;
                    // A group called for each instance still sees the row's whole selection and
                    // not just its own instance.
                    EXPECT_EQ(calls[k]->effects, expected) << row;
                }
            } else {
                ASSERT_EQ(calls.size(), 1u) << row;
                EXPECT_EQ(calls[0]->effects, expected) << row;
            }
            for (FrameObject* o : calls[0]->effects) EXPECT_NE(o, &outside) << row;
            break;
        }
        case RowSubject::kEffectsSelection:
        // A test row decides whether its group runs but does not narrow the Effects, so the group
        // gets the selection found on entry.
        case RowSubject::kTest:
            ASSERT_EQ(calls.size(), 1u) << row;
            EXPECT_EQ(calls[0]->effects, on_entry) << row;
            break;
        case RowSubject::kOtherList:
            for (const Call* c : calls) {
                ASSERT_EQ(c->list.size(), 1u) << row;
                for (FrameObject* o : c->list) EXPECT_TRUE(r.also(static_cast<Sprite&>(*o))) << row;
            }
            break;
        }
    }
    // Codes no row names reach only the rows that take the whole selection.
    for (Sprite* s : unhandled) {
        // Rows that take the whole selection do see these instances, so only the rows that go by
        // type are checked.
        for (const Call& c : Recorder::calls) {
            if (recording[static_cast<std::size_t>(c.row)].subject == RowSubject::kEffectsOfType) {
                EXPECT_EQ(std::count(c.effects.begin(), c.effects.end(), s), 0) << "row " << c.row + 1;
            }
        }
    }
    // The "66" boxes stand at their working position only for the pulse bombs.
    ASSERT_EQ(calls_of(19).size(), 1u);
    EXPECT_EQ(calls_of(19)[0]->noted, 300 * 1000.0 + 310);
    // The box was placed at 10, 20, so the pass does not return it to its old place but parks it
    // at a fixed one. The block without the tag is not moved.
    EXPECT_EQ(box.exact_x, 0);
    EXPECT_EQ(box.exact_y, -200);
    EXPECT_EQ(other_box.x, 11);
}

// The inline actions, each on its row's instance after one pass.
TEST_F(DispatcherTest, InlineActionsChangeTheirRowsInstances) {
    // Half a second makes a rate of 60 show as 30 and one of 30 as 15. This step and the view's
    // fractions are exact in binary, so the results can be compared for equality.
    frame_delta = 0.5;
    Sprite& view = reference_object(frames);
    view.set_position(1000.25, 2000.5);
    set_global(frames, kGlobalPlayWidth, 640);
    set_global(frames, kGlobalPlayHeight, 96);
    set_global(frames, kGlobalCounter, 7);

    Sprite& overlay = effect(-1847);
    Sprite& blinker = effect(-667);
    Sprite& flash = effect(4);
    Sprite& pulse = effect(9);
    Sprite& front16 = effect(16);
    set_value(front16, kEffectsVariable, 1);
    Sprite& shock = effect(30);
    Sprite& mind = effect(34);
    Sprite& gone = effect(36);
    Sprite& dash = effect(44);
    // Starts off 0 so that its reset by the pass can be seen.
    set_value(dash, kEffectsVariable3, 9);
    Sprite& glow = effect(45);
    Sprite& ground = effect(46);
    Sprite& backdrop = effect(47);
    Sprite& quad = effect(48);
    // The pass has to start the animation again, which shows as a cleared kStopped flag.
    quad.stop_animation();
    Sprite& steam = effect(62);
    Sprite& piece = effect(64);
    Sprite& fireball = effect(66);
    Sprite& flame = effect(67);
    Sprite& plant = place(kObject162List);
    set_value(plant, 0, 39);
    set_value(plant, 8, 10);
    set_value(plant, 10, 60);
    set_value(plant, 11, 60);  // phase 60 + 30 = 90
    set_value(plant, 19, 5);
    progress(frames).table().insert_double("subtractive", 1);
    // These three keys are stored so that their removal by the pass can be checked at the end.
    working(frames).table().insert_double("silverdash_donex", 1);
    working(frames).table().insert_double("silverdash_doney", 1);
    working(frames).table().insert_double("silverdash_dashing", 1);
    Sprite& last = effect(99);  // drawn in front of the others so far

    run();

    EXPECT_EQ(overlay.exact_x, 1000.25);
    EXPECT_EQ(overlay.exact_y, 2000.5);
    EXPECT_EQ(overlay.width, 640);
    EXPECT_EQ(overlay.height, 96);
    EXPECT_EQ(value(blinker, kEffectsMoveDir), 30);
    EXPECT_EQ(flash.exact_x, 1000.25);
    EXPECT_EQ(pulse.get_frame(), 34);
    EXPECT_GT(front16.z_key, last.z_key);
    EXPECT_EQ(value(shock, kEffectsVariable), 30);
    EXPECT_EQ(value(shock, kEffectsVariable3), 15);
    EXPECT_EQ(value(mind, kEffectsVariable6), -30);
    EXPECT_TRUE(destroyed(gone));
    EXPECT_EQ(value(dash, kEffectsVariable2), 30);
    EXPECT_EQ(value(dash, kEffectsVariable3), 0);
    EXPECT_EQ(value(glow, kEffectsOpacity), 10);
    EXPECT_EQ(glow.blend_color.a, 25);  // 10 / 100 * 255, truncated
    EXPECT_FALSE(ground.is_visible());
    EXPECT_EQ(value(ground, kEffectsVariable2), 30);
    EXPECT_EQ(backdrop.exact_y, 2000.5);
    EXPECT_EQ(frames.layer(2).back(), &backdrop);
    EXPECT_EQ(value(quad, kEffectsDontDestroy), 1);
    EXPECT_EQ(quad.sprite_flags & Sprite::kStopped, 0u);
    EXPECT_EQ(value(steam, kEffectsVariable), 30);
    EXPECT_EQ(value(piece, kEffectsVariable8), 30);
    EXPECT_EQ(value(flame, kEffectsVariable), -30);
    EXPECT_EQ(fireball.sprite_shape.flags & CollisionShape::kPointTest, CollisionShape::kPointTest);
    EXPECT_EQ(value(plant, 10), 90);
    EXPECT_FLOAT_EQ(plant.get_angle(), 15.0f);  // 10 * sin 90 + 5
    EXPECT_EQ(global(frames, kGlobalCounter), 0);
    EXPECT_FALSE(working(frames).table().has_cached(0, "silverdash_donex"));
    EXPECT_FALSE(working(frames).table().has_cached(0, "silverdash_doney"));
    EXPECT_FALSE(working(frames).table().has_cached(0, "silverdash_dashing"));
}

// Rows 69 to 71 give each instance its action just before its own call.
TEST_F(DispatcherTest, InterleavedRowsActBeforeEachCall) {
    Sprite& a = effect(64);
    Sprite& b = effect(64);
    Recorder::note = [](Frames& f, int row, FrameObject*) -> double {
        // Records count rows from 0, so this is row 69, the one for type 64.
        if (row != 68) return 0;
        // At the call of the first piece, only it has aged.
        ObjectList& effects = f.list(kEffectsList);
        // The sum over all instances tells the two orders apart. With the action just before each
        // call it is 1 and then 2; had both pieces aged ahead of the calls, the first would
        // already see 2.
        double sum = 0;
        for (int i = 1; i < effects.count(); ++i) sum += value(*effects.instance(i), kEffectsVariable8);
        return sum;
    };
    run();
    const std::vector<const Call*> calls = calls_of(69);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->instance, &a);
    EXPECT_EQ(calls[0]->noted, 1);
    EXPECT_EQ(calls[1]->instance, &b);
    EXPECT_EQ(calls[1]->noted, 2);
}

// Conditions beyond the "type": a row is skipped, and its instances left
// alone, while they fail.
TEST_F(DispatcherTest, RowsWhoseConditionFailsDoNothing) {
    struct Case {
        const char* what;
        int row;
        std::function<void(DispatcherTest&)> setup;
        bool runs;
    };
    // Most conditions come in pairs on either side of their limit: -1 passes and -0.5 does not,
    // spark frame 5 passes while 3 and 6 do not. NaN equals no code, itself included, so an Effect
    // with that type reaches no row that goes by type.
    const std::vector<Case> cases = {
        {"pointer shown", 10, [](DispatcherTest& t) { t.effect(5); }, true},
        {"pointer hidden", 10, [](DispatcherTest& t) { t.effect(5).set_visible(false); }, false},
        {"pointer on a hidden layer", 10,
         [](DispatcherTest& t) {
             t.effect(5);
             // The pointer itself stays visible here, so its layer alone has to stop the row.
             t.frames.layer(2).visible = false;
         },
         false},
        {"scenery glows in a room's first tick", 48,
         [](DispatcherTest& t) { set_global(t.frames, kGlobalRoomStarted, 0); }, true},
        {"scenery glows later", 48, [](DispatcherTest& t) { set_global(t.frames, kGlobalRoomStarted, 1); }, false},
        {"lamp light later", 52, [](DispatcherTest& t) { set_global(t.frames, kGlobalRoomStarted, 1); }, false},
        {"player light in the dark", 54,
         [](DispatcherTest& t) { progress(t.frames).table().insert_double("subtractive", 0.1); }, true},
        {"player light without darkness", 54,
         [](DispatcherTest& t) { progress(t.frames).table().insert_double("subtractive", 0); }, false},
        {"player light with no key", 54, [](DispatcherTest&) {}, false},
        {"silver dash without its key", 46, [](DispatcherTest&) {}, false},
        {"red eyes", 59, [](DispatcherTest& t) { working(t.frames).table().insert_double("redeye2x", 0); }, true},
        {"burst at frame 13", 2, [](DispatcherTest& t) { t.effect(0).force_frame(13); }, false},
        {"sparks at frame 3", 3, [](DispatcherTest& t) { t.effect(0).force_frame(3); }, false},
        {"sparks at frame 6", 3, [](DispatcherTest& t) { t.effect(0).force_frame(6); }, false},
        {"sparks at frame 5", 3, [](DispatcherTest& t) { t.effect(0).force_frame(5); }, true},
        {"sparks off Default", 3,
         [](DispatcherTest& t) {
             Sprite& s = t.effect(0);
             s.set_animation("Default2");
             // On the Default animation this frame would do for the sparks, so only the
             // animation's name can turn it away.
             s.force_frame(4);
         },
         false},
        {"rays at -1", 80, [](DispatcherTest& t) { set_value(t.place(kObject221List), 3, -1); }, true},
        {"rays at -0.5", 80, [](DispatcherTest& t) { set_value(t.place(kObject221List), 3, -0.5); }, false},
        {"an unordered type", 5, [](DispatcherTest& t) { set_value(t.effect(1), kEffectsType, std::nan("")); }, false},
        {"the selection on entry is empty", 4, [](DispatcherTest&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DispatcherTest& self = *this;
        // A fresh frame and state for every case.
        self.frames.clear_frame();
        setup_level_frame(self.frames);
        self.frames.level_group_flags.fill(1);
        // Past the first tick unless a case says otherwise, which keeps the rows for a fresh room
        // shut.
        set_global(self.frames, kGlobalRoomStarted, 1);
        // Earlier cases store these keys. If one stayed, "player light with no key" would find a
        // stored 0 and no longer try an absent key.
        progress(self.frames).remove(store_key("subtractive"));
        working(self.frames).remove(store_key("redeye2x"));
        // The constructor empties the log once per test, not once per case.
        Recorder::calls.clear();
        c.setup(self);
        run();
        EXPECT_EQ(!calls_of(c.row).empty(), c.runs);
    }
}

TEST_F(DispatcherTest, ABroughtToFrontBeamNeedsItsVariableAtOne) {
    Sprite& waiting = effect(16);
    set_value(waiting, kEffectsVariable, 0.5);
    Sprite& ready = effect(16);
    set_value(ready, kEffectsVariable, 1);
    // Made after both beams and so drawn in front of them; only a beam that the pass raises can
    // end up with a greater key.
    Sprite& last = effect(99);
    const std::uint32_t waiting_key = waiting.z_key;
    run();
    EXPECT_EQ(waiting.z_key, waiting_key);
    EXPECT_GT(ready.z_key, last.z_key);
}

// A row sees the "type" an earlier row of the same pass gave: by its group,
// by a test's step whose test fails, and by a row of another list.
namespace retyping {
// Kept at namespace level because the functions in the rows below cannot capture.
Frames* frames = nullptr;
Sprite* first_of_type_1 = nullptr;
std::vector<std::pair<double, Sprite*>> seen;
void retype(double from, double to) {
    // Uses the filter as a plain walk over the selection: it returns true for every instance, so
    // types change but nothing is dropped.
    keep_if<Sprite>(frames->list(kEffectsList), [&](Sprite& s) {
        if (value(s, kEffectsType) == from) set_value(s, kEffectsType, to);
        return true;
    });
}
// Notes the type at the time of the call, since a later row may change it again.
void note(Frames&, Sprite& s) { seen.emplace_back(value(s, kEffectsType), &s); }
}  // namespace retyping

TEST_F(DispatcherTest, ALaterRowSeesATypeGivenEarlierInThePass) {
    using namespace retyping;
    seen.clear();
    Sprite& grouped = effect(1);
    Sprite& tested = effect(3);
    Sprite& listed = effect(5);
    // A second Effect of type 1 that no row changes; it must not turn up among those seen.
    effect(1);
    // Gives the row on this list one instance, without which its action would not be called.
    place(kObject221List);
    // Inside the test, the bare name means the fixture's member, so the pointer needs its
    // namespace.
    retyping::frames = &this->frames;
    first_of_type_1 = &grouped;
    // Each change is followed by a row that looks for its result. Type 1 becomes 7 through a
    // group, 3 becomes 8 through a step that runs even though its test then fails, and 5 becomes 9
    // through a row of another list. The first row asks for 7 before there is one, so an empty
    // result kept from it would hide the later match.
    const DispatchRow rows[] = {
        // Keeps nothing: the later rows must not trust what it found.
        {.code = 7, .also = [](const Sprite&) { return false; }, .each = note},
        {.code = 1, .each = [](Frames&, Sprite& s) {
             if (&s == first_of_type_1) set_value(s, kEffectsType, 7);
         }},
        {.code = 7, .each = note},
        {.subject = RowSubject::kTest, .test = [](Frames&) { return false; }, .before_test = [](Frames&) { retype(3, 8); }},
        {.code = 8, .each = note},
        {.subject = RowSubject::kOtherList, .list = kObject221List, .also = [](const Sprite&) { return true; },
         .each = [](Frames&, Sprite&) { retype(5, 9); }},
        {.code = 9, .each = note},
    };
    run_dispatch_rows(this->frames, rows);
    // The fixture's frames end with the test, and the pointer would outlive them.
    retyping::frames = nullptr;
    const std::vector<std::pair<double, Sprite*>> expected = {{7, &grouped}, {8, &tested}, {9, &listed}};
    EXPECT_EQ(seen, expected);
}

// ---------------------------------------------------------------------------
// The entry.

class LevelObjectsEntryTest : public LevelObjectsFixture {};

// Each axis is taken by itself: "fresh" asks for y alone and keeps its x. The aged Effect has a
// start position too, but its life of 3 puts it past the first tick, so it stays at 120.
TEST_F(LevelObjectsEntryTest, NewEffectsMoveToTheirStartPositionOnTheirFirstTick) {
    Sprite& fresh = effect(99, 120, 80);
    set_value(fresh, kEffectsY, 300);
    Sprite& both = effect(99, 120, 80);
    set_value(both, kEffectsX, -40.5);
    set_value(both, kEffectsY, 7);
    Sprite& aged = effect(99, 120, 80);
    set_value(aged, kEffectsLife, 3);
    set_value(aged, kEffectsX, 600);
    update_level_objects(frames);
    EXPECT_EQ(fresh.exact_x, 120);  // "x" 0 cannot ask for x = 0
    EXPECT_EQ(fresh.exact_y, 300);
    EXPECT_EQ(both.exact_x, -40.5);
    EXPECT_EQ(both.exact_y, 7);
    EXPECT_EQ(aged.exact_x, 120);
    EXPECT_EQ(frames.selection_stack.top(), 0u);
    // All three are selected again after the pass, whatever its rows narrowed the list to.
    EXPECT_EQ(frames.list(kEffectsList).selected_count(), 3);
}

TEST_F(LevelObjectsEntryTest, TheDispatcherRunsBehindItsGroupFlag) {
    // The dispatcher destroys Effects of type 36 by an inline action, so whether this one survives
    // tells whether the rows ran.
    Sprite& first = effect(36);
    set_flag(frames, LevelFlag::kGenericLevelObjects, false);
    update_level_objects(frames);
    EXPECT_FALSE(destroyed(first));
    set_flag(frames, LevelFlag::kGenericLevelObjects, true);
    update_level_objects(frames);
    EXPECT_TRUE(destroyed(first));
}

// With nothing to work on, the entry must not create instances or leave a saved selection behind.
TEST_F(LevelObjectsEntryTest, AnEmptyEffectsListLeavesEverythingAsItWas) {
    ASSERT_TRUE(frames.list(kEffectsList).empty());
    update_level_objects(frames);
    EXPECT_TRUE(frames.new_instances.empty());
    EXPECT_EQ(frames.selection_stack.top(), 0u);
}

}  // namespace dispatcher_test
