// Valves: wheels in the wall that the wrench turns. A spinning attack sets
// one spinning and sends the roadblock signal for its id; a swinging attack
// only jiggles it; a locked valve ignores both. Lock markers lock the parts
// and valves on their spot.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/mechanics/children.h"

namespace valves_cpp {

constexpr double kSpinHitCooldown = 7;
constexpr double kSwingHitCooldown = 6.5;
constexpr double kSpinSpeed = 500;
constexpr double kSpinDecay = 500;  // degrees per second squared

// The spark of a spin hit starts this far from the valve's centre.
constexpr double kSparkRadius = 8;
constexpr int kOffView = -200;
constexpr double kSmokeSpeed = 50;

void spin_hit(Frames& frames, Sprite& valve) {
    set_value(valve, kObject162ValveCooldown, kSpinHitCooldown);
    set_value(valve, kObject162ValveSpin, -kSpinSpeed * value(player_controller(frames), kMotherDirection));
    set_string(player_sprite(frames), kRobinStrInteract,
               number_to_string(value(valve, kObject162LinkId)) + ",roadblock,1");
    call_play_sound_all_randoms_object162(frames, 20, (1800 + random(201)) / 1000.0, valve.x, -2);
    Sprite& spark = spawn_at(frames, create_Effects, kOffView, kOffView, kLayerCollisions);
    set_value(spark, kEffectsType, kRayEffect);
    set_value(spark, kEffectsMoveDir, random(360));
    set_value(spark, kEffectsX, valve.x + kSparkRadius * cos_degrees(value(spark, kEffectsMoveDir)));
    set_value(spark, kEffectsY, valve.y + kSparkRadius * sin_degrees(value(spark, kEffectsMoveDir)));
    spark.move_to_back();
}

// Only a contact that did not already exist in the previous tick, with any
// valve, jiggles: the stamp is shared by every valve.
void swing_hit(Frames& frames, Sprite& valve) {
    if (!once(frames, LevelMarker::kValveSwingContact, true)) {
        return;
    }
    set_value(valve, kObject162ValveCooldown, kSwingHitCooldown);
    valve.set_angle(static_cast<float>(valve.get_angle() - 5 + random(11)));
    call_play_sound_all_randoms_object162(frames, 58, 2, valve.x, -3);
    Sprite& smoke = spawn_at(frames, create_Effects, valve.x, valve.y, kLayerCollisions);
    smoke.set_animation("Smoke 1");
    set_value(smoke, kEffectsMoveDir, random(360));
    set_value(smoke, kEffectsMoveSpeed, kSmokeSpeed);
}

// The wrench hit boxes touching the valve, each attack from that same set.
void take_hits(Frames& frames, Sprite& valve) {
    struct Attack {
        double kind;
        void (*hit)(Frames&, Sprite&);
    };
    constexpr Attack kAttacks[] = {{kWrenchSpin, spin_hit}, {kWrenchSwing, swing_hit}};
    const auto touching_hit_box = [&](const FrameObject& h) {
        return valve.overlaps(h) && value(h, kRandomsType) == kHitBoxType;
    };
    narrow(frames, kRandomsList, touching_hit_box, [&] {
        for (const Attack& attack : kAttacks) {
            narrow(frames, kRandomsList, value_equals(kRandomsValue6, attack.kind), [&] { attack.hit(frames, valve); });
        }
    });
}

void spin_down(Sprite& valve) {
    const double dt = frame_delta;
    double spin = value(valve, kObject162ValveSpin);
    if (spin == 0) {
        return;
    }
    valve.set_angle(static_cast<float>(valve.get_angle() + spin * dt));
    const double s = kSpinDecay * dt;
    if (spin > s) {
        spin -= s;
    }
    if (spin < -s) {
        spin += s;
    }
    if (in_range(spin, -s, s)) {
        spin = 0;
    }
    set_value(valve, kObject162ValveSpin, spin);
}

void cool_down(Sprite& valve) {
    if (value(valve, kObject162ValveCooldown) <= 0) {
        return;
    }
    const double left = value(valve, kObject162ValveCooldown) - sixtieths();
    set_value(valve, kObject162ValveCooldown, left <= 0 ? 0 : left);
}

}  // namespace valves_cpp

void update_roadblock_valve(Frames& frames, Sprite& valve) {
    using namespace valves_cpp;
    valve.move_to_back();
    if (value(valve, kObject162ValveCooldown) <= 0 && value(valve, kObject162Locked) == 0) {
        take_hits(frames, valve);
    }
    spin_down(valve);
    cool_down(valve);
}

void apply_lock_marker(Frames& frames, Sprite& marker) {
    set_global(frames, kGlobalCounter, static_cast<double>(marker.x) * static_cast<double>(marker.y));
    call_lock_mechanisms_at_position_all_object162(frames);
}
