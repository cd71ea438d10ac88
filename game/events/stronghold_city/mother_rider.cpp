// The city boss's rider: its body target seated on the creature's torso,
// the boss sprite drawn where that target is in its riding pose, the
// target healed while a healing marker lasts and held under the cap that
// every knock-down lowers, and the sprite flashed red when it is hit.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/randoms.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "runtime/color.h"

namespace mother_rider_cpp {

// The healing markers hang this far above the rider and heal this much
// per second.
constexpr double kMarkerAboveRider = 40;
constexpr double kHealPerSecond = 700;
// Each knock-down takes this share of the maximum off the cap.
constexpr double kCapShareTaken = 0.25;
// The saddle: this far out of the torso, this many degrees back from its
// angle.
constexpr double kSeatReach = 58;
constexpr double kSeatAngle = 58;
// The hop shows "Ride Up" until this far along, then "Ride Down".
constexpr double kHopTurnsDown = 0.45;
constexpr int kRideFrame = 4;
// A hit leaves "vulnerable" in (-15, -10] for the red flash.
constexpr double kHurtFrom = -15;
constexpr double kHurtTo = -10;
constexpr Color kHurtTint{255, 0, 0, 255};

bool is_healing_marker(const FrameObject& r) {
    return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kImplosionEmitter;
}

// The cap as the healing sees it: the maximum less a quarter of it per
// knock-down.
double healing_cap(const Store& w, const FrameObject& target) {
    const double most = value(target, kNpcMaxHealth);
    return most - w.number(kMotherSeeded) * (most * kCapShareTaken);
}

}  // namespace mother_rider_cpp

void update_mother_rider(Frames& frames) {
    using namespace mother_rider_cpp;
    const Store w = working(frames);
    ObjectList& targets = frames.list(kNpcList);
    ObjectList& riders = frames.list(kNMotherList);
    narrow(frames, kRandomsList, is_healing_marker, [&] {
        each_selected_pair(frames.list(kRandomsList), riders, [](Sprite& marker, Sprite& rider) {
            marker.set_position(rider.exact_x, rider.exact_y - kMarkerAboveRider);
        });
        each_selected(targets, [](Sprite& t) { add_value(t, kNpcHealth, kHealPerSecond * frame_delta); });
        cap_mother_rider_health(frames);
    });
    const auto above_cap = [&](const FrameObject& t) {
        const double most = value(t, kNpcMaxHealth);
        return value(t, kNpcHealth) > most - most * kCapShareTaken * w.number(kMotherSeeded);
    };
    // A cap of 0 or less comes only after the last punch: the defeat sets
    // the health to 0 itself, and setting it here first would let the
    // shared enemy death remove the target before the defeat can run.
    narrow(frames, kNpcList, above_cap, [&] {
        if (w.number(kMotherBusy) != 0) return;
        each_selected(targets, [&](Sprite& t) {
            if (healing_cap(w, t) > 0) set_value(t, kNpcHealth, healing_cap(w, t));
        });
    });
    if (w.number(kMotherRide) == 0) {
        each_selected(targets, [&](Sprite& t) { set_value(t, kNpcDirection, w.number(kMotherMainD)); });
        seat_mother_rider(frames);
    }
    each_selected(targets, [](Sprite& t) {
        if (value(t, kNpcDirection) == 0) set_value(t, kNpcDirection, 1);
    });
    narrow(
        frames, kNpcList,
        [](const FrameObject& t) { return value(t, kNpcVulnerable) <= kHurtTo && value(t, kNpcVulnerable) > kHurtFrom; },
        [&] { each_instance(frames, kNMotherList, [](Sprite& rider) { tint_with(rider, kHurtTint); }); });
    if (w.has(kMotherBehave)) {
        each_selected_pair(riders, targets, [](Sprite& rider, Sprite& t) { rider.set_position(t.exact_x, t.exact_y); });
        each_selected_pair(riders, targets, [](Sprite& rider, Sprite& t) {
            set_width(rider, 2.0 * rider.get_image_width() * value(t, kNpcDirection));
        });
    }
    narrow(frames, kDemoList, value_equals(kDemoId, kCityMotherActor), [&] {
        each_selected_pair(frames.list(kDemoList), targets,
                           [](Sprite& actor, Sprite& t) { actor.set_position(t.exact_x, t.exact_y); });
    });
}

void cap_mother_rider_health(Frames& frames) {
    using namespace mother_rider_cpp;
    const Store w = working(frames);
    ObjectList& targets = frames.list(kNpcList);
    narrow(frames, kNpcList, [&](const FrameObject& t) { return value(t, kNpcHealth) > healing_cap(w, t); }, [&] {
        each_selected(targets, [&](Sprite& t) { set_value(t, kNpcHealth, healing_cap(w, t)); });
        each_selected(frames.list(kRandomsList), [](Sprite& marker) { marker.destroy(); });
    });
}

void seat_mother_rider(Frames& frames) {
    using namespace mother_rider_cpp;
    const Store w = working(frames);
    ObjectList& parts = frames.list(kPartList);
    ObjectList& targets = frames.list(kNpcList);
    ObjectList& riders = frames.list(kNMotherList);
    const bool knocked_down = w.number(kMotherAnimation) == kMotherKnockdown;
    narrow(frames, kPartList, mother_part_of_kind(kMotherNeck), [&] {
        if (knocked_down) return;
        each_selected_pair(riders, parts, [](Sprite& rider, Sprite& neck) { rider.move_behind(neck); });
    });
    narrow(frames, kPartList, mother_part_of_kind(kMotherTorso), [&] {
        if (knocked_down) return;
        each_selected_pair(targets, parts, [&](Sprite& t, Sprite& torso) {
            const double a = value(torso, kCityRigAngle) - kSeatAngle;
            set_value(t, kNpcX, (w.number(kMotherRideXOff) + cos_degrees(a) * kSeatReach) * w.number(kMotherMainD) +
                                    torso.exact_x);
            set_value(t, kNpcY, w.number(kMotherRideYOff) + (sin_degrees(a) * kSeatReach + torso.exact_y));
        });
        each_selected(targets, [](Sprite& t) { t.set_position(value(t, kNpcX), value(t, kNpcY)); });
    });
    if (w.number(kMotherAnimation) == kMotherIdle) {
        each_selected(riders, [](Sprite& rider) {
            if (rider.is_animation("Ride")) return;
            rider.set_animation("Ride");
            rider.force_frame(kRideFrame);
            rider.resume_animation();
        });
    }
    if (w.number(kMotherAnimation) == kMotherHop) animate_mother_rider_hop(frames);
    if (w.number(kMotherAnimation) == kMotherRecover) {
        each_selected(riders, [](Sprite& rider) {
            if (rider.is_animation("Ride Down")) restart_animation(rider, "Ride");
        });
    }
}

void animate_mother_rider_hop(Frames& frames) {
    using namespace mother_rider_cpp;
    ObjectList& riders = frames.list(kNMotherList);
    if (working(frames).number(kMotherJump2) < kHopTurnsDown) {
        each_selected(riders, [](Sprite& rider) { restart_animation(rider, "Ride Up"); });
        return;
    }
    each_selected(riders, [](Sprite& rider) {
        if (rider.is_animation("Ride Up")) restart_animation(rider, "Ride Down");
    });
}
