// The black boss's move runner: its leaps along an arc over the arena,
// its charge at the player that turns into the punch within reach, the
// hand-over to the attacks, the upkeep of its minions, and the sprite's
// return to its idle pose after a landing.
#include <cmath>
#include <string>

#include "game/events/stronghold_city/black_fight.h"
#include "runtime/value.h"

namespace black_moves_cpp {

// The arc's middle control point is this high, whatever the end points.
constexpr double kArcTopY = 400;
// The boss slides on after a landing at this speed in the leap's direction.
constexpr double kLandingSlide = 400;
// Used at the take-off and again at the landing, so a full leap gives ten puffs.
constexpr int kPuffsPerLeap = 5;
constexpr double kAfterimageEvery = 0.05;

// The charge: its braking and top speed, the reach at which it becomes the
// punch (once armed) and the one at which it stops.
constexpr double kChargeDecelerate = 2000;
constexpr double kChargeTopSpeed = 620;
// Larger than kStopReach: at a distance of 110 an armed charge turns into the punch, while an
// unarmed one runs on until 96.
constexpr double kPunchReach = 128;
constexpr double kStopReach = 96;
constexpr float kRunAnimationSpeed = 15;
constexpr double kDustEvery = 0.07;
constexpr double kStepsEvery = 0.2;
constexpr double kStepChannel = 58;
constexpr int kStoppedRunFrame = 4;

// A minion keeps at most this much health, and falls with this drop.
constexpr double kMinionHealth = 30;
constexpr double kMinionDrop = 45;
// The drops' clock is cleared while it lies between these while a minion lives.
constexpr double kDropsStart = 70;

// Measures the horizontal distance only, and the reach itself counts: at exactly 96 the boss is
// within 96, however high the player is.
bool within(const FrameObject& boss, double px, double reach) { return std::abs(boss.exact_x - px) <= reach; }

// An afterimage of the boss at the first NPC, mirrored to its facing.
void spawn_black_afterimage(Frames& frames) {
    const Sprite& first = first_sprite(frames, kNpcList);
    const double y = first.exact_y - random(12);
    const double x = first.exact_x - 16 + random(33);
    call_spawn_effects(frames, kSpritesLayerName, x, y,
                       "Animation,Default2,AnimFrame,97,Back,#SubOpacity,200,Width*," +
                           int_to_string(double_to_int(value(first, kNpcDirection))));
}

}  // namespace black_moves_cpp

// The order matters: the leap moves first, then the charge, then the attacks. A charge that comes
// within reach writes the punch mode and counter 0, and run_black_attacks sees both in the same
// call.
void run_black_moves(Frames& frames) {
    using namespace black_moves_cpp;
    const Store w = working(frames);
    if (w.number(kBlackGo) > 0) {
        w.add(kBlackLerp, w.number(kBlackGoSpeed) * frame_delta);
        update_black_leap(frames);
    }
    if (w.number(kBlackMode) == kBlackModeCharge) narrow(frames, kNpcList, is_black_boss, [&] { run_black_charge(frames); });
    narrow(frames, kNpcList, is_black_boss, [&] { run_black_attacks(frames); });
    narrow(frames, kNpcList, is_black_minion, [&] {
        // Counter 1 in the grab mode is the leap onto the player; during those ticks the minions'
        // health is set to 0.
        if (w.number(kBlackMode) != kBlackModeGrab || w.number(kBlackCount) != 1) return;
        each_selected(frames.list(kNpcList), [](Sprite& minion) {
            set_value(minion, kNpcHealth, 0);
            set_value(minion, kNpcDrop, 0);
        });
    });
    narrow(frames, kNpcList, is_black_minion, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& minion) { set_value(minion, kNpcDrop, kMinionDrop); });
        update_black_minions(frames);
    });
    // The last frame of "Land" ends both the arc leap's landing and the stopped run, which enters
    // the same animation at frame 4.
    const auto landed = [](const Sprite& s) { return s.is_animation("Land") && s.get_frame() == s.get_frame_count(); };
    narrow_each(frames, kBlack2List, landed, [](Sprite& s) { restart_animation(s, "Default"); });
}

// With the minions selected.
void update_black_minions(Frames& frames) {
    using namespace black_moves_cpp;
    const Store w = working(frames);
    const double drops = w.number(kBlackEnemies);
    // A clock at 35 is removed; one that end_black_grab has just put at 0, or one at 70 or more,
    // is left alone.
    if (drops > 0 && drops < kDropsStart) w.remove(kBlackEnemies);
    narrow_each(frames, kNpcList, [](const FrameObject& m) { return value(m, kNpcHealth) > kMinionHealth; },
                [](Sprite& m) { set_value(m, kNpcHealth, kMinionHealth); });
}

