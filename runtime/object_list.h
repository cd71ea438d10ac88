#pragma once
// ObjectList: the instances of one object type (or one qualifier group),
// and the current selection that event code tests, narrows and acts on.
//
// Entry 0 is the header: its object is the list's default instance (a
// shared sprite or backdrop that makes an empty list safe to read, or
// null) and its `next` starts the selection chain. Entries 1 .. count - 1
// hold the instances in the order they joined, except that a removal moves
// the last instance into the gap. A selection is an index chain through
// the entries, so narrowing only relinks, and a saved selection is its
// chain alone: saving and restoring cost what is selected, not the list.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class FrameObject;

struct ObjectListEntry {
    FrameObject* object = nullptr;
    // Index of the next selected entry; 0 ends the chain.
    int next = 0;
};

class SelectionStack;

class ObjectList {
public:
    ObjectList();

    // Entries, header included (1 for an empty list).
    int count() const { return count_; }
    int instance_count() const { return count_ - 1; }
    bool empty() const { return count_ == 1; }
    ObjectListEntry& entry(int i) { return entries_[static_cast<std::size_t>(i)]; }
    const ObjectListEntry& entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    // The instance of entry i, 1-based.
    FrameObject* instance(int i) const { return entries_[static_cast<std::size_t>(i)].object; }

    // The first instance of the list; while the list is empty, its default
    // instance (which may be null). Not the first selected instance.
    FrameObject* first_instance() const { return entries_[count_ > 1 ? 1 : 0].object; }
    // The first instance of the current selection; null when nothing is selected.
    FrameObject* first_selected() const {
        const int i = entries_[0].next;
        return i == 0 ? nullptr : entries_[static_cast<std::size_t>(i)].object;
    }
    FrameObject* default_instance() const { return entries_[0].object; }
    void set_default_instance(FrameObject* instance) { entries_[0].object = instance; }

    // Appends an entry {instance, 0}; links nothing.
    void add(FrameObject* instance);
    // Appends the instance and links it after the previous last entry, so a
    // selection that reached the end now includes it.
    void add_linked(FrameObject* instance);
    // Removes the instance's entry, moving the last instance into the gap;
    // a list that does not hold the instance is left unchanged. The
    // selection chain is not kept consistent: event code reselects.
    bool remove(FrameObject* instance);
    // Removes the instances in turn, each exactly as remove would, in time
    // linear in the list and the instances together rather than in their
    // product: the removals of a whole destroy pass.
    void remove_each(std::span<FrameObject* const> instances);
    // Header only, selection empty; the default instance stays.
    void reset();
    // Numbers that are never the same for two lists or for one list before
    // and after a change: what was worked out from the list at one stamp
    // still holds while the stamp is the same. `members_stamp` moves on when
    // an instance joins or leaves the list, `stamp` also when the collision
    // box of one of its instances changes (`note_box_change`).
    std::uint64_t stamp() const { return stamp_; }
    std::uint64_t members_stamp() const { return members_stamp_; }
    void note_box_change();

    // Every instance selected, in list order; returns the list.
    ObjectList& select_all();
    // Nothing selected.
    void select_none() { entries_[0].next = 0; }
    // True when the selection chain holds at least one entry.
    bool has_selection() const { return entries_[0].next != 0; }
    // The number of instances in the current selection.
    int selected_count() const;
    // The n-th (from 0) selected instance, counting round the selection;
    // with nothing selected, instance (n mod instance count) + 1 of the
    // whole list; null when the list has no instance.
    FrameObject* get_nth_selected(int n) const;

    // Saves the selection chain on the stack; returns where the save starts.
    std::size_t push_selection(SelectionStack& stack) const;
    // Links the saved chain again, leaving out any entry that no longer
    // holds an instance, and lowers the stack to the mark. The instances
    // stay where they are: a removal while the save was held does not bring
    // the removed instance back.
    void pop_selection(SelectionStack& stack, std::size_t mark);
    // Links the saved chain again as pop_selection does but leaves the save
    // on the stack, for a pass that starts several narrowings from the one
    // selection it saved on entry.
    void restore_selection(const SelectionStack& stack, std::size_t mark);

private:
    friend class SelectedCursor;
    // The entry get_nth_selected(n) reads, for a list with a selection.
    int nth_selected_entry(int n) const;
    // Moves the last instance into entry i, drops the last entry and
    // returns the instance moved.
    FrameObject* remove_entry(int i);

