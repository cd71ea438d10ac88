// The head of frame "Level"'s HUD group: what it decides and places itself
// each tick, and which HUD piece it hands each element to. Pieces make
// their items in a room's first tick (global value 31 is 0) and lay them
// out afterwards.
#include <cmath>
#include <string>

#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "game/events/menus/menus.h"
#include "game/events/vocabulary/vocabulary.h"

namespace hud_head_cpp {

constexpr double kTopLeftHudStartY = 54;
constexpr double kTopLeftHudStartY2 = -82;
constexpr double kSceneBars = 60;
constexpr double kSceneBarsX = 640;
constexpr double kPartyFaces = 40;
constexpr double kPartyFaceFrames = 41;
constexpr double kPowerupItem = 15;
constexpr double kMenuClosed = -1;

bool any_of_kind(Frames& frames, double kind) {
    return first_instance_where(frames, kHudItemList,
                                [&](const FrameObject& o) { return value(o, kHudItemKind) == kind; }) != nullptr;
}

// In a room's first tick and in the tick after a menu closes: the marker
// over the player when exactly one stack slot in use holds the item.
void check_stack_slots(Frames& frames) {
    const Store work = working(frames);
    if (global(frames, kGlobalRoomStarted) == 0.0) work.insert(kCheckPowerup, 0);
    if (global(frames, kGlobalPause) == kMenuClosed) work.insert(kCheckPowerup, 0);
    if (!work.has(kCheckPowerup)) return;
    work.remove(kCheckPowerup);
    set_global(frames, kGlobalScratch11, 0);
    call_refresh_stack_slots(frames, kPowerupItem);
    if (global(frames, kGlobalScratch11) != 1.0) return;
    set_global(frames, kGlobalScratch11, 0);
    check_powerup_hint(frames);
}

}  // namespace hud_head_cpp

void update_hud(Frames& frames) {
    using namespace hud_head_cpp;
    const Store work = working(frames);
    const Store p = progress(frames);
    const bool first_tick = global(frames, kGlobalRoomStarted) == 0.0;
    const Sprite& ref = reference_object(frames);
    if (first_tick) create_letterbox_bars(frames);
    if (any_of_kind(frames, kSceneBars)) {
        each_instance(frames, kHudItemList, [&](Sprite& bar) {
            if (value(bar, kHudItemKind) == kSceneBars) bar.set_x(ref.x + kSceneBarsX);
        });
        update_letterbox_bars(frames);
    }
    if (first_tick) create_topleft_hud(frames);
    create_hud_menu_items(frames);
    if (!work.has(kTopLeftHudY)) {
        work.insert(kTopLeftHudY, kTopLeftHudStartY);
        work.insert(kTopLeftHudY2, kTopLeftHudStartY2);
        init_topleft_hud_keys(frames);
    }
    if (work.has(kTopLeftHudY)) update_topleft_hud(frames);
    if (p.has(kStackSlots)) update_stack_slot_hud(frames);
    if (work.has(kStopText)) {
        work.add(kStopText, sixtieths());
        close_all_texts(frames);
    }
    const std::string party = p.text(kParty);
    if (!p.has(kPartyCheck)) p.insert_text(kPartyCheck, party);
    if (party != p.text(kPartyCheck)) {
        each_instance(frames, kHudItemList, [](Sprite& face) {
            const double kind = value(face, kHudItemKind);
            if (kind == kPartyFaces || kind == kPartyFaceFrames) face.destroy();
        });
    }
    if (p.has(kPartyCheck)) p.set_text(kPartyCheck, party);
    if (p.has(kMurderRate)) {
        p.set(kMurderRate, std::trunc(p.number(kMurderRate)));
        set_global(frames, kGlobalCounter, 0);
    }
    if (work.has(kMoonTime) && first_tick) work.remove(kMoonTime4);
    if (global(frames, kGlobalPause) == 0.0) place_player_meters(frames);
    check_stack_slots(frames);
}
