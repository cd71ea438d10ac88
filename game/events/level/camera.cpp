/*
 * Turns the player's position into a map cell, camera limits, a camera position and finally a
 * scroll request, with update_camera_and_minimap running the steps in order. A change of cell can
 * open a gate in scratch global 37, under which the zone tokens rebuild the limits. follow_player
 * then eases the camera towards its target inside those limits, and a forced or sliding position
 * can move it afterwards. The steps share state through values on the camera sprite and the level
 * controller, so each depends on what earlier ones wrote. Bobbing and shake are added to the
 * scroll request, not to the camera sprite, so they do not feed back into the easing.
 */
#include <cmath>
#include <limits>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object103.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object217.h"
#include "game/definitions/values/object218.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object259.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/arrays.h"
#include "game/events/vocabulary/map_cells.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace camera_cpp {

// The player's feet are this far below the point the camera follows.
constexpr double kPlayerEyeLift = 48;
// The margin that scaling by height adds left and right of the limits.
constexpr double kHeightScalingMargin = 160;

Sprite& cam(Frames& frames) { return camera(frames); }
double cv(Frames& frames, int k) { return value(camera(frames), k); }
void set_cv(Frames& frames, int k, double x) { set_value(camera(frames), k, x); }



// Stays true from the moment compute_map_cell stores a new cell until update_camera_zones copies
// it into the last-cell value, so tests that depend on it must come before that copy.
bool cell_changed(Frames& frames) {
    const Sprite& controller = level_controller(frames);
    return value_cell(controller, kLevelControllerMapCell).not_equals_double(value(controller, kLevelControllerLastCell));
}


// Runs fn for zone tokens 1 to count - 1 of the level controller's string
// 4, in order, with each token and its index in `Frames::foreach_index`;
// fn may end the loop by setting `Frames::foreach_stop`. One cursor reads
// the tokens, so a list of any length is read once, not from its start
// for each token.
void for_each_zone_token(Frames& frames, void (*fn)(Frames&, const std::string&)) {
    const std::string& cells = string(level_controller(frames), kLevelControllerStrCells);
    // The count is taken once, so fn must not change string 4 during the loop.
    const int count = count_tokens(cells, token_delimiter);
    TokenCursor tokens(cells, token_delimiter);
    // The stop flag is shared through frames, so a stop left by an earlier loop has to be cleared
    // here, and fn must not start a loop of its own.
    frames.foreach_stop = 0;
    for (int n = 1; n <= count - 1 && frames.foreach_stop == 0; ++n) {
        frames.foreach_index = n;
        fn(frames, tokens.token(n));
    }
}

// Works in single precision and keeps the fraction, so a size of 405 gives 202.5.
double half(double size) { return static_cast<float>(size) / 2.0f; }

// Scaling mode 0 gives a margin of 160 and mode 1 gives 0.
double horizontal_margin(Frames& frames) { return (1 - global(frames, kGlobalScalingMode)) * kHeightScalingMargin; }

// Bobbing: "yoff" follows a sine of "modevar" degrees while "mode" is 1.
void update_bobbing(Frames& frames) {
    if (cv(frames, kScrollMode) == 0.0) {
        set_cv(frames, kScrollYOff, 0);
    }
    // Modes other than 0 and 1 leave the offset as it was.
    if (cv(frames, kScrollMode) == 1.0) {
        set_cv(frames, kScrollModeVar, cv(frames, kScrollModeVar) + 120 * frame_delta);
        const double phase = cv(frames, kScrollModeVar);
        set_cv(frames, kScrollYOff, 6 * sin_degrees(phase));
        // Subtracting 360 instead of resetting to 0 keeps the overshoot, so 361 degrees carry on
        // as 1 and the sine has no jump.
        if (cv(frames, kScrollModeVar) >= 360) set_cv(frames, kScrollModeVar, cv(frames, kScrollModeVar) - 360);
    }
}

