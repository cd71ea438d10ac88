#include "runtime/alterables.h"

#include "runtime/object_pool.h"

Alterables* allocate_alterables() { return create_in_pool<Alterables>(); }

void release_alterables(Alterables* block) {
    if (block) {
        dispose_to_pool(block);
    }
}
