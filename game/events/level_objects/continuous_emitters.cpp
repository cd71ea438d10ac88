// Effect emitters that live over several ticks and emit on their own
// timers: moving trails, a falling emitter, a burning strip, a smoke vent,
// and the particle sprays whose particles are set up entirely by the
// emitter's values. A parameter that is 0 takes its default in the emitter
// itself, on every tick.
#include <cmath>
#include <string>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace continuous_emitters_cpp {

using namespace level_objects;

constexpr int kGasDamage = 10;
constexpr double kGasBoxSize = 70;
constexpr double kGasBoxLife = -8;
constexpr double kPuffOpacity = 200;
constexpr int kFlashFrame = 12;
constexpr int kFirstSparkFrame = 68;  // of three
constexpr float kVentSpeed = 7;

Sprite& effect_on_emitter_layer(Frames& frames, const Sprite& emitter, double x, double y) {
    return spawn_at(frames, create_Effects, x, y, layer_index_of(emitter));
}

// Kinds 1, 6 and 10 fly straight along "value3" at "value4" pixels per
// second until "value5" pixels are flown.
void move_straight(Sprite& emitter) {
    // Moves the emitter one step and takes the step off "value5", the pixels still to fly. At 300
    // pixels per second and a tick of 1/60 s a step is 5 pixels, so a "value5" of 80 lasts 16
    // ticks. The last step is not shortened to fit.
    const double speed = value(emitter, kRandomsValue4);
    const double direction = value(emitter, kRandomsValue3);
    emitter.set_position(emitter.exact_x + speed * frame_delta * cos_degrees(direction),
                         emitter.exact_y + speed * frame_delta * sin_degrees(direction));
    add_value(emitter, kRandomsValue5, -speed * frame_delta);
    // The callers do not stop after this: the tick that ends the flight still runs their timers
    // and can emit from the final position, with "value5" already at 0 or below.
    if (value(emitter, kRandomsValue5) <= 0.0) {
        emitter.destroy();
    }
}

// A point at (x - back + random(⌊range⌋), y - back + random(⌊range⌋)),
// the y offset drawn first.
struct Point {
    double x;
    double y;
};
Point scattered(const Sprite& emitter, double back, double range) {
    // Two statements fix the order of the draws; written inside the braces below, x would be drawn
    // first. A back of 32 and a range of 64 give offsets from -32 to 31.
    const double y = emitter.exact_y - back + random(floor_int(range));
    const double x = emitter.exact_x - back + random(floor_int(range));
    return {x, y};
}

// A trail puff of kind 1, mode 0, scattered by -⌊half⌋ + random(⌊2·half⌋)
// (spawn_shaped_at: past the Effects list's bound it is never placed).
void trail_puff(Frames& frames, Sprite& emitter, double half, const char* animation, bool tinted) {
    const Point p = scattered(emitter, floor_int(half), 2 * half);
    spawn_shaped_at(frames, create_Effects, p.x, p.y, layer_index_of(emitter), [&](Sprite& puff) {
        puff.set_animation(animation);
        set_value(puff, kEffectsOpacity, kPuffOpacity);
        set_value(puff, kEffectsSubOpacity, value(emitter, kRandomsDirectional));
        set_value(puff, kEffectsResize, value(emitter, kRandomsGrey));
        set_value(puff, kEffectsMoveSpeed, value(emitter, kRandomsValue8));
        set_value(puff, kEffectsMoveDir, value(emitter, kRandomsValue9));
        if (tinted) tint_like(puff, emitter);
        puff.move_behind(emitter);
    });
}

// A puff of a burning strip at a random x across it.
Sprite& strip_puff(Frames& frames, Sprite& emitter, float half_width, double width) {
    // The emitter marks the middle of the strip: a width of 400 gives offsets from -200 to 199.
    // half_width has to be half of the same width, or the strip shifts to one side.
    const double x = emitter.exact_x - half_width + random(floor_int(width));
    Sprite& puff = effect_on_emitter_layer(frames, emitter, x, emitter.exact_y);
    tint_like(puff, emitter);
    return puff;
}

