#pragma once
// Every shape in which event code saves, narrows and walks the selection of
// an object list, written once.
//
// - Saving: `SelectionScope scope(frames.selection_stack, list);` keeps the
//   list's selection and gives it back when the scope ends
//   (runtime/object_list.h).
// - Narrowing: `keep_if(list, keep)` (runtime/object_list.h), `keep_value`,
//   and the narrow family below, which save, narrow, act when anything
//   remains and restore; `narrow_if_any` saves only when anything passes,
//   `narrow_in_place` only when something passes and something does not.
// - Iterating: `each_selected` in selection order, `each_instance` in list
//   order whatever is selected; their `_counted` forms set
//   `Frames::foreach_stop` = 0 first and `Frames::foreach_index` for each
//   instance, for bodies that read them; `each_instance_where` walks the
//   instances that pass a test; `first_overlapping_instance_where` and
//   `overlaps_any_instance` find what an object overlaps through the
//   list's overlap index; `FirstInstanceByValue` finds the first
//   instance by a value for many values in turn, `InstancesByValue` every
//   instance by a value, for many values across passes.
// - Narrowing one list for each instance of another, or for many values in
//   turn: `each_instance_with_matches`, `NarrowingByValue`, and from the
//   whole list `SelectingByValue`.
// - A look without narrowing: `first_selected_where`.
// - The first instance of a list (its default instance while it is empty)
//   is `ObjectList::first_instance()`; the first selected instance (null
//   when nothing is selected) is `ObjectList::first_selected()`.
//
// T is the kind the caller knows the list to hold.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "runtime/frame_object.h"
#include "runtime/frames.h"
#include "runtime/object_list.h"
#include "runtime/random.h"
#include "runtime/sprite.h"

// ---------------------------------------------------------------------------
// Iteration.

// fn(instance) for each selected instance of the list, in selection order.
template <typename T = Sprite, typename Fn>
void each_selected(ObjectList& objects, Fn&& fn) {
    for (SelectionIterator it(objects); !it.done(); it.advance()) {
        fn(static_cast<T&>(*it.current()));
    }
}

// The same as a for-each loop: `Frames::foreach_stop` = 0, then
// `Frames::foreach_index` = 1, 2, ... (the position in the selection) and
// fn(instance) for each.
template <typename T = Sprite, typename Fn>
void each_selected_counted(Frames& frames, ObjectList& objects, Fn&& fn) {
    frames.foreach_stop = 0;
    for (SelectionIterator it(objects); !it.done(); it.advance()) {
        frames.foreach_index = it.position();
        fn(static_cast<T&>(*it.current()));
    }
}

// The first selected instance of the list or, with nothing selected, its
// first instance (its default instance while it is empty): the instance a
// position read from the list's selection comes from.
template <typename T = Sprite>
T& first_selected_or_first(ObjectList& objects) {
    FrameObject* first = objects.first_selected();
    if (first == nullptr) first = objects.first_instance();
    assert(first != nullptr && "the list's default instance is not set");
    return static_cast<T&>(*first);
}

// fn(instance) for every instance of the list in list order, whatever is
// selected; the selection is not touched. The instance count is read again
// before each step.
template <typename T = Sprite, typename Fn>
void each_instance(Frames& frames, int list, Fn&& fn) {
    ObjectList& objects = frames.list(list);
    for (int i = 1; i <= objects.instance_count(); ++i) {
        fn(static_cast<T&>(*objects.instance(i)));
    }
}

// The same as a for-each loop, with `Frames::foreach_stop` = 0 first and
// `Frames::foreach_index` = each instance's 1-based position in the list.
template <typename T = Sprite, typename Fn>
void each_instance_counted(Frames& frames, int list, Fn&& fn) {
    frames.foreach_stop = 0;
    ObjectList& objects = frames.list(list);
    for (int i = 1; i <= objects.instance_count(); ++i) {
        frames.foreach_index = i;
        fn(static_cast<T&>(*objects.instance(i)));
    }
}

