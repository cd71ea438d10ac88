// Frame "Level"'s root of the HUD, the dialogue box and the pause menu:
// the counters it keeps, the dialogue steps, the reference object on the
// view's top-left corner, the HUD groups, the item notices and the
// ammunition choice, the pause menu while one is open, the cutscene's HUD
// and the pieces that stay on the view.
#include <algorithm>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object138.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object256.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/menus/menus.h"
#include "game/events/rooms/rooms.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/text_holder.h"

namespace hud_and_menu_cpp {

// The mouse drags the texts marked 1 while input code 3 is held.
constexpr int kDragCode = 3;
constexpr double kDraggedText = 1;
constexpr double kMenuClosed = -1;
constexpr double kToolLimit = 1;

// The HUD groups in the order the root runs them, each under its flag. The
// help group's flag starts off, and stays off unless something turns it on.
struct HudGroup {
    LevelFlag flag;
    void (*group)(Frames& frames);
};
constexpr HudGroup kHudGroups[] = {
    {LevelFlag::kHud115, update_hud},
    {LevelFlag::kHud116, update_boss_bar_items},
    {LevelFlag::kHud117, update_help_group},
    {LevelFlag::kHud118, update_hud_item_lists},
    {LevelFlag::kHud119, update_hud_hints},
};

// The key-item notices stand centred, the second line below the first.
struct HeldNotice {
    double tag;
    double above_centre;
};
constexpr HeldNotice kHeldNotices[] = {{-35012, 104}, {-35013, 160}};

// The ammunition choice is the gun's, outside scenes and the demo build.
constexpr double kToolWithAmmunition = 0;
constexpr double kSceneEnded = 0;
constexpr double kSceneLeft = -1;

// The one-line notice: centred near the top, emptied after 500 ticks.
constexpr double kNoticeHalfWidth = 640;
constexpr double kNoticeY = 16;
constexpr double kNoticeLife = 500;

// Effects that stay on the view.
constexpr double kViewRightEffect = 561;
constexpr double kViewEffect = 562;
constexpr double kViewRightX = 640;

void place_item_notices(Frames& frames) {
    for (const HeldNotice& n : kHeldNotices) {
        select_where(frames, kTextList, value_equals(kTextId, n.tag), [&] {
            each_selected(frames.list(kTextList), [&](Sprite& notice) {
                set_value(notice, kTextViewX,
                          global(frames, kGlobalPlayWidth) * 0.5 - value(notice, kTextWidest) * 0.5);
                set_value(notice, kTextViewY, global(frames, kGlobalPlayHeight) * 0.5 - n.above_centre);
            });
            hold_item_notices(frames);
        });
    }
}

// In the tick a scene is found ended the camera keeps its place twice over
// and the HUD comes back once; while a scene runs the HUD stays hidden.
void follow_scene(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (value(player, kMotherCutscene) == kSceneEnded) {
        set_value(player, kMotherCutscene, kSceneLeft);
        Sprite& view = camera(frames);
        set_value(view, kScrollX, view.exact_x);
        set_value(view, kScrollGoX, view.exact_x);
        set_value(view, kScrollY, view.exact_y);
        set_value(view, kScrollGoY, view.exact_y);
        show_hud_after_cutscene(frames);
    }
    if (value(player, kMotherCutscene) == kInCutscene) hide_hud_for_cutscene(frames);
}

void update_notice_line(Frames& frames, const Sprite& ref) {
    TextHolder& notice = notice_text(frames);
    notice.set_position(ref.exact_x + global(frames, kGlobalPlayWidth) * 0.5 - kNoticeHalfWidth, ref.exact_y + kNoticeY);
    if (notice.text.empty()) return;
    add_value(notice, kNoticeAge, sixtieths());
    if (value(notice, kNoticeAge) < kNoticeLife) return;
    notice.text.clear();
    set_value(notice, kNoticeAge, 0);
}

void place_view_pieces(Frames& frames, const Sprite& ref) {
    each_instance(frames, kViewPieceList, [&](Sprite& piece) {
        if (value(piece, kViewPieceKind) < 0.0) return;
        piece.set_position(ref.exact_x + round_half_up(value(piece, kViewPieceX)),
                           ref.exact_y + round_half_up(value(piece, kViewPieceY)));
    });
    each_instance(frames, kEffectsList, [&](Sprite& effect) {
        const double kind = value(effect, kEffectsCutscene);
        if (kind == kViewRightEffect) effect.set_position(ref.exact_x + kViewRightX, ref.exact_y);
        if (kind == kViewEffect) effect.set_position(ref.exact_x, ref.exact_y);
    });
    each_instance<FrameObject>(frames, type_list("Object266"),
                               [&](FrameObject& cover) { cover.set_position(ref.exact_x, ref.exact_y); });
}

}  // namespace hud_and_menu_cpp

void update_hud_and_menu(Frames& frames) {
    using namespace hud_and_menu_cpp;
    const Store work = working(frames);
    Sprite& ref = reference_object(frames);
    if (value(ref, kReferenceClockHold) > 0) add_value(ref, kReferenceClockHold, -1);
    if (is_key_down(kDragCode)) {
        each_instance(frames, kTextList, [&](Sprite& text) {
            if (value(text, kTextId) == kDraggedText) text.set_position(frames.get_mouse_x(), frames.get_mouse_y());
        });
    }
    update_level_dialogue_steps(frames);
    const Sprite& left = screen_border(frames, ScreenBorder::kLeft);
    const Sprite& top = screen_border(frames, ScreenBorder::kTop);
    ref.set_position(left.exact_x + left.get_scaled_width(), top.exact_y + top.get_scaled_height());
    Sprite& overlay = first_sprite(frames, kOverlay141List);
    set_value(overlay, kOverlayTool, std::min(value(overlay, kOverlayTool), kToolLimit));
    for (const HudGroup& g : kHudGroups) {
        if (flag(frames, g.flag)) g.group(frames);
    }
    show_powerup_notice(frames);
    if (work.has(kGotStuffs)) open_gotstuffs_screen(frames);
    place_item_notices(frames);
    work.remove(kBulletChoiceMade);
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherCharacter) == kToolWithAmmunition && value(player, kMotherCutscene) != kInCutscene &&
        global(frames, kGlobalBuildSwitch) == kFullGameBuild) {
        choose_next_bullet(frames);
    }
    if (global(frames, kGlobalPause) == kMenuClosed) close_pause_screen(frames);
    if (room_entry(frames)) clear_map_window_keys(frames);
    if (global(frames, kGlobalPause) > 0) update_pause_menu(frames);
    if (!work.has(kNewPause) && work.has(kTransition1)) release_transition(frames);
    follow_scene(frames);
    update_notice_line(frames, ref);
    place_view_pieces(frames, ref);
}