// kBlackGo has three states: asked runs the take-off once and becomes flying, flying moves the
// boss along the arc, and arrival writes none, which stops the calls from run_black_moves.
void update_black_leap(Frames& frames) {
    using namespace black_moves_cpp;
    const Store w = working(frames);
    if (w.number(kBlackGo) == kBlackLeapAsked) {
        const double direction = sign_of(w.number(kBlackGoX) - w.number(kBlackWasX));
        each_instance(frames, kNpcList, [&](Sprite& npc) { set_value(npc, kNpcDirection, direction); });
        w.set(kBlackGo, kBlackLeapFlying);
        restart_black_sprites(frames, "Leap");
        each_instance(frames, kNpcList, [](Sprite& npc) { set_value(npc, kNpcUsurper, 0); });
        const double x = black_sprite(frames).exact_x;
        call_play_sound(frames, 44, 1.5, x, 0);
        call_play_sound(frames, 80, 0.5, x, 4);
        spawn_black_takeoff_puffs(frames);
    }
    // Clamped so that the curve ends exactly at the target and the == 1 test below can be met:
    // 0.98 plus a step of 0.04 gives 1.02, taken back to 1.
    if (w.number(kBlackLerp) >= 1) w.set(kBlackLerp, 1);
    narrow(frames, kNpcList, is_black_boss, [&] {
        const double was_x = w.number(kBlackWasX);
        const double go_x = w.number(kBlackGoX);
        // The middle point lies halfway in x and pulls the arc toward 400 without the boss getting
        // there: with both ends at 600, the top is 0.25 * 600 + 0.5 * 400 + 0.25 * 600 = 500. The
        // result is read from kBezierX and kBezierY right after.
        call_bezier_point_all_npc(frames, w.number(kBlackLerp), was_x, w.number(kBlackWasY),
                                  static_cast<float>(go_x + was_x) * 0.5, kArcTopY, go_x, w.number(kBlackGoY));
        each_selected_boss(frames, [&](Sprite& boss) {
            // Written on each step, so the arc alone places the boss; the landing sets it back to
            // 1.
            set_value(boss, kNpcEnabled, 0);
            set_value(boss, kNpcX, w.number(kBezierX));
            set_value(boss, kNpcY, w.number(kBezierY));
        });
    });
    if (w.number(kBlackLerp) == 1) {
        w.set(kBlackLerp, 0);
        w.set(kBlackGo, kBlackLeapNone);
        call_play_sound(frames, 92, 2, black_sprite(frames).exact_x, -2);
        land_black_leap(frames);
    }
    if (every(frames, LevelTimer::kBlackAfterimage, kAfterimageEvery)) spawn_black_afterimage(frames);
    // Runs after the landing too, so the end point written by land_black_leap reaches the sprite
    // in the same call.
    each_instance(frames, kNpcList, [](Sprite& npc) {
        npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
    });
}

void spawn_black_takeoff_puffs(Frames& frames) {
    for (int i = 0; i < black_moves_cpp::kPuffsPerLeap; ++i) spawn_black_puff(frames);
}

void land_black_leap(Frames& frames) {
    using namespace black_moves_cpp;
    const Store w = working(frames);
    narrow(frames, kNpcList, is_black_boss, [&] {
        const double px = player_x(frames);
        each_selected_boss(frames, [&](Sprite& boss) {
            // Has to come before the direction is turned to the player: after a leap to the right
            // over him the speed is +400, and the boss slides on to the right while facing left.
            set_value(boss, kNpcSpeed, value(boss, kNpcDirection) * kLandingSlide);
            set_value(boss, kNpcEnabled, 1);
            set_value(boss, kNpcDirection, sign_of(px - boss.exact_x));
            set_value(boss, kNpcX, w.number(kBlackGoX));
            set_value(boss, kNpcY, w.number(kBlackGoY));
            set_value(boss, kNpcUsurper, 1);
        });
        restart_black_sprites(frames, "Land");
    });
    for (int i = 0; i < kPuffsPerLeap; ++i) spawn_black_puff(frames);
}