// The first instance of the list, in list order and whatever is selected,
// for which keep(instance) holds; null when none does.
template <typename T = Sprite, typename Keep>
T* first_instance_where(Frames& frames, int list, Keep&& keep) {
    ObjectList& objects = frames.list(list);
    for (int i = 1; i <= objects.instance_count(); ++i) {
        T& candidate = static_cast<T&>(*objects.instance(i));
        if (keep(candidate)) {
            return &candidate;
        }
    }
    return nullptr;
}

// fn(instance) for every instance of the list, in list order and whatever
// is selected, for which keep(instance) holds.
template <typename T = Sprite, typename Keep, typename Fn>
void each_instance_where(Frames& frames, int list, Keep&& keep, Fn&& fn) {
    each_instance<T>(frames, list, [&](T& instance) {
        if (keep(instance)) fn(instance);
    });
}

// Every instance of the list, whatever is selected, for which
// test(instance) holds destroyed; the selection is not touched.
template <typename T = Sprite, typename Test>
void destroy_where(Frames& frames, int list, Test&& test) {
    each_instance<T>(frames, list, [&](T& instance) {
        if (test(instance)) instance.destroy();
    });
}

// The first selected instance of the list, in selection order, for which
// test(instance) holds; null when none does. The selection is not touched:
// a look before a narrowing whose test may pass nothing spares saving the
// whole list.
template <typename T = Sprite, typename Test>
T* first_selected_where(ObjectList& objects, Test&& test) {
    for (SelectionIterator it(objects); !it.done(); it.advance()) {
        T& candidate = static_cast<T&>(*it.current());
        if (test(candidate)) return &candidate;
    }
    return nullptr;
}

// Whether the object overlaps an instance of the list, whatever is selected.
inline bool overlaps_any_instance(Frames& frames, int list, const FrameObject& object) {
    return frames.overlap_index(list).overlaps_any(frames.list(list), object);
}

// The first instance of the list, in list order and whatever is selected,
// that the object overlaps and for which keep(instance) holds; null when
// none does. keep must not change the list.
template <typename T = Sprite, typename Keep>
T* first_overlapping_instance_where(Frames& frames, int list, const FrameObject& object, Keep&& keep) {
    return static_cast<T*>(frames.overlap_index(list).first_overlapping(
        frames.list(list), object, [&](FrameObject& instance) { return keep(static_cast<T&>(instance)); }));
}

