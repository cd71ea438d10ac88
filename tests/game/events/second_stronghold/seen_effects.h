#pragma once
// What the stronghold's fights show as the player sees it: an effect's
// place, layer, frame, size, opacity, fade, death and tint; an emitter's
// place, layer and the values that shape what it gives off.
#include <vector>

#include "game/definitions/object_type_table.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/randoms.h"
#include "game/events/vocabulary/vocabulary.h"

namespace seen_effects {

// Where, its layer and frame, its size, opacity, fade and death, and its
// tint (red, green, blue, alpha).
inline std::vector<double> seen(const Sprite& e) {
    return {e.exact_x,
            e.exact_y,
            static_cast<double>(layer_index_of(e)),
            static_cast<double>(e.get_frame()),
            e.get_scaled_width(),
            e.get_scaled_height(),
            value(e, kEffectsOpacity),
            value(e, kEffectsSubOpacity),
            value(e, kEffectsDeath),
            static_cast<double>(e.blend_color.r),
            static_cast<double>(e.blend_color.g),
            static_cast<double>(e.blend_color.b),
            static_cast<double>(e.blend_color.a)};
}

// How it looks wherever it is: seen() from its frame on.
inline std::vector<double> look_of(const Sprite& e) {
    const std::vector<double> all = seen(e);
    return {all.begin() + 3, all.end()};
}

// An effect's width or height at that share of the size it is made at, in
// single precision as a size is kept.
inline double sized(double share) { return static_cast<float>(object_type(kEffectsList).width * share); }

// Where, its layer, its kind and its values 4 and 5.
inline std::vector<double> emitter_seen(const Sprite& r) {
    return {r.exact_x, r.exact_y, static_cast<double>(layer_index_of(r)), value(r, kRandomsValue2),
            value(r, kRandomsValue4), value(r, kRandomsValue5)};
}

}  // namespace seen_effects