void request_view(Frames& frames) {
    const Sprite& c = cam(frames);
    frames.set_scroll_x(c.exact_x);
    frames.set_scroll_y(c.exact_y + value(c, kScrollYOff));
    // The shake offset is left out during a pause, so the picture stands still even if a shake was
    // under way.
    if (!working(frames).has(kNewPause) && !game_paused(frames)) {
        frames.set_scroll_y(c.exact_y + value(c, kScrollYOff) + value(c, kScrollShakeRandY));
    }
}

// The offsets that every room starts without.
constexpr int kRoomStartCleared[] = {kScrollXOff, kScrollYOff, kScrollXOffRobin, kScrollYOffRobin, kScrollNoNewX,
                                     kScrollNoNewY};

}  // namespace camera_cpp

// Numbers the view-sized cells from 1, row by row: column 2 of row 1 gives 2 + kMapCellsPerRow +
// 1. The row is taken from the eye point, 48 above the feet, so it agrees with the point the
// camera follows.
int map_cell_at(Frames& frames, double x, double y) {
    using namespace camera_cpp;
    const int column = double_to_int(event_div_single(x, global(frames, kGlobalViewWidth)));
    const int row = double_to_int(event_div_single(y - kPlayerEyeLift, global(frames, kGlobalViewHeight)));
    return column + row * kMapCellsPerRow + 1;
}

void compute_map_cell(Frames& frames) {
    const Sprite& player = player_controller(frames);
    value_cell(level_controller(frames), kLevelControllerMapCell).set_number(map_cell_at(frames, player.exact_x, player.exact_y));
}

void mark_minimap_cell(Frames& frames) {
    using namespace camera_cpp;
    if (cv(frames, kScrollSkipRoom) != 0.0 || cv(frames, kScrollSkipRoom3) != 0.0 || player_in_cutscene(frames)) return;
    mark_level_map_cell(frames);
}

// The order matters: limits come before following, and forced or sliding positions come after it
// so that they win. The view is requested once the camera has its final position for this call.
void update_camera_and_minimap(Frames& frames) {
    using namespace camera_cpp;
    if (room_entry(frames)) {
        compute_map_cell(frames);
        // Cells inside the room are numbered from 1, so -1 makes cell_changed true and the zone
        // limits are looked at on entry even if the new cell has the same number as the old one.
        set_value(level_controller(frames), kLevelControllerLastCell, -1);
        for (int k : kRoomStartCleared) set_cv(frames, k, 0);
        mark_minimap_cell(frames);
    }
    update_camera_zones(frames);
    if (value(reference_object(frames), kReferenceCameraHeld) == 0.0) follow_player(frames);
    if (room_entry(frames)) {
        call_routine(frames, kSnapCameraIntoLimits);
    }
    update_bobbing(frames);
    apply_forced_camera_position(frames);
    // The held value picks who moves the camera: 0 lets follow_player do it, 1 lets slide_camera
    // do it, and with other values neither runs.
    if (value(reference_object(frames), kReferenceCameraHeld) == 1.0) slide_camera(frames);
    request_view(frames);
    // Runs after request_view, so the shake offset computed here is first shown by the next
    // request.
    update_camera_shake(frames);
    // The skip lasts for one pass; whoever wants a longer one has to set it again.
    set_cv(frames, kScrollSkipRoom, 0);
}