// Whether the object overlaps a selected instance of the list.
inline bool overlaps_any_selected(ObjectList& objects, const FrameObject& object) {
    for (SelectionIterator it(objects); !it.done(); it.advance()) {
        if (object.overlaps(*it.current())) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Pairing across lists: the k-th instance (from 0) of one list takes the
// k-th selected instance of another, counting round that selection, so
// that with one instance selected there every instance takes that one.
// With nothing selected there, no instance has a partner: a pairing never
// falls back on list positions (never k mod 0 for an empty list). The
// pairings below take the partners with a cursor, in order, so that pairing
// n instances costs n steps, not a walk from the head for each.

// The partner of the k-th instance in `seconds`; null when nothing of it is
// selected.
inline FrameObject* paired_instance(const ObjectList& seconds, int k) {
    return seconds.has_selection() ? seconds.get_nth_selected(k) : nullptr;
}

// fn(a, b) for each selected instance a of `firsts` with its partner b in
// `seconds`; nothing when `seconds` has none selected.
template <typename T = Sprite, typename U = Sprite, typename Fn>
void each_selected_pair(ObjectList& firsts, ObjectList& seconds, Fn&& fn) {
    if (!seconds.has_selection()) {
        return;
    }
    SelectedCursor partners(seconds);
    int k = 0;
    each_selected<T>(firsts, [&](T& a) { fn(a, static_cast<U&>(*partners.nth(k++))); });
}

// The k-th instance (from 0) of the whole list, whatever is selected,
// counting round its instances; its default instance while it is empty.
inline FrameObject* nth_instance_round(const ObjectList& objects, int k) {
    return objects.empty() ? objects.default_instance() : objects.instance(k % objects.instance_count() + 1);
}

// A test for keep_if and the narrow family that pairs the instances it is
// asked about, in the order asked, with their partners in `seconds`: an
// instance passes when test(instance, partner) holds; none passes while
// `seconds` has none selected.
template <typename Test>
auto paired_with(const ObjectList& seconds, Test test) {
    return [&seconds, test, partners = SelectedCursor(seconds), k = 0](auto& a) mutable {
        const FrameObject* b = seconds.has_selection() ? partners.nth(k) : nullptr;
        ++k;
        return b != nullptr && test(a, *b);
    };
}

// The first selected instance of a list that the caller knows holds a
// selection of sprites.
inline Sprite& first_selected_of(Frames& frames, int list) {
    return static_cast<Sprite&>(*frames.list(list).first_selected());
}

// ---------------------------------------------------------------------------
// Narrowing.

// The test "value k equals x", for keep_if and the narrow family.
inline auto value_equals(int k, double x) {
    return [k, x](const FrameObject& o) { return value(o, k) == x; };
}

// Narrows the selection to the instances whose value k equals x; returns
// how many remain.
inline int keep_value(ObjectList& objects, int k, double x) { return keep_if(objects, value_equals(k, x)); }

// Narrows the selection to one of its selected instances, drawn with
// random(selected count), and returns it; with nothing selected, returns
// null and draws no number.
inline FrameObject* pick_random_instance(ObjectList& objects) {
    const int count = objects.selected_count();
    if (count == 0) {
        return nullptr;
    }
    const int picked = random(count);
    int i = objects.entry(0).next;
    for (int n = 0; n < picked; ++n) {
        i = objects.entry(i).next;
    }
    objects.entry(0).next = i;
    objects.entry(i).next = 0;
    return objects.entry(i).object;
}

// Saves the list's selection, keeps the selected instances for which
// keep(instance) holds and, when any remain, runs act() on that narrowed
// selection; the saved selection comes back in every case. Returns whether
// anything remained.
template <typename T = Sprite, typename Keep, typename Act>
bool narrow(Frames& frames, int list, Keep&& keep, Act&& act) {
    SelectionScope scope(frames.selection_stack, frames.list(list));
    if (keep_if<T>(frames.list(list), std::forward<Keep>(keep)) == 0) {
        return false;
    }
    act();
    return true;
}

// narrow() for a loop's many narrowings of a long list, with a keep that
// only tests (it is asked again): when no selected instance passes, it
// returns false at once, without saving the selection or walking it twice.
template <typename T = Sprite, typename Keep, typename Act>
bool narrow_if_any(Frames& frames, int list, Keep&& keep, Act&& act) {
    return first_selected_where<T>(frames.list(list), keep) != nullptr &&
           narrow<T>(frames, list, std::forward<Keep>(keep), std::forward<Act>(act));
}

// narrow_if_any() for an act that leaves the selection as it finds it (it
// narrows only inside scopes of its own), with a keep that only tests: when
// every selected instance passes, the narrowed selection is the selection
// itself, and act runs on it without saving it.
template <typename T = Sprite, typename Keep, typename Act>
bool narrow_in_place(Frames& frames, int list, Keep&& keep, Act&& act) {
    bool any = false;
    bool all = true;
    for (SelectionIterator it(frames.list(list)); !it.done(); it.advance()) {
        if (keep(static_cast<T&>(*it.current()))) {
            any = true;
        } else {
            all = false;
        }
    }
    if (!any) return false;
    if (!all) return narrow<T>(frames, list, std::forward<Keep>(keep), std::forward<Act>(act));
    act();
    return true;
}

// The same, with fn(instance) for each instance that remains, in
// selection order.
template <typename T = Sprite, typename Keep, typename Fn>
bool narrow_each(Frames& frames, int list, Keep&& keep, Fn&& fn) {
    ObjectList& objects = frames.list(list);
    return narrow<T>(frames, list, std::forward<Keep>(keep), [&] { each_selected<T>(objects, fn); });
}

// The same as a for-each loop over the instances that remain (see
// each_selected_counted).
template <typename T = Sprite, typename Keep, typename Fn>
bool narrow_each_counted(Frames& frames, int list, Keep&& keep, Fn&& fn) {
    ObjectList& objects = frames.list(list);
    return narrow<T>(frames, list, std::forward<Keep>(keep), [&] { each_selected_counted<T>(frames, objects, fn); });
}

// A narrowing step that starts from the whole list, whatever its selection
// held: every instance for which keep(instance) holds is kept, act() runs
// when any is, and the saved selection comes back.
template <typename T = Sprite, typename Keep, typename Act>
bool select_where(Frames& frames, int list, Keep&& keep, Act&& act) {
    SelectionScope scope(frames.selection_stack, frames.list(list));
    ObjectList& objects = frames.list(list);
    objects.select_all();
    if (keep_if<T>(objects, std::forward<Keep>(keep)) == 0) {
        return false;
    }
    act();
    return true;
}

// The same, with fn(instance) for each kept instance.
template <typename T = Sprite, typename Keep, typename Fn>
bool select_each_where(Frames& frames, int list, Keep&& keep, Fn&& fn) {
    ObjectList& objects = frames.list(list);
    return select_where<T>(frames, list, std::forward<Keep>(keep), [&] { each_selected<T>(objects, fn); });
}

// ---------------------------------------------------------------------------
// Finding the first instance by a value for many values in turn.

// Instances ordered by a value, for the look-ups by value below: each
// value's instances stay in the order they were added in, and a look-up
// costs log n.
class ByValueOrder {
public:
    struct Entry {
        double value;
        int position;  // where the instance was read: a list position or a selection entry
        FrameObject* object;
    };

    void clear() { entries_.clear(); }

    void add(FrameObject* object, int key, int position) {
        const double v = value(*object, key);
        // A NaN equals nothing, and would break the order: it is left out.
        if (v == v) entries_.push_back(Entry{v, position, object});
    }

    // Once every instance is added.
    void order() {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.value < b.value; });
    }

    // The entries whose value is x, in the order they were added.
    std::span<const Entry> holding(double x) const {
        if (x != x) return {};
        const auto [first, last] = std::equal_range(
            entries_.begin(), entries_.end(), Entry{x, 0, nullptr},
            [](const Entry& a, const Entry& b) { return a.value < b.value; });
        return {first, last};
    }

private:
    std::vector<Entry> entries_;
};

