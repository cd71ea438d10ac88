// The attacker's orbiter in the paired fight: a blade circling the
// attacker's centre on a tilted ring seen from the front. Its depth on the
// ring shows in its size, its brightness and its layer, and only on the
// near half can it hurt the player.
#include <cstdint>
#include <string>

#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/rz_fight.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/effect_growth.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/value.h"

namespace rz_orbiter_cpp {

// Each tick run_orbiter takes the orbiters already selected, turns one phase angle into a place
// and a depth, moves the phase, tilt and trail clock on, then has scale_orbiter turn the depth
// into size, grey level and layer. The ring's centre comes from the working store, where the rig
// writes it. The depth has to be set before the scaling and the hit test, since both read it, and
// the hit test comes last because its reach is the width scaled in this tick.
constexpr double kFullTurn = 360;
constexpr double kCentreDrop = 64;  // the ring's centre below the attacker's
constexpr double kTrailEvery = 5;   // afterimage clock units
constexpr double kDamage = 15;

// Depth 1 is the middle of the ring: phases from 90 to 270 give 1 or more and count as near.
bool in_front(const FrameObject& o) { return value(o, kOrbiterDepth) >= 1; }

// Leaves the phase at 180, the nearest point, so that the test for phase 0 in run_orbiter does not
// take the orbiter for a new one on the next tick. The vertical radius of 64 serves only the first
// placement; after it run_orbiter derives the radius from the tilt.
void start_orbiter(Sprite& o) {
    o.set_visible(true);
    o.set_animation("Default3");
    o.force_frame(45);
    o.set_width(0);
    set_value(o, kOrbiterRadiusX, 660);
    set_value(o, kOrbiterRadiusY, 64);
    set_value(o, kOrbiterSpeed, 80);
    set_value(o, kOrbiterPhase, 180);
    set_value(o, kEffectsAngle, 800);
}

// An afterimage of the first orbiter of each side due for one, behind or in
// front as it is.
void spawn_orbiter_trail(Frames& frames) {
    auto trail_on = [&](const char* layer) {
        // The unchecked dereference relies on the narrowing below leaving at least one orbiter
        // selected.
        const Sprite& first = static_cast<const Sprite&>(*frames.list(kEffectsList).first_selected());
        call_spawn_effects_all_effects(frames, layer, first.exact_x, first.exact_y,
                                       "Animation,Default3,AnimFrame,45,#Resize,-50,Filter,255,#Opacity,150,"
                                       "#SubOpacity,600,Back,Width," + number_to_string(first.get_scaled_width()) +
                                           ",Height," + number_to_string(first.get_scaled_height()));
    };
    narrow(frames, kEffectsList, [](const Sprite& o) { return !in_front(o); }, [&] { trail_on(kBackLayerName); });
    narrow(frames, kEffectsList, in_front, [&] { trail_on(kFrontLayerName); });
}

void scale_orbiter(Frames& frames) {
    ObjectList& orbiters = frames.list(kEffectsList);
    // From the break-up on, the tilt gains 80 degrees a second on top of the 20 from run_orbiter,
    // so the ring rocks five times as fast.
    if (working(frames).number(kRzPhase) >= rz::kPhaseBrokenUp) {
        each_selected(orbiters, [](Sprite& o) {
            add_value(o, kOrbiterTilt, 80 * frame_delta);
            set_value(o, kOrbiterRadiusX, 720);
        });
    }
    for (int k : {kOrbiterPhase, kOrbiterTilt}) {
        narrow_each(frames, kEffectsList, [k](const Sprite& o) { return value(o, k) >= kFullTurn; },
                    [k](Sprite& o) { add_value(o, k, -kFullTurn); });
    }
    narrow(frames, kEffectsList, [](const Sprite& o) { return value(o, kOrbiterGrowth) < 1; }, [&] {
        each_selected(orbiters, [](Sprite& o) { add_value(o, kOrbiterGrowth, 2 * frame_delta); });
        clamp_variable6_to_1(frames);
    });
    // Fully grown, this is twice the depth: 1 times the image at the back (depth 0.5) and 3 times
    // at the front (depth 1.5).
    auto size = [](const Sprite& o) { return 2 * value(o, kOrbiterGrowth) * value(o, kOrbiterDepth); };
    each_selected(orbiters, [&](Sprite& o) { set_width(o, o.get_image_width() * size(o)); });
    each_selected(orbiters, [&](Sprite& o) { set_height(o, o.get_image_height() * size(o)); });
    each_selected(orbiters, [](Sprite& o) {
        // The low eight bits: 168 behind to 248 in front.
        const auto c = static_cast<std::uint8_t>(double_to_int(value(o, kOrbiterDepth) * 80 + 128) & 0xff);
        tint_with(o, Color{c, c, c, 255});
    });
    narrow(frames, kEffectsList, [](const Sprite& o) { return value(o, kOrbiterTrailClock) >= 0; }, [&] {
        // Taking 5 off instead of zeroing keeps the remainder: a clock at 0.4 goes to -4.6, so the
        // average spacing holds when frame times vary.
        each_selected(orbiters, [](Sprite& o) { add_value(o, kOrbiterTrailClock, -kTrailEvery); });
        spawn_orbiter_trail(frames);
    });
    narrow_each(frames, kEffectsList, [](const Sprite& o) { return !in_front(o); },
                [](Sprite& o) { o.set_layer(kLayerBack); });
    narrow_each(frames, kEffectsList, in_front, [](Sprite& o) { o.set_layer(kLayerFront); });
}

}  // namespace rz_orbiter_cpp

