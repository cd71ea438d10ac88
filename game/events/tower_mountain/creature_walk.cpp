// The mountain creature's walk and crawl: the body clings to one wall of
// the arena and crawls along it at "e_speed", ramping up while it walks,
// turning back near the arena's ends or toward the player, and outside the
// first phase climbing onto the next wall at the corners. The arms swing
// while it moves; the body bobs with its gait.
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace creature_walk_cpp {

// A turn begins at 1 and is held until the timer reaches 20, then brakes;
// beyond the arena's turning limits braking starts at 20 at once.
constexpr double kTurnStart = 1;
constexpr double kBrakeFrom = 20;
// How far beyond the turning limits the body may go before it turns.
constexpr double kTurnReach = 480;
// The ramp takes half "e_speedmax" a second, the brake twice it, four
// times more beyond a turning limit.
constexpr double kRampRate = 0.5;
constexpr double kBrakeRate = 2;
constexpr double kOutsideBrakeRate = 4;
// The crawl's direction as an angle offset when "e_dir" is -1.
constexpr double kBackwards = 180;
// The gait advances by twice the distance crawled.
constexpr double kGaitRate = 2;
// A wall is taken within 64 pixels of its line.
constexpr double kCornerReach = 64;
// The walls by the body's angle.
constexpr double kFloor = 0;
constexpr double kLeftWall = 90;
constexpr double kCeiling = 180;
constexpr double kRightWall = 270;
// The bob's reach in pixels a tick.
constexpr double kBob = 2;
// The second attacker's stumble keeps the gait going while the body stands.
constexpr double kAttackerStumbling = 4;

auto is_arm() { return value_equals(kCreatureRole, kCreatureRoleArm); }
const FrameObject& first_body(Frames& frames) { return *frames.list(kPartList).first_selected(); }
// Whether any selected body stands where the test says.
template <typename Test>
bool any_body(Frames& frames, Test test) {
    return narrow(frames, kPartList, test, [] {});
}

void brake_creature_outside_arena(Frames& frames) {
    const Store w = working(frames);
    const double left = w.number(kCreatureScrollLeft) - kTurnReach;
    const double right = w.number(kCreatureScrollRight) + kTurnReach;
    const double brake = w.number(kCreatureSpeedMax) * frame_delta * kOutsideBrakeRate;
    if (any_body(frames, [&](const FrameObject& body) { return body.exact_x < left; })) w.subtract(kCreatureSpeed, brake);
    if (any_body(frames, [&](const FrameObject& body) { return body.exact_x > right; })) w.subtract(kCreatureSpeed, brake);
    if (w.number(kCreatureSpeed) < 0) w.set(kCreatureSpeed, 0);
}

// A pending turn brakes from 20 on and reverses once the body stands.
void brake_creature(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCreatureAdd) >= kBrakeFrom) {
        w.subtract(kCreatureSpeed, w.number(kCreatureSpeedMax) * frame_delta * kBrakeRate);
        brake_creature_outside_arena(frames);
    }
    if (w.number(kCreatureAdd) >= kBrakeFrom && w.number(kCreatureSpeed) == 0) {
        w.set(kCreatureDir, -w.number(kCreatureDir));
        w.set(kCreatureAdd, 0);
    }
}

// The selected bodies turn toward the player's side, inside the turning
// limits; beyond them a body heading further out brakes at once.
void turn_creature_toward_player(Frames& frames) {
    const Store w = working(frames);
    const double left = w.number(kCreatureScrollLeft) - kTurnReach;
    const double right = w.number(kCreatureScrollRight) + kTurnReach;
    const double side = sign_of(first_body(frames).exact_x - player_x(frames));
    if (w.number(kCreatureDir) != side && w.number(kCreatureAdd) == 0 &&
        any_body(frames, [&](const FrameObject& body) { return body.exact_x >= left && body.exact_x <= right; })) {
        w.set(kCreatureAdd, kTurnStart);
    }
    if (any_body(frames, [&](const FrameObject& body) { return body.exact_x < left; }) && w.number(kCreatureAdd) == 0 &&
        w.number(kCreatureDir) == 1) {
        w.set(kCreatureAdd, kBrakeFrom);
    }
    if (any_body(frames, [&](const FrameObject& body) { return body.exact_x > right; }) && w.number(kCreatureAdd) == 0 &&
        w.number(kCreatureDir) == -1) {
        w.set(kCreatureAdd, kBrakeFrom);
    }
    if (w.number(kCreatureAdd) > 0) {
        w.add(kCreatureAdd, sixtieths());
        brake_creature(frames);
    }
}

void clamp_creature_speed(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCreatureSpeed) > w.number(kCreatureSpeedMax)) w.set(kCreatureSpeed, w.number(kCreatureSpeedMax));
    each_selected(frames.list(kPartList), [](Sprite& body) {
        if (value(body, kCreatureGaitPhase) >= 360) add_value(body, kCreatureGaitPhase, -360);
    });
}

void swing_creature_arms(Frames& frames) {
    const double swing = working(frames).number(kCreatureSpeed) * frame_delta;
    each_selected(frames.list(kPartList), [&](Sprite& arm) {
        set_value(arm, kCreatureFollowMode, kCreatureEase);
        set_value(arm, kCreatureArmSwinging, 1);
        add_value(arm, kCreatureSwingAngle, swing);
    });
}

