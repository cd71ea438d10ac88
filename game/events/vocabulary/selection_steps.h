#pragma once
// The shapes in which event steps walk object lists, each written once:
// a narrowing step (save, keep what passes, act when anything remains,
// restore), the same from the whole list, a for-each over a whole list in
// list order, and a plain pass over every instance of a list.
#include <utility>

#include "runtime/frames.h"
#include "runtime/object_list.h"
#include "runtime/sprite.h"

// Saves the list's selection, keeps the selected instances for which
// keep(instance) holds and, when any remain, runs act() on that narrowed
// selection; the saved selection comes back in every case. Returns whether
// anything remained. T is the kind the caller knows the list to hold.
template <typename T = Sprite, typename Keep, typename Act>
bool narrow(Frames& frames, int list, Keep&& keep, Act&& act) {
    SelectionScope scope = frames.save_selection(list);
    if (keep_if<T>(frames.list(list), std::forward<Keep>(keep)) == 0) {
        return false;
    }
    act();
    return true;
}

// fn(instance) for each selected instance of the list, in selection order.
template <typename T = Sprite, typename Fn>
void each_selected(ObjectList& objects, Fn&& fn) {
    for (SelectionIterator it(objects); !it.done(); it.advance()) {
        fn(static_cast<T&>(*it.current()));
    }
}

// The same, with fn(instance) for each instance that remains, in
// selection order.
template <typename T = Sprite, typename Keep, typename Fn>
bool narrow_each(Frames& frames, int list, Keep&& keep, Fn&& fn) {
    ObjectList& objects = frames.list(list);
    return narrow<T>(frames, list, std::forward<Keep>(keep), [&] { each_selected<T>(objects, fn); });
}

// A narrowing step that starts from the whole list, whatever its selection
// held: every instance for which keep(instance) holds is kept, act() runs
// when any is, and the saved selection comes back.
template <typename T = Sprite, typename Keep, typename Act>
bool select_where(Frames& frames, int list, Keep&& keep, Act&& act) {
    SelectionScope scope = frames.save_selection(list);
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

// A for-each over the instances that a narrowing step keeps:
// `Frames::foreach_stop` = 0, then `Frames::foreach_index` = 1, 2, ... and
// fn(instance) for each, in selection order.
template <typename T = Sprite, typename Keep, typename Fn>
bool narrow_for_each(Frames& frames, int list, Keep&& keep, Fn&& fn) {
    ObjectList& objects = frames.list(list);
    return narrow<T>(frames, list, std::forward<Keep>(keep), [&] { for_each_selected<T>(frames, objects, fn); });
}

// fn(instance) for every instance of the list in list order, whatever is
// selected; the selection is not touched.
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
