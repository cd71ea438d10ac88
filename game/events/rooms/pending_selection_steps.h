#pragma once
// Passes over every instance of a list, whatever is selected. The Level
// tick's code is writing the same two shapes in
// game/events/level/selection_steps.h; these go when it lands.
#include "runtime/frames.h"
#include "runtime/object_list.h"
#include "runtime/sprite.h"

// fn(instance) for every instance of the list in list order; the selection
// is not touched.
template <typename T = Sprite, typename Fn>
void each_instance(Frames& frames, int list, Fn&& fn) {
    ObjectList& objects = frames.list(list);
    for (int i = 1; i <= objects.instance_count(); ++i) {
        fn(static_cast<T&>(*objects.instance(i)));
    }
}

// A for-each over the whole list in list order, with `Frames::foreach_stop`
// = 0 first and `Frames::foreach_index` = each instance's 1-based position.
template <typename T = Sprite, typename Fn>
void for_each_instance(Frames& frames, int list, Fn&& fn) {
    frames.foreach_stop = 0;
    ObjectList& objects = frames.list(list);
    for (int i = 1; i <= objects.instance_count(); ++i) {
        frames.foreach_index = i;
        fn(static_cast<T&>(*objects.instance(i)));
    }
}
