#pragma once
// What the level-wide object groups and the effect emitters share: tints,
// hit boxes and the overlap test against the wrench. Speeds are per second
// (times `frame_delta`), timers count sixtieths of a second (`sixtieths()`),
// sizes skip a non-finite value (`set_width`, `set_height`) and new
// instances come from `spawn_at`, all of the vocabulary.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/object_types.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/level.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/layers.h"
#include "game/events/vocabulary/selection_steps.h"
#include "runtime/frames.h"
#include "runtime/layer.h"
#include "runtime/sprite.h"
#include "runtime/tick.h"
#include "runtime/value.h"

// ---------------------------------------------------------------------------
// Effects "type" codes of the kinds whose code lives here or that the code
// here creates.

inline constexpr double kPlainEffect = 0;         // a frame of "Default", or any one-shot animation
inline constexpr double kStretchBeamEffect = 15;  // made by the big explosion, run by the beam group
inline constexpr double kDeflectFlashEffect = 20;  // one frame on its charge (its "variable2")
inline constexpr double kRocketEffect = 53;
inline constexpr double kFrownShotEffect = 58;
inline constexpr double kFrownBombEffect = 61;    // bombs and their pellets
// A marker that lasts until its owner sets its "variable" to kMarkerEnded;
// the group removes it on its next pass.
inline constexpr double kExpiringMarkerEffect = 27;
inline constexpr double kMarkerEnded = -1;

// A Frown bomb's "variable2": the bomb itself, or one of its pellets.
inline constexpr double kFrownBomb = 0;
inline constexpr double kFrownPellet = 1;

// A rocket's "variable3": whom it hurts.
inline constexpr double kRocketOwnedByEnemy = 0;
inline constexpr double kRocketOwnedByPlayer = 1;

// ---------------------------------------------------------------------------
// Randoms: the emitter and hit-box codes ("type" 5 and 0, targets, manual
// attack types) are in game/events/vocabulary/hit_boxes.h.

// Emitter kinds ("value2") are in game/definitions/values/randoms.h.

// The kinds of other types that the dispatcher reads.
// A solid block's tag (kSolidBlockTag): at work only while the pulse bombs run.
inline constexpr double kPulseBombBox = 66;
// HUD item kinds (kHudItemKind) are in game/definitions/values/object220.h.

namespace level_objects {

// ---------------------------------------------------------------------------
// Instance values.

// A parameter that is 0 takes its default, in the instance itself.
inline double defaulted(FrameObject& object, int k, double fallback) {
    if (value(object, k) == 0.0) set_value(object, k, fallback);
    return value(object, k);
}

// ---------------------------------------------------------------------------
// Numbers to counts and positions: NaN and out-of-range give 0.

inline int floor_int(double x) { return double_to_int(std::floor(x)); }

// The direction in degrees from one point to another, each coordinate
// taken to its whole pixel first (atan2 of the differences: 0 right, 90 down).
inline double pixel_direction(double from_x, double from_y, double to_x, double to_y) {
    return degrees_atan2(std::floor(to_y) - std::floor(from_y), std::floor(to_x) - std::floor(from_x));
}

// Whether the player's centre lies within the distance of (x, y).
inline bool player_centre_within(Frames& frames, double x, double y, double distance) {
    return std::hypot(player_x(frames) - x, player_centre_y(frames) - y) <= distance;
}

// ---------------------------------------------------------------------------
// Instances.

inline Sprite& as_sprite(FrameObject& object) { return static_cast<Sprite&>(object); }


// An animation and the factor that divides its frame durations.
inline void play(Sprite& sprite, const std::string& animation, float speed) {
    sprite.set_animation(animation);
    sprite.set_animation_speed(speed);
}

inline void tint_like(FrameObject& target, const FrameObject& source) { tint_with(target, source.blend_color); }

// The current image's size times the factors.
inline void scale_image(Sprite& sprite, double fx, double fy) {
    set_width(sprite, sprite.get_image_width() * fx);
    set_height(sprite, sprite.get_image_height() * fy);
}
// The height that keeps the image's aspect at the current scaled width, in
// single precision.
inline void keep_aspect(Sprite& sprite) {
    const float image_width = static_cast<float>(sprite.get_image_width());
    if (image_width == 0.0f) return;
    set_height(sprite, static_cast<float>(sprite.get_image_height()) * (sprite.get_scaled_width() / image_width));
}

// ---------------------------------------------------------------------------
// Lights of dark rooms: "Subtractive" sprites on the subtractive layer,
// run by the light group; "movedir" names the owner (0 for a light that
// stays where it is made).

inline constexpr const char* kSubtractiveAnimation = "Subtractive";

inline Sprite& new_light(Frames& frames, double x, double y, double owner) {
    Sprite& light = spawn_at(frames, create_Effects, x, y, kLayerSubtractive);
    set_value(light, kEffectsType, kLightEffect);
    light.set_animation(kSubtractiveAnimation);
    set_value(light, kEffectsMoveDir, owner);
    light.force_frame(1);
    return light;
}

// ---------------------------------------------------------------------------
// Effects by their parameter string at (x, y) on the layer of `on`, with
// the Effects and the solids selected.

inline void spawn_on_layer_of(Frames& frames, const Sprite& on, double x, double y, const std::string& parameters) {
    call_spawn_effects_n_all_effects_object272(frames, layer_index_of(on), x, y, parameters);
}

// ---------------------------------------------------------------------------
// Overlaps. A test against a list takes every instance of the list,
// whatever its selection (the solids: `overlaps_obstacle`).

inline bool overlaps_wrench_hit_box(Frames& frames, const FrameObject& object) {
    return first_instance_where<FrameObject>(frames, kRandomsList, [&](const FrameObject& randoms) {
               return is_wrench_hit_box(randoms) && object.overlaps(randoms);
           }) != nullptr;
}

// ---------------------------------------------------------------------------
// Hearts: a pick-up (Object162 of kind 5) that bobs about the height it
// was dropped at.

inline Sprite& drop_heart(Frames& frames, double x, double y) {
    Sprite& heart = spawn_at(frames, create_object_162, x, y, kLayerCollisions);
    set_value(heart, kObject162Kind, kKindFloatingPickup);
    heart.set_animation("Heart");
    set_value(heart, kObject162HeartRestY, heart.exact_y);
    return heart;
}

// ---------------------------------------------------------------------------
// Hit boxes: Randoms whose "type" stays 0.

// A square hit box of the given size at (x, y).
inline Sprite& new_hit_box(Frames& frames, int layer, double x, double y, double size) {
    Sprite& box = spawn_at(frames, create_Randoms, x, y, layer);
    set_height(box, size);
    set_width(box, size);
    return box;
}

}  // namespace level_objects