// first_instance_where(frames, list, value_equals(key, x)) for many x in
// turn: the instances are read once and ordered by value (each value's in
// list order), so that n look-ups in a list of n cost n log n, not n * n.
// Once a look-up finds the list's length changed, or the instance it would
// give moved or its value changed, every look-up is first_instance_where's
// own again. A value changed into x on another instance goes unseen: the
// values looked up by are links written as an instance is made.
class FirstInstanceByValue {
public:
    FirstInstanceByValue(Frames& frames, int list, int key)
        : frames_(frames), list_(list), key_(key), objects_(frames.list(list)), count_(objects_.count()) {
        for (int i = 1; i < count_; ++i) by_value_.add(objects_.instance(i), key, i);
        by_value_.order();
    }

    template <typename T = Sprite>
    T* find(double x) {
        if (objects_.count() != count_) indexed_ = false;
        if (indexed_) {
            const auto found = by_value_.holding(x);
            if (found.empty()) return nullptr;
            const auto& first = found.front();
            if (objects_.instance(first.position) == first.object && value(*first.object, key_) == x) {
                return static_cast<T*>(first.object);
            }
            indexed_ = false;
        }
        return first_instance_where<T>(frames_, list_, value_equals(key_, x));
    }

private:
    Frames& frames_;
    int list_;
    int key_;
    ObjectList& objects_;
    int count_;
    ByValueOrder by_value_;
    bool indexed_ = true;
};