void run_orbiter(Frames& frames) {
    using namespace rz_orbiter_cpp;
    ObjectList& orbiters = frames.list(kEffectsList);
    Store w = working(frames);
    narrow_each(frames, kEffectsList, value_equals(kOrbiterPhase, 0), start_orbiter);
    // Comes after the start, so an orbiter started during this phase has its speed of 80 replaced
    // at once.
    if (w.number(kRzPhase) == rz::kPhaseBrokenUp) {
        each_selected(orbiters, [](Sprite& o) { set_value(o, kOrbiterSpeed, 200); });
    }
    each_selected(orbiters, [&](Sprite& o) {
        // Both axes use the same sine, so the path on screen is a straight line through the
        // centre, and the near and far halves differ only in depth.
        const double s = sin_degrees(value(o, kOrbiterPhase));
        o.set_position(w.number(kRzCentreX) + value(o, kOrbiterRadiusX) * s,
                       w.number(kRzCentreY) + kCentreDrop + value(o, kOrbiterRadiusY) * s);
    });
    // Equals 1 - 0.5 * cos(phase): 0.5 at phase 0, 1 at 90, 1.5 at 180. It must use the phase the
    // position was taken from, hence before the advance below.
    each_selected(orbiters, [](Sprite& o) { set_value(o, kOrbiterDepth, 1 + 0.5 * sin_degrees(value(o, kOrbiterPhase) - 90)); });
    each_selected(orbiters, [](Sprite& o) {
        add_value(o, kOrbiterPhase, value(o, kOrbiterSpeed) * frame_delta);
        add_value(o, kOrbiterTilt, 20 * frame_delta);
        add_value(o, kOrbiterTrailClock, sixtieths());
    });
    // Swings between -160 and 160, tipping the line one way and then the other; the next tick's
    // placement is the first to use it.
    each_selected(orbiters, [](Sprite& o) { set_value(o, kOrbiterRadiusY, 160 * sin_degrees(value(o, kOrbiterTilt))); });
    scale_orbiter(frames);
    // One hit box a tick, however many orbiters are near.
    narrow(
        frames, kEffectsList,
        [&](const Sprite& o) {
            return in_front(o) && near_player_centre(frames, o.exact_x, o.exact_y, o.get_scaled_width());
        },
        [&] { hit_player(frames, kDamage); });
}
