/*
 * Checks a list of instances with a selection threaded through it as links between positions.
 * Entry 0 is the head: its next is the position of the first selected instance, instances sit at 1
 * to count() - 1, and a link of 0 ends the chain. Adding, removing and filtering change entries or
 * links in place, while a SelectionStack saves a chain as its length and positions so that passes
 * can narrow the selection and get it back. Saves are released in reverse order, by pop_selection
 * with the mark from push_selection or by a SelectionScope ending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "runtime/frames.h"
#include "runtime/object_list.h"
#include "runtime_test_support.h"

namespace object_list_test {

// Instances named by a number in alterable value 0, joined to a list
// without placing them (lists do not care where instances are).
class ListFixture : public ::testing::Test {
protected:
    // Runs after the test body, so lists declared there are already gone when the instances are
    // disposed.
    ~ListFixture() override {
        for (FrameObject* o : made_) {
            o->dispose();
        }
    }

    FrameObject* make(int name) {
        FrameObject* o = runtime_test::make_object(0, 0, 1);
        set_value(*o, 0, name);
        made_.push_back(o);
        return o;
    }

    // The names take positions 1, 2, 3 and so on, and because add_linked extends a chain that
    // reaches the end, the returned list has everything selected.
    ObjectList list_of(std::initializer_list<int> names) {
        ObjectList list;
        for (int n : names) {
            list.add_linked(make(n));
        }
        return list;
    }

    static std::vector<int> names(const ObjectList& list) {
        std::vector<int> out;
        // count() includes the head entry, so it is one more than the number of instances and
        // serves as the exclusive limit.
        for (int i = 1; i < list.count(); ++i) {
            out.push_back(static_cast<int>(value(*list.instance(i), 0)));
        }
        return out;
    }

    static std::vector<int> selected(const ObjectList& list) {
        std::vector<int> out;
        // Follows the links only, so unselected instances are skipped, and an empty selection ends
        // at once because the head's link is 0.
        for (int i = list.entry(0).next; i != 0; i = list.entry(i).next) {
            out.push_back(static_cast<int>(value(*list.instance(i), 0)));
        }
        return out;
    }

    std::vector<FrameObject*> made_;
};

TEST_F(ListFixture, RemovalMovesTheLastInstanceIntoTheGap) {
    struct Case {
        int removed;  // index into the made instances; 3 is not in the list
        std::vector<int> left;
        bool found;
    };
    const Case cases[] = {
        {1, {1, 3}, true},
        {0, {3, 2}, true},
        {2, {1, 2}, true},
        {3, {1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        made_.clear();
        ObjectList list = list_of({1, 2, 3});
        FrameObject* outsider = make(4);
        // Positions start at 1, so made index 0 is at position 1. Removing it moves 3, the last,
        // to the front and leaves 3, 2.
        FrameObject* target = c.removed == 3 ? outsider : list.instance(c.removed + 1);
        EXPECT_EQ(list.remove(target), c.found);
        EXPECT_EQ(names(list), c.left) << "removing " << c.removed;
        EXPECT_EQ(list.first_instance(), list.instance(1));
        // Disposing here and clearing made_ keeps the fixture's destructor from disposing the same
        // instances a second time.
        for (FrameObject* o : made_) {
            o->dispose();
        }
        made_.clear();
    }
}

// Removing many at once leaves every entry (instance and link, the spare
// entry past the last included) as removing them one after another with a
// search and a move of the last instance into the gap.
TEST_F(ListFixture, RemovingManyAtOnceEndsAsRemovingEachInTurn) {
    std::vector<int> all;
    for (int n = 1; n <= 24; ++n) all.push_back(n);
    std::vector<int> first_last_middle;
    for (int n = 1; n <= 6; ++n) {
        // Gives 1, 24, 13, 2, 23, 14 and so on, 18 different names, so the place of removal jumps
        // between both ends and the middle.
        for (int m : {n, 25 - n, 12 + n}) first_last_middle.push_back(m);
    }
    std::vector<int> shuffled = all;
    std::mt19937 random(11);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    shuffled.resize(15);
    struct Case {
        const char* what;
        std::vector<int> listed;  // names in list order; a name twice is one instance listed twice
        std::vector<int> removed;  // 99 is in no list
    };
    const std::vector<int> backwards(all.rbegin(), all.rend());
    const Case cases[] = {
        {"first to last", all, all},
        {"last to first", all, backwards},
        {"first, last and middle in turn", all, first_last_middle},
        {"half, shuffled", all, shuffled},
        {"with one not listed and repeats", all, {3, 99, 24, 3, 10, 11, 99, 12, 1, 2, 24, 13}},
        {"a few", all, {5, 24, 1}},
        {"one listed twice", {1, 2, 7, 3, 4, 5, 7, 6, 8, 9, 10}, {7, 1, 2, 7, 3, 4, 5, 6, 8, 10}},
    };
    struct Entry {
        int name;  // -1 for no instance
        int next;
        bool operator==(const Entry&) const = default;
    };
    const auto entries = [](const ObjectList& list) {
        std::vector<Entry> out;
        for (int i = 0; i <= list.count(); ++i) {
            const FrameObject* o = list.entry(i).object;
            out.push_back({o == nullptr ? -1 : static_cast<int>(value(*o, 0)), list.entry(i).next});
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, FrameObject*> instance_of;
        // One instance per name, made on first use, so a repeated name in listed or removed refers
        // to the same pointer. Name 99 is first made when the removals are collected and is
        // therefore in no list.
        const auto instance = [&](int name) {
            FrameObject*& o = instance_of[name];
            if (o == nullptr) o = make(name);
            return o;
        };
        ObjectList list;
        for (int name : c.listed) list.add_linked(instance(name));
        // Removals never relink, so start from a narrowed selection.
        list.select_all();
        // Dropping the multiples of 3 leaves links that skip positions, so a removal that rebuilt
        // the chain would show up in the comparison.
        keep_if(list, [](FrameObject& o) { return static_cast<int>(value(o, 0)) % 3 != 0; });

        std::vector<Entry> expected = entries(list);
        // A plain model of single removals. With three instances, expected has entries 0 to 4 and
        // count is 4: removing the one at 1 copies the name from entry 3 into entry 1 but keeps
        // entry 1's link, ends the chain at entry 2, and drops entry 4, so the old last entry
        // becomes the spare with its old contents.
        for (int name : c.removed) {
            const int count = static_cast<int>(expected.size()) - 1;
            for (int i = 1; i < count; ++i) {
                if (expected[static_cast<std::size_t>(i)].name == name) {
                    expected[static_cast<std::size_t>(i)].name = expected[static_cast<std::size_t>(count - 1)].name;
                    expected[static_cast<std::size_t>(count - 2)].next = 0;
                    expected.pop_back();
                    // Only the first match goes, so an instance listed twice needs two removals; a
                    // name not found leaves the model unchanged.
                    break;
                }
            }
        }
        std::vector<FrameObject*> removed;
        for (int name : c.removed) removed.push_back(instance(name));
        list.remove_each(removed);
        EXPECT_EQ(entries(list), expected);
    }
}

TEST_F(ListFixture, AnEmptiedListReadsItsDefaultInstanceFirst) {
    FrameObject* default_instance = make(99);
    ObjectList list;
    list.set_default_instance(default_instance);
    EXPECT_EQ(list.first_instance(), default_instance);
    FrameObject* only = make(1);
    list.add_linked(only);
    EXPECT_EQ(list.first_instance(), only);
    list.remove(only);
    // The default instance answers only first_instance: it is not counted, as a count() of 1 is
    // just the head, and first_selected gives null.
    EXPECT_EQ(list.first_instance(), default_instance);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.first_selected(), nullptr);
}

TEST_F(ListFixture, SelectAllLinksEveryInstanceInListOrder) {
    ObjectList list = list_of({5, 6, 7});
    list.select_none();
    EXPECT_EQ(selected(list), std::vector<int>{});
    list.select_all();
    EXPECT_EQ(selected(list), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(list.entry(3).next, 0);

    ObjectList empty;
    empty.select_all();
    EXPECT_EQ(empty.entry(0).next, 0);
}

TEST_F(ListFixture, JoiningExtendsOnlyASelectionThatReachedTheEnd) {
    ObjectList all = list_of({1, 2});
    all.add_linked(make(3));
    EXPECT_EQ(selected(all), (std::vector<int>{1, 2, 3}));

    ObjectList narrowed = list_of({1, 2});
    // Position 2 is now the last but not selected, so the chain does not reach the end and the
    // newcomer stays out.
    narrowed.entry(1).next = 0;  // only 1 selected
    narrowed.add_linked(make(3));
    EXPECT_EQ(selected(narrowed), std::vector<int>{1});

    ObjectList empty;
    empty.add_linked(make(1));
    EXPECT_EQ(selected(empty), std::vector<int>{1});
}

TEST_F(ListFixture, NthSelectedCountsRoundTheSelection) {
    ObjectList list = list_of({10, 11, 12, 13, 14});
    // Selection: 10 -> 12 -> 13.
    list.select_all();
    // The instance 12 is at position 3 and 13 at position 4. The link from 3 to 4 is still there
    // from select_all, so only the two links around them need changing.
    list.entry(1).next = 3;
    list.entry(4).next = 0;
    ASSERT_EQ(selected(list), (std::vector<int>{10, 12, 13}));
    const int expected[] = {10, 12, 13, 10, 12, 13, 10};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(value(*list.get_nth_selected(n), 0), expected[n]) << n;
    }
    EXPECT_EQ(value(*list.get_nth_selected(301), 0), 12);  // 301 mod 3 = 1

    // Nothing selected: the whole list, n mod the instance count.
    list.select_none();
    EXPECT_EQ(value(*list.get_nth_selected(0), 0), 10);
    // 6 mod 5 instances = 1, and counting from 0 that is the second instance, 11.
    EXPECT_EQ(value(*list.get_nth_selected(6), 0), 11);

    ObjectList empty;
    EXPECT_EQ(empty.get_nth_selected(3), nullptr);
}

// A cursor reads what get_nth_selected reads for every n, in any order:
// the next n in one link (round to the first after the last), any other n
// from the head.
TEST_F(ListFixture, ACursorReadsTheNthSelectedInstanceForEveryN) {
    ObjectList list = list_of({10, 11, 12, 13, 14});
    list.select_all();
    list.entry(1).next = 3;
    list.entry(4).next = 0;
    // The sequence mixes single steps, the wrap from 2 to 3, repeats, jumps forward and back, and
    // negative n. get_nth_selected supplies the expected answers.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 301, 302, 303, 2, 2, 3, 0, -1, 0, 1, -7, -6, 4, 9, 10};
    const auto same_reads = [&](const char* what) {
        SCOPED_TRACE(what);
        SelectedCursor cursor(list);
        for (int n : order) EXPECT_EQ(cursor.nth(n), list.get_nth_selected(n)) << n;
    };
    same_reads("three selected");
    // Position 5 already has link 0 as the last entry, so redirecting the head selects 14 alone.
    list.entry(0).next = 5;
    same_reads("the last alone");
    list.select_none();
    same_reads("nothing selected: list positions");
    ObjectList empty;
    SelectedCursor none(empty);
    EXPECT_EQ(none.nth(0), nullptr);
    EXPECT_EQ(none.nth(1), nullptr);
}

TEST_F(ListFixture, SavedSelectionsNestAndRestore) {
    SelectionStack stack;
    ObjectList a = list_of({1, 2, 3});
    ObjectList b = list_of({4, 5});
    a.select_all();
    b.select_all();

    const std::size_t mark_a = a.push_selection(stack);
    EXPECT_EQ(stack.top(), 4u);  // the chain's length and its three entries
    EXPECT_EQ(keep_if(a, [](FrameObject& o) { return value(o, 0) != 2; }), 2);
    EXPECT_EQ(selected(a), (std::vector<int>{1, 3}));
    {
        // A nested pass that saves the same list again.
        SelectionScope inner(stack, a);
        EXPECT_EQ(stack.top(), 7u);  // and the narrowed chain of two
        a.select_none();
        // Scopes in one block end in reverse order, so b is restored and popped before a, which
        // keeps the marks on the stack nested.
        SelectionScope other(stack, b);
        keep_if(b, [](FrameObject&) { return false; });
        EXPECT_EQ(selected(b), std::vector<int>{});
    }
    EXPECT_EQ(selected(b), (std::vector<int>{4, 5}));
    EXPECT_EQ(selected(a), (std::vector<int>{1, 3}));
    EXPECT_EQ(stack.top(), 4u);
    a.pop_selection(stack, mark_a);
    EXPECT_EQ(selected(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stack.top(), 0u);
}

TEST_F(ListFixture, TheSelectionStackGrowsPastItsFirstCapacity) {
    SelectionStack stack;
    ObjectList big;
    for (int i = 0; i < 5000; ++i) {
        big.add_linked(make(i));
    }
    ObjectList small = list_of({1, 2});
    small.select_all();

    // A small save first, then one too big for the initial storage: the
    // small save's mark stays valid across the growth.
    const std::size_t small_mark = small.push_selection(stack);
    const std::size_t big_mark = big.push_selection(stack);
    EXPECT_GE(stack.capacity(), 5004u);
    EXPECT_EQ(stack.top(), 3u + 5001u);
    big.select_none();
    small.select_none();
    {
        // By now big has nothing selected, so this scope saves only a length of 0; ending it
        // empties the chain again, and the 5000 return with big_mark.
        SelectionScope again(stack, big);  // deep nesting past 4096 entries
        big.select_all();
    }
    big.pop_selection(stack, big_mark);
    small.pop_selection(stack, small_mark);
    EXPECT_EQ(stack.top(), 0u);
    EXPECT_EQ(big.selected_count(), 5000);
    EXPECT_EQ(selected(small), (std::vector<int>{1, 2}));
}

TEST_F(ListFixture, IteratingCanUnlinkWhatItVisits) {
    ObjectList list = list_of({1, 2, 3, 4, 5});
    list.select_all();
    std::vector<int> positions;
    for (SelectionIterator it(list); !it.done(); it.advance()) {
        positions.push_back(it.position());
        // Unlinking position 2 or 4 must not cost the iterator its way forward: positions 3 and 5
        // are still visited.
        if (static_cast<int>(value(*it.current(), 0)) % 2 == 0) {
            it.unlink_current();
        }
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(selected(list), (std::vector<int>{1, 3, 5}));

    EXPECT_EQ(keep_if(list, [](FrameObject&) { return false; }), 0);
    EXPECT_EQ(list.entry(0).next, 0);
    int visits = 0;
    for (SelectionIterator it(list); !it.done(); it.advance()) {
        ++visits;
    }
    EXPECT_EQ(visits, 0);
}

TEST_F(ListFixture, FirstInstanceAndFirstSelectedDiffer) {
    ObjectList list = list_of({1, 2, 3});
    list.select_all();
    keep_if(list, [](FrameObject& o) { return value(o, 0) == 3; });
    // first_instance reads position 1 whatever is selected; first_selected follows the head's
    // link, here to position 3.
    EXPECT_EQ(value(*list.first_instance(), 0), 1);
    EXPECT_EQ(value(*list.first_selected(), 0), 3);
}

TEST_F(ListFixture, ASelectionScopeFromFramesRestoresAtItsEnd) {
    Frames frames;
    ObjectList& list = frames.list(4);
    for (int n : {1, 2}) {
        list.add_linked(make(n));
    }
    {
        SelectionScope scope(frames.selection_stack, list);
        list.select_none();
        EXPECT_EQ(list.selected_count(), 0);
    }
    EXPECT_EQ(selected(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(frames.selection_stack.top(), 0u);
}

TEST_F(ListFixture, AnEmptyListSavesAnEmptyChain) {
    SelectionStack stack;
    ObjectList empty;
    EXPECT_FALSE(empty.has_selection());
    const std::size_t mark = empty.push_selection(stack);
    // Even an empty chain takes one slot, its length of 0, so push and pop need no special case
    // from the caller.
    EXPECT_EQ(stack.top(), 1u);
    empty.pop_selection(stack, mark);
    EXPECT_EQ(stack.top(), 0u);
    EXPECT_FALSE(empty.has_selection());
    EXPECT_EQ(empty.entry(0).next, 0);
}

TEST_F(ListFixture, AFilterBetweenSaveAndRestoreLeavesTheChainAsItWas) {
    ObjectList list = list_of({1, 2, 3, 4, 5});
    // A narrowed selection on entry: 2 -> 4 -> 5.
    list.select_all();
    keep_if(list, [](FrameObject& o) { return value(o, 0) != 1 && value(o, 0) != 3; });
    std::vector<int> links;
    // Copies the links of all entries, the unselected ones and the spare past the last included,
    // since a comparison of the selected names would not see a change there.
    for (int i = 0; i <= list.count(); ++i) links.push_back(list.entry(i).next);
    EXPECT_TRUE(list.has_selection());

    SelectionStack stack;
    const std::size_t mark = list.push_selection(stack);
    keep_if(list, [](FrameObject& o) { return value(o, 0) == 4; });
    EXPECT_EQ(selected(list), std::vector<int>{4});
    keep_if(list, [](FrameObject&) { return false; });
    EXPECT_FALSE(list.has_selection());
    list.pop_selection(stack, mark);

    std::vector<int> after;
    for (int i = 0; i <= list.count(); ++i) after.push_back(list.entry(i).next);
    EXPECT_EQ(after, links);
    EXPECT_EQ(selected(list), (std::vector<int>{2, 4, 5}));
}

// A save costs what is selected, however long the list: a narrowing of a
// few instances of a long list, nested as a loop over its bodies nests it,
// saves a few indexes, not the list.
TEST_F(ListFixture, ASaveHoldsTheChainNotTheList) {
    SelectionStack stack;
    ObjectList big;
    for (int i = 0; i < 100000; ++i) big.add_linked(make(i));
    keep_if(big, [](FrameObject& o) { return value(o, 0) == 7 || value(o, 0) == 99998; });
    const std::size_t mark = big.push_selection(stack);
    EXPECT_EQ(stack.top(), 3u);
    big.select_all();
    big.pop_selection(stack, mark);
    EXPECT_EQ(selected(big), (std::vector<int>{7, 99998}));
}

// Instances removed while a save is held stay removed when it comes back:
// the instance moved into the gap keeps its entry, and the save brings
// back no entry past the list's end.
TEST_F(ListFixture, ARemovalWhileASaveIsHeldBringsNothingBack) {
    SelectionStack stack;
    ObjectList list = list_of({1, 2, 3, 4});
    list.select_all();
    const std::size_t mark = list.push_selection(stack);
    FrameObject* second = list.instance(2);
    // The save holds positions, here 1, 2, 3, 4. The removal moves 4 into position 2 and shortens
    // the list, so position 4 in the save is past the end and is left out, giving 1, 4, 3.
    ASSERT_TRUE(list.remove(second));
    list.pop_selection(stack, mark);
    EXPECT_EQ(selected(list), (std::vector<int>{1, 4, 3}));
    for (int i = 1; i <= list.instance_count(); ++i) EXPECT_NE(list.instance(i), second);
}

TEST_F(ListFixture, RestoringWithoutPoppingStartsEveryPassFromOneSave) {
    SelectionStack stack;
    ObjectList list = list_of({1, 2, 3, 4});
    list.select_all();
    ObjectList other = list_of({7, 8});
    other.select_all();
    const std::size_t mark = list.push_selection(stack);
    // No instance is named 9, so the third pass ends with an empty selection; only the save can
    // bring the full one back.
    for (int wanted : {2, 4, 9}) {
        list.restore_selection(stack, mark);
        EXPECT_EQ(selected(list), (std::vector<int>{1, 2, 3, 4}));
        keep_if(list, [wanted](FrameObject& o) { return value(o, 0) == wanted; });
        // A nested save above the pass's own is popped before the next pass.
        SelectionScope nested(stack, other);
        other.select_none();
        // The pass's own save takes 1 + 4 slots and the nested one 1 + 2.
        EXPECT_EQ(stack.top(), 5u + 3u);
    }
    EXPECT_EQ(selected(other), (std::vector<int>{7, 8}));
    EXPECT_EQ(stack.top(), 5u);
    // restore_selection leaves the save on the stack, so one pop is still due after the loop.
    list.pop_selection(stack, mark);
    EXPECT_EQ(stack.top(), 0u);
    EXPECT_EQ(selected(list), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace object_list_test
