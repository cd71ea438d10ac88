#pragma once
// The hit box that hazards make on the player: a Randoms whose "type"
// stays 0, 8 by 8 pixels at the player's centre, on layer "Sprites",
// aimed at the player with the hazard's damage. The hit-box handling
// decides what the player suffers; a hazard makes a new box on every tick
// it touches.
#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"
#include "runtime/sprite.h"

// The player's centre: at player_x, and at its y less half its scaled
// height.
inline double player_centre_y(Frames& frames) {
    Sprite& player = player_controller(frames);
    return player.exact_y - player.get_scaled_height() * 0.5;
}

inline constexpr double kPlayerHitBoxSize = 8;

// A wrench hit box: a hit box of the wrench's spin or swing.
inline bool is_wrench_hit_box(const FrameObject& randoms) {
    return value(randoms, kRandomsType) == kHitBoxType && in_range(value(randoms, kRandomsValue6), kWrenchSpin, kWrenchSwing);
}

// A new hit box aimed at the player, at (x, y) (each coordinate truncated
// toward zero): what hurts the player hurts whatever stands in for the
// player there. It joins its lists at the next commit.
inline Sprite& hit_player_at(Frames& frames, double x, double y, double damage) {
    Sprite& box = spawn_at(frames, create_Randoms, x, y, kLayerSprites);
    box.set_height(static_cast<float>(kPlayerHitBoxSize));
    box.set_width(static_cast<float>(kPlayerHitBoxSize));
    set_value(box, kRandomsValue2, damage);
    set_value(box, kRandomsValue3, kHitPlayer);
    return box;
}

// The same at the player's centre.
inline Sprite& hit_player(Frames& frames, double damage) {
    return hit_player_at(frames, player_x(frames), player_centre_y(frames), damage);
}

// Whether (x, y) lies within reach of the player's centre, in a straight
// line.
inline bool near_player_centre(Frames& frames, double x, double y, double reach) {
    return point_distance(x, y, player_x(frames), player_centre_y(frames)) <= reach;
}

// A hazard's touch: a hit box at the player's centre when the instance
// overlaps the player controller.
inline constexpr double kOverlapHitDamage = 10;
inline void hit_player_on_overlap(Frames& frames, const FrameObject& instance) {
    if (instance.overlaps(player_controller(frames))) hit_player(frames, kOverlapHitDamage);
}
