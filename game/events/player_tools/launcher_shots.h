#pragma once
// What the launcher's groups share: the trigger fires through the launch,
// the launch hands each projectile to the flight, and the flight's types
// meet the same walls, colours and stack-slot counts.
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object142.h"
#include "game/events/vocabulary/vocabulary.h"

// The launch of the shot the trigger asked for (the launcher's fire
// request): aim, create the projectile and set it up by its type.
void launch_special(Frames& frames);
// The per-tick flight of every special projectile.
void update_special_projectiles(Frames& frames);
// The charged Usurper beams (the projectiles of type -3), cast in their
// first tick and resolved in the next.
void update_swap_beams(Frames& frames);

// The first instance of the launcher.
inline Sprite& launcher_of(Frames& frames) { return first_sprite(frames, kOverlay141List); }

// The player's crouch lowers every launch point by this much.
inline double crouch_offset(Frames& frames) {
    constexpr double kCrouchDrop = 48;
    return value(player_controller(frames), kMotherMoveState) == kMoveStateCrouching ? kCrouchDrop : 0;
}

// Moves the instance along its angle at `speed` pixels per second for this
// tick (degrees, y down).
inline void move_along_angle(Sprite& s, double speed) {
    const double a = s.get_angle();
    s.set_position(s.exact_x + speed * frame_delta * cos_degrees(a), s.exact_y + speed * frame_delta * sin_degrees(a));
}

// The direction from (x0, y0) to (x1, y1) in degrees, the coordinates each
// truncated to whole pixels first.
inline double direction_between(double x0, double y0, double x1, double y1) {
    const double dx = double_to_int(x1) - double_to_int(x0);
    const double dy = double_to_int(y1) - double_to_int(y0);
    return degrees_atan2(dy, dx);
}
