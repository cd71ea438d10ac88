// The carver on its circular track: its motion by "speed" (the engine's
// loop, the hands, the wheels, the thumps and the smoke, the body laid out
// along the circle), then the behaviour of the cycle that runs: the drive
// to a station, the charge with its blades, the rocking on the spot and
// the launch of a creature.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object11.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_circle_cpp {

// ---------------------------------------------------------------------------
// The parts.

bool is_turning(const Sprite& part) { return part.get_frame() == kCarverTurningFrame; }
bool is_wheel_base(const FrameObject& part) {
    return value(part, kCarverPartKind) >= kCarverFirstWheel && value(part, kCarverPartRole) == 0;
}
bool is_on_circle(const FrameObject& part) { return value(part, kCarverPartV) == 1; }
bool is_launcher(const FrameObject& part) { return value(part, kCarverPartRole) == kCarverWheelCap; }
bool is_exhaust(const Sprite& part) { return is_carver_kind(part, kCarverExhaust) && is_turning(part); }

// The first part (in list order) that passes; null when none does.
template <typename Keep>
Sprite* first_part(Frames& frames, Keep&& keep) {
    return first_instance_where(frames, kPartList, std::forward<Keep>(keep));
}

// fn(part) for every part that passes.
template <typename Keep, typename Fn>
void each_part(Frames& frames, Keep&& keep, Fn&& fn) {
    each_instance_where(frames, kPartList, std::forward<Keep>(keep), std::forward<Fn>(fn));
}

// Degrees back into 0 to 360 by as many whole turns as it takes.
double in_one_turn(double degrees) { return degrees - 360 * std::floor(degrees / 360); }
void turn_value(Sprite& part, int k, double by) { set_value(part, k, in_one_turn(value(part, k) + by)); }

// ---------------------------------------------------------------------------
// The motion.

// The engine's loop on its own channel, with its level, pitched by the
// speed (a step from 0.2 to 0.3 at 60 degrees a second); its stop.
constexpr int kEngineChannel = 0;
constexpr int kEngineSound = 67;
constexpr double kEngineDb = -12;
constexpr double kEnginePitchPerSpeed = 1.0 / 200;
constexpr double kEngineLowestPitch = 0.3;
constexpr double kEngineIdlePitch = 0.2;

// The keys that count the travel in degrees.
constexpr StoreKey kTravelKeys[] = {kAngleKey, kHandHits, kWheelSmoke, kMoveShake};
// Every part's wheels turn 8 degrees per degree of travel; the hands and
// the turning parts 12 the other way.
constexpr double kWheelTurnPerDegree = 8;
constexpr double kSwingPerDegree = -12;
// A thump every 15 degrees of travel, a puff of smoke every 2, a small
// shake every 10 (when a writer gives the shake its key).
constexpr double kThumpEvery = 15;
constexpr double kPuffEvery = 2;
constexpr double kShakeEvery = 10;
constexpr double kWheelBounce = 10;

void start_engine(Frames& frames, const Store& w) {
    if (AudioManager::is_channel_playing(kEngineChannel) || !sound_effects_on(frames)) return;
    AudioManager::play_sample(kEngineSound, kEngineChannel, 1);
    AudioManager::resume_channel(kEngineChannel);
    AudioManager::set_channel_volume(kEngineChannel, effect_volume_db(frames, kEngineDb));
    w.insert(kTrainy, 0);
}

void pitch_engine(Frames& frames, const Store& w, double speed) {
    if (!w.has(kTrainy) || !sound_effects_on(frames)) return;
    double pitch = std::abs(speed) * kEnginePitchPerSpeed;
    if (pitch < kEngineLowestPitch) pitch = kEngineIdlePitch;
    AudioManager::set_channel_frequency(kEngineChannel, pitch);
}

// The engine falls quiet as the carver stops: a clank, a groan, a shake.
void stop_engine(Frames& frames, const Store& w) {
    w.remove(kTrainy);
    AudioManager::pause_channel(kEngineChannel);
    call_play_sound(frames, 55, 0.5, 0, -8);
    call_play_sound(frames, 16, 0.75, 0, -8);
    shake_camera(frames, 25, 15);
}

