#pragma once
// What the menu screen tests look up: a live menu item by its id.
#include <vector>

#include "game/definitions/values/object220.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"
#include "runtime/sprite.h"
#include "tests/support/level_frame.h"

namespace menu_screen_queries {

inline Sprite* live_menu_item(Frames& frames, double id) {
    auto found = level_frame::live_instances(frames, kHudItemList, [&](const Sprite& s) {
        return value(s, kHudItemKind) == kMenuItemLive && value(s, kMenuItemId) == id;
    });
    return found.empty() ? nullptr : found.front();
}

}  // namespace menu_screen_queries