// every instance of the list whose value `key` equals x, in list order and
// whatever is selected, for many x in turn and across passes: the
// instances are read and ordered by value once for as long as the list
// keeps the same instances (its members stamp), so that n look-ups in a
// list of n cost n log n, not n * n. A look-up gives only instances that
// still hold x; a value changed into x on another instance goes unseen, as
// with FirstInstanceByValue: the values looked up by are links written as
// an instance is made, before it joins the list.
class InstancesByValue {
public:
    InstancesByValue(int list, int key) : list_(list), key_(key) {}

    // fn(instance) for each match; fn must not dispose instances of the list.
    template <typename T = Sprite, typename Fn>
    void each(Frames& frames, double x, Fn&& fn) {
        ObjectList& objects = frames.list(list_);
        if (objects.members_stamp() != stamp_) read(objects);
        for (const auto& found : by_value_.holding(x)) {
            if (value(*found.object, key_) == x) fn(static_cast<T&>(*found.object));
        }
    }

private:
    void read(const ObjectList& objects) {
        by_value_.clear();
        for (int i = 1; i <= objects.instance_count(); ++i) by_value_.add(objects.instance(i), key_, i);
        by_value_.order();
        stamp_ = objects.members_stamp();
    }

    int list_;
    int key_;
    std::uint64_t stamp_ = 0;
    ByValueOrder by_value_;
};

// ---------------------------------------------------------------------------
// Narrowing one list for each instance of another.

// narrow() on one list by "value `key` equals x" for many x in turn, each
// from the list's selection of entry: the selection is read and saved once,
// and each narrowing links only its own matches, so that n narrowings of a
// list of n cost n log n, not n * n. The selection of entry comes back when
// this goes; between two narrowings the list keeps what the last one (and
// its act) left, so code between them must not read that selection.
//
// While act runs, the list may gain or lose instances (when new instances
// are committed or destroyed ones disposed) or change their value `key`:
// once the list's length, the instance of an indexed entry, or the value of
// an instance act was given or one about to be matched is found changed,
// every narrowing is narrow()'s own again, on the selection of entry put
// back as narrow() would have put it back. A value changed on an instance
// that is neither goes unseen: the game writes an NPC's "id" only as it
// makes it.
class NarrowingByValue {
public:
    NarrowingByValue(Frames& frames, int list, int key)
        : frames_(frames), list_(list), key_(key), objects_(frames.list(list)), count_(objects_.count()) {
        // Each value's instances stay in selection order.
        for (int i = objects_.entry(0).next; i != 0; i = objects_.entry(i).next) {
            by_value_.add(objects_.entry(i).object, key, i);
        }
        by_value_.order();
        on_entry_ = objects_.push_selection(frames.selection_stack);
    }
    ~NarrowingByValue() { objects_.pop_selection(frames_.selection_stack, on_entry_); }
    NarrowingByValue(const NarrowingByValue&) = delete;
    NarrowingByValue& operator=(const NarrowingByValue&) = delete;

    // narrow(frames, list, value_equals(key, x), act) on the selection of entry.
    template <typename T = Sprite, typename Act>
    bool narrow(double x, Act&& act) {
        return narrow<T>(x, [](const T&) { return true; }, std::forward<Act>(act));
    }

