// The mountain's orbiting eye (enemy type 28): an eye that circles a centre
// on an ellipse while the centre travels along a numbered path of
// waypoints. Its picture (Object48) holds the motion. The "Eye" variant is
// immune in the dark, stunned and open to hits while light reaches it, and
// drips blue goo.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object48.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/enemy_kinds.h"
#include "game/events/tower_mountain/mountain_enemies.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace mountain_orbit_eye_cpp {

// Each tick first gives newly placed NPCs a picture and their starting values, then moves every
// eye, tests it against the player and lays the picture over its NPC. The picture carries the
// motion state (centre, angle, speeds, waypoint, stun, cooldown), while the NPC carries position,
// health, light and weaknesses; the two are joined by the NPC's id. The orbit is worked out around
// the centre and written to the NPC, and path travel moves only the centre, so it shows in the NPC
// at the next orbit step. Placement comes last because it reads the position and stun the earlier
// steps leave behind.
constexpr ValueSetting kEyeSetUp[] = {
    {kNpcWidth, 96},     {kNpcHeight, 96},     {kNpcMaxHealth, 30}, {kNpcHealth, 30},   {kNpcEnabled, 0},
    {kNpcVulnerable, 1}, {kNpcDeathStyle, 1},  {kNpcUsurper, 1},    {kNpcStompable, 1},
};
constexpr ValueSetting kLitSetUp[] = {{kNpcLight, 1}, {kNpcHealth, 60}, {kNpcMaxHealth, 60}, {kNpcSeeMe, 0}};
constexpr const char* kEyeWeaknesses = "1,1,1,1,1,1,60,1,1,1,1";
constexpr const char* kStunnedWeaknesses = "1,1,1,1,1,1,60,1,1,1";
constexpr const char* kRecoveredWeaknesses = "0,0,0,0,0,0,0,0,0,0";
constexpr int kEyeSize = 96;
// Two thirds of the body's 96, so the picture's outer edge can overlap the player without hurting.
constexpr int kContactSize = 64;
constexpr int kHeldFrame = 2;
constexpr double kContactDamage = 10;
// Started by a stomp, not by a contact. At 60 a second, 20 lasts a third of a second.
constexpr double kContactCooldown = 20;
constexpr double kCooldownRate = 60;
// The "light" the shared enemy behaviour gives a lit NPC.
constexpr double kLit = 2;
// The orbit speeds up at twice its target a second; the path at 2.5 times;
// near a waypoint the path speed is ten times the distance left, at most
// the path speed, plus 20.
constexpr double kOrbitAccel = 2;
constexpr double kPathAccel = 2.5;
constexpr double kArrivalShare = 10;
constexpr double kArrivalCreep = 20;
// The blink: sound 97 on frames 1 and 8, fainter with the distance to the
// view's middle (a 25th of a dB a pixel, never louder than -20 dB).
constexpr int kBlinkFrameOne = 1;
constexpr int kBlinkFrameEight = 8;
constexpr double kBlinkSound = 97;
constexpr float kVolumePerPixel = 25;
constexpr double kLoudest = -20;
// The goo: a drop per 100 on a clock of 60 a second.
constexpr double kGooRate = 60;
constexpr double kGooDrop = 100;
// The stun lasts while lit and a third of a second after; the eye holds on
// frame 8 and trembles 2 pixels.
constexpr double kStunTime = 20;
constexpr double kStunRate = 60;
constexpr int kStunFrame = 8;
constexpr int kStunTremble = 2;

bool is_waypoint_of(const FrameObject& point, double path) {
    return is_object162_kind(point, kKindHiddenTrigger) && value(point, kObject162ValueH) == path;
}

