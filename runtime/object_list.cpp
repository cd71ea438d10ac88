/*
 * Keeps instances in a vector and threads the current selection through it as links between entry
 * indexes, where 0 is both the header and the end of the chain. Adding and removing keep one spare
 * entry past the last and take new stamps, while selecting only rewrites links. SelectionStack
 * copies a chain out as plain indexes and links it again later; SelectedCursor remembers its
 * position so that an in-order walk need not restart at the head.
 */
#include "runtime/object_list.h"

#include <algorithm>
#include <unordered_map>

namespace object_list_cpp {

// Up to this many removals at once are each a search of the list.
constexpr std::size_t kSearchedRemovals = 8;

}  // namespace object_list_cpp

namespace object_list_cpp {

// One count for every list and both stamps, so that no two lists, and no
// list before and after a change, share a stamp.
std::uint64_t next_stamp() {
    static std::uint64_t last_stamp = 0;
    return ++last_stamp;
}

}  // namespace object_list_cpp

ObjectList::ObjectList() : entries_(2) { note_members_change(); }

void ObjectList::note_box_change() { stamp_ = object_list_cpp::next_stamp(); }

void ObjectList::note_members_change() {
    members_stamp_ = object_list_cpp::next_stamp();
    stamp_ = members_stamp_;
}

void ObjectList::add(FrameObject* instance) {
    // The spare entry is filled here, and the resize below makes the next spare.
    entries_[static_cast<std::size_t>(count_)] = ObjectListEntry{instance, 0};
    ++count_;
    entries_.resize(static_cast<std::size_t>(count_) + 1);
    note_members_change();
}

void ObjectList::add_linked(FrameObject* instance) {
    add(instance);
    const int last = count_ - 1;
    entries_[static_cast<std::size_t>(last)].next = 0;
    // In an empty list last is 1, so the header links to it and the new instance becomes the whole
    // selection.
    entries_[static_cast<std::size_t>(last - 1)].next = last;
}

bool ObjectList::remove(FrameObject* instance) {
    // The search starts at 1, past the default instance, which leaves 0 free to mean not found.
    int found = 0;
    for (int i = 1; i < count_; ++i) {
        if (entries_[static_cast<std::size_t>(i)].object == instance) {
            found = i;
            break;
        }
    }
    if (found == 0) {
        return false;
    }
    remove_entry(found);
    return true;
}

// Removing entry 2 of A, B, C, D leaves A, D, C, so no other instance has to shift. The entry
// before the old last one now ends the chain, as its link may have led to the dropped entry. When
// i is itself the last entry, the instance returned is the one removed.
FrameObject* ObjectList::remove_entry(int i) {
    const int last = count_ - 1;
    FrameObject* moved = entries_[static_cast<std::size_t>(last)].object;
    entries_[static_cast<std::size_t>(i)].object = moved;
    entries_[static_cast<std::size_t>(last - 1)].next = 0;
    --count_;
    entries_.resize(static_cast<std::size_t>(count_) + 1);
    note_members_change();
    return moved;
}

void ObjectList::remove_each(std::span<FrameObject* const> instances) {
    const auto remove_one_by_one = [&] {
        for (FrameObject* instance : instances) {
            remove(instance);
        }
    };
    // A few searches cost less than building the index below.
    if (instances.size() <= object_list_cpp::kSearchedRemovals) {
        remove_one_by_one();
        return;
    }
    // The entry of each instance to remove (0 while it is not in the list),
    // kept in step as removals move the last instance.
    std::unordered_map<FrameObject*, int> entry_of;
    entry_of.reserve(instances.size());
    for (FrameObject* instance : instances) {
        entry_of.emplace(instance, 0);
    }
    for (int i = 1; i < count_; ++i) {
        const auto it = entry_of.find(entries_[static_cast<std::size_t>(i)].object);
        if (it == entry_of.end()) {
            continue;
        }
        // The index pass has changed nothing in the list, so the fallback starts from the full
        // list.
        if (it->second != 0) {
            // An instance listed twice: the search finds its first entry each time.
            remove_one_by_one();
            return;
        }
        it->second = i;
    }
    for (FrameObject* instance : instances) {
        int& entry = entry_of[instance];
        if (entry == 0) {
            continue;
        }
        // Zeroing the index first makes an instance given twice be skipped the second time. If the
        // instance moved into the gap is also due for removal, its index must follow it: when D
        // moves from 4 to 2, its index becomes 2.
        const int i = entry;
        entry = 0;
        FrameObject* moved = remove_entry(i);
        if (const auto it = entry_of.find(moved); it != entry_of.end() && moved != instance) {
            it->second = i;
        }
    }
}

void ObjectList::reset() {
    count_ = 1;
    entries_.resize(2);
    entries_[0].next = 0;
    entries_[1] = ObjectListEntry{};
    note_members_change();
}

