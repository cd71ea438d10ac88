/*
 * Remembers the exact position at which the player last passed player_on_safe_ground, in the
 * working values kErrorX and kErrorY. init_safe_position has to run first, since it inserts the
 * two values that keep_position later sets. update_safe_position overwrites them on a room entry,
 * without waiting for the timer, and then at each check period.
 */
#include "game/definitions/named_variables.h"
#include "game/definitions/object_types.h"
#include "game/events/level/level_tick.h"
#include "game/events/vocabulary/vocabulary.h"

namespace safe_position_cpp {
constexpr double kCheckPeriod = 0.5;

void keep_position(Frames& frames) {
    const Sprite& player = player_controller(frames);
    working(frames).set(kErrorX, player.exact_x);
    working(frames).set(kErrorY, player.exact_y);
}

}  // namespace safe_position_cpp

// The first overlap, in list order, ends the test.
bool player_on_safe_ground(Frames& frames) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) != 0.0) return false;
    return !overlaps_obstacle(frames, player);
}

void init_safe_position(Frames& frames) {
    using namespace safe_position_cpp;
    const Sprite& player = player_controller(frames);
    // The starting position is taken without the ground test, so there is a value to use before
    // the test first passes.
    working(frames).insert(kErrorX, player.exact_x);
    working(frames).insert(kErrorY, player.exact_y);
}

void update_safe_position(Frames& frames) {
    using namespace safe_position_cpp;
    if (room_entry(frames) && player_on_safe_ground(frames)) keep_position(frames);
    if (every(frames, LevelTimer::kSafePosition, kCheckPeriod) && player_on_safe_ground(frames)) keep_position(frames);
}