// A count of travel passes a step either way: it moves back by the step,
// at most once a tick each way; returns how many steps it passed.
int take_steps(const Store& w, StoreKey count, double step) {
    int passed = 0;
    if (w.number(count) >= step) {
        w.subtract(count, step);
        ++passed;
    }
    if (w.number(count) <= -step) {
        w.add(count, step);
        ++passed;
    }
    return passed;
}

void shake_by_travel(Frames& frames, const Store& w) {
    if (!w.has(kMoveShake)) return;
    if (w.number(kMoveShake) >= kShakeEvery) {
        w.subtract(kMoveShake, kShakeEvery);
        shake_camera(frames, 4);
    }
    if (w.number(kMoveShake) <= -kShakeEvery) {
        w.add(kMoveShake, kShakeEvery);
        shake_camera(frames, 4);
    }
}

// The hands thump the ground as the carver travels, heard only in the
// fight's room.
void thump_hands(Frames& frames, const Store& w) {
    const Sprite* hand = first_part(frames, is_carver_hand);
    if (hand == nullptr || !progress(frames).has(kForestCarver)) return;
    const double x = hand->exact_x;
    for (int n = take_steps(w, kHandHits, kThumpEvery); n > 0; --n) {
        call_play_sound_all_object69(frames, 29, (random(450) + 400) / 1000.0, x, -6);
        shake_camera(frames, 8, 10);
    }
}

void bounce_wheels(Frames& frames) {
    each_part(frames, is_wheel_base, [](Sprite& wheel) {
        set_value(wheel, kCarverPartTilt, kWheelBounce * sin_degrees(value(wheel, kCarverPartI)));
    });
    each_part(frames, is_wheel_base,
              [](Sprite& wheel) { set_value(wheel, kCarverPartI, within_one_turn(value(wheel, kCarverPartI))); });
}

// A puff of smoke at one of the turning parts, drawn at random.
void puff_smoke(Frames& frames) {
    select_where(frames, kPartList, [](const Sprite& part) { return is_turning(part); }, [&] {
        const FrameObject* at = pick_random_instance(frames.list(kPartList));
        call_spawn_effects_all_object69(frames, kSpritesLayerName, at->exact_x, at->exact_y, "Animation,Smoke 2");
    });
}

void run_track_step(Frames& frames, const Store& w, double speed) {
    w.set(kAngleKey, within_one_turn(w.number(kAngleKey)));
    start_engine(frames, w);
    pitch_engine(frames, w, speed);
    shake_by_travel(frames, w);
    thump_hands(frames, w);
    bounce_wheels(frames);
    for (int n = take_steps(w, kWheelSmoke, kPuffEvery); n > 0; --n) puff_smoke(frames);
}

// The body's parts on the circle, by kind, the first at "angle" and each
// next one "body_distance" further on, so that the chain trails behind a
// carver that drives toward smaller angles; each heads along the track.
void lay_out_body(Frames& frames, const Store& w) {
    std::vector<Sprite*> body;
    each_part(frames, is_on_circle, [&](Sprite& part) { body.push_back(&part); });
    std::ranges::stable_sort(body, {}, [](const Sprite* part) { return value(*part, kCarverPartKind); });
    const double radius = w.number(kRadiusKey);
    set_global(frames, kGlobalCounter, 0);
    for (Sprite* part : body) {
        const double a = w.number(kAngleKey) + global(frames, kGlobalCounter);
        set_value(*part, kCarverPartHeading, a - 90);
        set_value(*part, kCarverPartPlaceX, radius * cos_degrees(a) + kCarverTrackCentreX);
        set_value(*part, kCarverPartPlaceY, radius * sin_degrees(a) + kCarverTrackCentreY);
        add_global(frames, kGlobalCounter, w.number(kBodyDistance));
    }
}

void run_motion_step(Frames& frames, const Store& w) {
    const double speed = w.number(kSpeedKey);
    const double d = speed * frame_delta;
    if (speed != 0) {
        for (StoreKey k : kTravelKeys) w.add(k, d);
        each_instance(frames, kPartList, [&](Sprite& part) { add_value(part, kCarverPartI, kWheelTurnPerDegree * d); });
        run_track_step(frames, w, speed);
    }
    if (w.has(kTrainy) && speed == 0) stop_engine(frames, w);
    if (speed != 0) {
        each_part(frames, is_carver_hand, [&](Sprite& hand) { turn_value(hand, kCarverHandSwing, kSwingPerDegree * d); });
        each_part(frames, is_turning, [&](Sprite& part) { turn_value(part, kCarverPartTilt, kSwingPerDegree * d); });
    }
    lay_out_body(frames, w);
}

