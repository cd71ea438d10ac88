// The Omega chase up the shaft (sections 1 and 2) and along the tunnel
// (section 3): the machine hurts the player it comes too close to and is
// thrown back; the player's hit boxes, bombs, shots and the story's
// grenades that come within reach hit it and throw it back too; once a
// throw has run out the machine starts again by itself.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/omega_sequence.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace omega_chase_cpp {

constexpr double kDown = 90;
constexpr double kUp = -90;
constexpr double kRight = 0;
constexpr double kLeft = 180;
// The shaft: the chase's start (spin 500 reached at 400 a second²), the
// climb (70 pixels a second reached at 20), the ceiling 64 above the box's
// F, the contact reach from the chest and the throws.
constexpr double kChaseSpin = 500;
constexpr double kChaseSpinAccel = 400;
constexpr double kClimbSpeed = 70;
constexpr double kClimbAccel = 20;
constexpr double kCeilingGap = 64;
constexpr double kShaftContactReach = 510;
constexpr double kContactDamage = 10;
constexpr double kContactThrow = 900;
constexpr double kThrowBrake = 1000;
constexpr double kThrownSpin = 100;
constexpr double kShaftHitBrake = 600;
constexpr double kShaftHitThrow = 450;
constexpr double kShaftHitSpinCap = 300;
// The reaches of the things that hit the machine: shaft, then tunnel.
constexpr double kShaftHitBoxReach = 600;
constexpr double kShaftBombReach = 500;
constexpr double kShotReach = 350;
constexpr double kGrenadeReach = 500;
constexpr double kTunnelHitBoxReach = 400;
constexpr double kTunnelBombReach = 350;
// The shaft's camera tremor on two clocks, and its impacts: every 4 s while
// the switch hangs at y 350 or lower and fewer than two impacts are down.
constexpr double kShakeA = 6;
constexpr double kShakeB = 4;
constexpr double kSwitchLow = 350;
constexpr double kMostImpacts = 2;
constexpr double kImpactDrop = 232;
// The tunnel: the push (350 a second reached at 160), the contact reach,
// the throws and the debris.
constexpr double kPushSpeed = 350;
constexpr double kPushAccel = 160;
constexpr double kTunnelContactReach = 280;
constexpr double kTunnelContactThrow = 800;
constexpr double kRunAheadFromView = 1100;
constexpr double kRunAheadThrow = 1400;
constexpr double kTunnelHitBrake = 400;
constexpr double kTunnelHitThrow = 350;
constexpr double kDebrisOffset = 160;
constexpr double kDebrisY = 576;
// A hit: sound 82 low, and in the tunnel a camera jolt.
constexpr double kHitSound = 82;
constexpr double kHitRatio = 0.45;
constexpr double kShaftHitVolumeDb = -7;
constexpr double kTunnelHitVolumeDb = -5;
constexpr double kHitShake = 8;
constexpr double kHitShakeVel2 = 15;
// What hits it: the player's blast hit boxes, a bomb's sprite with its fuse
// burning, the launcher's charged bomb shots and the grenades.
// A chaser whose "behave2" is this does the player no harm.
constexpr double kHarmless = 2;

bool within(Frames& frames, const FrameObject& o, double reach) {
    const Store w = working(frames);
    return point_distance(o.exact_x, o.exact_y, w.number(kOmegaX), w.number(kOmegaY)) <= reach;
}

double chest_distance(Frames& frames) {
    const Store w = working(frames);
    return point_distance(player_x(frames), player_y(frames) - 48, w.number(kOmegaX), w.number(kOmegaY));
}

bool hit_flag(Frames& frames) { return global(frames, kGlobalCounter) == 1; }
void raise_hit_flag(Frames& frames) { set_global(frames, kGlobalCounter, 1); }

bool eye_exists(Frames& frames) {
    return first_instance_where(frames, kPartList, value_equals(kOmegaRing, kOmegaEye)) != nullptr;
}

// The travel's target, rate and direction, then (where given) its speed and the spin.
void throw_machine(Frames& frames, double brake, double direction) {
    Store w = working(frames);
    w.set(kMoveTarget, 0);
    w.set(kMoveAccel, brake);
    w.set(kMoveDir, direction);
}

void restart(Frames& frames, double speed, double accel, double direction) {
    Store w = working(frames);
    w.set(kMoveTarget, speed);
    w.set(kMove, 0);
    w.set(kMoveAccel, accel);
    w.set(kMoveDir, direction);
}

