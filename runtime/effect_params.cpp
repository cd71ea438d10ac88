/*
 * Linear searches over a small table whose used slots stay contiguous, because no method here
 * frees a single slot; whole tables are taken from and returned to the object pool.
 */
#include "runtime/effect_params.h"

#include "runtime/object_pool.h"

void EffectParams::set(int key, double value) {
    for (Slot& slot : slots) {
        // Slots fill in order, so no later one holds this key and storing here makes no duplicate.
        if (slot.key == -1) {
            slot.key = key;
            slot.value = value;
            return;
        }
        if (slot.key == key) {
            slot.value = value;
            return;
        }
    }
}

double EffectParams::get(int key) const {
    for (const Slot& slot : slots) {
        if (slot.key == -1) {
            break;
        }
        if (slot.key == key) {
            return slot.value;
        }
    }
    // Also reached when all 32 slots hold other keys.
    return 0.0;
}

bool EffectParams::has(int key) const {
    for (const Slot& slot : slots) {
        if (slot.key == -1) {
            break;
        }
        if (slot.key == key) {
            return true;
        }
    }
    return false;
}

EffectParams* alloc_effect_params() { return create_in_pool<EffectParams>(); }

void free_effect_params(EffectParams* params) {
    if (params) {
        dispose_to_pool(params);
    }
}