// Builds the picture from the NPC's data tokens 2 to 6: orbit speed, path number, the two radii
// and path speed. The NPC's placed position becomes the centre of the ellipse, so the first orbit
// step moves it off that point.
void set_up_eye(Frames& frames, Sprite& npc) {
    Sprite& eye = spawn_at(frames, create_object_48, value(npc, kNpcX), value(npc, kNpcY), kLayerSprites);
    set_value(eye, kEnemyBodyNpcId, value(npc, kNpcId));
    set_value(eye, kOrbitEyeTargetSpeed, data_token(npc, 2));
    // A new eye starts at full orbit speed; only after stop_motion does it have to speed up again.
    set_value(eye, kOrbitEyeSpeed, value(eye, kOrbitEyeTargetSpeed));
    set_value(eye, kOrbitEyePath, data_token(npc, 3));
    set_value(eye, kOrbitEyeRadiusX, data_token(npc, 4));
    set_value(eye, kOrbitEyeRadiusY, data_token(npc, 5));
    set_value(eye, kOrbitEyePathSpeed, data_token(npc, 6));
    set_value(eye, kOrbitEyeVariant, value(npc, kNpcVariable));
    set_value(eye, kOrbitEyeCentreX, npc.exact_x);
    set_value(eye, kOrbitEyeCentreY, npc.exact_y);
    set_value(eye, kOrbitEyeStep, 1);
    eye.move_to_back();
    npc.force_frame(kHeldFrame);
    apply_values(npc, kEyeSetUp);
    npc.set_width(kEyeSize);
    npc.set_height(kEyeSize);
    set_value(npc, kNpcSeeMe, 1);
    set_value(npc, kNpcQuads, 4);
    set_string(npc, kNpcStrWeaknesses, kEyeWeaknesses);
    // Has to follow the general set-up, because it overwrites parts of it: health 30 becomes 60,
    // the see-me value goes from 1 back to 0 and the weaknesses are replaced.
    if (value(eye, kOrbitEyeVariant) == kOrbitEyeLitVariant) {
        eye.set_animation("Eye");
        apply_values(npc, kLitSetUp);
        set_string(npc, kNpcStrWeaknesses, kWeaknessesDeflectAll);
    }
    eye.set_animation_speed(static_cast<float>(11 + random(5)));
}

// Clears the speeds but keeps angle, heading and distance left, so the eye later picks up its
// orbit and its leg where it stopped.
void stop_motion(Sprite& eye) {
    set_value(eye, kOrbitEyeSpeed, 0);
    set_value(eye, kOrbitEyeTravel, 0);
    set_value(eye, kOrbitEyeArriving, 0);
}

// The sign of the target speed gives the direction, hence a clamp for each sign. From rest the
// target is reached in half a second: a target of 90 gains 180 a second. The angle is kept from 0
// up to 360 by a single correction, which is enough while one tick turns less than a full circle.
void orbit(Sprite& eye, Sprite& npc) {
    const double target = value(eye, kOrbitEyeTargetSpeed);
    add_value(eye, kOrbitEyeSpeed, kOrbitAccel * target * frame_delta);
    if (target > 0 && value(eye, kOrbitEyeSpeed) > target) set_value(eye, kOrbitEyeSpeed, target);
    if (target < 0 && value(eye, kOrbitEyeSpeed) < target) set_value(eye, kOrbitEyeSpeed, target);
    add_value(eye, kOrbitEyeAngle, value(eye, kOrbitEyeSpeed) * frame_delta);
    if (value(eye, kOrbitEyeAngle) < 0) add_value(eye, kOrbitEyeAngle, 360);
    if (value(eye, kOrbitEyeAngle) >= 360) add_value(eye, kOrbitEyeAngle, -360);
    const double a = value(eye, kOrbitEyeAngle);
    npc.set_position(value(eye, kOrbitEyeCentreX) + value(eye, kOrbitEyeRadiusX) * cos_degrees(a),
                     value(eye, kOrbitEyeCentreY) + value(eye, kOrbitEyeRadiusY) * sin_degrees(a));
    // The stored position must follow the sprite, since place_eye and the waypoint distance read
    // these values and not the exact position.
    set_value(npc, kNpcX, npc.exact_x);
    set_value(npc, kNpcY, npc.exact_y);
}

// Speeds up until the top speed is reached, then switches to arriving for the rest of the leg.
// With a top of 100 that takes 0.4 seconds; from then on 50 pixels left still gives 100, while 5
// pixels left gives 50 + 20 = 70.
void travel_path(Sprite& eye) {
    const double top = value(eye, kOrbitEyePathSpeed);
    if (value(eye, kOrbitEyeArriving) == 0) {
        add_value(eye, kOrbitEyeTravel, kPathAccel * top * frame_delta);
        if (value(eye, kOrbitEyeTravel) >= top) set_value(eye, kOrbitEyeArriving, 1);
    }
    if (value(eye, kOrbitEyeArriving) == 1) {
        set_value(eye, kOrbitEyeTravel, std::min(kArrivalShare * value(eye, kOrbitEyeDistanceLeft), top));
        // Without this the speed would shrink along with the distance, and the eye would close in
        // on the waypoint without ever bringing the distance to zero.
        if (value(eye, kOrbitEyeTravel) < top) add_value(eye, kOrbitEyeTravel, kArrivalCreep);
    }
    const double speed = value(eye, kOrbitEyeTravel);
    const double heading = value(eye, kOrbitEyeHeading);
    add_value(eye, kOrbitEyeCentreX, speed * cos_degrees(heading) * frame_delta);
    add_value(eye, kOrbitEyeCentreY, speed * sin_degrees(heading) * frame_delta);
    add_value(eye, kOrbitEyeDistanceLeft, -speed * frame_delta);
}