void update_camera_zones(Frames& frames) {
    using namespace camera_cpp;
    if (global(frames, kGlobalRoomStarted) > 0) compute_map_cell(frames);
    // Scratch 11 set to 1 means that a cutscene keeps this cell from being marked on the map.
    // Outside room entry, a nonzero kScrollSkipRoom2 lifts that block.
    set_global(frames, kGlobalScratch11, 0);
    if (player_in_cutscene(frames) && (cv(frames, kScrollSkipRoom2) == 0.0 || room_entry(frames))) {
        set_global(frames, kGlobalScratch11, 1);
    }
    if (cell_changed(frames) && cv(frames, kScrollSkipRoom) == 0.0 && cv(frames, kScrollSkipRoom3) == 0.0 &&
        global(frames, kGlobalScratch11) == 0.0) {
        mark_level_map_cell(frames);
    }
    if (cell_changed(frames) && cv(frames, kScrollSkipRoom) == 0.0 && cv(frames, kScrollNoSideCheck) == 0.0) {
        // The gate is closed before the check, which can only open it. If this block is skipped,
        // the gate keeps its earlier value.
        set_global(frames, kGlobalScratch37, 0);
        check_camera_zone(frames);
    }
    // This test does not depend on a cell change, so while the gate is 1 the limits are rebuilt
    // from the player's cell on each call. apply_camera_zone must run first, because it sets the
    // zone and the starting limits that limit_camera widens.
    if (global(frames, kGlobalScratch37) == 1.0) {
        for_each_zone_token(frames, apply_camera_zone);
        limit_camera(frames);
    }
    if (cell_changed(frames)) {
        Sprite& controller = level_controller(frames);
        // The copy is made even when the skip flags held back the marking or the zone check, so a
        // change seen during a skip is not handled later.
        set_value(controller, kLevelControllerLastCell, value_cell(controller, kLevelControllerMapCell).number_field());
        // Lower edge of the view when the camera is at its bottom limit. With a play height of 480
        // and a limit of 1000 it is 1240, and a player whose eye point is at or below that does
        // not enter the map cell.
        const double view_bottom = static_cast<float>(global(frames, kGlobalPlayHeight)) * 0.5 + cv(frames, kScrollBottom);
        if (view_bottom > player_y(frames) - kPlayerEyeLift) enter_map_cell(frames);
    }
}

// On the map, the gate opens if the layout holds equal values at the stored map position and at
// the current one. The stored position is still the previous one, since enter_map_cell updates it
// later in the same call. Off the map, or on room entry, the gate opens without a comparison.
void check_camera_zone(Frames& frames) {
    using namespace camera_cpp;
    const Sprite& controller = level_controller(frames);
    if (value(controller, kLevelControllerOnMap) == 1.0) {
        const Array* zones = first_array(frames, kMapLayoutList);
        const MapPosition p = level_map_position(frames);
        const Value& here = array_cell(zones, double_to_int(value(controller, kLevelControllerMapX)),
                                 double_to_int(value(controller, kLevelControllerMapY)));
        if (here.equals(array_cell(zones, p.x, p.y))) set_global(frames, kGlobalScratch37, 1);
    }
    if (value(controller, kLevelControllerOnMap) == 0.0 || room_entry(frames)) {
        set_global(frames, kGlobalScratch37, 1);
    }
}

// Widens the limits with the zone's other cells, then cuts them back so that the view stays within
// the frame, apart from the margin. With a frame 1920 wide and a view 640 wide, the horizontal
// limits are 320 to 1600 in scaling mode 1 and 160 to 1760 in mode 0.
void limit_camera(Frames& frames) {
    using namespace camera_cpp;
    // The tokens are read in one pass and a cell counts only if it touches the limits reached so
    // far, so their order in the string affects the result.
    if (cv(frames, kScrollSkipRoom) == 0.0) for_each_zone_token(frames, extend_camera_zone);
    const double margin = horizontal_margin(frames);
    const double right_most = frames.frame_width - half(global(frames, kGlobalViewWidth)) + margin;
    const double left_most = half(global(frames, kGlobalViewWidth)) - margin;
    const double bottom_most = frames.frame_height - half(global(frames, kGlobalViewHeight));
    const double top_most = half(global(frames, kGlobalViewHeight));
    if (cv(frames, kScrollRight) > right_most) set_cv(frames, kScrollRight, right_most);
    if (cv(frames, kScrollLeft) < left_most) set_cv(frames, kScrollLeft, left_most);
    if (cv(frames, kScrollBottom) > bottom_most) set_cv(frames, kScrollBottom, bottom_most);
    if (cv(frames, kScrollTop) < top_most) set_cv(frames, kScrollTop, top_most);
}

