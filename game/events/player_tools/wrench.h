#pragma once
// What every group of the wrench shares: the selected tool, whether the
// wrench is owned, and the hit boxes its strikes make. The player's states
// ("move1") stand with its values (values/mother.h); the input conventions
// (pressed on the first tick, a consumed press) are the player's, in
// player_helpers.h.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/randoms.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"

// The launcher's selected tool (kOverlayTool) when it is the wrench.
inline constexpr double kToolWrench = 1;

// The player controller's standing height.
inline constexpr float kStandingHeight = 96;

// Whether the wrench is owned: token 1 of the progress store's "tools".
inline bool wrench_owned(Frames& frames) {
    return get_token(progress(frames).text(kTools), 1, ",") == "1";
}

// What a wrench hit box hits with.
struct WrenchStrike {
    double damage;
    double invincibility;    // ticks given to what it hits ("value4")
    double manual_type;      // kWrenchSwing or kWrenchSpin ("value6")
    double damage_type = 3;  // "damagetype"; the sword's swing cuts with 1
};

// A wrench hit box: a Randoms of "type" 0 on layer "Sprites" at (x, y),
// width by height, aimed at the enemies; it joins its lists at the next
// commit and lasts one tick there. The other characters' strikes make the
// same boxes.
inline Sprite& spawn_wrench_hitbox(Frames& frames, double x, double y, float width, float height,
                                   const WrenchStrike& strike) {
    constexpr double kStrikeValue5 = 1;
    Sprite& box = spawn_at(frames, create_Randoms, x, y, kLayerSprites);
    box.set_width(width);
    box.set_height(height);
    set_value(box, kRandomsValue2, strike.damage);
    set_value(box, kRandomsValue3, kHitEnemies);
    set_value(box, kRandomsValue4, strike.invincibility);
    set_value(box, kRandomsValue5, kStrikeValue5);
    set_value(box, kRandomsValue6, strike.manual_type);
    set_value(box, kRandomsDamageType, strike.damage_type);
    return box;
}

// The ring that flashes where the wrench takes hold of a point (a hang
// point, a bolt).
inline void spawn_grab_ring(Frames& frames, const Sprite& point) {
    constexpr int kRingFrame = 5;
    constexpr double kRingAngle = 400;
    constexpr double kRingOpacity = 200;
    constexpr double kRingSubOpacity = 600;
    constexpr double kRingResize = 600;
    Sprite& ring = spawn_at(frames, create_Effects, point.exact_x, point.exact_y, kLayerFront);
    ring.force_frame(kRingFrame);
    set_value(ring, kEffectsAngle, kRingAngle);
    set_value(ring, kEffectsOpacity, kRingOpacity);
    set_value(ring, kEffectsSubOpacity, kRingSubOpacity);
    set_value(ring, kEffectsResize, kRingResize);
}

// A point the wrench can hang from or turn: an Object162 part (a nut, a
// hanging pulley).
inline bool is_hang_point(const FrameObject& o) { return is_object162_kind(o, kKindPart); }
// A polarity bar, which the rails run along.
inline bool is_polarity_bar(const FrameObject& o) { return is_object162_kind(o, kKindPolarityBar); }

// Where the player's hands hold on while it swings or rides a rail (the
// player sprite's swing point).
inline double grip_x(Frames& frames) { return value(player_sprite(frames), kRobinSwingX); }
inline double grip_y(Frames& frames) { return value(player_sprite(frames), kRobinSwingY); }

// The sprite moved by (dx, dy) from its exact position: the probes of the
// ground pound and the stomps step the player out and back.
inline void move_by(Sprite& s, double dx, double dy) { s.set_position(s.exact_x + dx, s.exact_y + dy); }
