// Orbiting rocks: boulders that circle a Cockrobin. A new rock appears
// with a puff, swells while its orbit widens towards 256 pixels, and then
// keeps circling on a tilted, rocking ellipse, pulsing in width, spinning
// and shimmering. Grown to nearly full size it is solid: it can be bashed
// like any boulder and it hurts the player close by, unless the player is
// ground-pounding. At rest it calms the bombs it touches and fizzles the
// charged bombs that meet it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/definitions/values/n_cockrobin.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace orbiting_rocks_cpp {

constexpr double kMinRadius = 64;
constexpr double kMaxRadius = 256;
constexpr double kRadiusLead = 100;    // pixels per second added to the gap
constexpr double kGrowthRate = 2;      // of the scale, per second
constexpr double kOrbitSpeed = 300;    // degrees per second
constexpr double kTiltSpeed = 150;     // degrees per second
constexpr double kWidthPulse = 32;     // pixels
constexpr double kTilt = 90;           // degrees; rocking by kTiltSwing either way
constexpr double kTiltSwing = 45;
constexpr double kFlattening = 0.25;   // the short half-axis against the long one
constexpr double kAboveCentre = 128;   // the orbit's centre above the character
constexpr double kSolidScale = 0.45;   // of the full, double-size width
constexpr double kHurtReach = 48;
constexpr double kHurt = 10;

ObjectList& rocks(Frames& frames) { return mechanics_list(frames); }

template <typename Keep, typename Fn>
void rocks_where(Frames& frames, Keep&& keep, Fn&& fn) {
    narrow_each(frames, kObject162List, keep, fn);
}

void puff(Frames& frames) {
    narrow(frames, kObject162List, value_equals(kObject162RockPuffed, 0), [&] {
        each_selected(rocks(frames), [](Sprite& r) { set_value(r, kObject162RockPuffed, 1); });
        each_selected(rocks(frames), [&](Sprite& r) {
            call_spawn_effects_n_all_object162(frames, layer_index_of(r), r.x, r.y, "Animation,Smoke 2");
        });
    });
}

void widen(Frames& frames) {
    narrow(frames, kObject162List, [](const FrameObject& r) { return value(r, kObject162RockRadius) < kMaxRadius; }, [&] {
        each_selected(rocks(frames), [](Sprite& r) {
            add_value(r, kObject162RockRadius, (kMaxRadius - value(r, kObject162RockRadius) + kRadiusLead) * frame_delta);
        });
        each_selected(rocks(frames), [](Sprite& r) {
            set_value(r, kObject162RockRadius, std::clamp(value(r, kObject162RockRadius), kMinRadius, kMaxRadius));
        });
    });
}

void grow(Frames& frames) {
    rocks_where(frames, [](const FrameObject& r) { return value(r, kObject162RockGrowth) < 1; }, [](Sprite& r) {
        add_value(r, kObject162RockGrowth, kGrowthRate * frame_delta);
        set_value(r, kObject162RockGrowth, std::clamp(value(r, kObject162RockGrowth), 0.0, 1.0));
    });
}

void shape(Sprite& r) {
    const double phase = value(r, kObject162RockOrbitPhase);
    const double image_width = r.get_image_width();
    set_width(r, (image_width * 2 + sin_degrees(phase) * kWidthPulse) * value(r, kObject162RockGrowth));
    set_height(r, r.get_image_height() * event_div(r.get_scaled_width(), image_width));
    r.set_angle(static_cast<float>(phase * 2));
    const auto c = static_cast<std::uint8_t>(double_to_int(sin_degrees(phase) * 64 + 192) % 256);
    tint_with(r, Color{c, c, c, 255});
}