// ---------------------------------------------------------------------------
// Behaviour 1: the drive along the track, toward smaller angles, to a
// station: up to a cruising speed, then homing in on the target in
// proportion to the distance left, and stopping exactly on it.

// The two stations: from above 125 up to 305 the carver drives down to 125,
// from anywhere else round through 0 to 305. Its last lap goes to 90, one
// whole turn further, at full speed.
constexpr double kUpperStation = 305;
constexpr double kLowerStation = 125;
constexpr double kCruise = -18;
constexpr double kLastLapTarget = 90;
constexpr double kLastLapCruise = -80;
// A timer that starts here instead of at 0 asks for the travel to be counted
// in whole degrees, keeping the target and cruise its writer left.
constexpr double kCountedStart = -887;
constexpr int kMostCountedDegrees = 361;
// Faster than cruising it slows by 1.4 of its speed a second; homing, it
// runs at twice the degrees left, between a third of cruising and cruising.
constexpr double kOverspeedBrake = 1.4;
constexpr double kHomingPerDegree = -2;
constexpr double kSlowestShare = 3;
constexpr double kHalfTurn = 180;
constexpr double kAccelerating = 0;
constexpr double kHoming = 1;

bool last_lap(const Store& w) { return w.number(kAct) >= kCarverDefeatAct; }

void choose_station(const Store& w) {
    w.set(kMoveTo, kUpperStation);
    w.set(kSpeedTo, kCruise);
    const int external = double_to_int(w.number(kExternalSpeed));
    if (external != 0) {
        w.set(kSpeedTo, external);
        w.set(kExternalSpeed, 0);
    }
    const double angle = w.number(kAngleKey);
    if (angle > kLowerStation && angle <= kUpperStation) w.set(kMoveTo, kLowerStation);
    if (last_lap(w)) {
        w.set(kMoveTo, kLastLapTarget);
        w.set(kSpeedTo, kLastLapCruise);
    }
}

void measure_drive(const Store& w) {
    double to_go = w.number(kAngleKey) - w.number(kMoveTo);
    if (to_go < 0) to_go += 360;
    if (last_lap(w)) to_go += 360;
    w.set(kAngleGo3, to_go);
}

// Whole degrees down from the rounded angle to the rounded target, one at
// a time: a full turn when they are equal, and the most counted when no
// whole degree of the turn is the target.
void count_drive(const Store& w) {
    const double target = round_half_up(w.number(kMoveTo));
    double at = round_half_up(w.number(kAngleKey));
    double counted = 0;
    for (int n = 0; n < kMostCountedDegrees; ++n) {
        at -= 1;
        counted += 1;
        if (at < 0) at += 360;
        if (at == target) break;
    }
    w.set(kAngleGo1, target);
    w.set(kAngleGo2, at);
    if (last_lap(w)) counted += 360;
    w.set(kAngleGo3, counted);
}

void accelerate(const Store& w) {
    const double cruise = w.number(kSpeedTo);
    if (w.number(kSpeedKey) < cruise) w.subtract(kSpeedKey, w.number(kSpeedKey) * frame_delta * kOverspeedBrake);
    if (w.number(kSpeedKey) < cruise) return;
    w.add(kSpeedKey, cruise * frame_delta);
    if (w.number(kSpeedKey) <= cruise) w.set(kBehave2, kHoming);
}

void home_in(const Store& w) {
    const double cruise = w.number(kSpeedTo);
    const auto left = angle_between(static_cast<float>(w.number(kAngleKey)), static_cast<float>(w.number(kMoveTo)));
    double speed = kHomingPerDegree * left;
    if (speed < cruise) speed = cruise;
    if (last_lap(w) && std::abs(w.number(kAngleGo3)) > kHalfTurn) speed = cruise;
    if (speed > cruise / kSlowestShare) speed = cruise / kSlowestShare;
    w.set(kSpeedKey, speed);
}