ObjectList& ObjectList::select_all() {
    for (int i = 0; i < count_ - 1; ++i) {
        entries_[static_cast<std::size_t>(i)].next = i + 1;
    }
    // An empty list skips the loop, and the header then ends its own chain.
    entries_[static_cast<std::size_t>(count_ - 1)].next = 0;
    return *this;
}

int ObjectList::selected_count() const {
    int n = 0;
    for (int i = entries_[0].next; i != 0; i = entries_[static_cast<std::size_t>(i)].next) {
        ++n;
    }
    return n;
}

FrameObject* ObjectList::get_nth_selected(int n) const {
    if (entries_[0].next == 0) {
        if (count_ == 1) {
            return nullptr;
        }
        const int instances = count_ - 1;
        // The second modulo brings a negative n into range: with 3 instances, -1 gives 2 and so
        // entry 3.
        const int k = ((n % instances) + instances) % instances;
        return entries_[static_cast<std::size_t>(k + 1)].object;
    }
    return entries_[static_cast<std::size_t>(nth_selected_entry(n))].object;
}

// Both callers check the header's link first, since an empty chain would make the modulo divide by
// zero.
int ObjectList::nth_selected_entry(int n) const {
    const int head = entries_[0].next;
    // Walking n links round the chain is the same as walking n modulo its length.
    if (n < 0 || n >= count_) {
        const int length = selected_count();
        n = ((n % length) + length) % length;
    }
    int i = head;
    for (; n > 0; --n) {
        i = entries_[static_cast<std::size_t>(i)].next;
        if (i == 0) {
            i = head;
        }
    }
    return i;
}

FrameObject* SelectedCursor::nth(int n) {
    const int head = list_->entries_[0].next;
    if (head == 0) {
        return list_->get_nth_selected(n);
    }
    // Without n > 0, a first call with 0 would match the initial -1 and follow a link from entry 0
    // as if it were a known position. Repeating the same n takes neither branch and reads entry_
    // again.
    if (n > 0 && n - 1 == number_) {
        entry_ = list_->entries_[static_cast<std::size_t>(entry_)].next;
        if (entry_ == 0) {
            entry_ = head;
        }
        number_ = n;
    } else if (n < 0 || n != number_) {
        entry_ = list_->nth_selected_entry(n);
        number_ = n < 0 ? -1 : n;
    }
    return list_->entries_[static_cast<std::size_t>(entry_)].object;
}

std::size_t ObjectList::push_selection(SelectionStack& stack) const { return stack.push(entries_.data(), count_); }

void ObjectList::pop_selection(SelectionStack& stack, std::size_t mark) { stack.pop(mark, entries_.data(), count_); }

void ObjectList::restore_selection(const SelectionStack& stack, std::size_t mark) {
    stack.peek(mark, entries_.data(), count_);
}

std::size_t SelectionStack::push(const ObjectListEntry* entries, int count) {
    // The slot at mark is held for the length, known only after the walk. Chain 1, 3 saved at mark
    // 10 fills slots 10 to 12 with 2, 1, 3 and moves the top to 13.
    const std::size_t mark = top_;
    std::size_t at = mark + 1;
    int length = 0;
    for (int i = entries[0].next; i > 0 && i < count && length < count; i = entries[static_cast<std::size_t>(i)].next) {
        if (at >= slots_.size()) {
            slots_.resize(std::max(slots_.size() * 2, at + 1));
        }
        slots_[at++] = i;
        ++length;
    }
    // An empty chain never enters the loop, so a full stack has to grow here for the length slot.
    if (mark >= slots_.size()) {
        slots_.resize(std::max(slots_.size() * 2, mark + 1));
    }
    slots_[mark] = length;
    top_ = at;
    return mark;
}

void SelectionStack::pop(std::size_t mark, ObjectListEntry* entries, int count) {
    if (mark >= top_) {
        return;
    }
    // Linking comes before the top is lowered because peek ignores a mark at or above top_.
    peek(mark, entries, count);
    top_ = mark;
}

void SelectionStack::peek(std::size_t mark, ObjectListEntry* entries, int count) const {
    if (mark >= top_) {
        return;
    }
    const std::size_t length = static_cast<std::size_t>(slots_[mark]);
    int previous = 0;
    for (std::size_t k = mark + 1; k <= mark + length; ++k) {
        const int i = slots_[k];
        // A skipped index leaves previous as it was, so the chain closes over it: 1, 3, 4 with
        // count 4 becomes 1, 3.
        if (i >= count) continue;
        entries[static_cast<std::size_t>(previous)].next = i;
        previous = i;
    }
    entries[static_cast<std::size_t>(previous)].next = 0;
}