// The settings every particle of kinds 14 and 15 shares; the motion is set
// by the caller.
void shape_particle(Sprite& particle, Sprite& emitter) {
    // Animation, frame and speed are optional: a string of fewer than two characters, a frame of 0
    // or a speed of 0 leaves what the particle was spawned with. Frame 0 therefore cannot be asked
    // for.
    const std::string& animation = string(emitter, kRandomsStrString);
    if (animation.size() > 1) particle.set_animation(animation);
    if (value(emitter, kRandomsValue6) != 0.0) particle.force_frame(double_to_int(value(emitter, kRandomsValue6)));
    if (value(emitter, kRandomsGrey) != 0.0) {
        particle.set_animation_speed(static_cast<float>(value(emitter, kRandomsGrey)));
    }
    set_value(particle, kEffectsType, value(emitter, kRandomsValue7));
    // A scale of 0 would shrink the particle to nothing, so update_particle_spray and
    // burst_particle_ring store the default of 1 in "value3" before they create particles.
    const double s = value(emitter, kRandomsValue3);
    scale_image(particle, 2 * s, 2 * s);
}
// Some emitter fields feed a setting their names do not suggest: kRandomsDirectional gives the
// resize and kRandomsDamageType the angle. "value10" gives the sub-opacity, and
// configure_spray_particle also reads it as the aim, so changing it affects both.
void finish_particle(Sprite& particle, Sprite& emitter) {
    set_value(particle, kEffectsSlowDown, value(emitter, kRandomsValue9));
    set_value(particle, kEffectsOpacity, kPuffOpacity);
    set_value(particle, kEffectsResize, value(emitter, kRandomsDirectional));
    set_value(particle, kEffectsAngle, value(emitter, kRandomsDamageType));
    set_value(particle, kEffectsSubOpacity, value(emitter, kRandomsValue10));
}

// A particle at the emitter, behind it and tinted like it.
Sprite& new_particle(Frames& frames, Sprite& emitter) {
    Sprite& particle = effect_on_emitter_layer(frames, emitter, emitter.exact_x, emitter.exact_y);
    particle.move_behind(emitter);
    tint_like(particle, emitter);
    return particle;
}

// value + random(⌊spread⌋) - random(⌊spread⌋), the added number drawn first.
double spread_around(double centre, double spread) {
    // Taking one draw from another favours values near the centre: a spread of 50 reaches 49
    // either way, the far ends being rarest. The first draw has its own statement because C++ does
    // not fix which operand of a subtraction is evaluated first.
    const int up = random(floor_int(spread));
    return centre + up - random(floor_int(spread));
}

}  // namespace continuous_emitters_cpp

// Moves first, so puffs scatter about the new position, then emits by "value6": 0 runs two timers
// with two puffs each, 1 emits one forced frame at a set interval, and other values just fly. Mode
// 0 resets "value1" but does not count it up; kRandomsXY is counted at the end in every mode.
void update_trail_emitter(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    move_straight(emitter);
    const double mode = value(emitter, kRandomsValue6);
    if (mode == 0.0) {
        const double s = defaulted(emitter, kRandomsValue11, 1);
        const bool grey = value(emitter, kRandomsGrey) == 1.0;
        // Despite the names this is the larger scatter: at a scale of 1 it is 64 pixels either
        // way, against 48 for the kRandomsXY puffs.
        const double near = 64 * s;
        const double wide = 48 * s;
        const double timer = value(emitter, kRandomsValue1);
        if (timer >= 3 && timer < 8) {
            set_value(emitter, kRandomsValue1, 8);
            trail_puff(frames, emitter, near, grey ? "Smoke 1" : "Explosion 1", grey);
        }
        // The timer is read again, not taken from the local copy: a timer of 3 was just set to 8,
        // so this passes on the same tick, both puffs appear together and the count restarts from
        // 0.
        if (value(emitter, kRandomsValue1) >= 7) {
            set_value(emitter, kRandomsValue1, 0);
            trail_puff(frames, emitter, near, "Smoke 1", true);
        }
        const double xy = value(emitter, kRandomsXY);
        if (xy >= 8 && xy < 13) {
            // The jump to 13 keeps this puff from repeating. With 1 added a tick, the second
            // follows 9 ticks later at 22, and the whole cycle takes 17 ticks.
            set_value(emitter, kRandomsXY, 13);
            trail_puff(frames, emitter, wide, grey ? "Smoke 2" : "Explosion 2", grey);
        }
        if (value(emitter, kRandomsXY) >= 22) {
            set_value(emitter, kRandomsXY, 0);
            trail_puff(frames, emitter, wide, "Smoke 2", true);
        }
    } else if (mode == 1.0) {
        add_value(emitter, kRandomsValue12, sixtieths());
        if (value(emitter, kRandomsValue12) >= value(emitter, kRandomsValue10)) {
            // Here "value11" is the scatter in pixels, where mode 0 uses it as a scale, and it
            // gets no default.
            const double s = value(emitter, kRandomsValue11);
            const Point p = scattered(emitter, s, 2 * s);
            Sprite& puff = effect_on_emitter_layer(frames, emitter, p.x, p.y);
            puff.force_frame(double_to_int(value(emitter, kRandomsValue7)));
            set_value(puff, kEffectsOpacity, kPuffOpacity);
            set_value(puff, kEffectsSubOpacity, value(emitter, kRandomsDirectional));
            set_value(puff, kEffectsResize, value(emitter, kRandomsGrey));
            set_value(puff, kEffectsMoveSpeed, value(emitter, kRandomsValue8));
            set_value(puff, kEffectsMoveDir, value(emitter, kRandomsValue9));
            // Taking the interval off instead of clearing the timer carries the remainder over, so
            // the average rate holds when ticks are uneven. An interval of 0 emits on every tick.
            add_value(emitter, kRandomsValue12, -value(emitter, kRandomsValue10));
        }
    }
    add_value(emitter, kRandomsXY, sixtieths());
}

