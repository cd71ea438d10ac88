// The creature the city boss summons: a body (an Effects) that rises from
// under the floor, aims at the player and flies at them, then dashes; and
// its hit target (an NPC) that rides on the body and takes the player's
// attacks. Touching it hurts; the royal ally shoots at it while it flies;
// it dies by damage, at the floor or off the screen after the dash, and
// its death ends the summon (the clock jumps to 800).
#include <algorithm>
#include <string>

#include "game/definitions/values/n_royal.h"
#include "game/events/enemies/enemies.h"
#include "game/events/stronghold_city/mother_fight.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "runtime/color.h"
#include "runtime/tick.h"
#include "runtime/value.h"

namespace summoned_creature_cpp {

// The summon's clock ("mo_animvar1"): the rise jumps from 150 to 180; the
// flight from 180; the dash from 550; the creature's death sets 800.
constexpr double kRiseJump = 150;
constexpr double kFlightFrom = 180;
constexpr double kDashFrom = 550;
constexpr double kCreatureGone = 800;
// The step counter ("mo_animvar2") while the creature is out, and once the
// dash sound has played.
constexpr double kCreatureIsOut = 2;

// The rise: toward 100 pixels below the reference object, easing at 5 per
// second, turning backward at 100 degrees per second; the flight turns at
// 1000 degrees per second.
constexpr double kRiseBelow = 100;
constexpr double kRiseEasing = 5;
constexpr double kRiseTurn = -100;
constexpr double kFlightTurn = 1000;
// The aim is at 48 pixels above the player controller's point; the royal
// ally shoots from 48 pixels above his.
constexpr double kAimAbove = 48;

// The flight's speed ("mo_animvar4") falls by 3500 per second to 50; the
// dash flies at 2000.
constexpr double kSlowing = 3500;
constexpr double kSlowest = 50;
constexpr double kDashSpeed = 2000;

// Touching: within 160 pixels of the player's centre, 10 of damage.
constexpr double kReach = 160;
constexpr double kContactDamage = 10;

constexpr double kTrailEvery = 0.15;
constexpr double kShakeEvery = 0.2;
constexpr double kShotEvery = 0.2;
constexpr double kFlightShake = 6;
constexpr double kTrailWobble = 8;
constexpr int kTrailWobbleSpread = 16;
constexpr double kTrailSpread = 100;
constexpr int kTrailSpreadWidth = 200;
constexpr const char* kTrailCopy =
    "Animation,Default2,AnimFrame,111,Width*,1.25,Height*,1.25,Filter,255,Opacity,75,#Opacity,75,#SubOpacity,300,Angle,";
constexpr const char* kTrailSpark = "AnimFrame,8,Height*,0.5,Width*,0.5,#Resize,-300,#Angle,300";
constexpr const char* kRoyalShot =
    "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,800,#SubOpacity,800,#Opacity,200,#MoveSpeed,1000,#MoveDir,";

// The hit target: hurt while "vulnerable" is in (-15, -10]; weak to all but
// one kind of attack once it flies; killed within 60 pixels of the floor.
constexpr double kHurtFrom = -15;
constexpr double kHurtTo = -10;
constexpr double kFloorReach = 60;

// The death: five pieces of debris and seven sparks.
constexpr int kDeathDebris = 5;
constexpr int kDeathSparks = 7;
constexpr int kDebrisTurns = 400;
constexpr int kDebrisTurnLeft = 200;
constexpr int kDebrisSpeeds = 400;
constexpr int kDebrisSlowLeft = 200;
constexpr int kDebrisDirections = 360;
constexpr int kSparkTurns = 400;
constexpr int kSparkTurnLeft = 200;
constexpr int kSparkLightest = -500;
constexpr int kSparkGravitySpread = 800;
constexpr int kSparkDirections = 1000;
constexpr int kSparkDirectionLeft = 500;
constexpr int kSparkSpread = 100;
constexpr double kSparkLeft = 100;

// The creature: the first selected body (the list's first instance when
// none is selected).
Sprite& creature(Frames& frames) {
    FrameObject* body = frames.list(kEffectsList).first_selected();
    return body != nullptr ? static_cast<Sprite&>(*body) : first_sprite(frames, kEffectsList);
}

void leave_trail(Frames& frames) {
    const Sprite& body = creature(frames);
    const int copy_down = random(kTrailWobbleSpread);
    const int copy_across = random(kTrailWobbleSpread);
    call_spawn_effects_all_object69_effects(frames, kFrontLayerName, body.exact_x - kTrailWobble + copy_across,
                                            body.exact_y - kTrailWobble + copy_down,
                                            kTrailCopy + number_to_string(body.get_angle()));
    const int spark_down = random(kTrailSpreadWidth);
    const int spark_across = random(kTrailSpreadWidth);
    call_spawn_effects_all_object69_effects(frames, kCollisionsLayerName, body.exact_x - kTrailSpread + spark_across,
                                            body.exact_y - kTrailSpread + spark_down, kTrailSpark);
}

void turn_bodies(Frames& frames, double rate) {
    each_selected(frames.list(kEffectsList), [rate](Sprite& body) {
        body.set_angle(static_cast<float>(body.get_angle() + rate * frame_delta));
    });
}

void rise(Frames& frames) {
    const double goal = reference_object(frames).exact_y + kRiseBelow;
    each_selected(frames.list(kEffectsList), [goal](Sprite& body) {
        body.set_y(body.exact_y + (goal - body.exact_y) * frame_delta * kRiseEasing);
    });
    turn_bodies(frames, kRiseTurn);
}

// The direction from the creature to 48 pixels above the player
// controller's point, each coordinate cut to a whole number first.
void aim(Frames& frames) {
    const Sprite& body = creature(frames);
    const int dy = double_to_int(player_y(frames) - kAimAbove) - double_to_int(body.exact_y);
    const int dx = double_to_int(player_x(frames)) - double_to_int(body.exact_x);
    working(frames).set(kMotherJump2, degrees_atan2(dy, dx));
}

void fly(Frames& frames) {
    const Store w = working(frames);
    each_selected(frames.list(kEffectsList), [&](Sprite& body) {
        const double speed = w.number(kMotherAnimVar4);
        const double heading = w.number(kMotherJump2);
        body.set_position(body.exact_x + speed * cos_degrees(heading) * frame_delta,
                          body.exact_y + speed * sin_degrees(heading) * frame_delta);
    });
    turn_bodies(frames, kFlightTurn);
    update_creature_flight(frames);
}

// The hit targets ride on the bodies, the n-th on the n-th selected.
void carry_hit_targets(Frames& frames) {
    ObjectList& targets = frames.list(kNpcList);
    each_selected_pair(targets, frames.list(kEffectsList),
                       [](Sprite& target, Sprite& body) { target.set_position(body.exact_x, body.exact_y); });
    each_selected(targets, [](Sprite& target) {
        set_value(target, kNpcX, target.exact_x);
        set_value(target, kNpcY, target.exact_y);
    });
}

void royal_shoots(Frames& frames) {
    const Sprite& body = creature(frames);
    const Sprite& royal = first_sprite(frames, kRoyalList);
    const double muzzle_y = royal.exact_y - kAimAbove;
    const double direction =
        degrees_atan2(double_to_int(body.exact_y) - double_to_int(muzzle_y),
                      double_to_int(body.exact_x) - double_to_int(royal.exact_x));
    call_spawn_effects_all_object69_effects(frames, kCollisionsLayerName, royal.exact_x, muzzle_y,
                                            kRoyalShot + number_to_string(direction));
}

void die(Frames& frames) {
    const Store w = working(frames);
    w.set(kMotherAnimVar1, kCreatureGone);
    each_selected(frames.list(kEffectsList), [](Sprite& body) { body.destroy(); });
    const double x = frames.list(kNpcList).first_selected()->exact_x;
    call_play_sound_all_object69_npc_effects(frames, 29, 0.75, x, -2);
    call_play_sound_all_object69_npc_effects(frames, 63, 0.75, x, -7);
    shake_camera(frames, 20, 10);
    for (int i = 0; i < kDeathDebris; ++i) spawn_creature_death_debris(frames);
    for (int i = 0; i < kDeathSparks; ++i) spawn_creature_death_spark(frames);
    if (w.number(kRoyalBehave) == kRoyalSummoning) w.set(kRoyalBehave, kRoyalTired);
}

}  // namespace summoned_creature_cpp