    // The same narrowed further to the matches for which keep(instance)
    // holds: narrow(frames, list, value_equals(key, x) && keep, act), keep
    // asked about each match in selection order, as that narrowing asks.
    template <typename T = Sprite, typename Keep, typename Act>
    bool narrow(double x, Keep&& keep, Act&& act) {
        if (objects_.count() != count_) indexed_ = false;
        std::span<const Match> matches;
        if (indexed_) {
            matches = by_value_.holding(x);
            for (const Match& m : matches) {
                if (!unchanged(m)) indexed_ = false;
            }
        }
        if (!indexed_) {
            objects_.restore_selection(frames_.selection_stack, on_entry_);
            const auto matches = value_equals(key_, x);
            return ::narrow<T>(
                frames_, list_, [&](T& instance) { return matches(instance) && keep(instance); },
                std::forward<Act>(act));
        }
        int previous = 0;
        for (const Match& m : matches) {
            if (!keep(static_cast<T&>(*m.object))) continue;
            objects_.entry(previous).next = m.position;
            previous = m.position;
        }
        objects_.entry(previous).next = 0;
        if (previous == 0) return false;
        act();
        // The instances act was given are the likeliest to have been changed by it.
        if (objects_.count() != count_) return true;
        for (const Match& m : matches) {
            if (!unchanged(m)) indexed_ = false;
        }
        return true;
    }

    // narrow(frames, list, keep, act) on the selection of entry, for a
    // narrowing among the indexed ones that is not by the value: it costs
    // the whole selection, as narrow() does.
    template <typename T = Sprite, typename Keep, typename Act>
    bool narrow_where(Keep&& keep, Act&& act) {
        objects_.restore_selection(frames_.selection_stack, on_entry_);
        return ::narrow<T>(frames_, list_, std::forward<Keep>(keep), std::forward<Act>(act));
    }

private:
    using Match = ByValueOrder::Entry;  // its position is the selection entry
    bool unchanged(const Match& m) const {
        return objects_.entry(m.position).object == m.object && value(*m.object, key_) == m.value;
    }

    Frames& frames_;
    int list_;
    int key_;
    ObjectList& objects_;
    int count_;
    ByValueOrder by_value_;
    std::size_t on_entry_ = 0;
    bool indexed_ = true;
};

// select_where() on one list by "value `key` equals x" for many x in turn,
// each from every instance of the list whatever its selection held: a
// NarrowingByValue on the whole list, at its cost and with its rules (for
// the selection between two selections, and for changes it finds). The
// list's selection of entry comes back when this goes.
class SelectingByValue {
public:
    SelectingByValue(Frames& frames, int list, int key)
        : scope_(frames.selection_stack, frames.list(list)), by_value_(all_selected(frames, list), list, key) {}

    // select_where(frames, list, value_equals(key, x), act).
    template <typename T = Sprite, typename Act>
    bool select(double x, Act&& act) {
        return by_value_.narrow<T>(x, std::forward<Act>(act));
    }

    // The same narrowed further to the matches for which keep(instance)
    // holds: select_where(frames, list, value_equals(key, x) && keep, act).
    template <typename T = Sprite, typename Keep, typename Act>
    bool select(double x, Keep&& keep, Act&& act) {
        return by_value_.narrow<T>(x, std::forward<Keep>(keep), std::forward<Act>(act));
    }

private:
    static Frames& all_selected(Frames& frames, int list) {
        frames.list(list).select_all();
        return frames;
    }

    SelectionScope scope_;
    NarrowingByValue by_value_;
};

// fn(instance) for every instance of `list`, in list order and whatever is
// selected there, with the selection of `others` narrowed to those of its
// instances selected on entry whose value `key` equals the instance's value
// `link`, in selection order; an instance with none is passed over, and
// `others` has its selection of entry back after. The same as narrow() on
// `others` for each instance, at the cost of NarrowingByValue.
template <typename T = Sprite, typename Fn>
void each_instance_with_matches(Frames& frames, int list, int link, int others, int key, Fn&& fn) {
    NarrowingByValue matches(frames, others, key);
    each_instance<T>(frames, list, [&](T& instance) { matches.narrow<T>(value(instance, link), [&] { fn(instance); }); });
}