void update_gas_trail_emitter(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    move_straight(emitter);
    add_value(emitter, kRandomsGrey, sixtieths());
    if (value(emitter, kRandomsValue1) >= 2) {
        add_value(emitter, kRandomsValue1, -2);
        // Clouds shrink over the last 80 pixels.
        const float f = std::fmin(static_cast<float>(value(emitter, kRandomsValue5)) / 20.0f, 4.0f);
        const double y = emitter.exact_y - 40 + random(81);
        const double x = emitter.exact_x - 40 + random(81);
        Sprite& cloud = effect_on_emitter_layer(frames, emitter, x, y);
        if (value(emitter, kRandomsValue6) == 0.0) {
            cloud.set_animation("Green Puff");
            // f comes from the distance left after this tick's move: 80 pixels or more give 4
            // times the image width, 40 give 2.
            set_width(cloud, cloud.get_image_width() * f);
            keep_aspect(cloud);
        }
    }
    if (value(emitter, kRandomsGrey) >= 8) {
        // kRandomsGrey is a plain timer for this emitter: a damaging box every 8 sixtieths, apart
        // from the clouds, which come every 2 of "value1".
        add_value(emitter, kRandomsGrey, -8);
        Sprite& box = new_hit_box(frames, kLayerCollisions, emitter.exact_x, emitter.exact_y, kGasBoxSize);
        set_value(box, kRandomsValue1, kGasBoxLife);
        set_value(box, kRandomsValue2, kGasDamage);
        set_value(box, kRandomsValue3, kHitPlayer);
    }
    add_value(emitter, kRandomsXY, sixtieths());
}

// Each timer that is due emits one puff somewhere across the strip. "value6" stacks the layers:
// below 1 there is only the first smoke, 1 adds the second, and 2 adds the sparks as well.
void update_burning_area(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    const double width = defaulted(emitter, kRandomsValue5, 400);
    const float half = static_cast<float>(width) / 2.0f;
    const double layers = value(emitter, kRandomsValue6);
    if (value(emitter, kRandomsValue1) >= 3) {
        add_value(emitter, kRandomsValue1, -3);
        Sprite& puff = strip_puff(frames, emitter, half, width);
        puff.set_animation("Smoke 1");
        // y grows downwards, so -90 degrees is straight up.
        set_value(puff, kEffectsMoveDir, -90);
        set_value(puff, kEffectsMoveSpeed, random(200) + 100);
    }
    if (layers >= 1 && value(emitter, kRandomsXY) >= 5) {
        add_value(emitter, kRandomsXY, -5);
        Sprite& puff = strip_puff(frames, emitter, half, width);
        puff.set_animation("Smoke 2");
        set_value(puff, kEffectsMoveDir, -90);
        set_value(puff, kEffectsMoveSpeed, random(350) + 100);
    }
    if (layers >= 2 && value(emitter, kRandomsValue3) >= 5) {
        add_value(emitter, kRandomsValue3, -5);
        Sprite& spark = strip_puff(frames, emitter, half, width);
        spark.force_frame(10 + random(2));
        set_value(spark, kEffectsMoveSpeed, -1600);
        set_value(spark, kEffectsMoveDir, random(1001) - 500);
        set_value(spark, kEffectsVariable5, -200 - random(701));
        set_value(spark, kEffectsOpacity, 600);
        set_value(spark, kEffectsVariable, random(1600) - 800);
        set_value(spark, kEffectsSubOpacity, 500);
    }
    if (value(emitter, kRandomsValue7) <= 0) {
        emitter.destroy();
    }
}