void drive_to_station(Frames& frames, const Store& w) {
    if (w.number(kAdd) == 0) {
        choose_station(w);
        measure_drive(w);
    } else if (w.number(kAdd) == kCountedStart) {
        count_drive(w);
    }
    w.add(kAdd, sixtieths());
    if (w.number(kBehave2) == kAccelerating) accelerate(w);
    if (w.number(kBehave2) == kHoming) home_in(w);
    w.add(kAngleGo3, w.number(kSpeedKey) * frame_delta);
    if (w.number(kAngleGo3) > 0) return;
    w.set(kAngleKey, w.number(kMoveTo));
    call_reset_shockwood_behaviour(frames);
}

// ---------------------------------------------------------------------------
// Behaviour 2: the charge. The blades spin up while the carver winds up on
// the spot, whirling its hands and blowing exhaust, then it races round
// the track; while the player rides the charged wire it keeps its
// distance instead. When the charge ends it brakes into a drive.

constexpr double kWindUpRate = 50;        // timer units a second
constexpr double kRaceExtraRate = 10;     // added from the race on
constexpr double kRaceFrom = 300;
constexpr double kRaceStarted = 310;
constexpr double kWindUpEffectsUntil = 400;
constexpr double kKnockedDownEnd = 2960;  // two thirds of a second before the end
constexpr double kChargeEnd = 3000;
constexpr double kChargeEndWindow = 3010;
constexpr double kCrawl = -1.6;
constexpr double kRaceSpeed = -100;
constexpr double kRaceCruise = -80;
constexpr double kRaceAcceleration = 120;
constexpr double kHangBackDeceleration = 60;
constexpr double kHangBackFaster = -70;
constexpr double kKeepDistance = 460;
constexpr double kHandWhirlBase = 200;
constexpr double kTurningSpinRate = 600;

// The blades' drive while a behaviour spins them up: to 1200 degrees a
// second at this acceleration.
constexpr double kBladeSpinUp = 1200;
constexpr double kChargeBladeAcceleration = 2400;
constexpr double kChargeBladeBrake = 400;

void spin_blades_up(const Store& w, double acceleration) {
    w.set(kBladesHitable, kBladesBusy);
    w.set(kBladeSpeed, kBladeSpinUp);
    w.set(kBladesAcc, acceleration);
}

// Bursts out behind the body, fanned over 45 degrees (the direction drawn
// before the speed).
void blow_exhaust(Frames& frames) {
    const Sprite* exhaust = first_part(frames, is_exhaust);
    if (exhaust == nullptr || !every(frames, LevelTimer::kCarverChargeExhaust, 0.1)) return;
    const double direction = global(frames, kGlobalScratch3) - 180 - random(45);
    const int speed = 200 + random(400);
    const std::string burst =
        "Animation,Explosion 1,#MoveSpeed," + int_to_string(speed) + ",#MoveDir," + number_to_string(direction);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, exhaust->exact_x, exhaust->exact_y, burst);
}

void wind_up(Frames& frames, const Store& w) {
    shake_camera(frames, 3);
    const double whirl = (w.number(kAdd) * 2 + kHandWhirlBase) * frame_delta;
    each_part(frames, is_carver_hand, [&](Sprite& hand) { add_value(hand, kCarverHandSwing, whirl); });
    if (const Sprite* body = first_part(frames, is_carver_main_body)) set_global(frames, kGlobalScratch3, body->get_angle());
    each_part(frames, is_turning, [](Sprite& part) { add_value(part, kCarverPartSpin, kTurningSpinRate * frame_delta); });
    blow_exhaust(frames);
}

// The player riding the charged wire: the race starts at once and follows
// the player.
bool wire_ride(Frames& frames) {
    return value(player_controller(frames), kMotherMove1) == kStateHangTravel && electric_charge_full(frames);
}

double distance_to_player(Frames& frames, const FrameObject& part) {
    const Sprite& player = player_sprite(frames);
    return point_distance(part.exact_x, part.exact_y, value(player, kRobinSwingX), value(player, kRobinSwingY));
}

void keep_distance(Frames& frames, const Store& w) {
    auto beyond = [&](const FrameObject& body) {
        return is_carver_main_body(body) && distance_to_player(frames, body) >= kKeepDistance;
    };
    auto within = [&](const FrameObject& body) {
        return is_carver_main_body(body) && distance_to_player(frames, body) < kKeepDistance;
    };
    if (w.number(kSpeedKey) > kRaceSpeed && first_part(frames, beyond) != nullptr) {
        w.subtract(kSpeedKey, kRaceAcceleration * frame_delta);
    }
    if (w.number(kSpeedKey) < kHangBackFaster && first_part(frames, within) != nullptr) {
        w.add(kSpeedKey, kHangBackDeceleration * frame_delta);
    }
}

