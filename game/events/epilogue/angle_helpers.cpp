/*
 * Picks one object at random from the list's current selection and narrows the selection to it; an
 * empty selection gives null and stays empty.
 */
#include "game/events/epilogue/epilogue.h"
#include "runtime/object_list.h"
#include "runtime/random.h"

FrameObject* pick_random_instance(ObjectList& list) {
    const int count = list.selected_count();
    if (count == 0) {
        return nullptr;
    }
    const int picked = random(count);
    int i = list.entry(0).next;
    for (int n = 0; n < picked; ++n) {
        i = list.entry(i).next;
    }
    list.entry(0).next = i;
    list.entry(i).next = 0;
    return list.entry(i).object;
}