void test_hit_boxes(Frames& frames, double reach) {
    const double direction = working(frames).number(kMoveDir);
    if (direction == kDown || direction == kLeft) return;
    const bool any = first_instance_where<FrameObject>(frames, kRandomsList, [&](const FrameObject& box) {
                         return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue2) > 0 &&
                                value(box, kRandomsValue3) <= kHitAll &&
                                value(box, kRandomsDamageType) == kDamageTypeBlast && within(frames, box, reach);
                     }) != nullptr;
    if (any) raise_hit_flag(frames);
}

void test_bombs(Frames& frames, double reach) {
    select_each_where(
        frames, kChargeList,
        [&](const FrameObject& bomb) {
            return value(bomb, kBombSpriteLook) == kExplosiveBomb && value(bomb, kChargeFuse) > 0 && within(frames, bomb, reach);
        },
        [&](Sprite& bomb) {
            raise_hit_flag(frames);
            set_value(bomb, kChargeFuse, 0);
        });
}

void check_projectile_hits(Frames& frames) {
    ObjectList& shots = frames.list(kObject142List);
    each_selected(shots, [&](Sprite& shot) {
        if (value(shot, kObject142BombState) <= 0) return;
        raise_hit_flag(frames);
        set_value(shot, kObject142Life, 0);
    });
    each_selected(shots, [](Sprite& shot) {
        if (value(shot, kObject142BombState) == 0) set_value(shot, kObject142BombState, -1);
    });
}

void test_shots(Frames& frames) {
    select_where(
        frames, kObject142List,
        [&](const FrameObject& shot) { return value(shot, kObject142Type) == kPiercingShot && within(frames, shot, kShotReach); },
        [&] { check_projectile_hits(frames); });
}

// The grenades within reach go; one piece of debris flies from the first.
void test_grenades(Frames& frames) {
    double x = 0;
    double y = 0;
    bool first = true;
    const bool any = select_each_where(
        frames, kEffectsList,
        [&](const FrameObject& g) { return value(g, kEffectsType) == kOmegaGrenadeEffect && within(frames, g, kGrenadeReach); },
        [&](Sprite& grenade) {
            if (first) {
                x = grenade.exact_x;
                y = grenade.exact_y;
                first = false;
            }
            grenade.destroy();
        });
    if (!any) return;
    raise_hit_flag(frames);
    call_spawn_randoms_all_effects_object246(frames, "Front", x, y, "#Value2,7");
}

void spawn_rockfall(Frames& frames) {
    each_instance_counted(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsType) == kImpactPieceEffect) add_global(frames, kGlobalCounter, 1);
    });
    each_instance_counted(frames, kNpcList, [&](Sprite& n) {
        if (value(n, kNpcType) == kBlockrockFlyer) add_global(frames, kGlobalCounter, 1);
    });
    if (global(frames, kGlobalCounter) >= kMostImpacts) return;
    if (!every(frames, LevelTimer::kOmegaRockfall, 4)) return;
    const double x = 240 + random(800);
    call_spawn_impact_all_object246(frames, x, reference_object(frames).exact_y, kImpactDrop);
}

void check_rockfall_trigger(Frames& frames) {
    const bool low_switch = first_instance_where(frames, kEffectsList, [](const Sprite& e) {
                                return value(e, kEffectsType) == kMountainFloorEffect && e.exact_y >= kSwitchLow;
                            }) != nullptr;
    if (working(frames).number(kBehave2) == 1 && low_switch) {
        set_global(frames, kGlobalScratch11, 1);
        set_global(frames, kGlobalCounter, 0);
    }
    if (global(frames, kGlobalScratch11) == 1) spawn_rockfall(frames);
}

void check_omega_shaft_hits(Frames& frames) {
    Store w = working(frames);
    if (chest_distance(frames) <= kShaftContactReach) raise_hit_flag(frames);
    if (player_y(frames) >= w.number(kOmegaY)) raise_hit_flag(frames);
    if (hit_flag(frames) && w.number(kBehave2) != kHarmless) {
        hit_player(frames, kContactDamage);
        throw_machine(frames, kThrowBrake, kDown);
        w.set(kMove, kContactThrow);
        w.set(kSpinRate, kThrownSpin);
    }
    set_global(frames, kGlobalCounter, 0);
    test_hit_boxes(frames, kShaftHitBoxReach);
    test_bombs(frames, kShaftBombReach);
    test_shots(frames);
    test_grenades(frames);
    if (!hit_flag(frames)) return;
    throw_machine(frames, kShaftHitBrake, kDown);
    call_play_sound_all_object246(frames, kHitSound, kHitRatio, w.number(kOmegaX), kShaftHitVolumeDb);
    if (w.number(kMove) < kShaftHitThrow) w.set(kMove, kShaftHitThrow);
    if (w.number(kSpinRate) > kShaftHitSpinCap) w.set(kSpinRate, kShaftHitSpinCap);
}

