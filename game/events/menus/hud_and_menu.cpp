// Frame "Level"'s root of the HUD, the dialogue box and the pause menu:
// the counters it keeps, the reference object on the view's top-left
// corner, the HUD groups, and the pause menu while one is open.
#include <algorithm>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"

namespace hud_and_menu_cpp {

// The mouse drags the texts marked 1 while input code 3 is held.
constexpr int kDragCode = 3;
constexpr double kDraggedText = 1;
constexpr double kMenuClosed = -1;
constexpr double kToolLimit = 1;

// The HUD groups in the order the root runs them, each under its flag.
struct HudGroup {
    LevelFlag flag;
    void (*group)(Frames& frames);
};
constexpr HudGroup kHudGroups[] = {
    {LevelFlag::kHud115, update_hud},
    {LevelFlag::kHud116, update_boss_bar_items},
    {LevelFlag::kHud118, update_hud_item_lists},
    {LevelFlag::kHud119, update_hud_hints},
};


constexpr StoreKey kMapBounds[] = {kMapX1, kMapX2, kMapY1, kMapY2};

}  // namespace hud_and_menu_cpp

void update_hud_and_menu(Frames& frames) {
    using namespace hud_and_menu_cpp;
    const Store work = working(frames);
    Sprite& ref = reference_object(frames);
    if (value(ref, kReferenceClockHold) > 0.0) add_value(ref, kReferenceClockHold, -1);
    if (is_key_down(kDragCode)) {
        each_instance(frames, kTextList, [&](Sprite& text) {
            if (value(text, kTextId) == kDraggedText) text.set_position(frames.get_mouse_x(), frames.get_mouse_y());
        });
    }
    Sprite& input = input_helper(frames);
    if (value(input, kInputHelperLock) > 0.0) add_value(input, kInputHelperLock, -sixtieths());
    set_global(frames, kGlobalDialogueEvent, 0);
    // The dialogue box's flag and the letters' flag follow whether any exist.
    set_flag(frames, LevelFlag::kDialogueBox, frames.list(kTextList).instance_count() > 0);
    set_flag(frames, LevelFlag::kLetters, frames.list(type_list("Object163")).instance_count() > 0);
    const Sprite& left = screen_border(frames, ScreenBorder::kLeft);
    const Sprite& top = screen_border(frames, ScreenBorder::kTop);
    ref.set_position(left.exact_x + left.get_scaled_width(), top.exact_y + top.get_scaled_height());
    Sprite& overlay = first_sprite(frames, kOverlay141List);
    set_value(overlay, kOverlayTool, std::min(value(overlay, kOverlayTool), kToolLimit));
    for (const HudGroup& g : kHudGroups) {
        if (flag(frames, g.flag)) g.group(frames);
    }
    work.remove(kBulletChoiceMade);
    if (global(frames, kGlobalPause) == kMenuClosed) close_pause_screen(frames);
    if (global(frames, kGlobalRoomStarted) == 0.0) {
        for (StoreKey key : kMapBounds) work.remove(key);
    }
    if (global(frames, kGlobalPause) > 0.0) update_pause_menu(frames);
    if (!work.has(kNewPause) && work.has(kTransition1)) release_transition(frames);
}