// The waypoint reached: the centre snaps onto it, turns back where it
// says so, and aims at the next index, carrying the overshoot onto the new
// leg. No waypoint at the new index: the next tick steps on again.
void reach_waypoint(Frames& frames, Sprite& eye, const Sprite& npc) {
    const double path = value(eye, kOrbitEyePath);
    const auto on_path = [&](const Sprite& p) { return is_waypoint_of(p, path); };
    const Sprite* reached = first_instance_where(frames, kObject162List, [&](const Sprite& p) {
        return on_path(p) && value(p, kObject162ValueI) == value(eye, kOrbitEyeWaypoint);
    });
    if (reached != nullptr) {
        set_value(eye, kOrbitEyeCentreX, reached->exact_x);
        set_value(eye, kOrbitEyeCentreY, reached->exact_y);
    }
    // The flag was stored when this waypoint became the target, so it is acted on only now, on
    // arrival, and before the step is added. A step of 1 becomes -1 and the eye goes back the way
    // it came.
    if (value(eye, kOrbitEyeTurnsBack) == 1) {
        set_value(eye, kOrbitEyeTurnsBack, 0);
        set_value(eye, kOrbitEyeStep, -value(eye, kOrbitEyeStep));
    }
    add_value(eye, kOrbitEyeWaypoint, value(eye, kOrbitEyeStep));
    // The index wraps at both ends and may equal the count, so paths numbered from 0 or from 1
    // both work. With three waypoints numbered 0 to 2, index 3 finds none, and the next step gives
    // 4, which wraps to 0.
    if (value(eye, kOrbitEyeWaypoint) == -1) set_value(eye, kOrbitEyeWaypoint, value(eye, kOrbitEyeWaypoints));
    if (value(eye, kOrbitEyeWaypoint) > value(eye, kOrbitEyeWaypoints)) set_value(eye, kOrbitEyeWaypoint, 0);
    each_instance(frames, kObject162List, [&](Sprite& next) {
        if (!on_path(next) || value(next, kObject162ValueI) != value(eye, kOrbitEyeWaypoint)) return;
        const double heading = degrees_atan2(std::trunc(next.exact_y) - std::trunc(value(eye, kOrbitEyeCentreY)),
                                             std::trunc(next.exact_x) - std::trunc(value(eye, kOrbitEyeCentreX)));
        set_value(eye, kOrbitEyeHeading, heading);
        // Zero or negative here, as the caller waits for the distance to run out. A value of -3
        // with heading 0 therefore moves the centre 3 pixels to the right, along the new leg.
        const double over = value(eye, kOrbitEyeDistanceLeft);
        add_value(eye, kOrbitEyeCentreX, -over * cos_degrees(heading));
        add_value(eye, kOrbitEyeCentreY, -over * sin_degrees(heading));
        set_value(eye, kOrbitEyeDistanceLeft,
                  point_distance(value(npc, kNpcX), value(npc, kNpcY), next.exact_x, next.exact_y));
        set_value(eye, kOrbitEyeTurnsBack, value(next, kObject162ValueJ));
        set_value(eye, kOrbitEyeTravel, 0);
        set_value(eye, kOrbitEyeArriving, 0);
    });
}

// A path number of zero or less means the centre stays where it is. The waypoints are counted once
// for each eye, on its first tick here, so waypoints added later do not change where the index
// wraps.
void follow_path(Frames& frames, Sprite& eye, const Sprite& npc) {
    const double path = value(eye, kOrbitEyePath);
    if (path <= 0) return;
    if (value(eye, kOrbitEyePathCounted) == 0) {
        set_value(eye, kOrbitEyePathCounted, 1);
        int count = 0;
        each_instance(frames, kObject162List, [&](Sprite& p) { count += is_waypoint_of(p, path) ? 1 : 0; });
        set_value(eye, kOrbitEyeWaypoints, count);
    }
    travel_path(eye);
    if (value(eye, kOrbitEyeWaypoints) > 0 && value(eye, kOrbitEyeDistanceLeft) <= 0) reach_waypoint(frames, eye, npc);
}

