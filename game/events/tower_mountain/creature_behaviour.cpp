// The mountain creature's behaviour, once per tick: the fight's opening,
// the red eyes that follow the body, the pull of the body onto the wall it
// clings to, the walk's re-arming, then the walk and crawl, the frenzy,
// the gait, the goo drips and the death, each by the phase in "e_active".
#include <string>

#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace creature_behaviour_cpp {

// The boss bar the opening shows: three parts, none lost yet.
constexpr double kBossBarParts = 3;
// The eyes are the body's image points 5 and 6 and close in on them at 10
// times the tick's share of the gap.
constexpr int kLeftEyePoint = 5;
constexpr int kRightEyePoint = 6;
constexpr double kEyeRate = 10;
// The body is pulled at 4 times the tick's share of the gap onto a line 16
// pixels inside the wall line it clings to.
constexpr double kWallPull = 4;
constexpr double kWallInset = 16;
// The walls by the body's angle.
constexpr double kFloor = 0;
constexpr double kLeftWall = 90;
constexpr double kCeiling = 180;
constexpr double kRightWall = 270;
// The second attacker's steps stop the walk with the countdown at -100 or
// below, where the re-arm leaves it alone; otherwise it re-arms the walk
// every 0 to 99 sixtieths of a second.
constexpr double kWalkStopped = -100;
constexpr int kRearmRange = 100;
// From phase 300 on the second attacker's picture is held on this frame.
constexpr int kAttackerDownFrame = 17;
// Drips: goo every 0.2 s, gore every 0.25 s, from a random part; part 10
// never drips.
constexpr double kGooDripEvery = 0.2;
constexpr double kGoreDripEvery = 0.25;
constexpr int kDripGravityRange = 150;
constexpr const char* kGooDrip = "Animation,Blue Goo,#Resize,-20,#MoveSpeed,-1800,#Gravity,";
constexpr const char* kGoreDrip = "Animation,Default2,AnimFrame,63,#Angle,200,#Resize,-20,#MoveSpeed,-1800,#Gravity,";

const Sprite& first_body(Frames& frames) { return static_cast<const Sprite&>(*frames.list(kPartList).first_selected()); }

void open_creature_fight(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCreatureActive) == kCreatureOpening) {
        call_show_boss_bar(frames, kBossBarParts, 0);
        progress(frames).insert(kDarkCaveBoss, 1);
        progress(frames).insert(kDarkCaveBossFlag, 1);
        w.set(kCreatureScroll, 1);
        set_value(player_sprite(frames), kRobinIdle, 1);
    }
    if (w.number(kCreatureActive) < kCreatureFirstPhase) {
        w.add(kCreatureActive, sixtieths());
        if (w.number(kCreatureActive) > kCreatureFirstPhase) w.set(kCreatureActive, kCreatureFirstPhase);
    }
}

// The eyes are placed on the body while the first one is unplaced (0 or
// less), then close in on it; each key changes only where present.
void track_creature_eyes(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kPartList, is_creature_body(), [&] {
        if (w.number(kRedEye1X) > 0) return;
        const Sprite& body = first_body(frames);
        w.set(kRedEye1X, body.get_image_point_x(kLeftEyePoint));
        w.set(kRedEye1Y, body.get_image_point_y(kLeftEyePoint));
        w.set(kRedEye2X, body.get_image_point_x(kRightEyePoint));
        w.set(kRedEye2Y, body.get_image_point_y(kRightEyePoint));
    });
    narrow(frames, kPartList, is_creature_body(), [&] {
        const Sprite& body = first_body(frames);
        const double rate = frame_delta * kEyeRate;
        w.add(kRedEye1X, (body.get_image_point_x(kLeftEyePoint) - w.number(kRedEye1X)) * rate);
        w.add(kRedEye1Y, (body.get_image_point_y(kLeftEyePoint) - w.number(kRedEye1Y)) * rate);
        w.add(kRedEye2X, (body.get_image_point_x(kRightEyePoint) - w.number(kRedEye2X)) * rate);
        w.add(kRedEye2Y, (body.get_image_point_y(kRightEyePoint) - w.number(kRedEye2Y)) * rate);
    });
}