void race(Frames& frames, const Store& w, bool riding) {
    if (w.number(kAdd) < kRaceStarted) {
        w.set(kSpeedKey, kRaceSpeed);
        w.set(kAdd, kRaceStarted);
        call_play_sound(frames, 54, 0.7, 0, -6);
        shake_camera(frames, 15, 20);
    }
    if (!riding && w.number(kSpeedKey) > kRaceCruise) w.subtract(kSpeedKey, kRaceAcceleration * frame_delta);
    if (riding && first_part(frames, is_carver_main_body) != nullptr) keep_distance(frames, w);
    if (!riding && !electric_charge_full(frames) && w.has(kWayFast)) w.set(kAdd, kChargeEnd);
    const bool knocked_down = value(player_controller(frames), kMotherMove1) == kStateDeathHeld;
    if (knocked_down && w.number(kAdd) < kKnockedDownEnd) w.set(kAdd, kKnockedDownEnd);
}

// The carver keeps its speed into the drive that follows, and its blades
// brake and settle back to rest.
void end_charge(Frames& frames, const Store& w) {
    set_global(frames, kGlobalScratch19, w.number(kSpeedKey));
    call_reset_shockwood_behaviour(frames);
    w.set(kSpeedKey, global(frames, kGlobalScratch19));
    w.set(kBehave, 1);
    w.set(kSpeedTo, kCruise);
    w.set(kBladesAcc, kChargeBladeBrake);
    w.set(kBladeSpeed, 0);
    w.set(kBlades, 0);
    w.set(kBlades0, 1);
    w.set(kBladesHitable, kBladesReady);
    w.remove(kWayFast);
}

void charge_with_blades(Frames& frames, const Store& w) {
    if (w.number(kAdd) == 0) {
        call_play_sound(frames, 57, 0.7, 0, -4);
        spin_blades_up(w, kChargeBladeAcceleration);
        w.set(kSpeedKey, kCrawl);
    }
    if (w.number(kAdd) >= kRaceFrom) w.add(kAdd, kRaceExtraRate * frame_delta);
    w.add(kAdd, kWindUpRate * frame_delta);
    if (w.number(kAdd) < kWindUpEffectsUntil) wind_up(frames, w);
    set_global(frames, kGlobalCounter, 0);
    if (wire_ride(frames)) {
        set_global(frames, kGlobalCounter, 1);
        if (w.number(kAdd) < kRaceFrom) w.set(kAdd, kRaceFrom);
        w.insert(kWayFast, 1);
    }
    if (w.number(kAdd) >= kRaceFrom && w.number(kAdd) < kChargeEnd) race(frames, w, global(frames, kGlobalCounter) == 1);
    if (w.number(kAdd) >= kChargeEnd && w.number(kAdd) < kChargeEndWindow) end_charge(frames, w);
}

// ---------------------------------------------------------------------------
// Behaviour 3: the rocking. The blades spin up and sparks fly with a rising
// whine; then the carver rocks along the track through one full swing of
// its phase, slams down in a ring of smoke and stands where it began.

constexpr double kRockFrom = 70;
constexpr double kRockStarted = 160;
constexpr double kSlam = 7000;
constexpr double kSwingStart = 270;
constexpr double kSwingRate = 80;   // degrees of phase a second
constexpr double kSwingSpeed = 45;  // degrees a second at the top of the swing
constexpr double kSwingPasses = 2;
constexpr double kRockingBladeAcceleration = 400;
constexpr double kSlamBladeAcceleration = 1600;
constexpr double kMarkAbove = 64;
constexpr double kSmokeOut = 160;

void rear_up(Frames& frames, const Store& w, const Sprite& body) {
    call_play_sound_all_object69(frames, 20, 0.4, 0, -2);
    spin_blades_up(w, kRockingBladeAcceleration);
    w.set(kBehave2, w.number(kAngleKey));
    w.set(kBehave3, kSwingStart);
    spawn_placed_mark(frames, body.exact_x, body.exact_y - kMarkAbove, kCarverMarkFrame);
    call_play_sound_all_object69(frames, 42, 1.4, body.exact_x, 3);
}