// Both markers are evaluated before the test, so that a blink on one frame does not skip the
// update of the other marker.
void blink(Frames& frames, const Sprite& eye, const Sprite& npc) {
    const int frame = eye.get_frame();
    const bool one = once(frames, LevelMarker::kOrbitEyeBlinkOne, frame == kBlinkFrameOne);
    const bool eight = once(frames, LevelMarker::kOrbitEyeBlinkEight, frame == kBlinkFrameEight);
    if (one || eight) {
        call_play_sound_all_npc(frames, kBlinkSound, (1200 + random(200)) / 1000.0, npc.exact_x, value(eye, kOrbitEyeVolume));
    }
}

// The clock keeps its remainder and loses a random amount, so drops do not fall in an even beat.
// One drop costs about 100, or 1.7 seconds; above difficulty 0 it costs about 180, or 3 seconds,
// and the clock can go below zero.
void drip_goo(Frames& frames, Sprite& eye) {
    add_value(eye, kOrbitEyeGoo, kGooRate * frame_delta);
    if (value(eye, kOrbitEyeGoo) < kGooDrop) return;
    add_value(eye, kOrbitEyeGoo, -(90 + random(21)));
    Sprite& goo = spawn_at(frames, create_Effects, eye.exact_x, eye.exact_y + 28, kLayerSprites);
    goo.set_animation("Blue Goo");
    set_value(goo, kEffectsType, kSpitShotEffect);
    call_spawn_effects_all_npc(frames, "Sprites", eye.exact_x, eye.exact_y + 14, "Animation,Blue Puff,Width*,0.5,Height*,0.5");
    if (global(frames, kGlobalDifficulty) > 0) add_value(eye, kOrbitEyeGoo, -(70 + random(21)));
}

// Runs every tick while the stun value is above zero. The hold, the halt and the weaknesses are
// applied anew each time, while the flash and sound are kept to the first tick by the started
// flag. When the value runs out, that flag is cleared so the next stun shows them again.
void stun(Frames& frames, Sprite& eye, Sprite& npc) {
    add_value(eye, kOrbitEyeStun, -kStunRate * frame_delta);
    eye.force_frame(kStunFrame);
    stop_motion(eye);
    set_string(npc, kNpcStrWeaknesses, kStunnedWeaknesses);
    set_value(npc, kNpcSeeMe, 1);
    if (value(eye, kOrbitEyeStunStarted) == 0) {
        set_value(eye, kOrbitEyeStunStarted, 1);
        if (value(npc, kNpcOnScreen) == 1) {
            call_spawn_effects_all_npc(frames, "Sprites", eye.exact_x, eye.exact_y,
                                       "AnimFrame,7,Width*,0.3,Height*,0.3,#Resize,300,#SubOpacity,600,#Opacity,200");
            call_play_sound_all_npc(frames, 34, 4.0, eye.exact_x, -5);
        }
    }
    if (value(eye, kOrbitEyeStun) > 0) return;
    set_value(eye, kOrbitEyeStun, 0);
    set_value(eye, kOrbitEyeStunStarted, 0);
    eye.resume_animation();
    set_string(npc, kNpcStrWeaknesses, kRecoveredWeaknesses);
    set_value(npc, kNpcSeeMe, 0);
}