// The selected bodies: the angle wrapped once into 0 .. 360, then the
// body pulled toward its wall; an angle between the four walls gets no
// pull.
void snap_creature_to_wall(Frames& frames) {
    const Store w = working(frames);
    const double rate = frame_delta * kWallPull;
    each_selected(frames.list(kPartList), [&](Sprite& body) {
        if (value(body, kCreatureAngle) >= 360) add_value(body, kCreatureAngle, -360);
        if (value(body, kCreatureAngle) < 0) add_value(body, kCreatureAngle, 360);
        const double angle = value(body, kCreatureAngle);
        const double x = value(body, kCreaturePlacedX);
        const double y = value(body, kCreaturePlacedY);
        if (angle == kFloor) add_value(body, kCreaturePlacedY, (w.number(kCreatureArmBottomY) - kWallInset - y) * rate);
        if (angle == kLeftWall) add_value(body, kCreaturePlacedX, (w.number(kCreatureArmLeftX) + kWallInset - x) * rate);
        if (angle == kCeiling) add_value(body, kCreaturePlacedY, (w.number(kCreatureArmTopY) + kWallInset - y) * rate);
        if (angle == kRightWall) add_value(body, kCreaturePlacedX, (w.number(kCreatureArmRightX) - kWallInset - x) * rate);
    });
}

void rearm_creature_walk(Frames& frames) {
    const Store w = working(frames);
    const double countdown = w.number(kCreatureRandom2);
    if (countdown < 0 && countdown > kWalkStopped) w.set(kCreatureRandom2, 0);
    if (w.number(kCreatureRandom2) == 0) {
        w.set(kCreatureRandom2, random(kRearmRange));
        w.set(kCreatureBehave, 1);
    }
}

// One drip from one of the selected parts, picked at random (the pick
// stays the only one selected), somewhere on its unscaled picture.
void drip_from_random_part(Frames& frames, const char* look) {
    FrameObject* picked = pick_random_instance(frames.list(kPartList));
    if (picked == nullptr) return;
    const auto& part = static_cast<const Sprite&>(*picked);
    const int width = part.get_image_width();
    const int height = part.get_image_height();
    const int gravity = random(kDripGravityRange);
    const int down = random(2 * height);
    const int across = random(2 * width);
    call_spawn_effects_all_object69(frames, "Sprites", part.exact_x - width + across, part.exact_y - height + down,
                                    concat_number(look, gravity));
}

// The selected parts drip goo and gore, each on its own timer; when both
// fire in one tick the second comes from the part the first picked.
void spawn_creature_drips(Frames& frames) {
    if (every(frames, LevelTimer::kCreatureGooDrip, kGooDripEvery)) drip_from_random_part(frames, kGooDrip);
    if (every(frames, LevelTimer::kCreatureGoreDrip, kGoreDripEvery)) drip_from_random_part(frames, kGoreDrip);
}

void run_creature_drips(Frames& frames) {
    narrow(frames, kPartList, [](const FrameObject& part) { return value(part, kCreaturePartNumber) != kCreaturePart10; },
           [&] { spawn_creature_drips(frames); });
}

}  // namespace creature_behaviour_cpp

void run_creature_behaviour(Frames& frames) {
    using namespace creature_behaviour_cpp;
    const Store w = working(frames);
    if (w.number(kCreatureActive) > 0) open_creature_fight(frames);
    track_creature_eyes(frames);
    if (w.number(kCreatureForceGround) == 1) narrow(frames, kPartList, is_creature_body(), [&] { snap_creature_to_wall(frames); });
    if (w.number(kCreatureActive) == kCreatureFirstPhase) {
        w.subtract(kCreatureRandom2, sixtieths());
        rearm_creature_walk(frames);
    }
    if (w.number(kCreatureBehave) == 1) run_creature_walk(frames);
    if (w.number(kCreatureSpeed) <= 0) hold_creature(frames);
    if (w.number(kCreatureSpeed) > 0) {
        set_global(frames, kGlobalCounter, 0);
        move_creature(frames);
    }
    if (w.number(kCreatureActive) >= kCreatureFrenzy) {
        each_instance(frames, kSilverList, [](Sprite& picture) { picture.force_frame(kAttackerDownFrame); });
    }
    if (w.number(kCreatureActive) == kCreatureFrenzy) run_creature_frenzy(frames);
    narrow(frames, kPartList, is_creature_body(), [&] { update_creature_gait(frames); });
    if (w.number(kCreatureDrip) == 1) run_creature_drips(frames);
    if (w.number(kCreatureActive) >= kCreatureDying) {
        w.add(kCreatureAdd, sixtieths());
        set_value(player_sprite(frames), kRobinIdle, 0);
        run_creature_death(frames);
    }
}