// Each timer emits at 0 or above and is then set back by its period, so one that starts at 0 fires
// at once. With 1 added a tick, "value7" begins successive ticks at 0, -2, -1, 0: a puff every
// third tick. Flashes keep the same pace on "value9", and sparks come every fifth tick on
// "value10".
void update_puff_trail_emitter(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    const double s = defaulted(emitter, kRandomsValue6, 1);
    move_straight(emitter);
    const double x = emitter.exact_x;
    const double y = emitter.exact_y;
    if (value(emitter, kRandomsValue7) >= 0) {
        add_value(emitter, kRandomsValue7, -3);
        // The puff is spawned at one scatter and then moved to a second, scaled by s, which is
        // where it stays. The first pair still takes two numbers from the random sequence, so
        // dropping it would change the draws that follow.
        const double cy = y - 32 + random(65);
        const double cx = x - 32 + random(65);
        Sprite& puff = effect_on_emitter_layer(frames, emitter, cx, cy);
        puff.set_animation(string(emitter, kRandomsStrString));
        scale_image(puff, 2 * s, 2 * s);
        const double py = y + (random(65) - 32) * s;
        const double px = x + (random(65) - 32) * s;
        puff.set_position(px, py);
        tint_like(puff, emitter);
    }
    if (value(emitter, kRandomsValue9) >= 0) {
        add_value(emitter, kRandomsValue9, -3);
        const double fy = y + (random(17) - 8) * s;
        const double fx = x + (random(17) - 8) * s;
        Sprite& flash = effect_on_emitter_layer(frames, emitter, fx, fy);
        flash.force_frame(kFlashFrame);
        set_value(flash, kEffectsVariable, 1);
        scale_image(flash, 2 * s * 0.35, 2 * s * 0.35);
        set_value(flash, kEffectsResize, -1000);
        set_value(flash, kEffectsSubOpacity, 1500);
    }
    if (value(emitter, kRandomsDamageType) == 1.0 && value(emitter, kRandomsValue10) >= 0) {
        add_value(emitter, kRandomsValue10, -5);
        const double sy = y + (random(65) - 32) * s;
        const double sx = x + (random(65) - 32) * s;
        Sprite& spark = effect_on_emitter_layer(frames, emitter, sx, sy);
        spark.force_frame(kFirstSparkFrame + random(3));
        set_value(spark, kEffectsOpacity, kPuffOpacity);
        set_value(spark, kEffectsSubOpacity, 1600);
        spark.set_angle(static_cast<float>(random(4) * 90));
    }
    add_value(emitter, kRandomsValue7, sixtieths());
    add_value(emitter, kRandomsValue9, sixtieths());
    add_value(emitter, kRandomsValue10, sixtieths());
}

void update_particle_spray(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    // Called for what it stores: shape_particle reads the scale straight from the emitter.
    defaulted(emitter, kRandomsValue3, 1);
    const double rate = value(emitter, kRandomsValue4);
    if (rate > 0) {
        // "value12" collects fractions of a particle: a rate of 30 at a tick of 1/60 s adds 0.5,
        // so one comes out every second tick. A tick makes one at most, so a rate above the tick
        // rate builds up a surplus.
        add_value(emitter, kRandomsValue12, rate * frame_delta);
        if (value(emitter, kRandomsValue12) >= 1) {
            Sprite& particle = new_particle(frames, emitter);
            add_value(emitter, kRandomsValue12, -1);
            add_value(emitter, kRandomsValue1, -1);
            configure_spray_particle(particle, emitter);
        }
    }
    if (rate == 0) {
        // The count is copied because configure_burst_particle takes 1 off "value1" for each
        // particle; a loop against the live value would stop about halfway.
        const int count = floor_int(value(emitter, kRandomsValue1));
        for (int i = 0; i < count; ++i) {
            configure_burst_particle(new_particle(frames, emitter), emitter);
        }
        // Clears the fraction that flooring leaves: 5.5 makes 5 particles and leaves 0.5, which
        // would keep an emitter alive that has nothing more to emit.
        set_value(emitter, kRandomsValue1, 0);
    }
    if (value(emitter, kRandomsValue1) <= 0) {
        emitter.destroy();
    }
}

void burst_particle_ring(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    const double n = value(emitter, kRandomsValue1);
    defaulted(emitter, kRandomsValue3, 1);
    // The first particle points half a step clockwise of straight up. With
    // no particles to place (a count of 0) the ring starts at 0.
    const float first = static_cast<float>(360.0f / static_cast<float>(n)) * 0.5f - 90.0f;
    // For 8 particles the ring starts at -67.5 and configure_ring_particle adds 45 for each, so
    // the last points to 247.5, the mirror image of the first about straight up. Dividing by a
    // count of 0 gives infinity, which the finite test turns into 0.
    set_value(emitter, kRandomsValue4, std::isfinite(first) ? first : 0.0);
    const int count = floor_int(n);
    for (int i = 0; i < count; ++i) {
        configure_ring_particle(new_particle(frames, emitter), emitter);
    }
    emitter.destroy();
}

