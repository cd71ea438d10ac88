/*
 * Makes an instance's string and Value groups on first write and returns them to their pools when
 * the block is destroyed. The block owns its groups through plain pointers, where null means not
 * yet written.
 */
#include "runtime/alterables.h"

#include "runtime/object_pool.h"

Alterables::~Alterables() {
    for (Strings* group : strings) {
        if (group) {
            dispose_to_pool(group);
        }
    }
    for (Cells* group : cells) {
        if (group) {
            dispose_to_pool(group);
        }
    }
}

std::string& Alterables::string_for_writing(int k) {
    // A reference to the pointer, so that a new group is stored in the block. Index 19 gives group
    // 2, item 3; k must be 0 to 63.
    Strings*& group = strings[static_cast<std::size_t>(k / kGroupSize)];
    if (!group) {
        group = create_in_pool<Strings>();
    }
    return group->items[static_cast<std::size_t>(k % kGroupSize)];
}

Value& Alterables::cell_for_writing(int k) {
    Cells*& group = cells[static_cast<std::size_t>(k / kGroupSize)];
    if (!group) {
        group = create_in_pool<Cells>();
    }
    return group->items[static_cast<std::size_t>(k % kGroupSize)];
}

const std::string& Alterables::empty_string() {
    // One shared object serves every unwritten read, so a returned reference outlives the block.
    static const std::string empty;
    return empty;
}

const Value& Alterables::empty_cell() {
    static const Value empty;
    return empty;
}

Alterables* allocate_alterables() { return create_in_pool<Alterables>(); }

void release_alterables(Alterables* block) {
    if (block) {
        dispose_to_pool(block);
    }
}