void move_eye(Frames& frames, Sprite& eye, Sprite& npc) {
    // Clearing the light before the tests below keeps this variant from ever being stunned, and it
    // goes on orbiting in the light.
    if (value(eye, kOrbitEyeVariant) == 0) set_value(npc, kNpcLight, 0);
    // The hit is used up here, so it halts the eye once, after which the eye speeds up again.
    if (value(npc, kNpcHitBy) != 0) {
        stop_motion(eye);
        set_value(npc, kNpcHitBy, 0);
    }
    if (value(npc, kNpcStompable) != 1) stop_motion(eye);
    if (value(npc, kNpcLight) < kLit && value(eye, kOrbitEyeStun) <= 0) orbit(eye, npc);
    // Also runs during a stun, but stun then zeroes the travel speed each tick, so the centre
    // cannot gather pace.
    follow_path(frames, eye, npc);
    const Sprite& view = reference_object(frames);
    const float d = static_cast<float>(point_distance(npc.exact_x, npc.exact_y,
                                                      view.exact_x + global(frames, kGlobalViewWidth) * 0.5,
                                                      view.exact_y + global(frames, kGlobalViewHeight) * 0.5));
    // At 750 pixels this gives -30. Within 500 pixels the result would be above -20 and is held
    // there. It must be set before blink, which plays at this volume.
    set_value(eye, kOrbitEyeVolume, -d / kVolumePerPixel);
    if (value(eye, kOrbitEyeVolume) > kLoudest) set_value(eye, kOrbitEyeVolume, kLoudest);
    blink(frames, eye, npc);
    if (value(eye, kOrbitEyeVariant) == kOrbitEyeLitVariant && value(npc, kNpcLight) < kLit &&
        value(npc, kNpcStompable) == 1 && value(npc, kNpcOnScreen) == 1) {
        drip_goo(frames, eye);
    }
    if (value(eye, kOrbitEyeStun) > 0) stun(frames, eye, npc);
    // Comes after stun so that light refills the time just spent; the countdown runs out only once
    // the light is gone. The first lit tick merely sets the value, and the stun itself begins on
    // the next one.
    if (value(npc, kNpcLight) == kLit) set_value(eye, kOrbitEyeStun, kStunTime);
}

// The contact box is 64 pixels square for the test, the NPC's own size
// after it.
void touch_player(Frames& frames, const Sprite& eye) {
    const Sprite& player = player_controller(frames);
    const double id = value(eye, kEnemyBodyNpcId);
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (value(npc, kNpcId) != id) return;
        npc.set_width(kContactSize);
        npc.set_height(kContactSize);
        if (npc.overlaps(player) && value(player, kMotherInvincible) <= 0 && value(npc, kNpcHurtful) == 1 &&
            value(npc, kNpcStompable) <= 1 && value(npc, kNpcHealth) > 0) {
            hit_player(frames, kContactDamage);
        }
        npc.set_width(static_cast<float>(value(npc, kNpcWidth)));
        npc.set_height(static_cast<float>(value(npc, kNpcHeight)));
    });
}

// The tremble has to follow set_position, which would otherwise put the picture straight back. The
// picture is destroyed last, after every step that still uses it.
void place_eye(Frames& frames, Sprite& eye, const Sprite& npc) {
    eye.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    size_on_owner(eye, npc);
    tint_with(eye, Color::white());
    if (value(eye, kOrbitEyeStun) > 0) shake_on_owner(eye, npc, kStunTremble);
    place_red_at_vulnerable_npc(frames, eye);
    if (value(npc, kNpcHealth) <= 0) eye.destroy();
}

}  // namespace mountain_orbit_eye_cpp

void update_enemy_type_28(Frames& frames) {
    using namespace mountain_orbit_eye_cpp;
    using namespace mountain_enemies;
    if (!flag(frames, LevelFlag::kMountainOrbitingEyes)) return;
    set_up_new_enemies(frames, [&](Sprite& npc) { set_up_eye(frames, npc); });
    // Repeated every tick, so a value set elsewhere does not last past this point.
    each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcEnabled, 0); });
    each_with_own_npc(frames, kOrbitEyeList, [&](Sprite& eye, Sprite& npc) { move_eye(frames, eye, npc); });
    each_instance(frames, kOrbitEyeList, [&](Sprite& eye) {
        if (value(eye, kOrbitEyeCooldown) == 0) touch_player(frames, eye);
    });
    bool stomped = false;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) { stomped = stomped || value(npc, kNpcStompable) != 1; });
    // One stomped NPC starts the cooldown of all the eyes, and it is refilled for as long as any
    // NPC's stompable value differs from 1.
    if (stomped) each_instance(frames, kOrbitEyeList, [](Sprite& eye) { set_value(eye, kOrbitEyeCooldown, kContactCooldown); });
    each_instance(frames, kOrbitEyeList, [](Sprite& eye) {
        if (value(eye, kOrbitEyeCooldown) <= 0) return;
        add_value(eye, kOrbitEyeCooldown, -kCooldownRate * frame_delta);
        // The contact test above asks for exactly 0, so an overshoot below zero would switch
        // contact off for good.
        if (value(eye, kOrbitEyeCooldown) < 0) set_value(eye, kOrbitEyeCooldown, 0);
    });
    each_with_own_npc(frames, kOrbitEyeList, [&](Sprite& eye, Sprite& npc) { place_eye(frames, eye, npc); });
}
