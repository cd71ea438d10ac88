// The two fuel tubes that hang in the final room, one mirrored to each side
// of its middle: they pulse, hang behind parts of the final battle and drip
// while they hang; once the battle sets them flying they fly off sideways
// and up in a spray of larger particles and are gone.
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/level.h"
#include "game/events/story_late/story_late.h"

namespace descent_fuel_tubes_cpp {

// The tubes hang 260 pixels to each side of x 1280.
constexpr double kMiddleX = 1280;
constexpr double kTubeSpread = 260;
constexpr double kTubeY = 696;

// They pulse at 720 degrees a second by 6 pixels round twice their image
// size, and fly at 450 pixels a second outward and 150 up, turning at 15
// degrees a second, for 100 sixtieths of a second.
constexpr double kPulseRate = 720;
constexpr double kPulseSize = 6;
constexpr double kFlightOutward = 450;
constexpr double kFlightUp = 150;
constexpr double kFlightTurn = 15;
constexpr double kFlightEnd = 100;

bool is_tube(const Sprite& e) { return value(e, kEffectsType) == kFuelTubeEffect; }

// The particles: a drip at up to 339 pixels below a hanging tube, a burst
// 350 pixels off a flying one, each 20 pixels back from its point plus up
// to 39 either way (the y offset drawn first).
struct Spray {
    double spread;    // degrees off straight down per unit of side
    double clock;     // taken off the particle clock; a drip adds a random part
    int layer;
    int frame;
};
constexpr Spray kDrip{11.25, 8, kLayerBack, 118};
constexpr Spray kBurst{20, 6, kLayerFar, 44};

// The scratch globals of one particle: the tube's x, y and side, and the
// drip's random distance.
double tube_x(Frames& frames) { return global(frames, kGlobalCounter); }
double tube_y(Frames& frames) { return global(frames, kGlobalScratch3); }
double tube_side(Frames& frames) { return global(frames, kGlobalScratch11); }
double drip_distance(Frames& frames) { return global(frames, kGlobalScratch19); }

Sprite& spawn_particle(Frames& frames, const Spray& spray, double distance) {
    const double a = 90 - tube_side(frames) * spray.spread;
    const double s = sin_degrees(a);
    const double c = cos_degrees(a);
    const int dy = random(40);
    const int dx = random(40);
    Sprite& particle = spawn_at(frames, create_Effects, tube_x(frames) + distance * c - 20 + dx,
                                tube_y(frames) + distance * s - 20 + dy, spray.layer);
    particle.force_frame(spray.frame);
    return particle;
}

// Tube t, its place and side in the scratch globals.
void emit_fuel_tube_sparks(Frames& frames, Sprite& tube) {
    if (value(tube, kTubeState) == kTubeHanging) {
        add_value(tube, kTubeParticleClock, -(kDrip.clock + random(9)));
        Sprite& drip = spawn_particle(frames, kDrip, drip_distance(frames));
        set_value(drip, kEffectsMoveDir, 90);
        set_value(drip, kEffectsMoveSpeed, 150 + random(150));
        set_value(drip, kEffectsOpacity, 0);
        set_value(drip, kEffectsSubOpacity, -400);
        set_value(drip, kEffectsResize, -5);
        drip.blend_color.a = 0;
    }
    if (value(tube, kTubeState) == kTubeFlying) {
        add_value(tube, kTubeParticleClock, -kBurst.clock);
        Sprite& burst = spawn_particle(frames, kBurst, 350);
        set_value(burst, kEffectsMoveDir, 80 + random(21));
        set_value(burst, kEffectsAngle, 100 + random(200));
        set_value(burst, kEffectsMoveSpeed, 200 + random(300));
        set_value(burst, kEffectsOpacity, 200);
        set_value(burst, kEffectsResize, -50);
        set_value(burst, kEffectsSubOpacity, 400);
        burst.set_width(3 * burst.get_scaled_width());
        burst.set_height(3 * burst.get_scaled_height());
    }
}

// With the tubes selected; each step starts from that selection again.
void update_fuel_tubes(Frames& frames) {
    ObjectList& tubes = frames.list(kEffectsList);
    std::vector<Sprite*> holders;
    each_instance(frames, kPartList, [&](Sprite& part) {
        if (value(part, kRigPartNumber) == kBattlePartTubeHolder) holders.push_back(&part);
    });
    if (!holders.empty()) {
        std::size_t k = 0;
        each_selected(tubes, [&](Sprite& tube) { tube.move_behind(*holders[k++ % holders.size()]); });
    }
    each_selected(tubes, [](Sprite& tube) {
        if (value(tube, kTubeState) != kTubeNew) return;
        set_value(tube, kTubeState, kTubeHanging);
        set_value(tube, kEffectsX, tube.get_x());
        set_value(tube, kEffectsY, tube.get_y());
    });
    each_selected(tubes, [](Sprite& tube) {
        if (value(tube, kTubeState) != kTubeFlying) return;
        const double side = value(tube, kTubeSide);
        tube.set_position(tube.exact_x - side * kFlightOutward * frame_delta, tube.exact_y - kFlightUp * frame_delta);
        tube.set_angle(static_cast<float>(tube.get_angle() + kFlightTurn * frame_delta * side));
        add_value(tube, kTubeFlightTime, sixtieths());
    });
    each_selected(tubes, [](Sprite& tube) {
        if (value(tube, kTubeState) == kTubeFlying && value(tube, kTubeFlightTime) >= kFlightEnd) tube.destroy();
    });
    each_selected(tubes, [](Sprite& tube) {
        if (value(tube, kTubePulse) >= 360) add_value(tube, kTubePulse, -360);
    });
    narrow_each_counted(frames, kEffectsList, [](const Sprite& t) { return value(t, kTubeParticleClock) >= 0; },
                        [&](Sprite& tube) {
                            set_global(frames, kGlobalCounter, tube.get_x());
                            set_global(frames, kGlobalScratch3, tube.get_y());
                            set_global(frames, kGlobalScratch11, value(tube, kTubeSide));
                            set_global(frames, kGlobalScratch19, random(340));
                            emit_fuel_tube_sparks(frames, tube);
                        });
}

}  // namespace descent_fuel_tubes_cpp

// Global value 37 holds the first tube's side (-1) and is left at 1.
void create_fuel_tubes(Frames& frames) {
    using namespace descent_fuel_tubes_cpp;
    for (int i = 0; i < 2; ++i) {
        const double side = global(frames, kGlobalScratch37);
        Sprite& tube = spawn_at(frames, create_Effects, kMiddleX - side * kTubeSpread, kTubeY, kLayerBack);
        tube.set_animation("Fueltube");
        set_value(tube, kEffectsType, kFuelTubeEffect);
        set_value(tube, kTubeSide, side);
        set_global(frames, kGlobalScratch37, 1);
    }
}

void run_fuel_tubes(Frames& frames) {
    using namespace descent_fuel_tubes_cpp;
    narrow(frames, kEffectsList, is_tube, [&] {
        each_selected(frames.list(kEffectsList), [](Sprite& tube) {
            add_value(tube, kTubePulse, kPulseRate * frame_delta);
            add_value(tube, kTubeParticleClock, sixtieths());
            const double pulse = value(tube, kTubePulse);
            set_width(tube, (2.0 * tube.get_image_width() + kPulseSize * sin_degrees(pulse)) * value(tube, kTubeSide));
            set_height(tube, 2.0 * tube.get_image_height() + kPulseSize * sin_degrees(pulse - 90));
        });
        update_fuel_tubes(frames);
    });
}