void spark(Frames& frames, const Store& w, const Sprite& body) {
    if (!every(frames, LevelTimer::kCarverRockingSparks, 0.25)) return;
    call_spawn_effects_all_object69(frames, kFrontLayerName, body.exact_x, body.exact_y,
                                    "AnimFrame,7,#Resize,200,#SubOpacity,600,Filter,255");
    call_play_sound_all_object69(frames, 15, w.number(kAdd) / 14 + 2, body.exact_x, -9);
}

void slam_down(Frames& frames, const Store& w) {
    w.set(kAdd, kSlam);
    call_play_sound(frames, 55, 0.65, 0, -6);
    shake_camera(frames, 50, 20);
    each_part(frames, is_on_circle, [&](Sprite& part) {
        const double a = part.get_angle() + 90.0;
        call_spawn_effects_all_object69(frames, kSpritesLayerName, part.exact_x + kSmokeOut * cos_degrees(a),
                                        part.exact_y + kSmokeOut * sin_degrees(a),
                                        "Animation,Smoke 2,Width*,2.5,Height*,2.5");
    });
}

// The phase counts a pass each time it comes up to 270 from below.
void rock(Frames& frames, const Store& w) {
    w.add(kBehave3, kSwingRate * frame_delta);
    if (w.number(kAdd) < kRockStarted) {
        w.set(kAdd, kRockStarted);
        call_play_sound(frames, 55, 0.5, 0, -6);
        call_play_sound(frames, 16, 0.75, 0, -4);
        shake_camera(frames, 25, 15);
    }
    if (w.number(kBehave3) < kSwingStart) w.remove(kKeepSway);
    if (w.number(kBehave3) >= kSwingStart && !w.has(kKeepSway)) {
        w.add(kBehave4, 1);
        w.insert(kKeepSway, 0);
    }
    w.set(kBehave3, within_one_turn(w.number(kBehave3)));
    w.set(kSpeedKey, kSwingSpeed * sin_degrees(w.number(kBehave3)));
    if (w.number(kBehave4) == kSwingPasses) slam_down(frames, w);
}

void end_rocking(Frames& frames, const Store& w) {
    w.remove(kKeepSway);
    w.set(kAngleKey, w.number(kBehave2));
    w.set(kBladesHitable, kBladesReady);
    w.set(kBladesAcc, kSlamBladeAcceleration);
    w.set(kBladeSpeed, 0);
    call_reset_shockwood_behaviour(frames);
}

void rock_on_the_spot(Frames& frames, const Store& w) {
    const Sprite* body = first_part(frames, is_carver_main_body);
    if (w.number(kAdd) == 0 && body != nullptr) rear_up(frames, w, *body);
    w.add(kAdd, sixtieths());
    if (w.number(kAdd) < kRockStarted && body != nullptr) spark(frames, w, *body);
    if (w.number(kAdd) >= kRockFrom && w.number(kAdd) < kSlam) rock(frames, w);
    if (w.number(kAdd) >= kSlam) end_rocking(frames, w);
}

// ---------------------------------------------------------------------------
// Behaviour 4: the launch. Rising explosions at the launcher's muzzle with
// a whine, a flash, then the blast that shoots a creature out sideways;
// the creatures launched before die at their second launch.

constexpr double kFlashFrom = 50;
constexpr double kFlashDone = 60;
constexpr double kLaunchAt = 90;
constexpr double kLaunchDone = 160;
constexpr double kLaunchEnd = 200;
constexpr int kMuzzlePoint = 3;
constexpr double kLaunchesToDie = 2;
constexpr double kLaunchSpeed = 800;

struct Muzzle {
    double x;
    double y;
};

// A burst rising from the muzzle, the speed drawn before the offsets (y
// before x), and the whine rising with it.
void burst_at_muzzle(Frames& frames, const Muzzle& m) {
    if (!every(frames, LevelTimer::kCarverLaunchBlasts, 0.1)) return;
    const int speed = 100 + random(200);
    const double dy = random(25) - 12;
    const double dx = random(25) - 12;
    call_spawn_effects_all_object69(frames, kFrontLayerName, m.x + dx, m.y + dy,
                                    "Animation,Explosion 3,#MoveDir,-90,#MoveSpeed," + int_to_string(speed));
    call_play_sound_all_object69(frames, 15, (2000 + random(300)) / 1000.0, m.x, -11);
}