void throw_left_with_tremor(Frames& frames, double speed) {
    Store w = working(frames);
    throw_machine(frames, kThrowBrake, kLeft);
    w.set(kMove, speed);
    w.set(kSpinRate, kThrownSpin);
    shake_omega_eye(frames);
}

void spawn_tunnel_debris(Frames& frames, double x) {
    call_spawn_randoms(frames, "Front", x, kDebrisY,
                       "#Value2,1,#Value3,-90,#Value4,500,#Value5," + number_to_string(500 + random(400)) + ",#Grey,1");
}

void check_omega_tunnel_hits(Frames& frames) {
    Store w = working(frames);
    test_hit_boxes(frames, kTunnelHitBoxReach);
    test_bombs(frames, kTunnelBombReach);
    test_shots(frames);
    if (!hit_flag(frames)) return;
    throw_machine(frames, kTunnelHitBrake, kLeft);
    w.set(kMove, kTunnelHitThrow);
    w.set(kSpinRate, kThrownSpin);
    call_play_sound(frames, kHitSound, kHitRatio, w.number(kOmegaX), kTunnelHitVolumeDb);
    spawn_tunnel_debris(frames, w.number(kOmegaX) - kDebrisOffset);
    spawn_tunnel_debris(frames, w.number(kOmegaX) + kDebrisOffset);
    set_value(camera(frames), kScrollShakeVel2, kHitShakeVel2);
    shake_camera(frames, kHitShake);
    shake_omega_eye(frames);
}

void check_omega_tunnel_contact(Frames& frames) {
    Store w = working(frames);
    if (chest_distance(frames) <= kTunnelContactReach) raise_hit_flag(frames);
    if (hit_flag(frames) && w.number(kBehave2) != kHarmless && eye_exists(frames)) {
        hit_player(frames, kContactDamage);
        throw_left_with_tremor(frames, kTunnelContactThrow);
    }
    if (w.number(kOmegaX) >= reference_object(frames).exact_x + kRunAheadFromView && eye_exists(frames)) {
        throw_left_with_tremor(frames, kRunAheadThrow);
    }
    if (w.number(kBehave) != 1) return;
    set_global(frames, kGlobalCounter, 0);
    check_omega_tunnel_hits(frames);
}

}  // namespace omega_chase_cpp

void run_omega_shaft_chase(Frames& frames) {
    using namespace omega_chase_cpp;
    Store w = working(frames);
    if (w.number(kBehave) == 0) {
        w.set(kBehave, 1);
        w.set(kSpinTarget, kChaseSpin);
        w.set(kSpinAccel, kChaseSpinAccel);
        w.set(kMoveTarget, kClimbSpeed);
        w.set(kMove, 0);
        w.set(kMoveAccel, kClimbAccel);
    }
    const FrameObject* box = frames.list(kSolidBlockList).first_selected();
    const double ceiling = value(*box, kSolidBlockShaftCeiling) - kCeilingGap;
    if (ceiling >= w.number(kOmegaY)) w.set(kOmegaY, ceiling);
    if (w.number(kBehave) == 1 && w.number(kMove) == 0) restart(frames, kClimbSpeed, kClimbAccel, kUp);
    if (every(frames, LevelTimer::kOmegaShaftShakeA, 0.3)) shake_camera(frames, kShakeA);
    if (every(frames, LevelTimer::kOmegaShaftShakeB, 0.511)) shake_camera(frames, kShakeB);
    set_global(frames, kGlobalScratch11, 0);
    check_rockfall_trigger(frames);
    set_global(frames, kGlobalCounter, 0);
    check_omega_shaft_hits(frames);
}

void run_omega_tunnel_chase(Frames& frames) {
    using namespace omega_chase_cpp;
    Store w = working(frames);
    if (w.number(kBehave) == 1 && w.number(kMove) == 0) restart(frames, kPushSpeed, kPushAccel, kRight);
    set_global(frames, kGlobalCounter, 0);
    check_omega_tunnel_contact(frames);
}
