#pragma once
// What the menu screen tests look up: the live instances of a list that
// pass a test, and a live menu item by its id.
#include <vector>

#include "game/definitions/values/object220.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"
#include "runtime/sprite.h"

namespace menu_screen_queries {

template <typename Keep>
std::vector<Sprite*> live_instances(Frames& frames, int list, Keep&& keep) {
    std::vector<Sprite*> out;
    each_instance(frames, list, [&](Sprite& s) {
        if (!is_destroyed(s) && keep(s)) out.push_back(&s);
    });
    return out;
}

inline Sprite* live_menu_item(Frames& frames, double id) {
    auto found = live_instances(frames, kHudItemList, [&](const Sprite& s) {
        return value(s, kHudItemKind) == kMenuItemLive && value(s, kMenuItemId) == id;
    });
    return found.empty() ? nullptr : found.front();
}

}  // namespace menu_screen_queries