// Speed changes before position, so gravity counts from the first tick: 3500 adds about 58 pixels
// per second in a tick of 1/60 s. "value3" is a constant sideways speed and "value10" the time
// left in sixtieths.
void update_falling_emitter(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    const double gravity = defaulted(emitter, kRandomsValue4, 3500);
    const double spread = defaulted(emitter, kRandomsValue7, 32);
    const double interval = defaulted(emitter, kRandomsValue8, 2);
    add_value(emitter, kRandomsValue10, -sixtieths());
    add_value(emitter, kRandomsValue5, gravity * frame_delta);
    add_value(emitter, kRandomsValue11, sixtieths());
    emitter.set_position(emitter.exact_x + value(emitter, kRandomsValue3) * frame_delta,
                         emitter.exact_y + value(emitter, kRandomsValue5) * frame_delta);
    if (value(emitter, kRandomsValue10) <= 0) {
        emitter.destroy();
    }
    // The timer has already been counted up on this tick. From 0, with 1 a tick and an interval of
    // 2, it emits on ticks 1 and 2 and then on every second one. An emitter that has just run out
    // can still emit here.
    if (value(emitter, kRandomsValue11) >= 0) {
        const Point p = scattered(emitter, spread, 2 * spread);
        Sprite& particle = effect_on_emitter_layer(frames, emitter, p.x, p.y);
        particle.move_behind(emitter);
        set_value(particle, kEffectsSubOpacity, value(emitter, kRandomsValue9));
        add_value(emitter, kRandomsValue11, -interval);
        const std::string& animation = string(emitter, kRandomsStrString);
        if (animation.size() > 1) particle.set_animation(animation);
        if (value(emitter, kRandomsValue6) != 0.0) particle.force_frame(double_to_int(value(emitter, kRandomsValue6)));
    }
}

void update_smoke_vent(Frames& frames, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    if (value(emitter, kRandomsValue3) < 0) {
        return;
    }
    const int g = random(2);
    // "value3" is a wait: each puff sets it back by 10 to 12, and the function does nothing while
    // it is below 0.
    add_value(emitter, kRandomsValue3, -(random(3) + 10));
    const double y = emitter.exact_y - 12 + random(24);
    const double x = emitter.exact_x - 12 + random(24);
    Sprite& puff = effect_on_emitter_layer(frames, emitter, x, y);
    // Directions run from -80 to -69, a little to the right of straight up.
    set_value(puff, kEffectsMoveDir, random(12) - 80);
    set_value(puff, kEffectsMoveSpeed, random(101) + 100);
    play(puff, g == 1 ? "Explosion 2" : "Smoke 2", kVentSpeed);
    puff.move_behind(emitter);
}

void configure_spray_particle(Sprite& particle, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    shape_particle(particle, emitter);
    const double speed = value(emitter, kRandomsValue8);
    set_value(particle, kEffectsMoveSpeed, spread_around(speed, 0.25 * speed));
    const double aim = value(emitter, kRandomsValue10);
    // An aim of 0 stands for no aim and gives any whole degree from 0 to 359. To spray straight to
    // the right the emitter has to hold 360 instead.
    set_value(particle, kEffectsMoveDir,
              aim != 0.0 ? spread_around(aim, value(emitter, kRandomsValue11)) : static_cast<double>(random(360)));
    finish_particle(particle, emitter);
}

void configure_burst_particle(Sprite& particle, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    shape_particle(particle, emitter);
    set_value(particle, kEffectsMoveSpeed, value(emitter, kRandomsValue8));
    set_value(particle, kEffectsMoveDir, random(360));
    finish_particle(particle, emitter);
    add_value(emitter, kRandomsValue1, -1);
}

void configure_ring_particle(Sprite& particle, Sprite& emitter) {
    using namespace continuous_emitters_cpp;
    shape_particle(particle, emitter);
    set_value(particle, kEffectsMoveSpeed, value(emitter, kRandomsValue8));
    set_value(particle, kEffectsMoveDir, value(emitter, kRandomsValue4));
    finish_particle(particle, emitter);
    // Turns the emitter's angle on for the next particle. The step needs the full count in
    // "value1", which is why a ring, unlike a burst, leaves that value alone: counting it down
    // would widen each step.
    add_value(emitter, kRandomsValue4, event_div(360, value(emitter, kRandomsValue1)));
}
