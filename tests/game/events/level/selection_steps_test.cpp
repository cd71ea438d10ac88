#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "game/events/vocabulary/selection_steps.h"
#include "runtime/frames.h"
#include "runtime/frame_object.h"
#include "runtime/object_list.h"
#include "runtime/object_pool.h"
#include "runtime/random.h"
#include "support/work_deadline.h"

namespace selection_steps_test {

class SelectionStepsTest : public ::testing::Test {
protected:
    SelectionStepsTest() {
        for (int i = 0; i < 4; ++i) {
            objects.push_back(create_in_pool<FrameObject>(i, 0, 200));
            list.add_linked(objects.back());
        }
    }
    ~SelectionStepsTest() override {
        for (FrameObject* o : objects) o->dispose();
    }
    ObjectList list;
    std::vector<FrameObject*> objects;
};

TEST_F(SelectionStepsTest, TheSelectionShrinksToTheDrawnInstance) {
    list.select_all();
    keep_if(list, [&](FrameObject& o) { return &o != objects[1]; });
    random_seed = 99;
    const int drawn = random(3);
    random_seed = 99;
    FrameObject* picked = pick_random_instance(list);
    const FrameObject* expected[] = {objects[0], objects[2], objects[3]};
    EXPECT_EQ(picked, expected[drawn]);
    EXPECT_EQ(list.selected_count(), 1);
    EXPECT_EQ(list.first_selected(), picked);
}

TEST_F(SelectionStepsTest, OneSelectedStillDrawsAndNoneDrawsNothing) {
    list.select_all();
    keep_if(list, [&](FrameObject& o) { return &o == objects[2]; });
    random_seed = 5;
    EXPECT_EQ(pick_random_instance(list), objects[2]);
    EXPECT_NE(random_seed, 5u);

    list.select_none();
    random_seed = 5;
    EXPECT_EQ(pick_random_instance(list), nullptr);
    EXPECT_EQ(random_seed, 5u);
    EXPECT_EQ(list.selected_count(), 0);
}

TEST_F(SelectionStepsTest, TheCountedIterationSetsTheForEachIndexInSelectionOrder) {
    Frames frames;
    ObjectList& listed = frames.list(1);
    for (FrameObject* o : objects) {
        listed.add_linked(o);
    }
    listed.select_all();
    keep_if(listed, [&](FrameObject& o) { return &o != objects[1]; });
    frames.foreach_stop = 1;
    std::vector<std::pair<FrameObject*, int>> seen;
    each_selected_counted<FrameObject>(frames, listed, [&](FrameObject& o) {
        EXPECT_EQ(frames.foreach_stop, 0);
        seen.emplace_back(&o, frames.foreach_index);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<FrameObject*, int>>{{objects[0], 1}, {objects[2], 2}, {objects[3], 3}}));
}

// The narrowing steps on list 1 of a Frames holding the four objects, whose
// value 0 is 10, 11, 12, 13; objects[1] is left out of the selection on
// entry, which every step must give back.
class NarrowingTest : public SelectionStepsTest {
protected:
    NarrowingTest() {
        for (int i = 0; i < 4; ++i) {
            set_value(*objects[static_cast<std::size_t>(i)], 0, 10 + i);
            frames.list(1).add_linked(objects[static_cast<std::size_t>(i)]);
        }
        frames.list(1).select_all();
        keep_if(frames.list(1), [&](FrameObject& o) { return &o != objects[1]; });
    }
    std::vector<double> selected_values() {
        std::vector<double> out;
        each_selected<FrameObject>(frames.list(1), [&](FrameObject& o) { out.push_back(value(o, 0)); });
        return out;
    }
    Frames frames;
};

// A look finds the first selected instance that passes, in selection order
// (not list order), and touches nothing.
TEST_F(NarrowingTest, TheFirstSelectedWhereIsFoundInSelectionOrderWithoutNarrowing) {
    ObjectList& listed = frames.list(1);
    // Selected on entry: 13 -> 10 -> 12 (11 is not).
    listed.entry(0).next = 4;
    listed.entry(4).next = 1;
    listed.entry(1).next = 3;
    listed.entry(3).next = 0;
    const std::vector<double> on_entry = {13, 10, 12};
    struct Case {
        const char* name;
        std::function<bool(const FrameObject&)> test;
        double expected;  // the value found, 0 for none
    };
    const Case cases[] = {
        {"the first in selection order", [](const FrameObject& o) { return value(o, 0) >= 10; }, 13},
        {"a later one", [](const FrameObject& o) { return value(o, 0) <= 12; }, 10},
        {"one not selected passes over", [](const FrameObject& o) { return value(o, 0) == 11; }, 0},
        {"none", [](const FrameObject&) { return false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameObject* found = first_selected_where<FrameObject>(listed, c.test);
        EXPECT_EQ(found == nullptr ? 0 : value(*found, 0), c.expected);
        EXPECT_EQ(selected_values(), on_entry);
        EXPECT_EQ(frames.selection_stack.top(), 0u);
    }
}

TEST_F(NarrowingTest, ActsOnlyWhenSomethingRemainsAndAlwaysGivesTheSelectionBack) {
    const std::vector<double> on_entry = {10, 12, 13};
    struct Case {
        double low;
        bool from_whole_list;
        std::vector<double> acted_on;
    };
    const Case cases[] = {
        {12, false, {12, 13}},
        {11, false, {12, 13}},      // 11 is not selected on entry
        {11, true, {11, 12, 13}},   // but the whole-list step sees it
        {10, false, {10, 12, 13}},  // every selected one passes
        {20, false, {}},
        {20, true, {}},
    };
    enum class Way { kNarrow, kIfAny, kInPlace };
    for (const Case& c : cases) {
        // narrow_if_any and narrow_in_place narrow as narrow does.
        for (Way way : {Way::kNarrow, Way::kIfAny, Way::kInPlace}) {
            if (way != Way::kNarrow && c.from_whole_list) continue;
            SCOPED_TRACE(testing::Message() << "from " << c.low << (c.from_whole_list ? ", whole list" : "")
                                            << (way == Way::kIfAny ? ", if any" : way == Way::kInPlace ? ", in place" : ""));
            const auto keep = [&](const FrameObject& o) { return value(o, 0) >= c.low; };
            std::vector<double> acted_on;
            bool acted = false;
            std::size_t saved_while_acting = 0;
            const auto act = [&] {
                acted = true;
                acted_on = selected_values();
                saved_while_acting = frames.selection_stack.top();
            };
            const bool any = c.from_whole_list      ? select_where<FrameObject>(frames, 1, keep, act)
                             : way == Way::kIfAny   ? narrow_if_any<FrameObject>(frames, 1, keep, act)
                             : way == Way::kInPlace ? narrow_in_place<FrameObject>(frames, 1, keep, act)
                                                    : narrow<FrameObject>(frames, 1, keep, act);
            EXPECT_EQ(any, !c.acted_on.empty());
            EXPECT_EQ(acted, any);
            EXPECT_EQ(acted_on, c.acted_on);
            if (way == Way::kInPlace && acted_on == on_entry) {
                EXPECT_EQ(saved_while_acting, 0u) << "nothing to narrow, nothing saved";
            }
            EXPECT_EQ(selected_values(), on_entry);
            EXPECT_EQ(frames.selection_stack.top(), 0u);
        }
    }
}

TEST_F(NarrowingTest, TheCountedFormsNumberWhatTheyVisit) {
    std::vector<std::pair<double, int>> seen;
    const auto record = [&](FrameObject& o) { seen.emplace_back(value(o, 0), frames.foreach_index); };

    EXPECT_TRUE(narrow_each_counted<FrameObject>(frames, 1, value_equals(0, 13), record));
    EXPECT_EQ(seen, (std::vector<std::pair<double, int>>{{13, 1}}));

    // The whole list in list order, whatever is selected.
    seen.clear();
    frames.foreach_stop = 1;
    each_instance_counted<FrameObject>(frames, 1, record);
    EXPECT_EQ(frames.foreach_stop, 0);
    EXPECT_EQ(seen, (std::vector<std::pair<double, int>>{{10, 1}, {11, 2}, {12, 3}, {13, 4}}));
    EXPECT_EQ(selected_values(), (std::vector<double>{10, 12, 13}));
}

TEST_F(NarrowingTest, TheFirstMatchIsFoundInListOrderWhateverIsSelected) {
    EXPECT_EQ(first_instance_where<FrameObject>(frames, 1, [](const FrameObject& o) { return value(o, 0) >= 11; }),
              objects[1]);
    EXPECT_EQ(first_instance_where<FrameObject>(frames, 1, value_equals(0, 99)), nullptr);
    EXPECT_EQ(keep_value(frames.list(1), 0, 12), 1);
    EXPECT_EQ(selected_values(), std::vector<double>{12});
}

// Instances named by a number in value 0, in lists of their own (the
// pairings read only the lists and their selections).
class PairingTest : public ::testing::Test {
protected:
    ~PairingTest() override {
        for (FrameObject* o : made_) o->dispose();
    }

    FrameObject* make(int name) {
        FrameObject* o = create_in_pool<FrameObject>(0, 0, 200);
        set_value(*o, 0, name);
        made_.push_back(o);
        return o;
    }
    // Every instance selected, in list order.
    void fill(ObjectList& list, std::initializer_list<int> names) {
        for (int n : names) list.add_linked(make(n));
        list.select_all();
    }
    static int name(const FrameObject& o) { return static_cast<int>(value(o, 0)); }

    std::vector<FrameObject*> made_;
};

// The k-th instance asked about takes the k-th selected partner, counting
// round the partners' selection in its own order, not in list order.
TEST_F(PairingTest, PairsTakeTheSelectedPartnersInSelectionOrderRoundAndRound) {
    ObjectList firsts;
    fill(firsts, {1, 2, 3, 4, 5, 6, 7});
    ObjectList seconds;
    fill(seconds, {10, 11, 12, 13});
    // Partners selected: 13 -> 10 -> 12.
    seconds.entry(0).next = 4;
    seconds.entry(4).next = 1;
    seconds.entry(1).next = 3;
    seconds.entry(3).next = 0;
    const std::vector<std::pair<int, int>> expected = {{1, 13}, {2, 10}, {3, 12}, {4, 13},
                                                       {5, 10}, {6, 12}, {7, 13}};

    std::vector<std::pair<int, int>> asked;
    const int kept = keep_if(firsts, paired_with(seconds, [&](const FrameObject& a, const FrameObject& b) {
                                 asked.emplace_back(name(a), name(b));
                                 return name(b) != 10;
                             }));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(kept, 5);

    firsts.select_all();
    std::vector<std::pair<int, int>> visited;
    each_selected_pair<FrameObject, FrameObject>(
        firsts, seconds, [&](FrameObject& a, FrameObject& b) { visited.emplace_back(name(a), name(b)); });
    EXPECT_EQ(visited, expected);

    // No partner selected: nothing passes, nothing is visited.
    seconds.select_none();
    firsts.select_all();
    EXPECT_EQ(keep_if(firsts, paired_with(seconds, [](const FrameObject&, const FrameObject&) { return true; })), 0);
    bool called = false;
    each_selected_pair<FrameObject, FrameObject>(firsts, seconds, [&](FrameObject&, FrameObject&) { called = true; });
    EXPECT_FALSE(called);
}

// Pairing n instances with n partners takes n steps: 300,000 pairs (a walk
// from the head for each would take some 4.5e10 links, minutes) end in well
// under the bound.
TEST_F(PairingTest, PairingAListOfAnyLengthEndsInLinearTime) {
    constexpr int kPairs = 300000;
    FrameObject* a = make(1);
    FrameObject* b = make(2);
    ObjectList firsts;
    ObjectList seconds;
    for (int i = 0; i < kPairs; ++i) {
        firsts.add_linked(a);
        seconds.add_linked(b);
    }
    firsts.select_all();
    seconds.select_all();
    work_deadline::ends_in_time([&] {
        EXPECT_EQ(keep_if(firsts, paired_with(seconds, [](const FrameObject&, const FrameObject&) { return true; })),
                  kPairs);
        int visits = 0;
        each_selected_pair<FrameObject, FrameObject>(firsts, seconds, [&](FrameObject&, FrameObject&) { ++visits; });
        EXPECT_EQ(visits, kPairs);
    });
}

// Bodies in list 1 (their link in value 0) and owners in list 2 (their id
// in value 0, their name in value 1): each_instance_with_matches must give
// each body what narrow() on the owners by id gave it, in the same order.
class MatchesTest : public PairingTest {
protected:
    static constexpr int kBodies = 1;
    static constexpr int kOwners = 2;

    FrameObject* make_owner(int name, double id) {
        FrameObject* o = make(name);
        set_value(*o, 0, id);
        set_value(*o, 1, name);
        frames.list(kOwners).add_linked(o);
        return o;
    }
    void add_body(double link) {
        FrameObject* o = make(0);
        set_value(*o, 0, link);
        frames.list(kBodies).add_linked(o);
    }
    FrameObject* objects_named(int name) {
        return first_instance_where<FrameObject>(frames, kOwners, [&](const FrameObject& o) { return value(o, 1) == name; });
    }
    // The owners as `many` entries of one instance of value 2, then one of
    // value 1, which is returned: a look-up of 1 by a walk walks them all.
    FrameObject* crowd_before_the_one(int many) {
        FrameObject* crowd = make(0);
        set_value(*crowd, 0, 2);
        FrameObject* last = make(1);
        set_value(*last, 0, 1);
        for (int i = 0; i < many; ++i) frames.list(kOwners).add_linked(crowd);
        frames.list(kOwners).add_linked(last);
        return last;
    }
    // Selects the owners of those entries, in that order.
    void select_owners(std::initializer_list<int> entries) {
        ObjectList& owners = frames.list(kOwners);
        int last = 0;
        for (int entry : entries) last = owners.entry(last).next = entry;
        owners.entry(last).next = 0;
    }
    std::vector<int> selected_names() {
        std::vector<int> out;
        each_selected<FrameObject>(frames.list(kOwners), [&](FrameObject& o) { out.push_back(static_cast<int>(value(o, 1))); });
        return out;
    }
    // Each body's link and the owners selected for it, in call order.
    using Calls = std::vector<std::pair<double, std::vector<int>>>;
    template <typename Mischief>
    Calls run(bool by_matches, Mischief&& mischief) {
        Calls calls;
        const auto fn = [&](FrameObject& body) {
            calls.emplace_back(value(body, 0), selected_names());
            mischief(body, calls.back().second);
        };
        if (by_matches) {
            each_instance_with_matches<FrameObject>(frames, kBodies, 0, kOwners, 0, fn);
        } else {
            each_instance<FrameObject>(frames, kBodies, [&](FrameObject& body) {
                narrow<FrameObject>(frames, kOwners, value_equals(0, value(body, 0)), [&] { fn(body); });
            });
        }
        return calls;
    }

    Frames frames;
};

TEST_F(MatchesTest, EachBodyFindsWhatNarrowingByItsLinkFoundInTheSameOrder) {
    // Owners 1..6, with ids 7, 8, 9, 8, 5, NaN; selected on entry: 4 -> 2 ->
    // 6 -> 3 -> 1 (owner 5, id 5, is not).
    make_owner(1, 7);
    make_owner(2, 8);
    make_owner(3, 9);
    make_owner(4, 8);
    make_owner(5, 5);
    make_owner(6, std::nan(""));
    select_owners({4, 2, 6, 3, 1});
    const std::vector<int> on_entry = {4, 2, 6, 3, 1};
    // One owner, none, two of one id (in selection order), an owner not
    // selected on entry, a NaN link, -0 for 0 (none), then 9 and 7 again.
    for (double link : {7.0, 4.0, 8.0, 5.0, std::nan(""), -0.0, 9.0, 7.0, 8.0}) add_body(link);
    const Calls plain = {{7, {1}}, {8, {4, 2}}, {9, {3}}, {7, {1}}, {8, {4, 2}}};

    struct Case {
        const char* name;
        std::function<void(FrameObject&, std::vector<int>&)> mischief;
        Calls expected;
    };
    const Case cases[] = {
        {"nothing", [](FrameObject&, std::vector<int>&) {}, plain},
        // A callback that narrows again sees its narrowing inside the body's.
        {"a nested narrowing",
         [&](FrameObject&, std::vector<int>& seen) {
             narrow<FrameObject>(frames, kOwners, [](const FrameObject& o) { return value(o, 1) != 4; }, [&] {
                 for (int n : selected_names()) seen.push_back(100 + n);
             });
         },
         {{7, {1, 101}}, {8, {4, 2, 102}}, {9, {3, 103}}, {7, {1, 101}}, {8, {4, 2, 102}}}},
        // A callback that leaves the owners' selection changed: the next
        // body starts again from the selection of entry.
        {"a selection left changed",
         [&](FrameObject&, std::vector<int>&) { frames.list(kOwners).select_all(); }, plain},
        // A callback that gives owner 3 the id 7: from then on, what
        // narrowing finds, as before.
        {"an id changed",
         [&](FrameObject& body, std::vector<int>&) {
             if (value(body, 0) == 9) set_value(*objects_named(3), 0, 7);
         },
         {{7, {1}}, {8, {4, 2}}, {9, {3}}, {7, {3, 1}}, {8, {4, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool by_matches : {false, true}) {
            SCOPED_TRACE(by_matches ? "by matches" : "narrowing each");
            set_value(*objects_named(3), 0, 9);
            EXPECT_EQ(run(by_matches, c.mischief), c.expected);
            EXPECT_EQ(selected_names(), on_entry);
            EXPECT_EQ(frames.selection_stack.top(), 0u);
        }
    }
}

// A further test narrows each body's matches as narrowing by "link and
// test" does: the same owners, asked about in the same order (a test that
// counts, like a pairing, sees the same instances), before and after an id
// changes under the index.
TEST_F(MatchesTest, AFurtherTestKeepsWhatNarrowingByLinkAndTestKeptAskingTheSame) {
    // Owners 1..5, ids 7, 8, 9, 8, 7; selected on entry: 4 -> 2 -> 5 -> 3 -> 1.
    for (auto [name, id] : {std::pair{1, 7.0}, {2, 8.0}, {3, 9.0}, {4, 8.0}, {5, 7.0}}) make_owner(name, id);
    select_owners({4, 2, 5, 3, 1});
    const std::vector<int> on_entry = {4, 2, 5, 3, 1};
    for (double link : {8.0, 7.0, 9.0, 6.0, 8.0, 7.0}) add_body(link);

    struct Case {
        const char* name;
        // Whether an owner passes the further test, given its name.
        bool (*passes)(int name);
        // Whether owner 3 takes the id 7 once body 9 has been walked.
        bool id_changed;
        Calls expected;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {"all pass", [](int) { return true; }, false,
         {{8, {4, 2}}, {7, {5, 1}}, {9, {3}}, {8, {4, 2}}, {7, {5, 1}}}, {4, 2, 5, 1, 3, 4, 2, 5, 1}},
        {"some pass", [](int n) { return n != 4 && n != 1; }, false,
         {{8, {2}}, {7, {5}}, {9, {3}}, {8, {2}}, {7, {5}}}, {4, 2, 5, 1, 3, 4, 2, 5, 1}},
        {"none of an id passes", [](int n) { return n != 3; }, false,
         {{8, {4, 2}}, {7, {5, 1}}, {8, {4, 2}}, {7, {5, 1}}}, {4, 2, 5, 1, 3, 4, 2, 5, 1}},
        {"an id changed", [](int n) { return n != 1; }, true,
         {{8, {4, 2}}, {7, {5}}, {9, {3}}, {8, {4, 2}}, {7, {5, 3}}}, {4, 2, 5, 1, 3, 4, 2, 5, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool by_matches : {false, true}) {
            SCOPED_TRACE(by_matches ? "by matches" : "narrowing each");
            set_value(*objects_named(3), 0, 9);
            std::vector<int> asked;
            const auto keep = [&](const FrameObject& o) {
                asked.push_back(static_cast<int>(value(o, 1)));
                return c.passes(static_cast<int>(value(o, 1)));
            };
            Calls calls;
            const auto fn = [&](FrameObject& body) {
                calls.emplace_back(value(body, 0), selected_names());
                if (c.id_changed && value(body, 0) == 9) set_value(*objects_named(3), 0, 7);
            };
            if (by_matches) {
                NarrowingByValue matches(frames, kOwners, 0);
                each_instance<FrameObject>(frames, kBodies, [&](FrameObject& body) {
                    matches.narrow<FrameObject>(value(body, 0), keep, [&] { fn(body); });
                });
            } else {
                each_instance<FrameObject>(frames, kBodies, [&](FrameObject& body) {
                    const auto linked = value_equals(0, value(body, 0));
                    narrow<FrameObject>(frames, kOwners, [&](const FrameObject& o) { return linked(o) && keep(o); },
                                        [&] { fn(body); });
                });
            }
            EXPECT_EQ(calls, c.expected);
            EXPECT_EQ(asked, c.asked);
            EXPECT_EQ(selected_names(), on_entry);
            EXPECT_EQ(frames.selection_stack.top(), 0u);
        }
    }
}

// A narrowing by any other test among the indexed ones starts from the
// selection of entry, as narrow() does, whatever the last indexed one left;
// the indexed ones after it find what they found before.
TEST_F(MatchesTest, ANarrowingByAnyTestAmongTheIndexedOnesStartsFromTheSelectionOfEntry) {
    // Owners 1..5, ids 7, 8, 9, 8, 7; selected on entry: 4 -> 2 -> 5 -> 3 -> 1.
    for (auto [name, id] : {std::pair{1, 7.0}, {2, 8.0}, {3, 9.0}, {4, 8.0}, {5, 7.0}}) make_owner(name, id);
    select_owners({4, 2, 5, 3, 1});
    const std::vector<int> on_entry = {4, 2, 5, 3, 1};
    std::vector<std::vector<int>> seen;
    const auto record = [&] { seen.push_back(selected_names()); };
    {
        NarrowingByValue matches(frames, kOwners, 0);
        EXPECT_TRUE(matches.narrow<FrameObject>(8, record));
        EXPECT_TRUE(matches.narrow_where<FrameObject>([](const FrameObject& o) { return value(o, 1) != 2; }, record));
        EXPECT_FALSE(matches.narrow_where<FrameObject>([](const FrameObject&) { return false; }, record));
        EXPECT_TRUE(matches.narrow<FrameObject>(7, record));
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{4, 2}, {4, 5, 3, 1}, {5, 1}}));
    EXPECT_EQ(selected_names(), on_entry);
    EXPECT_EQ(frames.selection_stack.top(), 0u);
}

// Owners joining or leaving the list while the bodies are walked: from
// then on every body narrows as narrow() would, on the selection of entry
// put back as narrow() puts it back: an owner that left is not found again.
TEST_F(MatchesTest, AnOwnerJoiningOrLeavingWhileTheBodiesAreWalkedChangesNothingNarrowingDidNot) {
    struct Case {
        const char* name;
        bool joining;
        Calls expected;
    };
    const Case cases[] = {
        {"joining", true, {{7, {1}}, {8, {2}}, {7, {1}}}},
        {"leaving", false, {{7, {1}}, {8, {2}}, {9, {3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<int>> after;
        for (bool by_matches : {false, true}) {
            SCOPED_TRACE(by_matches ? "by matches" : "narrowing each");
            frames.list(kOwners).reset();
            frames.list(kBodies).reset();
            FrameObject* first = make_owner(1, 7);
            make_owner(2, 8);
            if (!c.joining) make_owner(3, 9);
            frames.list(kOwners).select_all();
            for (double link : {7.0, 8.0, 9.0, 7.0}) add_body(link);
            bool done = false;
            const Calls calls = run(by_matches, [&](FrameObject& body, std::vector<int>&) {
                if (value(body, 0) != 8 || done) return;
                done = true;
                if (c.joining) {
                    make_owner(3, 9);
                } else {
                    frames.list(kOwners).remove(first);
                }
            });
            EXPECT_EQ(calls, c.expected);
            EXPECT_EQ(frames.selection_stack.top(), 0u);
            // The owners the list holds after, by name (0 for an entry left empty).
            std::vector<int> held;
            for (int i = 1; i <= frames.list(kOwners).instance_count(); ++i) {
                const FrameObject* o = frames.list(kOwners).instance(i);
                held.push_back(o == nullptr ? 0 : static_cast<int>(value(*o, 1)));
            }
            after.push_back(held);
        }
        EXPECT_EQ(after[0], after[1]);
    }
}

// Many bodies against many owners: narrowing the whole owner list for each
// body (200,000 bodies by 200,000 owners, some 1.2e11 entries copied and
// walked: minutes) is what froze a crowded room's tick; each body linking
// only its own owner ends well under the bound.
TEST_F(MatchesTest, ManyBodiesAgainstManyOwnersEndInLinearTime) {
    constexpr int kMany = 200000;
    FrameObject* crowd = make(0);
    set_value(*crowd, 0, 2);
    FrameObject* owner = make(1);
    set_value(*owner, 0, 1);
    FrameObject* body = make(0);
    set_value(*body, 0, 1);
    for (int i = 0; i < kMany; ++i) {
        frames.list(kOwners).add_linked(crowd);
        frames.list(kBodies).add_linked(body);
    }
    frames.list(kOwners).add_linked(owner);
    frames.list(kOwners).select_all();
    work_deadline::ends_in_time([&] {
        int visits = 0;
        each_instance_with_matches<FrameObject>(frames, kBodies, 0, kOwners, 0, [&](FrameObject&) {
            if (frames.list(kOwners).first_selected() == owner && frames.list(kOwners).selected_count() == 1) ++visits;
        });
        EXPECT_EQ(visits, kMany);
        EXPECT_EQ(frames.list(kOwners).selected_count(), kMany + 1);
    });
}

// The first instance by a value, whatever is selected, as
// first_instance_where finds it, look-up after look-up.
TEST_F(MatchesTest, TheFirstInstanceByAValueIsTheOneFirstInstanceWhereFinds) {
    // Owners 1..5 with ids 8, 7, 8, NaN, -0; only owner 5 selected.
    for (auto [name, id] : {std::pair{1, 8.0}, {2, 7.0}, {3, 8.0}, {4, std::nan("")}, {5, -0.0}}) make_owner(name, id);
    frames.list(kOwners).select_none();
    frames.list(kOwners).entry(0).next = 5;
    FirstInstanceByValue owners(frames, kOwners, 0);
    const auto found = [&](double id) {
        FrameObject* o = owners.find<FrameObject>(id);
        return o == nullptr ? 0 : static_cast<int>(value(*o, 1));
    };
    EXPECT_EQ(found(8), 1);  // the first in list order
    EXPECT_EQ(found(7), 2);
    EXPECT_EQ(found(9), 0);
    EXPECT_EQ(found(std::nan("")), 0);
    EXPECT_EQ(found(0), 5);
    // Owner 1 given another id: from then on, what first_instance_where finds.
    set_value(*objects_named(1), 0, 9);
    EXPECT_EQ(found(8), 3);
    EXPECT_EQ(found(9), 1);
    EXPECT_EQ(found(7), 2);
}

// Every instance by a value, in list order and whatever is selected, as
// each_instance_where finds them, look-up after look-up and as the list
// gains and loses instances.
TEST_F(MatchesTest, EveryInstanceByAValueIsWhatEachInstanceWhereFinds) {
    // Owners 1..5 with ids 8, 7, 8, NaN, -0; only owner 5 selected.
    for (auto [name, id] : {std::pair{1, 8.0}, {2, 7.0}, {3, 8.0}, {4, std::nan("")}, {5, -0.0}}) make_owner(name, id);
    frames.list(kOwners).select_none();
    frames.list(kOwners).entry(0).next = 5;
    InstancesByValue owners(kOwners, 0);
    const auto found = [&](double id) {
        std::vector<int> names;
        owners.each<FrameObject>(frames, id, [&](FrameObject& o) { names.push_back(static_cast<int>(value(o, 1))); });
        std::vector<int> walked;
        each_instance_where<FrameObject>(frames, kOwners, value_equals(0, id),
                                         [&](FrameObject& o) { walked.push_back(static_cast<int>(value(o, 1))); });
        EXPECT_EQ(names, walked) << id;
        return names;
    };
    EXPECT_EQ(found(8), (std::vector<int>{1, 3}));
    EXPECT_EQ(found(7), (std::vector<int>{2}));
    EXPECT_EQ(found(9), std::vector<int>{});
    EXPECT_EQ(found(std::nan("")), std::vector<int>{});
    EXPECT_EQ(found(0), (std::vector<int>{5}));
    // Owner 1 given another id: it no longer answers for 8.
    set_value(*objects_named(1), 0, 9);
    EXPECT_EQ(found(8), (std::vector<int>{3}));
    // An owner that joins later, and one that leaves (the last moves into its place).
    make_owner(6, 8);
    EXPECT_EQ(found(8), (std::vector<int>{3, 6}));
    frames.list(kOwners).remove(objects_named(3));
    EXPECT_EQ(found(8), (std::vector<int>{6}));
    EXPECT_EQ(found(7), (std::vector<int>{2}));
}

// 200,000 look-ups in a list of 200,000 (each a walk of the list: some
// 4e10 steps, minutes) end well under the bound.
TEST_F(MatchesTest, ManyLookUpsOfEveryInstanceByAValueEndInLinearTime) {
    constexpr int kMany = 200000;
    FrameObject* last = crowd_before_the_one(kMany);
    work_deadline::ends_in_time([&] {
        InstancesByValue owners(kOwners, 0);
        int found = 0;
        for (int i = 0; i < kMany; ++i) {
            owners.each<FrameObject>(frames, 1, [&](FrameObject& o) { found += &o == last; });
        }
        EXPECT_EQ(found, kMany);
    });
}

// select_where() on the owners by id for one value after another, each from
// every owner whatever was selected: SelectingByValue must give each what
// select_where gave it, in the same order, and the selection back.
TEST_F(MatchesTest, SelectingByAValueFromTheWholeListFindsWhatSelectWhereFound) {
    // Owners 1..6 with ids 7, 8, 9, 8, 5, NaN; selected on entry 4 -> 2 ->
    // 6 -> 3 (owners 1 and 5 are not).
    for (auto [name, id] : {std::pair{1, 7.0}, {2, 8.0}, {3, 9.0}, {4, 8.0}, {5, 5.0}, {6, std::nan("")}}) {
        make_owner(name, id);
    }
    ObjectList& owners = frames.list(kOwners);
    const std::vector<int> on_entry = {4, 2, 6, 3};
    // One owner, none, two of one id (in list order), an owner not selected
    // on entry, a NaN, -0 for 0 (none), then 9, 7 and 8 again.
    const std::vector<double> ids = {7, 4, 8, 5, std::nan(""), -0.0, 9, 7, 8};
    const Calls plain = {{7, {1}}, {8, {2, 4}}, {5, {5}}, {9, {3}}, {7, {1}}, {8, {2, 4}}};
    struct Case {
        const char* name;
        std::function<void(double, std::vector<int>&)> mischief;
        Calls expected;
    };
    const Case cases[] = {
        {"nothing", [](double, std::vector<int>&) {}, plain},
        {"a nested narrowing",
         [&](double, std::vector<int>& seen) {
             narrow<FrameObject>(frames, kOwners, [](const FrameObject& o) { return value(o, 1) != 4; }, [&] {
                 for (int n : selected_names()) seen.push_back(100 + n);
             });
         },
         {{7, {1, 101}}, {8, {2, 4, 102}}, {5, {5, 105}}, {9, {3, 103}}, {7, {1, 101}}, {8, {2, 4, 102}}}},
        {"a selection left changed", [&](double, std::vector<int>&) { owners.select_none(); }, plain},
        {"an id changed",
         [&](double id, std::vector<int>&) {
             if (id == 9) set_value(*objects_named(3), 0, 7);
         },
         {{7, {1}}, {8, {2, 4}}, {5, {5}}, {9, {3}}, {7, {1, 3}}, {8, {2, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool by_value : {false, true}) {
            SCOPED_TRACE(by_value ? "by value" : "select_where each");
            set_value(*objects_named(3), 0, 9);
            select_owners({4, 2, 6, 3});
            Calls calls;
            const auto act = [&](double id) {
                calls.emplace_back(id, selected_names());
                c.mischief(id, calls.back().second);
            };
            if (by_value) {
                SelectingByValue by_id(frames, kOwners, 0);
                for (double id : ids) by_id.select<FrameObject>(id, [&] { act(id); });
            } else {
                for (double id : ids) select_where<FrameObject>(frames, kOwners, value_equals(0, id), [&] { act(id); });
            }
            EXPECT_EQ(calls, c.expected);
            EXPECT_EQ(selected_names(), on_entry);
            EXPECT_EQ(frames.selection_stack.top(), 0u);
        }
    }
}

// The same narrowed further by a test of its own: each value's matches
// that pass it, in list order, as select_where with both tests gives them.
TEST_F(MatchesTest, SelectingByAValueAndATestFindsWhatSelectWhereFound) {
    // Owners 1..5 with ids 8, 7, 8, 8, 7; owner 3 fails the test.
    for (auto [name, id] : {std::pair{1, 8.0}, {2, 7.0}, {3, 8.0}, {4, 8.0}, {5, 7.0}}) make_owner(name, id);
    const auto keep = [](const FrameObject& o) { return value(o, 1) != 3; };
    const std::vector<double> ids = {8, 7, 9, 8};
    const Calls expected = {{8, {1, 4}}, {7, {2, 5}}, {8, {1, 4}}};
    for (bool by_value : {false, true}) {
        SCOPED_TRACE(by_value ? "by value" : "select_where each");
        select_owners({4, 2});
        Calls calls;
        const auto act = [&](double id) { calls.emplace_back(id, selected_names()); };
        if (by_value) {
            SelectingByValue by_id(frames, kOwners, 0);
            for (double id : ids) by_id.select<FrameObject>(id, keep, [&] { act(id); });
        } else {
            for (double id : ids) {
                select_where<FrameObject>(
                    frames, kOwners, [&](const FrameObject& o) { return value_equals(0, id)(o) && keep(o); },
                    [&] { act(id); });
            }
        }
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(selected_names(), (std::vector<int>{4, 2}));
        EXPECT_EQ(frames.selection_stack.top(), 0u);
    }
}

// 200,000 look-ups in a list of 200,000 (each walking the list from its
// start: some 2e10 steps, a minute) end well under the bound.
TEST_F(MatchesTest, ManyLookUpsInALongListEndInLinearTime) {
    constexpr int kMany = 200000;
    FrameObject* last = crowd_before_the_one(kMany);
    work_deadline::ends_in_time([&] {
        FirstInstanceByValue owners(frames, kOwners, 0);
        int found = 0;
        for (int i = 0; i < kMany; ++i) found += owners.find<FrameObject>(1) == last ? 1 : 0;
        EXPECT_EQ(found, kMany);
    });
}

}  // namespace selection_steps_test