// At a corner the body takes the wall it reaches, but never the one it
// just left (its previous angle).
void switch_creature_wall(Frames& frames) {
    const Store w = working(frames);
    each_selected(frames.list(kPartList), [&](Sprite& body) {
        const bool reached[] = {
            body.exact_x >= w.number(kCreatureArmRightX) - kCornerReach,
            body.exact_y <= w.number(kCreatureArmTopY) + kCornerReach,
            body.exact_x <= w.number(kCreatureArmLeftX) + kCornerReach,
            body.exact_y >= w.number(kCreatureArmBottomY) - kCornerReach,
        };
        const double walls[] = {kRightWall, kCeiling, kLeftWall, kFloor};
        for (int i = 0; i < 4; ++i) {
            if (!reached[i] || value(body, kCreatureAngle) == walls[i] ||
                value(body, kCreaturePreviousAngle) == walls[i]) {
                continue;
            }
            set_value(body, kCreaturePreviousAngle, value(body, kCreatureAngle));
            set_value(body, kCreatureAngle, walls[i]);
        }
    });
}

void bob_creature_body(Frames& frames) {
    each_selected(frames.list(kPartList), [](Sprite& body) {
        const double gait = value(body, kCreatureGaitPhase);
        const double bob = kBob * sin_degrees(gait);
        const double wall = value(body, kCreatureAngle);
        if (wall == kFloor || wall == kCeiling) add_value(body, kCreaturePlacedY, bob);
        if (wall == kLeftWall || wall == kRightWall) add_value(body, kCreaturePlacedX, bob);
    });
}

}  // namespace creature_walk_cpp

void run_creature_walk(Frames& frames) {
    using namespace creature_walk_cpp;
    const Store w = working(frames);
    narrow(frames, kPartList, is_creature_body(), [&] {
        if (w.number(kCreatureActive) < kCreatureFrenzy) turn_creature_toward_player(frames);
    });
    if (w.number(kCreatureAdd) == 0) {
        w.add(kCreatureSpeed, w.number(kCreatureSpeedMax) * frame_delta * kRampRate);
        if (w.number(kCreatureSpeed) > w.number(kCreatureSpeedMax)) w.set(kCreatureSpeed, w.number(kCreatureSpeedMax));
    }
    // While the core's light cools down the creature stands.
    const auto cooling_core = [](const FrameObject& npc) {
        return value(npc, kNpcType) == kCreatureCore && value(npc, kNpcVariable) > 0;
    };
    narrow(frames, kNpcList, cooling_core, [&] {
        if (w.number(kCreatureSpeed) > 0) w.set(kCreatureSpeed, 0);
    });
}

void hold_creature(Frames& frames) {
    using namespace creature_walk_cpp;
    narrow_each(frames, kPartList, is_arm(), [](Sprite& arm) {
        set_value(arm, kCreatureFollowMode, kCreatureSnap);
        set_value(arm, kCreatureArmSwinging, 0);
    });
    narrow(frames, kPartList, is_creature_body(), [&] {
        const Store w = working(frames);
        if (w.number(kCreatureActive) == kCreatureFirstPhase) {
            w.set(kCreatureDir, sign_of(first_body(frames).exact_x - player_x(frames)));
        }
    });
}

void move_creature(Frames& frames) {
    using namespace creature_walk_cpp;
    const Store w = working(frames);
    if (w.number(kCreatureDir) == -1) set_global(frames, kGlobalCounter, kBackwards);
    const double offset = global(frames, kGlobalCounter);
    narrow(frames, kPartList, is_creature_body(), [&] {
        const double step = w.number(kCreatureSpeed) * frame_delta;
        each_selected(frames.list(kPartList), [&](Sprite& body) {
            const double heading = value(body, kCreatureAngle) - offset;
            add_value(body, kCreaturePlacedX, step * cos_degrees(heading));
            add_value(body, kCreaturePlacedY, step * sin_degrees(heading));
            add_value(body, kCreatureGaitPhase, step * kGaitRate);
        });
        clamp_creature_speed(frames);
    });
    narrow(frames, kPartList, is_arm(), [&] { swing_creature_arms(frames); });
    narrow(frames, kPartList, is_creature_body(), [&] {
        if (w.number(kCreatureActive) != kCreatureFirstPhase) switch_creature_wall(frames);
    });
    if (w.number(kCreatureBehave) != 1) {
        w.subtract(kCreatureSpeed, w.number(kCreatureSpeedMax) * frame_delta * kBrakeRate);
        if (w.number(kCreatureSpeed) < 0) w.set(kCreatureSpeed, 0);
    }
}

void update_creature_gait(Frames& frames) {
    using namespace creature_walk_cpp;
    const Store w = working(frames);
    ObjectList& bodies = frames.list(kPartList);
    if (w.number(kCreatureSpeed) <= 0 && w.number(kCreatureSilverBehave) != kAttackerStumbling) {
        each_selected(bodies, [](Sprite& body) { set_value(body, kCreatureGaitPhase, 0); });
    }
    each_selected(bodies, [](Sprite& body) {
        if (value(body, kCreatureGaitPhase) >= 360) add_value(body, kCreatureGaitPhase, -360);
    });
    narrow(frames, kPartList, is_creature_body(), [&] { bob_creature_body(frames); });
}