    // Always count_ + 1 entries: the spare one past the last is part of a
    // saved selection.
    std::vector<ObjectListEntry> entries_;
    int count_ = 1;
    void note_members_change();

    std::uint64_t stamp_ = 0;
    std::uint64_t members_stamp_ = 0;
};

// The selected instances of one list as get_nth_selected numbers them, for
// loops that take them in order: instance n + 1 after instance n costs one
// link (round to the first after the last), so a walk of any length is
// linear, not a walk from the head for each n. Any other n is found as
// get_nth_selected finds it. The list must outlive the cursor and its
// selection stay unchanged while the cursor is used.
class SelectedCursor {
public:
    explicit SelectedCursor(const ObjectList& list) : list_(&list) {}
    // list.get_nth_selected(n).
    FrameObject* nth(int n);

private:
    const ObjectList* list_;
    int number_ = -1;  // the n of entry_; -1 before the first
    int entry_ = 0;
};

// Saved selections, nested last in, first out: each save is the length of
// its chain and then the chain's entry indexes in order. Saves are
// addressed by offset, so growing the storage never invalidates a save in
// progress.
class SelectionStack {
public:
    static constexpr std::size_t kInitialCapacity = 4096;

    SelectionStack() { slots_.resize(kInitialCapacity); }

    std::size_t top() const { return top_; }
    std::size_t capacity() const { return slots_.size(); }

    // Saves the chain that starts at entries[0] through the `count`
    // entries (a chain that leaves them, or longer than they are, is cut
    // there); returns where the save starts.
    std::size_t push(const ObjectListEntry* entries, int count);
    // Links the chain saved at mark through the `count` entries again, the
    // indexes no longer below count left out, and lowers the top to mark.
    // A mark that is not a live save (restored twice, or out of order)
    // links nothing.
    void pop(std::size_t mark, ObjectListEntry* entries, int count);
    // The same linking without lowering the top.
    void peek(std::size_t mark, ObjectListEntry* entries, int count) const;

private:
    std::vector<int> slots_;
    std::size_t top_ = 0;
};

// Saves a list's selection when made and restores it when it goes out of
// scope: the event idiom around every narrowing and every nested pass.
class SelectionScope {
public:
    SelectionScope(SelectionStack& stack, ObjectList& list)
        : stack_(stack), list_(list), mark_(list.push_selection(stack)) {}
    ~SelectionScope() { list_.pop_selection(stack_, mark_); }
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;

private:
    SelectionStack& stack_;
    ObjectList& list_;
    std::size_t mark_;
};

// Walks a selection chain and can unlink the entry just visited:
//   for (SelectionIterator it(list); !it.done(); it.advance()) {
//       if (...) it.unlink_current();
//   }
// The next entry is read from the visited entry's own link after the visit,
// which unlinking leaves intact.
class SelectionIterator {
public:
    explicit SelectionIterator(ObjectList& list) : list_(list), next_(list.entry(0).next) {}

    bool done() const { return next_ == 0; }
    FrameObject* current() const { return list_.entry(next_).object; }
    // 1-based position of the entry being visited among those visited.
    int position() const { return count_ + 1; }
    void unlink_current() {
        list_.entry(kept_).next = list_.entry(next_).next;
        keep_ = false;
    }
    void advance() {
        ++count_;
        if (keep_) {
            kept_ = next_;
        }
        next_ = list_.entry(next_).next;
        keep_ = true;
    }

private:
    ObjectList& list_;
    int next_;
    int kept_ = 0;
    bool keep_ = true;
    int count_ = 0;
};

// Narrows the selection to the instances for which keep(instance) is true,
// in selection order; returns how many remain. T is the kind the caller
// knows the list to hold.
template <typename T = FrameObject, typename Predicate>
int keep_if(ObjectList& list, Predicate&& keep) {
    int kept = 0;
    for (SelectionIterator it(list); !it.done(); it.advance()) {
        if (keep(static_cast<T&>(*it.current()))) {
            ++kept;
        } else {
            it.unlink_current();
        }
    }
    return kept;
}
