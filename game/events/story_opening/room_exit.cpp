// Walking, falling or climbing out past an edge of the view: the edge
// crossed, the map cell entered and the spot in it go into the exit keys,
// which the room switch and the room loader read once the transition has
// covered the view.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"

namespace room_exit_cpp {

// The edge of the view a room exit leaves by ("exitdir").
constexpr double kExitRight = 1;
constexpr double kExitLeft = 2;
constexpr double kExitBottom = 3;
constexpr double kExitTop = 4;
// The transition screen's request and its kind for a room exit.
constexpr double kTransitionScreen = 99;
constexpr double kTransitionFade = 1;
// "move1" of a player who may not leave (riding a scene), and of one
// climbing, who stands a little higher in the cell above.
constexpr double kMoveHeld = 15;
constexpr double kMoveClimbing = 39;
constexpr double kClimbRaise = 16;

bool on_safe_ground(Frames& frames) { return overlaps_obstacle(frames, player_controller(frames)); }

bool top_blocked(Frames& frames) {
    const Sprite& player = player_controller(frames);
    set_global(frames, kGlobalScratch11, 0);
    const bool blocked = first_instance_where(frames, kObject162List, [&](const Sprite& o) {
                             return value(o, kObject162Kind) == kKindTopExitBlocker && player.overlaps(o);
                         }) != nullptr;
    if (blocked) set_global(frames, kGlobalScratch11, 1);
    return global(frames, kGlobalScratch11) != 0.0;
}

// Insert only: when several edges pass, the first "exit_dir" stays and the
// later tests add only the keys still absent.
void detect_room_exit(Frames& frames) {
    Store w = working(frames);
    const Sprite& player = player_controller(frames);
    const Sprite& border = screen_border(frames, ScreenBorder::kLeft);
    const double view_x = value(border, kBorderMarkerX);
    const double view_y = value(border, kBorderMarkerY);
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    const double x = player.get_x();
    const double y = player.get_y();
    if (x >= view_x + width + kRoomExitSideMargin && !on_safe_ground(frames)) {
        w.insert(kExitDir, kExitRight);
        w.insert(kExitXAdd, 1);
    }
    if (view_x - kRoomExitSideMargin > x && !on_safe_ground(frames)) w.insert(kExitDir, kExitLeft);
    if (y >= view_y + height + kRoomExitBottomMargin && !on_safe_ground(frames)) {
        w.insert(kExitDir, kExitBottom);
        w.insert(kExitXAdd, 1);
    }
    if (view_y + kRoomExitTopMargin > y && !on_safe_ground(frames) && !top_blocked(frames)) {
        w.insert(kExitDir, kExitTop);
        w.insert(kExitXAdd, 1);
        w.insert(kExitYAdd, -1);
    }
}

// A position off the map's left or top keeps the spot of the cell it left.
void adjust_room_exit_offsets(Frames& frames) {
    Store w = working(frames);
    const Sprite& player = player_controller(frames);
    if (w.number(kExitDir) == kExitLeft && player.get_x() > 0) w.add(kExitMapX, 1);
    if (player.get_x() < 0) w.set(kExitXOffset, value(player, kMotherX) + global(frames, kGlobalPlayWidth));
    if (w.number(kExitDir) == kExitTop) {
        w.add(kExitYOffset, global(frames, kGlobalPlayHeight));
        if (value(player, kMotherMove1) == kMoveClimbing) w.subtract(kExitYOffset, kClimbRaise);
    }
    if (player.get_y() < 0) w.set(kExitYOffset, value(player, kMotherY) + global(frames, kGlobalPlayHeight));
}

// The remainder of `v` in cells of `size`, the quotient taken in single
// precision and truncated toward zero.
double cell_offset(double v, double size) { return v - size * double_to_int(event_div_single(v, size)); }

void begin_room_exit(Frames& frames) {
    Store w = working(frames);
    if (w.has(kStopQuickExit)) {
        w.subtract(kStopQuickExit, sixtieths());
        if (w.number(kStopQuickExit) <= 0.0) w.remove(kStopQuickExit);
    }
    if (!w.has(kStopQuickExit)) detect_room_exit(frames);
    if (!w.has(kExitDir)) return;
    const Sprite& player = player_controller(frames);
    const double width = global(frames, kGlobalPlayWidth);
    const double height = global(frames, kGlobalPlayHeight);
    const Array& room = room_data(frames);
    w.insert(kExitXOffset, cell_offset(value(player, kMotherX), width));
    w.insert(kExitYOffset, cell_offset(value(player, kMotherY), height));
    w.insert(kExitMapX, double_to_int(event_div_single(player.get_x(), width)) +
                            room.get_2d(kRoomHeaderMapX, kRoomHeaderRow).get_number() + w.number(kExitXAdd));
    w.insert(kExitMapY, double_to_int(event_div_single(player.get_y(), height)) +
                            room.get_2d(kRoomHeaderMapY, kRoomHeaderRow).get_number() + w.number(kExitYAdd));
    w.remove(kExitXAdd);
    w.remove(kExitYAdd);
    w.insert(kNewPause, kTransitionScreen);
    w.insert(kTransitionType, kTransitionFade);
    Sprite& view = camera(frames);
    set_value(view, kScrollShake, 0);
    set_value(view, kScrollShaker, 0);
    adjust_room_exit_offsets(frames);
}

}  // namespace room_exit_cpp

void run_room_exit(Frames& frames) {
    using namespace room_exit_cpp;
    set_global(frames, kGlobalScratch7, 0);
    set_global(frames, kGlobalSoundScratch, 0);
    set_global(frames, kGlobalCounter, 0);
    Store w = working(frames);
    const Sprite& player = player_controller(frames);
    if (global(frames, kGlobalRoomStarted) != 1.0 || w.has(kExitDir) || w.has(kNewPause) ||
        value(player, kMotherCutscene) == 1.0 || value(player, kMotherStayRoom) != 0.0 ||
        value(player, kMotherMove1) == kMoveHeld) {
        return;
    }
    begin_room_exit(frames);
}