void update_summoned_creature(Frames& frames) {
    using namespace summoned_creature_cpp;
    const Store w = working(frames);
    if (every(frames, LevelTimer::kMotherCreatureTrail, kTrailEvery)) leave_trail(frames);
    if (narrow(frames, kEffectsList,
               [&](const FrameObject& body) { return near_player_centre(frames, body.exact_x, body.exact_y, kReach); },
               [] {})) {
        hit_player(frames, kContactDamage);
    }
    if (mother_state_clock(frames) >= kRiseJump && mother_state_clock(frames) < kFlightFrom) w.set(kMotherAnimVar1, kFlightFrom);
    if (mother_state_clock(frames) < kFlightFrom) rise(frames);
    if (mother_state_clock(frames) < kDashFrom) aim(frames);
    if (mother_state_clock(frames) >= kFlightFrom) fly(frames);
    narrow(frames, kNpcList, value_equals(kNpcType, kMotherCreatureTarget), [&] {
        carry_hit_targets(frames);
        update_creature_hit_target(frames);
    });
}

void update_creature_flight(Frames& frames) {
    using namespace summoned_creature_cpp;
    const Store w = working(frames);
    if (mother_state_clock(frames) < kDashFrom && every(frames, LevelTimer::kMotherCreatureShake, kShakeEvery)) {
        shake_camera(frames, kFlightShake);
    }
    if (mother_state_clock(frames) < kDashFrom && w.number(kMotherAnimVar4) > kSlowest) {
        const double speed = w.number(kMotherAnimVar4) - kSlowing * frame_delta;
        w.set(kMotherAnimVar4, speed > kDashSpeed ? kDashSpeed : std::max(speed, kSlowest));
    }
    if (mother_state_clock(frames) >= kDashFrom) {
        w.set(kMotherAnimVar4, kDashSpeed);
        play_creature_dash_sound(frames);
    }
    if (mother_state_clock(frames) >= kFlightFrom && mother_state_clock(frames) < kDashFrom &&
        every(frames, LevelTimer::kMotherCreatureShots, kShotEvery)) {
        royal_shoots(frames);
    }
}