void flash_at_muzzle(Frames& frames, const Store& w, const Muzzle& m) {
    w.set(kAdd, kFlashDone);
    call_spawn_effects_all_object69(frames, kFrontLayerName, m.x, m.y,
                                    "AnimFrame,7,#Opacity,0,Opacity,0,#SubOpacity,-200,#Resize,-600");
    call_play_sound_all_object69(frames, 62, 2, m.x, -6);
}

// Every creature's launch count goes up; those at their second launch die.
void count_launches(Frames& frames) {
    each_instance(frames, kRacerBodyList, [](Sprite& body) { add_value(body, kRacerLaunch, 1); });
    each_instance(frames, kRacerBodyList, [&](Sprite& body) {
        if (value(body, kRacerLaunch) != kLaunchesToDie) return;
        each_instance(frames, kNpcList, [&](Sprite& npc) {
            if (value(npc, kNpcId) != value(body, kEnemyBodyNpcId)) return;
            set_value(npc, kNpcHealth, 0);
            set_value(npc, kNpcDeathStyle, 1);
            set_value(npc, kNpcDeathPause, 0);
        });
    });
}

// Shot out to the right from the upper half of the track, to the left from
// the lower half.
void launch(Frames& frames, const Store& w, const Muzzle& m, const Sprite& launcher) {
    w.set(kAdd, kLaunchDone);
    call_spawn_effects_all_object69(frames, kFrontLayerName, m.x, m.y, "AnimFrame,12,#SubOpacity,300,#Resize,-900");
    call_spawn_randoms_all_object69(frames, kFrontLayerName, m.x, m.y, "#Value2,15,#Value1,8,!String,Explosion 1,#Value8,500");
    call_play_sound_all_object69(frames, 63, 0.65, m.x, -7);
    Sprite& creature = spawn_at(frames, create_NPC, m.x, m.y, kLayerFront);
    set_value(creature, kNpcType, kShockwoodRingRacer);
    set_value(creature, kNpcVariable, kLaunchedByCarver);
    if (launcher.exact_y < kCarverTrackCentreY) {
        set_value(creature, kNpcSpeed, kLaunchSpeed);
        set_value(creature, kNpcDirection, 1);
    }
    if (launcher.exact_y > kCarverTrackCentreY) {
        set_value(creature, kNpcSpeed, -kLaunchSpeed);
        set_value(creature, kNpcDirection, -1);
    }
}

void launch_creature(Frames& frames, const Store& w) {
    const Sprite* launcher = first_part(frames, is_launcher);
    Muzzle m{};
    if (launcher != nullptr) {
        m = {static_cast<double>(launcher->get_image_point_x(kMuzzlePoint)),
             static_cast<double>(launcher->get_image_point_y(kMuzzlePoint))};
    }
    if (w.number(kAdd) == 0 && launcher != nullptr) {
        spawn_placed_mark(frames, m.x, m.y, kCarverMarkFrame);
        call_play_sound_all_object69(frames, 42, 1.4, m.x, 3);
    }
    w.add(kAdd, sixtieths());
    if (w.number(kAdd) < kLaunchDone && launcher != nullptr) {
        burst_at_muzzle(frames, m);
        if (w.number(kAdd) >= kFlashFrom && w.number(kAdd) < kFlashDone) flash_at_muzzle(frames, w, m);
        if (w.number(kAdd) >= kLaunchAt) count_launches(frames);
        if (w.number(kAdd) >= kLaunchAt) launch(frames, w, m, *launcher);
    }
    if (w.number(kAdd) >= kLaunchEnd) call_reset_shockwood_behaviour(frames);
}

// The behaviours by their number on "behave".
using Behaviour = void (*)(Frames&, const Store&);
constexpr Behaviour kBehaviours[] = {drive_to_station, charge_with_blades, rock_on_the_spot, launch_creature};

}  // namespace carver_circle_cpp

void run_carver_circle_phase(Frames& frames) {
    using namespace carver_circle_cpp;
    const Store w = working(frames);
    run_motion_step(frames, w);
    const double behave = w.number(kBehave);
    for (int n = 1; n <= static_cast<int>(std::size(kBehaviours)); ++n) {
        if (behave == n) kBehaviours[n - 1](frames, w);
    }
}