// A purple puff at the first NPC, drifting upward.
void spawn_black_puff(Frames& frames) {
    const Sprite& first = first_sprite(frames, kNpcList);
    const int speed = 50 + random(150);
    // A draw of 45 gives -90, straight up; 0 gives -45, so the puffs fan out to both sides.
    const int direction = -45 - random(90);
    const double y = first.exact_y - random(7);
    const double x = first.exact_x - 8 + random(17);
    call_spawn_effects(frames, kSpritesLayerName, x, y,
                       "Animation,Purple Puff,Back,#AnimDestroy,1,#MoveDir," + int_to_string(direction) +
                           ",#MoveSpeed," + int_to_string(speed));
}

// With the bosses selected.
void run_black_charge(Frames& frames) {
    using namespace black_moves_cpp;
    // Facing comes first because the run's speed is built from kNpcDirection: -1 gives -620.
    face_black_boss_to_player(frames);
    each_selected_boss(frames, [](Sprite& boss) {
        set_value(boss, kNpcDecelerate, kChargeDecelerate);
        set_value(boss, kNpcMaxSpeed, kChargeTopSpeed);
    });
    check_black_charge_range(frames);
    const auto moving = [](double m) { return value_equals(kNpcMoving, m); };
    narrow(frames, kNpcList, moving(1), [&] {
        each_selected_boss(frames, [](Sprite& boss) {
            set_value(boss, kNpcSpeed, value(boss, kNpcDirection) * value(boss, kNpcMaxSpeed));
        });
        update_black_charge_run(frames);
    });
    narrow(frames, kNpcList, moving(0), [&] { stop_black_charge_run(frames); });
}

void check_black_charge_range(Frames& frames) {
    using namespace black_moves_cpp;
    // Each call starts from running and takes it back within reach, so the boss runs again once
    // the player gets away.
    each_selected_boss(frames, [](Sprite& boss) { set_value(boss, kNpcMoving, 1); });
    if (working(frames).number(kBlackRunThing) > 0) end_black_charge_in_range(frames);
    const double px = player_x(frames);
    narrow_each(frames, kNpcList,
                [&](const FrameObject& boss) { return value(boss, kNpcMoving) == 1 && within(boss, px, kStopReach); },
                [](Sprite& boss) { set_value(boss, kNpcMoving, 0); });
}

void end_black_charge_in_range(Frames& frames) {
    using namespace black_moves_cpp;
    const Store w = working(frames);
    // Exactly 1 arms the punch; with other values the charge can only run or stop.
    if (w.number(kBlackRunThing) != 1) return;
    const double px = player_x(frames);
    narrow(frames, kNpcList, [&](const FrameObject& boss) { return within(boss, px, kPunchReach); }, [&] {
        each_selected_boss(frames, [](Sprite& boss) { set_value(boss, kNpcMoving, 0); });
        // run_black_punch starts only from counter 0, so the mode and the counter are written
        // together.
        w.set(kBlackMode, kBlackModePunch);
        w.set(kBlackCount, 0);
    });
}

// With the running bosses selected.
void update_black_charge_run(Frames& frames) {
    using namespace black_moves_cpp;
    each_black_sprite(frames, [](Sprite& s) {
        // Without this return the run would be restarted on each call and would not get past its
        // beginning.
        if (s.is_animation("Leap Run")) return;
        restart_animation(s, "Leap Run");
        s.set_animation_speed(kRunAnimationSpeed);
    });
    narrow(frames, kNpcList, value_equals(kNpcAir, 0), [&] {
        // Returns from this lambda only: the footsteps below keep their own timer and do not
        // depend on kNpcAir.
        if (!every(frames, LevelTimer::kBlackRunDust, kDustEvery)) return;
        const Sprite& boss = selected_black_boss(frames);
        const int speed = 50 + random(150);
        const double y = boss.exact_y - random(12);
        const double x = boss.exact_x - 16 + random(33);
        call_spawn_effects_all_npc(frames, kSpritesLayerName, x, y,
                                   "Animation,Purple Puff,Back,#AnimDestroy,1,#MoveDir,-90,#MoveSpeed," +
                                       int_to_string(speed));
    });
    if (every(frames, LevelTimer::kBlackRunSteps, kStepsEvery)) {
        const double x = black_sprite(frames).exact_x;
        call_play_sound_on_channel_all_npc(frames, 16, 2, x, -5, kStepChannel);
        call_play_sound_all_npc(frames, 13, 1.4, x, -5);
    }
}

void stop_black_charge_run(Frames& frames) {
    each_black_sprite(frames, [](Sprite& s) {
        // This is called on each tick the boss stands within reach, so only a sprite still running
        // is changed; a landing already begun plays on.
        if (!s.is_animation("Leap Run")) return;
        s.set_animation("Land");
        s.force_frame(black_moves_cpp::kStoppedRunFrame);
        s.resume_animation();
    });
}