void play_creature_dash_sound(Frames& frames) {
    using namespace summoned_creature_cpp;
    const Store w = working(frames);
    if (w.number(kMotherAnimVar2) != kCreatureIsOut) return;
    call_play_sound_all_object69_effects(frames, 12, 0.65, creature(frames).exact_x, 5);
    w.add(kMotherAnimVar2, 1);
}

void update_creature_hit_target(Frames& frames) {
    using namespace summoned_creature_cpp;
    ObjectList& targets = frames.list(kNpcList);
    if (narrow(frames, kNpcList,
               [](const FrameObject& target) {
                   return value(target, kNpcVulnerable) <= kHurtTo && value(target, kNpcVulnerable) > kHurtFrom;
               },
               [] {})) {
        each_selected(frames.list(kEffectsList), [](Sprite& body) { tint_with(body, kHurtRed); });
    }
    if (mother_state_clock(frames) >= kFlightFrom) {
        each_selected(targets, [](Sprite& target) { set_string(target, kNpcStrWeaknesses, kWeaknessesOpen); });
    }
    if (mother_state_clock(frames) >= kDashFrom) kill_creature_at_floor(frames);
    narrow(frames, kNpcList, [](const FrameObject& target) { return value(target, kNpcHealth) <= 0; },
           [&] { die(frames); });
}

void kill_creature_at_floor(Frames& frames) {
    using namespace summoned_creature_cpp;
    const double floor = working(frames).number(kMotherGround) - kFloorReach;
    ObjectList& targets = frames.list(kNpcList);
    each_selected(targets, [floor](Sprite& target) {
        if (target.exact_y >= floor) set_value(target, kNpcHealth, 0);
    });
    each_selected(targets, [](Sprite& target) {
        if (value(target, kNpcOnScreen) == 0) set_value(target, kNpcHealth, 0);
    });
}

void spawn_creature_death_debris(Frames& frames) {
    using namespace summoned_creature_cpp;
    const Sprite& body = creature(frames);
    const int turn = random(kDebrisTurns) - kDebrisTurnLeft;
    const int speed = random(kDebrisSpeeds) - kDebrisSlowLeft;
    const int direction = random(kDebrisDirections);
    call_spawn_effects_all_object69_npc_effects(
        frames, kSpritesLayerName, body.exact_x, body.exact_y,
        "Animation,Default2,AnimFrame,107,#Opacity,200,#SubOpacity,200,#MoveDir," + std::to_string(direction) +
            ",#Resize,-150,#MoveSpeed," + std::to_string(speed) + ",#Angle," + std::to_string(turn));
}

void spawn_creature_death_spark(Frames& frames) {
    using namespace summoned_creature_cpp;
    const Sprite& body = creature(frames);
    const int turn = random(kSparkTurns) - kSparkTurnLeft;
    const int gravity = kSparkLightest - random(kSparkGravitySpread);
    const int direction = random(kSparkDirections) - kSparkDirectionLeft;
    const int across = random(kSparkSpread);
    call_spawn_effects_all_object69_npc_effects(
        frames, kFrontLayerName, body.exact_x - kSparkLeft + across, body.exact_y,
        "Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir," + std::to_string(direction) +
            ",#Gravity," + std::to_string(gravity) + ",#MoveSpeed,-3000,#Angle," + std::to_string(turn));
}