void enter_map_cell(Frames& frames) {
    using namespace camera_cpp;
    Sprite& controller = level_controller(frames);
    if (value(controller, kLevelControllerOnMap) == 1.0) {
        const Sprite& player = player_controller(frames);
        const Array* offsets = first_array(frames, kMapOffsetList);
        // The map position is the cell's column and row, counted from 0, plus the offsets stored
        // for this level.
        set_value(controller, kLevelControllerMapX,
                  double_to_int(event_div_single(player.exact_x, global(frames, kGlobalViewWidth))) +
                      array_cell(offsets, 4, 1).number_field());
        set_value(controller, kLevelControllerMapY,
                  double_to_int(event_div_single(player.exact_y - kPlayerEyeLift, global(frames, kGlobalViewHeight))) +
                      array_cell(offsets, 5, 1).number_field());
    }
    // Pieces go before the refresh routine runs, so this filter cannot catch anything that routine
    // creates.
    narrow_each(
        frames, kMapPieceList, [](const Sprite& piece) { return value(piece, kMapPieceKept) == 0.0; },
        [](Sprite& piece) { piece.destroy(); });
    call_routine(frames, kRefreshMapScreen);
    // Done last, so these effects end up in front of whatever exists after the refresh.
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kEffectMapFront; },
        [](Sprite& e) { e.move_to_front(); });
}

// A limit of 0 counts as unset and gets a value that keeps the view inside the frame: a frame 1280
// wide with a view 640 wide gives 320 and 960. Limits already set are kept.
void set_default_camera_limits(Frames& frames) {
    using namespace camera_cpp;
    const double half_width = half(global(frames, kGlobalViewWidth));
    const double half_height = half(global(frames, kGlobalViewHeight));
    if (cv(frames, kScrollLeft) == 0.0) set_cv(frames, kScrollLeft, half_width);
    if (cv(frames, kScrollRight) == 0.0) set_cv(frames, kScrollRight, frames.frame_width - half_width);
    if (cv(frames, kScrollTop) == 0.0) set_cv(frames, kScrollTop, half_height);
    if (cv(frames, kScrollBottom) == 0.0) set_cv(frames, kScrollBottom, frames.frame_height - half_height);
}

void follow_player(Frames& frames) {
    using namespace camera_cpp;
    set_default_camera_limits(frames);
    const Sprite& player = player_controller(frames);
    // When following is off, the target keeps the value set elsewhere, but it is still clamped and
    // eased towards below.
    if (cv(frames, kScrollNotFollowPlayer) == 0.0) {
        set_cv(frames, kScrollGoX, player.exact_x + cv(frames, kScrollXOffRobin));
        set_cv(frames, kScrollGoY, player.exact_y - kPlayerEyeLift + cv(frames, kScrollYOffRobin));
    }
    // Crossed limits leave the target at "right" and "bottom".
    if (cv(frames, kScrollGoX) < cv(frames, kScrollLeft)) set_cv(frames, kScrollGoX, cv(frames, kScrollLeft));
    if (cv(frames, kScrollGoX) > cv(frames, kScrollRight)) set_cv(frames, kScrollGoX, cv(frames, kScrollRight));
    if (cv(frames, kScrollGoY) < cv(frames, kScrollTop)) set_cv(frames, kScrollGoY, cv(frames, kScrollTop));
    if (cv(frames, kScrollGoY) > cv(frames, kScrollBottom)) set_cv(frames, kScrollGoY, cv(frames, kScrollBottom));
    set_cv(frames, kScrollSpeed, value(player, kMotherMove1) == 8.0 ? 20 : 10);
    if (!game_paused(frames)) {
        Sprite& c = cam(frames);
        // The camera covers this fraction of the remaining distance, so it slows down as it
        // arrives. At speed 10 and a frame_delta of 1/60, a gap of 60 shrinks by 10.
        const double step = cv(frames, kScrollSpeed) * frame_delta;
        c.set_position(c.exact_x + (cv(frames, kScrollGoX) - c.exact_x) * step,
                       c.exact_y + (cv(frames, kScrollGoY) - c.exact_y) * step);
    }
}