// The n-th rock circles the n-th Cockrobin that is circled.
void place_on_orbits(Frames& frames) {
    narrow(frames, kCockrobinList, value_equals(kNCockrobinValueA, 0), [&] {
        SelectedCursor centres(frames.list(kCockrobinList));
        int n = 0;
        each_selected(rocks(frames), [&](Sprite& r) {
            const FrameObject& centre = *centres.nth(n++);
            const double a = value(r, kObject162RockOrbitPhase);
            const double b = kTilt + kTiltSwing * sin_degrees(value(r, kObject162RockTiltPhase));
            const double radius = value(r, kObject162RockRadius);
            const double along = kFlattening * sin_degrees(a);
            r.set_position(centre.x + radius * (along * cos_degrees(b) - cos_degrees(a) * sin_degrees(b)),
                           centre.y - kAboveCentre + radius * (along * sin_degrees(b) + cos_degrees(a) * cos_degrees(b)));
        });
    });
}

void hurt_player_near_rock(Frames& frames) {
    const double px = player_x(frames);
    const double py = player_centre_y(frames);
    narrow(
        frames, kObject162List, [&](const Sprite& r) { return std::hypot(r.x - px, r.y - py) <= kHurtReach; },
        [&] {
            if (value(player_controller(frames), kMotherMove1) != kSmackdown) {
                hit_player(frames, kHurt);
            }
        });
}

void orbit_rocks(Frames& frames) {
    place_on_orbits(frames);
    rocks_where(frames, [](const FrameObject& r) { return value(r, kObject162RockOrbitPhase) >= 360; },
                [](Sprite& r) { add_value(r, kObject162RockOrbitPhase, -360); });
    rocks_where(frames, [](const FrameObject& r) { return value(r, kObject162RockTiltPhase) >= 360; },
                [](Sprite& r) { add_value(r, kObject162RockTiltPhase, -360); });
    const auto grown = [](const Sprite& r) {
        return r.get_scaled_width() >= kSolidScale * 2 * r.get_image_width();
    };
    narrow(frames, kObject162List, grown, [&] {
        each_selected(rocks(frames), [](Sprite& r) { set_value(r, kObject162BoulderGrowing, 0); });
        hurt_player_near_rock(frames);
    });
}

void calm_bombs_under_rock(Frames& frames, const Sprite& rock) {
    select_where(
        frames, kNpcList, [&](const FrameObject& npc) { return rock.overlaps(npc); },
        [&] {
            narrow_each(
                frames, kNpcList,
                [](const FrameObject& npc) {
                    return value(npc, kNpcType) == kThrownExplosive && value(npc, kNpcVariable) == kExplosiveBomb;
                },
                [&](Sprite& bomb) {
                    const double id = value(bomb, kNpcId);
                    each_instance(frames, kChargeList, [id](Sprite& s) {
                        if (value(s, kBombSpriteOwner) == id) set_value(s, kChargeFuse, 0);
                    });
                });
        });
}

}  // namespace orbiting_rocks_cpp

// The rocks that are not flying off, each marked not solid yet.
void update_orbiting_rocks(Frames& frames) {
    using namespace orbiting_rocks_cpp;
    puff(frames);
    widen(frames);
    grow(frames);
    each_selected(rocks(frames), [](Sprite& r) {
        add_value(r, kObject162RockOrbitPhase, kOrbitSpeed * frame_delta);
        add_value(r, kObject162RockTiltPhase, kTiltSpeed * frame_delta);
    });
    each_selected(rocks(frames), shape);
    orbit_rocks(frames);
}

// The resting, solid rocks, shrunk to their hit size.
void touch_orbiting_rocks(Frames& frames) {
    using namespace orbiting_rocks_cpp;
    each_selected(rocks(frames), [&](Sprite& rock) { calm_bombs_under_rock(frames, rock); });
    each_instance(frames, kObject142List, [&](Sprite& shot) {
        if (!overlaps_any_instance(frames, kObject162List, shot) || value(shot, kObject142Type) != kPiercingShot) {
            return;
        }
        if (value(shot, kObject142BombState) == kBombGliding) set_value(shot, kObject142BombState, kBombFizzled);
        if (value(shot, kObject142BombState) > 0) set_value(shot, kObject142Life, 0);
    });
}
