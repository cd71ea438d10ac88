// Cycling lights: lamps that cast a darkening cone and a faint glow, one of
// each sideways and one of each turned down. A cycling lamp is lit for its
// on time and dark for its off time, flickering at each switch, its cycle
// standing still while it flickers; any other lamp starts dark and keeps
// the state it is given.
#include <cstdint>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace cycling_lights_cpp {

constexpr double kLightAhead = 80;  // pixels, on the side the lamp faces
constexpr double kLightBelow = 48;
constexpr double kLightScale = 0.8;
constexpr std::uint8_t kGlowAlpha = 63;
constexpr double kFlickerStart = 0.1;
constexpr double kFlickerEnd = 21;

// The four light sprites: a cone on "Subtractive" and a glow on "Front",
// each once sideways and once turned down. A height factor of 0 keeps the
// picture's proportions; a marked sprite notes its height, which other
// lights shimmer by.
struct LightSprite {
    int layer;
    const char* animation;
    int frame;
    float angle;
    double height_scale;
    bool glow;
    bool marked;
};
constexpr LightSprite kLightSprites[] = {
    {kLayerSubtractive, "Subtractive", 1, 0, 0, false, true},
    {kLayerFront, "Default2", 59, 0, 0, true, true},
    {kLayerSubtractive, "Subtractive", 3, 90, 1.2, false, false},
    {kLayerFront, "Default2", 61, 90, 1.2, true, false},
};

ObjectList& lamps(Frames& frames) { return mechanics_list(frames); }

template <typename Fn>
void each_light(Frames& frames, const Sprite& lamp, Fn&& fn) {
    const double id = value(lamp, kObject162Id);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == kLightEffect && value(e, kEffectsMoveDir) == id) fn(e);
    });
}
bool has_lights(Frames& frames, const Sprite& lamp) {
    bool found = false;
    each_light(frames, lamp, [&](Sprite&) { found = true; });
    return found;
}
void show_lights(Frames& frames, const Sprite& lamp, bool shown) {
    each_light(frames, lamp, [shown](Sprite& e) { e.set_visible(shown); });
}

void make_lights(Frames& frames, const Sprite& lamp) {
    const double x = lamp.x + kLightAhead * sign_of(lamp.get_scaled_width());
    const double y = lamp.y + kLightBelow;
    for (const LightSprite& l : kLightSprites) {
        Sprite& e = spawn_at(frames, create_Effects, x, y, l.layer);
        set_value(e, kEffectsType, kLightEffect);
        set_value(e, kEffectsMoveDir, value(lamp, kObject162Id));
        e.set_visible(false);
        e.set_animation(l.animation);
        e.force_frame(l.frame);
        e.set_angle(l.angle);
        set_width(e, e.get_scaled_width() * kLightScale);
        set_height(e, l.height_scale == 0 ? e.get_image_height() * event_div(e.get_scaled_width(), e.get_image_width())
                                          : e.get_scaled_height() * l.height_scale);
        if (l.glow) {
            e.blend_color.a = kGlowAlpha;
        }
        if (l.marked) {
            set_value(e, kEffectsVariable, 1);
            set_value(e, kEffectsVariable6, e.get_scaled_height());
        }
        if (l.glow) {
            e.move_to_back();
        }
    }
}

void set_up(Frames& frames) {
    narrow_each(frames, kObject162List, value_equals(kObject162LampLightsMade, 0), [&](Sprite& lamp) {
        set_value(lamp, kObject162LampLightsMade, 1);
        make_lights(frames, lamp);
        if (value(lamp, kObject162LampKind) == 0) {
            set_value(lamp, kObject162LampCycling, 1);
            set_value(lamp, kObject162LampLit, 1);
        }
    });
}

void start_flicker(Sprite& lamp, double lit, double phase) {
    set_value(lamp, kObject162LampLit, lit);
    set_value(lamp, kObject162LampFlicker, kFlickerStart);
    set_value(lamp, kObject162LampPhase, phase);
}

double cycle_length(const FrameObject& lamp) {
    return value(lamp, kObject162LampOnTime) + value(lamp, kObject162LampOffTime);
}

// Both switches test the lamps that were cycling before either of them.
void cycle(Frames& frames) {
    const auto cycling = [](const FrameObject& lamp) {
        return value(lamp, kObject162LampOnTime) > 0 && value(lamp, kObject162LampFlicker) == 0 &&
               value(lamp, kObject162LampCycling) == 1;
    };
    narrow(frames, kObject162List, cycling, [&] {
        each_selected(lamps(frames), [](Sprite& lamp) { add_value(lamp, kObject162LampCycleTimer, sixtieths()); });
        narrow_each(
            frames, kObject162List,
            [](const FrameObject& lamp) {
                return value(lamp, kObject162LampCycleTimer) >= value(lamp, kObject162LampOnTime) &&
                       value(lamp, kObject162LampPhase) == 0;
            },
            [](Sprite& lamp) { start_flicker(lamp, 0, 1); });
        narrow_each(
            frames, kObject162List,
            [](const FrameObject& lamp) { return value(lamp, kObject162LampCycleTimer) >= cycle_length(lamp); },
            [](Sprite& lamp) {
                add_value(lamp, kObject162LampCycleTimer, -cycle_length(lamp));
                start_flicker(lamp, 1, 0);
            });
    });
}

// Three blinks during a flicker, whatever the lamp's state.
bool blinked_off(double flicker) {
    return (flicker >= 3 && flicker < 6) || (flicker >= 9 && flicker < 12) || (flicker >= 15 && flicker < 18);
}

void flicker(Frames& frames, Sprite& lamp) {
    if (value(lamp, kObject162LampFlicker) <= 0 || !has_lights(frames, lamp)) {
        return;
    }
    add_value(lamp, kObject162LampFlicker, sixtieths());
    show_lights(frames, lamp, true);
    if (room_entry(frames)) {
        set_value(lamp, kObject162LampFlicker, 0);
    }
    if (blinked_off(value(lamp, kObject162LampFlicker))) {
        show_lights(frames, lamp, false);
    }
    if (value(lamp, kObject162LampFlicker) >= kFlickerEnd) {
        set_value(lamp, kObject162LampFlicker, 0);
    }
}

}  // namespace cycling_lights_cpp

void update_cycling_lights(Frames& frames) {
    using namespace cycling_lights_cpp;
    set_up(frames);
    each_selected(lamps(frames), [&](Sprite& lamp) {
        const double lit = value(lamp, kObject162LampLit);
        if (lit == 1 || lit == 0) show_lights(frames, lamp, lit == 1);
    });
    cycle(frames);
    each_selected(lamps(frames), [](Sprite& lamp) {
        if (value(lamp, kObject162LampKind) == 0 && value(lamp, kObject162LampCycleTimer) >= cycle_length(lamp)) {
            set_value(lamp, kObject162LampLit, 1);
        }
    });
    each_selected(lamps(frames), [&](Sprite& lamp) { flicker(frames, lamp); });
}