// A nonzero force value places the camera at once, without easing or clamping, and is then cleared
// so that it acts once. The target is set too, so that with following off the camera does not
// drift back to an older target. A forced position of 0 cannot be requested.
void apply_forced_camera_position(Frames& frames) {
    using namespace camera_cpp;
    Sprite& c = cam(frames);
    const double forced_x = cv(frames, kScrollForceX);
    if (forced_x != 0.0) {
        set_cv(frames, kScrollX, forced_x);
        set_cv(frames, kScrollGoX, forced_x);
        set_cv(frames, kScrollForceX, 0);
        c.set_x(forced_x);
    }
    const double forced_y = cv(frames, kScrollForceY);
    if (forced_y != 0.0) {
        set_cv(frames, kScrollY, forced_y);
        set_cv(frames, kScrollGoY, forced_y);
        set_cv(frames, kScrollForceY, 0);
        c.set_y(forced_y);
    }
}

void slide_camera(Frames& frames) {
    using namespace camera_cpp;
    Sprite& c = cam(frames);
    const double slide_x = cv(frames, kScrollSlideX);
    if (slide_x != 0.0) {
        c.set_x(c.exact_x + (slide_x - c.exact_x) * frame_delta * 10);
        // Easing approaches the target without quite landing on it, so the slide ends once the
        // rounded position matches: for 200, 199.5 is enough. The target must be a whole number
        // for this to become true.
        if (round_half_up(c.exact_x) == slide_x) set_cv(frames, kScrollSlideX, 0);
    }
    const double slide_y = cv(frames, kScrollSlideY);
    if (slide_y != 0.0) {
        c.set_y(c.exact_y + (slide_y - c.exact_y) * frame_delta * 10);
        if (round_half_up(c.exact_y) == slide_y) set_cv(frames, kScrollSlideY, 0);
    }
}

// kScrollShake is the request and kScrollShaker the time left. A positive request can lengthen a
// running shake but not shorten it, and is then cleared. A request of -1 stops the shake and stays
// in place, holding the time at 0 until another value is written.
void update_camera_shake(Frames& frames) {
    using namespace camera_cpp;
    const double shake = cv(frames, kScrollShake);
    if (shake == -1.0) set_cv(frames, kScrollShaker, 0);
    if (shake > 0) {
        if (shake > cv(frames, kScrollShaker)) set_cv(frames, kScrollShaker, shake);
        set_cv(frames, kScrollShake, 0);
    }
    if (cv(frames, kScrollShakeRandX) == 0.0) set_cv(frames, kScrollShakeRandX, -1);
    if (cv(frames, kScrollShaker) > 0) {
        set_cv(frames, kScrollShaker, cv(frames, kScrollShaker) - sixtieths());
        set_cv(frames, kScrollShakeVel, cv(frames, kScrollShakeVel) - cv(frames, kScrollShakeVel2) * frame_delta);
        // With a velocity of 0, a deceleration of 180 and a frame_delta of 1/60, the velocity is
        // -3 here, so the factor is 1 and the offset equals kScrollShakeRandX. The clamp to 0
        // comes after this use.
        set_cv(frames, kScrollShakeRandY, (cv(frames, kScrollShakeVel) + 4) * cv(frames, kScrollShakeRandX));
        set_cv(frames, kScrollShakeDir,
               cv(frames, kScrollShakeDir) + event_div_single(sixtieths(), time_scale));
        if (cv(frames, kScrollShakeDir) >= 2) {
            set_cv(frames, kScrollShakeDir, cv(frames, kScrollShakeDir) - 2);
            // Starting from -1 this gives 2, then -1 again, so the offset changes sign each time
            // the counter reaches 2.
            set_cv(frames, kScrollShakeRandX, 1 - cv(frames, kScrollShakeRandX));
        }
    }
    if (cv(frames, kScrollShakeVel) < 0) set_cv(frames, kScrollShakeVel, 0);
    // Also runs while no shake is active, so the next one starts with velocity 0 and deceleration
    // 180, and the last offset does not stay in the view.
    if (cv(frames, kScrollShaker) <= 0) {
        set_cv(frames, kScrollShakeVel, 0);
        set_cv(frames, kScrollShakeVel2, 180);
        set_cv(frames, kScrollShakeRandY, 0);
    }
}
