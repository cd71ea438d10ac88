// The elite soldier before it fights: the patrol with its random walks and
// turns, the alert that a hit, a bump or a sight of the player in front
// starts, the short alerted pause, and the chase to a spot beside the
// player, which hands over to the attack once the elite arrives seeing the
// player on screen.
#include "game/definitions/values/object233.h"
#include "game/events/enemies/enemies.h"
#include "game/events/tower_mountain/elite_soldiers.h"

namespace elite_patrol_cpp {

using namespace elite_soldiers;

// The patrol: a roll of 0 to 199 each tick its pause is out; 50 starts or
// stops the walk, 150 turns; either change holds for 30 to 60 ticks.
constexpr int kPatrolRolls = 200;
constexpr double kToggleWalkRoll = 50;
constexpr double kTurnRoll = 150;
constexpr double kPauseTicks = 30;
constexpr int kPauseTicksMore = 31;

constexpr double kAlertedTicks = 25;

// A chase spot lies 160 to 479 pixels from the player on the elite's side,
// at least 64 inside either end of the room, over ground.
constexpr double kSpotNearest = 160;
constexpr int kSpotSpread = 320;
constexpr double kRoomMargin = 64;
constexpr double kProbeDrop = 24;
constexpr float kProbeHeight = 24;
// A chasing elite jumps a wall it does not see the player across.
constexpr double kWallJump = -800;
// The ready wait, -40 to -99 ticks up to 0.
constexpr double kReadyWait = -40;
constexpr int kReadyWaitMore = 60;

constexpr float kMoveAnimationSpeed = 16;

bool walking(const Sprite& body) { return value(body, kNpcMoving) == 1; }
bool grounded(const Sprite& body) { return value(body, kNpcAir) == 0; }
bool bumped(const Sprite& body) { return value(body, kNpcColliding) != 0; }
void turn_round(Sprite& body) { set_value(body, kNpcDirection, -value(body, kNpcDirection)); }
// Value F of the first selected picture.
double first_target(Frames& frames) { return value(first_picture(frames), kNEliteTarget); }

auto target_is(double f) { return value_equals(kNEliteTarget, f); }
bool target_ahead(const Sprite& p) { return value(p, kNEliteTarget) > 0; }

void set_targets(Frames& frames, double f) {
    each_picture(frames, [&](Sprite& p) { set_value(p, kNEliteTarget, f); });
}

void roll_elite_patrol(Frames& frames, Sprite& body) {
    const auto hold = [](Sprite& p) { set_value(p, kNEliteTarget, kPauseTicks + random(kPauseTicksMore)); };
    with_pictures(frames, value_equals(kNEliteClock, kToggleWalkRoll), [&] {
        set_value(body, kNpcMoving, 1 - value(body, kNpcMoving));
        each_picture(frames, hold);
    });
    with_pictures(frames, value_equals(kNEliteClock, kTurnRoll), [&] {
        turn_round(body);
        each_picture(frames, hold);
    });
}

void animate_elite_patrol(Frames& frames, const Sprite& body) {
    const char* name = walking(body) ? "Walk" : "Default";
    each_picture(frames, [&](Sprite& p) { show_animation(p, name); });
}

// Every picture whose animation is not `name` gets it, restarted, at the
// moving speed.
void show_moving(Frames& frames, const char* name) {
    each_picture(frames, [&](Sprite& p) {
        if (p.is_animation(name)) return;
        restart_animation(p, name);
        p.set_animation_speed(kMoveAnimationSpeed);
    });
}

void end_elite_chase_leg(Frames& frames, const Sprite& body) {
    set_targets(frames, sees_player(body) ? kEliteInReach : kEliteNewTarget);
}

void move_elite_chase(Frames& frames, Sprite& body) {
    const double direction = value(body, kNpcDirection);
    if (direction == 1 && body.exact_x >= first_target(frames)) end_elite_chase_leg(frames, body);
    if (direction == -1 && first_target(frames) >= body.exact_x) end_elite_chase_leg(frames, body);
    if (bumped(body) && sees_player(body)) end_elite_chase_leg(frames, body);
    with_pictures(frames, target_ahead, [&] {
        if (!walking(body) || !grounded(body) || !bumped(body)) return;
        set_value(body, kNpcSpeed2, kWallJump);
        each_picture(frames, [](Sprite& p) { set_value(p, kNEliteJumping, 1); });
    });
}

// The body stands on the target spot, 24 pixels low with a height of 24:
// a spot near either end of the room or over a gap is dropped.
void check_elite_chase_target(Frames& frames, Sprite& body) {
    const double right_limit = value(level_controller(frames), kLevelControllerWidth) * view_width(frames);
    if (body.exact_x < kRoomMargin) set_targets(frames, kEliteNewTarget);
    if (body.exact_x >= right_limit - kRoomMargin) set_targets(frames, kEliteNewTarget);
    if (!overlaps_obstacle(frames, body)) set_targets(frames, kEliteNewTarget);
    body.set_position(first_picture(frames).get_x(), body.exact_y - kProbeDrop);
    set_height(body, value(body, kNpcHeight));
    each_picture(frames, [&](const Sprite& p) {
        if (target_ahead(p)) set_value(body, kNpcDirection, sign_of(value(p, kNEliteTarget) - body.exact_x));
    });
}

void pick_elite_chase_target(Frames& frames, Sprite& body) {
    if (global(frames, kGlobalScratch3) == 0) set_global(frames, kGlobalScratch3, -1);
    with_pictures(frames, target_is(kEliteNewTarget), [&] {
        each_picture(frames, [&](Sprite& p) {
            set_value(p, kNEliteTarget,
                      player_x(frames) + (kSpotNearest + random(kSpotSpread)) * global(frames, kGlobalScratch3));
        });
    });
    body.set_position(first_target(frames), body.exact_y + kProbeDrop);
    body.set_height(kProbeHeight);
    check_elite_chase_target(frames, body);
}

}  // namespace elite_patrol_cpp

void run_elite_patrol(Frames& frames, Sprite& body) {
    using namespace elite_patrol_cpp;
    each_picture(frames, [](Sprite& p) {
        if (value(p, kNEliteTarget) > 0) add_value(p, kNEliteTarget, -sixtieths());
    });
    if (grounded(body)) {
        with_pictures(frames, [](const Sprite& p) { return value(p, kNEliteTarget) <= 0; }, [&] {
            each_picture(frames, [](Sprite& p) { set_value(p, kNEliteClock, random(kPatrolRolls)); });
            roll_elite_patrol(frames, body);
        });
    }
    if (walking(body)) probe_ledge_ahead(frames, body);
    if (walking(body) && bumped(body)) turn_round(body);
    if (!grounded(body)) each_picture(frames, [](Sprite& p) { show_animation(p, "Fall"); });
    if (grounded(body)) animate_elite_patrol(frames, body);
}

void check_elite_alert(Frames& frames, Sprite& body) {
    using namespace elite_patrol_cpp;
    if (value(body, kNpcVulnerable) <= kEnemyHurt && value(body, kNpcRoller) == 0) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (value(body, kNpcRoller) == kRollerTimedOut) {
        set_global(frames, kGlobalCounter, 1);
        set_value(body, kNpcRoller, 0);
    }
    if (value(body, kNpcHitBy) < 0) set_global(frames, kGlobalCounter, 1);
    if (player_noticed(frames, body) && value(body, kNpcDirection) == side_of_player(frames, body)) {
        set_global(frames, kGlobalCounter, 1);
    }
    if (global(frames, kGlobalCounter) != 1) return;
    set_value(body, kNpcMoving, 0);
    each_picture(frames, [](Sprite& p) {
        set_value(p, kNEliteState, kEliteStateAlerted);
        set_value(p, kNEliteClock, 0);
        set_value(p, kNEliteTarget, 0);
        restart_animation(p, "Default");
    });
    spawn_warning_marker(frames, body);
}

void run_elite_alerted(Frames& frames, Sprite&) {
    using namespace elite_patrol_cpp;
    with_pictures(frames, [](const Sprite& p) { return value(p, kNEliteClock) >= kAlertedTicks; }, [&] {
        each_picture(frames, [](Sprite& p) {
            set_value(p, kNEliteState, kEliteStateChase);
            set_value(p, kNEliteClock, 0);
            set_value(p, kNEliteTarget, kEliteNewTarget);
        });
    });
}

void run_elite_chase(Frames& frames, Sprite& body) {
    using namespace elite_patrol_cpp;
    with_pictures(frames, target_is(kEliteNewTarget), [&] {
        set_global(frames, kGlobalScratch3, -side_of_player(frames, body));
        pick_elite_chase_target(frames, body);
    });
    if (grounded(body)) each_picture(frames, [](Sprite& p) { set_value(p, kNEliteJumping, 0); });
    with_pictures(frames, target_ahead, [&] {
        set_value(body, kNpcMoving, 1);
        move_elite_chase(frames, body);
    });
    with_pictures(frames, target_is(kEliteInReach), [&] {
        if (value(body, kNpcOnScreen) != 1 || !sees_player(body)) return;
        each_picture(frames, [](Sprite& p) {
            set_value(p, kNEliteTarget, kReadyWait - random(kReadyWaitMore));
            set_value(p, kNEliteState, kEliteStateReady);
        });
        set_value(body, kNpcMoving, 0);
        set_value(body, kNpcDirection, side_of_player(frames, body));
    });
}

void animate_elite_moves(Frames& frames, Sprite& body) {
    using namespace elite_patrol_cpp;
    const double air = value(body, kNpcAir);
    if (air == 1) each_picture(frames, [](Sprite& p) { show_animation(p, "Jump"); });
    if (air == 2) each_picture(frames, [](Sprite& p) { show_animation(p, "Fall"); });
    if (air == 0) show_moving(frames, walking(body) ? "Walk" : "Default");
}
